/*
 * Builds the standing-test results two ways from one StandingResultsInput: as a scrolling page of
 * tables and charts, and as a two-sheet printed report. On the page, Private creates every widget
 * once in its constructor. SetInput copies the input, then each show method resets and refills its
 * own table, chart or label, so a new input leaves nothing of the last one behind. A reference
 * band's numbers travel in an item's custom data roles to BandDelegate, which paints the bar,
 * median and mark. The report paints the same content on sheet coordinates with Painter, tagging
 * each painted operation with a field key (condition/measure or ratio/measure).
 */
#include "StandingResults.h"

#include "StandingPlot.h"
#include "SwayChartView.h"
#include "SwaySheet.h"

#include <QChart>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace {

// Where a reference band's numbers travel with its cell, for the delegate
// that paints it.
enum BandRole
{
    // Roles start above Qt::UserRole so they never clash with Qt's own roles, and the rest follow
    // one by one. The delegate takes a valid BandLowRole as the sign that a cell holds a band at
    // all.
    BandLowRole = Qt::UserRole + 1,
    BandMedianRole,
    BandHighRole,
    BandValueRole,
    BandAxisMinRole,
    BandAxisMaxRole,
    // A bool copied from the score; it makes the patient's mark red instead of navy.
    BandOutsideRole,
};

// The light fill of the reference range bar, shared by the page's delegate, the printed band and
// the printed legend.
const QColor BandFill(0xcf, 0xe0, 0xef);
// The width of a band's column on the page, pixels.
constexpr int BandWidth = 170;
// Colour of a real improvement; a real worsening uses SwaySheet::EllipseRed, and a change within
// variation stays black.
const QColor ImprovementGreen(0x1e, 0x7a, 0x34);

// WithinVariation leaves the switch and falls through to black, as does any value the switch does
// not list.
QColor verdictColour(ChangeVerdict verdict)
{
    switch (verdict) {
    case ChangeVerdict::RealImprovement:
        return ImprovementGreen;
    case ChangeVerdict::RealWorsening:
        return SwaySheet::EllipseRed;
    case ChangeVerdict::WithinVariation:
        break;
    }
    return Qt::black;
}

// Linear search of the condition's measures by name; returns the first match, or nullptr when the
// result lists no such measure, which callers read as "no figure" or "Not done".
const MeasureResult* measureOf(const ConditionResult& result, QStringView measure)
{
    for (const MeasureResult& m : result.Measures) {
        if (m.Measure == measure)
            return &m;
    }
    return nullptr;
}

// Finds the change for one condition and measure pair. nullptr leaves that row's change and
// verdict cells empty rather than showing a stale or zero change.
const MeasureChange* changeOf(const QList<MeasureChange>& changes, StandingCondition condition,
                              QStringView measure)
{
    for (const MeasureChange& change : changes) {
        if (change.Condition == condition && change.Measure == measure)
            return &change;
    }
    return nullptr;
}

// One measure's band axis across the conditions that have a score.
StandingBandAxis conditionAxis(const StandingAnalysis& analysis, QStringView measure)
{
    // Only measures with a reference score add a band. So for one measure, the bands of all scored
    // conditions share one axis down the column, which keeps bars and marks comparable from row to
    // row.
    QList<std::pair<ReferenceScore, double>> bands;
    for (const ConditionResult& result : analysis.Conditions) {
        if (const MeasureResult* m = measureOf(result, measure); m && m->Score)
            bands.append({*m->Score, m->Value});
    }
    return StandingBandAxisFor(bands);
}

// Joins the condition's key and the measure with a slash. The result is the field that tags a
// figure's printed operations, so each figure in the report can be found by condition and measure
// together.
QString key(StandingCondition condition, const QString& measure)
{
    return QLatin1String(StandingConditionKey(condition)) + QLatin1Char('/') + measure;
}

// When MeasureUnit returns an empty unit, the space goes too, so a figure without a unit shows as
// the bare number.
QString valueWithUnit(const MeasureResult& measure, bool centimetres)
{
    const QString unit = StandingText::MeasureUnit(measure.Measure, centimetres);
    const QString value = StandingText::FormatValue(measure.Value);
    return unit.isEmpty() ? value : value + QLatin1Char(' ') + unit;
}

// Whether the condition's mean figures are in centimetres rather than sensor units. Ratios use it
// to tell NoReference why a reference may be missing.
bool centimetresOf(const StandingAnalysis& analysis, StandingCondition condition)
{
    return analysis.Of(condition).Figures.Mean.Centimetres;
}

// The earlier assessments the page compares with: the first, and the
// previous unless it is the first.
QList<const StandingEarlier*> earlierOf(const StandingResultsInput& input)
{
    // First comes before Previous. showComparison relies on this order and on pointer identity
    // with &*input.First to label the columns.
    QList<const StandingEarlier*> earlier;
    if (input.First)
        earlier.append(&*input.First);
    // Previous is skipped when it is the same assessment as First, so one assessment never gets
    // two column groups.
    if (input.Previous && !(input.First && SameAssessment(*input.First, *input.Previous)))
        earlier.append(&*input.Previous);
    return earlier;
}

// ---------------------------------------------------------------------------
// The page.

// Paints a reference band in its cell: the range of 95 % of healthy adults
// as a bar, its median as a tick, the patient's figure as a mark (red when
// outside the range; an arrow at the edge when beyond the axis).
class BandDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base paint runs first, drawing the background and the (empty) text. Cells without a band
    // stop there.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!index.data(BandLowRole).isValid())
            return;
        // The axis is rebuilt from the two logarithms stored with the cell, so every cell of one
        // measure places its values on the same scale.
        const StandingBandAxis axis{index.data(BandAxisMinRole).toDouble(),
                                    index.data(BandAxisMaxRole).toDouble()};
        const double value = index.data(BandValueRole).toDouble();
        // The band is inset 8 px at each side. That leaves room for an edge arrow that points
        // outward past the inset.
        const QRectF cell = QRectF(option.rect).adjusted(8, 4, -8, -4);
        // Maps a value to a pixel through the axis's 0 to 1 position. For example, position 0.25
        // in a 154 px wide inset cell lands 38.5 px right of its left edge.
        const auto x = [&](double v) { return cell.left() + axis.position(v) * cell.width(); };
        const double middle = cell.center().y();

        // Saved and restored so the pen, brush and antialiasing set here do not leak into other
        // cells painted with the same painter.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(SwaySheet::GridLine, 1));
        painter->drawLine(QPointF(cell.left(), middle), QPointF(cell.right(), middle));
        const double low = x(index.data(BandLowRole).toDouble());
        const double high = x(index.data(BandHighRole).toDouble());
        // The range bar is 10 px tall and centred on the baseline. Its ends go through position(),
        // which holds them to the cell, so a range wider than the axis is clipped at the cell
        // edges.
        painter->fillRect(QRectF(low, middle - 5, high - low, 10), BandFill);
        const double median = x(index.data(BandMedianRole).toDouble());
        painter->setPen(QPen(SwaySheet::Navy, 1.5));
        painter->drawLine(QPointF(median, middle - 6), QPointF(median, middle + 6));

        // Red when the figure lies outside the reference range, navy otherwise. The same colour is
        // used for the diamond and for the arrow.
        const QColor colour =
            index.data(BandOutsideRole).toBool() ? SwaySheet::EllipseRed : SwaySheet::Navy;
        const double mark = x(value);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        // When the figure lies beyond the axis, the mark is held at the edge and an arrow replaces
        // the diamond. With side = +1 the tip is at mark + 6 and the base at mark − 2, so it
        // points right. With side = −1 it mirrors and points left.
        if (const int side = axis.beyond(value); side != 0) {
            // An arrow at the edge, pointing the way the figure lies.
            QPainterPath arrow;
            arrow.moveTo(mark + side * 6, middle);
            arrow.lineTo(mark - side * 2, middle - 6);
            arrow.lineTo(mark - side * 2, middle + 6);
            arrow.closeSubpath();
            painter->drawPath(arrow);
        } else {
            // A diamond 8 px wide and 14 px tall, centred on the figure's position.
            QPainterPath diamond;
            diamond.moveTo(mark, middle - 7);
            diamond.lineTo(mark + 4, middle);
            diamond.lineTo(mark, middle + 7);
            diamond.lineTo(mark - 4, middle);
            diamond.closeSubpath();
            painter->drawPath(diamond);
        }
        painter->restore();
    }

    // Band cells carry no text, so the base hint alone would be tiny. It is raised to at least
    // BandWidth by 24 px so the band has room to be drawn and to survive a resize to contents.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(BandWidth, 24));
    }
};

// The column count comes from the headers. The comparison table passes none and sets its columns
// later, since their number depends on how many earlier assessments there are.
QTableWidget* makeTable(const QString& name, const QStringList& headers, QWidget* parent)
{
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    // Fitted to their texts after each filling: a header that fits them
    // itself leaves out the cells spanning several rows.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Display only: no editing, no selection and no keyboard focus on cells.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setWordWrap(false);
    // As tall as its rows: the page scrolls, not each table.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With a fixed vertical policy and sizing to contents, each table's height follows its rows,
    // so the outer scroll area holds whole tables.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return table;
}

// Widens `column` to its widest text: the table's own fitting leaves out
// the cells that span several rows.
void fitSpannedColumn(QTableWidget* table, int column)
{
    // Starts from the current width, so the column only ever widens. Each text adds 16 px of
    // padding: a column 80 px wide with a 90 px text becomes 106 px.
    const QFontMetrics metrics(table->font());
    int widest = table->columnWidth(column);
    for (int row = 0; row < table->rowCount(); ++row) {
        // Rows covered by a span have no item of their own and are skipped.
        if (const QTableWidgetItem* item = table->item(row, column))
            widest = std::max(widest, metrics.horizontalAdvance(item->text()) + 16);
    }
    table->setColumnWidth(column, widest);
}

QTableWidgetItem* cell(QTableWidget* table, int row, int column, const QString& text,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    // The table takes ownership of the new item. It is returned so callers can add band data, a
    // colour or a tooltip.
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    table->setItem(row, column, item);
    return item;
}

void setBand(QTableWidgetItem* item, const ReferenceScore& score, double value,
             const StandingBandAxis& axis)
{
    // Everything the delegate needs travels with the item, including the axis as two logarithms,
    // so painting needs no access to the analysis. The tooltip gives the range as text.
    item->setData(BandLowRole, score.Low);
    item->setData(BandMedianRole, score.Median);
    item->setData(BandHighRole, score.High);
    item->setData(BandValueRole, value);
    item->setData(BandAxisMinRole, axis.LogMin);
    item->setData(BandAxisMaxRole, axis.LogMax);
    item->setData(BandOutsideRole, score.Outside);
    item->setToolTip(StandingText::RangeOf(score));
}

QLabel* headingLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    // Section headings are bold and 15 % larger than the label's default font.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    return label;
}

// Handles to one condition's chart, kept so showMaps can refill the series and axes without
// building the chart again.
struct MapChart
{
    QChartView* view = nullptr;
    // The axis added at the bottom of the chart.
    QValueAxis* ml = nullptr;
    // The axis added at the left of the chart, drawn reversed.
    QValueAxis* ap = nullptr;
    QLineSeries* path = nullptr;
    QLineSeries* ellipse = nullptr;
    // A label over the chart, shown instead of the axes when the condition has no trial to draw.
    QLabel* notDone = nullptr;
};

} // namespace

// Parented to the page as a QObject, so it is deleted with the page. It holds the widgets the show
// methods refill.
class TStandingResults::Private : public QObject
{
public:
    explicit Private(TStandingResults* page);

    void showSummary(const StandingResultsInput& input);
    void showFigures(const StandingResultsInput& input);
    void showMaps(const StandingResultsInput& input);
    void showRatios(const StandingResultsInput& input);
    void showComparison(const StandingResultsInput& input);

    QLabel* summary = nullptr;
    QTableWidget* figures = nullptr;
    QWidget* maps = nullptr;
    // charts[i] is built for StandingConditions[i]; showMaps pairs it with the i-th map from
    // StandingMaps.
    QList<MapChart> charts;
    QTableWidget* ratios = nullptr;
    QLabel* noRatios = nullptr;
    QTableWidget* comparison = nullptr;
    QLabel* noEarlier = nullptr;
    QLabel* attribution = nullptr;
};

namespace {

// The figures table's columns, in header order. FigColumns is their count and is used for spans
// that run to the row's end: from FigValue that is 9 − 3 = 6 columns, Value through Flag.
enum FigureColumn
{
    FigCondition,
    FigTrials,
    FigMeasure,
    FigValue,
    FigUnit,
    FigRange,
    FigBand,
    FigPercentile,
    FigFlag,
    FigColumns
};

// The ratios table's columns, with no count entry. A span from Range to Flag covers RatFlag −
// RatRange + 1 = 6 − 3 + 1 = 4 columns.
enum RatioColumn
{
    RatName,
    RatMeasure,
    RatValue,
    RatRange,
    RatBand,
    RatPercentile,
    RatFlag,
};

// CmpColumns (3) is where the first earlier assessment's group begins. Group e starts at 3 + 3·e,
// so the second group takes columns 6, 7 and 8.
enum ComparisonColumn
{
    CmpCondition,
    CmpMeasure,
    CmpNow,
    CmpColumns // then value, change and verdict for each earlier assessment
};

} // namespace

TStandingResults::Private::Private(TStandingResults* page) : QObject(page)
{
    // The page holds only a frameless scroll area. A content widget with a vertical layout inside
    // it holds every section, in the order they are added below.
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("ResultsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    summary = new QLabel(content);
    summary->setObjectName(QStringLiteral("Summary"));
    summary->setWordWrap(true);
    // Plain text, so a name or platform containing markup characters shows exactly as typed.
    summary->setTextFormat(Qt::PlainText);
    layout->addWidget(summary);

    layout->addWidget(headingLabel(StandingText::ResultsHeading(), content));
    figures = makeTable(QStringLiteral("Figures"),
                        {StandingText::Condition(), StandingText::Trials(), StandingText::Measure(),
                         StandingText::Value(), StandingText::Unit(), StandingText::Range(),
                         StandingText::Band(), StandingText::Percentile(), StandingText::Flag()},
                        content);
    // The band delegate is set only on the band column; every other column paints as usual.
    figures->setItemDelegateForColumn(FigBand, new BandDelegate(figures));
    figures->setColumnWidth(FigBand, BandWidth);
    layout->addWidget(figures);

    layout->addWidget(headingLabel(StandingText::MapsHeading(), content));
    maps = new QWidget(content);
    maps->setObjectName(QStringLiteral("Maps"));
    auto* grid = new QGridLayout(maps);
    grid->setContentsMargins(0, 0, 0, 0);
    // The four charts fill a two-by-two grid: row i / 2, column i % 2. For example, i = 3 goes to
    // row 1, column 1.
    for (int i = 0; i < StandingConditionCount; ++i) {
        const StandingCondition condition = StandingConditions[size_t(i)];
        MapChart map;
        auto* chart = new QChart;
        QFont titleFont = chart->titleFont();
        titleFont.setBold(true);
        chart->setTitleFont(titleFont);
        chart->legend()->hide();
        chart->setBackgroundRoundness(0);
        chart->setMargins(QMargins(2, 2, 2, 2));
        map.ml = new QValueAxis;
        map.ap = new QValueAxis;
        map.ml->setObjectName(QStringLiteral("axisMl"));
        map.ap->setObjectName(QStringLiteral("axisAp"));
        for (QValueAxis* axis : {map.ml, map.ap}) {
            axis->setTickType(QValueAxis::TicksDynamic);
            axis->setLabelFormat(QStringLiteral("%g"));
            QFont font = axis->labelsFont();
            // Tick labels are one point smaller than the default, but never below 6 points.
            font.setPointSizeF(std::max(6.0, font.pointSizeF() - 1));
            axis->setLabelsFont(font);
            axis->setTitleFont(font);
        }
        // Seen from above as the playfield and the sway view show it.
        map.ap->setReverse(true);
        chart->addAxis(map.ml, Qt::AlignBottom);
        chart->addAxis(map.ap, Qt::AlignLeft);
        // Each series is added to the chart and then attached to both axes that the chart already
        // holds.
        const auto addSeries = [&](const QString& name, const QPen& pen) {
            auto* series = new QLineSeries;
            series->setObjectName(name);
            series->setPen(pen);
            chart->addSeries(series);
            series->attachAxis(map.ml);
            series->attachAxis(map.ap);
            return series;
        };
        map.path = addSeries(QStringLiteral("seriesPath"), QPen(SwaySheet::Navy, 1));
        // The ellipse gets a thicker red pen so it stands out from the thin navy sway path.
        map.ellipse = addSeries(QStringLiteral("seriesEllipse"), QPen(Qt::red, 2));
        map.view = new SwaySquareChartView(chart, maps);
        map.view->setObjectName(QLatin1String(StandingConditionKey(condition)));
        map.view->setRenderHint(QPainter::Antialiasing);
        map.view->setMinimumSize(260, 260);
        // Over the empty chart of a condition without a trial to draw.
        map.notDone = new QLabel(StandingText::NotDone(), map.view);
        map.notDone->setObjectName(QStringLiteral("NotDone"));
        map.notDone->setAlignment(Qt::AlignCenter);
        (new QVBoxLayout(map.view))->addWidget(map.notDone);
        grid->addWidget(map.view, i / 2, i % 2);
        charts.append(map);
    }
    layout->addWidget(maps);

    layout->addWidget(headingLabel(StandingText::RatiosHeading(), content));
    ratios = makeTable(QStringLiteral("Ratios"),
                       {StandingText::Ratio(), StandingText::Measure(), StandingText::Value(),
                        StandingText::Range(), StandingText::Band(), StandingText::Percentile(),
                        StandingText::Flag()},
                       content);
    ratios->setItemDelegateForColumn(RatBand, new BandDelegate(ratios));
    ratios->setColumnWidth(RatBand, BandWidth);
    layout->addWidget(ratios);
    // Its text is set in showRatios. It is shown only when there is no ratio.
    noRatios = new QLabel(content);
    noRatios->setObjectName(QStringLiteral("NoRatios"));
    layout->addWidget(noRatios);

    layout->addWidget(headingLabel(StandingText::ComparisonHeading(), content));
    // Built without headers. showComparison sets the column count and labels on every filling.
    comparison = makeTable(QStringLiteral("Comparison"), {}, content);
    layout->addWidget(comparison);
    noEarlier = new QLabel(StandingText::NoEarlier(), content);
    noEarlier->setObjectName(QStringLiteral("NoEarlier"));
    layout->addWidget(noEarlier);

    attribution = new QLabel(StandingReference::AttributionLine(), content);
    attribution->setObjectName(QStringLiteral("Attribution"));
    attribution->setWordWrap(true);
    QPalette palette = attribution->palette();
    palette.setColor(QPalette::WindowText, SwaySheet::LabelGrey);
    attribution->setPalette(palette);
    layout->addWidget(attribution);
    // The stretch keeps the sections at the top when the content is shorter than the scroll area.
    layout->addStretch(1);

    scroll->setWidget(content);
}

void TStandingResults::Private::showSummary(const StandingResultsInput& input)
{
    // Joined and trimmed, so a missing first or last name leaves no stray space.
    QStringList parts{QStringList{input.Nom, input.Prenom}.join(QLatin1Char(' ')).trimmed()};
    // Three cases: no birth date, a birth date with an age the analysis could give, or a birth
    // date alone.
    if (input.BirthDate.isEmpty())
        parts.append(QCoreApplication::translate("StandingResults", "birth date unknown"));
    else if (input.Analysis.Age)
        parts.append(QCoreApplication::translate("StandingResults", "born %1 (%2)")
                         .arg(input.BirthDate, StandingText::AgeOf(input.Analysis)));
    else
        parts.append(
            QCoreApplication::translate("StandingResults", "born %1").arg(input.BirthDate));
    parts.append(QStringList{input.Date, input.Time}.join(QLatin1Char(' ')).trimmed());
    parts.append(StandingText::Protocol(input.TrialSeconds, input.RateHz));
    if (!input.Platform.isEmpty())
        parts.append(input.Platform);
    // Parts that came out empty (for example a missing date and time) are dropped, so the
    // separators never stand next to each other.
    parts.removeAll(QString());
    summary->setText(parts.join(QStringLiteral(" · ")));
}

void TStandingResults::Private::showFigures(const StandingResultsInput& input)
{
    const StandingAnalysis& analysis = input.Analysis;
    const auto measures = ReferencedMeasures();
    const int perCondition = int(measures.size());
    // Spans are cleared and the rows emptied first, so no span or item from a previous filling
    // outlives it.
    figures->clearSpans();
    figures->setRowCount(0);
    // One row per condition and measure. With two measures that is 8 rows, and the conditions
    // start at rows 0, 2, 4 and 6.
    figures->setRowCount(StandingConditionCount * perCondition);

    // One axis per measure, indexed like measures, so axes[m] serves that measure's band in every
    // condition.
    QList<StandingBandAxis> axes;
    for (const char* measure : measures)
        axes.append(conditionAxis(analysis, QString::fromLatin1(measure)));

    int row = 0;
    for (StandingCondition condition : StandingConditions) {
        const ConditionResult& result = analysis.Of(condition);
        const int first = row;
        cell(figures, row, FigCondition, StandingConditionCaption(condition));
        // How many were completed, and below how long the patient stood
        // in the others.
        cell(figures, row, FigTrials, StandingText::TrialsOf(result.Figures));
        const QString held = StandingText::HeldOf(condition, input.Trials);
        // With several measures, the condition cell spans the condition's rows and the held-time
        // text sits in the second row under the trial count. With a single row, any held-time text
        // is appended to the count instead.
        if (perCondition > 1) {
            figures->setSpan(row, FigCondition, perCondition, 1);
            cell(figures, row + 1, FigTrials, held);
        } else if (!held.isEmpty()) {
            figures->item(row, FigTrials)
                ->setText(StandingText::TrialsOf(result.Figures) + QStringLiteral("; ") + held);
        }
        for (int m = 0; m < perCondition; ++m, ++row) {
            const QString measure = QLatin1String(measures[size_t(m)]);
            cell(figures, row, FigMeasure, StandingText::MeasureCaption(measure));
            // An undone condition still gets each measure caption. Its first row's value cell
            // spans all of its rows and every column from Value to Flag with "Not done".
            if (!result.Done()) {
                if (m == 0) {
                    cell(figures, row, FigValue, StandingText::NotDone());
                    figures->setSpan(row, FigValue, perCondition, FigColumns - FigValue);
                }
                continue;
            }
            const MeasureResult* figure = measureOf(result, measure);
            // A condition done but without this measure keeps only the caption in that row.
            if (!figure)
                continue;
            const bool centimetres = result.Figures.Mean.Centimetres;
            cell(figures, row, FigValue, StandingText::FormatValue(figure->Value),
                 Qt::AlignRight | Qt::AlignVCenter);
            cell(figures, row, FigUnit, StandingText::MeasureUnit(measure, centimetres));
            // Without a score, the reason for the missing reference spans from Range to the row's
            // end: 9 − 5 = 4 columns.
            if (!figure->Score) {
                cell(figures, row, FigRange, StandingText::NoReference(analysis, centimetres));
                figures->setSpan(row, FigRange, 1, FigColumns - FigRange);
                continue;
            }
            const ReferenceScore& score = *figure->Score;
            cell(figures, row, FigRange, StandingText::RangeOf(score));
            setBand(cell(figures, row, FigBand, QString()), score, figure->Value, axes[m]);
            cell(figures, row, FigPercentile, StandingText::PercentileOf(score),
                 Qt::AlignRight | Qt::AlignVCenter);
            // The flag cell is always red; its text is empty when the figure lies inside the
            // range.
            QTableWidgetItem* flag =
                cell(figures, row, FigFlag, score.Outside ? StandingText::Outside() : QString());
            flag->setForeground(SwaySheet::EllipseRed);
        }
        row = first + perCondition;
    }
    // The contents fit leaves out spanned cells, so the condition column is widened separately.
    // The band column is then set back to its fixed width.
    figures->resizeColumnsToContents();
    fitSpannedColumn(figures, FigCondition);
    figures->setColumnWidth(FigBand, BandWidth);
    figures->resizeRowsToContents();
}

void TStandingResults::Private::showMaps(const StandingResultsInput& input)
{
    // The charts are repainted from the maps StandingMaps chooses: one trial per condition, on a
    // common span.
    const QList<StandingMap> shown = StandingMaps(input.Trials);
    for (qsizetype i = 0; i < charts.size(); ++i) {
        const MapChart& chart = charts[i];
        const StandingMap& map = shown[i];
        chart.view->chart()->setTitle(StandingText::MapTitle(map));
        // Repetition 0 means no completed trial with samples. The axes are hidden and the "Not
        // done" label is shown instead.
        const bool drawn = map.Repetition > 0;
        // The series are replaced in every case, so what the chart draws always comes from this
        // input.
        chart.path->replace(map.Data.Path);
        chart.ellipse->replace(map.Data.Ellipse);
        if (drawn) {
            // The ranges and titles are set only for a drawn map, from its window and its unit.
            SwaySetAxis(chart.ml, map.Window.Ml);
            SwaySetAxis(chart.ap, map.Window.Ap);
            chart.ml->setTitleText(SwayCaption::MlAxis(map.Data.Outcomes.Centimetres));
            chart.ap->setTitleText(SwayCaption::ApAxis(map.Data.Outcomes.Centimetres));
        }
        chart.ml->setVisible(drawn);
        chart.ap->setVisible(drawn);
        chart.notDone->setVisible(!drawn);
    }
}

void TStandingResults::Private::showRatios(const StandingResultsInput& input)
{
    const StandingAnalysis& analysis = input.Analysis;
    ratios->clearSpans();
    ratios->setRowCount(0);
    // One row per ratio in the analysis.
    ratios->setRowCount(int(analysis.Ratios.size()));
    int row = 0;
    for (const RatioResult& ratio : analysis.Ratios) {
        cell(ratios, row, RatName, StandingText::RatioCaption(ratio.Ratio));
        cell(ratios, row, RatMeasure, StandingText::MeasureCaption(ratio.Measure));
        cell(ratios, row, RatValue, StandingText::FormatValue(ratio.Value),
             Qt::AlignRight | Qt::AlignVCenter);
        if (ratio.Score) {
            const ReferenceScore& score = *ratio.Score;
            cell(ratios, row, RatRange, StandingText::RangeOf(score));
            // Each ratio's band gets an axis of its own, made from its single band and value.
            // Unlike the figures' measures, ratios do not share an axis.
            setBand(cell(ratios, row, RatBand, QString()), score, ratio.Value,
                    StandingBandAxisFor({{score, ratio.Value}}));
            cell(ratios, row, RatPercentile, StandingText::PercentileOf(score),
                 Qt::AlignRight | Qt::AlignVCenter);
            cell(ratios, row, RatFlag, score.Outside ? StandingText::Outside() : QString())
                ->setForeground(SwaySheet::EllipseRed);
        } else {
            // Centimetres counts only when the ratio's definition is found and both its numerator
            // and denominator conditions are in centimetres. NoReference uses this to word the
            // missing-reference reason.
            const StandingRatio* definition = FindStandingRatio(ratio.Ratio);
            const bool centimetres = definition && centimetresOf(analysis, definition->Numerator) &&
                                     centimetresOf(analysis, definition->Denominator);
            cell(ratios, row, RatRange, StandingText::NoReference(analysis, centimetres));
            // The reason spans from Range to Flag: 6 − 3 + 1 = 4 columns.
            ratios->setSpan(row, RatRange, 1, RatFlag - RatRange + 1);
        }
        ++row;
    }
    ratios->resizeColumnsToContents();
    ratios->setColumnWidth(RatBand, BandWidth);
    ratios->resizeRowsToContents();
    // With no ratio, the table is hidden and the explanation label shown instead.
    ratios->setVisible(row > 0);
    noRatios->setText(QCoreApplication::translate(
        "StandingResults", "No ratio: each needs both of its conditions done."));
    noRatios->setVisible(row == 0);
}

void TStandingResults::Private::showComparison(const StandingResultsInput& input)
{
    // Headers grow by three (value, change, verdict) for each earlier assessment. changes[e] is
    // computed in the same order as earlier[e], from that assessment to the present one.
    const QList<const StandingEarlier*> earlier = earlierOf(input);
    QStringList headers{StandingText::Condition(), StandingText::Measure(),
                        StandingText::ThisAssessment()};
    QList<QList<MeasureChange>> changes;
    for (const StandingEarlier* e : earlier) {
        // The first assessment is told apart by pointer identity with input.First; any other entry
        // is the previous assessment.
        headers << (e == &*input.First ? StandingText::FirstOn(e->Date)
                                       : StandingText::PreviousOn(e->Date))
                << StandingText::Change() << StandingText::Verdict();
        changes.append(CompareStanding(e->Analysis, input.Analysis));
    }
    comparison->clearSpans();
    comparison->setRowCount(0);
    // The column count is set before the labels, because it changes with the number of earlier
    // assessments.
    comparison->setColumnCount(int(headers.size()));
    comparison->setHorizontalHeaderLabels(headers);

    const auto measures = ReferencedMeasures();
    // With no earlier assessment the table keeps zero rows and is hidden below, and the "no
    // earlier" label takes its place.
    if (!earlier.isEmpty()) {
        comparison->setRowCount(StandingConditionCount * int(measures.size()));
        int row = 0;
        for (StandingCondition condition : StandingConditions) {
            cell(comparison, row, CmpCondition, StandingConditionCaption(condition));
            if (measures.size() > 1)
                comparison->setSpan(row, CmpCondition, int(measures.size()), 1);
            for (const char* m : measures) {
                const QString measure = QLatin1String(m);
                cell(comparison, row, CmpMeasure, StandingText::MeasureCaption(measure));
                // Formats one measure from either analysis with its unit. It gives "Not done" when
                // that analysis has no such figure.
                const auto figure = [&](const StandingAnalysis& analysis) {
                    const ConditionResult& result = analysis.Of(condition);
                    const MeasureResult* found = measureOf(result, measure);
                    return found ? valueWithUnit(*found, result.Figures.Mean.Centimetres)
                                 : StandingText::NotDone();
                };
                cell(comparison, row, CmpNow, figure(input.Analysis),
                     Qt::AlignRight | Qt::AlignVCenter);
                for (qsizetype e = 0; e < earlier.size(); ++e) {
                    // The value, change and verdict of earlier assessment e go in columns 3 + 3·e,
                    // +1 and +2.
                    const int column = CmpColumns + 3 * int(e);
                    cell(comparison, row, column, figure(earlier[e]->Analysis),
                         Qt::AlignRight | Qt::AlignVCenter);
                    // Without a change for this pair, the change and verdict cells stay empty; the
                    // earlier value is still shown.
                    if (const MeasureChange* change = changeOf(changes[e], condition, measure)) {
                        cell(comparison, row, column + 1,
                             StandingText::ChangeOf(change->Before, change->After),
                             Qt::AlignRight | Qt::AlignVCenter);
                        cell(comparison, row, column + 2, ChangeVerdictText(change->Verdict))
                            ->setForeground(verdictColour(change->Verdict));
                    }
                }
                ++row;
            }
        }
    }
    comparison->resizeColumnsToContents();
    fitSpannedColumn(comparison, CmpCondition);
    comparison->resizeRowsToContents();
    comparison->setVisible(!earlier.isEmpty());
    noEarlier->setVisible(earlier.isEmpty());
}

TStandingResults::TStandingResults(QWidget* parent) : QWidget(parent), d(new Private(this))
{
    setObjectName(QStringLiteral("StandingResults"));
    // Filled once with an empty input, so every section starts in its empty state (no earlier
    // assessments, no ratios, undone maps).
    SetInput({});
}

void TStandingResults::SetInput(const StandingResultsInput& input)
{
    // The input is kept as a copy, and every section is then refilled from that copy. Each show
    // method reads only the input and its own widgets.
    m_input = input;
    d->showSummary(m_input);
    d->showFigures(m_input);
    d->showMaps(m_input);
    d->showRatios(m_input);
    d->showComparison(m_input);
}

// ---------------------------------------------------------------------------
// The report.

// Painted in code like the sway report, with its look and its chart
// drawing: the statokinesigrams are vector lines from the samples, and the
// bands are laid out from the reference, neither of which a template of
// fixed items can describe.

using namespace SwaySheet;

namespace {

// The shade behind every second condition block or row in the printed tables.
const QColor RowStripe = Stripe;

// A printed column's left edge and width, in the sheet's units.
struct Column
{
    double x;
    double width;
};

// Columns from widths, left to right from the sheet's left margin.
QList<Column> columns(std::initializer_list<double> widths)
{
    // Widths are laid end to end from Left. For example, {36, 31} gives x = Left and x = Left +
    // 36.
    QList<Column> result;
    double x = Left;
    for (double width : widths) {
        result.append({x, width});
        x += width;
    }
    return result;
}

QRectF cellRect(const Column& column, double y, double height, double pad = 1.5)
{
    // Inset by pad on each side horizontally, with the full row height.
    return QRectF(column.x + pad, y, column.width - 2 * pad, height);
}

// A span of columns `from` to `to`, inclusive.
QRectF spanRect(const QList<Column>& cols, int from, int to, double y, double height,
                double pad = 1.5)
{
    // From the left edge of column `from` to the right edge of column `to`, inset by pad at both
    // ends. The printed "Not done" and "No reference" texts use it.
    return QRectF(cols[from].x + pad, y, cols[to].x + cols[to].width - cols[from].x - 2 * pad,
                  height);
}

void tableHeader(Painter& painter, const QList<Column>& cols, const QStringList& texts, double y,
                 double height)
{
    // A navy bar across the sheet's full width. White, bold, wrapping text goes over it, for as
    // many columns as both lists have.
    painter.box(QString(), QRectF(Left, y, Right - Left, height), 0, Qt::transparent, Navy);
    for (qsizetype i = 0; i < cols.size() && i < texts.size(); ++i)
        painter.text(QStringLiteral("Header"), cellRect(cols[i], y, height), texts[i], 7.5, true,
                     Qt::white, Qt::AlignLeft | Qt::AlignVCenter, true);
}

// A table's header: room for three lines of a header that wraps.
constexpr double HeaderHeight = 11;

// The patient's mark on a band: a dot, millimetres.
constexpr double MarkRadius = 1.1;

// The band of a figure in a cell of the table, its operations named
// "Band", "BandMedian" and "BandMark" with the figure's key as their field.
void drawBand(Painter& painter, const QRectF& rect, const ReferenceScore& score, double value,
              const StandingBandAxis& axis, const QString& field)
{
    // The operation count before drawing marks where this band begins. setField then tags every
    // operation added here, including the unnamed baseline, with the figure's field.
    const qsizetype first = painter.count();
    const auto x = [&](double v) { return rect.left() + axis.position(v) * rect.width(); };
    const double middle = rect.center().y();
    painter.line(QString(), QLineF(rect.left(), middle, rect.right(), middle), 0.15, GridLine);
    painter.box(QStringLiteral("Band"),
                QRectF(x(score.Low), middle - 1.6, x(score.High) - x(score.Low), 3.2), 0,
                Qt::transparent, BandFill);
    painter.line(QStringLiteral("BandMedian"),
                 QLineF(x(score.Median), middle - 2, x(score.Median), middle + 2), 0.35, Navy);
    const QColor colour = score.Outside ? EllipseRed : Navy;
    const double mark = x(value);
    const QString item = QStringLiteral("BandMark");
    painter.box(item,
                QRectF(mark - MarkRadius, middle - MarkRadius, 2 * MarkRadius, 2 * MarkRadius), 0,
                colour, colour, MarkRadius);
    // Beyond the axis, the dot sits at the edge and an arrow head is added past it. With side = +1
    // the tip is at mark + 2.7 and the wings run back 1.2; with side = −1 it mirrors to the left.
    if (const int side = axis.beyond(value); side != 0) {
        // An arrow head beside the dot, pointing the way the figure lies.
        const double tip = mark + side * (MarkRadius + 1.6);
        painter.line(item, QLineF(tip, middle, tip - side * 1.2, middle - 1.2), 0.35, colour);
        painter.line(item, QLineF(tip, middle, tip - side * 1.2, middle + 1.2), 0.35, colour);
    }
    painter.setField(first, field);
}

// What the band's parts mean, on the right under the table.
void bandLegend(Painter& painter, double y)
{
    // The legend sits on one line at fixed offsets from Left: the bar at 0, the median tick at 72
    // and the dot at 104, each followed by its grey caption.
    const double middle = y + 2.5;
    painter.box(QString(), QRectF(Left, middle - 1.6, 7, 3.2), 0, Qt::transparent, BandFill);
    painter.text(QString(), QRectF(Left + 8.5, y, 60, 5), StandingText::LegendRange(), 7, false,
                 LabelGrey);
    const double median = Left + 72;
    painter.line(QString(), QLineF(median, middle - 2, median, middle + 2), 0.35, Navy);
    painter.text(QString(), QRectF(median + 1.5, y, 28, 5), StandingText::LegendMedian(), 7, false,
                 LabelGrey);
    const double patient = Left + 104;
    painter.box(QString(),
                QRectF(patient - MarkRadius, middle - MarkRadius, 2 * MarkRadius, 2 * MarkRadius),
                0, Navy, Navy, MarkRadius);
    painter.text(QString(), QRectF(patient + 2.5, y, 40, 5), StandingText::LegendPatient(), 7,
                 false, LabelGrey);
}

// The item, its text and its field, for a table cell.
void tableText(Painter& painter, const QString& item, const QString& field, const QRectF& rect,
               const QString& text, double size = 8, bool bold = false,
               const QColor& colour = Qt::black,
               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool wrap = false)
{
    // Tags the single text operation with the field, the same way drawBand tags its operations.
    const qsizetype first = painter.count();
    painter.text(item, rect, text, size, bold, colour, alignment, wrap);
    painter.setField(first, field);
}

void attributionLine(Painter& painter)
{
    // Bottom-aligned at a fixed place near the foot of the sheet, so its last line sits on the
    // same line however many lines it wraps to.
    painter.text(QStringLiteral("Attribution"), QRectF(Left, 266, Right - Left, 13),
                 StandingReference::AttributionLine(), 7.5, false, LabelGrey,
                 Qt::AlignLeft | Qt::AlignBottom, true);
}

// The patient, the day and the protocol, in the sway report's block.
void patientBlock(Painter& painter, const StandingResultsInput& input)
{
    // A rounded panel holding two columns of label and value pairs.
    painter.box(QString(), QRectF(Left, 32, Right - Left, 29.5), 0.25, PanelLine, PanelFill, 1.5);
    // The time of day the assessment began, not a duration.
    static const struct
    {
        const char* source;
        const char* comment;
    } timeLabel = QT_TRANSLATE_NOOP3("StandingResults", "Time", "time of day");
    const QString unknown = QCoreApplication::translate("StandingResults", "unknown");
    const QString birth = input.BirthDate.isEmpty() ? unknown : input.BirthDate;
    const struct
    {
        const char* label;
        const char* item;
        QString value;
        double x, y;
        const char* disambiguation = nullptr;
    } block[] = {
        {QT_TRANSLATE_NOOP("StandingResults", "Last name"), "Nom", input.Nom, 22, 34},
        {QT_TRANSLATE_NOOP("StandingResults", "First name"), "Prenom", input.Prenom, 22, 41},
        {QT_TRANSLATE_NOOP("StandingResults", "Birth date"), "BirthDate", birth, 22, 48},
        {QT_TRANSLATE_NOOP("StandingResults", "Age"), "Age",
         input.Analysis.Age ? StandingText::AgeOf(input.Analysis) : unknown, 22, 55},
        {QT_TRANSLATE_NOOP("StandingResults", "Date"), "Date", input.Date, 114, 34},
        {timeLabel.source, "Time", input.Time, 114, 41, timeLabel.comment},
        {QT_TRANSLATE_NOOP("StandingResults", "Protocol"), "Protocol",
         StandingText::Protocol(input.TrialSeconds, input.RateHz), 114, 48},
        {QT_TRANSLATE_NOOP("StandingResults", "Platform"), "Platform", input.Platform, 114, 55},
    };
    for (const auto& entry : block) {
        // x below 100 picks the left column: labels 34 wide and values 56. The right column has
        // 22-wide labels, and its values run to Right − 2, that is Right − 138 wide from x = 114.
        const double labelWidth = entry.x < 100 ? 34 : 22;
        const double valueWidth = entry.x < 100 ? 56 : Right - 2 - entry.x - labelWidth;
        painter.text(
            QString(), QRectF(entry.x, entry.y, labelWidth, 6.5),
            QCoreApplication::translate("StandingResults", entry.label, entry.disambiguation), 9,
            false, LabelGrey);
        painter.text(QLatin1String(entry.item),
                     QRectF(entry.x + labelWidth, entry.y, valueWidth, 6.5), entry.value, 11, true);
    }
}

// The figures of the four conditions against the reference; returns the
// bottom of what it drew.
double figuresTable(Painter& painter, const StandingResultsInput& input, double y)
{
    // Each condition takes a block 7.5 tall per measure: 15 with two measures. Odd conditions are
    // striped, and a grid line closes each block. Returns the bottom of the table plus its legend
    // and footnote.
    const StandingAnalysis& analysis = input.Analysis;
    enum
    {
        CondCol,
        MeasureCol,
        ValueCol,
        UnitCol,
        RangeCol,
        BandCol,
        PercentileCol
    };
    const QList<Column> cols = columns({36, 31, 15, 12, 26, 34, 20});
    tableHeader(painter, cols,
                {StandingText::Condition(), StandingText::Measure(), StandingText::Value(),
                 StandingText::Unit(), StandingText::Range(), StandingText::Band(),
                 StandingText::Percentile()},
                y, HeaderHeight);
    y += HeaderHeight;
    const auto measures = ReferencedMeasures();
    // As on the page, one axis per measure is shared by all four conditions.
    QList<StandingBandAxis> axes;
    for (const char* measure : measures)
        axes.append(conditionAxis(analysis, QString::fromLatin1(measure)));
    const double rowHeight = 7.5;
    const double pairHeight = rowHeight * double(measures.size());
    bool anyOutside = false, anyBand = false;
    int index = 0;
    for (StandingCondition condition : StandingConditions) {
        const ConditionResult& result = analysis.Of(condition);
        const QString conditionKey = QLatin1String(StandingConditionKey(condition));
        // Only the second and fourth conditions get the stripe behind their block.
        if (index++ % 2 == 1)
            painter.box(QString(), QRectF(Left, y, Right - Left, pairHeight), 0, Qt::transparent,
                        RowStripe);
        tableText(painter, QStringLiteral("Figures"), conditionKey,
                  QRectF(cols[CondCol].x + 1.5, y + 0.8, cols[CondCol].width - 3, 7.2),
                  StandingConditionCaption(condition), 8, true, Qt::black,
                  Qt::AlignLeft | Qt::AlignTop, true);
        // On paper the held-time text always follows the trial count in a single cell. It is
        // placed 8 below the condition's name and wraps within the block.
        QString trials = StandingText::TrialsOf(result.Figures);
        if (const QString held = StandingText::HeldOf(condition, input.Trials); !held.isEmpty())
            trials += QStringLiteral("; ") + held;
        tableText(painter, QStringLiteral("Trials"), conditionKey,
                  QRectF(cols[CondCol].x + 1.5, y + 8, cols[CondCol].width - 3, pairHeight - 8.5),
                  trials, 7, false, LabelGrey, Qt::AlignLeft | Qt::AlignTop, true);
        // "Not done" spans Value to Percentile across the whole block; each row below still gets
        // its measure caption.
        if (!result.Done())
            tableText(painter, QStringLiteral("NotDone"), conditionKey,
                      spanRect(cols, ValueCol, PercentileCol, y, pairHeight),
                      StandingText::NotDone(), 8.5, true, LabelGrey);
        double rowY = y;
        for (qsizetype m = 0; m < qsizetype(measures.size()); ++m, rowY += rowHeight) {
            const QString measure = QLatin1String(measures[size_t(m)]);
            const QString field = key(condition, measure);
            tableText(painter, QStringLiteral("Figures"), field,
                      cellRect(cols[MeasureCol], rowY, rowHeight),
                      StandingText::MeasureCaption(measure), 7.5, false, Qt::black,
                      Qt::AlignLeft | Qt::AlignVCenter, true);
            // Undone conditions are given no figure, so their rows stop after the caption and
            // their band counts nothing toward the legend.
            const MeasureResult* figure = result.Done() ? measureOf(result, measure) : nullptr;
            if (!figure)
                continue;
            const bool centimetres = result.Figures.Mean.Centimetres;
            tableText(painter, QStringLiteral("Figures"), field,
                      cellRect(cols[ValueCol], rowY, rowHeight),
                      StandingText::FormatValue(figure->Value), 8, true, Qt::black,
                      Qt::AlignRight | Qt::AlignVCenter);
            tableText(painter, QStringLiteral("Figures"), field,
                      cellRect(cols[UnitCol], rowY, rowHeight),
                      StandingText::MeasureUnit(measure, centimetres));
            if (!figure->Score) {
                tableText(painter, QStringLiteral("NoReference"), field,
                          spanRect(cols, RangeCol, PercentileCol, rowY, rowHeight),
                          StandingText::NoReference(analysis, centimetres), 7.5, false, LabelGrey);
                continue;
            }
            const ReferenceScore& score = *figure->Score;
            tableText(painter, QStringLiteral("Figures"), field,
                      cellRect(cols[RangeCol], rowY, rowHeight), StandingText::RangeOf(score));
            drawBand(painter, cellRect(cols[BandCol], rowY, rowHeight, 2), score, figure->Value,
                     axes[m], field);
            // " *" marks a figure outside the range, in bold red. The footnote drawn after the
            // table explains the star.
            tableText(painter, QStringLiteral("Percentile"), field,
                      cellRect(cols[PercentileCol], rowY, rowHeight),
                      StandingText::PercentileOf(score) +
                          (score.Outside ? QStringLiteral(" *") : QString()),
                      8, score.Outside, score.Outside ? EllipseRed : Qt::black,
                      Qt::AlignRight | Qt::AlignVCenter);
            anyOutside = anyOutside || score.Outside;
            anyBand = true;
        }
        painter.line(QString(), QLineF(Left, y + pairHeight, Right, y + pairHeight), 0.1, GridLine);
        y += pairHeight;
    }
    y += 1;
    // The legend and the footnote are drawn only when the table holds a band or an outside figure,
    // and each adds 5 to y.
    if (anyBand) {
        bandLegend(painter, y);
        y += 5;
    }
    if (anyOutside) {
        painter.text(QStringLiteral("Outside"), QRectF(Left, y, Right - Left, 5),
                     QStringLiteral("* ") + StandingText::Outside(), 7.5, false, EllipseRed);
        y += 5;
    }
    return y;
}

double ratiosTable(Painter& painter, const StandingResultsInput& input, double y)
{
    const StandingAnalysis& analysis = input.Analysis;
    enum
    {
        NameCol,
        MeasureCol,
        ValueCol,
        RangeCol,
        BandCol,
        PercentileCol
    };
    // With no ratio, one grey line takes the table's place, 6 tall.
    if (analysis.Ratios.isEmpty()) {
        painter.text(QStringLiteral("NoRatios"), QRectF(Left, y, Right - Left, 6),
                     QCoreApplication::translate(
                         "StandingResults", "No ratio: each needs both of its conditions done."),
                     8.5, false, LabelGrey);
        return y + 6;
    }
    const QList<Column> cols = columns({58, 28, 16, 26, 26, 20});
    tableHeader(painter, cols,
                {StandingText::Ratio(), StandingText::Measure(), StandingText::Value(),
                 StandingText::Range(), StandingText::Band(), StandingText::Percentile()},
                y, HeaderHeight);
    y += HeaderHeight;
    const double rowHeight = 7;
    int index = 0;
    for (const RatioResult& ratio : analysis.Ratios) {
        // The field joins the ratio and its measure with a slash, to match the condition/measure
        // keys of the figures table.
        const QString field = ratio.Ratio + QLatin1Char('/') + ratio.Measure;
        if (index++ % 2 == 1)
            painter.box(QString(), QRectF(Left, y, Right - Left, rowHeight), 0, Qt::transparent,
                        RowStripe);
        tableText(painter, QStringLiteral("Ratios"), field, cellRect(cols[NameCol], y, rowHeight),
                  StandingText::RatioCaption(ratio.Ratio), 7.5, false, Qt::black,
                  Qt::AlignLeft | Qt::AlignVCenter, true);
        tableText(painter, QStringLiteral("Ratios"), field,
                  cellRect(cols[MeasureCol], y, rowHeight),
                  StandingText::MeasureCaption(ratio.Measure), 7.5, false, Qt::black,
                  Qt::AlignLeft | Qt::AlignVCenter, true);
        tableText(painter, QStringLiteral("Ratios"), field, cellRect(cols[ValueCol], y, rowHeight),
                  StandingText::FormatValue(ratio.Value), 8, true, Qt::black,
                  Qt::AlignRight | Qt::AlignVCenter);
        if (ratio.Score) {
            const ReferenceScore& score = *ratio.Score;
            tableText(painter, QStringLiteral("Ratios"), field,
                      cellRect(cols[RangeCol], y, rowHeight), StandingText::RangeOf(score));
            // Each ratio's band has its own axis, as on the page.
            drawBand(painter, cellRect(cols[BandCol], y, rowHeight, 2), score, ratio.Value,
                     StandingBandAxisFor({{score, ratio.Value}}), field);
            tableText(painter, QStringLiteral("Percentile"), field,
                      cellRect(cols[PercentileCol], y, rowHeight),
                      StandingText::PercentileOf(score) +
                          (score.Outside ? QStringLiteral(" *") : QString()),
                      8, score.Outside, score.Outside ? EllipseRed : Qt::black,
                      Qt::AlignRight | Qt::AlignVCenter);
        } else {
            const StandingRatio* definition = FindStandingRatio(ratio.Ratio);
            // Centimetres counts only when the definition is found and both of its conditions are
            // in centimetres.
            const bool centimetres = definition && centimetresOf(analysis, definition->Numerator) &&
                                     centimetresOf(analysis, definition->Denominator);
            tableText(painter, QStringLiteral("NoReference"), field,
                      spanRect(cols, RangeCol, PercentileCol, y, rowHeight),
                      StandingText::NoReference(analysis, centimetres), 7.5, false, LabelGrey);
        }
        painter.line(QString(), QLineF(Left, y + rowHeight, Right, y + rowHeight), 0.1, GridLine);
        y += rowHeight;
    }
    return y;
}

// The four statokinesigrams, two by two, at one scale.
void mapsBlock(Painter& painter, const StandingResultsInput& input, double top)
{
    // The maps sit in two columns at x 32 and 118, with rows 75 apart. Map i goes to column i % 2
    // and row i / 2: i = 3 is at x 118, 75 below `top`.
    const QList<StandingMap> maps = StandingMaps(input.Trials);
    const double side = 55;
    const double lefts[] = {32, 118};
    const double rowHeight = 75;
    for (qsizetype i = 0; i < maps.size(); ++i) {
        const StandingMap& map = maps[i];
        const QString field = QLatin1String(StandingConditionKey(map.Condition));
        const double x = lefts[i % 2];
        const double titleY = top + double(i / 2) * rowHeight;
        // The title over the plot and the tick labels beside it; the AP
        // axis's name on a line of its own above the plot's top left.
        const QRectF area(x, titleY + 9.5, side, side);
        tableText(painter, QStringLiteral("MapTitle"), field, QRectF(x - 14, titleY, side + 28, 5),
                  StandingText::MapTitle(map), 8, true, Navy, Qt::AlignCenter);
        // Without a trial, the square is drawn as a framed panel holding "Not done", and its
        // operations carry the condition's field.
        if (map.Repetition <= 0) {
            const qsizetype first = painter.count();
            painter.box(QStringLiteral("MapFrame"), area, 0.25, PanelLine, PanelFill);
            painter.text(QStringLiteral("NotDone"), area, StandingText::NotDone(), 9, true,
                         LabelGrey, Qt::AlignCenter);
            painter.setField(first, field);
            continue;
        }
        const bool centimetres = map.Data.Outcomes.Centimetres;
        // Seen from above, forward up, as on the screen.
        const Plot plot{area, map.Window.Ml, map.Window.Ap, true};
        // Everything from here (frame, path, ellipse and axis names) is tagged with the
        // condition's key.
        const qsizetype first = painter.count();
        drawAxes(painter, plot, QStringLiteral("MapFrame"));
        drawCurve(painter, plot, QStringLiteral("Path"), map.Data.Path, 0.15, Navy);
        drawCurve(painter, plot, QStringLiteral("Ellipse"), map.Data.Ellipse, 0.4, EllipseRed);
        painter.text(QString(), QRectF(x, area.bottom() + 4.5, side, 4),
                     SwayCaption::MlAxis(centimetres), 7.5, false, LabelGrey, Qt::AlignCenter);
        painter.text(QString(), QRectF(x - 14, titleY + 5, 30, 4), SwayCaption::ApAxis(centimetres),
                     7.5, false, LabelGrey);
        painter.setField(first, field);
    }
}

void comparisonTable(Painter& painter, const StandingResultsInput& input, double y)
{
    // The report compares only with the first assessment. Without one, a single grey line takes
    // the table's place.
    if (!input.First) {
        painter.text(QStringLiteral("NoEarlier"), QRectF(Left, y, Right - Left, 6),
                     StandingText::NoEarlier(), 8.5, false, LabelGrey);
        return;
    }
    enum
    {
        CondCol,
        MeasureCol,
        FirstCol,
        NowCol,
        ChangeCol,
        VerdictCol
    };
    const QList<Column> cols = columns({34, 40, 22, 22, 18, 38});
    tableHeader(painter, cols,
                {StandingText::Condition(), StandingText::Measure(),
                 StandingText::FirstOn(input.First->Date), StandingText::ThisAssessment(),
                 StandingText::Change(), StandingText::Verdict()},
                y, HeaderHeight);
    y += HeaderHeight;
    // One comparison, from the first assessment to this one; changeOf looks up each condition and
    // measure in it.
    const QList<MeasureChange> changes = CompareStanding(input.First->Analysis, input.Analysis);
    const auto measures = ReferencedMeasures();
    const double rowHeight = 5.6;
    int index = 0;
    // Each condition takes 5.6 per measure. Its name is centred across that height, and every
    // second block is striped.
    for (StandingCondition condition : StandingConditions) {
        if (index++ % 2 == 1)
            painter.box(QString(),
                        QRectF(Left, y, Right - Left, rowHeight * double(measures.size())), 0,
                        Qt::transparent, RowStripe);
        tableText(painter, QStringLiteral("Comparison"),
                  QLatin1String(StandingConditionKey(condition)),
                  QRectF(cols[CondCol].x + 1.5, y, cols[CondCol].width - 3,
                         rowHeight * double(measures.size())),
                  StandingConditionCaption(condition), 7.5, true, Qt::black,
                  Qt::AlignLeft | Qt::AlignVCenter, true);
        for (const char* m : measures) {
            const QString measure = QLatin1String(m);
            const QString field = key(condition, measure);
            const auto figure = [&](const StandingAnalysis& analysis) {
                const ConditionResult& result = analysis.Of(condition);
                const MeasureResult* found = measureOf(result, measure);
                return found ? valueWithUnit(*found, result.Figures.Mean.Centimetres)
                             : StandingText::NotDone();
            };
            tableText(painter, QStringLiteral("Comparison"), field,
                      cellRect(cols[MeasureCol], y, rowHeight),
                      StandingText::MeasureCaption(measure), 7.5);
            tableText(painter, QStringLiteral("Comparison"), field,
                      cellRect(cols[FirstCol], y, rowHeight), figure(input.First->Analysis), 7.5,
                      false, Qt::black, Qt::AlignRight | Qt::AlignVCenter);
            tableText(painter, QStringLiteral("Comparison"), field,
                      cellRect(cols[NowCol], y, rowHeight), figure(input.Analysis), 7.5, false,
                      Qt::black, Qt::AlignRight | Qt::AlignVCenter);
            if (const MeasureChange* change = changeOf(changes, condition, measure)) {
                tableText(painter, QStringLiteral("Comparison"), field,
                          cellRect(cols[ChangeCol], y, rowHeight),
                          StandingText::ChangeOf(change->Before, change->After), 7.5, false,
                          Qt::black, Qt::AlignRight | Qt::AlignVCenter);
                // The verdict is bold unless the change is within variation, and coloured by
                // verdictColour.
                tableText(painter, QStringLiteral("Verdict"), field,
                          cellRect(cols[VerdictCol], y, rowHeight),
                          ChangeVerdictText(change->Verdict), 7.5,
                          change->Verdict != ChangeVerdict::WithinVariation,
                          verdictColour(change->Verdict));
            }
            y += rowHeight;
        }
        painter.line(QString(), QLineF(Left, y, Right, y), 0.1, GridLine);
    }
}

} // namespace

// Two sheets. The first holds the patient block and the figures and ratios tables; the ratios
// heading sits 5 below the figures' bottom and the table 10 below that. The second holds the maps
// from 47: two rows of 75 end at 197, where the comparison heading goes.
ReportDocument StandingReportDocument(const StandingResultsInput& input)
{
    ReportDocument document;
    document.title = StandingText::Title();

    // The figures against the reference, and the ratios.
    document.sheets.append(ReportSheet{QSizeF(PageWidth, PageHeight), {}});
    {
        // Each sheet is painted by its own Painter within its own block.
        Painter painter(document.sheets.last());
        titleBar(painter, StandingText::Title(),
                 QCoreApplication::translate("StandingResults", "Standing test, four conditions"));
        patientBlock(painter, input);
        heading(painter, 66, StandingText::ResultsHeading());
        double y = figuresTable(painter, input, 76);
        heading(painter, y + 5, StandingText::RatiosHeading());
        ratiosTable(painter, input, y + 15);
        attributionLine(painter);
        footer(painter);
    }

    // The statokinesigrams and the change since the first assessment.
    document.sheets.append(ReportSheet{QSizeF(PageWidth, PageHeight), {}});
    {
        Painter painter(document.sheets.last());
        titleBar(painter, StandingText::Title(),
                 QCoreApplication::translate("StandingResults", "Standing test, four conditions"));
        // The second sheet repeats only the name, date and time, right-aligned. simplified() drops
        // the gaps an empty part would leave.
        painter.text(QStringLiteral("Patient"), QRectF(Left, 30, Right - Left, 5.5),
                     QStringList{input.Nom, input.Prenom, input.Date, input.Time}
                         .join(QLatin1Char(' '))
                         .simplified(),
                     9, true, LabelGrey, Qt::AlignRight | Qt::AlignVCenter);
        heading(painter, 37, StandingText::MapsHeading());
        mapsBlock(painter, input, 47);
        heading(
            painter, 197,
            QCoreApplication::translate("StandingResults", "Comparison with the first assessment"));
        comparisonTable(painter, input, 208);
        attributionLine(painter);
        footer(painter);
    }
    return document;
}

void PrintStandingAssessment(const StandingResultsInput& input, const ReportOutput& output,
                             QWidget* parent)
{
    // Builds the report and hands it to ReportSystem, together with the output and the parent
    // widget.
    ReportSystem system;
    system.send(StandingReportDocument(input), output, parent);
}
