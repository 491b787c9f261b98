// The pac-man rules without a window: steering, turning at cells, moving
// and wrapping around the surface, eating and refilling, the start cell and
// the pace of a level.

#include "AppError.h"
#include "Define.h"
#include "MessageTable.h"
#include "SurfaceMapping.h"
#include "TestInstallation.h"
#include "pacman/PacManGame.h"

#include <QRandomGenerator>
#include <QtTest>

using PacMan::Cell;
using PacMan::CellMap;
using Direction = PacManGame::Direction;

// Lets Direction be a column type in the QTest data tables and be read back with QFETCH, as the
// steering and wrap-around rows need.
Q_DECLARE_METATYPE(Direction)

namespace {

// The panel the tests map onto: with InitX = InitY = 24 on a plate of 48
// sensors the reference point is its middle, (400, 200).
const QSize Panel(800, 400);
const QPoint Rest(400, 200);

// Builds a level named "Test" with only its trial minutes (AcqTime) and its speed set. The
// defaults of 5 minutes and speed 10 lie inside the ranges 1..1440 and 1..300 that unplayableLevel
// checks, and speed 10 gives the 30 ms step that crossingTime measures.
PacMan::TConfig level(int minutes = 5, int speed = 10)
{
    PacMan::TConfig config;
    config.Name = QStringLiteral("Test");
    config.AcqTime = minutes;
    config.Speed = speed;
    return config;
}

// One cell to open in mazeWith: its column and row in cells of 32 pixels, and the labyrinth file's
// character for it. A space becomes a dot and '!' a pac-gum, as eatingAndRefill counts them.
struct Put
{
    int column;
    int row;
    char cell;
};

// All walls but the cells listed, in the file's characters.
CellMap mazeWith(std::initializer_list<Put> cells)
{
    CellMap map;
    for (const Put& put : cells)
        map.Set(put.column, put.row, PacMan::LabyrinthFile::CellOfChar(put.cell));
    return map;
}

// Runs the rows through the same parser as a labyrinth file, ending each row with CR LF, so tests
// built on demoRows also exercise the file format.
CellMap mazeOf(const QStringList& rows)
{
    QByteArray text;
    for (const QString& row : rows)
        text += row.toLatin1() + "\r\n";
    return PacMan::LabyrinthFile::Parse(text);
}

// The reference labyrinth of 14 rows of 23 cells: '#' is wall, '!' is a pac-gum and a space is a
// dot. Its pac-gum at (1, 1) is passed over, so play starts on (2, 1).
QStringList demoRows()
{
    return {
        "#######################", "#!    #         #    !#", "# ### # ### ### # ### #",
        "#                     #", "# # ### # ### # ### # #", "# #     #     #     # #",
        "# # # # ### ### # # # #", "# # # # ### ### # # # #", "# #     #     #     # #",
        "# # ### # ### # ### # #", "#                     #", "# ### # ### ### # ### #",
        "#!    #         #    !#", "#######################",
    };
}

// Steps with the cursor on the reference point: the lean stays within the
// dead zones, so only the wishes set by the test steer.
PacManGame::StepResult steps(PacManGame& game, int count)
{
    // With a count of 0 the default StepResult comes back. Callers only look at the last step's
    // result.
    PacManGame::StepResult last;
    for (int i = 0; i < count; ++i)
        last = game.GameStep(Rest.x(), Rest.y());
    return last;
}

} // namespace

// init runs before every slot and every data row, so a test that changes PlateNbCapX, InitX or the
// coefficients affects only itself.
class TestPacManGame : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void steering_data();
    void steering();
    void steeringWithoutPlateModel();
    void turnTakenAtNextOpenCell();
    void stopsAnimatedBeforeWall();
    void wrapAround_data();
    void wrapAround();
    void noTurnOutsideLabyrinth();
    void randomPlayStaysOnTheCellGrid();
    void eatingAndRefill();
    void startCell_data();
    void startCell();
    void crossingTime_data();
    void crossingTime();
    void unplayableLevel_data();
    void unplayableLevel();
    void labyrinthFileProblems_data();
    void labyrinthFileProblems();
    void minutesEndTheTrial();
    void directionSurvivesLevels();
};

// Resets the shared globals first. It then sets a 48-sensor plate, an initial position of 24, 24
// and dead zones of 10 on both axes, so a cursor at Rest sits exactly on the reference point.
void TestPacManGame::init()
{
    DefineReset();
    PlateNbCapX = 48;
    InitX = InitY = 24.0;
    PacManCoefX = PacManCoefY = 10;
}

void TestPacManGame::steering_data()
{
    QTest::addColumn<double>("initX");
    QTest::addColumn<double>("initY");
    QTest::addColumn<int>("coefX");
    QTest::addColumn<int>("coefY");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<Direction>("before");
    QTest::addColumn<Direction>("after");

    // Each cursor is a lean away from Rest. A lean steers only when its dominant axis goes beyond
    // that axis's coefficient: 11 beyond a zone of 10 turns, exactly 10 does not.
    const QPoint r = Rest;
    QTest::newRow("right beyond the dead zone")
        << 24.0 << 24.0 << 10 << 10 << r + QPoint(11, 0) << PacManGame::Up << PacManGame::Right;
    QTest::newRow("right on the zone's edge: unchanged")
        << 24.0 << 24.0 << 10 << 10 << r + QPoint(10, 0) << PacManGame::Up << PacManGame::Up;
    QTest::newRow("left, slightly down")
        << 24.0 << 24.0 << 10 << 10 << r + QPoint(-11, 3) << PacManGame::Up << PacManGame::Left;
    QTest::newRow("down") << 24.0 << 24.0 << 10 << 10 << r + QPoint(2, 11) << PacManGame::Left
                          << PacManGame::Down;
    QTest::newRow("up") << 24.0 << 24.0 << 10 << 10 << r + QPoint(-4, -11) << PacManGame::Left
                        << PacManGame::Up;
    QTest::newRow("|dx| = |dy| counts as vertical: down")
        << 24.0 << 24.0 << 10 << 10 << r + QPoint(30, 30) << PacManGame::Left << PacManGame::Down;
    QTest::newRow("|dx| = |dy| counts as vertical: up")
        << 24.0 << 24.0 << 10 << 10 << r + QPoint(-30, -30) << PacManGame::Right << PacManGame::Up;
    QTest::newRow("|dx| = |dy| within the vertical zone: unchanged")
        << 24.0 << 24.0 << 10 << 10 << r + QPoint(-8, 8) << PacManGame::Left << PacManGame::Left;
    QTest::newRow("vertical lean inside its own, wider zone: unchanged")
        << 24.0 << 24.0 << 10 << 20 << r + QPoint(0, 15) << PacManGame::Right << PacManGame::Right;
    QTest::newRow("only the dominant axis counts: X beyond its zone, Y dominant within")
        << 24.0 << 24.0 << 5 << 20 << r + QPoint(12, -15) << PacManGame::Left << PacManGame::Left;
    QTest::newRow("horizontal lean within a wider X zone: unchanged")
        << 24.0 << 24.0 << 20 << 5 << r + QPoint(-18, 2) << PacManGame::Down << PacManGame::Down;
    // Both axes divide by the sensor count along X: (800 * 12 / 48, 400 * 36 / 48).
    QTest::newRow("reference from the initial position")
        << 12.0 << 36.0 << 10 << 10 << QPoint(200, 311) << PacManGame::Left << PacManGame::Down;
    // Cursor (200, 300) is the reference point itself, so the wish stays Left.
    QTest::newRow("reference from the initial position: at rest")
        << 12.0 << 36.0 << 10 << 10 << QPoint(200, 300) << PacManGame::Left << PacManGame::Left;
}

void TestPacManGame::steering()
{
    QFETCH(double, initX);
    QFETCH(double, initY);
    QFETCH(int, coefX);
    QFETCH(int, coefY);
    QFETCH(QPoint, cursor);
    QFETCH(Direction, before);
    QFETCH(Direction, after);
    InitX = initX;
    InitY = initY;
    PacManCoefX = coefX;
    PacManCoefY = coefY;
    PacManGame game;
    game.LoadLevel(level(), mazeOf(demoRows()), Panel);
    game.SetWantedDirection(before);
    // Only the wish is checked here: no GameStep runs, so the current direction plays no part.
    game.Steer(cursor.x(), cursor.y());
    QCOMPARE(game.WantedDirection(), after);
}

void TestPacManGame::steeringWithoutPlateModel()
{
    // No sensor count: the reference is the panel's middle, where the
    // mapping puts the initial position.
    PlateNbCapX = 0;
    // The reference falls at (400, 200) again, so a lean of 10 stays in the dead zone and a lean
    // of 11 turns Left.
    PacManGame game;
    game.LoadLevel(level(), mazeOf(demoRows()), Panel);
    game.SetWantedDirection(PacManGame::Up);
    game.Steer(Rest.x() + 10, Rest.y());
    QCOMPARE(game.WantedDirection(), PacManGame::Up);
    game.Steer(Rest.x() - 11, Rest.y());
    QCOMPARE(game.WantedDirection(), PacManGame::Left);
}

void TestPacManGame::turnTakenAtNextOpenCell()
{
    // A corridor along row 1 and a side corridor down from column 5.
    PacManGame game;
    // (1, 1) is the first open cell off row 0, so the pac-man starts there, at pixel 1 * 32 = 32
    // on both axes, heading Right.
    game.LoadLevel(level(),
                   mazeWith({{1, 1, ' '},
                             {2, 1, ' '},
                             {3, 1, ' '},
                             {4, 1, ' '},
                             {5, 1, ' '},
                             {6, 1, ' '},
                             {5, 2, ' '},
                             {5, 3, ' '}}),
                   Panel);
    QCOMPARE(game.PacBox(), QRect(32, 32, 32, 32));
    QCOMPARE(game.CurrentDirection(), PacManGame::Right);
    // Wished at once, toward a wall: kept until the side opens.
    game.SetWantedDirection(PacManGame::Down);
    // Each step moves 2 pixels, so crossing one 32-pixel cell takes 16 steps.
    steps(game, 1);
    QCOMPARE(game.CurrentDirection(), PacManGame::Right);
    QCOMPARE(game.PacBox().topLeft(), QPoint(34, 32));
    // After 63 more steps the box is at 34 + 63 * 2 = 160 = 5 * 32, the junction cell. The Down
    // wish has waited all the way there.
    steps(game, 63);
    QCOMPARE(game.PacBox().topLeft(), QPoint(160, 32)); // on cell (5, 1)
    QCOMPARE(game.CurrentDirection(), PacManGame::Right);
    QCOMPARE(game.WantedDirection(), PacManGame::Down);
    // The side is only checked on a cell: the next step turns and moves 2 pixels down at once.
    steps(game, 1);
    QCOMPARE(game.CurrentDirection(), PacManGame::Down);
    QCOMPARE(game.PacBox().topLeft(), QPoint(160, 34));

    // Between two cells a wish changes nothing until the next cell.
    game.SetWantedDirection(PacManGame::Up);
    // Up is a reversal, yet it also waits for the next cell boundary.
    steps(game, 1);
    QCOMPARE(game.CurrentDirection(), PacManGame::Down);
    QCOMPARE(game.PacBox().topLeft(), QPoint(160, 36));
    // 36 + 14 * 2 = 64 is the top of cell (5, 2). The step after that applies the Up wish and
    // moves back to 62.
    steps(game, 14);
    QCOMPARE(game.PacBox().topLeft(), QPoint(160, 64));
    steps(game, 1);
    QCOMPARE(game.CurrentDirection(), PacManGame::Up);
    QCOMPARE(game.PacBox().topLeft(), QPoint(160, 62));
}

void TestPacManGame::stopsAnimatedBeforeWall()
{
    PacManGame game;
    // A spare dot far away keeps the corridor from being refilled.
    game.LoadLevel(level(), mazeWith({{1, 1, ' '}, {2, 1, ' '}, {3, 1, ' '}, {8, 8, ' '}}), Panel);
    // Before any step the pac-man is not shown.
    QVERIFY(!game.PacShown());
    // 32 steps of 2 pixels take it from 32 to 96, cell (3, 1), the last open cell of the corridor.
    steps(game, 32);
    QCOMPARE(game.PacBox().topLeft(), QPoint(96, 32));
    QList<int> frames;
    for (int i = 0; i < 4; ++i) {
        // Against the wall each step reports no move, still on a cell, and the animation frame
        // advances anyway.
        const PacManGame::StepResult step = steps(game, 1);
        QVERIFY(!step.Moved);
        QVERIFY(step.OnCell);
        frames << game.AnimFrame();
    }
    QCOMPARE(game.PacBox().topLeft(), QPoint(96, 32));
    QVERIFY(game.PacShown());
    QCOMPARE(frames.size(), 4);
    // Still animated: the frames go round.
    QCOMPARE(frames[1], (frames[0] + 1) % 3);
    QCOMPARE(frames[2], (frames[1] + 1) % 3);
    QCOMPARE(frames[3], (frames[2] + 1) % 3);
    // CanMove reads false while the way ahead is a wall.
    QVERIFY(game.CanMove() == false);
}

void TestPacManGame::wrapAround_data()
{
    // In the first row, the start (21, 6) is at x 672. It reaches 704 after 16 steps and 736 after
    // 32, beyond column 22, and the next step wraps to -30. Its 110 points are 10 for the dot at
    // (22, 6) and 100 for the pac-gum at (1, 6).
    QTest::addColumn<CellMap>("maze");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QList<QPoint>>("checkpoints"); // top-left after 16, 32, 33, 48 and 64 steps
    QTest::addColumn<QPoint>("wall");               // the wall cell entered by wrapping
    QTest::addColumn<int>("points");                // after 64 steps

    // Each corridor reaches two opposite edges; the cell just inside the
    // far edge is a wall, the one after it a pac-gum. A spare dot elsewhere
    // keeps the labyrinth from being refilled.
    QTest::newRow("right edge, back from the left")
        << mazeWith({{21, 6, ' '}, {22, 6, ' '}, {1, 6, '!'}, {11, 12, ' '}}) << PacManGame::Right
        << QList<QPoint>{{704, 192}, {736, 192}, {-30, 192}, {0, 192}, {32, 192}} << QPoint(0, 6)
        << 110;
    // Leftward from (1, 6), the pac-gums at (0, 6) and (21, 6) give 100 each, 200 in all. The wall
    // entered is (22, 6), beyond the labyrinth's last column.
    QTest::newRow("left edge, back from the right")
        << mazeWith({{1, 6, ' '}, {0, 6, '!'}, {21, 6, '!'}, {11, 12, ' '}}) << PacManGame::Left
        << QList<QPoint>{{0, 192}, {-32, 192}, {734, 192}, {704, 192}, {672, 192}} << QPoint(22, 6)
        << 200;
    // Upward from (5, 1), the box is at 32 - 16 * 2 = 0 after 16 steps and -32 after 32. The wrap
    // then puts it at 446 near the bottom, in wall cell (5, 13).
    QTest::newRow("top edge, back from the bottom")
        << mazeWith({{5, 1, ' '}, {5, 0, '!'}, {5, 12, '!'}, {11, 12, ' '}}) << PacManGame::Up
        << QList<QPoint>{{160, 0}, {160, -32}, {160, 446}, {160, 416}, {160, 384}} << QPoint(5, 13)
        << 200;
    // The mirror of the row above: from row 12 at 384 down to 448, then a wrap to -30 at the top.
    QTest::newRow("bottom edge, back from the top")
        << mazeWith({{5, 12, ' '}, {5, 13, '!'}, {5, 1, '!'}, {11, 12, ' '}}) << PacManGame::Down
        << QList<QPoint>{{160, 416}, {160, 448}, {160, -30}, {160, 0}, {160, 32}} << QPoint(5, 0)
        << 200;
}

void TestPacManGame::wrapAround()
{
    QFETCH(CellMap, maze);
    QFETCH(Direction, direction);
    QFETCH(QList<QPoint>, checkpoints);
    QFETCH(QPoint, wall);
    QFETCH(int, points);
    PacManGame game;
    game.LoadLevel(level(), maze, Panel);
    // Counted after loading, so the start cell's dot is already gone from this count.
    const int dotsLeft = game.DotsLeft();
    game.SetWantedDirection(direction);
    const int at[] = {16, 32, 33, 48, 64};
    int done = 0;
    for (int i = 0; i < 5; ++i) {
        // Before each of the first four checkpoints the wrapped-into cell still reads Wall. Once
        // 48 steps are done the pac-man has crossed it, and it reads Empty.
        QCOMPARE(game.Map().At(wall.x(), wall.y()), i < 4 ? Cell::Wall : Cell::Empty);
        steps(game, at[i] - done);
        done = at[i];
        QCOMPARE(game.PacBox().topLeft(), checkpoints[i]);
        QCOMPARE(game.CurrentDirection(), direction);
    }
    // The wall entered by wrapping was eaten: erased, worth nothing.
    QCOMPARE(game.Map().At(wall.x(), wall.y()), Cell::Empty);
    QCOMPARE(game.Points(), points);
    // Exactly two eatables are gone: the one before the edge and the pac-gum after it. The spare
    // dot at (11, 12) keeps a refill from resetting the count.
    QCOMPARE(game.DotsLeft(), dotsLeft - 2);
    // Back on the cell grid, the pac-man stops at the next wall as anywhere.
    steps(game, 1);
    QCOMPARE(game.PacBox().topLeft(), checkpoints[4]);
}

void TestPacManGame::noTurnOutsideLabyrinth()
{
    // The drawing surface is a pixel wider than the labyrinth: at x = 736
    // the pac-man is on a cell of column 23, outside, where every side is
    // open. It must not turn there into the strip beyond the labyrinth.
    PacManGame game;
    game.LoadLevel(level(), mazeWith({{21, 6, ' '}, {22, 6, ' '}, {0, 6, '!'}, {11, 12, ' '}}),
                   Panel);
    // 31 steps from 672 end at 734, one step short of 736. The Up wish arrives just before that
    // boundary.
    steps(game, 31);
    game.SetWantedDirection(PacManGame::Up);
    steps(game, 1);
    // At 736 the box is on a cell boundary but outside the labyrinth. The next step keeps going
    // Right and wraps to -30 instead of turning.
    QCOMPARE(game.PacBox().topLeft(), QPoint(736, 192));
    steps(game, 1);
    QCOMPARE(game.CurrentDirection(), PacManGame::Right);
    QCOMPARE(game.PacBox().topLeft(), QPoint(-30, 192));
}

void TestPacManGame::randomPlayStaysOnTheCellGrid()
{
    // Every cell open: the pac-man wanders, wraps on all four edges and
    // eats the labyrinth again and again.
    CellMap open;
    open.Fill(Cell::Dot);
    PacManGame game;
    game.LoadLevel(level(), open, Panel);
    // The fixed seed makes the walk the same on every run, so a failure repeats.
    QRandomGenerator random(17);
    const Direction all[] = {PacManGame::Right, PacManGame::Left, PacManGame::Up, PacManGame::Down};
    int offCell = 0;
    int refills = 0;
    QSet<int> wrapped;
    for (int i = 0; i < 200000; ++i) {
        // On average one step in 40 changes the wish to one of the four directions.
        if (random.bounded(40) == 0)
            game.SetWantedDirection(all[random.bounded(4)]);
        const QRect before = game.PacBox();
        const PacManGame::StepResult step = game.GameStep(Rest.x(), Rest.y());
        const QRect box = game.PacBox();
        refills += step.Refilled;
        // A jump of more than 2 pixels that is not a refill can only be a wrap. Its direction is
        // recorded, and all four directions must turn up.
        if (!step.Refilled && (before.topLeft() - box.topLeft()).manhattanLength() > 2)
            wrapped.insert(int(game.CurrentDirection()));
        // Even positions, aligned across the way it goes.
        QVERIFY2(box.left() % 2 == 0 && box.top() % 2 == 0, qPrintable(QString::number(i)));
        // One coordinate always stays on the 32-pixel grid: the one across the motion.
        QVERIFY(box.left() % 32 == 0 || box.top() % 32 == 0);
        // Never more than a cell's worth of steps (16) off the cells: from
        // every edge the pac-man comes back onto a cell it can turn on.
        offCell = PacManGame::OnCell(box) ? 0 : offCell + 1;
        QVERIFY2(
            offCell <= 16,
            qPrintable(QStringLiteral("step %1 at %2,%3").arg(i).arg(box.left()).arg(box.top())));
    }
    QCOMPARE(wrapped.size(), 4);
    QVERIFY(refills > 0);
}

void TestPacManGame::eatingAndRefill()
{
    // The start (1, 1) is emptied, leaving the dot at (2, 1) and the pac-gum at (3, 1), hence a
    // DotsLeft of 2.
    const CellMap maze = mazeWith({{1, 1, ' '}, {2, 1, ' '}, {3, 1, '!'}});
    PacManGame game;
    game.LoadLevel(level(5), maze, Panel);
    QCOMPARE(game.DotsLeft(), 2);
    // Of the 5 minutes, the first tick does not end the trial and counts 1 elapsed.
    QVERIFY(!game.MinuteTick());
    QCOMPARE(game.ElapsedMinutes(), 1);

    // 16 steps of 2 pixels reach (2, 1), and its dot scores 10.
    PacManGame::StepResult step = steps(game, 16);
    QVERIFY(step.OnCell);
    QCOMPARE(step.Cell, QPoint(2, 1));
    QCOMPARE(step.Eaten, Cell::Dot);
    QCOMPARE(game.Points(), 10);
    QCOMPARE(game.DotsLeft(), 1);
    QCOMPARE(game.Map().At(2, 1), Cell::Empty);

    // The pac-gum at (3, 1) adds 100, giving 10 + 100 = 110. Eating the last eatable brings the
    // refill in that same step.
    step = steps(game, 16);
    QCOMPARE(step.Eaten, Cell::PacGum);
    QVERIFY(step.Refilled);
    // Refilled at once: the whole labyrinth back, the pac-man on its start
    // cell; the score and the minutes go on.
    QCOMPARE(game.Points(), 110);
    QCOMPARE(game.PointsText(), QStringLiteral("110"));
    QCOMPARE(game.ElapsedMinutes(), 1);
    QCOMPARE(game.DotsLeft(), 2);
    QCOMPARE(game.PacBox(), QRect(32, 32, 32, 32));
    QCOMPARE(step.Cell, QPoint(1, 1));
    QCOMPARE(game.Map().At(1, 1), Cell::Empty);
    QCOMPARE(game.Map().At(2, 1), Cell::Dot);
    QCOMPARE(game.Map().At(3, 1), Cell::PacGum);
    QVERIFY(!game.PacShown());
    QCOMPARE(game.AnimFrame(), 0);
    QCOMPARE(game.CurrentDirection(), PacManGame::Right);

    // The refilled dot at (2, 1) brings the score to 110 + 10 = 120, and the pac-man shows once it
    // has moved.
    steps(game, 16);
    QCOMPARE(game.Points(), 120);
    QVERIFY(game.PacShown());
}

void TestPacManGame::startCell_data()
{
    QTest::addColumn<CellMap>("maze");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("dotsLeft");

    // 8 pac-gums and the rest of the open cells dots, less the start's.
    QTest::newRow("demo: the pac-gum at (1, 1) is passed over")
        << mazeOf(demoRows()) << QPoint(2, 1) << mazeOf(demoRows()).CountEatable() - 1;
    // The dots of rows 0 and 13 and the pac-gum at (0, 4) are skipped. (6, 4) comes before (2, 9)
    // in row order, and emptying it leaves 4 eatables.
    QTest::newRow("dots of rows 0 and 13 and a pac-gum before it never start")
        << mazeWith({{3, 0, ' '}, {4, 13, ' '}, {0, 4, '!'}, {6, 4, ' '}, {2, 9, ' '}})
        << QPoint(6, 4) << 4;
}

void TestPacManGame::startCell()
{
    QFETCH(CellMap, maze);
    QFETCH(QPoint, start);
    QFETCH(int, dotsLeft);
    PacManGame game;
    game.LoadLevel(level(), maze, Panel);
    QCOMPARE(game.StartCell(), start);
    QCOMPARE(game.DotsLeft(), dotsLeft);
    // The start cell's dot is not there to be eaten.
    QCOMPARE(game.Map().At(start.x(), start.y()), Cell::Empty);
    // The box is the start cell scaled by 32 pixels, one cell square.
    QCOMPARE(game.PacBox(), QRect(start * 32, QSize(32, 32)));
    QCOMPARE(game.AnimFrame(), 0);
    QVERIFY(!game.PacShown());
    QCOMPARE(game.Points(), 0);
}

void TestPacManGame::crossingTime_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("crossingMs");
    // 4.8 s per cell at factor 1 is 4800 / 16 = 300 ms per step; factor 10 gives 30 ms.
    QTest::newRow("factor 1: 4.8 s") << 1 << 4800;
    QTest::newRow("factor 10: 480 ms") << 10 << 480;
}

void TestPacManGame::crossingTime()
{
    QFETCH(int, speed);
    QFETCH(int, crossingMs);
    PacManGame game;
    game.LoadLevel(level(2, speed), mazeWith({{1, 1, ' '}, {2, 1, ' '}, {3, 1, ' '}}), Panel);
    int count = 0;
    do {
        game.GameStep(Rest.x(), Rest.y());
        ++count;
    } while (!PacManGame::OnCell(game.PacBox()));
    // From pixel 32 the first cell boundary is 64, reached after 16 steps of 2 pixels.
    QCOMPARE(count, 16);
    QCOMPARE(game.PacBox().left(), 64);
    QCOMPARE(count * game.StepPeriodMs(), crossingMs);
}

void TestPacManGame::unplayableLevel_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("speed");
    QTest::addColumn<CellMap>("maze");
    QTest::addColumn<QString>("reason");
    const CellMap good = mazeOf(demoRows());
    // The messages give the ranges as speed 1..300 and minutes 1..1440. The last row fails on the
    // labyrinth instead: its only dots lie on rows 0 and 13.
    QTest::newRow("speed 0") << 2 << 0 << good << Msg::tr(Msg::LevelValueOutOfRange).arg(Msg::tr(Msg::RangeSpeed), "0", "1", "300");
    QTest::newRow("speed 301") << 2 << 301 << good << Msg::tr(Msg::LevelValueOutOfRange).arg(Msg::tr(Msg::RangeSpeed), "301", "1", "300");
    QTest::newRow("no minutes") << 0 << 5 << good << Msg::tr(Msg::LevelValueOutOfRange).arg(Msg::tr(Msg::RangeTrialMinutes), "0", "1", "1440");
    QTest::newRow("no dot to start on")
        << 2 << 5 << mazeWith({{4, 0, ' '}, {4, 13, ' '}, {5, 5, '!'}})
        << Msg::tr(Msg::MazeNoStartCell);
}

void TestPacManGame::unplayableLevel()
{
    QFETCH(int, minutes);
    QFETCH(int, speed);
    QFETCH(CellMap, maze);
    QFETCH(QString, reason);
    PacManGame game;
    // A good level is loaded first, so the checks below show that a refused load also drops the
    // level held before.
    game.LoadLevel(level(), mazeOf(demoRows()), Panel);
    QVERIFY(game.HasLevel());
    try {
        game.LoadLevel(level(minutes, speed), maze, Panel);
        QFAIL("the level was taken");
    } catch (const AppError& error) {
        QCOMPARE(error.message(), Msg::tr(Msg::LevelUnplayable).arg("Test", reason));
    }
    QVERIFY(!game.HasLevel());
    const QRect box = game.PacBox();
    // Without a level, steps do nothing: even a lean of 100 beyond the dead zone moves nothing.
    QCOMPARE(game.GameStep(Rest.x() + 100, Rest.y()).Moved, false);
    QCOMPARE(game.PacBox(), box);
    QVERIFY(!game.MinuteTick());
}

void TestPacManGame::labyrinthFileProblems_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QByteArray>("content"); // "-": no file
    QTest::addColumn<QString>("reasonStart");
    QTest::newRow("no file named") << "" << QByteArray("-") << Msg::tr(Msg::MazeFileNone);
    // Only the message text before its first '%' placeholder is kept as the expected start.
    QTest::newRow("missing") << "Tab9.lab" << QByteArray("-")
                             << Msg::tr(Msg::MazeFileMissing).section(QLatin1Char('%'), 0, 0);
    QTest::newRow("short") << "Tab9.lab" << QByteArray("#######################\r\n")
                           << Msg::tr(Msg::MazeFileShort).section(QLatin1Char('%'), 0, 0);
}

void TestPacManGame::labyrinthFileProblems()
{
    QFETCH(QString, fichier);
    QFETCH(QByteArray, content);
    QFETCH(QString, reasonStart);
    TestInstallation inst;
    ConfigPath = inst.filePath(QStringLiteral("Config/"));
    // "-" means no file is written at all.
    if (content != "-")
        inst.write(QStringLiteral("Config/") + fichier, content);
    PacMan::TConfig config = level();
    config.MazeFile = PacMan::MazeFilePath(fichier);
    PacManGame game;
    try {
        game.LoadLevel(config, Panel);
        QFAIL("the level was taken");
    } catch (const AppError& error) {
        const QString start = Msg::tr(Msg::LevelUnplayable).arg("Test", reasonStart);
        // Only the text up to the first '.' is compared, so whatever follows the reason's opening
        // words is free.
        QVERIFY2(error.message().startsWith(start.section(QLatin1Char('.'), 0, 0)),
                 qPrintable(error.message()));
    }
    QVERIFY(!game.HasLevel());

    // The same level with its file in place plays.
    PacMan::TConfig good = level();
    // This file does exist. Written in the labyrinth Format from the demo rows and read back, it
    // starts play on (2, 1).
    good.MazeFile = ConfigPath + QStringLiteral("Tab1.lab");
    inst.write(QStringLiteral("Config/Tab1.lab"),
               PacMan::LabyrinthFile::Format(mazeOf(demoRows())));
    game.LoadLevel(good, Panel);
    QVERIFY(game.HasLevel());
    QCOMPARE(game.StartCell(), QPoint(2, 1));
}

void TestPacManGame::minutesEndTheTrial()
{
    PacManGame game;
    game.LoadLevel(level(2), mazeOf(demoRows()), Panel);
    // With a 2-minute level, the second tick ends the trial.
    QVERIFY(!game.MinuteTick());
    QVERIFY(game.MinuteTick());
    QCOMPARE(game.ElapsedMinutes(), 2);
    // A new trial starts from no minutes and no points.
    steps(game, 16);
    QVERIFY(game.Points() > 0);
    // Reloading the level is what resets the minutes and the points.
    game.LoadLevel(level(2), mazeOf(demoRows()), Panel);
    QCOMPARE(game.ElapsedMinutes(), 0);
    QCOMPARE(game.Points(), 0);
}

void TestPacManGame::directionSurvivesLevels()
{
    PacManGame game;
    game.LoadLevel(level(), mazeOf(demoRows()), Panel);
    game.SetWantedDirection(PacManGame::Left);
    // One step is enough to take Left, because the pac-man starts on a cell.
    steps(game, 1);
    QCOMPARE(game.CurrentDirection(), PacManGame::Left);
    // Reloading keeps both the current and the wished direction, unlike the points and the
    // minutes.
    game.LoadLevel(level(), mazeOf(demoRows()), Panel);
    QCOMPARE(game.CurrentDirection(), PacManGame::Left);
    QCOMPARE(game.WantedDirection(), PacManGame::Left);
}

// QTEST_GUILESS_MAIN runs the slots without a GUI application, since these rules need no window.
QTEST_GUILESS_MAIN(TestPacManGame)
#include "tst_pacmangame.moc"
