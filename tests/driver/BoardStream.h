#pragma once
// Streams of kernel input events as a balance board's device sends them,
// for tests that have no board: records of struct input_event, frames of
// the four corner loads ended by SYN_REPORT, and the loads that put the
// centre of pressure where a test wants it.

#include "BoardConfig.h"
#include "EvdevDecoder.h"

#include <QByteArray>
#include <QList>
#include <cmath>
#include <linux/input.h>

namespace boardstream {

using steplink::board::CornerLoads;

struct Event
{
    quint16 type;
    quint16 code;
    qint32 value;
};

inline QByteArray Record(quint16 type, quint16 code, qint32 value)
{
    input_event ev{};
    ev.type = type;
    ev.code = code;
    ev.value = value;
    return QByteArray(reinterpret_cast<const char*>(&ev), sizeof ev);
}

inline QByteArray Records(const QList<Event>& events)
{
    QByteArray bytes;
    for (const Event& e : events)
        bytes += Record(e.type, e.code, e.value);
    return bytes;
}

inline Event Abs(int corner, qint32 value)
{
    return {EV_ABS, steplink::board::AxisOfCorner(corner), value};
}

inline Event Report()
{
    return {EV_SYN, SYN_REPORT, 0};
}

inline Event Dropped()
{
    return {EV_SYN, SYN_DROPPED, 0};
}

// The four corners, then SYN_REPORT: one frame of the board.
inline QByteArray Frame(const CornerLoads& loads)
{
    QByteArray bytes;
    for (int i = 0; i < steplink::board::CornerCount; ++i)
        bytes += Record(EV_ABS, steplink::board::AxisOfCorner(i), loads[i]);
    return bytes + Record(EV_SYN, SYN_REPORT, 0);
}

// Loads of `totalKg` whose centre of pressure is `rightMm` right of the
// board's centre and `forwardMm` forward of it, split between the corners
// in proportion to their nearness, rounded to the kernel's 10 g.
inline CornerLoads LoadsFor(double totalKg, double rightMm, double forwardMm)
{
    using namespace steplink::board;
    const double total = totalKg / KgPerUnit;
    const double r = 0.5 + rightMm / SensorSpanXMm;
    const double f = 0.5 + forwardMm / SensorSpanYMm;
    CornerLoads l{};
    l[TopRight] = qint32(std::lround(total * r * f));
    l[BottomRight] = qint32(std::lround(total * r * (1 - f)));
    l[TopLeft] = qint32(std::lround(total * (1 - r) * f));
    l[BottomLeft] = qint32(std::lround(total * (1 - r) * (1 - f)));
    return l;
}

} // namespace boardstream
