#include "SwayBlob.h"

#include "MessageTable.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

void putU32(QByteArray& out, std::uint32_t value)
{
    const char bytes[4] = {char(value & 0xFF), char((value >> 8) & 0xFF),
                           char((value >> 16) & 0xFF), char((value >> 24) & 0xFF)};
    out.append(bytes, 4);
}

std::uint32_t getU32(const unsigned char* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

void putVarint(QByteArray& out, std::uint32_t value)
{
    while (value >= 0x80) {
        out.append(char((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.append(char(value));
}

bool refuse(SwayTrace& trace, QString* error, const QString& reason)
{
    trace.clear();
    trace.shrink_to_fit();
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool IsSwayPosition(const SwaySample& sample)
{
    return std::isfinite(sample.X) && std::isfinite(sample.Y);
}

QByteArray EncodeSwaySamples(const SwayTrace& trace, std::uint32_t* written)
{
    QByteArray out;
    out.reserve(qsizetype(SwayBlob::HeaderSize + trace.size() * SwayBlob::MinSampleSize));
    out.append(SwayBlob::Magic, 2);
    out.append(char(SwayBlob::Version));
    out.append(char(0)); // flags
    putU32(out, 0);      // the count, once the samples are written
    std::uint32_t count = 0;
    std::uint32_t previous = 0;
    for (const SwaySample& sample : trace) {
        // NaN or an infinity would make every outcome of the trial NaN; the
        // next position's delta spans the read that is left out.
        if (!IsSwayPosition(sample))
            continue;
        const auto time = std::uint32_t(sample.TimeMs);
        putVarint(out, time - previous); // modulo 2^32: any sequence comes back exactly
        previous = time;
        putU32(out, std::bit_cast<std::uint32_t>(sample.X));
        putU32(out, std::bit_cast<std::uint32_t>(sample.Y));
        ++count;
    }
    for (int i = 0; i < 4; ++i)
        out[4 + i] = char((count >> (8 * i)) & 0xFF);
    if (written)
        *written = count;
    return out;
}

bool DecodeSwaySamples(QByteArrayView blob, SwayTrace& trace, QString* error)
{
    trace.clear();
    const auto* data = reinterpret_cast<const unsigned char*>(blob.data());
    const std::size_t size = std::size_t(blob.size());
    if (size < SwayBlob::HeaderSize || std::memcmp(data, SwayBlob::Magic, 2) != 0)
        return refuse(trace, error, Msg::tr(Msg::SwayNotSamples));
    if (data[2] != SwayBlob::Version || data[3] != 0)
        return refuse(trace, error, Msg::tr(Msg::SwayUnknownVersion).arg(data[2]).arg(data[3]));
    const std::uint32_t count = getU32(data + 4);
    // The count is checked against the length before anything is reserved:
    // a damaged count must not ask for gigabytes.
    const std::size_t room = (size - SwayBlob::HeaderSize) / SwayBlob::MinSampleSize;
    if (count > room)
        return refuse(trace, error,
                      Msg::tr(Msg::SwayTruncated).arg(qulonglong(room) + 1).arg(count));
    trace.reserve(count);

    std::size_t at = SwayBlob::HeaderSize;
    std::uint32_t time = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t delta = 0;
        std::size_t length = 0;
        for (;;) {
            if (at + length >= size)
                return refuse(trace, error, Msg::tr(Msg::SwayTruncated).arg(i + 1).arg(count));
            const unsigned char byte = data[at + length];
            ++length;
            // The fifth byte carries the top 4 bits of a 32-bit number only.
            if (length == SwayBlob::MaxDeltaSize && byte > 0x0F)
                return refuse(trace, error, Msg::tr(Msg::SwayBadTime).arg(i + 1));
            delta |= std::uint32_t(byte & 0x7F) << (7 * (length - 1));
            if (!(byte & 0x80)) {
                // Only the shortest form is written: a zero last byte after
                // others would be a second spelling of the same blob.
                if (length > 1 && byte == 0)
                    return refuse(trace, error, Msg::tr(Msg::SwayBadTime).arg(i + 1));
                break;
            }
        }
        at += length;
        if (size - at < 8)
            return refuse(trace, error, Msg::tr(Msg::SwayTruncated).arg(i + 1).arg(count));
        time += delta;
        SwaySample sample;
        sample.TimeMs = std::int32_t(time);
        sample.X = std::bit_cast<float>(getU32(data + at));
        sample.Y = std::bit_cast<float>(getU32(data + at + 4));
        if (!IsSwayPosition(sample))
            return refuse(trace, error, Msg::tr(Msg::SwayNotPosition).arg(i + 1));
        at += 8;
        trace.push_back(sample);
    }
    if (at != size)
        return refuse(trace, error, Msg::tr(Msg::SwayTrailingBytes).arg(qulonglong(size - at)));
    return true;
}
