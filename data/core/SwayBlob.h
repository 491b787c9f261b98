#pragma once
// The blob of the Sway table's SAMPLES column: a trial's samples in a compact
// binary layout, described in SWAY_FORMAT.md. Plain Qt Core: the store, the
// setup tool and the fuzz target read it alike.

#include "SwayTrace.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace SwayBlob {
inline constexpr char Magic[2] = {'S', 'W'};
inline constexpr unsigned char Version = 1;
inline constexpr std::size_t HeaderSize = 8;
// A sample takes at least this: one byte of time delta and two floats.
inline constexpr std::size_t MinSampleSize = 1 + 4 + 4;
inline constexpr std::size_t MaxDeltaSize = 5;
} // namespace SwayBlob

// Whether `sample` is a position: X and Y both finite. A read of the
// platform that gives NaN or an infinity is not one, and no blob holds it.
bool IsSwayPosition(const SwaySample& sample);

// The blob of the positions of `trace`. A sample that is not a position is
// left out: the samples around it keep their times, and the header counts
// only the samples written, which `written` receives when given.
QByteArray EncodeSwaySamples(const SwayTrace& trace, std::uint32_t* written = nullptr);

// Reads a blob into `trace`. A blob that is not one the encoder writes
// (short, truncated, another version, bytes left over, a sample that is
// not a position...) is refused:
// false, `trace` left empty and the reason, translated, in `error`. Never
// reads outside `blob`, and allocates only for samples the blob can hold.
bool DecodeSwaySamples(QByteArrayView blob, SwayTrace& trace, QString* error = nullptr);
