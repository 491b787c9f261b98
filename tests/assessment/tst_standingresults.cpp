// The results of a standing test on the page and on paper: each figure
// with its reference band or the reason it has none, conditions not done,
// the four statokinesigrams at one scale, the ratios, the verdicts against
// earlier assessments and the reference's attribution; the PDF read back.

#include "PdfText.h"
#include "StandingPlot.h"
#include "StandingResults.h"
#include "SwayTraces.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>
#include <cmath>
#include <memory>

// Drives the results page, the report document and the printed PDF with the same few assessments,
// and checks that each shows what the analysis computed. Helpers in the anonymous namespace build
// synthetic circular-sway trials and wrap them, with fixed patient details and an analysis, into a
// StandingResultsInput. Other helpers read figures, scores and draw operations back out for
// comparison. The rows from addAssessments feed five test functions, so each row's reason,
// verdicts and count of earlier assessments must hold for all of them. Page tests get a fresh,
// shown window from init, which cleanup releases; report tests build only the document.
Q_DECLARE_METATYPE(StandingResultsInput)

namespace {

using C = StandingCondition;

// A trial of `radius` centimetres of circular sway, a lap in two seconds at
// 100 Hz, around a centre of the condition's own; `held` seconds long.
StandingTrial trialOf(C condition, int repetition, double radius, double cmPerUnit = 1.0,
                      bool completed = true, double held = 20)
{
    StandingTrial trial;
    trial.Condition = condition;
    trial.Repetition = repetition;
    trial.Completed = completed;
    trial.SecondsHeld = held;
    trial.CmPerUnit = cmPerUnit;
    // At 100 Hz a trial held for `held` seconds has held × 100 samples: 20 s gives 2000, and 8.5 s
    // gives 850.
    const int samples = int(held * 100);
    // The centre moves with the condition's index, so each condition's trace sits somewhat apart;
    // the map test checks that each map centres on its own path. `samples / 200 + 1` rounds up, so
    // the trace is never shorter than wanted: 850 samples ask for 5 × 200 = 1000.
    trial.Samples = SwayTraces::circle(1.0 + int(condition), -0.5 * int(condition), radius, 200,
                                       samples / 200 + 1, 10);
    // Cuts the rounded-up trace back to exactly held × 100 samples, so a trial's length matches
    // SecondsHeld.
    trial.Samples.resize(size_t(samples));
    return trial;
}

// Three completed trials a condition, of about the radius given for it.
QList<StandingTrial> fullTest(const std::array<double, 4>& radii, double cmPerUnit = 1.0)
{
    QList<StandingTrial> trials;
    // Walks the conditions in StandingConditions order and indexes `radii` by the condition's
    // integer value, so the array must follow that order.
    for (C condition : StandingConditions) {
        // Repetitions 1 to 3 get 1.00, 1.05 and 1.10 times the condition's radius, e.g. 0.3 gives
        // 0.3, 0.315 and 0.33 cm. That keeps the three trials distinct but close.
        for (int repetition = 1; repetition <= 3; ++repetition)
            trials.append(trialOf(condition, repetition,
                                  radii[size_t(condition)] * (0.95 + 0.05 * repetition),
                                  cmPerUnit));
    }
    return trials;
}

// One radius per condition in StandingConditions order, widening from the firmest, eyes-open
// condition to foam with the eyes closed.
constexpr std::array<double, 4> UsualRadii{0.3, 0.4, 0.6, 1.1};

// The age goes to the analysis separately from the birth date. Rows pass an empty birth date
// together with no age to get the "no birth date" reason.
StandingResultsInput assessment(const QList<StandingTrial>& trials, std::optional<double> age,
                                const QString& birth = QStringLiteral("05/12/1980"))
{
    StandingResultsInput input;
    input.Nom = QStringLiteral("Durand");
    input.Prenom = QStringLiteral("Camille");
    input.BirthDate = birth;
    input.Date = QStringLiteral("03/14/2026");
    input.Time = QStringLiteral("10:42:07");
    // These two values are what the page summary and the report's protocol line print as "60 s
    // trials at 100 Hz". The trials built here are shorter, and no check compares the two.
    input.TrialSeconds = 60;
    input.RateHz = 100;
    input.Platform = QStringLiteral("Wii Balance Board");
    input.Trials = trials;
    // The analysis is computed once, here, and every expectation below reads from it rather than
    // recomputing figures.
    input.Analysis = AnalyseStanding(trials, age);
    return input;
}

StandingEarlier earlier(const QString& date, const QList<StandingTrial>& trials,
                        std::optional<double> age)
{
    // Pairs a date with the analysis of the earlier trials; the date later appears in the
    // comparison headers as "First, <date>" or "Previous, <date>".
    return {date, AnalyseStanding(trials, age)};
}

// Returns a pointer into `input`'s analysis, which stays valid only while `input` lives. It is
// null both when the condition has no such measure and when the measure exists but has no
// reference score.
const ReferenceScore* scoreOf(const StandingResultsInput& input, C condition, const char* measure)
{
    for (const MeasureResult& m : input.Analysis.Of(condition).Measures) {
        if (m.Measure == QLatin1String(measure))
            return m.Score ? &*m.Score : nullptr;
    }
    return nullptr;
}

// A null result means the condition's results hold no such measure; the tests take that to mean
// the condition was not done.
const MeasureResult* figureOf(const StandingResultsInput& input, C condition, const char* measure)
{
    for (const MeasureResult& m : input.Analysis.Of(condition).Measures) {
        if (m.Measure == QLatin1String(measure))
            return &m;
    }
    return nullptr;
}

// Builds the exact message the page and report must show for an age outside the shipped reference,
// with both bounds floored to whole years. A 12.4-year-old is written as age 12.
QString ageReason(int age)
{
    const StandingReference& reference = StandingReference::Shipped();
    return QStringLiteral("No reference: age %1 outside %2 to %3 years")
        .arg(age)
        .arg(int(std::floor(reference.MinAge())))
        .arg(int(std::floor(reference.MaxAge())));
}

// The verdict text as the page and report print it, so expected cells compare as strings.
QString verdict(ChangeVerdict v)
{
    return ChangeVerdictText(v);
}

// The assessments both the page and the report are shown: a whole test
// against two earlier ones, a partial one without a birth date, one out
// of the reference's ages, one in sensor units and one with a sway far
// beyond healthy adults'.
//   reason:    why figures have no score; empty when they have one
//   vsFirst:   the verdicts against the first assessment, one a condition
//              and measure in the tables' order; empty where there is none
//   earlier:   how many earlier assessments the page compares with
void addAssessments()
{
    // The columns are fetched by name in the test functions; a function may fetch only some of
    // them.
    QTest::addColumn<StandingResultsInput>("input");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("vsFirst");
    QTest::addColumn<int>("earlierShown");

    // The verdict texts are computed once here so the expected lists stay short.
    const QString improvement = verdict(ChangeVerdict::RealImprovement);
    const QString worsening = verdict(ChangeVerdict::RealWorsening);
    const QString within = verdict(ChangeVerdict::WithinVariation);
    {
        // Three times the sway on the firm surface at first, the same on
        // foam with the eyes open, a third of it with them closed.
        StandingResultsInput input = assessment(fullTest(UsualRadii), 45.8);
        // Against now's {0.3, 0.4, 0.6, 1.1}, the first assessment's radii give the listed
        // verdicts. Each condition contributes two entries, one per referenced measure, in the
        // order the comparison table uses: condition first, then measure.
        input.First = earlier(QStringLiteral("01/10/2026"), fullTest({0.9, 1.2, 0.6, 0.37}), 45.6);
        // With a previous assessment as well, the page shows two earlier blocks, so this row
        // expects earlierShown 2.
        input.Previous =
            earlier(QStringLiteral("02/11/2026"), fullTest({0.5, 0.5, 0.6, 0.9}), 45.7);
        QTest::newRow("whole test, first and previous")
            << input << QString() << QStringList{improvement, improvement, improvement, improvement,
                                                 within,      within,      worsening,   worsening}
            << 2;
    }
    {
        // Eyes closed on the firm surface: balance lost twice; foam with
        // the eyes open skipped; the eyes-closed foam trial once lost, once
        // completed.
        QList<StandingTrial> trials{trialOf(C::EyesOpenFirm, 1, 0.3),
                                    trialOf(C::EyesOpenFirm, 2, 0.35),
                                    trialOf(C::EyesClosedFirm, 1, 0.6, 1.0, false, 8.5),
                                    trialOf(C::EyesClosedFirm, 2, 0.6, 1.0, false, 3),
                                    trialOf(C::EyesClosedFoam, 1, 1.3, 1.0, false, 12.25),
                                    trialOf(C::EyesClosedFoam, 2, 1.2)};
        // No age and an empty birth date: every figure lacks a score for the "no birth date"
        // reason. In vsFirst, the conditions with no completed trial (eyes closed on the firm
        // surface) or no trial at all (foam with the eyes open) have empty verdicts.
        StandingResultsInput input = assessment(trials, std::nullopt, QString());
        // The previous assessment is the first: shown once.
        input.First = earlier(QStringLiteral("01/10/2026"), fullTest(UsualRadii), std::nullopt);
        // Previous equal to First is the case where the page shows a single earlier block, hence
        // earlierShown 1.
        input.Previous = input.First;
        QTest::newRow("partial, no birth date")
            << input << QStringLiteral("No reference: no birth date")
            << QStringList{within, within, {}, {}, {}, {}, within, within} << 1;
    }
    // An age of 12.4 lies below the shipped reference's range; ageReason floors it to 12. With no
    // earlier assessment, vsFirst is empty and nothing is compared.
    QTest::newRow("age below the reference")
        << assessment(fullTest(UsualRadii), 12.4, QStringLiteral("10/01/2013")) << ageReason(12)
        << QStringList() << 0;
    // A CmPerUnit of 0 leaves the figures in sensor units. This is the one reason under which
    // ratios still get scores, as the ratio test checks.
    QTest::newRow("sensor units") << assessment(fullTest({3, 4, 6, 11}, 0.0), 60.0)
                                  << QStringLiteral("No reference: no centimetre scale")
                                  << QStringList() << 0;
    {
        // Eyes closed on foam: ten centimetres of sway.
        QList<StandingTrial> trials = fullTest({0.3, 0.4, 0.6, 10});
        // With an age inside the reference, figures are scored; the figure test then requires the
        // eyes-closed foam ellipse area to be flagged Outside.
        QTest::newRow("far beyond healthy adults")
            << assessment(trials, 70.0) << QString() << QStringList() << 0;
    }
}

// A null `field` (the default) matches any field. An empty but non-null string matches only ops
// whose field equals it. The pointers point into `document`, which must outlive the list.
QList<const ReportDrawOp*> opsOf(const ReportDocument& document, int sheet, const QString& item,
                                 const QString& field = QString())
{
    QList<const ReportDrawOp*> ops;
    for (const ReportDrawOp& op : document.sheets.at(sheet).ops) {
        if (op.item == item && (field.isNull() || op.field == field))
            ops.append(&op);
    }
    return ops;
}

QStringList textsOf(const QList<const ReportDrawOp*>& ops)
{
    QStringList texts;
    // Keeps the ops' drawing order, so comparisons against a QStringList also check order and
    // count.
    for (const ReportDrawOp* op : ops)
        texts.append(op->text);
    return texts;
}

QRectF extentOf(const QList<const ReportDrawOp*>& lines)
{
    QRectF extent;
    // Normalizing makes the rectangle positive whatever direction the line runs. The tiny padding
    // keeps a zero-length segment from being a null rectangle, which QRectF's union would skip.
    for (const ReportDrawOp* op : lines)
        extent |=
            QRectF(op->line.p1(), op->line.p2()).normalized().adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
    return extent;
}

QString key(C condition, const char* measure)
{
    // Forms the "conditionKey/measure" field that the report's per-measure ops carry, so one
    // condition's row can be found among all ops on a sheet.
    return QLatin1String(StandingConditionKey(condition)) + QLatin1Char('/') +
           QLatin1String(measure);
}

} // namespace

// A QtTest suite whose private slots run in declaration order. Each `_data` slot supplies the rows
// for the slot named after it. A page is created before every test row and destroyed after it, so
// no row sees another's state.
class TestStandingResults : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function, and each of its data rows, gets run.
    void init();
    // Dropping the page after each row lets the next row start from an unused widget.
    void cleanup() { m_page.reset(); }

    void bandAxisPlacesFigures_data();
    void bandAxisPlacesFigures();
    void mapShowsTheTrialNearestTheMean_data();
    void mapShowsTheTrialNearestTheMean();

    // The page and report tests share these rows, so one expectation set covers every view of the
    // same assessment.
    void pageShowsFigures_data() { addAssessments(); }
    void pageShowsFigures();
    void pageShowsRatiosAndComparison_data() { addAssessments(); }
    void pageShowsRatiosAndComparison();
    void pageMapsShareOneScale_data();
    void pageMapsShareOneScale();

    void reportHasFiguresAndBands_data() { addAssessments(); }
    void reportHasFiguresAndBands();
    void reportHasRatiosVerdictsAndAttribution_data() { addAssessments(); }
    void reportHasRatiosVerdictsAndAttribution();
    void reportMapsShareOneScale_data();
    void reportMapsShareOneScale();
    void pdfHoldsPatientAndAttribution_data() { addAssessments(); }
    void pdfHoldsPatientAndAttribution();

private:
    // Finds the table by object name among the page's descendants; the result is null when no
    // child has that name.
    QTableWidget* table(const char* name) const
    {
        return m_page->findChild<QTableWidget*>(QLatin1String(name));
    }
    // A cell with no item yields an empty string, so an expected empty cell compares equal to a
    // cell that was never filled.
    QString text(const char* tableName, int row, int column) const
    {
        const QTableWidgetItem* item = table(tableName)->item(row, column);
        return item ? item->text() : QString();
    }

    // Replaced by init for every row, and once more in pageMapsShareOneScale when the page must
    // get its input before being shown.
    std::unique_ptr<TStandingResults> m_page;
    // One temporary directory for the whole test object, removed with it; the PDF test reuses the
    // same file name in it for every row.
    QTemporaryDir m_dir;
};

void TestStandingResults::init()
{
    m_page = std::make_unique<TStandingResults>();
    // A fixed size keeps the map layout, and so the pixel measurements in pageMapsShareOneScale,
    // the same from run to run.
    m_page->resize(1100, 900);
    m_page->show();
    // isVisible is false until the window is really shown, and the visibility and grab checks
    // below rely on it having been exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

// ---------------------------------------------------------------------------

void TestStandingResults::bandAxisPlacesFigures_data()
{
    // Each band: low, median, high and the patient's figure; `beyond` per
    // band: -1, 0, +1.
    QTest::addColumn<QList<double>>("lows");
    // The lists in one row run in parallel, one entry per band; `beyond` gives where each figure
    // falls relative to the axis's ends.
    QTest::addColumn<QList<double>>("medians");
    QTest::addColumn<QList<double>>("highs");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<int>>("beyond");

    QTest::newRow("inside") << QList<double>{1} << QList<double>{2} << QList<double>{4}
                            << QList<double>{3} << QList<int>{0};
    // 0.5 lies below the band's low of 1 but close enough for the axis to place it inside the
    // cell, so it is not clamped.
    QTest::newRow("below, near") << QList<double>{1} << QList<double>{2} << QList<double>{4}
                                 << QList<double>{0.5} << QList<int>{0};
    // 400 is a hundred times the band's high; the axis clamps it to the right edge instead of
    // stretching to reach it.
    QTest::newRow("far above") << QList<double>{1} << QList<double>{2} << QList<double>{4}
                               << QList<double>{400} << QList<int>{+1};
    QTest::newRow("far below") << QList<double>{1} << QList<double>{2} << QList<double>{4}
                               << QList<double>{0.001} << QList<int>{-1};
    // A zero figure, which no log scale can place, must count as beyond the low end and sit at
    // position 0.
    QTest::newRow("zero figure") << QList<double>{1} << QList<double>{2} << QList<double>{4}
                                 << QList<double>{0} << QList<int>{-1};
    // Four conditions of one measure on one axis: the firmer the surface,
    // the lower the band.
    QTest::newRow("four bands, one axis")
        << QList<double>{0.5, 0.7, 1.0, 2.0} << QList<double>{0.8, 1.1, 1.6, 3.5}
        << QList<double>{1.3, 1.8, 2.6, 6.0} << QList<double>{0.9, 2.0, 1.2, 30.0}
        << QList<int>{0, 0, 0, +1};
}

void TestStandingResults::bandAxisPlacesFigures()
{
    QFETCH(QList<double>, lows);
    QFETCH(QList<double>, medians);
    QFETCH(QList<double>, highs);
    QFETCH(QList<double>, values);
    QFETCH(QList<int>, beyond);

    // Pairs each band with its figure, the shape StandingBandAxisFor takes, so one axis is fitted
    // to all bands of the row at once.
    QList<std::pair<ReferenceScore, double>> bands;
    for (qsizetype i = 0; i < lows.size(); ++i) {
        ReferenceScore score;
        score.Low = lows[i];
        score.Median = medians[i];
        score.High = highs[i];
        bands.append({score, values[i]});
    }
    // One axis for every band; positions run from 0 at the cell's left edge to 1 at its right.
    const StandingBandAxis axis = StandingBandAxisFor(bands);
    double widest = 0;
    for (qsizetype i = 0; i < bands.size(); ++i) {
        const auto& [score, value] = bands[i];
        // Positions are fractions of the cell; the margins checked next keep every band clear of
        // both edges.
        const double low = axis.position(score.Low), high = axis.position(score.High);
        const double median = axis.position(score.Median);
        // Every band whole inside the cell, with a margin.
        QVERIFY2(low > 0.01 && high < 0.99, qPrintable(QStringLiteral("%1 %2").arg(low).arg(high)));
        // The median must lie strictly inside its band, which also requires the axis to increase
        // with the value.
        QVERIFY(low < median && median < high);
        // On a log scale the geometric middle of the band is its middle.
        QCOMPARE_LE(std::abs(axis.position(std::sqrt(score.Low * score.High)) - (low + high) / 2),
                    1e-9);
        // The log-scale check above works, e.g., with low 1 and high 4: the square root of 4 is 2,
        // which must land halfway between the two ends.
        QCOMPARE(axis.beyond(value), beyond[i]);
        const double mark = axis.position(value);
        // A figure inside the axis must fall on the same side of each band end as its value, e.g.
        // 0.5 below a low of 1 must be drawn left of the band.
        if (beyond[i] == 0) {
            QVERIFY(mark > 0 && mark < 1);
            QCOMPARE(mark < low, value < score.Low);
            QCOMPARE(mark > high, value > score.High);
        } else {
            // A figure beyond the axis sits exactly on the edge it passes: 1.0 above, 0.0 below.
            QCOMPARE(mark, beyond[i] > 0 ? 1.0 : 0.0);
        }
        // The widest band is kept so that a far-out figure cannot shrink every band to a sliver,
        // e.g. 400 against a 1 to 4 band.
        widest = std::max(widest, high - low);
    }
    // A figure far out does not squeeze the bands to slivers.
    QVERIFY2(widest > 0.2, qPrintable(QString::number(widest)));
    // Bands keep their order on the axis.
    for (qsizetype i = 1; i < bands.size(); ++i)
        QVERIFY(axis.position(bands[i].first.Median) > axis.position(bands[i - 1].first.Median));
}

void TestStandingResults::mapShowsTheTrialNearestTheMean_data()
{
    // Each row's trials all belong to the first condition's map, except in "not done", which feeds
    // another condition.
    QTest::addColumn<QList<StandingTrial>>("trials");
    // The repetition number the first map should show; 0 means it shows no trial at all.
    QTest::addColumn<int>("shown");

    // Areas in proportion to 0.04, 0.25 and 0.81: their mean, 0.37, is
    // nearest the second.
    QTest::newRow("three trials") << QList<StandingTrial>{trialOf(C::EyesOpenFirm, 1, 0.2),
                                                          trialOf(C::EyesOpenFirm, 2, 0.5),
                                                          trialOf(C::EyesOpenFirm, 3, 0.9)}
                                  << 2;
    // A lost trial counts in neither the mean nor the choice.
    QTest::newRow("a lost trial left out")
        << QList<StandingTrial>{trialOf(C::EyesOpenFirm, 1, 3.0, 1.0, false, 5),
                                trialOf(C::EyesOpenFirm, 2, 0.4), trialOf(C::EyesOpenFirm, 3, 0.5)}
        << 2;
    // With every trial of the condition lost, there is nothing to average or choose, so no map is
    // drawn.
    QTest::newRow("only a lost trial")
        << QList<StandingTrial>{trialOf(C::EyesOpenFirm, 1, 0.4, 1.0, false, 5)} << 0;
    // The only trial belongs to eyes closed on foam, so the first condition's map has no trial to
    // show.
    QTest::newRow("not done") << QList<StandingTrial>{trialOf(C::EyesClosedFoam, 1, 0.4)} << 0;
}

void TestStandingResults::mapShowsTheTrialNearestTheMean()
{
    QFETCH(QList<StandingTrial>, trials);
    QFETCH(int, shown);
    // StandingMaps returns one map per condition even when a condition has no trials; the size
    // check relies on that.
    const QList<StandingMap> maps = StandingMaps(trials);
    QCOMPARE(maps.size(), StandingConditionCount);
    QCOMPARE(maps[0].Condition, C::EyesOpenFirm);
    // The map records which repetition it drew, so the choice can be compared with the expected
    // one.
    QCOMPARE(maps[0].Repetition, shown);
    QCOMPARE(maps[0].Data.Path.isEmpty(), shown == 0);
    // In these rows repetition n is at list index n − 1, so `shown - 1` finds the trial. The path
    // must carry every one of that trial's samples.
    if (shown > 0)
        QCOMPARE(maps[0].Data.Path.size(), qsizetype(trials[shown - 1].Samples.size()));
}

// ---------------------------------------------------------------------------

void TestStandingResults::pageShowsFigures()
{
    QFETCH(StandingResultsInput, input);
    QFETCH(QString, reason);
    // The whole input goes in at once; every check below reads only the widgets this call filled.
    m_page->SetInput(input);

    const QTableWidget* figures = table("Figures");
    QVERIFY(figures);
    const auto measures = ReferencedMeasures();
    // Every condition gets one row per referenced measure, even when it was not done, so rows map
    // to (condition, measure) in a fixed order.
    QCOMPARE(figures->rowCount(), StandingConditionCount * int(measures.size()));
    // Column indices of the Figures table, in the order the page lays them out.
    enum
    {
        Condition,
        Trials,
        Measure,
        Value,
        Unit,
        Range,
        Band,
        Percentile,
        Flag
    };
    // The row index runs across all conditions, one block of ReferencedMeasures rows each.
    int row = 0;
    for (C condition : StandingConditions) {
        const ConditionResult& result = input.Analysis.Of(condition);
        QCOMPARE(text("Figures", row, Condition), StandingConditionCaption(condition));
        // How many trials were completed, and below it how long the patient
        // stood in the others.
        int trials = 0, completed = 0;
        // For lost trials, the seconds held are formatted to one decimal: the partial row's 8.5
        // and 3 become "lost balance after 8.5, 3.0 s".
        QStringList held;
        for (const StandingTrial& trial : input.Trials) {
            if (trial.Condition != condition)
                continue;
            ++trials;
            if (trial.Completed)
                ++completed;
            else
                held.append(QString::number(trial.SecondsHeld, 'f', 1));
        }
        // Trial counts are on each condition's first row: the partial row's eyes-closed firm
        // condition reads "0 of 2 completed", and foam with the eyes open reads "Not done".
        QCOMPARE(text("Figures", row, Trials),
                 trials == 0 ? QStringLiteral("Not done")
                             : QStringLiteral("%1 of %2 completed").arg(completed).arg(trials));
        // The held seconds go on the condition's second row, so each block needs at least two
        // measure rows.
        QCOMPARE(text("Figures", row + 1, Trials),
                 held.isEmpty() ? QString()
                                : QStringLiteral("lost balance after %1 s").arg(held.join(", ")));
        // A condition not done has no MeasureResults, so the per-measure checks below skip its
        // value. Its first row's Value cell says so instead.
        if (!result.Done())
            QCOMPARE(text("Figures", row, Value), QStringLiteral("Not done"));

        for (const char* measure : measures) {
            // Every row carries its measure's caption, done or not.
            QCOMPARE(text("Figures", row, Measure),
                     StandingText::MeasureCaption(QLatin1String(measure)));
            const MeasureResult* figure = figureOf(input, condition, measure);
            // A figure exists exactly when its condition was done; this ties figureOf's null
            // result to Done().
            QCOMPARE(figure != nullptr, result.Done());
            if (figure) {
                QCOMPARE(text("Figures", row, Value), SwayFormatValue(figure->Value));
                // The unit depends on whether the condition's mean figures are in centimetres, so
                // sensor-unit rows show another unit.
                QCOMPARE(text("Figures", row, Unit),
                         StandingText::MeasureUnit(QLatin1String(measure),
                                                   result.Figures.Mean.Centimetres));
                const ReferenceScore* score = scoreOf(input, condition, measure);
                // A figure has a score exactly when the row's reason is empty, so every figure in
                // a row is scored for the same reason or none is.
                QCOMPARE(score == nullptr, !reason.isEmpty());
                if (score) {
                    QCOMPARE(text("Figures", row, Range), StandingText::RangeOf(*score));
                    QCOMPARE(text("Figures", row, Percentile), StandingText::PercentileOf(*score));
                    // The flag column is empty unless the score is Outside.
                    QCOMPARE(text("Figures", row, Flag),
                             score->Outside
                                 ? QStringLiteral("outside the range of 95 % of healthy adults")
                                 : QString());
                    // The band's cell carries what its painter draws.
                    const QTableWidgetItem* band = figures->item(row, Band);
                    // The band delegate paints from four user roles holding low, median, high and
                    // the figure. All four must match the score.
                    QVERIFY(band);
                    QCOMPARE(band->data(Qt::UserRole + 1).toDouble(), score->Low);
                    QCOMPARE(band->data(Qt::UserRole + 2).toDouble(), score->Median);
                    QCOMPARE(band->data(Qt::UserRole + 3).toDouble(), score->High);
                    QCOMPARE(band->data(Qt::UserRole + 4).toDouble(), figure->Value);
                } else {
                    // An unscored figure shows the reason in place of the range, and no band cell
                    // is created.
                    QCOMPARE(text("Figures", row, Range), reason);
                    QVERIFY(!figures->item(row, Band));
                }
            }
            ++row;
        }
    }
    // Only this row puts ten centimetres of sway on foam with the eyes closed, so only here must
    // that area be scored and flagged.
    if (QTest::currentDataTag() == QByteArray("far beyond healthy adults")) {
        const ReferenceScore* score =
            scoreOf(input, C::EyesClosedFoam, ReferenceMeasures::EllipseArea);
        QVERIFY(score && score->Outside);
    }

    // The summary names the patient as "Nom Prenom" and repeats the protocol from the input's
    // seconds and rate.
    const auto* summary = m_page->findChild<QLabel*>(QStringLiteral("Summary"));
    QVERIFY(summary->text().contains(QStringLiteral("Durand Camille")));
    QVERIFY(summary->text().contains(QStringLiteral("60 s trials at 100 Hz")));
    // The attribution label must be exactly the reference's attribution line.
    QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("Attribution"))->text(),
             StandingReference::AttributionLine());
}

void TestStandingResults::pageShowsRatiosAndComparison()
{
    QFETCH(StandingResultsInput, input);
    QFETCH(QString, reason);
    QFETCH(QStringList, vsFirst);
    QFETCH(int, earlierShown);
    m_page->SetInput(input);

    const QTableWidget* ratios = table("Ratios");
    // One row per ratio the analysis produced, in its order.
    QCOMPARE(ratios->rowCount(), int(input.Analysis.Ratios.size()));
    // When there are no ratios, the table hides and the NoRatios label shows in its place; exactly
    // one of the two is visible.
    QCOMPARE(ratios->isVisible(), !input.Analysis.Ratios.isEmpty());
    QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("NoRatios"))->isVisible(),
             input.Analysis.Ratios.isEmpty());
    for (int row = 0; row < ratios->rowCount(); ++row) {
        const RatioResult& ratio = input.Analysis.Ratios[row];
        QCOMPARE(text("Ratios", row, 0), StandingText::RatioCaption(ratio.Ratio));
        // Column 1 is not checked; column 2 holds the value formatted as figures are.
        QCOMPARE(text("Ratios", row, 2), SwayFormatValue(ratio.Value));
        // A ratio has no unit: figures in sensor units still give one.
        if (reason.isEmpty() || reason.contains(QStringLiteral("centimetre")))
            QVERIFY(ratio.Score);
        else
            QVERIFY(!ratio.Score);
        // A ratio is scored whenever figures are, and also when the only reason is the missing
        // centimetre scale. Any other reason leaves it unscored, and column 3 then carries that
        // reason.
        QCOMPARE(text("Ratios", row, 3),
                 ratio.Score ? StandingText::RangeOf(*ratio.Score) : reason);
    }

    const QTableWidget* comparison = table("Comparison");
    // As with ratios, the comparison table and the NoEarlier label replace each other.
    QCOMPARE(comparison->isVisible(), earlierShown > 0);
    QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("NoEarlier"))->isVisible(),
             earlierShown == 0);
    // Three fixed columns, plus three per earlier assessment: two earlier assessments give 9
    // columns, with headers at 3 and 6 and verdicts at 5 and 8.
    QCOMPARE(comparison->columnCount(), 3 + 3 * earlierShown);
    // Rows without an earlier assessment stop here, so their empty vsFirst is never indexed.
    if (earlierShown == 0)
        return;
    QCOMPARE(comparison->horizontalHeaderItem(3)->text(),
             QStringLiteral("First, %1").arg(input.First->Date));
    // The Previous header appears only with two earlier blocks; with Previous equal to First there
    // is just the First block.
    if (earlierShown > 1)
        QCOMPARE(comparison->horizontalHeaderItem(6)->text(),
                 QStringLiteral("Previous, %1").arg(input.Previous->Date));
    QCOMPARE(comparison->rowCount(), int(vsFirst.size()));
    // The expected verdicts against the previous assessment are recomputed with CompareStanding
    // rather than listed in the row data.
    const QList<MeasureChange> toPrevious =
        input.Previous ? CompareStanding(input.Previous->Analysis, input.Analysis)
                       : QList<MeasureChange>();
    for (int row = 0; row < comparison->rowCount(); ++row) {
        // Rows run condition by condition, two measures each, so row / 2 picks the condition and
        // row % 2 the measure.
        const C condition = StandingConditions[size_t(row / 2)];
        const char* measure = ReferencedMeasures()[size_t(row % 2)];
        QCOMPARE(text("Comparison", row, 5), vsFirst[row]);
        const MeasureResult* now = figureOf(input, condition, measure);
        // The current-figure column starts with "Not done" exactly when this assessment has no
        // such figure.
        QCOMPARE(text("Comparison", row, 2).startsWith(QStringLiteral("Not done")), !now);
        if (earlierShown > 1) {
            QString expected;
            // `expected` stays empty when CompareStanding gives no change for this pair, and the
            // verdict cell must then be empty too.
            for (const MeasureChange& change : toPrevious) {
                if (change.Condition == condition && change.Measure == QLatin1String(measure))
                    expected = verdict(change.Verdict);
            }
            QCOMPARE(text("Comparison", row, 8), expected);
        }
    }
}

void TestStandingResults::pageMapsShareOneScale_data()
{
    QTest::addColumn<QList<StandingTrial>>("trials");
    // One flag per condition, in StandingConditions order: whether its map should show a path.
    QTest::addColumn<QList<bool>>("drawn");
    // Whether the page gets its input before it is first shown, so its maps are laid out only once
    // it appears.
    QTest::addColumn<bool>("beforeShown");

    // The widest sway first or in the middle, the narrowest last.
    QTest::newRow("four sizes") << fullTest({1.0, 2.0, 0.5, 0.2})
                                << QList<bool>{true, true, true, true} << false;
    QTest::newRow("four sizes, before shown")
        << fullTest({1.0, 2.0, 0.5, 0.2}) << QList<bool>{true, true, true, true} << true;
    // Foam with the eyes open has no trial, and the eyes-closed firm trial is lost. Only the first
    // and last conditions are drawn.
    QList<StandingTrial> partial{trialOf(C::EyesOpenFirm, 1, 1.5),
                                 trialOf(C::EyesClosedFirm, 1, 0.5, 1.0, false, 4),
                                 trialOf(C::EyesClosedFoam, 1, 0.2)};
    QTest::newRow("two not drawn") << partial << QList<bool>{true, false, false, true} << false;
    // The old subject's trial on foam with the eyes closed sways wider than
    // the young one's on the firm surface with them open.
    const auto recorded = [](C condition, const char* file) {
        StandingTrial trial;
        trial.Condition = condition;
        trial.Samples = SwayTraces::recording(SwayTraces::recordingPath(file));
        trial.SecondsHeld = 60;
        trial.CmPerUnit = 1;
        return trial;
    };
    // Real traces of very different sizes, put under the first and last conditions; the middle two
    // have no trials.
    QTest::newRow("recordings")
        << QList<StandingTrial>{recorded(C::EyesOpenFirm, "bds14_old_ec_foam.csv"),
                                recorded(C::EyesClosedFoam, "bds02_young_eo_firm.csv")}
        << QList<bool>{true, false, false, true} << false;
}

void TestStandingResults::pageMapsShareOneScale()
{
    QFETCH(QList<StandingTrial>, trials);
    QFETCH(QList<bool>, drawn);
    QFETCH(bool, beforeShown);
    // The replacement page is resized, given its input and only then shown, unlike the page init
    // made, which is already on screen.
    if (beforeShown) {
        // A page given its results before it first shows.
        m_page = std::make_unique<TStandingResults>();
        m_page->resize(1100, 900);
        m_page->SetInput(assessment(trials, 50.0));
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    } else {
        m_page->SetInput(assessment(trials, 50.0));
    }
    // Lets pending layout and resize events run, so chart geometry and axes are settled before
    // they are read.
    QApplication::processEvents();
    const QWidget* maps = m_page->findChild<QWidget*>(QStringLiteral("Maps"));
    QVERIFY(maps);

    double span = -1, step = -1, widest = 0;
    for (C condition : StandingConditions) {
        // Each condition's chart view is named by its condition key inside the Maps widget.
        auto* view = maps->findChild<QChartView*>(QLatin1String(StandingConditionKey(condition)));
        QVERIFY(view);
        QLineSeries *path = nullptr, *ellipse = nullptr;
        // Series are found by object name, not by position, so the order in which the chart holds
        // them does not matter.
        for (QAbstractSeries* series : view->chart()->series()) {
            if (series->objectName() == QStringLiteral("seriesPath"))
                path = qobject_cast<QLineSeries*>(series);
            if (series->objectName() == QStringLiteral("seriesEllipse"))
                ellipse = qobject_cast<QLineSeries*>(series);
        }
        QVERIFY(path && ellipse);
        const bool isDrawn = drawn[int(condition)];
        // An undrawn map keeps its series but leaves the path empty.
        QCOMPARE(path->count() > 0, isDrawn);
        QVERIFY(view->chart()->title().startsWith(StandingConditionCaption(condition)));
        const auto* notDone = view->findChild<QLabel*>(QStringLiteral("NotDone"));
        QVERIFY(notDone);
        // Each view has its own NotDone label, shown only over a map with no path.
        QCOMPARE(notDone->isVisible(), !isDrawn);
        if (!isDrawn)
            continue;

        QValueAxis *ml = nullptr, *ap = nullptr;
        for (QAbstractAxis* axis : view->chart()->axes()) {
            if (axis->objectName() == QStringLiteral("axisMl"))
                ml = qobject_cast<QValueAxis*>(axis);
            if (axis->objectName() == QStringLiteral("axisAp"))
                ap = qobject_cast<QValueAxis*>(axis);
        }
        QVERIFY(ml && ap);
        // A centimetre across is a centimetre up, on the screen.
        const QPointF origin = view->chart()->mapToPosition(QPointF(0, 0), path);
        const double across =
            QLineF(origin, view->chart()->mapToPosition(QPointF(1, 0), path)).length();
        const double up =
            QLineF(origin, view->chart()->mapToPosition(QPointF(0, 1), path)).length();
        QVERIFY2(across > 10 && std::abs(across - up) < 1,
                 qPrintable(QStringLiteral("%1 across, %2 up").arg(across).arg(up)));
        // And as drawn: the ellipse's red outline is as many pixels a
        // centimetre across as up.
        const QImage image = view->grab().toImage();
        // Collects the bounding box of strongly red pixels in the grabbed image; the test takes
        // these to be the ellipse's outline.
        QRect red;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 90 && c.blue() < 90)
                    red |= QRect(x, y, 1, 1);
            }
        }
        // The ellipse's extent in centimetres; each point gets a tiny size so a single point still
        // joins the union.
        QRectF outline;
        for (const QPointF& p : ellipse->points())
            outline |= QRectF(p, QSizeF(1e-9, 1e-9));
        QVERIFY(red.height() > 10);
        // The 2 pixels taken off allow for the outline's stroke reaching past the ellipse's points
        // on each side. Pixels per centimetre from the height must then predict the width within 3
        // pixels.
        const double pixelsPerCm = (red.height() - 2) / outline.height();
        QVERIFY2(std::abs(red.width() - 2 - outline.width() * pixelsPerCm) < 3,
                 qPrintable(QStringLiteral("%1 x %2 pixels for %3 x %4 cm")
                                .arg(red.width())
                                .arg(red.height())
                                .arg(outline.width())
                                .arg(outline.height())));
        // The grid and the axes drawn around that plot, not around the
        // plot the chart would have chosen itself.
        QRectF lines;
        // The union of all visible line items in the scene stands for the grid and axes; it must
        // match the chart's plot area within 15 pixels each way.
        for (QGraphicsItem* item : view->scene()->items()) {
            if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(item);
                line && line->isVisible())
                lines |= line->sceneBoundingRect();
        }
        const QRectF plotArea = view->chart()->plotArea();
        QVERIFY2(std::abs(lines.width() - plotArea.width()) < 15 &&
                     std::abs(lines.height() - plotArea.height()) < 15,
                 qPrintable(QStringLiteral("grid %1 x %2, plot %3 x %4")
                                .arg(lines.width())
                                .arg(lines.height())
                                .arg(plotArea.width())
                                .arg(plotArea.height())));
        // One span and one step on both axes of all four.
        QCOMPARE(ml->max() - ml->min(), ap->max() - ap->min());
        // The first drawn map fixes the span and tick step; each later map must match it, and both
        // axes use the same step.
        if (span < 0) {
            span = ml->max() - ml->min();
            step = ml->tickInterval();
        }
        QCOMPARE(ml->max() - ml->min(), span);
        QCOMPARE(ml->tickInterval(), step);
        QCOMPARE(ap->tickInterval(), step);
        // Each map keeps its whole path, around its own centre.
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        // The path and ellipse must fit inside the axes, and be centred across, to a billionth of
        // the span.
        for (const QPointF& p : path->points() + ellipse->points()) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        QVERIFY(left >= ml->min() && right <= ml->max());
        QVERIFY(top >= ap->min() && bottom <= ap->max());
        QCOMPARE_LE(std::abs((left + right) / 2 - (ml->min() + ml->max()) / 2), span * 1e-9);
        // The largest extent in either direction over all drawn maps.
        widest = std::max(widest, std::max(right - left, bottom - top));
    }
    // The span is that of the widest sway, not wider than its own window.
    const SwayMapWindow own =
        SwayStatokinesigramWindow({QPointF(0, 0), QPointF(widest, widest)}, {});
    // The shared span must equal the window that the widest sway alone would get: enough to hold
    // it and no wider.
    QCOMPARE(span, own.Ml.Max - own.Ml.Min);
}

// ---------------------------------------------------------------------------

void TestStandingResults::reportHasFiguresAndBands()
{
    QFETCH(StandingResultsInput, input);
    QFETCH(QString, reason);
    // Built without a printer, so its draw ops can be searched by item and field.
    const ReportDocument document = StandingReportDocument(input);
    // Two sheets, each A4 in millimetres, 210 by 297.
    QCOMPARE(document.pageCount(), 2);
    for (const ReportSheet& sheet : document.sheets)
        QCOMPARE(sheet.size, QSizeF(210, 297));

    // Each patient item and the one text it must hold. A missing birth date or age reads
    // "unknown", and an age of 45.8 reads "45 years".
    const struct
    {
        const char* item;
        QString text;
    } patient[] = {
        {"Nom", input.Nom},
        {"Prenom", input.Prenom},
        {"Date", input.Date},
        {"Time", input.Time},
        {"Protocol", QStringLiteral("60 s trials at 100 Hz")},
        {"Platform", input.Platform},
        {"BirthDate", input.BirthDate.isEmpty() ? QStringLiteral("unknown") : input.BirthDate},
        {"Age", input.Analysis.Age
                    ? QStringLiteral("%1 years").arg(int(std::floor(*input.Analysis.Age)))
                    : QStringLiteral("unknown")}};
    // Each item must be drawn exactly once on the first sheet.
    for (const auto& entry : patient)
        QCOMPARE(textsOf(opsOf(document, 0, QLatin1String(entry.item))), QStringList{entry.text});

    bool anyOutside = false;
    for (C condition : StandingConditions) {
        const ConditionResult& result = input.Analysis.Of(condition);
        const QString conditionKey = QLatin1String(StandingConditionKey(condition));
        // A condition not done gets one "Not done" op under its key; a done one gets none.
        QCOMPARE(textsOf(opsOf(document, 0, QStringLiteral("NotDone"), conditionKey)),
                 result.Done() ? QStringList() : QStringList{QStringLiteral("Not done")});
        const QString held = StandingText::HeldOf(condition, input.Trials);
        // One Trials op per condition: the trial count, then, after "; ", the held seconds when
        // some trial was lost.
        QCOMPARE(textsOf(opsOf(document, 0, QStringLiteral("Trials"), conditionKey)),
                 QStringList{StandingText::TrialsOf(result.Figures) +
                             (held.isEmpty() ? QString() : QStringLiteral("; ") + held)});
        for (const char* measure : ReferencedMeasures()) {
            const QString field = key(condition, measure);
            // All cells of one condition and measure's row; they are searched with contains, so
            // their order on paper is not checked.
            const QStringList cells = textsOf(opsOf(document, 0, QStringLiteral("Figures"), field));
            const MeasureResult* figure = figureOf(input, condition, measure);
            QVERIFY(cells.contains(StandingText::MeasureCaption(QLatin1String(measure))));
            const auto band = opsOf(document, 0, QStringLiteral("Band"), field);
            const auto median = opsOf(document, 0, QStringLiteral("BandMedian"), field);
            const auto mark = opsOf(document, 0, QStringLiteral("BandMark"), field);
            const ReferenceScore* score = scoreOf(input, condition, measure);
            // A figure missing for a condition not done leaves only the caption cell, with no band
            // and no mark.
            if (!figure) {
                QCOMPARE(cells.size(), 1);
                QVERIFY(band.isEmpty() && mark.isEmpty());
                continue;
            }
            QVERIFY2(cells.contains(SwayFormatValue(figure->Value)), qPrintable(cells.join('|')));
            // An unscored figure gets one NoReference op with the row's reason; a scored one gets
            // none.
            QCOMPARE(textsOf(opsOf(document, 0, QStringLiteral("NoReference"), field)),
                     score ? QStringList() : QStringList{reason});
            if (!score) {
                QVERIFY(band.isEmpty() && mark.isEmpty());
                continue;
            }
            QVERIFY(cells.contains(StandingText::RangeOf(*score)));
            // A figure outside the range gets " *" after its percentile, pointing to the footnote
            // checked at the end.
            QCOMPARE(textsOf(opsOf(document, 0, QStringLiteral("Percentile"), field)),
                     QStringList{StandingText::PercentileOf(*score) +
                                 (score->Outside ? QStringLiteral(" *") : QString())});
            // The band on paper: the median inside it, the patient's mark
            // inside it exactly when the figure lies in the range.
            QCOMPARE(band.size(), 1);
            // The band is a single rectangle with a single median line inside it; there may be
            // more than one mark op, and the first one is checked.
            QCOMPARE(median.size(), 1);
            QVERIFY(!mark.isEmpty());
            const QRectF range = band[0]->rect;
            QVERIFY(range.width() > 2);
            QVERIFY(median[0]->line.x1() > range.left() && median[0]->line.x1() < range.right());
            QCOMPARE(mark[0]->kind, ReportDrawOp::Kind::Box);
            const double x = mark[0]->rect.center().x();
            // Inside is tested on the mark's centre with a tolerance of 1e-6 mm, so a mark on the
            // band's end still counts as in the range.
            const bool inside = x >= range.left() - 1e-6 && x <= range.right() + 1e-6;
            QCOMPARE(inside, !score->Outside);
            // The mark falls right of the median exactly when the figure exceeds it.
            QCOMPARE(x > median[0]->line.x1(), figure->Value > score->Median);
            if (inside) {
                // On the band's log scale, where the figure lies between its ends.
                const double expected =
                    std::log(figure->Value / score->Low) / std::log(score->High / score->Low);
                // Inside the band, the mark's fraction across is log(v / low) / log(high / low):
                // low 1, high 4 and a figure of 2 give 0.5.
                QCOMPARE_LE(std::abs((x - range.left()) / range.width() - expected), 1e-6);
            }
            // The mark is filled red exactly when the score is Outside.
            QCOMPARE(mark[0]->fill == QColor(0xc8, 0x1e, 0x1e), score->Outside);
            anyOutside = anyOutside || score->Outside;
        }
    }
    // The footnote appears once, and only when some figure on the sheet was outside its range.
    QCOMPARE(textsOf(opsOf(document, 0, QStringLiteral("Outside"))),
             anyOutside
                 ? QStringList{QStringLiteral("* outside the range of 95 % of healthy adults")}
                 : QStringList());
}

void TestStandingResults::reportHasRatiosVerdictsAndAttribution()
{
    QFETCH(StandingResultsInput, input);
    QFETCH(QString, reason);
    QFETCH(QStringList, vsFirst);
    const ReportDocument document = StandingReportDocument(input);

    // A NoRatios op appears once when there are no ratios, and none otherwise.
    QCOMPARE(opsOf(document, 0, QStringLiteral("NoRatios")).size(),
             input.Analysis.Ratios.isEmpty() ? 1 : 0);
    for (const RatioResult& ratio : input.Analysis.Ratios) {
        // A ratio's ops carry "ratio/measure" as their field, unlike figures, which use the
        // condition key.
        const QString field = ratio.Ratio + QLatin1Char('/') + ratio.Measure;
        const QStringList cells = textsOf(opsOf(document, 0, QStringLiteral("Ratios"), field));
        QVERIFY(cells.contains(StandingText::RatioCaption(ratio.Ratio)));
        QVERIFY(cells.contains(SwayFormatValue(ratio.Value)));
        // A band is drawn only for a scored ratio; an unscored one has the reason in its place.
        QCOMPARE(opsOf(document, 0, QStringLiteral("Band"), field).size(), ratio.Score ? 1 : 0);
        QCOMPARE(textsOf(opsOf(document, 0, QStringLiteral("NoReference"), field)),
                 ratio.Score ? QStringList() : QStringList{reason});
    }

    // The comparison with the first assessment, on the second sheet.
    QCOMPARE(opsOf(document, 1, QStringLiteral("NoEarlier")).size(), input.First ? 0 : 1);
    // The verdicts on paper are checked only against the first assessment; the previous one's
    // column is left to the page test.
    if (input.First) {
        QVERIFY(textsOf(opsOf(document, 1, QStringLiteral("Header")))
                    .contains(QStringLiteral("First, %1").arg(input.First->Date)));
        int row = 0;
        for (C condition : StandingConditions) {
            for (const char* measure : ReferencedMeasures()) {
                const QStringList verdicts =
                    textsOf(opsOf(document, 1, QStringLiteral("Verdict"), key(condition, measure)));
                QCOMPARE(verdicts,
                         vsFirst[row].isEmpty() ? QStringList() : QStringList{vsFirst[row]});
                ++row;
            }
        }
    }
    // The attribution line must be on every sheet, exactly once each.
    for (int sheet = 0; sheet < document.pageCount(); ++sheet)
        QCOMPARE(textsOf(opsOf(document, sheet, QStringLiteral("Attribution"))),
                 QStringList{StandingReference::AttributionLine()});
}

void TestStandingResults::reportMapsShareOneScale_data()
{
    QTest::addColumn<QList<StandingTrial>>("trials");
    // A radius of 0 marks a condition whose map must stay empty.
    QTest::addColumn<QList<double>>("radii"); // 0: not drawn

    // The widest sway first or in the middle, the narrowest last.
    QTest::newRow("four sizes") << fullTest({1.0, 2.0, 0.5, 0.2})
                                << QList<double>{1.0, 2.0, 0.5, 0.2};
    // Foam with the eyes open has no trial and the eyes-closed firm trial is lost, so only the
    // first and last conditions are drawn.
    QTest::newRow("two not drawn")
        << QList<StandingTrial>{trialOf(C::EyesOpenFirm, 1, 1.5),
                                trialOf(C::EyesClosedFirm, 1, 0.5, 1.0, false, 4),
                                trialOf(C::EyesClosedFoam, 1, 0.2)}
        << QList<double>{1.5, 0, 0, 0.2};
}

void TestStandingResults::reportMapsShareOneScale()
{
    QFETCH(QList<StandingTrial>, trials);
    QFETCH(QList<double>, radii);
    // Age 50 lies inside the reference, so ages play no part in what the maps show.
    const ReportDocument document = StandingReportDocument(assessment(trials, 50.0));

    // Millimetres of paper per centimetre of sway, from each circle's
    // ellipse: the same for all four, and every frame the same size.
    double mmPerCm = -1;
    QSizeF frameSize;
    for (C condition : StandingConditions) {
        const QString field = QLatin1String(StandingConditionKey(condition));
        // Every condition gets a frame on the second sheet, drawn or not.
        const auto frame = opsOf(document, 1, QStringLiteral("MapFrame"), field);
        QCOMPARE(frame.size(), 1);
        // The first frame's size is the reference for all four, and each frame must be square.
        if (frameSize.isEmpty())
            frameSize = frame[0]->rect.size();
        QCOMPARE(frame[0]->rect.size(), frameSize);
        QCOMPARE(frame[0]->rect.width(), frame[0]->rect.height());
        const auto ellipse = opsOf(document, 1, QStringLiteral("Ellipse"), field);
        const auto path = opsOf(document, 1, QStringLiteral("Path"), field);
        const double radius = radii[int(condition)];
        // The NotDone op appears inside the frame exactly when the condition has no drawn map.
        QCOMPARE(textsOf(opsOf(document, 1, QStringLiteral("NotDone"), field)),
                 radius > 0 ? QStringList() : QStringList{QStringLiteral("Not done")});
        if (radius == 0) {
            QVERIFY(ellipse.isEmpty() && path.isEmpty());
            continue;
        }
        // The frame is widened by 1e-6 mm so that endpoints lying on its border count as inside.
        const QRectF inside = frame[0]->rect.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
        // Every path and ellipse segment must have both ends inside its frame, so nothing is drawn
        // outside the map.
        for (const ReportDrawOp* op : path + ellipse)
            QVERIFY(inside.contains(op->line.p1()) && inside.contains(op->line.p2()));
        // A circle's 95 % ellipse has the radius times the square root of
        // the chi-square quantile over two, on a trial's mean radius.
        const QRectF extent = extentOf(ellipse);
        // A circular sway gives a round ellipse, equally wide and tall to within 0.01 mm.
        QCOMPARE_LE(std::abs(extent.width() - extent.height()), 0.01);
        // Millimetres of ellipse width per centimetre of radius. With one scale for all maps, a
        // radius of 2.0 must come out twice as wide as 1.0, within 1 %.
        const double scale = extent.width() / radius;
        if (mmPerCm < 0)
            mmPerCm = scale;
        QVERIFY2(std::abs(scale - mmPerCm) < mmPerCm * 0.01,
                 qPrintable(QStringLiteral("%1 against %2 mm a cm").arg(scale).arg(mmPerCm)));
    }
}

void TestStandingResults::pdfHoldsPatientAndAttribution()
{
    QFETCH(StandingResultsInput, input);
    const QString pdf = m_dir.filePath(QStringLiteral("assessment.pdf"));
    // m_dir is shared across rows, so the file from an earlier row is removed first; the size
    // check then shows that this row wrote it.
    QFile::remove(pdf);
    // Renders the same document as StandingReportDocument into a file, and the file is then read
    // back as text.
    PrintStandingAssessment(input, ReportOutput::pdfFile(pdf));
    QVERIFY(QFileInfo(pdf).size() > 0);
    // The page count and the Title entry are read from the PDF itself, not from the document built
    // in memory.
    QCOMPARE(PdfText::pageCount(pdf), 2);
    QCOMPARE(PdfText::info(pdf, QStringLiteral("Title")), QStringLiteral("Balance assessment"));
    // Simplifying collapses the line breaks and spacing that text extraction adds, and the
    // attribution is simplified too, so it still matches when it wraps.
    const QString text = PdfText::text(pdf).simplified();
    for (const QString& expected :
         {input.Nom, input.Prenom, input.Date, StandingReference::AttributionLine().simplified()})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    // The reference line on both sheets.
    for (int page = 1; page <= 2; ++page)
        QVERIFY(PdfText::text(pdf, page).simplified().contains(
            StandingReference::AttributionLine().simplified()));
}

// With QApplication included, QTEST_MAIN starts a full QApplication, which the widgets, chart
// views and grabs need.
QTEST_MAIN(TestStandingResults)
#include "tst_standingresults.moc"
