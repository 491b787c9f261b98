// Sway recordings made elsewhere (balvoro-admin analyse): any bytes are
// either refused, naming a line the input has (or the one after its last)
// with a reason, or give at least two samples from time 0, each a
// millisecond or more after the one before, at positions within the
// limits; the samples export writes them so that they read back the same,
// and a blank line more at the end changes nothing.

#include "FuzzCheck.h"
#include "SwayCsv.h"
#include "SwayRecording.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char*>(data), qsizetype(size));
    SwayRecordingError error;
    const std::optional<SwayTrace> trace = ReadSwayRecording(text, &error);
    if (!trace) {
        const qsizetype lines = text.count('\n') + 1;
        FUZZ_CHECK(error.Line >= 1 && error.Line <= lines + 1);
        FUZZ_CHECK(!error.Reason.isEmpty());
        return 0;
    }
    FUZZ_CHECK(trace->size() >= 2 && trace->size() <= size_t(SwayRecording::MaxSamples));
    FUZZ_CHECK(trace->front().TimeMs == 0);
    for (size_t i = 0; i < trace->size(); ++i) {
        const SwaySample& sample = (*trace)[i];
        FUZZ_CHECK(std::isfinite(sample.X) && std::abs(sample.X) <= SwayRecording::MaxCentimetres);
        FUZZ_CHECK(std::isfinite(sample.Y) && std::abs(sample.Y) <= SwayRecording::MaxCentimetres);
        FUZZ_CHECK(sample.TimeMs <= SwayRecording::MaxSeconds * 1000);
        if (i > 0)
            FUZZ_CHECK(sample.TimeMs > (*trace)[i - 1].TimeMs);
    }

    const QByteArray written = SwaySamplesCsv(*trace, 1.0);
    SwayRecordingError again;
    const std::optional<SwayTrace> reread = ReadSwayRecording(written, &again);
    FUZZ_CHECK(reread && *reread == *trace);

    const QByteArray longer = text.toByteArray() + '\n';
    const std::optional<SwayTrace> blankMore = ReadSwayRecording(longer, &again);
    FUZZ_CHECK(blankMore && *blankMore == *trace);
    return 0;
}
