#include "SwayRecording.h"

#include "MessageTable.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

// Only spaces and tabs are trimmed; the reader has already removed a CR from the line's end.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The fields of a line split at its commas, each trimmed; false when it
// has not exactly three.
bool threeFields(std::string_view line, std::string_view (&fields)[3])
{
    for (int i = 0; i < 3; ++i) {
        const auto comma = line.find(',');
        // A comma must follow the first two fields and must not follow the third, so "1,2" and
        // "1,2,3,4" both fail.
        if ((comma == std::string_view::npos) != (i == 2))
            return false;
        fields[i] = trimmed(line.substr(0, comma));
        if (comma != std::string_view::npos)
            line.remove_prefix(comma + 1);
    }
    return true;
}

// A whole field as a number; from_chars takes no sign "+", no spaces and no
// hexadecimal in its general format, and "inf" and "nan" are caught by the
// callers' range checks.
template<typename T>
bool number(std::string_view field, T& value)
{
    if (field.empty())
        return false;
    // T is double for the time and float for the coordinates, so a coordinate is parsed straight
    // as a float.
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    // The parse must consume the whole field: "1.5x" and "1 2" both fail.
    return result.ec == std::errc() && result.ptr == field.data() + field.size();
}

bool position(float value)
{
    return std::isfinite(value) && std::abs(value) <= SwayRecording::MaxCentimetres;
}

bool fail(SwayRecordingError* error, int line, const QString& reason)
{
    // error may be null.
    if (error)
        *error = {line, reason};
    return false;
}

} // namespace

std::optional<SwayTrace> ReadSwayRecording(QByteArrayView bytes, SwayRecordingError* error)
{
    std::string_view rest(bytes.data(), size_t(bytes.size()));
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (rest.substr(0, bom.size()) == bom)
        rest.remove_prefix(bom.size());

    SwayTrace trace;
    int lineNumber = 0;
    int blankSince = 0; // the first of the blank lines seen since the last sample
    std::int64_t firstMs = 0;
    std::int64_t lastMs = 0;
    while (!rest.empty()) {
        if (++lineNumber > SwayRecording::MaxSamples + 1) {
            fail(error, lineNumber,
                 Msg::tr(Msg::RecordingTooManySamples).arg(SwayRecording::MaxSamples));
            return std::nullopt;
        }
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A final line without an LF is still read; a trailing LF leaves rest empty, so it adds no
        // blank line.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        std::string_view fields[3];
        if (lineNumber == 1) {
            if (!threeFields(line, fields) || (fields[0] != "t_s" && fields[0] != "time_s") ||
                fields[1] != "x_cm" || fields[2] != "y_cm") {
                fail(error, 1, Msg::tr(Msg::RecordingNoHeader));
                return std::nullopt;
            }
            continue;
        }
        // A blank line is not an error by itself. Its number is kept, and only a later sample
        // makes it one, naming the first blank line of the run.
        if (trimmed(line).empty()) {
            if (blankSince == 0)
                blankSince = lineNumber;
            continue;
        }
        if (blankSince != 0) {
            fail(error, blankSince, Msg::tr(Msg::RecordingBlankLine));
            return std::nullopt;
        }
        double seconds = 0;
        float x = 0, y = 0;
        // The length check runs before the split, on the line without its CR.
        if (line.size() > size_t(SwayRecording::MaxLineLength) || !threeFields(line, fields) ||
            !number(fields[0], seconds) || !number(fields[1], x) || !number(fields[2], y)) {
            fail(error, lineNumber, Msg::tr(Msg::RecordingBadSample));
            return std::nullopt;
        }
        // The test is written negated so that NaN, which fails every comparison, is refused too.
        if (!(seconds >= 0 && seconds <= SwayRecording::MaxSeconds)) {
            fail(error, lineNumber, Msg::tr(Msg::RecordingTimeOutOfRange));
            return std::nullopt;
        }
        if (!position(x) || !position(y)) {
            fail(error, lineNumber, Msg::tr(Msg::RecordingPositionOutOfRange));
            return std::nullopt;
        }
        // Rounding to whole milliseconds can merge close samples: after a sample at 0 s, one at
        // 0.0004 s also rounds to 0 ms and is refused as not after.
        const std::int64_t ms = std::llround(seconds * 1000);
        // The first sample's time becomes the origin. Each later one must round to a later
        // millisecond than the one before it.
        if (trace.empty()) {
            firstMs = ms;
        } else if (ms <= lastMs) {
            fail(error, lineNumber, Msg::tr(Msg::RecordingTimeNotAfter));
            return std::nullopt;
        }
        lastMs = ms;
        // A day in milliseconds fits the trace's 32-bit times.
        trace.push_back({std::int32_t(ms - firstMs), x, y});
    }
    if (lineNumber == 0) {
        fail(error, 1, Msg::tr(Msg::RecordingNoHeader));
        return std::nullopt;
    }
    // The error points at the line after the last one read, where a further sample was needed.
    if (trace.size() < 2) {
        fail(error, lineNumber + 1, Msg::tr(Msg::RecordingTooFewSamples));
        return std::nullopt;
    }
    return trace;
}
