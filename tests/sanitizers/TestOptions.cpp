// Linked into every test program of a sanitizer build. Qt is built without
// frame pointers, so only the slow unwinder sees the Qt frames of an
// allocation, which tests/sanitizers/lsan.supp names. It costs too much for
// the program the end-to-end tests drive, whose leaks the suppressions name
// by library; the in-process tests can afford it.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
