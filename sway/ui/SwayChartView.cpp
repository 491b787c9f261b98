#include "SwayChartView.h"

#include <QChart>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>

void SwaySquareChartView::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    fitPlotArea();
    // The chart lays itself out for its new size after this, and a first
    // layout puts the axes where it would have put the plot: fitted again
    // once it has.
    QTimer::singleShot(0, this, &SwaySquareChartView::fitPlotArea);
}

void SwaySquareChartView::fitPlotArea()
{
    const QSizeF size = chart()->size();
    const bool titled = !chart()->title().isEmpty();
    const double left = 58, right = 14, top = titled ? 30 : 12, bottom = 46;
    const double side =
        std::max(16.0, std::min(size.width() - left - right, size.height() - top - bottom));
    const double x = left + std::max(0.0, (size.width() - left - right - side) / 2);
    const QRectF area(x, top, side, side);
    // The chart lays its axes out anew only for a plot area that differs
    // from the one it holds: set again, it would keep axes laid out for its
    // own choice of plot area while the series follow this one.
    if (chart()->plotArea() == area)
        chart()->setPlotArea(QRectF());
    chart()->setPlotArea(area);
}

void SwaySetAxis(QValueAxis* axis, const SwayAxis& range)
{
    axis->setRange(range.Min, range.Max);
    axis->setTickAnchor(0);
    axis->setTickInterval(range.Step);
}
