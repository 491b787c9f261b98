#pragma once
// A sway recording made elsewhere, in the trace format the simulated
// platform replays and the samples export writes: a header line
// "t_s,x_cm,y_cm" (or "time_s,x_cm,y_cm"), then one sample a line, the
// time in seconds and the two coordinates in centimetres, at any rate.
//
// The reader is strict: a file that is not such a recording is refused
// whole, naming the first line that is not, so that nobody analyses half
// a file or a file of another kind without knowing it. What it accepts:
//   - an optional UTF-8 byte-order mark, LF or CRLF line ends, blank lines
//     at the end only;
//   - fields separated by commas, spaces or tabs around a field ignored;
//   - decimal numbers ("-0.25", "1e-3"), no quotes, no thousands separator;
//   - times from 0 to MaxSeconds, each at least a millisecond after the
//     one before (the trace keeps whole milliseconds);
//   - positions within MaxCentimetres of the origin;
//   - at least two samples, at most MaxSamples.

#include "SwayTrace.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace SwayRecording {
inline constexpr double MaxSeconds = 24 * 3600.0;
inline constexpr double MaxCentimetres = 1000.0;
inline constexpr int MaxSamples = 10'000'000;
inline constexpr int MaxLineLength = 256;
} // namespace SwayRecording

struct SwayRecordingError
{
    int Line = 0;   // 1 for the header
    QString Reason; // translated (context "Msg"), without the line
};

// The samples, in centimetres (a scale of 1) and milliseconds from the
// first sample; none, with `error` set, for a file that is not a recording.
std::optional<SwayTrace> ReadSwayRecording(QByteArrayView text, SwayRecordingError* error);
