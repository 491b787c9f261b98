// Hula-hoop trials played on the rules class, without a window: the
// samples, their angles, the sort and the score.

#include "AppError.h"
#include "MessageTable.h"
#include "hoop/HoopGame.h"

#include <QtTest>
#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

using Sample = HoopGame::HoopSample;
Q_DECLARE_METATYPE(std::vector<Sample>)

namespace {

const QSize field(800, 600); // the middle at (400, 300)
constexpr TColor red = 255;

HulaHoop::TConfig makeLevel(int acqTime)
{
    HulaHoop::TConfig level;
    level.Name = QStringLiteral("Hoop");
    level.AcqTime = acqTime;
    level.ShowGrid = 255;
    level.SurfaceColor = red;
    return level;
}

// A sample `offset` pixels from the middle (X right, Y up) taken with the raw
// platform X `rawX`, as GameStep records it.
Sample sampleAt(QPoint offset, double rawX)
{
    HoopGame game;
    game.LoadLevel(makeLevel(1));
    game.GameStep(field.width() / 2 + offset.x(), field.height() / 2 - offset.y(), float(rawX),
                  1.0f, field);
    return game.Samples().at(0);
}

// Samples on a circle of `radius` pixels, one every `step` degrees from
// `from`, the raw X following the cursor's X.
std::vector<Sample> circle(double from, double step, int count, double radius)
{
    std::vector<Sample> samples;
    for (int k = 0; k < count; ++k) {
        const double a = (from + k * step) * M_PI / 180.0;
        const QPoint offset(int(std::lround(radius * std::cos(a))),
                            int(std::lround(radius * std::sin(a))));
        samples.push_back(sampleAt(offset, 24.0 + offset.x() / 50.0));
    }
    return samples;
}

} // namespace

class TestHoopGame : public QObject
{
    Q_OBJECT

private slots:
    void outOfRangeLevelNotPlayed_data();
    void outOfRangeLevelNotPlayed();
    void angleByQuadrant_data();
    void angleByQuadrant();
    void axisSampleDoesNotKeepAnEarlierAngle();
    void sampleAsRecorded();
    void zeroSamplesNotRecordedEndStillChecked();
    void twoDecimals_data();
    void twoDecimals();
    void sortByRoundedAngle();

    void knownScore();
    void scoreIndependentOfOrder_data();
    void scoreIndependentOfOrder();
    void equalAnglesAddZero();
    void singleSampleScoresZero();
    void outlineNotClosed();
    void saturatedSum_data();
    void saturatedSum();
    void quarterTurnStepsAddNothing_data();
    void quarterTurnStepsAddNothing();

    void storeGrowsBeyondItsRoom();
    void wholeTrial();
    void secondsThenScore();
    void outlineAndRayPoints();
    void noLevelNoStep();
};

void TestHoopGame::angleByQuadrant_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<double>("angle");
    QTest::newRow("first quadrant") << QPoint(1, 1) << 45.0;
    QTest::newRow("3-4-5") << QPoint(3, 4) << 53.130102354155978;
    QTest::newRow("second quadrant") << QPoint(-1, 1) << 135.0;
    QTest::newRow("third quadrant") << QPoint(-1, -1) << 225.0;
    QTest::newRow("fourth quadrant") << QPoint(1, -1) << 315.0;
    QTest::newRow("just below the X axis") << QPoint(1000, -1) << 359.94270423;
    QTest::newRow("positive X axis") << QPoint(120, 0) << 0.0;
    QTest::newRow("positive Y axis") << QPoint(0, 7) << 90.0;
    QTest::newRow("negative X axis") << QPoint(-3, 0) << 180.0;
    QTest::newRow("negative Y axis") << QPoint(0, -250) << 270.0;
    QTest::newRow("the middle") << QPoint(0, 0) << 0.0;
}

void TestHoopGame::angleByQuadrant()
{
    QFETCH(QPoint, offset);
    QFETCH(double, angle);
    QVERIFY2(std::abs(HoopGame::AngleOf(offset.x(), offset.y()) - angle) < 1e-6,
             qPrintable(QString::number(HoopGame::AngleOf(offset.x(), offset.y()), 'g', 17)));
    const Sample sample = sampleAt(offset, 10.0);
    QVERIFY(std::abs(sample.Angle - angle) < 1e-6);
}

void TestHoopGame::axisSampleDoesNotKeepAnEarlierAngle()
{
    // The first trial leaves 135 degrees in the first entry; a sample on an
    // axis or on the middle at the same place of the next trial must not
    // sort with it.
    HoopGame game;
    game.LoadLevel(makeLevel(5));
    game.GameStep(300, 200, 20.0f, 20.0f, field); // (-100, 100)
    QCOMPARE(game.Samples().at(0).Angle, 135.0);
    const struct
    {
        QPoint cursor;
        double angle;
    } axes[] = {{{400, 100}, 90.0},
                {{700, 300}, 0.0},
                {{400, 300}, 0.0},
                {{100, 300}, 180.0},
                {{400, 550}, 270.0}};
    for (const auto& axis : axes) {
        game.LoadLevel(makeLevel(5));
        game.GameStep(axis.cursor.x(), axis.cursor.y(), 20.0f, 20.0f, field);
        QCOMPARE(game.SampleCount(), 1);
        QCOMPARE(game.Samples().at(0).Angle, axis.angle);
        QCOMPARE(game.Samples().at(0).SortAngle, float(axis.angle));
    }
}

void TestHoopGame::sampleAsRecorded()
{
    HoopGame game;
    game.LoadLevel(makeLevel(5));
    // An odd playfield: its middle is at integer halves (400, 300).
    QVERIFY(!game.GameStep(430, 260, 31.5f, 12.25f, QSize(801, 601)));
    const Sample& s = game.Samples().at(0);
    QCOMPARE(s.OffsetX, 30.0);
    QCOMPARE(s.OffsetY, 40.0);
    QCOMPARE(s.RawX, 31.5);
    QVERIFY(std::abs(s.Angle - 53.130102354155978) < 1e-9);
    QCOMPARE(s.SortAngle, 53.13f);
}

void TestHoopGame::zeroSamplesNotRecordedEndStillChecked()
{
    HoopGame game;
    game.LoadLevel(makeLevel(2));
    for (int second = 0; second < 2; ++second) {
        for (int tick = 0; tick < 10; ++tick)
            QVERIFY(!game.GameStep(500, 100, 0.0f, 0.0f, field));
        game.SecondsTick();
    }
    QCOMPARE(game.SampleCount(), 0);
    // The duration is reached: a (0, 0) tick ends the trial all the same.
    QVERIFY(game.GameStep(500, 100, 0.0f, 0.0f, field));
    QCOMPARE(game.Finish(), 0);
    QCOMPARE(game.PointsText(), QStringLiteral("0"));

    // One coordinate at 0 is a sample; one that is no number is not.
    game.LoadLevel(makeLevel(2));
    game.GameStep(500, 100, 0.0f, 3.0f, field);
    game.GameStep(500, 100, 3.0f, 0.0f, field);
    game.GameStep(500, 100, std::nanf(""), 3.0f, field);
    game.GameStep(500, 100, 3.0f, INFINITY, field);
    QCOMPARE(game.SampleCount(), 2);
}

void TestHoopGame::twoDecimals_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<float>("rounded");
    QTest::newRow("down") << 10.004 << 10.0f;
    QTest::newRow("up") << 10.006 << 10.01f;
    QTest::newRow("up to 360") << 359.996 << 360.0f;
    QTest::newRow("exact") << 270.0 << 270.0f;
    QTest::newRow("many decimals") << 53.130102354155978 << 53.13f;
}

void TestHoopGame::twoDecimals()
{
    QFETCH(double, angle);
    QFETCH(float, rounded);
    QCOMPARE(HoopGame::TwoDecimals(angle), rounded);
}

void TestHoopGame::sortByRoundedAngle()
{
    std::vector<Sample> samples(5);
    const double angles[] = {200.0, 10.006, 10.004, 10.001, 0.0};
    for (int s = 0; s < 5; ++s) {
        samples[s].Angle = angles[s];
        samples[s].SortAngle = HoopGame::TwoDecimals(angles[s]);
    }
    // 10.004 and 10.001 are both 10.00: they keep the order they were taken in.
    QCOMPARE(HoopGame::SortByAngle(samples), (std::vector<int>{4, 2, 3, 1, 0}));
    QCOMPARE(HoopGame::SortByAngle({}), std::vector<int>{});
}

void TestHoopGame::knownScore()
{
    // Sorted: 0 degrees (raw X 200), then 45 degrees. The one term is
    // 200 * 200 * tan(45) / 2 = 20000, rounded from just below: S div 100 = 200.
    const std::vector<Sample> samples{sampleAt({100, 100}, 30.0), sampleAt({100, 0}, 200.0)};
    QCOMPARE(HoopGame::HoopSum(samples, HoopGame::SortByAngle(samples)), 20000);
    QCOMPARE(HoopGame::HoopScore(samples), 200);
    // The raw X of the later sample in angular order plays no part, its
    // distance from the middle neither.
    const std::vector<Sample> farther{sampleAt({250, 250}, 1000.0), sampleAt({300, 0}, 200.0)};
    QCOMPARE(HoopGame::HoopScore(farther), 200);
    // The tangent, not the sine: 60 degrees gives 200 * 200 * 1.732 / 2.
    const std::vector<Sample> sixty{sampleAt({100, 0}, 200.0), sampleAt({50, 87}, 1.0)};
    const double expected =
        std::round(200.0 * 200.0 * std::tan(sixty[1].Angle * M_PI / 180.0) / 2.0);
    QCOMPARE(HoopGame::HoopSum(sixty, HoopGame::SortByAngle(sixty)), int(expected));
    QCOMPARE(HoopGame::HoopScore(sixty), int(expected) / 100);
}

void TestHoopGame::scoreIndependentOfOrder_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("radius");
    QTest::newRow("one turn, 36 samples") << 3.0 << 10.0 << 36 << 200.0;
    QTest::newRow("half a turn, slow") << 91.0 << 2.5 << 72 << 120.0;
    QTest::newRow("two turns") << 0.5 << 13.0 << 55 << 260.0;
}

void TestHoopGame::scoreIndependentOfOrder()
{
    QFETCH(double, from);
    QFETCH(double, step);
    QFETCH(int, count);
    QFETCH(double, radius);
    std::vector<Sample> samples = circle(from, step, count, radius);
    // "Two turns" goes over some angles twice: only distinct angles make the
    // order of the sort a fixed one.
    std::vector<float> keys;
    std::vector<Sample> distinct;
    for (const Sample& s : samples) {
        if (std::find(keys.begin(), keys.end(), s.SortAngle) == keys.end()) {
            keys.push_back(s.SortAngle);
            distinct.push_back(s);
        }
    }
    const int score = HoopGame::HoopScore(distinct);
    QVERIFY(score > 0);
    std::mt19937 random(11);
    for (int shuffle = 0; shuffle < 10; ++shuffle) {
        std::shuffle(distinct.begin(), distinct.end(), random);
        QCOMPARE(HoopGame::HoopScore(distinct), score);
    }
    std::reverse(distinct.begin(), distinct.end());
    QCOMPARE(HoopGame::HoopScore(distinct), score);
}

void TestHoopGame::equalAnglesAddZero()
{
    const Sample a = sampleAt({100, 10}, 150.0);
    const Sample b = sampleAt({50, 40}, 90.0);
    const Sample sameAngleAsB = sampleAt({100, 80}, 400.0);
    QCOMPARE(sameAngleAsB.Angle, b.Angle);
    QCOMPARE(HoopGame::HoopSum({b, sameAngleAsB}, {0, 1}), 0);
    QCOMPARE(HoopGame::HoopSum({b, sameAngleAsB}, {1, 0}), 0);
    QCOMPARE(HoopGame::HoopScore({a, b, sameAngleAsB}), HoopGame::HoopScore({a, b}));
    QCOMPARE(HoopGame::HoopScore({sameAngleAsB, a, b}), HoopGame::HoopScore({a, b}));
}

void TestHoopGame::singleSampleScoresZero()
{
    QCOMPARE(HoopGame::HoopScore({sampleAt({80, 30}, 5000.0)}), 0);
    QCOMPARE(HoopGame::HoopScore({}), 0);
    HoopGame game;
    game.LoadLevel(makeLevel(1));
    game.SecondsTick();
    QVERIFY(game.GameStep(10, 10, 40000.0f, 3.0f, field));
    QCOMPARE(game.SampleCount(), 1);
    QCOMPARE(game.Finish(), 0);
}

void TestHoopGame::outlineNotClosed()
{
    // Five samples round the middle, taken in another order than their
    // angles (240, 0, 160, 80 and 300 degrees): every step, the one back
    // to the first included, under a quarter turn.
    const std::vector<Sample> samples{sampleAt({-50, -87}, 100.0), sampleAt({100, 0}, 100.0),
                                      sampleAt({-94, 34}, 100.0), sampleAt({17, 98}, 100.0),
                                      sampleAt({50, -87}, 100.0)};
    const std::vector<int> order = HoopGame::SortByAngle(samples);
    QCOMPARE(order, (std::vector<int>{1, 3, 2, 0, 4}));
    auto term = [&](int i, int j) {
        const Sample& from = samples[std::size_t(j)];
        return std::round(
            std::abs(from.RawX * from.RawX *
                     std::tan((samples[std::size_t(i)].Angle - from.Angle) * M_PI / 180.0) / 2.0));
    };
    const double open = term(3, 1) + term(2, 3) + term(0, 2) + term(4, 0);
    // The step from the last sample back to the first would add this.
    QVERIFY(term(1, 4) > 1000.0);
    QCOMPARE(HoopGame::HoopSum(samples, order), int(open));
    QCOMPARE(HoopGame::HoopScore(samples), int(open) / 100);
}

void TestHoopGame::saturatedSum_data()
{
    QTest::addColumn<std::vector<Sample>>("samples");
    // 60000 * 60000 * tan(45) / 2 = 1.8e9 fits; two of them do not.
    QTest::newRow("two terms that fit, their sum does not") << std::vector<Sample>{
        sampleAt({100, 0}, 60000.0), sampleAt({100, 100}, 60000.0), sampleAt({0, 100}, 1.0)};
    QTest::newRow("terms after the top keep it")
        << std::vector<Sample>{sampleAt({100, 0}, 60000.0), sampleAt({100, 100}, 60000.0),
                               sampleAt({0, 100}, 300.0), sampleAt({-100, 100}, 1.0)};
}

void TestHoopGame::saturatedSum()
{
    QFETCH(std::vector<Sample>, samples);
    QCOMPARE(HoopGame::HoopSum(samples, HoopGame::SortByAngle(samples)), INT32_MAX);
    QCOMPARE(HoopGame::HoopScore(samples), INT32_MAX / 100);
}

void TestHoopGame::quarterTurnStepsAddNothing_data()
{
    QTest::addColumn<std::vector<Sample>>("samples");
    QTest::addColumn<int>("sum");
    // On the axes (the pad's arrow keys, a cursor on whole pixels) the
    // neighbours are exactly a quarter turn apart, where the tangent is
    // about 1.6e16.
    QTest::newRow("axes: a quarter turn")
        << std::vector<Sample>{sampleAt({100, 0}, 10.0), sampleAt({0, 100}, 10.0)} << 0;
    QTest::newRow("axes: the four of them")
        << std::vector<Sample>{sampleAt({100, 0}, 50.0), sampleAt({0, 100}, 50.0),
                               sampleAt({-100, 0}, 50.0), sampleAt({0, -100}, 50.0)}
        << 0;
    QTest::newRow("axes: half a turn")
        << std::vector<Sample>{sampleAt({0, -80}, 300.0), sampleAt({0, 80}, 300.0)} << 0;
    // Beyond a quarter turn the tangent turns round: 135 degrees would add
    // 200 * 200 * |tan(135)| / 2 = 20000.
    QTest::newRow("three eighths of a turn")
        << std::vector<Sample>{sampleAt({100, 0}, 200.0), sampleAt({-100, 100}, 1.0)} << 0;
    // tan(atan(100)) is 100: a step just under a quarter turn counts as
    // ever, one just over adds nothing.
    QTest::newRow("just under a quarter turn")
        << std::vector<Sample>{sampleAt({100, 0}, 200.0), sampleAt({1, 100}, 1.0)} << 2000000;
    QTest::newRow("just over a quarter turn")
        << std::vector<Sample>{sampleAt({100, 0}, 200.0), sampleAt({-1, 100}, 1.0)} << 0;
    // Eighth turns from the X axis: 200 * 200 * tan(45) / 2 twice; the
    // quarter turn on to the next axis after them adds nothing.
    const std::vector<Sample> eighths{sampleAt({100, 0}, 200.0), sampleAt({100, 100}, 200.0),
                                      sampleAt({0, 100}, 100.0)};
    QTest::newRow("circle: eighth turns") << eighths << 40000;
    std::vector<Sample> thenAxis = eighths;
    thenAxis.push_back(sampleAt({-100, 0}, 1.0));
    QTest::newRow("circle: eighth turns, then a quarter turn") << thenAxis << 40000;
    // A circle swept but for a sector of 120 degrees: the two arcs score
    // what each scores alone.
    const std::vector<Sample> first = circle(0.0, 10.0, 9, 200.0);   // 0 to 80 degrees
    const std::vector<Sample> second = circle(200.0, 10.0, 16, 200.0); // 200 to 350
    std::vector<Sample> gap = second;
    gap.insert(gap.end(), first.begin(), first.end());
    const int arcs = HoopGame::HoopSum(first, HoopGame::SortByAngle(first)) +
                     HoopGame::HoopSum(second, HoopGame::SortByAngle(second));
    QVERIFY(arcs > 0);
    QTest::newRow("circle: a sector not swept") << gap << arcs;
}

void TestHoopGame::quarterTurnStepsAddNothing()
{
    QFETCH(std::vector<Sample>, samples);
    QFETCH(int, sum);
    QCOMPARE(HoopGame::HoopSum(samples, HoopGame::SortByAngle(samples)), sum);
    QCOMPARE(HoopGame::HoopScore(samples), sum / 100);
}

void TestHoopGame::storeGrowsBeyondItsRoom()
{
    HoopGame game;
    game.LoadLevel(makeLevel(1));
    QCOMPARE(game.Room(), std::size_t(10));
    // The seconds timer ran late: 25 ticks before the first second.
    std::vector<Sample> expected;
    for (int t = 0; t < 25; ++t) {
        const double a = t * 14.0 * M_PI / 180.0;
        const QPoint offset(int(std::lround(150 * std::cos(a))),
                            int(std::lround(150 * std::sin(a))));
        QVERIFY(!game.GameStep(400 + offset.x(), 300 - offset.y(), float(20 + t), 1.0f, field));
        expected.push_back(sampleAt(offset, 20 + t));
    }
    QCOMPARE(game.SampleCount(), 25);
    for (int t = 0; t < 25; ++t) {
        QCOMPARE(game.Samples()[t].OffsetX, expected[t].OffsetX);
        QCOMPARE(game.Samples()[t].OffsetY, expected[t].OffsetY);
        QCOMPARE(game.Samples()[t].RawX, expected[t].RawX);
        QCOMPARE(game.Samples()[t].Angle, expected[t].Angle);
    }
    game.SecondsTick();
    QVERIFY(game.GameStep(400, 300, 0.0f, 0.0f, field));
    QCOMPARE(game.Finish(), HoopGame::HoopScore(expected));
    QCOMPARE(int(game.Outline().size()), 25);

    // The longest duration, a day, reserves no more than an hour of
    // samples.
    game.LoadLevel(makeLevel(86400));
    QCOMPARE(game.Room(), std::size_t(HoopGame::MaxReservedSamples));
}

void TestHoopGame::outOfRangeLevelNotPlayed_data()
{
    QTest::addColumn<int>("seconds");
    QTest::newRow("0 s: it would end at once") << 0;
    QTest::newRow("negative") << -5;
    QTest::newRow("a day and a second") << 86401;
    QTest::newRow("the largest 32-bit duration") << INT_MAX;
}

void TestHoopGame::outOfRangeLevelNotPlayed()
{
    QFETCH(int, seconds);
    HoopGame game;
    game.LoadLevel(makeLevel(5));
    QVERIFY(game.GameStep(400, 300, 1.0f, 1.0f, field) == false);
    QCOMPARE(game.SampleCount(), 1);
    const HulaHoop::TConfig level = makeLevel(seconds);
    try {
        game.LoadLevel(level);
        QFAIL("a level out of its range is not played");
    } catch (const AppError& error) {
        QCOMPARE(error.message(),
                 Msg::tr(Msg::LevelUnplayable)
                     .arg(level.Name, Msg::tr(Msg::LevelValueOutOfRange)
                                          .arg(Msg::tr(Msg::RangeTrialSeconds),
                                               QString::number(seconds), "1", "86400")));
    }
    // Nothing of the trial before stays, and no step runs.
    QVERIFY(!game.HasLevel());
    QCOMPARE(game.SampleCount(), 0);
    QVERIFY(!game.GameStep(400, 300, 1.0f, 1.0f, field));
    QCOMPARE(game.SampleCount(), 0);
}

void TestHoopGame::wholeTrial()
{
    HoopGame game;
    game.LoadLevel(makeLevel(3));
    QVERIFY(game.GridVisible());
    QCOMPARE(game.SurfaceColor(), red);
    int ticks = 0;
    bool over = false;
    while (!over) {
        // One turn every 2 seconds, radius 200 pixels, 10 ticks a second.
        const double a = ticks * 18.0 * M_PI / 180.0;
        const int x = 400 + int(std::lround(200 * std::cos(a)));
        const int y = 300 - int(std::lround(200 * std::sin(a)));
        over = game.GameStep(x, y, float(24.0 + (x - 400) / 50.0), 24.0f, field);
        if (++ticks % 10 == 0)
            game.SecondsTick();
        QVERIFY(ticks < 100);
    }
    // The duration is reached at the 30th tick; that tick still samples.
    QCOMPARE(ticks, 31);
    QCOMPARE(game.SampleCount(), 31);
    QVERIFY(game.Outline().empty());
    const int score = game.Finish();
    QCOMPARE(score, HoopGame::HoopScore(game.Samples()));
    QVERIFY(score > 0);
    QCOMPARE(int(game.Outline().size()), 31);
    QVERIFY(game.Finished());
    // After the end nothing moves any more.
    QVERIFY(!game.GameStep(100, 100, 5.0f, 5.0f, field));
    game.SecondsTick();
    QCOMPARE(game.SampleCount(), 31);
    QCOMPARE(game.Finish(), score);
}

void TestHoopGame::secondsThenScore()
{
    HoopGame game;
    game.LoadLevel(makeLevel(10));
    QCOMPARE(game.PointsText(), QStringLiteral("0"));
    game.GameStep(500, 300, 100.0f, 1.0f, field);
    game.GameStep(500, 200, 100.0f, 1.0f, field);
    game.SecondsTick();
    game.SecondsTick();
    QCOMPARE(game.HoopSeconds(), 2);
    QCOMPARE(game.PointsText(), QStringLiteral("2"));
    const int score = game.Finish();
    QCOMPARE(score, 50); // 100 * 100 * tan(45) / 2 = 5000
    QCOMPARE(game.PointsText(), QStringLiteral("50"));
    // The next trial starts from nothing.
    game.LoadLevel(makeLevel(10));
    QCOMPARE(game.SampleCount(), 0);
    QCOMPARE(game.HoopSeconds(), 0);
    QVERIFY(!game.Finished());
    QVERIFY(game.Outline().empty());
    QCOMPARE(game.PointsText(), QStringLiteral("0"));
}

void TestHoopGame::outlineAndRayPoints()
{
    HoopGame game;
    game.LoadLevel(makeLevel(10));
    const QSize odd(801, 601);
    game.GameStep(410, 303, 1.0f, 1.0f, odd);
    const Sample& s = game.Samples().at(0);
    QCOMPARE(s.OffsetX, 10.0);
    QCOMPARE(s.OffsetY, -3.0);
    // The ray ends where the cursor was; the outline point takes real
    // halves (410.5, 303.5), rounded half to even.
    QCOMPARE(HoopGame::RayEnd(s, odd), QPoint(410, 303));
    QCOMPARE(HoopGame::OutlinePoint(s, odd), QPoint(410, 304));
    QCOMPARE(HoopGame::Middle(odd), QPoint(400, 300));
    // On a resized playfield the drawing follows its middle.
    QCOMPARE(HoopGame::RayEnd(s, QSize(1000, 700)), QPoint(510, 353));
}

void TestHoopGame::noLevelNoStep()
{
    HoopGame game;
    QVERIFY(!game.GameStep(10, 10, 1.0f, 1.0f, field));
    game.SecondsTick();
    QCOMPARE(game.SampleCount(), 0);
    QCOMPARE(game.HoopSeconds(), 0);
    game.LoadLevel(makeLevel(5));
    game.GameStep(10, 10, 1.0f, 1.0f, field);
    game.Clear();
    QVERIFY(!game.HasLevel());
    QCOMPARE(game.SampleCount(), 0);
    QVERIFY(!game.GridVisible());
}

QTEST_GUILESS_MAIN(TestHoopGame)
#include "tst_hoopgame.moc"
