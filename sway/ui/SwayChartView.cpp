#include "SwayChartView.h"

#include <QChart>
#include <QValueAxis>
#include <algorithm>

void SwaySquareChartView::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    fitPlotArea();
}

void SwaySquareChartView::fitPlotArea()
{
    const QSizeF size = chart()->size();
    const bool titled = !chart()->title().isEmpty();
    const double left = 58, right = 14, top = titled ? 30 : 12, bottom = 46;
    const double side =
        std::max(16.0, std::min(size.width() - left - right, size.height() - top - bottom));
    const double x = left + std::max(0.0, (size.width() - left - right - side) / 2);
    chart()->setPlotArea(QRectF(x, top, side, side));
}

void SwaySetAxis(QValueAxis* axis, const SwayAxis& range)
{
    axis->setRange(range.Min, range.Max);
    axis->setTickAnchor(0);
    axis->setTickInterval(range.Step);
}
