#include "SwayReport.h"

#include "Define.h"
#include "SwayOutcomes.h"
#include "SwayPlot.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>

// The sway report is painted in code rather than read from a template: its
// charts are thousands of vector lines laid out from the data, which a
// template of fixed items cannot describe, and a picture of the screen's
// charts would print blurred. It keeps the history report's look (title
// bar, patient block, headings, footer) and goes out through the same
// ReportSystem: the same preview window, printer dialog and PDF writer.

namespace {

const QColor Navy(0x24, 0x49, 0x6b);
const QColor LabelGrey(0x5b, 0x6b, 0x7a);
const QColor FooterGrey(0x6b, 0x7a, 0x88);
const QColor PanelFill(0xf3, 0xf6, 0xf9);
const QColor PanelLine(0xc6, 0xd1, 0xdc);
const QColor GridLine(0xd3, 0xdb, 0xe3);
const QColor Stripe(0xee, 0xf2, 0xf6);
const QColor EllipseRed(0xc8, 0x1e, 0x1e);

constexpr double PageWidth = 210;
constexpr double PageHeight = 297;
constexpr double Left = 18;
constexpr double Right = 192;

// Consecutive points of a chart closer than this on paper (millimetres) are
// drawn as one: about the width of the path's pen, so nothing the eye could
// see is lost, and a still patient's thousands of samples make a few lines.
constexpr double MinSegment = 0.15;

struct SheetPainter
{
    explicit SheetPainter(ReportSheet& sheet) : m_sheet(sheet) {}

    void text(const QString& item, const QRectF& rect, const QString& text, double size,
              bool bold = false, const QColor& colour = Qt::black,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool wrap = false)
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
        op.elide = !wrap;
        m_sheet.ops.append(op);
    }

    void line(const QString& item, const QLineF& line, double width, const QColor& colour)
    {
        ReportDrawOp op;
        op.kind = ReportDrawOp::Kind::Line;
        op.item = item;
        op.line = line;
        op.penWidth = width;
        op.penColor = colour;
        m_sheet.ops.append(op);
    }

    void box(const QString& item, const QRectF& rect, double lineWidth, const QColor& lineColour,
             const QColor& fill, double radius = 0)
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

    ReportSheet& m_sheet;
};

// A tick's label: the multiple of the step, without the rounding noise of
// the multiplication nor a "-0".
QString tickLabel(double value, double step)
{
    if (std::abs(value) < step * 1e-6)
        value = 0;
    return QLocale().toString(value, 'g', 6);
}

QList<double> ticks(const SwayAxis& axis)
{
    QList<double> result;
    const double first = std::ceil(axis.Min / axis.Step - 1e-9);
    for (double k = first; k * axis.Step <= axis.Max + axis.Step * 1e-9 && result.size() < 50; ++k)
        result.append(k * axis.Step);
    return result;
}

struct Plot
{
    QRectF area; // millimetres on the sheet
    SwayAxis x;
    SwayAxis y;
    bool yDown = false; // the y axis grows downwards

    QPointF map(const QPointF& value) const
    {
        const double u = (value.x() - x.Min) / (x.Max - x.Min);
        const double v = (value.y() - y.Min) / (y.Max - y.Min);
        const double px = area.left() + std::clamp(u, 0.0, 1.0) * area.width();
        const double py = yDown ? area.top() + std::clamp(v, 0.0, 1.0) * area.height()
                                : area.bottom() - std::clamp(v, 0.0, 1.0) * area.height();
        return QPointF(px, py);
    }
};

// The frame, the grid and the tick labels of a chart.
void drawAxes(SheetPainter& painter, const Plot& plot, const QString& frameName)
{
    for (double value : ticks(plot.x)) {
        const double px = plot.map(QPointF(value, plot.y.Min)).x();
        painter.line(QString(), QLineF(px, plot.area.top(), px, plot.area.bottom()), 0.1, GridLine);
        painter.text(QStringLiteral("Tick"), QRectF(px - 10, plot.area.bottom() + 0.5, 20, 4),
                     tickLabel(value, plot.x.Step), 7, false, LabelGrey, Qt::AlignCenter);
    }
    for (double value : ticks(plot.y)) {
        const double py = plot.map(QPointF(plot.x.Min, value)).y();
        painter.line(QString(), QLineF(plot.area.left(), py, plot.area.right(), py), 0.1, GridLine);
        painter.text(QStringLiteral("Tick"), QRectF(plot.area.left() - 12.5, py - 2, 11.5, 4),
                     tickLabel(value, plot.y.Step), 7, false, LabelGrey,
                     Qt::AlignRight | Qt::AlignVCenter);
    }
    painter.box(frameName, plot.area, 0.25, LabelGrey, Qt::transparent);
}

// A polyline, leaving out the points that would add less than MinSegment.
void drawCurve(SheetPainter& painter, const Plot& plot, const QString& name,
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
        if (QLineF(from, to).length() < MinSegment && i + 1 < points.size())
            continue;
        painter.line(name, QLineF(from, to), width, colour);
        from = to;
    }
}

// A curve against time, squeezed into columns of TimeColumn millimetres:
// each column keeps its first and last point and, in their order, its
// lowest and highest, so that the drawn envelope is the curve's whatever
// the trial's length.
constexpr double TimeColumn = 0.2;

void drawTimeCurve(SheetPainter& painter, const Plot& plot, const QString& name,
                   const QList<QPointF>& points, double width, const QColor& colour)
{
    QList<QPointF> kept;
    qsizetype start = 0;
    while (start < points.size()) {
        const auto column = [&](qsizetype i) {
            return std::floor((plot.map(points[i]).x() - plot.area.left()) / TimeColumn);
        };
        const double current = column(start);
        qsizetype end = start + 1, low = start, high = start;
        for (; end < points.size() && column(end) == current; ++end) {
            if (points[end].y() < points[low].y())
                low = end;
            if (points[end].y() > points[high].y())
                high = end;
        }
        for (qsizetype i : {start, std::min(low, high), std::max(low, high), end - 1}) {
            if (kept.isEmpty() || kept.last() != points[i])
                kept.append(points[i]);
        }
        start = end;
    }
    drawCurve(painter, plot, name, kept, width, colour);
}

void heading(SheetPainter& painter, double y, const QString& text)
{
    painter.text(QString(), QRectF(Left, y, Right - Left, 7), text, 11, true, Navy);
    painter.line(QString(), QLineF(Left, y + 7.5, Right, y + 7.5), 0.3, Navy);
}

} // namespace

ReportDocument SwayReportDocument(const SwayPrintInput& input)
{
    const SwayChartData data = SwayChartPoints(input.Trace, input.CmPerUnit);
    const SwayOutcomes& outcomes = data.Outcomes;

    ReportDocument document;
    document.title = QCoreApplication::translate("SwayReport", "Trial sway");
    document.sheets.append(ReportSheet{QSizeF(PageWidth, PageHeight), {}});
    SheetPainter painter(document.sheets.last());

    // Title bar.
    painter.box(QString(), QRectF(Left, 14, Right - Left, 14), 0, Qt::transparent, Navy, 1.5);
    painter.text(QStringLiteral("Title"), QRectF(23, 14, 110, 14),
                 QCoreApplication::translate("SwayReport", "Trial sway"), 17, true, Qt::white);
    painter.text(QStringLiteral("Subtitle"), QRectF(120, 14, 67, 14),
                 QCoreApplication::translate("SwayReport", "Balance training report"), 9, false,
                 QColor(0xd9, 0xe4, 0xee), Qt::AlignRight | Qt::AlignVCenter);

    // Patient and trial.
    painter.box(QString(), QRectF(Left, 32, Right - Left, 29.5), 0.25, PanelLine, PanelFill, 1.5);
    const struct
    {
        const char* label;
        const char* item;
        const QString& value;
        double x, y;
    } block[] = {
        {QT_TRANSLATE_NOOP("SwayReport", "Last name"), "Nom", input.Nom, 22, 34},
        {QT_TRANSLATE_NOOP("SwayReport", "First name"), "Prenom", input.Prenom, 22, 41},
        {QT_TRANSLATE_NOOP("SwayReport", "Trial date"), "Date", input.Date, 22, 48},
        {QT_TRANSLATE_NOOP("SwayReport", "Trial time"), "Time", input.Time, 22, 55},
        {QT_TRANSLATE_NOOP("SwayReport", "Game"), "Game", input.Game, 114, 34},
        {QT_TRANSLATE_NOOP("SwayReport", "Level"), "Level", input.Level, 114, 41},
        {QT_TRANSLATE_NOOP("SwayReport", "Score"), "Score", input.Score, 114, 48},
    };
    for (const auto& entry : block) {
        const double labelWidth = entry.x < 100 ? 30 : 22;
        const double valueWidth = entry.x < 100 ? 60 : Right - 2 - entry.x - labelWidth;
        painter.text(QString(), QRectF(entry.x, entry.y, labelWidth, 6.5),
                     QCoreApplication::translate("SwayReport", entry.label), 9, false, LabelGrey);
        painter.text(QLatin1String(entry.item),
                     QRectF(entry.x + labelWidth, entry.y, valueWidth, 6.5), entry.value, 11, true);
    }

    // The statokinesigram, square with the same scale on both axes, beside
    // the outcomes.
    heading(painter, 65, SwayCaption::Statokinesigram());
    const SwayMapWindow window = SwayStatokinesigramWindow(data.Path, data.Ellipse);
    // Seen from above, forward up, as on the screen.
    const Plot map{QRectF(32, 79, 76, 76), window.Ml, window.Ap, true};
    drawAxes(painter, map, QStringLiteral("PathFrame"));
    drawCurve(painter, map, QStringLiteral("Path"), data.Path, 0.15, Navy);
    drawCurve(painter, map, QStringLiteral("Ellipse"), data.Ellipse, 0.4, EllipseRed);
    painter.text(QString(), QRectF(32, 160, 76, 4.5), SwayCaption::MlAxis(outcomes.Centimetres), 8,
                 false, LabelGrey, Qt::AlignCenter);
    painter.text(QString(), QRectF(Left, 74, 40, 4.5), SwayCaption::ApAxis(outcomes.Centimetres), 8,
                 false, LabelGrey);

    // The outcome table.
    const double tableX = 116, tableWidth = Right - tableX, rowHeight = 6.2;
    double y = 79;
    painter.box(QString(), QRectF(tableX, y, tableWidth, 7), 0, Qt::transparent, Navy);
    painter.text(QString(), QRectF(tableX + 2, y, 42, 7), SwayCaption::Figure(), 9, true,
                 Qt::white);
    painter.text(QString(), QRectF(tableX + 40, y, 19, 7), SwayCaption::Value(), 9, true, Qt::white,
                 Qt::AlignRight | Qt::AlignVCenter);
    painter.text(QString(), QRectF(tableX + 61, y, 14, 7), SwayCaption::Unit(), 9, true, Qt::white);
    y += 7;
    auto row = [&](int index, const QString& key, const QString& caption, const QString& value,
                   const QString& unit) {
        if (index % 2 == 1)
            painter.box(QString(), QRectF(tableX, y, tableWidth, rowHeight), 0, Qt::transparent,
                        Stripe);
        const QString item = QStringLiteral("Outcomes");
        painter.text(item, QRectF(tableX + 2, y, 40, rowHeight), caption, 8.5);
        painter.text(item, QRectF(tableX + 40, y, 19, rowHeight), value, 8.5, true, Qt::black,
                     Qt::AlignRight | Qt::AlignVCenter);
        painter.text(item, QRectF(tableX + 61, y, 14, rowHeight), unit, 8.5);
        for (qsizetype k = painter.m_sheet.ops.size() - 3; k < painter.m_sheet.ops.size(); ++k)
            painter.m_sheet.ops[k].field = key;
        painter.line(QString(), QLineF(tableX, y + rowHeight, Right, y + rowHeight), 0.1, GridLine);
        y += rowHeight;
    };
    int index = 0;
    row(index++, QLatin1String(SwaySampleCountKey),
        QCoreApplication::translate("SwayOutcomes", SwaySampleCountCaption),
        QLocale().toString(outcomes.SampleCount), QString());
    for (const SwayOutcomeField& field : SwayOutcomeFields()) {
        row(index++, QLatin1String(field.Key),
            QCoreApplication::translate("SwayOutcomes", field.Caption),
            SwayFormatValue(outcomes.*field.Value), SwayUnit(field, outcomes.Centimetres));
    }
    if (!outcomes.Centimetres)
        painter.text(QStringLiteral("Units"), QRectF(tableX, y + 2, tableWidth, 10),
                     SwayCaption::SensorUnitsNote(), 8, false, LabelGrey,
                     Qt::AlignLeft | Qt::AlignTop, true);

    // The stabilograms, on one time axis.
    heading(painter, 168, QCoreApplication::translate("SwayReport", "Stabilograms"));
    const SwayAxis time = SwayTimeAxis(data.X);
    const struct
    {
        QString title;
        QString axis;
        QString name;
        const QList<QPointF>& points;
        double top;
    } curves[] = {
        {SwayCaption::StabilogramMl(), SwayCaption::MlAxis(outcomes.Centimetres),
         QStringLiteral("StabilogramX"), data.X, 182},
        {SwayCaption::StabilogramAp(), SwayCaption::ApAxis(outcomes.Centimetres),
         QStringLiteral("StabilogramY"), data.Y, 227},
    };
    for (const auto& curve : curves) {
        const Plot plot{QRectF(32, curve.top, Right - 32, 35), time, SwayValueAxis(curve.points),
                        false};
        painter.text(QString(), QRectF(32, curve.top - 5.5, Right - 32, 5), curve.title, 9, true,
                     Navy, Qt::AlignCenter);
        painter.text(QString(), QRectF(Left, curve.top - 5.5, 40, 5), curve.axis, 8, false,
                     LabelGrey);
        drawAxes(painter, plot, curve.name + QStringLiteral("Frame"));
        drawTimeCurve(painter, plot, curve.name, curve.points, 0.15, Navy);
    }
    painter.text(QString(), QRectF(Right - 40, 267, 40, 4.5), SwayCaption::TimeAxis(), 8, false,
                 LabelGrey, Qt::AlignRight | Qt::AlignVCenter);

    // Footer.
    painter.line(QString(), QLineF(Left, 281, Right, 281), 0.2, QColor(0x9a, 0xa8, 0xb5));
    painter.text(QString(), QRectF(Left, 282, 120, 6),
                 QCoreApplication::translate("SwayReport", "Velunor balance training"), 8, false,
                 FooterGrey);
    painter.text(QStringLiteral("Printed"), QRectF(112, 282, 80, 6),
                 QCoreApplication::translate("SwayReport", "Printed on %1 at %2")
                     .arg(DateTimeSettings.formatDate(QDate::currentDate()),
                          DateTimeSettings.formatTime(QTime::currentTime())),
                 8, false, FooterGrey, Qt::AlignRight | Qt::AlignVCenter);
    return document;
}

bool PrintSway(const SwayPrintInput& input, const ReportOutput& output, QWidget* parent)
{
    if (input.Trace.empty())
        return false;
    ReportSystem system;
    system.send(SwayReportDocument(input), output, parent);
    return true;
}
