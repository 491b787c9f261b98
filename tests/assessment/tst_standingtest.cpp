// The standing test's figures: the real trials of the reference table give
// the table's figures; a condition's figures are the mean of its completed
// trials; the age on a day; a whole test analysed with its ratios; and the
// export of a patient's assessments.

#include "StandingAnalysis.h"
#include "StandingRecordings.h"
#include "SwayCsv.h"

#include <QtTest>
#include <cmath>

namespace {

// A trace that moves along X at `speed` units a second for a second, one
// sample each 10 ms: its velocity is `speed`, in units or, scaled, in cm.
SwayTrace steady(double speed)
{
    SwayTrace trace;
    // Indices 0 to 100 give 101 samples from 0 to 1000 ms while X climbs linearly from 0 to
    // `speed`, so the path is `speed` units in exactly one second; conditionFigures checks
    // SampleCount 101, DurationS 1 and PathLength equal to the velocity on that basis.
    for (int i = 0; i <= 100; ++i)
        trace.push_back({i * 10, float(speed * i / 100.0), 0.0f});
    return trace;
}

// Builds a synthetic trial of one condition. A lost trial keeps all 101 samples and differs only
// in its Completed flag and shorter SecondsHeld, so the rows with a lost trial show that the flag
// alone keeps its samples out of the mean; a cmPerUnit of 0 is how the rows give a trial no scale.
StandingTrial trial(StandingCondition condition, double speed, bool completed = true,
                    double cmPerUnit = 1.0)
{
    StandingTrial one;
    one.Condition = condition;
    one.Completed = completed;
    one.SecondsHeld = completed ? 1.0 : 0.4;
    one.Samples = steady(speed);
    one.CmPerUnit = cmPerUnit;
    return one;
}

// Builds one trial from a recorded file at one unit per centimetre, held for the full 60 s.
// Completed is left as constructed, and the analysis rows expect such trials to count as done.
StandingTrial recorded(StandingCondition condition, const char* file)
{
    StandingTrial one;
    one.Condition = condition;
    one.Samples = StandingRecordings::read(QString::fromLatin1(file));
    one.SecondsHeld = 60;
    one.CmPerUnit = 1.0;
    return one;
}

// The young subject's four conditions, one trial each.
QList<StandingTrial> youngSubject()
{
    // The order matters to the rows below: index 1 is eyes closed on the firm surface, the first
    // two are the firm conditions and the last two are the foam ones.
    return {recorded(StandingCondition::EyesOpenFirm, "bds02_young_eo_firm.csv"),
            recorded(StandingCondition::EyesClosedFirm, "bds02_young_ec_firm.csv"),
            recorded(StandingCondition::EyesOpenFoam, "bds02_young_eo_foam.csv"),
            recorded(StandingCondition::EyesClosedFoam, "bds02_young_ec_foam.csv")};
}

} // namespace

// Lets std::optional<double> travel through QTest data columns and QFETCH, as the age columns
// need.
Q_DECLARE_METATYPE(std::optional<double>)

class TestStandingTest : public QObject
{
    Q_OBJECT

private slots:
    void recordingsGiveTheTable_data();
    void recordingsGiveTheTable();
    void conditionKeys();
    void conditionFigures_data();
    void conditionFigures();
    void ageInYears_data();
    void ageInYears();
    void analysis_data();
    void analysis();
    void exportCsv();
};

void TestStandingTest::recordingsGiveTheTable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("trial");
    // One row per entry of StandingRecordings::all(), named after its file, so a failure names the
    // recording.
    for (const StandingRecordings::Recording& recording : StandingRecordings::all())
        QTest::newRow(recording.File) << QString::fromLatin1(recording.File)
                                      << QString::fromLatin1(recording.Trial);
}

void TestStandingTest::recordingsGiveTheTable()
{
    QFETCH(QString, file);
    QFETCH(QString, trial);
    // A scale of 1.0 keeps the outcomes in the recording's own units, and these are compared with
    // the table's figures directly.
    const SwayOutcomes outcomes = ComputeSwayOutcomes(StandingRecordings::read(file), 1.0);
    const StandingRecordings::TableFigures table = StandingRecordings::tableFigures(trial);
    // Relative deviation from the table: a measured 1.98 against a table 2.00 gives -0.01, printed
    // as -1.000 %.
    const double velocity = outcomes.MeanVelocity / table.MeanVelocity - 1;
    const double area = outcomes.EllipseArea / table.EllipseArea - 1;
    const QString figures = QStringLiteral("velocity %1 cm/s, table %2 (%3 %); area %4 cm², table %5 (%6 %)")
                                .arg(outcomes.MeanVelocity)
                                .arg(table.MeanVelocity)
                                .arg(velocity * 100, 0, 'f', 3)
                                .arg(outcomes.EllipseArea)
                                .arg(table.EllipseArea)
                                .arg(area * 100, 0, 'f', 3);
    qInfo("%s", qPrintable(figures));
    // The velocity bound depends on the file, while the ellipse area must stay within 0.5 % for
    // every recording.
    QVERIFY2(std::abs(velocity) <= StandingRecordings::velocityTolerance(file), qPrintable(figures));
    QVERIFY2(std::abs(area) <= 0.005, qPrintable(figures));
    // The trimmed trial lost path, never gained any.
    if (StandingRecordings::velocityTolerance(file) > 0.005)
        QVERIFY(velocity < 0);
}

// For each condition, both the key and the number map back to that condition, and its caption is
// not empty.
void TestStandingTest::conditionKeys()
{
    for (const StandingCondition condition : StandingConditions) {
        QCOMPARE(StandingConditionFromKey(QString::fromLatin1(StandingConditionKey(condition))), condition);
        QCOMPARE(StandingConditionFromNumber(int(condition)), condition);
        QVERIFY(!StandingConditionCaption(condition).isEmpty());
    }
    QCOMPARE(StandingConditionKey(StandingCondition::EyesClosedFoam), "ec-foam");
    // Keys must match exactly: an unknown surface and the right key in capitals both give no
    // condition, as do the numbers 4 and -1.
    QVERIFY(!StandingConditionFromKey(u"eo-grass"));
    QVERIFY(!StandingConditionFromKey(u"EO-FIRM"));
    QVERIFY(!StandingConditionFromNumber(4));
    QVERIFY(!StandingConditionFromNumber(-1));
    // EyesClosed and OnFoam are independent, and these three lines cover closed on foam, open on
    // foam and closed on firm.
    QVERIFY(EyesClosed(StandingCondition::EyesClosedFoam) && OnFoam(StandingCondition::EyesClosedFoam));
    QVERIFY(!EyesClosed(StandingCondition::EyesOpenFoam) && OnFoam(StandingCondition::EyesOpenFoam));
    QVERIFY(EyesClosed(StandingCondition::EyesClosedFirm) && !OnFoam(StandingCondition::EyesClosedFirm));
}

void TestStandingTest::conditionFigures_data()
{
    QTest::addColumn<QList<StandingTrial>>("trials");
    QTest::addColumn<int>("expectedTrials");
    QTest::addColumn<int>("completed");
    QTest::addColumn<double>("velocity");
    QTest::addColumn<bool>("centimetres");

    const auto eo = StandingCondition::EyesOpenFirm;
    const auto ec = StandingCondition::EyesClosedFirm;
    // Each row gives the trials, how many of them belong to eyes open on firm, how many of those
    // completed, the expected mean velocity and whether that mean is in centimetres.
    QTest::newRow("one trial") << QList<StandingTrial>{trial(eo, 1.5)} << 1 << 1 << 1.5 << true;
    // Velocities average plainly: (1 + 2 + 4.5) / 3 = 2.5.
    QTest::newRow("the mean of three")
        << QList<StandingTrial>{trial(eo, 1.0), trial(eo, 2.0), trial(eo, 4.5)} << 3 << 3 << 2.5
        << true;
    // The lost trial's 50 is left out, so the mean is (1 + 3) / 2 = 2, while Trials still counts
    // it: 3 trials, 2 completed.
    QTest::newRow("a lost balance counts as a trial, not in the mean")
        << QList<StandingTrial>{trial(eo, 1.0), trial(eo, 50.0, false), trial(eo, 3.0)} << 3 << 2
        << 2.0 << true;
    // With nothing completed, the mean velocity is 0 and is not in centimetres.
    QTest::newRow("only lost balances: no figures")
        << QList<StandingTrial>{trial(eo, 5.0, false), trial(eo, 6.0, false)} << 2 << 0 << 0.0
        << false;
    // Eyes-closed trials are ignored when the figures ask for eyes open on firm, which leaves the
    // single 2.0.
    QTest::newRow("other conditions left alone")
        << QList<StandingTrial>{trial(ec, 9.0), trial(eo, 2.0), trial(ec, 7.0)} << 1 << 1 << 2.0
        << true;
    QTest::newRow("none of the condition") << QList<StandingTrial>{trial(ec, 9.0)} << 0 << 0 << 0.0
                                           << false;
    // Each trial is scaled by its own factor before averaging: 1 × 0.5 and 1 × 1.5 give (0.5 +
    // 1.5) / 2 = 1.0 cm/s.
    QTest::newRow("each trial in its own scale")
        << QList<StandingTrial>{trial(eo, 1.0, true, 0.5), trial(eo, 1.0, true, 1.5)} << 2 << 2
        << 1.0 << true;
    // A completed trial without a scale puts the whole mean in sensor units and ignores the other
    // trial's 0.5: (1 + 3) / 2 = 2.
    QTest::newRow("one trial without a scale: all in sensor units")
        << QList<StandingTrial>{trial(eo, 1.0, true, 0.5), trial(eo, 3.0, true, 0.0)} << 2 << 2
        << 2.0 << false;
    // The unscaled trial is lost, so only 1 × 0.5 = 0.5 enters the mean, which stays in
    // centimetres.
    QTest::newRow("a lost trial's missing scale does not matter")
        << QList<StandingTrial>{trial(eo, 1.0, true, 0.5), trial(eo, 3.0, false, 0.0)} << 2 << 1
        << 0.5 << true;
}

void TestStandingTest::conditionFigures()
{
    QFETCH(QList<StandingTrial>, trials);
    QFETCH(int, expectedTrials);
    QFETCH(int, completed);
    QFETCH(double, velocity);
    QFETCH(bool, centimetres);

    const ConditionFigures figures = ConditionFiguresOf(StandingCondition::EyesOpenFirm, trials);
    QCOMPARE(figures.Condition, StandingCondition::EyesOpenFirm);
    QCOMPARE(figures.Trials, expectedTrials);
    QCOMPARE(figures.CompletedTrials, completed);
    // Samples are stored as float, so the mean is compared within 1e-5 rather than exactly.
    QVERIFY2(std::abs(figures.Mean.MeanVelocity - velocity) < 1e-5,
             qPrintable(QString::number(figures.Mean.MeanVelocity)));
    // Without a completed trial, only the zero velocity is checked and the other fields of the
    // mean are not pinned. With one, the steady traces give 101 samples over one second, so the
    // path equals the velocity.
    if (completed > 0) {
        QCOMPARE(figures.Mean.Centimetres, centimetres);
        QCOMPARE(figures.Mean.SampleCount, 101);
        QVERIFY(std::abs(figures.Mean.DurationS - 1.0) < 1e-12);
        QVERIFY(std::abs(figures.Mean.PathLength - velocity) < 1e-5);
    }
}

void TestStandingTest::ageInYears_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<std::optional<double>>("age");

    const auto some = [](double years) { return std::optional<double>(years); };
    QTest::newRow("birthday today") << QDate(1950, 6, 15) << QDate(2025, 6, 15) << some(75.0);
    // Each age is whole years plus the days since the last birthday over the days until the next
    // one: one day short of the 75th birthday gives 74 + 364/365.
    QTest::newRow("the day before the birthday")
        << QDate(1950, 6, 15) << QDate(2025, 6, 14) << some(74 + 364.0 / 365);
    // This birthday year contains a 29 February, so the divisor is 366, and 183 days have passed.
    QTest::newRow("half a leap year past")
        << QDate(1990, 1, 1) << QDate(2024, 7, 2) << some(34 + 183.0 / 366);
    QTest::newRow("born on the day") << QDate(2020, 3, 1) << QDate(2020, 3, 1) << some(0.0);
    // A 29 February birth has its birthday on 28 February in a common year. That day gives whole
    // years, the day before is 364 of 365, and 1 March is one day into a 366-day year that runs to
    // the next 29 February.
    QTest::newRow("29 February, in a leap year")
        << QDate(2000, 2, 29) << QDate(2024, 2, 29) << some(24.0);
    QTest::newRow("29 February, on the 28th of another year")
        << QDate(2000, 2, 29) << QDate(2023, 2, 28) << some(23.0);
    QTest::newRow("29 February, the day before the 28th")
        << QDate(2000, 2, 29) << QDate(2023, 2, 27) << some(22 + 364.0 / 365);
    QTest::newRow("29 February, on 1 March of another year")
        << QDate(2000, 2, 29) << QDate(2023, 3, 1) << some(23 + 1.0 / 366);
    // A birth after the day, or either date invalid, gives no age at all.
    QTest::newRow("birth after the day") << QDate(2025, 6, 16) << QDate(2025, 6, 15)
                                         << std::optional<double>();
    QTest::newRow("no birth date") << QDate() << QDate(2025, 6, 15) << std::optional<double>();
    QTest::newRow("no day") << QDate(1950, 6, 15) << QDate() << std::optional<double>();
}

void TestStandingTest::ageInYears()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, day);
    QFETCH(std::optional<double>, age);
    const std::optional<double> found = AgeInYears(birth, day);
    // Presence must match before the value is compared; the 15 significant digits in the message
    // reveal a difference in the last bits.
    QCOMPARE(bool(found), bool(age));
    if (age)
        QVERIFY2(std::abs(*found - *age) < 1e-12,
                 qPrintable(QStringLiteral("%1 instead of %2").arg(*found, 0, 'g', 15).arg(*age, 0, 'g', 15)));
}

void TestStandingTest::analysis_data()
{
    QTest::addColumn<QList<StandingTrial>>("trials");
    QTest::addColumn<std::optional<double>>("age");
    QTest::addColumn<QStringList>("done");   // condition keys with figures
    QTest::addColumn<QStringList>("ratios"); // ratio keys present
    QTest::addColumn<bool>("scored");

    // Keys are spelled as StandingConditionKey gives them and listed in the order of
    // AnalyseStanding's conditions, since found is compared as a list.
    const QStringList all{"eo-firm", "ec-firm", "eo-foam", "ec-foam"};
    const QStringList everyRatio{"romberg-firm", "foam-firm", "romberg-foam"};
    QList<StandingTrial> young = youngSubject();
    // 27.6 years lies within the reference, so every measure is scored. Without an age, or at 16,
    // the figures and ratios remain but no measure is scored.
    QTest::newRow("whole test with an age") << young << std::optional<double>(27.6) << all
                                            << everyRatio << true;
    QTest::newRow("no birth date") << young << std::optional<double>() << all << everyRatio << false;
    QTest::newRow("younger than the reference")
        << young << std::optional<double>(16.0) << all << everyRatio << false;

    QList<StandingTrial> lostClosedFirm = young;
    // Clearing Completed on index 1 loses eyes closed on firm, which removes the firm Romberg
    // ratio while both ratios involving foam survive.
    lostClosedFirm[1].Completed = false;
    QTest::newRow("eyes closed firm lost: no Romberg quotient on the firm surface")
        << lostClosedFirm << std::optional<double>(27.6)
        << QStringList{"eo-firm", "eo-foam", "ec-foam"}
        << QStringList{"foam-firm", "romberg-foam"} << true;

    // Only the two firm conditions remain, so only the ratio between them can be formed.
    QList<StandingTrial> firmOnly = young.mid(0, 2);
    QTest::newRow("foam skipped") << firmOnly << std::optional<double>(27.6)
                                  << QStringList{"eo-firm", "ec-firm"}
                                  << QStringList{"romberg-firm"} << true;

    // A zero scale puts every trial in sensor units: the figures and all ratios remain, but the
    // measures are not scored against the reference.
    QList<StandingTrial> units = young;
    for (StandingTrial& one : units)
        one.CmPerUnit = 0;
    QTest::newRow("sensor units: figures and ratios, no place among the reference's")
        << units << std::optional<double>(27.6) << all << everyRatio << false;
}

void TestStandingTest::analysis()
{
    QFETCH(QList<StandingTrial>, trials);
    QFETCH(std::optional<double>, age);
    QFETCH(QStringList, done);
    QFETCH(QStringList, ratios);
    QFETCH(bool, scored);

    const StandingAnalysis analysis = AnalyseStanding(trials, age);
    // Conditions holds one entry per condition in StandingConditions order, done or not, and Of
    // returns that very element rather than a copy.
    QCOMPARE(analysis.Conditions.size(), StandingConditionCount);
    QStringList found;
    for (qsizetype i = 0; i < analysis.Conditions.size(); ++i) {
        const ConditionResult& result = analysis.Conditions[i];
        QCOMPARE(result.Figures.Condition, StandingConditions[size_t(i)]);
        QCOMPARE(&analysis.Of(result.Figures.Condition), &result);
        // A condition without a completed trial has no measures to score.
        if (!result.Done()) {
            QVERIFY(result.Measures.isEmpty());
            continue;
        }
        found << QLatin1String(StandingConditionKey(result.Figures.Condition));
        // Measures follow ReferencedMeasures, mean velocity first and ellipse area second, and
        // each carries its value from the condition's mean figures.
        QCOMPARE(result.Measures.size(), qsizetype(ReferencedMeasures().size()));
        QCOMPARE(result.Measures[0].Measure, QLatin1String(ReferenceMeasures::MeanVelocity));
        QCOMPARE(result.Measures[0].Value, result.Figures.Mean.MeanVelocity);
        QCOMPARE(result.Measures[1].Measure, QLatin1String(ReferenceMeasures::EllipseArea));
        QCOMPARE(result.Measures[1].Value, result.Figures.Mean.EllipseArea);
        for (const MeasureResult& measure : result.Measures) {
            // Each measure is scored or not as the row expects, and its z equals what the shipped
            // reference gives for the same condition, measure, age and value.
            QCOMPARE(bool(measure.Score), scored);
            if (scored)
                QCOMPARE(measure.Score->Z,
                         StandingReference::Shipped()
                             .Score(result.Figures.Condition, measure.Measure, *age, measure.Value)
                             ->Z);
        }
    }
    QCOMPARE(found, done);

    QStringList ratioKeys;
    // Ratios holds one entry per ratio and measure; ratioKeys keeps each key once, in order of
    // first appearance, to compare with the row.
    for (const RatioResult& ratio : analysis.Ratios) {
        if (!ratioKeys.contains(ratio.Ratio))
            ratioKeys << ratio.Ratio;
        const StandingRatio* known = FindStandingRatio(ratio.Ratio);
        QVERIFY(known);
        // Each ratio's value is recomputed as the numerator condition's mean over the denominator
        // condition's mean, for the same measure.
        const double above = *MeasureValue(analysis.Of(known->Numerator).Figures.Mean, ratio.Measure);
        const double below = *MeasureValue(analysis.Of(known->Denominator).Figures.Mean, ratio.Measure);
        QCOMPARE(ratio.Value, above / below);
        // Free of the unit: scored whenever there is an age in the range.
        QCOMPARE(bool(ratio.Score), age && *age >= 18);
    }
    QCOMPARE(ratioKeys, ratios);
    // Every present ratio key appears once for each referenced measure, with no extra entries.
    QCOMPARE(analysis.Ratios.size(), ratios.size() * qsizetype(ReferencedMeasures().size()));
}

void TestStandingTest::exportCsv()
{
    StandingExportRow first;
    first.Date = QStringLiteral("03/14/2025");
    first.Time = QStringLiteral("09:30:00");
    first.TrialSeconds = 60;
    first.RateHz = 100;
    // The first assessment keeps the two firm recordings, skips eyes open on foam and adds a
    // synthetic lost trial for eyes closed on foam, so its lines cover the done, skipped and lost
    // cases.
    QList<StandingTrial> trials = youngSubject();
    trials.removeLast(); // eyes closed on foam lost, below
    trials.removeLast(); // eyes open on foam skipped
    trials.append(trial(StandingCondition::EyesClosedFoam, 9.0, false));
    first.Analysis = AnalyseStanding(trials, 27.6);

    // The copy keeps the first assessment's time, while its date, trial length, rate and analysis
    // change; its analysis has all four recordings and no age.
    StandingExportRow second = first;
    second.Date = QStringLiteral("04/14/2025");
    second.TrialSeconds = 30;
    second.RateHz = 50;
    second.Analysis = AnalyseStanding(youngSubject(), std::nullopt);

    const QByteArray csv = StandingAssessmentsCsv({first, second});
    // Lines end in CRLF. After the whole text is trimmed and split on LF, each line still carries
    // its CR, hence the trim on each line below.
    QVERIFY(csv.endsWith("\r\n"));
    const QList<QByteArray> lines = csv.trimmed().split('\n');
    // There is one header line and, for each assessment, one line per condition, whether that
    // condition was done, skipped or lost.
    QCOMPARE(lines.size(), 1 + 2 * StandingConditionCount);
    QCOMPARE(lines[0].trimmed(),
             QByteArray("date,time,trial_s,rate_hz,age_years,condition,trials,completed_trials,"
                        "sample_count,duration_s,path_length_cm,mean_velocity_cm_per_s,"
                        "mean_distance_cm,rms_ml_cm,rms_ap_cm,range_ml_cm,range_ap_cm,"
                        "ellipse_area_cm2,mean_velocity_z,mean_velocity_percentile,"
                        "mean_velocity_outside,ellipse_area_z,ellipse_area_percentile,"
                        "ellipse_area_outside"));

    const auto cells = [&](int line) { return QString::fromUtf8(lines[line].trimmed()).split(','); };
    const QStringList eyesOpen = cells(1);
    // A line has 24 cells, one for each header column.
    QCOMPARE(eyesOpen.size(), 24);
    // The expected cells are recomputed from the same recording and from the shipped reference at
    // 27.6 years.
    const SwayOutcomes outcomes =
        ComputeSwayOutcomes(StandingRecordings::read(QStringLiteral("bds02_young_eo_firm.csv")), 1.0);
    const std::optional<ReferenceScore> velocity = StandingReference::Shipped().Score(
        StandingCondition::EyesOpenFirm, QString::fromLatin1(ReferenceMeasures::MeanVelocity), 27.6,
        outcomes.MeanVelocity);
    QVERIFY(velocity);
    // The rate is printed with one decimal, the age with two and the duration with three, and eyes
    // open on firm is the first line of its assessment.
    QCOMPARE(eyesOpen.mid(0, 10),
             (QStringList{"03/14/2025", "09:30:00", "60", "100.0", "27.60", "eo-firm", "1", "1",
                          "6000", "59.990"}));
    // Cells 11 and 17 hold the velocity and the area at six decimals through CsvNumber; cells 18
    // to 20 hold the velocity's z, percentile and outside flag as an integer; cell 21 holds the
    // area's z.
    QCOMPARE(eyesOpen[11], CsvNumber(outcomes.MeanVelocity, 6));
    QCOMPARE(eyesOpen[17], CsvNumber(outcomes.EllipseArea, 6));
    QCOMPARE(eyesOpen[18], CsvNumber(velocity->Z, 3));
    QCOMPARE(eyesOpen[19], CsvNumber(velocity->Percentile, 1));
    QCOMPARE(eyesOpen[20], QString::number(int(velocity->Outside)));
    QVERIFY(!eyesOpen[21].isEmpty());

    // Skipped: no trials, no figures. Lost: one trial, none completed.
    const QStringList skipped = cells(3);
    QCOMPARE(skipped.mid(5, 3), (QStringList{"eo-foam", "0", "0"}));
    QCOMPARE(skipped.mid(8), QStringList(16, QString()));
    const QStringList lost = cells(4);
    QCOMPARE(lost.mid(5, 3), (QStringList{"ec-foam", "1", "0"}));
    QCOMPARE(lost.mid(8), QStringList(16, QString()));

    // Without a birth date: figures, no age and no scores.
    const QStringList withoutAge = cells(5);
    QCOMPARE(withoutAge.mid(0, 8), (QStringList{"04/14/2025", "09:30:00", "30", "50.0", "",
                                                "eo-firm", "1", "1"}));
    // The same recording gives the same velocity cell, and without an age the six score cells stay
    // empty.
    QCOMPARE(withoutAge[11], eyesOpen[11]);
    QCOMPARE(withoutAge.mid(18), QStringList(6, QString()));
}

QTEST_GUILESS_MAIN(TestStandingTest)
#include "tst_standingtest.moc"
