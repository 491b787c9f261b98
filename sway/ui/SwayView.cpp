/*
 * Shows one trial's sway on screen: a square statokinesigram with the path and its ellipse, the
 * outcome table beside it, the two stabilograms below, and labels for an empty trial and for
 * sensor units. The constructor builds the three charts through makeChart, gives each its series
 * and ends in Clear. SetTrial fills every series, axis and table row from SwayChartPoints and the
 * same window functions as the printed report, or falls back to Clear on an empty trace. The
 * stabilograms' time ticks are refitted whenever their plot width changes, never finer than the
 * report's step.
 */
#include "SwayView.h"

#include "SwayChartView.h"
#include "SwayOutcomes.h"
#include "SwayPlot.h"

#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <algorithm>

namespace {

// The time ticks of a stabilogram as many as its plot's width holds with
// room for each label: Qt Charts cuts a label that does not fit its tick's
// share of the width down to "...", every tick alike. The ticks stay on
// the nice steps of SwayNiceStep, never finer than `finest`.
void fitTimeTicks(QValueAxis* axis, double plotWidth, double finest)
{
    const double span = axis->max() - axis->min();
    // An empty plot width or an empty range leaves the step as it is.
    if (!(plotWidth > 0) || !(span > 0))
        return;
    const QFontMetricsF metrics(axis->labelsFont());
    // Whether the labels of `step`, as the axis writes them ("%g"), each
    // fit between their neighbours with a little room.
    const auto fits = [&](double step) {
        double widest = 0;
        // This visits every tick from the minimum to the end of the span; the allowance takes in
        // the last one.
        for (int k = 0; k * step <= span * (1 + 1e-9); ++k) {
            const double tick = axis->min() + k * step;
            // %g is the label format makeChart gives every axis, so these are the texts actually
            // drawn.
            widest = std::max(widest, metrics.horizontalAdvance(QString::asprintf("%g", tick)));
        }
        // A step's share of the plot in pixels must hold the widest label plus 6 px: a 30 s span
        // on 300 px gives 50 px to a step of 5.
        return step * plotWidth / span >= widest + 6;
    };
    // The search starts from the coarsest step, one interval or finest if that is coarser, and
    // refines while the labels still fit. A 30 s span with finest 5 goes from 50 through 20 and 10
    // to 5, and stops there because the next step of 2 is finer than finest.
    double step = std::max(SwayNiceStep(span, 1), finest);
    for (int intervals = 2; intervals <= 20; ++intervals) {
        const double finer = SwayNiceStep(span, intervals);
        // Steps only shrink as the intervals grow, so the first step that is too fine or does not
        // fit ends the search.
        if (finer < finest || !fits(finer))
            break;
        step = finer;
    }
    if (axis->tickInterval() != step)
        axis->setTickInterval(step);
}

} // namespace

TSwayView::TSwayView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SwayView"));

    lSwayEmpty = new QLabel(tr("No sway recorded for this trial."), this);
    lSwayEmpty->setObjectName(QStringLiteral("lSwayEmpty"));
    lSwayEmpty->setAlignment(Qt::AlignCenter);
    lSwayUnits = new QLabel(this);
    lSwayUnits->setObjectName(QStringLiteral("lSwayUnits"));
    lSwayUnits->setWordWrap(true);

    // The table starts with no rows; SetTrial sizes it and Clear empties it.
    sgSwayOutcomes = new QTableWidget(0, 3, this);
    sgSwayOutcomes->setObjectName(QStringLiteral("sgSwayOutcomes"));
    sgSwayOutcomes->setHorizontalHeaderLabels(
        {SwayCaption::Figure(), SwayCaption::Value(), SwayCaption::Unit()});
    sgSwayOutcomes->verticalHeader()->hide();
    sgSwayOutcomes->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    sgSwayOutcomes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    sgSwayOutcomes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    sgSwayOutcomes->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    sgSwayOutcomes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgSwayOutcomes->setSelectionMode(QAbstractItemView::NoSelection);
    sgSwayOutcomes->setFocusPolicy(Qt::NoFocus);
    sgSwayOutcomes->setMinimumWidth(200);

    m_statokinesigram =
        makeChart(QStringLiteral("grStatokinesigram"), SwayCaption::Statokinesigram(), true);
    m_stabilogramX =
        makeChart(QStringLiteral("grStabilogramX"), SwayCaption::StabilogramMl(), false);
    m_stabilogramY =
        makeChart(QStringLiteral("grStabilogramY"), SwayCaption::StabilogramAp(), false);
    m_statokinesigram.axisX->setObjectName(QStringLiteral("axisMl"));
    m_statokinesigram.axisY->setObjectName(QStringLiteral("axisAp"));
    // Seen from above as the playfield shows it: leaning forward makes Y
    // smaller and moves the cursor up, so the AP axis grows downwards.
    m_statokinesigram.axisY->setReverse(true);

    // Each series is added to its chart first and then attached to both of the chart's axes, which
    // scale it.
    auto addSeries = [](const Chart& chart, const QString& name, const QPen& pen) {
        auto* series = new QLineSeries;
        series->setObjectName(name);
        series->setPen(pen);
        chart.view->chart()->addSeries(series);
        series->attachAxis(chart.axisX);
        series->attachAxis(chart.axisY);
        return series;
    };
    // This is the report's Navy, so screen and paper draw the path alike.
    const QColor pathColour(0x24, 0x49, 0x6b);
    m_path = addSeries(m_statokinesigram, QStringLiteral("seriesPath"), QPen(pathColour, 1));
    m_ellipse = addSeries(m_statokinesigram, QStringLiteral("seriesEllipse"), QPen(Qt::red, 2));
    m_seriesX = addSeries(m_stabilogramX, QStringLiteral("seriesX"), QPen(pathColour, 1));
    m_seriesY = addSeries(m_stabilogramY, QStringLiteral("seriesY"), QPen(pathColour, 1));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The two stabilograms side by side: a chart too low for its time
    // labels, its axis titles and a plot has Qt Charts cut them to "...",
    // and height is what the main window has least of beside the history.
    layout->addWidget(lSwayEmpty, 0, 0, 1, 2);
    layout->addWidget(m_statokinesigram.view, 1, 0);
    layout->addWidget(sgSwayOutcomes, 1, 1);
    layout->addWidget(m_stabilogramX.view, 2, 0);
    layout->addWidget(m_stabilogramY.view, 2, 1);
    layout->addWidget(lSwayUnits, 3, 0, 1, 2);
    // The statokinesigram's row takes three parts of spare height to the stabilograms' two, and
    // the columns split evenly.
    layout->setRowStretch(1, 3);
    layout->setRowStretch(2, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    // Ending in Clear leaves a new view with hidden axes and only the empty message.
    Clear();
}

TSwayView::~TSwayView() = default;

TSwayView::Chart TSwayView::makeChart(const QString& name, const QString& title, bool square)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2));

    Chart result;
    result.axisX = new QValueAxis;
    result.axisY = new QValueAxis;
    for (QValueAxis* axis : {result.axisX, result.axisY}) {
        // Dynamic ticks sit on the anchor plus multiples of the interval, which SwaySetAxis sets
        // to 0 and the step.
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setLabelFormat(QStringLiteral("%g"));
        QFont font = axis->labelsFont();
        // Labels and axis titles are one point below the default, and never under 6 pt.
        font.setPointSizeF(std::max(6.0, font.pointSizeF() - 1));
        axis->setLabelsFont(font);
        axis->setTitleFont(font);
    }
    chart->addAxis(result.axisX, Qt::AlignBottom);
    chart->addAxis(result.axisY, Qt::AlignLeft);

    // Only the statokinesigram keeps a square plot; the stabilograms use the plain view and its
    // whole width.
    result.view = square ? new SwaySquareChartView(chart, this) : new QChartView(chart, this);
    result.view->setObjectName(name);
    result.view->setRenderHint(QPainter::Antialiasing);
    // Room for a stabilogram's title, its time labels and title, and a
    // value title in sensor units along a plot of its own.
    result.view->setMinimumSize(square ? QSize(200, 200) : QSize(180, 180));
    if (!square) {
        QValueAxis* time = result.axisX;
        // Each new plot width refits the time ticks. m_timeStep is read when the signal arrives,
        // so the step of the latest SetTrial applies.
        connect(chart, &QChart::plotAreaChanged, this, [this, time](const QRectF& area) {
            fitTimeTicks(time, area.width(), m_timeStep);
        });
    }
    return result;
}

void TSwayView::SetTrial(const SwayTrace& trace, double cmPerUnit)
{
    // An empty trace shows the empty message rather than charts of nothing.
    if (trace.empty()) {
        Clear();
        return;
    }
    const SwayChartData data = SwayChartPoints(trace, cmPerUnit);
    const SwayOutcomes& outcomes = data.Outcomes;

    m_path->replace(data.Path);
    m_ellipse->replace(data.Ellipse);
    const SwayMapWindow window = SwayStatokinesigramWindow(data.Path, data.Ellipse);
    SwaySetAxis(m_statokinesigram.axisX, window.Ml);
    SwaySetAxis(m_statokinesigram.axisY, window.Ap);
    m_statokinesigram.axisX->setTitleText(SwayCaption::MlAxis(outcomes.Centimetres));
    m_statokinesigram.axisY->setTitleText(SwayCaption::ApAxis(outcomes.Centimetres));

    m_seriesX->replace(data.X);
    m_seriesY->replace(data.Y);
    const SwayAxis time = SwayTimeAxis(data.X);
    // The printed report's step is the finest the view goes to.
    m_timeStep = time.Step;
    for (const Chart* chart : {&m_stabilogramX, &m_stabilogramY}) {
        SwaySetAxis(chart->axisX, time);
        chart->axisX->setTitleText(SwayCaption::TimeAxis());
        // The ticks are refitted now against the current width, since the range has just changed.
        fitTimeTicks(chart->axisX, chart->view->chart()->plotArea().width(), m_timeStep);
    }
    SwaySetAxis(m_stabilogramX.axisY, SwayValueAxis(data.X));
    SwaySetAxis(m_stabilogramY.axisY, SwayValueAxis(data.Y));
    m_stabilogramX.axisY->setTitleText(SwayCaption::MlAxis(outcomes.Centimetres));
    m_stabilogramY.axisY->setTitleText(SwayCaption::ApAxis(outcomes.Centimetres));
    // This shows the axes that Clear hid.
    for (const Chart* chart : {&m_statokinesigram, &m_stabilogramX, &m_stabilogramY}) {
        chart->axisX->setVisible(true);
        chart->axisY->setVisible(true);
    }

    const auto fields = SwayOutcomeFields();
    // There is one row for the sample count and one per field, in the report's order.
    sgSwayOutcomes->setRowCount(int(fields.size()) + 1);
    auto setRow = [this](int row, const QString& caption, const QString& value,
                         const QString& unit) {
        // The table owns the items it is given, and setting a row again replaces its old items.
        auto* valueItem = new QTableWidgetItem(value);
        valueItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sgSwayOutcomes->setItem(row, 0, new QTableWidgetItem(caption));
        sgSwayOutcomes->setItem(row, 1, valueItem);
        sgSwayOutcomes->setItem(row, 2, new QTableWidgetItem(unit));
    };
    setRow(0, QCoreApplication::translate("SwayOutcomes", SwaySampleCountCaption),
           QLocale().toString(outcomes.SampleCount), QString());
    int row = 1;
    for (const SwayOutcomeField& field : fields) {
        setRow(row++, QCoreApplication::translate("SwayOutcomes", field.Caption),
               SwayFormatValue(outcomes.*field.Value), SwayUnit(field, outcomes.Centimetres));
    }

    lSwayEmpty->hide();
    // The note is always set, and only shown when the lengths are in sensor units.
    lSwayUnits->setText(SwayCaption::SensorUnitsNote());
    lSwayUnits->setVisible(!outcomes.Centimetres);
}

void TSwayView::Clear()
{
    // The series are emptied and the axes hidden, so no earlier trial's range or curve remains on
    // screen.
    for (QLineSeries* series : {m_path, m_ellipse, m_seriesX, m_seriesY})
        series->clear();
    for (const Chart* chart : {&m_statokinesigram, &m_stabilogramX, &m_stabilogramY}) {
        chart->axisX->setVisible(false);
        chart->axisY->setVisible(false);
    }
    sgSwayOutcomes->setRowCount(0);
    lSwayUnits->clear();
    lSwayUnits->hide();
    lSwayEmpty->show();
}
