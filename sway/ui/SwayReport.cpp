/*
 * Paints the one-sheet sway report of a trial as drawing operations and sends it through
 * ReportSystem. SwayReportDocument computes the chart data once with SwayChartPoints. It then lays
 * out, top to bottom, the title bar, the patient block, the statokinesigram with the outcome table
 * beside it, the two stabilograms over one time axis, and the footer, using the same windows and
 * steps as the screen. PrintSway turns down an empty trace before anything is built.
 */
#include "SwayReport.h"

#include "SwayOutcomes.h"
#include "SwayPlot.h"
#include "SwaySheet.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

// The sway report is painted in code rather than read from a template: its
// charts are thousands of vector lines laid out from the data, which a
// template of fixed items cannot describe, and a picture of the screen's
// charts would print blurred. It keeps the history report's look (title
// bar, patient block, headings, footer) and goes out through the same
// ReportSystem: the same preview window, printer dialog and PDF writer.

using namespace SwaySheet;

namespace {

// A curve against time, squeezed into columns of TimeColumn millimetres:
// each column keeps its first and last point and, in their order, its
// lowest and highest, so that the drawn envelope is the curve's whatever
// the trial's length.
constexpr double TimeColumn = 0.2;

// A column holding ten points keeps at most four of them, so the number of lines follows the
// plot's width rather than the sample count: a 160 mm plot has 800 columns.
void drawTimeCurve(Painter& painter, const Plot& plot, const QString& name,
                   const QList<QPointF>& points, double width, const QColor& colour)
{
    QList<QPointF> kept;
    qsizetype start = 0;
    while (start < points.size()) {
        // This is the column of a point, counted in whole 0.2 mm steps from the plot's left edge
        // after mapping. Because map clamps, points beyond the time axis fall into the edge
        // columns.
        const auto column = [&](qsizetype i) {
            return std::floor((plot.map(points[i]).x() - plot.area.left()) / TimeColumn);
        };
        const double current = column(start);
        qsizetype end = start + 1, low = start, high = start;
        // A run ends at the first point that falls in another column, and keeps the indices of its
        // lowest and highest values.
        for (; end < points.size() && column(end) == current; ++end) {
            if (points[end].y() < points[low].y())
                low = end;
            if (points[end].y() > points[high].y())
                high = end;
        }
        // Ordering low and high by index keeps the points in their time order. The check against
        // the last kept point drops repeats when start, low, high and end - 1 coincide, as in a
        // run of one point.
        for (qsizetype i : {start, std::min(low, high), std::max(low, high), end - 1}) {
            if (kept.isEmpty() || kept.last() != points[i])
                kept.append(points[i]);
        }
        start = end;
    }
    drawCurve(painter, plot, name, kept, width, colour);
}

} // namespace

ReportDocument SwayReportDocument(const SwayPrintInput& input)
{
    const SwayChartData data = SwayChartPoints(input.Trace, input.CmPerUnit);
    const SwayOutcomes& outcomes = data.Outcomes;

    ReportDocument document;
    document.title = QCoreApplication::translate("SwayReport", "Trial sway");
    // The painter holds a reference to this sheet, which is the document's only one.
    document.sheets.append(ReportSheet{QSizeF(PageWidth, PageHeight), {}});
    Painter painter(document.sheets.last());

    titleBar(painter, QCoreApplication::translate("SwayReport", "Trial sway"),
             QCoreApplication::translate("SwayReport", "Balance training report"));

    // Patient and trial.
    painter.box(QString(), QRectF(Left, 32, Right - Left, 29.5), 0.25, PanelLine, PanelFill, 1.5);
    // Labels stay untranslated here: QT_TRANSLATE_NOOP marks them for extraction and they are
    // translated when painted. item names the value's text operation for tests.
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
        // The left column (x 22) has a 30 mm label and a 60 mm value. The right one (x 114) has a
        // 22 mm label and a value reaching 2 mm short of Right, which makes 54 mm.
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
    // This is the same window as the on-screen statokinesigram, so the paper shows the screen's
    // range and ticks.
    const SwayMapWindow window = SwayStatokinesigramWindow(data.Path, data.Ellipse);
    // Seen from above, forward up, as on the screen.
    const Plot map{QRectF(32, 79, 76, 76), window.Ml, window.Ap, true};
    // A 76 mm square with equal spans on both axes draws a unit across as long as a unit up.
    drawAxes(painter, map, QStringLiteral("PathFrame"));
    drawCurve(painter, map, QStringLiteral("Path"), data.Path, 0.15, Navy);
    drawCurve(painter, map, QStringLiteral("Ellipse"), data.Ellipse, 0.4, EllipseRed);
    painter.text(QString(), QRectF(32, 160, 76, 4.5), SwayCaption::MlAxis(outcomes.Centimetres), 8,
                 false, LabelGrey, Qt::AlignCenter);
    // The AP title sits above the plot at the left margin, written level.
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
    // The three text calls below must stay the last operations appended before the loop that tags
    // them with the field key. The stripe before them and the rule after them stay untagged.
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
    // The sample count is row 0 and is not striped; the fields follow from row 1, with every other
    // one striped.
    row(index++, QLatin1String(SwaySampleCountKey),
        QCoreApplication::translate("SwayOutcomes", SwaySampleCountCaption),
        QLocale().toString(outcomes.SampleCount), QString());
    for (const SwayOutcomeField& field : SwayOutcomeFields()) {
        // The pointer to member reads this field's value out of the outcomes.
        row(index++, QLatin1String(field.Key),
            QCoreApplication::translate("SwayOutcomes", field.Caption),
            SwayFormatValue(outcomes.*field.Value), SwayUnit(field, outcomes.Centimetres));
    }
    // The note goes under the last row, wrapped, and only when the lengths are in sensor units.
    if (!outcomes.Centimetres)
        painter.text(QStringLiteral("Units"), QRectF(tableX, y + 2, tableWidth, 10),
                     SwayCaption::SensorUnitsNote(), 8, false, LabelGrey,
                     Qt::AlignLeft | Qt::AlignTop, true);

    // The stabilograms, on one time axis.
    heading(painter, 168, QCoreApplication::translate("SwayReport", "Stabilograms"));
    // X and Y come from the same samples and share their times, so one axis built from X serves
    // both stabilograms.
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
        // Each plot is 160 mm by 35 mm with values growing upward, and each curve has its own
        // value axis.
        const Plot plot{QRectF(32, curve.top, Right - 32, 35), time, SwayValueAxis(curve.points),
                        false};
        painter.text(QString(), QRectF(32, curve.top - 5.5, Right - 32, 5), curve.title, 9, true,
                     Navy, Qt::AlignCenter);
        painter.text(QString(), QRectF(Left, curve.top - 5.5, 40, 5), curve.axis, 8, false,
                     LabelGrey);
        drawAxes(painter, plot, curve.name + QStringLiteral("Frame"));
        drawTimeCurve(painter, plot, curve.name, curve.points, 0.15, Navy);
    }
    // There is one time title, under the lower stabilogram's tick labels: its plot ends at 262 mm
    // and its labels at 266.5 mm.
    painter.text(QString(), QRectF(Right - 40, 267, 40, 4.5), SwayCaption::TimeAxis(), 8, false,
                 LabelGrey, Qt::AlignRight | Qt::AlignVCenter);

    footer(painter);
    return document;
}

bool PrintSway(const SwayPrintInput& input, const ReportOutput& output, QWidget* parent)
{
    // An empty trace builds and sends nothing.
    if (input.Trace.empty())
        return false;
    ReportSystem system;
    system.send(SwayReportDocument(input), output, parent);
    return true;
}
