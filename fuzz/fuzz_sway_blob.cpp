// The SAMPLES blob of the Sway table (data/core/SWAY_FORMAT.md): any bytes
// are either refused, with a reason and no samples, or give positions (X
// and Y finite) of the count the header announces, and then the writer
// makes exactly these bytes of them. Read the other way, the input as raw
// samples comes back from the writer and the reader bit for bit, less the
// reads that are not positions, which the writer leaves out.

#include "FuzzCheck.h"
#include "SwayBlob.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

bool sameBits(const SwaySample& a, const SwaySample& b)
{
    return a.TimeMs == b.TimeMs &&
           std::bit_cast<std::uint32_t>(a.X) == std::bit_cast<std::uint32_t>(b.X) &&
           std::bit_cast<std::uint32_t>(a.Y) == std::bit_cast<std::uint32_t>(b.Y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView blob(reinterpret_cast<const char*>(data), qsizetype(size));

    SwayTrace trace{{1, 2.0f, 3.0f}};
    QString error;
    if (DecodeSwaySamples(blob, trace, &error)) {
        FUZZ_CHECK(error.isEmpty());
        FUZZ_CHECK(size >= SwayBlob::HeaderSize);
        std::uint32_t count = 0;
        for (int i = 0; i < 4; ++i)
            count |= std::uint32_t(data[4 + i]) << (8 * i);
        FUZZ_CHECK(trace.size() == count);
        FUZZ_CHECK(SwayBlob::HeaderSize + trace.size() * SwayBlob::MinSampleSize <= size);
        for (const SwaySample& sample : trace)
            FUZZ_CHECK(std::isfinite(sample.X) && std::isfinite(sample.Y));
        FUZZ_CHECK(EncodeSwaySamples(trace) == blob);
    } else {
        FUZZ_CHECK(trace.empty());
        FUZZ_CHECK(!error.isEmpty());
    }

    // The same bytes as samples of 12 bytes each: time, X, Y.
    SwayTrace raw(size / 12);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        std::uint32_t time = 0, x = 0, y = 0;
        std::memcpy(&time, data + 12 * i, 4);
        std::memcpy(&x, data + 12 * i + 4, 4);
        std::memcpy(&y, data + 12 * i + 8, 4);
        raw[i] = {std::int32_t(time), std::bit_cast<float>(x), std::bit_cast<float>(y)};
    }
    std::uint32_t count = 0;
    const QByteArray written = EncodeSwaySamples(raw, &count);
    SwayTrace positions;
    for (const SwaySample& sample : raw)
        if (std::isfinite(sample.X) && std::isfinite(sample.Y))
            positions.push_back(sample);
    FUZZ_CHECK(count == positions.size());
    SwayTrace read;
    FUZZ_CHECK(DecodeSwaySamples(written, read));
    FUZZ_CHECK(read.size() == positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        FUZZ_CHECK(sameBits(read[i], positions[i]));
    return 0;
}
