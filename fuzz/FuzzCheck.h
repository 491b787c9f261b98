#pragma once
// A property that does not hold aborts, so that libFuzzer keeps the input
// that broke it as it keeps a crash. Plain C++, for the targets of the
// driver's parsers as well.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "\nproperty failed: %s\n  at %s:%d\n", #condition, __FILE__,      \
                         __LINE__);                                                                \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
