/*
 * Records a report sheet's drawing in millimetres and paints the sway charts with it. Each Painter
 * call appends one ReportDrawOp to the sheet in call order, so the operations added since a
 * count() can be found again by position, as setField does. titleBar, heading and footer give the
 * pages their common look. Plot::map turns values into positions inside a plot; ticks and drawAxes
 * draw its grid and labels, and drawCurve draws its thinned polyline.
 */
#include "SwaySheet.h"

#include "Define.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace SwaySheet {

void Painter::text(const QString& item, const QRectF& rect, const QString& text, double size,
                   bool bold, const QColor& colour, Qt::Alignment alignment, bool wrap)
{
    ReportDrawOp op;
    op.kind = ReportDrawOp::Kind::Text;
    op.item = item;
    op.rect = rect;
    op.text = text;
    op.font.size = size;
    op.font.bold = bold;
    op.font.color = colour;
    op.alignment = alignment;
    op.wordWrap = wrap;
    // Wrapped text is never marked for eliding, and unwrapped text always is.
    op.elide = !wrap;
    m_sheet.ops.append(op);
}

void Painter::line(const QString& item, const QLineF& line, double width, const QColor& colour)
{
    ReportDrawOp op;
    op.kind = ReportDrawOp::Kind::Line;
    op.item = item;
    op.line = line;
    op.penWidth = width;
    op.penColor = colour;
    m_sheet.ops.append(op);
}

void Painter::box(const QString& item, const QRectF& rect, double lineWidth,
                  const QColor& lineColour, const QColor& fill, double radius)
{
    ReportDrawOp op;
    op.kind = ReportDrawOp::Kind::Box;
    op.item = item;
    op.rect = rect;
    op.penWidth = lineWidth;
    op.penColor = lineColour;
    op.fill = fill;
    op.radius = radius;
    m_sheet.ops.append(op);
}

void Painter::setField(qsizetype first, const QString& field)
{
    for (qsizetype k = first; k < m_sheet.ops.size(); ++k)
        m_sheet.ops[k].field = field;
}

void titleBar(Painter& painter, const QString& title, const QString& subtitle)
{
    painter.box(QString(), QRectF(Left, 14, Right - Left, 14), 0, Qt::transparent, Navy, 1.5);
    painter.text(QStringLiteral("Title"), QRectF(23, 14, 110, 14), title, 17, true, Qt::white);
    painter.text(QStringLiteral("Subtitle"), QRectF(120, 14, 67, 14), subtitle, 9, false,
                 QColor(0xd9, 0xe4, 0xee), Qt::AlignRight | Qt::AlignVCenter);
}

void heading(Painter& painter, double y, const QString& text)
{
    painter.text(QString(), QRectF(Left, y, Right - Left, 7), text, 11, true, Navy);
    painter.line(QString(), QLineF(Left, y + 7.5, Right, y + 7.5), 0.3, Navy);
}

void footer(Painter& painter)
{
    painter.line(QString(), QLineF(Left, 281, Right, 281), 0.2, QColor(0x9a, 0xa8, 0xb5));
    painter.text(QString(), QRectF(Left, 282, 120, 6),
                 QCoreApplication::translate("SwayReport", "Velunor balance training"), 8, false,
                 FooterGrey);
    painter.text(QStringLiteral("Printed"), QRectF(112, 282, 80, 6),
                 QCoreApplication::translate("SwayReport", "Printed on %1 at %2")
                     .arg(DateTimeSettings.formatDate(QDate::currentDate()),
                          DateTimeSettings.formatTime(QTime::currentTime())),
                 8, false, FooterGrey, Qt::AlignRight | Qt::AlignVCenter);
}

QPointF Plot::map(const QPointF& value) const
{
    // These are fractions along each axis. On a 0 to 60 axis, 15 gives u = 0.25, and in an area
    // 160 mm wide starting at 32 mm the point lands at 72 mm.
    const double u = (value.x() - x.Min) / (x.Max - x.Min);
    const double v = (value.y() - y.Min) / (y.Max - y.Min);
    // Clamping pins values outside the window onto the frame instead of past it.
    const double px = area.left() + std::clamp(u, 0.0, 1.0) * area.width();
    const double py = yDown ? area.top() + std::clamp(v, 0.0, 1.0) * area.height()
                            : area.bottom() - std::clamp(v, 0.0, 1.0) * area.height();
    return QPointF(px, py);
}

QString tickLabel(double value, double step)
{
    // Any value under a millionth of the step, -0 included, becomes 0.
    if (std::abs(value) < step * 1e-6)
        value = 0;
    // This gives six significant digits without trailing zeros, so 0.30000000000000004 prints as
    // 0.3.
    return QLocale().toString(value, 'g', 6);
}

QList<double> ticks(const SwayAxis& axis)
{
    QList<double> result;
    // This is the first multiple of the step at or above Min; the small allowance keeps a Min that
    // is a multiple only up to rounding. Min -1.2 with step 0.5 starts at -1.
    const double first = std::ceil(axis.Min / axis.Step - 1e-9);
    // Max is reached with the same allowance, and the 50-tick cap bounds the loop when the step is
    // tiny beside the range.
    for (double k = first; k * axis.Step <= axis.Max + axis.Step * 1e-9 && result.size() < 50; ++k)
        result.append(k * axis.Step);
    return result;
}

void drawAxes(Painter& painter, const Plot& plot, const QString& frameName)
{
    for (double value : ticks(plot.x)) {
        // Only x matters here. Each tick gets a full-height grid line and a 20 mm label box
        // centred under it.
        const double px = plot.map(QPointF(value, plot.y.Min)).x();
        painter.line(QString(), QLineF(px, plot.area.top(), px, plot.area.bottom()), 0.1, GridLine);
        painter.text(QStringLiteral("Tick"), QRectF(px - 10, plot.area.bottom() + 0.5, 20, 4),
                     tickLabel(value, plot.x.Step), 7, false, LabelGrey, Qt::AlignCenter);
    }
    for (double value : ticks(plot.y)) {
        const double py = plot.map(QPointF(plot.x.Min, value)).y();
        painter.line(QString(), QLineF(plot.area.left(), py, plot.area.right(), py), 0.1, GridLine);
        // Labels end 1 mm left of the frame, right-aligned in an 11.5 mm box.
        painter.text(QStringLiteral("Tick"), QRectF(plot.area.left() - 12.5, py - 2, 11.5, 4),
                     tickLabel(value, plot.y.Step), 7, false, LabelGrey,
                     Qt::AlignRight | Qt::AlignVCenter);
    }
    // The named frame comes after the grid and is unfilled, so the grid shows through.
    painter.box(frameName, plot.area, 0.25, LabelGrey, Qt::transparent);
}

void drawCurve(Painter& painter, const Plot& plot, const QString& name,
               const QList<QPointF>& points, double width, const QColor& colour)
{
    if (points.isEmpty())
        return;
    QPointF from = plot.map(points.first());
    if (points.size() == 1) {
        // One sample: a dot.
        painter.box(name, QRectF(from - QPointF(0.4, 0.4), QSizeF(0.8, 0.8)), 0, colour, colour);
        return;
    }
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF to = plot.map(points[i]);
        // Points nearer than MinSegment to the last drawn point, in millimetres after mapping, are
        // skipped while from stays put, so small steps add up until they reach 0.15 mm. The last
        // point is always drawn, so the curve ends on the data.
        if (QLineF(from, to).length() < MinSegment && i + 1 < points.size())
            continue;
        painter.line(name, QLineF(from, to), width, colour);
        from = to;
    }
}

} // namespace SwaySheet
