// Whole clock trials played on the rules class, without a window.

#include "AppError.h"
#include "Define.h"
#include "GameFrame.h"
#include "GameWindow.h"
#include "ManualWallClock.h"
#include "MessageTable.h"
#include "TestBitmap.h"
#include "TestInstallation.h"
#include "TrialRow.h"
#include "clock/ClockGame.h"

#include <QtTest>
#include <climits>
#include <set>

// Lets the Facing enum travel through QTest's data columns, which the differential and absolute
// movement tables use for their expected picture.
Q_DECLARE_METATYPE(ClockGame::Facing)

namespace {

// The playfield every test lays its level out on unless it passes its own size; its centre (400,
// 300) is the cross the tests check against.
const QSize field(800, 600);
// Sixteen two-digit numbers in order: the pair at position k is the caption of ball k, so ball 1
// reads "01" and is touched first.
const QString identity = QStringLiteral("01020304050607080910111213141516");
constexpr TColor fuchsia = 16711935; // "Rose"
constexpr TColor red = 255;          // "Rouge"

// Builds an absolute-movement level with radius-40 balls, so each ball's bounds are 80 by 80.
// Tests change single fields of the result, so each departs from this one baseline.
Clock::TConfig makeLevel(int ballNb = 4, int layout = Clock::Circle,
                         const QString& numbers = identity)
{
    Clock::TConfig level;
    level.Name = QStringLiteral("Test level");
    level.Numbers = numbers;
    level.Movement = Clock::Absolute;
    level.Speed = 10;
    level.BallSize = 40;
    level.BallNb = ballNb;
    level.TypeJeu = layout;
    level.Dist = 100;
    level.TargetColor = fuchsia;
    level.BallColor = red;
    level.NbColor = 0x00FFFF;
    return level;
}

// Lets every picture name pass the picture check, so the level loads without files on disk. The
// fixed seed makes the random draws repeat from run to run.
void prepare(ClockGame& game)
{
    game.SetPictureCheck([](const QString&) { return true; });
    game.SeedRandom(1);
}

// Integer halves round down, so an 80-pixel box at x = 360 gives centre x = 400.
QPoint centreOf(const QRect& box)
{
    return QPoint(box.x() + box.width() / 2, box.y() + box.height() / 2);
}

// The cursor that puts the character's top-left corner on `point`: the
// corner test of a disc is met there whatever the disc's size.
QPoint cursorOnto(QPoint point)
{
    // In absolute mode the character's top-left corner sits half a character left of and above the
    // cursor. Adding that half back puts the corner exactly on `point`. For the cross (400, 300)
    // the corner lands at (400, 300), while an unshifted cursor would leave it at (386, 284).
    return point +
           QPoint(ClockGame::CharacterSize.width() / 2, ClockGame::CharacterSize.height() / 2);
}

bool touchBall(ClockGame& game, int k)
{
    // Aims at the centre of the ball's current bounds. This still holds when a ball picture is
    // missing and its bounds keep UnloadedBallSize. Returns GameStep's result, which is true only
    // on the step that ends the trial.
    const QPoint cursor = cursorOnto(centreOf(game.Ball(k).Bounds));
    return game.GameStep(cursor.x(), cursor.y());
}

bool touchGun(ClockGame& game)
{
    const QPoint cursor = cursorOnto(centreOf(game.Gun().Bounds));
    return game.GameStep(cursor.x(), cursor.y());
}

// Balls are numbered from 1 to Clock::MaxBalls, not from 0. The count therefore covers unused
// slots too, which the tests expect to be hidden.
int visibleBalls(const ClockGame& game)
{
    int n = 0;
    for (int k = 1; k <= Clock::MaxBalls; ++k)
        n += game.Ball(k).Visible ? 1 : 0;
    return n;
}

} // namespace

// Each slot loads its own ClockGame. Globals such as PlateNbCapX, InitX, InitY, ConfigPath and
// CurrentPatient carry between slots unless init and cleanup reset them.
class TestClockGame : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void outOfRangeLevelNotPlayed_data();
    void outOfRangeLevelNotPlayed();

    void trialInOrder_data();
    void trialInOrder();
    void wrongBallDoesNotCount();
    void randomNumbering();
    void centreReturn();
    void standingOnTheMarkerCounts_data();
    void standingOnTheMarkerCounts();
    void lastBallEndsTrialDespiteCentre();
    void differentialSteps_data();
    void differentialSteps();
    void editorLimitsPlayable_data();
    void editorLimitsPlayable();
    void absoluteFollowsCursor_data();
    void absoluteFollowsCursor();
    void trailFollowsCharacter();
    void ringAroundTheCross();
    void numberFonts_data();
    void numberFonts();
    void loadLevelResetsTheTrial();
    void missingBallPictureStillPlays();
    void missingTargetPictureRefusesTheLevel();
    void unusableNumbersRefused();
    void stepsWithoutLevelOrAfterTheEnd();

    void wholeTrialsThroughTheFrame();
};

void TestClockGame::init()
{
    // Reset before and after each test, so a global written by one slot, such as PlateNbCapX or
    // ConfigPath, never leaks into the next slot. InitX and InitY are also zeroed explicitly here.
    DefineReset();
    InitX = InitY = 0.0;
}

void TestClockGame::cleanup()
{
    DefineReset();
    InitX = InitY = 0.0;
}

// Layout is given as a plain int (0 to 3), and the three last columns are the expected ball count,
// first ball and last ball.
void TestClockGame::trialInOrder_data()
{
    QTest::addColumn<int>("ballNb");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<int>("played");
    QTest::addColumn<int>("firstBall");
    QTest::addColumn<int>("lastBall");

    QTest::newRow("circle of 4") << 4 << 0 << identity << 4 << 1 << 4;
    QTest::newRow("circle of 16") << 16 << 0 << identity << 16 << 1 << 16;
    QTest::newRow("numbers 05 04 03 02 01: ball 5 first, ball 1 last")
        << 5 << 1 << QStringLiteral("05040302010607080910111213141516") << 5 << 5 << 1;
    QTest::newRow("posterior quarter of 3") << 3 << 2 << identity << 3 << 1 << 3;
    // Ball counts of 17, -1 and 0 all lead to a five-ball trial, and with the identity numbering
    // balls 1 to 5 are played in order.
    QTest::newRow("17 balls play 5") << 17 << 0 << identity << 5 << 1 << 5;
    QTest::newRow("-1 balls play 5") << -1 << 0 << identity << 5 << 1 << 5;
    QTest::newRow("0 balls play 5") << 0 << 3 << identity << 5 << 1 << 5;
}

void TestClockGame::trialInOrder()
{
    QFETCH(int, ballNb);
    QFETCH(int, layout);
    QFETCH(QString, numbers);
    QFETCH(int, played);
    QFETCH(int, firstBall);
    QFETCH(int, lastBall);

    ClockGame game;
    prepare(game);
    // BallOrder(r) is the ball of rank r. In the reversed-numbering row, rank 0 is ball 5, whose
    // pair is "01", and rank 4 is ball 1, whose pair is "05".
    game.LoadLevel(makeLevel(ballNb, layout, numbers), field);
    QCOMPARE(game.BallCount(), played);
    QCOMPARE(visibleBalls(game), played);
    QCOMPARE(game.TargetBall(), firstBall);
    QCOMPARE(game.Number(firstBall).Caption, QStringLiteral("01"));
    QCOMPARE(game.BallOrder(played - 1), lastBall);

    // Each round checks the colours before the touch and then the effects after it. The touched
    // ball and its number disappear, and TargetIndex counts the touches made so far.
    for (int r = 0; r < played; ++r) {
        const int k = game.TargetBall();
        // Only the ball to touch next wears the target colour.
        for (int j = 1; j <= played; ++j) {
            if (game.Ball(j).Visible)
                QCOMPARE(game.Ball(j).Picture,
                         QString::fromLatin1(j == k ? "Balle_Rose.bmp" : "Balle_Rouge.bmp"));
        }
        QCOMPARE(game.Number(k).Caption.toInt(), r + 1);
        const bool ended = touchBall(game, k);
        // Only the last touch ends the trial. With four balls the results run false, false, false,
        // true.
        QCOMPARE(ended, r == played - 1);
        QVERIFY(!game.Ball(k).Visible);
        QVERIFY(!game.Number(k).Visible);
        QCOMPARE(game.TargetIndex(), r + 1);
    }
    // With every ball touched, TargetBall reports 0 rather than a ball number.
    QCOMPARE(game.TargetBall(), 0);
    QVERIFY(game.TrialOver());
    QCOMPARE(visibleBalls(game), 0);
}

void TestClockGame::wrongBallDoesNotCount()
{
    ClockGame game;
    prepare(game);
    game.LoadLevel(makeLevel(4), field);
    // Ball 3 is not the target: the touch changes nothing, and ball 3 stays on the field.
    QVERIFY(!touchBall(game, 3));
    QCOMPARE(game.TargetIndex(), 0);
    QVERIFY(game.Ball(3).Visible);
    QVERIFY(!touchBall(game, 1));
    QCOMPARE(game.TargetIndex(), 1);
    // The cursor lands where ball 1 was, but the hidden ball no longer answers, so the index stays
    // at 1.
    QVERIFY(!touchBall(game, 1)); // a hidden ball is no target any more
    QCOMPARE(game.TargetIndex(), 1);
    QCOMPARE(game.TargetBall(), 2);
}

void TestClockGame::randomNumbering()
{
    Clock::TConfig level = makeLevel(8);
    // A random level draws its own numbering, so the Numbers string is never parsed.
    level.Random = true;
    level.Numbers = QStringLiteral("garbage"); // not read for a random level

    ClockGame game;
    prepare(game);
    // The whole touch order of each trial goes into a set. Two equal draws collapse into one
    // entry, so the final check needs at least two different orders among six trials.
    std::set<QList<int>> orders;
    for (int trial = 0; trial < 6; ++trial) {
        // SeedRandom was called only once, in prepare, so each reload continues the same random
        // sequence instead of repeating the first draw.
        game.LoadLevel(level, field); // every LoadLevel draws anew
        QStringList captions;
        QList<int> order;
        for (int k = 1; k <= 8; ++k)
            captions.append(game.Number(k).Caption);
        for (int r = 0; r < 8; ++r)
            order.append(game.BallOrder(r));
        orders.insert(order);

        QStringList sorted = captions;
        // Captions are compared as integers, because random captions carry no leading zero and a
        // text sort would put "10" before "2".
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        QCOMPARE(sorted, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"})); // no leading zero
        const int first = game.TargetBall();
        QCOMPARE(game.Number(first).Caption, QStringLiteral("1"));
        QCOMPARE(game.Ball(first).Picture, QStringLiteral("Balle_Rose.bmp"));

        for (int r = 0; r < 8; ++r)
            QCOMPARE(touchBall(game, game.TargetBall()), r == 7);
    }
    // Six draws of an 8-ball order, all equal, would mean LoadLevel kept the previous numbering.
    QVERIFY2(orders.size() > 1, "every trial draws its own numbering");
}

void TestClockGame::centreReturn()
{
    Clock::TConfig level = makeLevel(4);
    // With Center set, each touched ball must be followed by a touch of the marker (Gun) at the
    // cross before the next ball counts.
    level.Center = true;
    ClockGame game;
    prepare(game);
    game.LoadLevel(level, field);
    // The marker is laid out on the cross from the start but stays hidden until the first ball is
    // touched.
    QVERIFY(!game.Gun().Visible);
    QCOMPARE(centreOf(game.Gun().Bounds), game.Cross());

    // A counted touch that leaves the trial running sets ReturnPending and shows the marker.
    QVERIFY(!touchBall(game, 1));
    QCOMPARE(game.TargetIndex(), 1);
    QVERIFY(game.ReturnPending());
    QVERIFY(game.Gun().Visible);
    QCOMPARE(game.Ball(2).Picture, QStringLiteral("Balle_Rose.bmp")); // drawn as next meanwhile

    // The next ball already wears the target colour, yet touching it during the pending return
    // leaves both the index and the ball as they were.
    QVERIFY(!touchBall(game, 2)); // before the centre: does not count
    QCOMPARE(game.TargetIndex(), 1);
    QVERIFY(game.Ball(2).Visible);

    // Touching the marker returns false: it is not a ball and cannot end a trial. It only clears
    // the pending return and hides the marker again.
    QVERIFY(!touchGun(game));
    QVERIFY(!game.ReturnPending());
    QVERIFY(!game.Gun().Visible);
    QVERIFY(!touchBall(game, 2));
    QCOMPARE(game.TargetIndex(), 2);
}

void TestClockGame::standingOnTheMarkerCounts_data()
{
    QTest::addColumn<int>("ballSize");
    // The character centred on a disc smaller than itself has every corner
    // outside it: the patient's CoG on the saved initial position puts it
    // right over the marker, and a small ball hides under it.
    QTest::newRow("radius 10: the ball hides under the character") << 10;
    QTest::newRow("radius 20: the corners just outside") << 20;
}

void TestClockGame::standingOnTheMarkerCounts()
{
    QFETCH(int, ballSize);
    Clock::TConfig level = makeLevel(4);
    level.Center = true;
    level.BallSize = ballSize;
    ClockGame game;
    prepare(game);
    game.LoadLevel(level, field);

    // The raw ball centre is used here, with no cursorOnto, so in absolute mode the character is
    // centred on the ball. The data rows say that for radius 10 the whole ball lies under it.
    const QPoint first = centreOf(game.Ball(1).Bounds);
    QVERIFY(!game.GameStep(first.x(), first.y()));
    QCOMPARE(game.TargetIndex(), 1);
    QVERIFY(game.ReturnPending());

    // The cross as a raw cursor centres the character on the marker, which is how a patient
    // resting at the initial position arrives there.
    const QPoint rest = game.Cross();
    game.GameStep(rest.x(), rest.y());
    QVERIFY(!game.ReturnPending());
    QVERIFY(!game.Gun().Visible);

    // The next ball can be taken.
    const QPoint next = centreOf(game.Ball(game.TargetBall()).Bounds);
    // The character is again centred on a ball, this time the next target, which is taken once the
    // return has been made.
    game.GameStep(next.x(), next.y());
    QCOMPARE(game.TargetIndex(), 2);
}

void TestClockGame::lastBallEndsTrialDespiteCentre()
{
    // Three balls in the front quarter, with a centre return after each of the first two.
    Clock::TConfig level = makeLevel(3, Clock::Front);
    level.Center = true;
    ClockGame game;
    prepare(game);
    game.LoadLevel(level, field);
    QVERIFY(!touchBall(game, 1));
    QVERIFY(!touchGun(game));
    QVERIFY(!touchBall(game, 2));
    QVERIFY(!touchGun(game));
    // The last touch ends the trial at once. The marker is still shown, but no return is awaited.
    QVERIFY(touchBall(game, 3)); // the marker shows, but the trial is over
    QVERIFY(game.Gun().Visible);
    QVERIFY(game.TrialOver());
}

void TestClockGame::differentialSteps_data()
{
    QTest::addColumn<int>("plateNbCapX");
    QTest::addColumn<double>("initX");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<ClockGame::Facing>("facing");

    using F = ClockGame::Facing;
    // 48 sensors, initial position 24/24: the reference is (400, 300); the
    // character starts at (386, 284).
    QTest::newRow("one step down right")
        << 48 << 24.0 << 5 << QPoint(500, 400) << 1 << QPoint(391, 289) << F::Right;
    // Speed 5 moves the character 5 pixels on each axis per step: (386, 284) plus 5 times (5, 5)
    // gives (411, 309).
    QTest::newRow("five steps, 5 pixels each")
        << 48 << 24.0 << 5 << QPoint(500, 400) << 5 << QPoint(411, 309) << F::Right;
    // After enough steps the corner stops at (772, 567), the lowest-right position the clamping
    // allows on the 800 by 600 field.
    QTest::newRow("held at the lower right border")
        << 48 << 24.0 << 5 << QPoint(500, 400) << 400 << QPoint(772, 567) << F::Right;
    // Cursor x equals the reference x, so only y moves: 284 minus 3 times 5 gives 269.
    QTest::newRow("on the reference in X: X stays")
        << 48 << 24.0 << 5 << QPoint(400, 100) << 3 << QPoint(386, 269) << F::Right;
    // Y is held at 0 at the top, while x, on the reference, stays at 386.
    QTest::newRow("held at the top")
        << 48 << 24.0 << 5 << QPoint(400, 100) << 400 << QPoint(386, 0) << F::Right;
    // Cursor x is left of the reference, so the character moves left: 386 minus 15 gives 371, and
    // the picture turns to face left.
    QTest::newRow("left, Y on the reference")
        << 48 << 24.0 << 5 << QPoint(0, 300) << 3 << QPoint(371, 284) << F::Left;
    QTest::newRow("held at the left border")
        << 48 << 24.0 << 5 << QPoint(0, 300) << 400 << QPoint(0, 284) << F::Left;
    // On the reference the character stands still and keeps its starting picture, Right.
    QTest::newRow("on the reference: still")
        << 48 << 24.0 << 5 << QPoint(400, 300) << 10 << QPoint(386, 284) << F::Right;
    // The reference follows the initial position: at 12/48 it is x = 200.
    QTest::newRow("reference from the initial position")
        << 48 << 12.0 << 7 << QPoint(300, 300) << 2 << QPoint(400, 284) << F::Right;
    // No plate model: the reference falls back to the playfield's centre.
    QTest::newRow("no sensor count: centre, still")
        << 0 << 24.0 << 5 << QPoint(400, 300) << 10 << QPoint(386, 284) << F::Right;
    // With no sensor count the reference is (400, 300). Cursor x 399 is one pixel left of it, so
    // two steps of 5 take 386 to 376.
    QTest::newRow("no sensor count: centre, left")
        << 0 << 24.0 << 5 << QPoint(399, 300) << 2 << QPoint(376, 284) << F::Left;
    // A huge speed never reaches the game (see outOfRangeLevelNotPlayed);
    // the character's own arithmetic holds it (tst_runner).
}

void TestClockGame::differentialSteps()
{
    QFETCH(int, plateNbCapX);
    QFETCH(double, initX);
    QFETCH(int, speed);
    QFETCH(QPoint, cursor);
    QFETCH(int, steps);
    QFETCH(QPoint, topLeft);
    QFETCH(ClockGame::Facing, facing);

    // Reference x is InitX divided by PlateNbCapX, times the field width: 24 / 48 of 800 is 400.
    // The 12.0 row gives 200, so cursor x 300 steps right by 7 twice, from 386 to 400.
    PlateNbCapX = plateNbCapX;
    InitX = initX;
    InitY = 24.0;
    // Both differential modes must move the character the same way; the trailing one only adds a
    // trail.
    for (const int movement : {int(Clock::Differential), int(Clock::DifferentialTrailing)}) {
        Clock::TConfig level = makeLevel(4);
        level.Movement = movement;
        level.Speed = speed;
        // Brings the balls out of the character's path, so no step touches a ball.
        level.Dist = 20; // balls out of the character's way
        ClockGame game;
        prepare(game);
        game.LoadLevel(level, field);
        // Whatever the reference, the character starts centred on the cross, and only the steps
        // depend on InitX and PlateNbCapX.
        QCOMPARE(game.Figure(0).Bounds.topLeft(), QPoint(386, 284));
        for (int i = 0; i < steps; ++i)
            game.GameStep(cursor.x(), cursor.y());
        QCOMPARE(game.Figure(0).Bounds.topLeft(), topLeft);
        QCOMPARE(game.Figure(0).Picture, facing);
        QCOMPARE(game.Figure(0).Bounds.size(), ClockGame::CharacterSize);
    }
}

void TestClockGame::editorLimitsPlayable_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("ballNb");
    QTest::addColumn<int>("ballSize");
    QTest::addColumn<int>("dist");
    QTest::addColumn<int>("speed");
    // Limits computed for the smallest playfield the window allows. The rows take each distance
    // bound together with the largest and smallest ball sizes, and the speed is the top one
    // allowed for that ball size.
    const Clock::PlayableLimits limits = Clock::Playable(GameWindow::SmallestPlayfield);
    const int small = limits.MinBallSize;
    const int large = limits.MaxBallSize;
    for (int dist : {limits.MinDist, limits.MaxDist}) {
        QTest::addRow("circle of 16, smallest balls, distance %d", dist)
            << int(Clock::Circle) << 16 << small << dist << limits.MaxSpeed(small);
        QTest::addRow("circle of 16, largest balls, distance %d", dist)
            << int(Clock::Circle) << 16 << large << dist << limits.MaxSpeed(large);
        QTest::addRow("front quarter of 5, smallest balls, distance %d", dist)
            << int(Clock::Front) << 5 << small << dist << limits.MaxSpeed(small);
        QTest::addRow("right quarter of 3, size 20, distance %d", dist)
            << int(Clock::Right) << 3 << 20 << dist << limits.MaxSpeed(20);
    }
    // The slowest speed with the largest balls and the largest distance is the longest walk per
    // ball.
    QTest::newRow("posterior quarter of 5, largest balls, slowest step")
        << int(Clock::Posterior) << 5 << large << limits.MaxDist << limits.MinSpeed;
}

// Every ball of a level at the editor's limits stands whole on the smallest
// playfield, and a patient steering the character in a differential mode
// (it moves Speed pixels on each axis at every tick, never standing still)
// touches them all.
void TestClockGame::editorLimitsPlayable()
{
    QFETCH(int, layout);
    QFETCH(int, ballNb);
    QFETCH(int, ballSize);
    QFETCH(int, dist);
    QFETCH(int, speed);
    const QSize playfield = GameWindow::SmallestPlayfield;
    // Zero sensors makes the reference the playfield's centre, which the steering below relies on.
    PlateNbCapX = 0;
    ClockGame game;
    prepare(game);
    Clock::TConfig level = makeLevel(ballNb, layout);
    level.Movement = Clock::Differential;
    level.BallSize = ballSize;
    level.Dist = dist;
    level.Speed = speed;
    game.LoadLevel(level, playfield);
    // Every laid-out ball must fit inside the playfield and keep the full diameter 2 * ballSize; a
    // clipped or shrunk ball fails here.
    for (int k = 1; k <= ballNb; ++k) {
        QVERIFY2(QRect(QPoint(0, 0), playfield).contains(game.Ball(k).Bounds),
                 qPrintable(QStringLiteral("ball %1").arg(k)));
        QCOMPARE(game.Ball(k).Bounds.size(), QSize(2 * ballSize, 2 * ballSize));
    }

    // Without a plate model the reference is the playfield's centre: one
    // pixel off it on each axis sets the direction of the step.
    const QPoint reference(playfield.width() / 2, playfield.height() / 2);
    const QSize character = ClockGame::CharacterSize;
    // Budget of ticks per ball: four times the playfield's perimeter half, divided by the step.
    // For an 800 by 600 field at speed 10 this gives 4 * 1400 / 10 + 16 = 576 ticks.
    const int ticksPerBall = 4 * (playfield.width() + playfield.height()) / speed + 16;
    bool over = false;
    // Steers towards the current target until it counts, then moves on. If GameStep reports the
    // end, the outer loop stops as well.
    while (!over && game.TargetIndex() < game.BallCount()) {
        const int rank = game.TargetIndex();
        const TZone ball = game.Ball(game.TargetBall()).Zone();
        const QPoint centre((ball.X1 + ball.X2) / 2, (ball.Y1 + ball.Y2) / 2);
        // The corner of the character on the ball's side of the playfield
        // is steered onto the ball's centre.
        const QPoint corner(centre.x() <= playfield.width() / 2 ? 0 : character.width(),
                            centre.y() <= playfield.height() / 2 ? 0 : character.height());
        // Stops as soon as the index moves past this rank, the trial ends or the budget runs out.
        // A missed ball then shows in the check after the loop.
        for (int tick = 0; tick < ticksPerBall && game.TargetIndex() == rank && !over; ++tick) {
            const QPoint at = game.Figure(0).Bounds.topLeft() + corner;
            // The offset is never zero, so each tick moves the character one full step on both
            // axes, overshooting and coming back around the target point.
            const int dx = centre.x() > at.x() ? 1 : -1;
            const int dy = centre.y() > at.y() ? 1 : -1;
            // In differential mode only the side of the reference the cursor is on matters. A
            // cursor one pixel off sets the direction, and the level's speed sets the distance.
            over = game.GameStep(reference.x() + dx, reference.y() + dy);
        }
        // Fails with the rank that could not be reached inside the tick budget.
        QVERIFY2(game.TargetIndex() > rank,
                 qPrintable(QStringLiteral("ball of rank %1 never touched").arg(rank)));
    }
    // The walk must end through GameStep's own end signal, not only through the index reaching the
    // count.
    QVERIFY(over);
    QVERIFY(game.TrialOver());
}

void TestClockGame::absoluteFollowsCursor_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<ClockGame::Facing>("facing");

    using F = ClockGame::Facing;
    QTest::newRow("left half faces left") << QPoint(100, 100) << QPoint(86, 84) << F::Left;
    QTest::newRow("right half faces right") << QPoint(700, 500) << QPoint(686, 484) << F::Right;
    // Both axes are clamped: x to 0 and y to 567. The cursor's x, left of centre, still chooses
    // the Left picture.
    QTest::newRow("held inside: far below left")
        << QPoint(-1000, 5000) << QPoint(0, 567) << F::Left;
    QTest::newRow("held inside: upper right") << QPoint(800, 0) << QPoint(772, 0) << F::Right;
    // Cursor y 583 less 16 gives 567, already on the lower limit. X 400 is not in the right half,
    // so the picture faces left.
    QTest::newRow("bottom edge exactly") << QPoint(400, 583) << QPoint(386, 567) << F::Left;
}

void TestClockGame::absoluteFollowsCursor()
{
    QFETCH(QPoint, cursor);
    QFETCH(QPoint, topLeft);
    QFETCH(ClockGame::Facing, facing);

    Clock::TConfig level = makeLevel(4);
    level.Dist = 20;
    ClockGame game;
    prepare(game);
    game.LoadLevel(level, field);
    // A single absolute step moves the character straight to the cursor, with no gradual approach.
    game.GameStep(cursor.x(), cursor.y());
    QCOMPARE(game.Figure(0).Bounds.topLeft(), topLeft);
    QCOMPARE(game.Figure(0).Picture, facing);
    // Without a trail, the hidden first trail image stays on the cross.
    QVERIFY(!game.Figure(1).Visible);
    // The first trail image stays where LoadLevel put it, because in a mode without a trail it is
    // never moved.
    QCOMPARE(game.Figure(1).Bounds.topLeft(), QPoint(386, 284));
}

void TestClockGame::trailFollowsCharacter()
{
    Clock::TConfig level = makeLevel(4);
    level.Movement = Clock::AbsoluteTrailing;
    level.Dist = 20;
    ClockGame game;
    prepare(game);
    game.LoadLevel(level, field);
    // In a trailing mode all trail images start visible on the cross, from index 0 (the character)
    // through TrailLength.
    for (int i = 0; i <= ClockGame::TrailLength; ++i) {
        QVERIFY(game.Figure(i).Visible);
        QCOMPARE(game.Figure(i).Bounds.topLeft(), QPoint(386, 284));
    }
    // Cursor x values of 700, 650, 600, 550, 500 and 560 put the corner at 686, 636, 586, 536, 486
    // and 546, each 14 pixels left of the cursor.
    const QList<QPoint> path{{700, 100}, {650, 100}, {600, 100},
                             {550, 100}, {500, 100}, {560, 100}};
    for (const QPoint& p : path)
        game.GameStep(p.x(), p.y());
    // The trail shows the four previous positions, most recent first.
    QCOMPARE(game.Figure(0).Bounds.topLeft(), QPoint(546, 84));
    // Figure 1 is the step before the last one (x 486), Figure 2 the one before that (536), and
    // Figure 4 is 636, from the second step.
    QCOMPARE(game.Figure(1).Bounds.topLeft(), QPoint(486, 84));
    QCOMPARE(game.Figure(2).Bounds.topLeft(), QPoint(536, 84));
    QCOMPARE(game.Figure(4).Bounds.topLeft(), QPoint(636, 84));
    // With a trail the picture follows the last move, not the half of the
    // playfield: right after moving right, left just before.
    QCOMPARE(game.Figure(0).Picture, ClockGame::Facing::Right);
    QCOMPARE(game.Figure(1).Picture, ClockGame::Facing::Left);

    // Reloading the same level in a mode without a trail hides every trail image again.
    level.Movement = Clock::Absolute;
    game.LoadLevel(level, field);
    for (int i = 1; i <= ClockGame::TrailLength; ++i)
        QVERIFY(!game.Figure(i).Visible);
}

void TestClockGame::ringAroundTheCross()
{
    ClockGame game;
    prepare(game);
    // Circle of 4: balls 1, 2, 3, 4 below, left of, above and right of the centre.
    game.LoadLevel(makeLevel(4, Clock::Circle), field);
    const QPoint cross = game.Cross();
    QCOMPARE(cross, QPoint(400, 300));
    // Ball 1 sits 250 pixels below the cross in an 80 by 80 box, so its centre is (400, 550).
    QCOMPARE(game.Ball(1).Bounds, QRect(360, 510, 80, 80));
    QCOMPARE(centreOf(game.Ball(1).Bounds).x(), cross.x());
    QCOMPARE(centreOf(game.Ball(2).Bounds), QPoint(50, 300));
    QCOMPARE(centreOf(game.Ball(3).Bounds), QPoint(400, 50));
    QCOMPARE(centreOf(game.Ball(4).Bounds), QPoint(750, 300));

    // Quarter layouts with 3 balls: ball 2 on the quarter's axis.
    game.LoadLevel(makeLevel(3, Clock::Front), field);
    // With three balls in a quarter layout, the middle ball sits on that quarter's axis 250 pixels
    // from the cross, as the circle's balls do at Dist 100.
    QCOMPARE(centreOf(game.Ball(2).Bounds), QPoint(400, 50));
    game.LoadLevel(makeLevel(3, Clock::Posterior), field);
    QCOMPARE(centreOf(game.Ball(2).Bounds), QPoint(400, 550));
    game.LoadLevel(makeLevel(3, Clock::Left), field);
    QCOMPARE(centreOf(game.Ball(2).Bounds), QPoint(50, 300));
    game.LoadLevel(makeLevel(3, Clock::Right), field);
    QCOMPARE(centreOf(game.Ball(2).Bounds), QPoint(750, 300));
    // Slot 4 was used by the previous four-ball load, so a three-ball reload must hide both its
    // ball and its number.
    QVERIFY(!game.Ball(4).Visible);
    QVERIFY(!game.Number(4).Visible);
}

void TestClockGame::numberFonts_data()
{
    QTest::addColumn<int>("ballSize");
    QTest::addColumn<int>("points");
    // Only these four radii have their own font size. Any other radius, such as 35, falls back to
    // 10 points.
    QTest::newRow("20") << 20 << 10;
    QTest::newRow("30") << 30 << 13;
    QTest::newRow("40") << 40 << 16;
    QTest::newRow("50") << 50 << 20;
    QTest::newRow("other") << 35 << 10;
}

void TestClockGame::numberFonts()
{
    QFETCH(int, ballSize);
    QFETCH(int, points);
    Clock::TConfig level = makeLevel(4);
    level.BallSize = ballSize;
    ClockGame game;
    prepare(game);
    game.LoadLevel(level, field);
    for (int k = 1; k <= 4; ++k) {
        QCOMPARE(game.Number(k).FontPoints, points);
        // The number colour is the level's NbColor, whatever the ball size.
        QCOMPARE(game.Number(k).Color, TColor(0x00FFFF));
        QCOMPARE(game.Ball(k).Bounds.size(), QSize(2 * ballSize, 2 * ballSize));
    }
}

void TestClockGame::loadLevelResetsTheTrial()
{
    Clock::TConfig level = makeLevel(4);
    level.Center = true;
    level.ShowGrid = true;
    ClockGame game;
    prepare(game);
    game.LoadLevel(level, field);
    QVERIFY(game.GridVisible());
    // With Center set, this touch leaves a return pending and the marker shown. The reload below
    // must clear both.
    touchBall(game, 1);
    // Each SecondsTick adds one to the points text, so two ticks give "2".
    game.SecondsTick();
    game.SecondsTick();
    QCOMPARE(game.PointsText(), QStringLiteral("2"));

    // Reloading the same level starts a fresh trial: points, index, pending return, marker, balls,
    // character position and colours all go back to their starting state.
    game.LoadLevel(level, field);
    QCOMPARE(game.PointsText(), QStringLiteral("0"));
    QCOMPARE(game.TargetIndex(), 0);
    QVERIFY(!game.ReturnPending());
    QVERIFY(!game.Gun().Visible);
    QCOMPARE(visibleBalls(game), 4);
    QCOMPARE(game.Figure(0).Bounds.topLeft(), QPoint(386, 284));
    QCOMPARE(game.Ball(2).Picture, QStringLiteral("Balle_Rouge.bmp"));

    level.ShowGrid = false;
    // A new size lays everything out again around the new centre: the cross moves to (500, 350)
    // and the character to (486, 334).
    game.LoadLevel(level, QSize(1000, 700)); // a resize lays the level out again
    QVERIFY(!game.GridVisible());
    QCOMPARE(game.Cross(), QPoint(500, 350));
    QCOMPARE(game.Figure(0).Bounds.topLeft(), QPoint(486, 334));
}

void TestClockGame::missingBallPictureStillPlays()
{
    ClockGame game;
    // The check accepts only the target picture, so a ball whose picture is red-only loses its
    // picture. This test skips prepare, and the random seed plays no part because the numbering is
    // fixed.
    game.SetPictureCheck(
        [](const QString& name) { return name == QLatin1String("Balle_Rose.bmp"); });
    game.LoadLevel(makeLevel(4), field);
    // The ball images keep their first size; the balls still count.
    QCOMPARE(game.Ball(2).Bounds.size(), ClockGame::UnloadedBallSize);
    // A ball whose picture is refused gets an empty picture name and keeps the unloaded size,
    // instead of the level being refused.
    QCOMPARE(game.Ball(2).Picture, QString());
    QCOMPARE(game.Ball(1).Picture, QStringLiteral("Balle_Rose.bmp"));
    // touchBall aims at the centre of these smaller bounds, and the balls still count in order,
    // the fourth ending the trial.
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(touchBall(game, k), k == 4);
}

void TestClockGame::missingTargetPictureRefusesTheLevel()
{
    // The real pictures of an installation, found without regard to case.
    TestInstallation installation;
    // Real bitmaps on disk replace the picture check. The second name is written in other letter
    // case, and the level still loads, so the lookup ignores case.
    installation.write(QStringLiteral("Config/Balle_Rose.bmp"), TestBitmap());
    installation.write(QStringLiteral("Config/balle_rouge.BMP"), TestBitmap());
    // ConfigPath is a global, and the picture names are appended to it, which is why it ends in a
    // slash.
    ConfigPath = installation.filePath(QStringLiteral("Config")) + QLatin1Char('/');

    ClockGame game;
    game.LoadLevel(makeLevel(4), field);
    QVERIFY(game.HasLevel());
    // With real pictures each ball gets its full 80-pixel size.
    QCOMPARE(game.Ball(2).Bounds.size(), QSize(80, 80));

    QVERIFY(QFile::remove(installation.filePath(QStringLiteral("Config/Balle_Rose.bmp"))));
    // A missing target picture throws an AppError instead of laying the level out. The message
    // starts with "File missing - " and ends with the file name.
    try {
        game.LoadLevel(makeLevel(4), field);
        QFAIL("a level whose target picture is missing cannot be laid out");
    } catch (const AppError& error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("File missing - ")),
                 qPrintable(error.message()));
        QVERIFY2(error.message().endsWith(QStringLiteral("Balle_Rose.bmp")),
                 qPrintable(error.message()));
    }
    // The failed load also drops the level that was playing before it, and GameStep then returns
    // false.
    QVERIFY(!game.HasLevel());
    QVERIFY(!game.GameStep(400, 300));
}

void TestClockGame::unusableNumbersRefused()
{
    ClockGame game;
    prepare(game);
    game.LoadLevel(makeLevel(4), field);
    QVERIFY(game.HasLevel());
    try {
        // Repeated numbers, such as four "01" pairs, cannot give a single touch order, so the
        // level is refused.
        game.LoadLevel(makeLevel(4, Clock::Circle, QStringLiteral("01010101")), field);
        QFAIL("a numbering that repeats a number cannot be played");
    } catch (const AppError& error) {
        // The message names the level in double quotes.
        QVERIFY2(error.message().contains(QStringLiteral("\"Test level\"")),
                 qPrintable(error.message()));
    }
    // No step runs on the half-loaded level.
    QVERIFY(!game.HasLevel());
    QVERIFY(!game.GameStep(400, 300));
    QCOMPARE(game.TargetBall(), 0);
}

void TestClockGame::outOfRangeLevelNotPlayed_data()
{
    // A hand-edited level beyond the values its editor takes.
    QTest::addColumn<int>("movement");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("ballSize");
    QTest::addColumn<int>("dist");
    QTest::addColumn<QString>("reason");
    // Builds the expected reason from the same message table the game uses: the range's name, the
    // value, and the allowed bounds.
    const auto out = [](const char* name, int value, int min, int max) {
        return Msg::tr(Msg::LevelValueOutOfRange)
            .arg(Msg::tr(name), QString::number(value), QString::number(min),
                 QString::number(max));
    };
    // For this 800 by 600 field the message must give 0 to 110 for the distance, 1 to 172 for the
    // ball size, and 1 to 40 for the speed.
    QTest::newRow("distance 999") << int(Clock::Absolute) << 10 << 40 << 999
                                  << out(Msg::RangeDistance, 999, 0, 110);
    QTest::newRow("ball size 0") << int(Clock::Absolute) << 10 << 0 << 100
                                 << out(Msg::RangeBallSize, 0, 1, 172);
    QTest::newRow("huge speed") << int(Clock::Differential) << INT_MAX << 40 << 100
                                << out(Msg::RangeSpeed, INT_MAX, 1, 40);
    QTest::newRow("speed 0") << int(Clock::DifferentialTrailing) << 0 << 40 << 100
                             << out(Msg::RangeSpeed, 0, 1, 40);
}

void TestClockGame::outOfRangeLevelNotPlayed()
{
    QFETCH(int, movement);
    QFETCH(int, speed);
    QFETCH(int, ballSize);
    QFETCH(int, dist);
    QFETCH(QString, reason);
    ClockGame game;
    prepare(game);
    game.LoadLevel(makeLevel(4), field);
    Clock::TConfig level = makeLevel(4);
    level.Movement = movement;
    level.Speed = speed;
    level.BallSize = ballSize;
    level.Dist = dist;
    try {
        game.LoadLevel(level, field);
        QFAIL("a level out of its ranges is not played");
    } catch (const AppError& error) {
        // The whole message is compared: the level's name and the reason, set into the
        // unplayable-level text.
        QCOMPARE(error.message(), Msg::tr(Msg::LevelUnplayable).arg("Test level", reason));
    }
    // As with the other refusals, the previous good level is gone and steps do nothing.
    QVERIFY(!game.HasLevel());
    QVERIFY(!game.GameStep(400, 300));
}

void TestClockGame::stepsWithoutLevelOrAfterTheEnd()
{
    ClockGame game;
    prepare(game);
    QVERIFY(!game.GameStep(0, 0)); // nothing selected yet
    game.LoadLevel(makeLevel(3, Clock::Left), field);
    touchBall(game, 1);
    touchBall(game, 2);
    // The third touch of a three-ball level returns the end signal exactly once.
    QVERIFY(touchBall(game, 3));
    // A stray tick after the end neither ends the trial again nor reads
    // beyond the balls.
    QVERIFY(!touchBall(game, 3));
    // The index stays at the ball count, so the extra step neither goes past the balls nor counts
    // twice.
    QCOMPARE(game.TargetIndex(), 3);
    // Clear drops the level, so HasLevel is false again as before the first load.
    game.Clear();
    QVERIFY(!game.HasLevel());
}

void TestClockGame::wholeTrialsThroughTheFrame()
{
    // The window's part, played by the test: FormShow, Start, the 50 ms
    // sampling ticks and the 1000 ms seconds ticks, EndTrial with its row
    // and answer. The cursor glides 12 pixels per tick towards the next
    // target (or the marker), with one zero sample every 7 ticks.
    CurrentPatient = 31;
    // A manual clock set to a fixed moment makes the DATE_JEU and TIME of each row predictable. It
    // moves only when advanceMs is called.
    ManualWallClock clock(QDateTime(QDate(2026, 4, 2), QTime(14, 30, 0)));
    Clock::TConfig level = makeLevel(8);
    level.Center = true;

    // Frame state for the clock game. It decides when ticks play, when a trial has ended, and
    // which phase comes next.
    GameFrameState frame(ClockFrame);
    ClockGame game;
    prepare(game);
    QList<TrialRow> rows;

    frame.FormShow(true);
    game.LoadLevel(level, field);

    // Plays one trial the way the window's timers would. It returns the number of ticks used,
    // which the score check converts to seconds.
    auto runTrial = [&]() -> int {
        QPoint cursor = game.Cross();
        int tick = 0;
        // The loop runs until the frame turns its timers off after TrialEnded. The 100000 cap only
        // stops a trial that never ends.
        for (; tick < 100000 && frame.TimersOn(); ++tick) {
            clock.advanceMs(ClockFrame.TimerIntervalMs);
            // With 50 ms sampling and 1000 ms seconds ticks, every 20th tick is a second: 250
            // ticks give 12 SecondsTicks and a score of "12".
            if ((tick + 1) % (ClockFrame.SecondsIntervalMs / ClockFrame.TimerIntervalMs) == 0)
                game.SecondsTick();
            // One tick in seven, the fourth of each run, feeds a zero sample. If TickPlays refuses
            // it, that tick moves nothing, but the time still runs.
            const bool zeroSample = tick % 7 == 3;
            if (!frame.TickPlays(zeroSample ? 0.0f : 1.0f, 1.0f))
                continue;
            // During a pending return the aim is the marker; otherwise it is the current target
            // ball.
            const QRect goal =
                game.ReturnPending() ? game.Gun().Bounds : game.Ball(game.TargetBall()).Bounds;
            const QPoint aim = cursorOnto(centreOf(goal));
            const QPoint delta = aim - cursor;
            // Moves the cursor at most 12 pixels per axis towards the aim, so a far target takes
            // many ticks.
            cursor += QPoint(std::clamp(delta.x(), -12, 12), std::clamp(delta.y(), -12, 12));
            // The step that ends the trial is the one that writes the row. TrialEnded is called
            // first, so the frame stops the timers and the loop ends.
            if (game.GameStep(cursor.x(), cursor.y())) {
                frame.TrialEnded();
                rows.append(MakeTrialRow(ClockFrame.Type, level.Name, game.PointsText()));
            }
        }
        return tick;
    };

    // Start must both start the frame and ask for the level to be loaded, which the test does
    // next.
    auto start = frame.Start();
    QVERIFY(start.Started && start.LoadLevel);
    game.LoadLevel(level, field);
    const int ticks = runTrial();
    QCOMPARE(frame.Phase(), FramePhase::GameOver);
    QCOMPARE(rows.size(), 1);
    // SecondsTick comes every 20 ticks, so the points text equals the whole ticks divided by 20.
    QCOMPARE(rows[0].SCORE, QString::number(ticks / 20)); // whole seconds elapsed
    QVERIFY(ticks / 20 > 0);
    QCOMPARE(rows[0].FK_PAT, 31);
    QCOMPARE(rows[0].TYPE, 1);
    QCOMPARE(rows[0].NIVEAU, QStringLiteral("Test level"));
    QCOMPARE(rows[0].DATE_JEU, QStringLiteral("04/02/2026"));
    // The time is read from the manual clock after the trial, so it includes every advanceMs call
    // made during play.
    QCOMPARE(rows[0].TIME, WallClock::Now().time().toString(QStringLiteral("hh:mm:ss")));

    // Yes: the same level from a fresh playfield; its own row.
    frame.GameOverAnswered(true);
    game.LoadLevel(level, field);
    QCOMPARE(game.PointsText(), QStringLiteral("0"));
    runTrial();
    QCOMPARE(rows.size(), 2);
    // The clock kept running through the first trial, so the second row carries a later time.
    QVERIFY(rows[1].TIME != rows[0].TIME);

    // No, then a trial stopped half-way: no row.
    frame.GameOverAnswered(false);
    // After a No the frame's next Start asks whether to replay, and Start(true) answers it.
    QVERIFY(frame.StartAsksReplay());
    start = frame.Start(true);
    QVERIFY(start.Started);
    game.LoadLevel(level, field);
    for (int i = 0; i < 10; ++i)
        game.GameStep(400, 300);
    // Stopping in the middle of a trial finishes the frame without TrialEnded, so no third row is
    // written.
    frame.Stop();
    QCOMPARE(frame.Phase(), FramePhase::Finished);
    QCOMPARE(rows.size(), 2);
}

QTEST_GUILESS_MAIN(TestClockGame)
#include "tst_clockgame.moc"
