#pragma once
// Traces the sway tests share: shapes whose outcomes are known in closed
// form, and the real recordings of driver/recordings/.

#include "SwayTrace.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <cmath>
#include <numbers>

namespace SwayTraces {

// `laps` whole turns of an ellipse with semi-axes `a` (along the angle `tilt`
// from X) and `b`, `perLap` samples a turn, `periodMs` apart, around
// (`cx`, `cy`); the turn's last sample is the next turn's first minus one step.
inline SwayTrace ellipse(double cx, double cy, double a, double b, double tilt, int perLap,
                         int laps, int periodMs = 25)
{
    SwayTrace trace;
    const double c = std::cos(tilt), s = std::sin(tilt);
    for (int k = 0; k < perLap * laps; ++k) {
        const double t = 2 * std::numbers::pi * k / perLap;
        const double u = a * std::cos(t), v = b * std::sin(t);
        trace.push_back({k * periodMs, float(cx + u * c - v * s), float(cy + u * s + v * c)});
    }
    return trace;
}

inline SwayTrace circle(double cx, double cy, double r, int perLap, int laps, int periodMs = 25)
{
    return ellipse(cx, cy, r, r, 0, perLap, laps, periodMs);
}

// `count` samples from (x0, y0) by steps of (dx, dy).
inline SwayTrace line(float x0, float y0, float dx, float dy, int count, int periodMs = 20)
{
    SwayTrace trace;
    for (int i = 0; i < count; ++i)
        trace.push_back({i * periodMs, x0 + i * dx, y0 + i * dy});
    return trace;
}

// A recording "t_s,x_cm,y_cm" as the acquisition thread would have
// recorded it: whole milliseconds and float coordinates.
inline SwayTrace recording(const QString& path)
{
    SwayTrace trace;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return trace;
    file.readLine(); // header
    while (!file.atEnd()) {
        const QStringList cells = QString::fromUtf8(file.readLine()).trimmed().split(',');
        if (cells.size() != 3)
            continue;
        trace.push_back({int(std::lround(cells[0].toDouble() * 1000)), float(cells[1].toDouble()),
                         float(cells[2].toDouble())});
    }
    return trace;
}

inline QString recordingPath(const char* name)
{
    return QStringLiteral(VELUNOR_SWAY_RECORDINGS "/") + QLatin1String(name);
}

} // namespace SwayTraces
