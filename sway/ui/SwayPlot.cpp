/*
 * Turns a trace into the point lists the sway charts draw, and works out each chart's axis range
 * and tick step from those lists. SwayChartPoints scales the samples into the outcomes' unit and
 * times them in seconds from the first sample. From two samples up it also adds the ellipse
 * outline. SwayStatokinesigramWindow, SwayValueAxis and SwayTimeAxis then size the axes, each
 * taking its step from SwayNiceStep.
 */
#include "SwayPlot.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

double SwayNiceStep(double span, int intervals)
{
    // The negated comparison also catches NaN. A span that is zero, negative or not finite, or
    // fewer than one interval, falls back to a step of 1.
    if (!(span > 0) || !std::isfinite(span) || intervals < 1)
        return 1;
    const double raw = span / intervals;
    // This is the power of ten at or below the raw step: a raw step of 0.275 gives 0.1, and the
    // loop then returns 0.5, the first of 0.1, 0.2 and 0.5 that is not below it.
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (double nice : {1.0, 2.0, 5.0, 10.0}) {
        // A hair of tolerance, so that a span of exactly 4 steps keeps them.
        if (nice * decade >= raw * (1 - 1e-9))
            return nice * decade;
    }
    return 10 * decade;
}

namespace {

QRectF boundsOf(const QList<QPointF>& points)
{
    // No points give an empty rectangle at the origin, so the windows below centre on 0.
    if (points.isEmpty())
        return {};
    double left = points.first().x(), right = left;
    double top = points.first().y(), bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// A window of at least this span, so that a still patient still gets axes
// with ticks rather than a range of zero.
constexpr double MinimumSpan = 0.1;

} // namespace

SwayMapWindow SwayStatokinesigramWindow(const QList<QPointF>& path, const QList<QPointF>& ellipse)
{
    // The ellipse counts too, so its outline stays inside the window where it reaches beyond the
    // path.
    const QRectF bounds = boundsOf(path + ellipse);
    // Example: bounds 2 wide and 1.2 high give a span of 2.2 on both axes and a step of 1.
    const double span = std::max(MinimumSpan, 1.1 * std::max(bounds.width(), bounds.height()));
    const double step = SwayNiceStep(span, 4);
    const QPointF centre = bounds.center();
    SwayMapWindow window;
    window.Ml = {centre.x() - span / 2, centre.x() + span / 2, step};
    window.Ap = {centre.y() - span / 2, centre.y() + span / 2, step};
    return window;
}

SwayAxis SwayValueAxis(const QList<QPointF>& points)
{
    const QRectF bounds = boundsOf(points);
    // Values from -1 to 3 get a margin of 0.2, a range of -1.2 to 3.2 and a step of 2. A flat
    // curve gets a span of 0.1 centred on its value.
    const double margin = std::max(MinimumSpan, bounds.height()) * 0.05;
    const double low = bounds.top() - margin, high = bounds.bottom() + margin;
    const double span = std::max(MinimumSpan, high - low);
    const double centre = (low + high) / 2;
    return {centre - span / 2, centre + span / 2, SwayNiceStep(span, 4)};
}

SwayAxis SwayTimeAxis(const QList<QPointF>& points)
{
    // An empty list or a trial shorter than a second still gets a 1 s axis; a 30 s trial gets a
    // step of 5.
    const double last = points.isEmpty() ? 0 : points.last().x();
    const double span = std::max(1.0, last);
    return {0, span, SwayNiceStep(span, 6)};
}

SwayChartData SwayChartPoints(const SwayTrace& trace, double cmPerUnit)
{
    SwayChartData data;
    data.Outcomes = ComputeSwayOutcomes(trace, cmPerUnit);
    // Lengths are scaled only when the outcomes are in centimetres, so the curves share the
    // table's unit.
    const double scale = data.Outcomes.Centimetres ? cmPerUnit : 1.0;
    data.Path.reserve(qsizetype(trace.size()));
    data.X.reserve(qsizetype(trace.size()));
    data.Y.reserve(qsizetype(trace.size()));
    const double first = trace.empty() ? 0 : trace.front().TimeMs;
    for (const SwaySample& sample : trace) {
        const double x = sample.X * scale, y = sample.Y * scale;
        const double t = (sample.TimeMs - first) / 1000.0;
        data.Path.append(QPointF(x, y));
        data.X.append(QPointF(t, x));
        data.Y.append(QPointF(t, y));
    }
    if (data.Outcomes.SampleCount >= 2)
        data.Ellipse = SwayEllipseOutline(data.Outcomes);
    return data;
}

namespace SwayCaption {

QString Statokinesigram()
{
    return QCoreApplication::translate("SwayCharts", "Statokinesigram");
}

QString StabilogramMl()
{
    return QCoreApplication::translate("SwayCharts", "Stabilogram ML (X)");
}

QString StabilogramAp()
{
    return QCoreApplication::translate("SwayCharts", "Stabilogram AP (Y)");
}

QString MlAxis(bool centimetres)
{
    return QCoreApplication::translate("SwayCharts", "ML (%1)").arg(SwayLengthUnit(centimetres));
}

QString ApAxis(bool centimetres)
{
    return QCoreApplication::translate("SwayCharts", "AP (%1)").arg(SwayLengthUnit(centimetres));
}

QString TimeAxis()
{
    return QCoreApplication::translate("SwayCharts", "Time (s)");
}

QString Figure()
{
    return QCoreApplication::translate("SwayCharts", "Figure");
}

QString Value()
{
    return QCoreApplication::translate("SwayCharts", "Value");
}

QString Unit()
{
    return QCoreApplication::translate("SwayCharts", "Unit");
}

QString SensorUnitsNote()
{
    return QCoreApplication::translate(
        "SwayCharts", "Lengths in sensor units: no centimetre scale is known for this platform.");
}

} // namespace SwayCaption
