#pragma once
// The windows and ticks of the sway charts, shared by the view and the
// printed report so that the paper shows what the screen showed.

#include "SwayOutcomes.h"

#include <QList>
#include <QPointF>
#include <QRectF>

struct SwayAxis
{
    double Min = 0;
    double Max = 1;
    double Step = 0.5; // between ticks, which sit on its multiples
};

// The smallest of 1, 2 or 5 times a power of ten that cuts `span` into at
// most `intervals` parts.
double SwayNiceStep(double span, int intervals);

// The statokinesigram's window: a square around the path and the ellipse
// with a margin, the same span on both axes, so that a circle of sway is
// drawn round.
struct SwayMapWindow
{
    SwayAxis Ml;
    SwayAxis Ap;
};
SwayMapWindow SwayStatokinesigramWindow(const QList<QPointF>& path, const QList<QPointF>& ellipse);

// A stabilogram's value axis: the values' range with a margin.
SwayAxis SwayValueAxis(const QList<QPointF>& points);
// A stabilogram's time axis, from 0 to the last time.
SwayAxis SwayTimeAxis(const QList<QPointF>& points);

// The trace as the charts draw it, in the outcomes' unit: the path (Y
// against X) and the two stabilograms (X and Y against seconds from the
// first sample).
struct SwayChartData
{
    SwayOutcomes Outcomes;
    QList<QPointF> Path;
    QList<QPointF> Ellipse;
    QList<QPointF> X;
    QList<QPointF> Y;
};
SwayChartData SwayChartPoints(const SwayTrace& trace, double cmPerUnit);

// The texts the view and the report both show, in the context "SwayCharts".
namespace SwayCaption {
QString Statokinesigram();
QString StabilogramMl();
QString StabilogramAp();
QString MlAxis(bool centimetres); // "ML (cm)", "ML (units)"
QString ApAxis(bool centimetres);
QString TimeAxis();
QString Figure();
QString Value();
QString Unit();
// Under the outcomes when there is no centimetre scale.
QString SensorUnitsNote();
} // namespace SwayCaption
