#pragma once
// What the on-screen statokinesigrams share: a chart view whose plot stays
// square, and the axes set from a SwayAxis.

#include "SwayPlot.h"

#include <QChartView>

class QValueAxis;

// A chart view whose plot area stays square in the middle of the view, with
// room for the axes' labels and titles around it: with the same span on
// both axes (SwayStatokinesigramWindow), a unit across is a unit up.
class SwaySquareChartView : public QChartView
{
public:
    using QChartView::QChartView;
    void fitPlotArea();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// The axis's range and its ticks on the multiples of the step.
void SwaySetAxis(QValueAxis* axis, const SwayAxis& range);
