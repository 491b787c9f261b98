// The pad's position datagram, as the simulated driver reads it from its
// UDP port: any packet either is exactly one position or leaves the
// position alone; a position read prints to a datagram that reads back to
// it within the printed precision, and the printed form is a fixed point.
// The same bytes, taken as two numbers, check the writer on its own.

#include "FuzzCheck.h"
#include "steplink_sim.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void checkPrinted(double x, double y)
{
    const std::string text = steplink::FormatCogDatagram(x, y);
    const bool printable =
        std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= 1e9 && std::fabs(y) <= 1e9;
    FUZZ_CHECK(text.empty() != printable);
    if (text.empty())
        return;
    FUZZ_CHECK(text.size() <= STEPLINK_SIM_DATAGRAM_MAX);
    double rx = 0, ry = 0;
    FUZZ_CHECK(steplink::ParseCogDatagram(text, rx, ry));
    // Three decimals: half a thousandth, and a little for the binary form.
    const auto close = [](double a, double b) {
        return std::fabs(a - b) <= 0.0005 + 1e-12 * std::fabs(a);
    };
    FUZZ_CHECK(close(rx, x) && close(ry, y));
    FUZZ_CHECK(steplink::FormatCogDatagram(rx, ry) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view packet(reinterpret_cast<const char*>(data), size);
    const double sentinelX = -12345.5, sentinelY = 678.25;
    double x = sentinelX, y = sentinelY;
    if (steplink::ParseCogDatagram(packet, x, y)) {
        FUZZ_CHECK(size <= STEPLINK_SIM_DATAGRAM_MAX);
        FUZZ_CHECK(std::isfinite(x) && std::isfinite(y));
        checkPrinted(x, y);
    } else {
        FUZZ_CHECK(std::memcmp(&x, &sentinelX, sizeof x) == 0 &&
                   std::memcmp(&y, &sentinelY, sizeof y) == 0);
    }

    if (size >= 2 * sizeof(double)) {
        double a, b;
        std::memcpy(&a, data, sizeof a);
        std::memcpy(&b, data + sizeof a, sizeof b);
        checkPrinted(a, b);
    }
    return 0;
}
