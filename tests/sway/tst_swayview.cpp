// The sway view offscreen: what its table and charts hold for a trial, that
// the statokinesigram draws a circle round, and the empty state.

#include "SwayOutcomes.h"
#include "SwayTraces.h"
#include "SwayView.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(SwayTrace)

namespace {

// Finds the chart view by object name, then the series on it by object name. Returns null when
// either name is not found.
QLineSeries* series(const TSwayView& view, const char* chart, const char* name)
{
    auto* chartView = view.findChild<QChartView*>(QLatin1String(chart));
    if (!chartView)
        return nullptr;
    for (QAbstractSeries* s : chartView->chart()->series()) {
        if (s->objectName() == QLatin1String(name))
            return qobject_cast<QLineSeries*>(s);
    }
    return nullptr;
}

// Axes are searched only on the statokinesigram chart.
QValueAxis* axis(const TSwayView& view, const char* name)
{
    auto* chartView = view.findChild<QChartView*>(QStringLiteral("grStatokinesigram"));
    for (QAbstractAxis* a : chartView->chart()->axes()) {
        if (a->objectName() == QLatin1String(name))
            return qobject_cast<QValueAxis*>(a);
    }
    return nullptr;
}

// The table's row of a figure, by its caption.
int rowOf(const QTableWidget& table, const char* caption)
{
    const QString text = QCoreApplication::translate("SwayOutcomes", caption);
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.item(row, 0) && table.item(row, 0)->text() == text)
            return row;
    }
    return -1;
}

// Finds a field by key. qFatal ends the run when the key is unknown, so a missing field cannot
// pass unnoticed.
const SwayOutcomeField& field(const char* key)
{
    for (const SwayOutcomeField& f : SwayOutcomeFields()) {
        if (qstrcmp(f.Key, key) == 0)
            return f;
    }
    qFatal("no field %s", key);
}

} // namespace

class TestSwayView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // The view is destroyed after each test function and row. init makes a new one, so no state
    // carries between rows.
    void cleanup() { m_view.reset(); }

    void setTrialFillsChartsAndTable_data();
    void setTrialFillsChartsAndTable();
    void statokinesigramHasEqualScales_data();
    void statokinesigramHasEqualScales();
    void clearShowsText_data();
    void clearShowsText();

private:
    QTableWidget* table() const
    {
        return m_view->findChild<QTableWidget*>(QStringLiteral("sgSwayOutcomes"));
    }
    QLabel* label(const char* name) const
    {
        return m_view->findChild<QLabel*>(QLatin1String(name));
    }

    std::unique_ptr<TSwayView> m_view;
};

// Each test gets a new 640 x 720 view that is shown and exposed, so visibility checks and layout
// reflect a real window.
void TestSwayView::init()
{
    m_view = std::make_unique<TSwayView>();
    m_view->resize(640, 720);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestSwayView::setTrialFillsChartsAndTable_data()
{
    QTest::addColumn<SwayTrace>("trace");
    QTest::addColumn<double>("cmPerUnit");
    QTest::addColumn<int>("ellipsePoints");

    // A trial with at least a few samples gives an ellipse of 73 points. A single sample gives
    // none.
    QTest::newRow("recording, cm")
        << SwayTraces::recording(SwayTraces::recordingPath("bds14_old_ec_foam.csv")) << 1.0 << 73;
    QTest::newRow("circle, sensor units") << SwayTraces::circle(24, 24, 3, 40, 2) << 0.0 << 73;
    QTest::newRow("circle, half a cm a unit") << SwayTraces::circle(24, 24, 3, 40, 2) << 0.5 << 73;
    // One sample draws its point but no ellipse.
    QTest::newRow("one sample") << SwayTrace{{0, 24, 24}} << 0.5 << 0;
}

void TestSwayView::setTrialFillsChartsAndTable()
{
    QFETCH(SwayTrace, trace);
    QFETCH(double, cmPerUnit);
    QFETCH(int, ellipsePoints);
    // Empty trials are covered by clearShowsText; here every trace has samples.
    QVERIFY(!trace.empty());

    m_view->SetTrial(trace, cmPerUnit);
    const int n = int(trace.size());
    // Every sample is one point of the path and one point of each stabilogram.
    QCOMPARE(series(*m_view, "grStatokinesigram", "seriesPath")->count(), n);
    QCOMPARE(series(*m_view, "grStatokinesigram", "seriesEllipse")->count(), ellipsePoints);
    QCOMPARE(series(*m_view, "grStabilogramX", "seriesX")->count(), n);
    QCOMPARE(series(*m_view, "grStabilogramY", "seriesY")->count(), n);

    // The path is Y against X; the stabilograms put seconds from the first
    // sample on their X axis.
    const double k = cmPerUnit > 0 ? cmPerUnit : 1;
    const SwaySample& last = trace.back();
    const QPointF lastPath = series(*m_view, "grStatokinesigram", "seriesPath")->at(n - 1);
    QCOMPARE(lastPath, QPointF(last.X * k, last.Y * k));
    const QPointF lastY = series(*m_view, "grStabilogramY", "seriesY")->at(n - 1);
    // Time on the stabilograms is in seconds from the first sample. For example, a last sample at
    // 1500 ms after a first at 500 ms plots at 1.0.
    QCOMPARE(lastY, QPointF((last.TimeMs - trace.front().TimeMs) / 1000.0, last.Y * k));

    // Every figure, with its value and unit; "sensor units" said plainly
    // when there is no scale.
    const SwayOutcomes outcomes = ComputeSwayOutcomes(trace, cmPerUnit);
    QTableWidget* grid = table();
    // There is one row per outcome field, plus one for the sample count.
    QCOMPARE(grid->rowCount(), int(SwayOutcomeFields().size()) + 1);
    QCOMPARE(grid->item(rowOf(*grid, SwaySampleCountCaption), 1)->text(), QLocale().toString(n));
    for (const SwayOutcomeField& f : SwayOutcomeFields()) {
        const int row = rowOf(*grid, f.Caption);
        // The check row > 0 fails both for a missing caption (-1) and for a caption sitting in row
        // 0.
        QVERIFY2(row > 0, f.Key);
        QCOMPARE(grid->item(row, 1)->text(), SwayFormatValue(outcomes.*f.Value));
        QCOMPARE(grid->item(row, 2)->text(), SwayUnit(f, cmPerUnit > 0));
    }
    // The path length's unit is "cm" with a scale and "units" without one.
    const int path = rowOf(*grid, field("path_length").Caption);
    QCOMPARE(grid->item(path, 2)->text(),
             cmPerUnit > 0 ? QStringLiteral("cm") : QStringLiteral("units"));
    // The units note is visible exactly when there is no scale, and it then mentions sensor units.
    QCOMPARE(label("lSwayUnits")->isVisible(), cmPerUnit <= 0);
    if (cmPerUnit <= 0)
        QVERIFY(label("lSwayUnits")->text().contains(QStringLiteral("sensor units")));
    auto* axisMl = axis(*m_view, "axisMl");
    QVERIFY(axisMl);
    QCOMPARE(axisMl->titleText(),
             cmPerUnit > 0 ? QStringLiteral("ML (cm)") : QStringLiteral("ML (units)"));
    QVERIFY(!label("lSwayEmpty")->isVisible());

    // Every sample inside the axes.
    auto* axisAp = axis(*m_view, "axisAp");
    // Every path point must lie within the axis ranges, so the chosen ranges hold the whole trace.
    for (const QPointF& p : series(*m_view, "grStatokinesigram", "seriesPath")->points()) {
        QVERIFY(p.x() >= axisMl->min() && p.x() <= axisMl->max());
        QVERIFY(p.y() >= axisAp->min() && p.y() <= axisAp->max());
    }
}

void TestSwayView::statokinesigramHasEqualScales_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("beforeShown"); // the trial given before the view first shows
    // A tall view and a wide view, plus a wide view given its trial before it is first shown, when
    // the layout is not yet settled.
    QTest::newRow("tall") << QSize(500, 900) << false;
    QTest::newRow("wide") << QSize(1100, 600) << false;
    QTest::newRow("wide, given before shown") << QSize(1100, 600) << true;
}

// A circle of sway is drawn round whatever the view's shape: the plot area
// is square and both axes span the same range.
void TestSwayView::statokinesigramHasEqualScales()
{
    QFETCH(QSize, size);
    QFETCH(bool, beforeShown);
    // Replaces the view made by init, so the trial is set while the view has never been shown.
    if (beforeShown) {
        m_view = std::make_unique<TSwayView>();
        m_view->resize(size);
        m_view->SetTrial(SwayTraces::circle(24, 20, 2, 40, 2), 0.5);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    } else {
        m_view->resize(size);
        m_view->SetTrial(SwayTraces::circle(24, 20, 2, 40, 2), 0.5);
    }
    // Pending resize and layout events run before anything is measured.
    QApplication::processEvents();

    auto* view = m_view->findChild<QChartView*>(QStringLiteral("grStatokinesigram"));
    auto* axisMl = axis(*m_view, "axisMl");
    auto* axisAp = axis(*m_view, "axisAp");
    QVERIFY(view && axisMl && axisAp);
    QCOMPARE(axisMl->max() - axisMl->min(), axisAp->max() - axisAp->min());
    const QRectF plot = view->chart()->plotArea();
    // A plot wider than 50 px makes the squareness check meaningful, rather than passing on a
    // collapsed area.
    QVERIFY(plot.width() > 50);
    QVERIFY2(std::abs(plot.width() - plot.height()) < 1.0,
             qPrintable(QStringLiteral("%1 x %2").arg(plot.width()).arg(plot.height())));

    // The circle's radius, 1 cm, takes as many pixels across as up.
    QLineSeries* path = series(*m_view, "grStatokinesigram", "seriesPath");
    // The point 1 cm right and the point 1 cm down from the centre must lie as many pixels from
    // it, within 1 px.
    const QPointF centre = view->chart()->mapToPosition(QPointF(12, 10), path);
    const QPointF right = view->chart()->mapToPosition(QPointF(13, 10), path);
    const QPointF down = view->chart()->mapToPosition(QPointF(12, 11), path);
    QVERIFY(std::abs(QLineF(centre, right).length() - QLineF(centre, down).length()) < 1.0);
    // Forward (a smaller Y) is up, as on the playfield.
    QVERIFY(down.y() > centre.y());
    // The grid and the axes are drawn around that square plot.
    QRectF lines;
    // The visible line items, that is the grid and the axis lines, are united in scene
    // coordinates. Their extent must be within 15 px of the plot area.
    for (QGraphicsItem* item : view->scene()->items()) {
        if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(item); line && line->isVisible())
            lines |= line->sceneBoundingRect();
    }
    QVERIFY2(std::abs(lines.width() - plot.width()) < 15 &&
                 std::abs(lines.height() - plot.height()) < 15,
             qPrintable(QStringLiteral("grid %1 x %2, plot %3 x %4")
                            .arg(lines.width())
                            .arg(lines.height())
                            .arg(plot.width())
                            .arg(plot.height())));
}

void TestSwayView::clearShowsText_data()
{
    // A view is emptied either by Clear or by a trial with no samples. Both must leave the same
    // empty state.
    QTest::addColumn<bool>("byEmptyTrial");
    QTest::newRow("Clear") << false;
    QTest::newRow("a trial without samples") << true;
}

void TestSwayView::clearShowsText()
{
    QFETCH(bool, byEmptyTrial);
    // Empty from the start.
    QVERIFY(label("lSwayEmpty")->isVisible());
    QCOMPARE(table()->rowCount(), 0);

    // A trial with no scale shows the units note first. The checks below require emptying to hide
    // it again.
    m_view->SetTrial(SwayTraces::circle(24, 24, 3, 40, 2), 0);
    QVERIFY(!label("lSwayEmpty")->isVisible());
    if (byEmptyTrial)
        m_view->SetTrial({}, 0.5);
    else
        m_view->Clear();

    QVERIFY(label("lSwayEmpty")->isVisible());
    QCOMPARE(label("lSwayEmpty")->text(), QStringLiteral("No sway recorded for this trial."));
    QVERIFY(!label("lSwayUnits")->isVisible());
    QCOMPARE(table()->rowCount(), 0);
    // All four series must be emptied, not only hidden.
    for (auto [chart, name] : {std::pair{"grStatokinesigram", "seriesPath"},
                               {"grStatokinesigram", "seriesEllipse"},
                               {"grStabilogramX", "seriesX"},
                               {"grStabilogramY", "seriesY"}})
        QCOMPARE(series(*m_view, chart, name)->count(), 0);
}

QTEST_MAIN(TestSwayView)
#include "tst_swayview.moc"
