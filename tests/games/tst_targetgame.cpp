// Whole target trials played on the rules class, without a window: the
// delay before each target is a pending target the test fires itself.

#include "AppError.h"
#include "DemoData.h"
#include "Define.h"
#include "GameFrame.h"
#include "ManualWallClock.h"
#include "MessageTable.h"
#include "TestBitmap.h"
#include "TestInstallation.h"
#include "TrialRow.h"
#include "target/TargetGame.h"
#include "target/TargetLevel.h"

#include <QtTest>
#include <map>

// Registers Runner::Facing with Qt's meta-type system so QTest::addColumn and QFETCH can carry it
// as the "facing" column of facingInAbsoluteMovement_data.
Q_DECLARE_METATYPE(Runner::Facing)

namespace {

// The playfield of most tests. Its cells are 100 x 75 pixels, so column centres run 50, 150, …,
// 750 and row centres 37, 112, …, 562, and its cross is (400, 300).
const QSize field(800, 600);
// The character centred on the cross of `field`.
const QPoint home(386, 284);
// Used as Target::TConfig::TargetColor. The tests expect this colour to give the picture
// "Balle_Rose.bmp".
constexpr TColor fuchsia = 16711935; // "Rose"
// With this colour the laid-out target's picture is expected to be "Balle_Vert.bmp"
// (missingPictureRefusesTheLevel).
constexpr TColor green = 32768;      // "Vert"

// A grid with `codes` in their cells, "xx" elsewhere.
QString gridWith(const std::map<int, QString>& codes)
{
    // Cell k takes grid characters 2k and 2k+1. A code that is not two characters long shifts
    // every later cell, so callers pass two-character codes.
    QString grid;
    for (int cell = 0; cell < Target::CellCount; ++cell) {
        const auto found = codes.find(cell);
        grid += found == codes.end() ? QStringLiteral("xx") : found->second;
    }
    return grid;
}

// Targets 1..n in the cells given, in that order.
QString gridOf(const QList<int>& cells)
{
    // Target i+1 goes in cells[i]. std::map's operator[] means a repeated cell keeps only the
    // later target's code.
    std::map<int, QString> codes;
    for (int i = 0; i < cells.size(); ++i)
        codes[cells[i]] = Target::CodeOf(i + 1);
    return gridWith(codes);
}

// Four targets away from the centre: upper left, upper right, lower right,
// lower left.
const QList<int> corners{9, 14, 54, 49};

// Center and ShowGrid are flags read as zero or not. ShowGrid 255 makes GridVisible() true.
// BallTime is in seconds (TargetDelayMs() is ballTime * 1000), and BallSize is a radius (bounds
// are 2 * BallSize square). Speed 10 and the defaults lie inside the ranges LoadLevel enforces.
Target::TConfig makeLevel(const QString& grid, bool center = false, int ballTime = 2)
{
    Target::TConfig level;
    level.Name = QStringLiteral("Test level");
    level.Grid = grid;
    level.Movement = Runner::Absolute;
    level.Speed = 10;
    level.BallTime = ballTime;
    level.BallSize = 30;
    level.Center = center ? 255 : 0;
    level.ShowGrid = 255;
    level.TargetColor = fuchsia;
    level.NbColor = 0x00FFFF;
    return level;
}

void prepare(TargetGame& game)
{
    // Every picture is reported present, so LoadLevel lays out targets without bitmaps on disk.
    // missingPictureRefusesTheLevel leaves this out to reach the real lookup.
    game.SetPictureCheck([](const QString&) { return true; });
}

QPoint centreOf(const QRect& box)
{
    // Halves are truncated. QRect(430, 242, 40, 40) gives (450, 262), the centre of cell 28:
    // column 28 % 8 = 4 at x 450, row 28 / 8 = 3 at y 262.
    return QPoint(box.x() + box.width() / 2, box.y() + box.height() / 2);
}

// A step with the character centred on target n.
TargetGame::StepResult stepOnto(TargetGame& game, int n)
{
    // Passing the target's centre as the cursor places the character's middle on it, since the
    // character's top left is the cursor minus (14, 16).
    const QPoint cursor = centreOf(game.Ball(n).Bounds);
    return game.GameStep(cursor.x(), cursor.y());
}

// Two steps on the centre mark: the mark is tested with where the
// character was before the step.
TargetGame::StepResult standOnMark(TargetGame& game)
{
    // The first step brings the character onto the cross. The second step is the one whose
    // previous position lies on the mark.
    const QPoint cross = game.Cross();
    game.GameStep(cross.x(), cross.y());
    return game.GameStep(cross.x(), cross.y());
}

// The targets shown; -1 when a number shows without its target or the
// other way round.
int visibleTargets(const TargetGame& game)
{
    // Walks every one of the MaxTargets slots, not only the grid's targets. A mismatched
    // number/target pair aborts the count at once with -1, which makes any later comparison fail.
    int n = 0;
    for (int k = 1; k <= TargetGame::MaxTargets; ++k) {
        if (game.Number(k).Visible != game.Ball(k).Visible)
            return -1;
        n += game.Ball(k).Visible ? 1 : 0;
    }
    return n;
}

} // namespace

// Qt Test runs each private slot as one test, with init() before it and cleanup() after it. A slot
// named x_data supplies the rows that QFETCH reads in slot x.
class TestTargetGame : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cellCentres_data();
    void cellCentres();
    void targetPlacement_data();
    void targetPlacement();
    void numberFonts_data();
    void numberFonts();
    void lookup_data();
    void lookup();
    void delayAfterHit_data();
    void delayAfterHit();
    void zeroDelay_data();
    void zeroDelay();
    void outOfRangeLevelNotPlayed_data();
    void outOfRangeLevelNotPlayed();
    void hiddenTargetCannotBeHit();
    void standingOnATargetCounts_data();
    void standingOnATargetCounts();
    void centreMarkTestsThePreviousBox();
    void lastTargetEndsDespiteCentre();
    void levelWithoutTargets();
    void handEditedGrids_data();
    void handEditedGrids();
    void facingInAbsoluteMovement_data();
    void facingInAbsoluteMovement();
    void differentialDrift_data();
    void differentialDrift();
    void loadLevelResetsTheTrial();
    void missingPictureRefusesTheLevel();
    void demoLevelsPlayToTheEnd();

    void wholeTrialsThroughTheFrame();
};

void TestTargetGame::init()
{
    // Resets the global settings the game reads, so one test's changes to InitX, PlateNbCapX,
    // ConfigPath or CurrentPatient do not reach the next.
    DefineReset();
    // InitX at half of PlateNbCapX (24 of 48) is what puts the reference on the playfield's
    // centre. differentialDrift's first row relies on it: a cursor at x 400 leaves the character
    // still.
    InitX = InitY = 24.0;
    PlateNbCapX = 48; // the reference of the differential modes is the centre
}

void TestTargetGame::cleanup()
{
    // Restores the globals so they do not outlast this class in the same process.
    DefineReset();
    InitX = InitY = 0.0;
}

// The expected centres match floor((2k + 1) * size / 16). For width 745 a cell is 93.125 wide:
// 46.56 → 46 and 139.69 → 139. For height 1080, 135 / 2 = 67.5 → 67.
void TestTargetGame::cellCentres_data()
{
    QTest::addColumn<QSize>("playfield");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("designed 745 x 449")
        << QSize(745, 449) << QList<int>{46, 139, 232, 325, 418, 511, 604, 697}
        << QList<int>{28, 84, 140, 196, 252, 308, 364, 420};
    QTest::newRow("800 x 600") << QSize(800, 600)
                               << QList<int>{50, 150, 250, 350, 450, 550, 650, 750}
                               << QList<int>{37, 112, 187, 262, 337, 412, 487, 562};
    QTest::newRow("maximised 1920 x 1080")
        << QSize(1920, 1080) << QList<int>{120, 360, 600, 840, 1080, 1320, 1560, 1800}
        << QList<int>{67, 202, 337, 472, 607, 742, 877, 1012};
}

void TestTargetGame::cellCentres()
{
    QFETCH(QSize, playfield);
    QFETCH(QList<int>, columns);
    QFETCH(QList<int>, rows);
    TargetGame game;
    prepare(game);
    // Set first on purpose: the size given to LoadLevel, not this one, decides the layout.
    game.SetPlayfield(QSize(745, 449));
    // A level laid out on a resized playfield spreads over all of it.
    game.LoadLevel(makeLevel(gridOf({36})), playfield);
    QCOMPARE(QList<int>(game.ColCentres().begin(), game.ColCentres().end()), columns);
    QCOMPARE(QList<int>(game.RowCentres().begin(), game.RowCentres().end()), rows);
    // Cell 36 is column 36 % 8 = 4 and row 36 / 8 = 4, so target 1 sits on the fifth centre of
    // each list.
    QCOMPARE(centreOf(game.Ball(1).Bounds), QPoint(columns[4], rows[4]));
}

// A target stays whole on the playfield. Bottom right, radius 50 at 800 x 600 centres on (750,
// 562) with top left (700, 512); its bottom at 612 passes 600, so it moves up to y 500. At 745 x
// 449 the box from (647, 370) moves left to 645 and up to 349.
void TestTargetGame::targetPlacement_data()
{
    QTest::addColumn<QSize>("playfield");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("ballSize");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QSize>("label");
    // The expected origins equal box top left + (box size − label size) / 2 with integer halving.
    // For example, 710 + (80 − 21) / 2 = 739 and (80 − 17) / 2 = 31.
    QTest::addColumn<QPoint>("labelAt");

    QTest::newRow("middle cell: centred on it")
        << field << 28 << 20 << QRect(430, 242, 40, 40) << QSize(20, 16) << QPoint(440, 254);
    QTest::newRow("bottom row, radius 30: fits")
        << field << 56 << 30 << QRect(20, 532, 60, 60) << QSize(9, 16) << QPoint(45, 554);
    QTest::newRow("top left, radius 50: pushed down")
        << field << 0 << 50 << QRect(0, 0, 100, 100) << QSize(20, 16) << QPoint(40, 42);
    // Cell 7 centres on (750, 37). Radius 40 gives top (−3), which moves to 0, and right 790,
    // which already fits.
    QTest::newRow("top right, radius 40: pushed down only")
        << field << 7 << 40 << QRect(710, 0, 80, 80) << QSize(21, 17) << QPoint(739, 31);
    QTest::newRow("bottom right, radius 50: pushed up")
        << field << 63 << 50 << QRect(700, 500, 100, 100) << QSize(30, 20) << QPoint(735, 540);
    QTest::newRow("designed size, bottom right, radius 50: pushed left and up")
        << QSize(745, 449) << 63 << 50 << QRect(645, 349, 100, 100) << QSize(30, 20)
        << QPoint(680, 389);
    // 227 is the largest radius outRangeLevelNotPlayed accepts. Twice it is 454, the height of the
    // smallest playfield in the next row, so the target there spans the whole height.
    QTest::newRow("the largest radius: from the top left")
        << field << 0 << 227 << QRect(0, 0, 454, 454) << QSize(30, 20) << QPoint(212, 217);
    QTest::newRow("the largest radius fills the smallest playfield's height")
        << QSize(754, 454) << 63 << 227 << QRect(300, 0, 454, 454) << QSize(30, 20)
        << QPoint(512, 217);
}

void TestTargetGame::targetPlacement()
{
    QFETCH(QSize, playfield);
    QFETCH(int, cell);
    QFETCH(int, ballSize);
    QFETCH(QRect, bounds);
    QFETCH(QSize, label);
    QFETCH(QPoint, labelAt);

    Target::TConfig level = makeLevel(gridOf({cell}));
    level.BallSize = ballSize;
    TargetGame game;
    prepare(game);
    game.LoadLevel(level, playfield);
    QVERIFY(game.Ball(1).Visible);
    QCOMPARE(game.Ball(1).Bounds, bounds);
    // The number is centred on the target wherever the target went.
    QCOMPARE(LabelOrigin(game.Ball(1).Bounds, label), labelAt);
}

void TestTargetGame::numberFonts_data()
{
    // Each row pairs a radius with the point size expected for every number label.
    QTest::addColumn<int>("ballSize");
    QTest::addColumn<int>("points");
    QTest::newRow("20") << 20 << 10;
    QTest::newRow("30") << 30 << 13;
    QTest::newRow("40") << 40 << 16;
    QTest::newRow("50") << 50 << 20;
    // A radius between the listed ones, 25, expects the same 10 points as radius 20.
    QTest::newRow("25, typed") << 25 << 10;
}

void TestTargetGame::numberFonts()
{
    QFETCH(int, ballSize);
    QFETCH(int, points);
    Target::TConfig level = makeLevel(gridOf({0, 1}));
    level.BallSize = ballSize;
    TargetGame game;
    prepare(game);
    game.LoadLevel(level, field);
    // All MaxTargets labels and targets are checked, not only the grid's two, so loading styles
    // every slot.
    for (int n = 1; n <= TargetGame::MaxTargets; ++n) {
        QCOMPARE(game.Number(n).FontPoints, points);
        QCOMPARE(game.Number(n).Color, TColor(0x00FFFF));
        QCOMPARE(game.Number(n).Caption, QString::number(n)); // no leading zero
        QCOMPARE(game.Ball(n).Bounds.size(), QSize(2 * ballSize, 2 * ballSize));
        QCOMPARE(game.Ball(n).Picture, QStringLiteral("Balle_Rose.bmp"));
    }
}

void TestTargetGame::lookup_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("cell"); // -1: nothing shown

    // The grid starts "z110". "11" does occur across cells 0 and 1, so only a lookup that goes
    // cell by cell can miss it.
    const QString z1Then10 = gridWith({{0, "z1"}, {1, "10"}});
    QTest::newRow("z1 then 10 holds no 11") << z1Then10 << "11" << -1;
    QTest::newRow("z1 then 10 holds no 1x") << z1Then10 << "1x" << -1;
    QTest::newRow("11 found on its own cell")
        << gridWith({{0, "z1"}, {1, "10"}, {5, "11"}}) << "11" << 5;
    QTest::newRow("10 after z1") << z1Then10 << "10" << 1;
    // "z1" starts at character 1, an odd offset, so it lies in no cell.
    QTest::newRow("z1 across a cell boundary is no cell")
        << QStringLiteral("xz1x") + QString(124, QLatin1Char('x')) << "z1" << -1;
    QTest::newRow("18 in the last cell") << gridWith({{63, "18"}}) << "18" << 63;
    QTest::newRow("z9 in a middle cell") << gridWith({{27, "z9"}}) << "z9" << 27;
    // A hand-edited grid is read only as far as it goes, cell by cell.
    QTest::newRow("short grid: its whole cells")
        << QString(10, QLatin1Char('x')) + QStringLiteral("z3") + QStringLiteral("z")
        << "z3" << 5;
    QTest::newRow("short grid: no half cell") << QStringLiteral("xxz") << "z1" << -1;
    QTest::newRow("empty grid") << QString() << "z1" << -1;
}

void TestTargetGame::lookup()
{
    QFETCH(QString, grid);
    QFETCH(QString, code);
    QFETCH(int, cell);

    TargetGame game;
    prepare(game);
    game.LoadLevel(makeLevel(grid), field);
    const int before = visibleTargets(game);
    const bool firstShown = game.Ball(1).Visible;
    // ShowTarget shows a target by its grid code at its cell, outside the order of play.
    game.ShowTarget(code);
    if (cell < 0) {
        QCOMPARE(visibleTargets(game), before);
        return;
    }
    // The number follows the code: "z9" gives 9 and "18" gives 18.
    const int number = code.startsWith(QLatin1Char('z')) ? code.mid(1).toInt() : code.toInt();
    QVERIFY(game.Ball(number).Visible);
    QVERIFY(game.Number(number).Visible);
    // Cell 27 is column 27 % 8 = 3 and row 27 / 8 = 3.
    QCOMPARE(centreOf(game.Ball(number).Bounds),
             QPoint(game.ColCentres()[std::size_t(cell % 8)],
                    game.RowCentres()[std::size_t(cell / 8)]));
    // Target 1 may already be shown after loading. Showing it again adds nothing, and any other
    // target adds exactly one.
    QCOMPARE(visibleTargets(game), before + (number == 1 && firstShown ? 0 : 1));
}

void TestTargetGame::delayAfterHit_data()
{
    QTest::addColumn<bool>("center");
    QTest::addColumn<int>("ballTime");
    QTest::newRow("no return, 1 s") << false << 1;
    QTest::newRow("no return, 3 s") << false << 3;
    QTest::newRow("return to the centre, 2 s") << true << 2;
}

void TestTargetGame::delayAfterHit()
{
    QFETCH(bool, center);
    QFETCH(int, ballTime);

    TargetGame game;
    prepare(game);
    game.LoadLevel(makeLevel(gridOf(corners), center, ballTime), field);
    QCOMPARE(game.TargetCount(), 4);
    // The delay is the level's BallTime in whole seconds, converted to milliseconds.
    QCOMPARE(game.TargetDelayMs(), ballTime * 1000);
    // Only target 1 is shown at the start, and the gun (the centre mark) is hidden.
    QCOMPARE(visibleTargets(game), 1);
    QVERIFY(game.Ball(1).Visible);
    QVERIFY(!game.Gun().Visible);

    // The first three hits each lead to a delay. The fourth is checked after the loop because it
    // ends the trial instead.
    for (int n = 1; n < 4; ++n) {
        TargetGame::StepResult step = stepOnto(game, n);
        QVERIFY(!step.TrialOver);
        // NextTarget() is the number of the last target hit, so the one to take is NextTarget() +
        // 1.
        QCOMPARE(game.NextTarget(), n);
        QVERIFY(!game.Ball(n).Visible);
        QCOMPARE(visibleTargets(game), 0);
        if (center) {
            // The delay waits for the return to the mark.
            QVERIFY(!step.StartTimerTarget);
            QVERIFY(game.ReturnPending());
            QVERIFY(game.Gun().Visible);
            QCOMPARE(game.PendingTarget(), 0);
            step = standOnMark(game);
            QVERIFY(!game.ReturnPending());
            QVERIFY(!game.Gun().Visible);
        }
        // StartTimerTarget asks the window to start its one-shot delay timer. The test stands in
        // for the timer by calling TimerTargetTimer() itself.
        QVERIFY(step.StartTimerTarget);
        // The pending target is the one the delay will show, n + 1.
        QCOMPARE(game.PendingTarget(), n + 1);
        QCOMPARE(visibleTargets(game), 0);
        // The window's one-shot timer fires: the next target at its cell.
        game.TimerTargetTimer();
        QCOMPARE(game.PendingTarget(), 0);
        QVERIFY(game.Ball(n + 1).Visible);
        QCOMPARE(visibleTargets(game), 1);
        // corners is zero-based, so corners[n] is the cell of target n + 1.
        QCOMPARE(centreOf(game.Ball(n + 1).Bounds),
                 QPoint(game.ColCentres()[std::size_t(corners[n] % 8)],
                        game.RowCentres()[std::size_t(corners[n] / 8)]));
    }
    const TargetGame::StepResult last = stepOnto(game, 4);
    QVERIFY(last.TrialOver);
    QVERIFY(!last.StartTimerTarget);
    QVERIFY(game.TrialOver());
}

void TestTargetGame::zeroDelay_data()
{
    QTest::addColumn<bool>("center");
    QTest::addColumn<int>("ballTime");
    QTest::newRow("0 s, no return") << false << 0;
    QTest::newRow("0 s, return to the centre") << true << 0;
}

void TestTargetGame::zeroDelay()
{
    // A delay of 0 would leave the delay timer inert and the trial without
    // an end: the next target comes at once.
    QFETCH(bool, center);
    // With a delay of 0, StartTimerTarget is never set. The next target is visible right after the
    // hit, or right after the return to the mark when Center is on.
    QFETCH(int, ballTime);
    TargetGame game;
    prepare(game);
    game.LoadLevel(makeLevel(gridOf(corners), center, ballTime), field);
    QCOMPARE(game.TargetDelayMs(), 0);
    bool over = false;
    for (int n = 1; n <= 4; ++n) {
        QVERIFY(game.Ball(n).Visible);
        TargetGame::StepResult step = stepOnto(game, n);
        QVERIFY(!step.StartTimerTarget);
        // The last hit ends the trial, so no return is walked after it.
        if (center && n < 4) {
            QVERIFY(!game.Ball(n + 1).Visible);
            step = standOnMark(game);
            QVERIFY(!step.StartTimerTarget);
        }
        QCOMPARE(game.PendingTarget(), 0);
        over = step.TrialOver;
        QCOMPARE(over, n == 4);
    }
    QVERIFY(over);
}

void TestTargetGame::outOfRangeLevelNotPlayed_data()
{
    // A hand-edited level beyond the values its editor takes.
    QTest::addColumn<int>("movement");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("ballSize");
    QTest::addColumn<int>("ballTime");
    QTest::addColumn<QString>("reason");
    // Builds the expected reason as LoadLevel does: the translated field name, the value, and the
    // field's minimum and maximum.
    const auto out = [](const char* name, int value, int min, int max) {
        return Msg::tr(Msg::LevelValueOutOfRange)
            .arg(Msg::tr(name), QString::number(value), QString::number(min),
                 QString::number(max));
    };
    // The ranges these rows expect are radius 1–227, delay 0–4800 and speed 1–30.
    QTest::newRow("invisible targets") << int(Runner::Absolute) << 10 << 0 << 2
                                       << out(Msg::RangeBallSize, 0, 1, 227);
    QTest::newRow("targets beyond the playfield") << int(Runner::Absolute) << 10 << 999999 << 2
                                                  << out(Msg::RangeBallSize, 999999, 1, 227);
    QTest::newRow("a negative delay") << int(Runner::Absolute) << 10 << 30 << -2
                                      << out(Msg::RangeTargetDelay, -2, 0, 4800);
    QTest::newRow("a delay of days") << int(Runner::Absolute) << 10 << 30 << 999999
                                     << out(Msg::RangeTargetDelay, 999999, 0, 4800);
    QTest::newRow("a character that never moves") << int(Runner::Differential) << 0 << 30 << 2
                                                  << out(Msg::RangeSpeed, 0, 1, 30);
}

void TestTargetGame::outOfRangeLevelNotPlayed()
{
    QFETCH(int, movement);
    QFETCH(int, speed);
    QFETCH(int, ballSize);
    QFETCH(int, ballTime);
    QFETCH(QString, reason);
    TargetGame game;
    prepare(game);
    // A valid level is loaded first, so the test also shows that a refused load leaves no level,
    // not the previous one.
    game.LoadLevel(makeLevel(gridOf(corners)), field);
    Target::TConfig level = makeLevel(gridOf(corners), false, ballTime);
    level.Movement = movement;
    level.Speed = speed;
    level.BallSize = ballSize;
    try {
        game.LoadLevel(level, field);
        QFAIL("a level out of its ranges is not played");
    } catch (const AppError& error) {
        QCOMPARE(error.message(), Msg::tr(Msg::LevelUnplayable).arg("Test level", reason));
    }
    QVERIFY(!game.HasLevel());
    // Without a level a step does nothing and never reports an end.
    QCOMPARE(game.GameStep(400, 300).TrialOver, false);
}

void TestTargetGame::hiddenTargetCannotBeHit()
{
    TargetGame game;
    prepare(game);
    game.LoadLevel(makeLevel(gridOf({9, 14})), field);
    // Where target 2 will appear, before it does.
    game.ShowTarget(QStringLiteral("z2"));
    const QPoint second = centreOf(game.Ball(2).Bounds);
    game.LoadLevel(makeLevel(gridOf({9, 14})), field);
    QVERIFY(!game.Ball(2).Visible);
    QVERIFY(!game.GameStep(second.x(), second.y()).TrialOver);
    QCOMPARE(game.NextTarget(), 0); // target 2 is not the next, target 1 is

    // BallTime is 2 and Center is off, so hitting target 1 starts the delay at once.
    QVERIFY(stepOnto(game, 1).StartTimerTarget);
    QVERIFY(!game.GameStep(second.x(), second.y()).TrialOver);
    QCOMPARE(game.NextTarget(), 1); // its delay runs: not there yet
    game.TimerTargetTimer();
    // Once the delay has shown target 2, the same step hits it, and as the last of two targets it
    // ends the trial.
    QVERIFY(game.GameStep(second.x(), second.y()).TrialOver);
    QCOMPARE(game.NextTarget(), 2);
}

void TestTargetGame::standingOnATargetCounts_data()
{
    // Each row asks whether the character, at the given offset, overlaps the target disc.
    QTest::addColumn<int>("ballSize");
    QTest::addColumn<QPoint>("offset"); // of the cursor from the target's centre
    QTest::addColumn<bool>("hit");
    // The 28 x 33 character centred on a radius-20 target has all four
    // corners outside its disc; standing on a target always counts.
    QTest::newRow("radius 20, centred") << 20 << QPoint(0, 0) << true;
    QTest::newRow("radius 30, centred") << 30 << QPoint(0, 0) << true;
    // The character's top left lies at the offset minus (14, 16), here (12, 16) from the centre.
    // The distance is sqrt(144 + 256) = 20, the radius, so it still hits.
    QTest::newRow("radius 20, a corner 20 pixels off")
        << 20 << QPoint(14 + 12, 16 + 16) << true;
    // The character's left edge is 37 − 14 = 23 pixels from the centre, beyond the radius of 20.
    QTest::newRow("radius 20, just beside: no hit") << 20 << QPoint(37, 0) << false;
    // The near corner is at (16, 15), and sqrt(256 + 225) ≈ 21.9 exceeds the radius of 20.
    QTest::newRow("radius 20, a corner 22 pixels off: no hit")
        << 20 << QPoint(14 + 16, 16 + 15) << false;
}

void TestTargetGame::standingOnATargetCounts()
{
    QFETCH(int, ballSize);
    QFETCH(QPoint, offset);
    QFETCH(bool, hit);
    Target::TConfig level = makeLevel(gridOf({9, 14}));
    level.BallSize = ballSize;
    TargetGame game;
    prepare(game);
    game.LoadLevel(level, field);
    const QPoint cursor = centreOf(game.Ball(1).Bounds) + offset;
    game.GameStep(cursor.x(), cursor.y());
    // A hit hides the target and advances NextTarget() from 0 to 1. A miss changes neither.
    QCOMPARE(game.NextTarget(), hit ? 1 : 0);
    QCOMPARE(game.Ball(1).Visible, !hit);
}

void TestTargetGame::centreMarkTestsThePreviousBox()
{
    TargetGame game;
    prepare(game);
    game.LoadLevel(makeLevel(gridOf(corners), true), field);
    // Center is on, so the hit leaves a return to the mark pending instead of starting the delay.
    stepOnto(game, 1);
    QVERIFY(game.ReturnPending());

    // Arriving on the mark: where the character came from is tested, so the
    // return counts on the next step there.
    const QPoint cross = game.Cross();
    QVERIFY(!game.GameStep(cross.x(), cross.y()).StartTimerTarget);
    QVERIFY(game.ReturnPending());
    QVERIFY(game.GameStep(cross.x(), cross.y()).StartTimerTarget);
    QVERIFY(!game.ReturnPending());
    game.TimerTargetTimer();

    // Leaving the mark in one step still counts: the previous box was on it.
    stepOnto(game, 2);
    QVERIFY(game.ReturnPending());
    game.GameStep(cross.x(), cross.y());
    QVERIFY(game.ReturnPending());
    // A 300-pixel jump away from the cross still completes the return, because this step tests the
    // position of the step before, which was on the mark.
    QVERIFY(game.GameStep(cross.x() + 300, cross.y()).StartTimerTarget);
    QVERIFY(!game.ReturnPending());
    QVERIFY(!game.Gun().Visible);

    // Before the return, the next target cannot be taken.
    game.TimerTargetTimer();
    stepOnto(game, 3);
    QVERIFY(game.ReturnPending());
    // Shows target 4 out of order while the return is pending. Stepping onto it must not count
    // while target 3's return is unfinished.
    game.ShowTarget(QStringLiteral("z4"));
    stepOnto(game, 4);
    QCOMPARE(game.NextTarget(), 3);
}

void TestTargetGame::lastTargetEndsDespiteCentre()
{
    TargetGame game;
    prepare(game);
    game.LoadLevel(makeLevel(gridOf({9, 54}), true), field);
    stepOnto(game, 1);
    standOnMark(game);
    game.TimerTargetTimer();
    const TargetGame::StepResult last = stepOnto(game, 2);
    QVERIFY(last.TrialOver);
    QVERIFY(!last.StartTimerTarget);
    QVERIFY(game.Gun().Visible); // shown, but not needed
    QVERIFY(game.TrialOver());
    // A stray tick after the end neither ends the trial again nor moves on.
    QVERIFY(!game.GameStep(0, 0).TrialOver);
    QCOMPARE(game.NextTarget(), 2);
}

void TestTargetGame::levelWithoutTargets()
{
    TargetGame game;
    prepare(game);
    game.LoadLevel(makeLevel(gridWith({})), field);
    QCOMPARE(game.TargetCount(), 0);
    QCOMPARE(visibleTargets(game), 0);
    // With no targets, the first step ends the trial. No delay is asked for, and no seconds have
    // ticked, so the score text is "0".
    const TargetGame::StepResult first = game.GameStep(700, 500);
    QVERIFY(first.TrialOver);
    QVERIFY(!first.StartTimerTarget);
    QCOMPARE(game.PointsText(), QStringLiteral("0"));
    QVERIFY(!game.GameStep(700, 500).TrialOver);
}

void TestTargetGame::handEditedGrids_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shown");  // the target shown first, 0 for none
    QTest::addColumn<int>("played"); // targets hit when no more can be

    // gridOf({3, 60}) puts target 2 at characters 120–121. Cutting to 127 characters keeps cells
    // 0–62 whole, so both targets remain and cell 63 is a lone character.
    QTest::newRow("127 characters") << gridOf({3, 60}).left(127) << 2 << 1 << 2;
    QTest::newRow("130 characters: the extra cell is no cell")
        << gridOf({3}) + QStringLiteral("z2") << 1 << 1 << 1;
    // A pair of letters counts as a target but shows nothing. The trial therefore has nothing to
    // hit and never ends.
    QTest::newRow("a letter pair counts, shows nothing") << gridWith({{0, "ab"}}) << 1 << 0 << 0;
    // Counted beyond the 18 targets: the game never reads past them.
    std::map<int, QString> twenty;
    for (int n = 1; n <= TargetGame::MaxTargets; ++n)
        twenty[n - 1] = Target::CodeOf(n);
    // Cells 0–17 hold targets 1–18, and cells 40 and 41 add two more pairs. TargetCount is 20, but
    // at most 18 can be hit, so the trial does not end.
    twenty[40] = QStringLiteral("ab");
    twenty[41] = QStringLiteral("19");
    QTest::newRow("18 targets and two pairs more") << gridWith(twenty) << 20 << 1 << 18;
}

void TestTargetGame::handEditedGrids()
{
    QFETCH(QString, grid);
    QFETCH(int, count);
    QFETCH(int, shown);
    QFETCH(int, played);
    TargetGame game;
    prepare(game);
    // A delay of 0 shows each next target at once, so the loop below needs no timer calls.
    game.LoadLevel(makeLevel(grid, false, 0), field);
    QCOMPARE(game.TargetCount(), count);
    QCOMPARE(visibleTargets(game), shown ? 1 : 0);
    if (shown)
        QVERIFY(game.Ball(shown).Visible);
    // Every target the grid holds is played; past them the trial waits for
    // Stop.
    for (int i = 0; i < 60 && !game.TrialOver(); ++i) {
        const int next = game.NextTarget() + 1;
        // next can pass MaxTargets when all 18 are hit, so the bound is checked before Ball(next)
        // is read.
        if (next <= TargetGame::MaxTargets && game.Ball(next).Visible)
            stepOnto(game, next);
        else
            game.GameStep(i * 13, i * 10);
    }
    QCOMPARE(game.NextTarget(), played);
    // The trial ends only when every counted target has been hit.
    QCOMPARE(game.TrialOver(), played == count);
}

void TestTargetGame::facingInAbsoluteMovement_data()
{
    QTest::addColumn<int>("movement");
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<Runner::Facing>("facing");
    using F = Runner::Facing;
    // For movement 0, facing follows the side of x 400 the cursor is on, and 400 itself counts as
    // left.
    QTest::newRow("right of the centred trail image") << 0 << QList<int>{401} << F::Right;
    QTest::newRow("level with it") << 0 << QList<int>{400} << F::Left;
    QTest::newRow("left of it") << 0 << QList<int>{399} << F::Left;
    // Two steps leftwards inside the right half: movement 0 still faces right by side, while
    // movement 2 faces left by the step's direction.
    QTest::newRow("going left in the right half") << 0 << QList<int>{700, 600} << F::Right;
    QTest::newRow("trailing: going left in the right half") << 2 << QList<int>{700, 600}
                                                            << F::Left;
}

void TestTargetGame::facingInAbsoluteMovement()
{
    QFETCH(int, movement);
    QFETCH(QList<int>, xs);
    QFETCH(Runner::Facing, facing);
    Target::TConfig level = makeLevel(gridOf({0}));
    level.Movement = movement;
    TargetGame game;
    prepare(game);
    game.LoadLevel(level, field);
    for (const int x : xs)
        game.GameStep(x, 300);
    QCOMPARE(game.Figure(0).Picture, facing);
    // Figure(1), the trail image, is shown only for movement 2. For movement 0 it stays at home.
    QCOMPARE(game.Figure(1).Visible, movement == 2);
    if (movement == 0)
        QCOMPARE(game.Figure(1).Bounds.topLeft(), home);
}

void TestTargetGame::differentialDrift_data()
{
    QTest::addColumn<int>("plateNbCapX");
    QTest::addColumn<double>("initX");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QPoint>("topLeft");

    // Each row sets the reference, holds the cursor still for the given steps, then checks the
    // character's top left.
    QTest::newRow("exactly on the reference: still")
        << 48 << 24.0 << QPoint(400, 300) << 5 << home;
    // Speed 7 over 5 steps moves the character 35 pixels: 386 + 35 = 421, right because x 401 lies
    // right of the reference.
    QTest::newRow("a pixel right of it: drifts") << 48 << 24.0 << QPoint(401, 300) << 5
                                                 << QPoint(421, 284);
    // A reference of 24.03 on 48 falls just right of pixel 400. A cursor at 400 is then left of
    // it, and the character drifts 35 pixels left to 351.
    QTest::newRow("reference between pixels: never still")
        << 48 << 24.03 << QPoint(400, 300) << 5 << QPoint(351, 284);
    // After 500 steps the character is held at 800 − 28 = 772 and 600 − 33 = 567, its full 28 x 33
    // still on the playfield.
    QTest::newRow("drifts to the edge and stays on the playfield")
        << 48 << 24.0 << QPoint(401, 599) << 500 << QPoint(772, 567);
    // With PlateNbCapX at 0, InitX has no effect here: the cursor at 400 leaves the character
    // still.
    QTest::newRow("no plate model: the centre is the reference")
        << 0 << 24.03 << QPoint(400, 300) << 5 << home;
}

void TestTargetGame::differentialDrift()
{
    QFETCH(int, plateNbCapX);
    QFETCH(double, initX);
    QFETCH(QPoint, cursor);
    QFETCH(int, steps);
    QFETCH(QPoint, topLeft);
    PlateNbCapX = plateNbCapX;
    InitX = initX;
    Target::TConfig level = makeLevel(gridOf({0}));
    level.Movement = Runner::Differential;
    level.Speed = 7;
    TargetGame game;
    prepare(game);
    game.LoadLevel(level, field);
    for (int i = 0; i < steps; ++i)
        game.GameStep(cursor.x(), cursor.y());
    QCOMPARE(game.Figure(0).Bounds.topLeft(), topLeft);
}

void TestTargetGame::loadLevelResetsTheTrial()
{
    Target::TConfig level = makeLevel(gridOf(corners), true);
    TargetGame game;
    prepare(game);
    game.LoadLevel(level, field);
    QVERIFY(game.GridVisible());
    stepOnto(game, 1);
    standOnMark(game);
    // After the return to the mark, target 2's delay is running.
    QCOMPARE(game.PendingTarget(), 2);
    game.SecondsTick();
    game.SecondsTick();
    // The points text counts SecondsTick calls, two here.
    QCOMPARE(game.PointsText(), QStringLiteral("2"));

    // A delay still running belongs to the trial before: it shows nothing
    // in the new one.
    level.ShowGrid = 0;
    // A different playfield and a hidden grid, so the checks below also show the layout and grid
    // flag are rebuilt.
    game.LoadLevel(level, QSize(1000, 700));
    QCOMPARE(game.PendingTarget(), 0);
    // The timer from the previous trial fires after the reload. Nothing new may appear; target 1
    // stays the only one shown.
    game.TimerTargetTimer();
    QCOMPARE(visibleTargets(game), 1);
    QVERIFY(game.Ball(1).Visible);
    QCOMPARE(game.NextTarget(), 0);
    QVERIFY(!game.ReturnPending());
    QVERIFY(!game.Gun().Visible);
    QVERIFY(!game.GridVisible());
    QCOMPARE(game.PointsText(), QStringLiteral("0"));
    QCOMPARE(game.Cross(), QPoint(500, 350));
    QCOMPARE(game.Figure(0).Bounds.topLeft(), QPoint(486, 334));
    QCOMPARE(centreOf(game.Gun().Bounds), QPoint(500, 350));
    // Target 1 of corners is cell 9, column 1 and row 1 of the new 1000 x 700 layout.
    QCOMPARE(centreOf(game.Ball(1).Bounds), QPoint(game.ColCentres()[1], game.RowCentres()[1]));
}

void TestTargetGame::missingPictureRefusesTheLevel()
{
    // The real pictures of an installation, found without regard to case.
    TestInstallation installation;
    // The file's name differs in case from "Balle_Vert.bmp", and it is still found.
    installation.write(QStringLiteral("Config/balle_VERT.bmp"), TestBitmap());
    // ConfigPath is joined directly to file names, so it keeps its trailing slash.
    ConfigPath = installation.filePath(QStringLiteral("Config")) + QLatin1Char('/');

    Target::TConfig level = makeLevel(gridOf(corners));
    level.TargetColor = green;
    // No prepare() here: the real picture lookup runs under ConfigPath.
    TargetGame game;
    game.LoadLevel(level, field);
    QVERIFY(game.HasLevel());
    QCOMPARE(game.Ball(1).Picture, QStringLiteral("Balle_Vert.bmp"));

    level.TargetColor = fuchsia;
    try {
        game.LoadLevel(level, field);
        QFAIL("a level whose target picture is missing cannot be laid out");
    } catch (const AppError& error) {
        // The refusal names the picture that could not be found, after the prefix "File missing -
        // ".
        QVERIFY2(error.message().startsWith(QStringLiteral("File missing - ")),
                 qPrintable(error.message()));
        QVERIFY2(error.message().endsWith(QStringLiteral("Balle_Rose.bmp")),
                 qPrintable(error.message()));
    }
    QVERIFY(!game.HasLevel());
    QCOMPARE(game.GameStep(400, 300).TrialOver, false);
    // Clear() on a game with no level leaves it without one.
    game.Clear();
    QVERIFY(!game.HasLevel());
}

void TestTargetGame::demoLevelsPlayToTheEnd()
{
    // The demo installation's target levels are valid: fourteen fields, a
    // 128-character grid numbering 1..n once each, and a trial on them
    // ends.
    int played = 0;
    for (const Demo::Level& demo : Demo::Levels()) {
        if (demo.type != Target::GameType)
            continue;
        Target::TConfig level;
        QString error;
        // Decode fills `level` from the demo entry and writes the reason to `error` when it
        // refuses.
        QVERIFY2(Target::Decode({demo.name, demo.param, QString()}, level, &error),
                 qPrintable(error));
        QCOMPARE(level.Grid.size(), Target::GridLength);
        const int count = Target::CountTargets(level.Grid);
        QVERIFY(count > 0 && count <= Target::MaxTargets);
        QList<int> cells;
        for (int n = 1; n <= count; ++n) {
            // Each target number from 1 to count must sit in a cell, and no two in the same one.
            const int cell = Target::FindCell(level.Grid, Target::CodeOf(n));
            QVERIFY2(cell >= 0, qPrintable(demo.name));
            QVERIFY(!cells.contains(cell));
            cells.append(cell);
        }
        // No target past the count may be present, so the numbering is 1..count with no gaps.
        QCOMPARE(Target::FindCell(level.Grid, Target::CodeOf(count + 1)), -1);

        TargetGame game;
        prepare(game);
        game.LoadLevel(level, field);
        QCOMPARE(game.TargetCount(), count);
        const bool differential = level.Movement == Runner::Differential ||
                                  level.Movement == Runner::DifferentialTrailing;
        bool over = false;
        int steps = 0;
        // The 20000-step cap turns a trial that never ends into a failure instead of a hang.
        for (; !over && steps < 20000; ++steps) {
            // The delay is fired on the next loop instead of after its time; only the order of
            // events matters here.
            if (game.PendingTarget() != 0)
                game.TimerTargetTimer();
            const int next = game.NextTarget() + 1;
            const QPoint goal = game.ReturnPending() ? game.Cross()
                                                     : centreOf(game.Ball(next).Bounds);
            QPoint cursor = goal;
            if (differential) {
                // Lean towards the goal: the reference is the centre.
                const QPoint at = centreOf(game.Figure(0).Bounds);
                // In differential modes the cursor's offset from the cross sets the direction of
                // motion. Each axis is pushed 60 pixels towards the goal, or left at 0 when the
                // character is level with it.
                const auto side = [](int d) { return d > 0 ? 60 : d < 0 ? -60 : 0; };
                cursor = game.Cross() + QPoint(side(goal.x() - at.x()), side(goal.y() - at.y()));
            }
            over = game.GameStep(cursor.x(), cursor.y()).TrialOver;
        }
        QVERIFY2(over, qPrintable(demo.name));
        QCOMPARE(game.NextTarget(), count);
        ++played;
    }
    // The demo data is expected to hold exactly two target levels.
    QCOMPARE(played, 2);
}

void TestTargetGame::wholeTrialsThroughTheFrame()
{
    // The window's part, played by the test: Start, the 100 ms sampling
    // ticks, the 1000 ms seconds ticks, the one-shot delay, EndTrial with
    // its row and answer. The cursor glides 15 pixels per tick towards the
    // next target (or the mark).
    CurrentPatient = 12;
    // The manual clock supplies the row's date. The expected text puts month before day.
    ManualWallClock clock(QDateTime(QDate(2026, 5, 7), QTime(9, 15, 0)));
    const Target::TConfig level = makeLevel(gridOf(corners), true, 1);

    // The frame state follows the phases (playing, game over, finished) and the timers, while the
    // test does the window's work around it.
    GameFrameState frame(TargetFrame);
    TargetGame game;
    prepare(game);
    QList<TrialRow> rows;
    // The frame is shown and the level loaded before Start, as the window does.
    frame.FormShow(true);
    game.LoadLevel(level, field);

    auto runTrial = [&]() -> int {
        QPoint cursor = game.Cross();
        int tick = 0;
        int delayEnds = -1; // the tick TimerTarget fires at
        // With 1000 ms and 100 ms, this gives 10 ticks per second, so the seconds tick fires on
        // ticks 9, 19, 29 and so on.
        const int ticksPerSecond = TargetFrame.SecondsIntervalMs / TargetFrame.TimerIntervalMs;
        // The loop ends when TrialEnded stops the frame's timers. 100000 ticks bound a trial that
        // never ends.
        for (; tick < 100000 && frame.TimersOn(); ++tick) {
            clock.advanceMs(TargetFrame.TimerIntervalMs);
            if ((tick + 1) % ticksPerSecond == 0)
                game.SecondsTick();
            if (tick == delayEnds) {
                game.TimerTargetTimer();
                delayEnds = -1;
            }
            // Ticks on which the frame does not play take no game step.
            if (!frame.TickPlays(1.0f, 1.0f))
                continue;
            const int next = game.NextTarget() + 1;
            // Between a hit and its next target with no return due, the cursor waits at the cross.
            const bool waiting = !game.ReturnPending() && !game.Ball(next).Visible;
            const QPoint aim = game.ReturnPending() || waiting ? game.Cross()
                                                               : centreOf(game.Ball(next).Bounds);
            const QPoint delta = aim - cursor;
            // Each axis moves at most 15 pixels per tick, so the cursor reaches the aim over
            // several ticks.
            cursor += QPoint(std::clamp(delta.x(), -15, 15), std::clamp(delta.y(), -15, 15));
            const TargetGame::StepResult step = game.GameStep(cursor.x(), cursor.y());
            if (step.StartTimerTarget)
                delayEnds = tick + game.TargetDelayMs() / TargetFrame.TimerIntervalMs;
            if (step.TrialOver) {
                frame.TrialEnded();
                // The row's score is the points text at the end, the seconds elapsed.
                rows.append(MakeTrialRow(TargetFrame.Type, level.Name, game.PointsText()));
            }
        }
        return tick;
    };

    // Start reports whether play began and whether the level must be loaded. The test does that
    // load itself.
    auto start = frame.Start();
    QVERIFY(start.Started && start.LoadLevel);
    game.LoadLevel(level, field);
    const int ticks = runTrial();
    QCOMPARE(frame.Phase(), FramePhase::GameOver);
    QCOMPARE(rows.size(), 1);
    // If TrialEnded runs on tick T, the loop returns T + 1, and seconds ticks fired on ticks 0..T
    // number floor((T + 1) / 10). So the score equals ticks / 10.
    QCOMPARE(rows[0].SCORE, QString::number(ticks / 10)); // whole seconds elapsed
    // Center is on and there are four targets, so three one-second delays must pass: at least 30
    // ticks.
    QVERIFY(ticks / 10 >= 3); // three delays of a second at least
    QCOMPARE(rows[0].FK_PAT, 12);
    QCOMPARE(rows[0].TYPE, 2);
    QCOMPARE(rows[0].NIVEAU, QStringLiteral("Test level"));
    QCOMPARE(rows[0].DATE_JEU, QStringLiteral("05/07/2026"));

    // Yes: the same level from a fresh playfield; its own row.
    frame.GameOverAnswered(true);
    game.LoadLevel(level, field);
    QCOMPARE(game.PointsText(), QStringLiteral("0"));
    runTrial();
    QCOMPARE(rows.size(), 2);
    // The same level, clock steps and cursor path give the same number of seconds.
    QCOMPARE(rows[1].SCORE, rows[0].SCORE);
    // Answering no ends the session.
    frame.GameOverAnswered(false);
    QCOMPARE(frame.Phase(), FramePhase::Finished);
}

// Runs the tests with a core application only, no window system.
QTEST_GUILESS_MAIN(TestTargetGame)
#include "tst_targetgame.moc"
