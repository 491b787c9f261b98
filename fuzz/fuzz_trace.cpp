// The recorded sway traces the simulated driver replays: read from a file
// or fed as text or line by line, any bytes give the same trace; it never
// holds more than its limit, never counts more malformed lines than there
// are lines, and replays only the samples it holds, at any time.

#include "FuzzCheck.h"
#include "Trace.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

using steplink::sim::Trace;

namespace {

// The file the loader reads, in memory where there is such a file system;
// removed when the run ends. Kept in a plain array, which outlives the
// handler that removes it.
const char* tracePath()
{
    static char path[64] = "/tmp/velunor-fuzz-trace-XXXXXX";
    static const bool made = [] {
        if (access("/dev/shm", W_OK) == 0)
            std::snprintf(path, sizeof path, "/dev/shm/velunor-fuzz-trace-XXXXXX");
        const int fd = mkstemp(path);
        if (fd < 0)
            std::abort();
        close(fd);
        std::atexit([] { std::remove(path); });
        return true;
    }();
    (void)made;
    return path;
}

bool sameOffsets(const Trace& a, const Trace& b, double t, bool loop)
{
    float ax = 1, ay = 1, bx = 2, by = 2;
    a.offsetAt(t, loop, ax, ay);
    b.offsetAt(t, loop, bx, by);
    return ax == bx && ay == by && std::isfinite(ax) && std::isfinite(ay);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The scale comes from the first byte so that it varies with the input.
    const double cmPerSensor = size ? 0.25 + (data[0] % 8) * 0.5 : 1.0;

    Trace fed(cmPerSensor);
    fed.addText(text);

    std::FILE* file = std::fopen(tracePath(), "wb");
    FUZZ_CHECK(file && std::fwrite(text.data(), 1, text.size(), file) == text.size());
    std::fclose(file);
    const Trace loaded = Trace::load(tracePath(), cmPerSensor);

    Trace byLine(cmPerSensor);
    size_t lines = 0;
    for (std::string_view rest = text; !rest.empty(); ++lines) {
        const auto eol = rest.find('\n');
        const std::string_view line = rest.substr(0, eol);
        // Lines longer than any sample are refused whole, as the readers do.
        if (line.size() <= Trace::MaxLineLength && !byLine.addLine(line))
            break;
        rest = eol == std::string_view::npos ? std::string_view{} : rest.substr(eol + 1);
    }

    FUZZ_CHECK(fed.size() <= Trace::MaxSamples);
    FUZZ_CHECK(size_t(fed.malformedLines()) <= lines);
    FUZZ_CHECK(loaded.size() == fed.size() && byLine.size() == fed.size());
    FUZZ_CHECK(loaded.malformedLines() == fed.malformedLines());
    FUZZ_CHECK(fed.size() > 1 || fed.period() == 0);
    FUZZ_CHECK(fed.period() >= 0);

    const double period = fed.period();
    for (const double t : {-1.0, 0.0, 0.01, 0.5, 1.0, 3.7, 1e9, period, period * 0.999,
                           period * 1.5, std::nan(""), HUGE_VAL}) {
        for (const bool loop : {false, true}) {
            FUZZ_CHECK(sameOffsets(fed, loaded, t, loop));
            FUZZ_CHECK(sameOffsets(fed, byLine, t, loop));
        }
    }
    if (fed.empty()) {
        float dx = 1, dy = 1;
        fed.offsetAt(0, true, dx, dy);
        FUZZ_CHECK(dx == 0 && dy == 0);
    }
    return 0;
}
