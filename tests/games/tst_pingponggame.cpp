// Ping-pong played on the rules class, without a window: the ball's moves,
// the bricks, the bat's thirds, the walls, the lost balls and whole games.

#include "AppError.h"
#include "Define.h"
#include "GameFrame.h"
#include "ManualWallClock.h"
#include "SurfaceMapping.h"
#include "TrialRow.h"
#include "pingpong/PingPongGame.h"

#include <QtTest>

Q_DECLARE_METATYPE(PingPongGame::Step)

namespace {

const QSize field(800, 600);
constexpr int BatTop = 600 - PingPongGame::BatHeight - PingPongGame::BatAboveFloor; // 565
constexpr int Ball = 33;

PingPong::TConfig makeLevel(int bricks = 7, int balls = 3, int speed = 10, int batWidth = 40,
                            int slope = 45, int position = PingPong::Center)
{
    PingPong::TConfig level;
    level.Name = QStringLiteral("Test level");
    level.NbBricks = bricks;
    level.NbBalls = balls;
    level.BallSpeed = speed;
    level.BatWidth = batWidth;
    level.Slope = slope;
    level.Position = position;
    level.BrickColor = 16711680;
    return level;
}

void prepare(PingPongGame& game)
{
    game.SetPictureCheck([](const QString&) { return true; });
}

int shownBricks(const PingPongGame& game)
{
    int n = 0;
    for (int i = 0; i < PingPong::MaxBricks; ++i)
        n += game.Brick(i).Visible ? 1 : 0;
    return n;
}

// Knocks brick i out with one step of a ball flying straight up under its
// middle (the level's speed from below the brick's reach). A ball that
// reaches a brick reaches every brick above it in its column as well, so
// tests knock a wall out from its bottom row up.
PingPongGame::Step hitBrick(PingPongGame& game, int i)
{
    const QRect brick = game.Brick(i).Bounds;
    const int left = brick.x() + brick.width() / 2 - Ball / 2;
    game.PlaceBall(QPoint(left, brick.y() + Ball + game.Level().BallSpeed), -90);
    return game.GameStep();
}

// Drops the ball onto the floor far from the bat.
PingPongGame::Step missBall(PingPongGame& game)
{
    game.PlaceBat(0);
    game.PlaceBall(QPoint(700, field.height() - Ball - 5), 90);
    return game.GameStep();
}

} // namespace

class TestPingPongGame : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void levelLayout_data();
    void levelLayout();
    void move_data();
    void move();
    void brickReach_data();
    void brickReach();
    void twoBricksInOneStep();
    void batThirds_data();
    void batThirds();
    void walls_data();
    void walls();
    void slope90StraightUpAndBack();
    void lastBrickRebuildsTheWall_data();
    void lastBrickRebuildsTheWall();
    void moveBat_data();
    void moveBat();
    void lostBallsToGameOver();
    void missingBrickPictureRefusesTheLevel();
    void wildLevelStaysOnThePlayfield();

    void wholeGameThroughTheFrame();
};

void TestPingPongGame::init()
{
    DefineReset();
}

void TestPingPongGame::cleanup()
{
    DefineReset();
}

void TestPingPongGame::levelLayout_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("ballLeft");
    QTest::newRow("left") << int(PingPong::Left) << 10;
    QTest::newRow("right") << int(PingPong::Right) << 800 - 33 - 10;
    QTest::newRow("centre") << int(PingPong::Center) << (800 - 33) / 2;
}

void TestPingPongGame::levelLayout()
{
    QFETCH(int, position);
    QFETCH(int, ballLeft);
    PingPongGame game;
    prepare(game);
    game.LoadLevel(makeLevel(14, 4, 10, 50, 30, position), field);
    QVERIFY(game.HasLevel());

    // Four rows of seven, (800 - 72) / 7 = 104 pixels wide, 6 apart.
    QCOMPARE(game.Brick(0).Bounds, QRect(18, 18, 104, 28));
    QCOMPARE(game.Brick(8).Bounds, QRect(18 + 110, 18 + 34, 104, 28));
    QCOMPARE(game.Brick(27).Bounds, QRect(18 + 6 * 110, 18 + 3 * 34, 104, 28));
    QCOMPARE(shownBricks(game), 14);
    QVERIFY(game.Brick(13).Visible && !game.Brick(14).Visible);
    QCOMPARE(game.Brick(0).Picture, QStringLiteral("Brique_Bleu.bmp"));

    // The bat: three times 50, centred, 10 above the floor.
    QCOMPARE(game.Bat().Bounds, QRect((800 - 150) / 2, BatTop, 150, 25));
    QCOMPARE(game.Ball().Bounds, QRect(ballLeft, BatTop - 33, 33, 33));
    QVERIFY(game.Ball().Visible);
    QCOMPARE(game.BallAngle(), -30);
    QCOMPARE(game.NbLives(), 4);
    for (int i = 0; i < PingPong::MaxBalls; ++i)
        QCOMPARE(game.LifeVisible(i), i < 4);
    QCOMPARE(game.PointsText(), QStringLiteral("0"));
}

void TestPingPongGame::move_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QPoint>("moved");
    // Each product rounded on its own, halves to the even neighbour.
    QTest::newRow("60 degrees at speed 1: half a pixel sideways rounds to 0")
        << -60 << 1 << QPoint(0, -1);
    QTest::newRow("30 degrees at speed 1: half a pixel down rounds to 0")
        << 30 << 1 << QPoint(1, 0);
    QTest::newRow("120 degrees at speed 3: -1.5 rounds to -2") << 120 << 3 << QPoint(-2, 3);
    QTest::newRow("-150 degrees at speed 5: -2.5 rounds to -2") << -150 << 5 << QPoint(-4, -2);
    QTest::newRow("straight up at speed 20") << -90 << 20 << QPoint(0, -20);
    QTest::newRow("45 degrees at speed 10") << 45 << 10 << QPoint(7, 7);
    QTest::newRow("180 degrees: left") << 180 << 15 << QPoint(-15, 0);
    QTest::newRow("-75 degrees at speed 15") << -75 << 15 << QPoint(4, -14);
}

void TestPingPongGame::move()
{
    QFETCH(int, angle);
    QFETCH(int, speed);
    QFETCH(QPoint, moved);
    PingPongGame game;
    prepare(game);
    game.LoadLevel(makeLevel(0, 3, speed), field);
    const QPoint from(400, 300);
    game.PlaceBall(from, angle);
    QCOMPARE(game.GameStep(), PingPongGame::Step::Playing);
    QCOMPARE(game.Ball().Bounds.topLeft() - from, moved);
    QCOMPARE(game.BallAngle(), angle);
}

void TestPingPongGame::brickReach_data()
{
    QTest::addColumn<QPoint>("ball"); // top-left after the move (speed 0)
    QTest::addColumn<bool>("hit");
    // Brick 1 spans 128..232 across and starts at 18; the ball is 33 high.
    QTest::newRow("ball top at brick top + ball height") << QPoint(160, 18 + 33) << true;
    QTest::newRow("one pixel lower") << QPoint(160, 18 + 34) << false;
    QTest::newRow("right edge touching the brick's left") << QPoint(128 - 33, 40) << true;
    QTest::newRow("a pixel left of it, in the gap") << QPoint(128 - 34, 40) << false;
    QTest::newRow("left edge touching the brick's right") << QPoint(232, 40) << true;
}

void TestPingPongGame::brickReach()
{
    QFETCH(QPoint, ball);
    QFETCH(bool, hit);
    PingPongGame game;
    prepare(game);
    // Only brick 1 stands (the others are knocked out first).
    game.LoadLevel(makeLevel(3, 3, 0), field);
    game.PlaceBall(QPoint(game.Brick(0).Bounds.x() + 30, 18 + 33), -90);
    game.GameStep();
    game.PlaceBall(QPoint(game.Brick(2).Bounds.x() + 30, 18 + 33), -90);
    game.GameStep();
    QCOMPARE(shownBricks(game), 1);
    QCOMPARE(game.Score(), 2);

    game.PlaceBall(ball, -60);
    game.GameStep();
    QCOMPARE(game.Score(), hit ? 3 : 2);
    if (hit) {
        QCOMPARE(game.Ball().Bounds.top(), 18 + 33);
        QCOMPARE(game.BallAngle(), 60);
        QCOMPARE(shownBricks(game), 3); // the last one: the wall stands again
    } else {
        QCOMPARE(game.BallAngle(), -60);
        QCOMPARE(shownBricks(game), 1);
    }
}

void TestPingPongGame::twoBricksInOneStep()
{
    PingPongGame game;
    prepare(game);
    game.LoadLevel(makeLevel(7, 3, 10), field);
    // Across the gap between bricks 2 and 3: both are hit, and each hit
    // turns the ball, so it flies on upwards.
    // The move of -60 degrees at speed 10 is (5, -9).
    const int gapMiddle = game.Brick(3).Bounds.x() - 3;
    game.PlaceBall(QPoint(gapMiddle - 16 - 5, 18 + 33 + 9), -60);
    game.GameStep();
    QVERIFY(!game.Brick(2).Visible && !game.Brick(3).Visible);
    QCOMPARE(shownBricks(game), 5);
    QCOMPARE(game.Score(), 2);
    QCOMPARE(game.BallAngle(), -60);
}

void TestPingPongGame::batThirds_data()
{
    QTest::addColumn<int>("batWidth"); // the level's field: the bat is 3 times wider
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("centre"); // of the ball; the bat's left edge is 100
    QTest::addColumn<int>("expected");

    // Bat 120 wide from 100: thirds from 140 and 180, centre 160.
    // Falling to the right (0..90).
    QTest::newRow("right, right third: on to the right") << 40 << 45 << 200 << -45;
    QTest::newRow("right, right third's first pixel") << 40 << 45 << 180 << -45;
    QTest::newRow("right, middle third's last pixel") << 40 << 45 << 179 << -147;
    QTest::newRow("right, a little right of centre") << 40 << 30 << 170 << -120;
    QTest::newRow("right, exactly the centre: straight up") << 40 << 60 << 160 << -90;
    QTest::newRow("right, left of centre: towards the right") << 40 << 45 << 150 << -60;
    QTest::newRow("right, middle third's first pixel: -30") << 40 << 45 << 140 << -30;
    QTest::newRow("right, left third: back along its line") << 40 << 45 << 139 << -135;
    QTest::newRow("right, left edge") << 40 << 30 << 100 << -150;
    QTest::newRow("right, centre left of the bat, span overlapping: not returned")
        << 40 << 45 << 99 << 45;
    QTest::newRow("straight down on the centre: straight up") << 40 << 90 << 160 << -90;
    QTest::newRow("straight down on the right third") << 40 << 90 << 190 << -90;
    QTest::newRow("horizontal to the right, left third") << 40 << 0 << 120 << -180;
    // Falling to the left (90..180].
    QTest::newRow("left, right third: back along its line") << 40 << 135 << 190 << -45;
    QTest::newRow("left, middle third") << 40 << 135 << 150 << -60;
    QTest::newRow("left, left third: on to the left") << 40 << 135 << 120 << -135;
    QTest::newRow("left, centre left of the bat: not returned") << 40 << 135 << 99 << 135;
    QTest::newRow("horizontal to the left, right third") << 40 << 180 << 200 << 0;
    // Rising: untouched.
    QTest::newRow("rising to the right") << 40 << -45 << 160 << -45;
    QTest::newRow("rising to the left") << 40 << -135 << 120 << -135;
    // A bat 3 pixels wide: its middle third is its centre alone.
    QTest::newRow("3-pixel bat, centre: straight up, no division by zero") << 1 << 45 << 101 << -90;
    QTest::newRow("3-pixel bat, right third") << 1 << 45 << 102 << -45;
}

void TestPingPongGame::batThirds()
{
    QFETCH(int, batWidth);
    QFETCH(int, angle);
    QFETCH(int, centre);
    QFETCH(int, expected);
    PingPongGame game;
    prepare(game);
    game.LoadLevel(makeLevel(7, 3, 0, batWidth), field); // speed 0: the ball stays put
    game.PlaceBat(100);
    game.PlaceBall(QPoint(centre - Ball / 2, BatTop - Ball), angle);
    QVERIFY(game.BallOnBat());
    QCOMPARE(game.GameStep(), PingPongGame::Step::Playing);
    QCOMPARE(game.BallAngle(), expected);

    // A pixel higher, the ball is not on the bat yet.
    game.PlaceBall(QPoint(centre - Ball / 2, BatTop - Ball - 1), angle);
    game.GameStep();
    QCOMPARE(game.BallAngle(), angle);
}

void TestPingPongGame::walls_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("expected");
    const int right = 800 - 33;
    QTest::newRow("left wall: 30 turns to 150")
        << QPoint(0, 300) << 0 << 30 << QPoint(0, 300) << 150;
    QTest::newRow("left wall: -30 turns to -150")
        << QPoint(0, 300) << 0 << -30 << QPoint(0, 300) << -150;
    QTest::newRow("left wall: 0 turns to 180") << QPoint(0, 300) << 0 << 0 << QPoint(0, 300) << 180;
    QTest::newRow("left wall: 180 turns to 0") << QPoint(0, 300) << 0 << 180 << QPoint(0, 300) << 0;
    QTest::newRow("left wall: 150 turns to 30")
        << QPoint(0, 300) << 0 << 150 << QPoint(0, 300) << 30;
    QTest::newRow("right wall: 30 turns to 150")
        << QPoint(right, 300) << 0 << 30 << QPoint(right, 300) << 150;
    QTest::newRow("right wall: -150 turns to -30")
        << QPoint(right, 300) << 0 << -150 << QPoint(right, 300) << -30;
    QTest::newRow("right wall: 0 turns to 180")
        << QPoint(right, 300) << 0 << 0 << QPoint(right, 300) << 180;
    QTest::newRow("beyond the left wall the ball stands at 0")
        << QPoint(5, 300) << 10 << 180 << QPoint(0, 300) << 0;
    QTest::newRow("past the right wall")
        << QPoint(right - 3, 300) << 10 << -30 << QPoint(right + 6, 295) << -150;
    QTest::newRow("ceiling: -45 turns to 45") << QPoint(400, 0) << 0 << -45 << QPoint(400, 0) << 45;
    QTest::newRow("above the ceiling the ball stands at 0")
        << QPoint(400, 4) << 10 << -90 << QPoint(400, 0) << 90;
    QTest::newRow("corner: both walls at once") << QPoint(0, 0) << 0 << -45 << QPoint(0, 0) << 135;
}

void TestPingPongGame::walls()
{
    QFETCH(QPoint, from);
    QFETCH(int, speed);
    QFETCH(int, angle);
    QFETCH(QPoint, to);
    QFETCH(int, expected);
    PingPongGame game;
    prepare(game);
    game.LoadLevel(makeLevel(0, 3, speed), field);
    game.PlaceBall(from, angle);
    QCOMPARE(game.GameStep(), PingPongGame::Step::Playing);
    QCOMPARE(game.Ball().Bounds.topLeft(), to);
    QCOMPARE(game.BallAngle(), expected);
}

void TestPingPongGame::slope90StraightUpAndBack()
{
    // 801 pixels: ball and bat share their centre (400).
    const QSize odd(801, 600);
    PingPongGame game;
    prepare(game);
    game.LoadLevel(makeLevel(7, 3, 10, 40, 90, PingPong::Center), odd);
    QCOMPARE(game.BallAngle(), -90);
    const int left = game.Ball().Bounds.left();
    QCOMPARE(left + Ball / 2, game.Bat().Bounds.left() + game.Bat().Bounds.width() / 2);

    // Up to the wall, down again, onto the bat's centre and up again.
    int steps = 0;
    while (game.BallAngle() < 0 && steps < 200) {
        QCOMPARE(game.GameStep(), PingPongGame::Step::Playing);
        QCOMPARE(game.Ball().Bounds.left(), left);
        ++steps;
    }
    QCOMPARE(game.BallAngle(), 90);
    QCOMPARE(game.Score(), 1); // brick 3 stands above the middle
    QVERIFY(!game.Brick(3).Visible);
    while (game.BallAngle() > 0 && steps < 400) {
        QCOMPARE(game.GameStep(), PingPongGame::Step::Playing);
        QCOMPARE(game.Ball().Bounds.left(), left);
        ++steps;
    }
    QCOMPARE(game.BallAngle(), -90);
    QVERIFY(game.Ball().Bounds.bottom() < BatTop + 10);
}

void TestPingPongGame::lastBrickRebuildsTheWall_data()
{
    QTest::addColumn<int>("bricks");
    QTest::newRow("7 bricks") << 7;
    QTest::newRow("21 bricks") << 21;
    QTest::newRow("28 bricks") << 28;
}

void TestPingPongGame::lastBrickRebuildsTheWall()
{
    QFETCH(int, bricks);
    PingPongGame game;
    prepare(game);
    game.LoadLevel(makeLevel(bricks), field);
    for (int i = bricks - 1; i >= 1; --i)
        hitBrick(game, i);
    QCOMPARE(shownBricks(game), 1);
    QCOMPARE(game.Score(), bricks - 1);

    // The last one: the whole wall of the level stands again at once, and
    // the places beyond the level stay empty.
    hitBrick(game, 0);
    QCOMPARE(shownBricks(game), bricks);
    for (int i = bricks; i < PingPong::MaxBricks; ++i)
        QVERIFY(!game.Brick(i).Visible);
    QCOMPARE(game.Score(), bricks);
    // The score counts on with the new wall.
    hitBrick(game, bricks - 1);
    QCOMPARE(game.Score(), bricks + 1);
}

void TestPingPongGame::moveBat_data()
{
    QTest::addColumn<int>("surfaceX");
    QTest::addColumn<float>("cgX");
    QTest::addColumn<int>("left");
    // The bat is 120 wide, centred at first: left 340.
    QTest::newRow("under the cursor") << 300 << 12.5f << 240;
    QTest::newRow("CgX exactly 0: the bat stays") << 300 << 0.0f << 340;
    QTest::newRow("a negative CgX moves it") << 100 << -3.0f << 40;
    QTest::newRow("held at the left wall") << 20 << 1.0f << 0;
    QTest::newRow("cursor far left") << -5000 << 1.0f << 0;
    QTest::newRow("held at the right wall") << 790 << 1.0f << 800 - 120;
    QTest::newRow("cursor far right") << 1000000 << 1.0f << 800 - 120;
}

void TestPingPongGame::moveBat()
{
    QFETCH(int, surfaceX);
    QFETCH(float, cgX);
    QFETCH(int, left);
    PingPongGame game;
    prepare(game);
    game.LoadLevel(makeLevel(), field);
    game.MoveBat(surfaceX, cgX);
    QCOMPARE(game.Bat().Bounds.left(), left);
    QCOMPARE(game.Bat().Bounds.top(), BatTop);
}

void TestPingPongGame::lostBallsToGameOver()
{
    PingPongGame game;
    prepare(game);
    game.LoadLevel(makeLevel(7, 3, 10, 40, 60, PingPong::Left), field);
    // A wall and two bricks of the next one.
    for (int i = 0; i < 7; ++i)
        hitBrick(game, i);
    hitBrick(game, 0);
    hitBrick(game, 1);
    QCOMPARE(game.Score(), 9);

    // Three spare balls: the first three misses each cost one.
    for (int lives = 2; lives >= 0; --lives) {
        QCOMPARE(missBall(game), PingPongGame::Step::BallLost);
        QCOMPARE(game.NbLives(), lives);
        for (int i = 0; i < PingPong::MaxBalls; ++i)
            QCOMPARE(game.LifeVisible(i), i < lives);
        // The spare ball waits on the bat at the level's start, hidden.
        QVERIFY(!game.Ball().Visible);
        QCOMPARE(game.Ball().Bounds.topLeft(), QPoint(10, BatTop - Ball));
        QCOMPARE(game.BallAngle(), -60);
        // Until it is shown, steps leave it where it is.
        QCOMPARE(game.GameStep(), PingPongGame::Step::Playing);
        QCOMPARE(game.Ball().Bounds.topLeft(), QPoint(10, BatTop - Ball));
        game.ShowBall();
        QVERIFY(game.Ball().Visible);
    }
    // The fourth miss ends the game; the score holds the rebuilt wall's bricks.
    QCOMPARE(missBall(game), PingPongGame::Step::GameOver);
    QCOMPARE(game.NbLives(), 0);
    QVERIFY(!game.Ball().Visible);
    QCOMPARE(game.PointsText(), QStringLiteral("9"));
}

void TestPingPongGame::missingBrickPictureRefusesTheLevel()
{
    PingPongGame game;
    QString asked;
    game.SetPictureCheck([&](const QString& file) {
        asked = file;
        return false;
    });
    ConfigPath = QStringLiteral("/nowhere/Config/");
    QVERIFY_THROWS_EXCEPTION(AppError, game.LoadLevel(makeLevel(), field));
    QCOMPARE(asked, QStringLiteral("Brique_Bleu.bmp"));
    QVERIFY(!game.HasLevel());
    QCOMPARE(game.GameStep(), PingPongGame::Step::Playing);
    try {
        game.LoadLevel(makeLevel(), field);
    } catch (const AppError& error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("File missing - ")),
                 qPrintable(error.message()));
        QVERIFY(error.message().contains(QStringLiteral("Brique_Bleu.bmp")));
    }
}

void TestPingPongGame::wildLevelStaysOnThePlayfield()
{
    // What the digits of a hand-edited row may hold: no overflow, the ball
    // and the bat held to where the pixel arithmetic stays sound.
    PingPong::TConfig level = makeLevel(99, 99, INT_MAX, INT_MAX, INT_MIN, 7);
    PingPongGame game;
    prepare(game);
    game.LoadLevel(level, field);
    QCOMPARE(game.BrickCount(), 28);
    QCOMPARE(game.NbLives(), 5);
    for (int i = 0; i < 50; ++i) {
        const PingPongGame::Step step = game.GameStep();
        if (step == PingPongGame::Step::BallLost)
            game.ShowBall();
        if (step == PingPongGame::Step::GameOver)
            break;
        game.MoveBat(400, 1.0f);
        const QRect ball = game.Ball().Bounds;
        QVERIFY(ball.left() >= 0 && ball.left() <= SurfaceLimit);
        QVERIFY(ball.top() >= 0 && ball.top() <= SurfaceLimit);
        QVERIFY(std::abs(game.BallAngle()) <= (1 << 21));
    }
}

void TestPingPongGame::wholeGameThroughTheFrame()
{
    // The window's part, played by the test: FormShow, Start, the steps on
    // each tick with the bat under a cursor that follows the ball, lost
    // balls and their restarts, the game over with its row, Yes, Stop.
    CurrentPatient = 12;
    ManualWallClock clock(QDateTime(QDate(2026, 5, 4), QTime(9, 15, 0)));
    const PingPong::TConfig level = makeLevel(14, 2, 15, 30, 60, PingPong::Right);
    GameFrameState frame(PingPongFrame);
    PingPongGame game;
    prepare(game);
    QList<TrialRow> rows;

    frame.FormShow(true);
    game.LoadLevel(level, field);
    auto start = frame.Start();
    QVERIFY(start.Started && !start.LoadLevel);

    // For `rallySteps` the cursor follows the ball, a little to one side or
    // the other so that it flies off at many angles; then it stays away.
    auto play = [&](int rallySteps) {
        int lost = 0;
        for (int step = 0; step < 100000 && frame.TimersOn(); ++step) {
            const PingPongGame::Step result = game.GameStep();
            if (result == PingPongGame::Step::BallLost) {
                ++lost;
                game.ShowBall(); // after the pause
            } else if (result == PingPongGame::Step::GameOver) {
                frame.TrialEnded();
                rows.append(MakeTrialRow(PingPongFrame.Type, level.Name, game.PointsText()));
            }
            const int offset = (step / 97 % 5 - 2) * 12;
            const int cursor = step < rallySteps ? game.Ball().Bounds.center().x() + offset : 0;
            game.MoveBat(cursor, 1.0f);
        }
        return lost;
    };

    QCOMPARE(play(3000), 2);
    QCOMPARE(frame.Phase(), FramePhase::GameOver);
    QCOMPARE(rows.size(), 1);
    QVERIFY(game.Score() > 14); // a rally long enough to rebuild the wall
    QCOMPARE(rows[0].SCORE, game.PointsText());
    QCOMPARE(rows[0].TYPE, 0);
    QCOMPARE(rows[0].FK_PAT, 12);
    QCOMPARE(rows[0].DATE_JEU, QStringLiteral("05/04/2026"));

    // Yes: a new game of the same level, its own row.
    frame.GameOverAnswered(true);
    game.LoadLevel(level, field);
    QCOMPARE(play(0), 2);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1].SCORE, game.PointsText());

    // No, then Start asks; a stopped game stores nothing.
    frame.GameOverAnswered(false);
    QVERIFY(frame.StartAsksReplay());
    QVERIFY(!frame.Start(false).Started);
    start = frame.Start(true);
    QVERIFY(start.Started && start.LoadLevel);
    QVERIFY(!frame.StartAsksReplay()); // ping-pong's Start clears it
    game.LoadLevel(level, field);
    for (int i = 0; i < 20; ++i)
        game.GameStep();
    frame.Stop();
    QCOMPARE(frame.Phase(), FramePhase::Finished);
    QCOMPARE(rows.size(), 2);
}

QTEST_GUILESS_MAIN(TestPingPongGame)
#include "tst_pingponggame.moc"
