#pragma once
// The rules of the pac-man game, without widgets: a labyrinth of 23 x 14
// cells of 32 pixels, a pac-man of one cell steered by the dominant axis of
// the lean (or by the arrow keys), dots worth 10 and pac-gums worth 100, the
// labyrinth refilled once everything is eaten, a trial of whole minutes.
// TfmPacMan owns the timers, feeds GameStep the mapped cursor on each step
// and MinuteTick on each minute, and paints what this class holds; a test
// plays a whole trial by calling the same methods.
//
// Geometry, in pixels of the drawing surface (origin top-left):
//
//   +--------------------------------------+-+   the labyrinth: 736 x 448,
//   | cell (c, r) at (32c, 32r)            | |   cell (c, r) at (32c, 32r)
//   |                                      | |
//   +--------------------------------------+ |   the drawing surface: 737 x 449
//   +----------------------------------------+   (inside the 739 x 451 panel)
//
// PacBox is always 32 x 32 and moves by 2 pixels. It is on a cell when
// (left + top) mod 32 = 0 (remainder with the sign of the dividend); only
// there does it turn, stop in front of a wall and eat. Leaving the surface
// on one side brings it back on the opposite side; a cell outside the map is
// open and holds nothing.
//
// LoadLevel reads the level's labyrinth file once; a refill during the trial
// starts again from that reading, so GameStep neither touches a file nor
// allocates.

#include "pacman/Labyrinth.h"
#include "pacman/PacManLevel.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class PacManGame
{
public:
    static constexpr int CellSize = 32;
    static constexpr int StepPixels = 2;
    static constexpr int AnimFrames = 3;
    // The part of the drawing surface the labyrinth covers.
    static constexpr QSize MazeSize{PacMan::Columns * CellSize, PacMan::Rows* CellSize};
    // As designed: the panel pSurface the cursor is mapped onto, and the
    // drawing surface inside its one-pixel border.
    static constexpr QSize PanelSize{739, 451};
    static constexpr QSize SurfaceSize{737, 449};

    // Direction codes, also the rows of the pac-man picture.
    enum Direction : int
    {
        Right = 0,
        Left = 1,
        Up = 2,
        Down = 3
    };

    // What one step did, for the window's drawing and sounds.
    struct StepResult
    {
        bool Moved = false;
        // The pac-man stands on a cell after the move: that cell was eaten
        // (whatever it held) and is empty now.
        bool OnCell = false;
        QPoint Cell;                              // column, row of that cell
        PacMan::Cell Eaten = PacMan::Cell::Empty; // what it held
        // Everything was eaten: the labyrinth is whole again and the
        // pac-man back on its start cell.
        bool Refilled = false;
    };

    PacManGame() = default;

    // Prepares `level`: step period, its labyrinth read from MazeFile
    // (LoadMaze), points and minutes at 0. `panel` is the size the cursor is
    // mapped onto, `surface` the drawing surface the pac-man wraps around.
    // Throws AppError (Msg::LevelUnplayable, naming the level and why) when
    // the trial length or the speed cannot be played, or the labyrinth file
    // is missing, unreadable, short, or has no start cell; the game is then
    // without a level and GameStep does nothing.
    void LoadLevel(const PacMan::TConfig& level, QSize panel = PanelSize,
                   QSize surface = SurfaceSize);
    // The same with a labyrinth already in memory (no file is read).
    void LoadLevel(const PacMan::TConfig& level, const PacMan::CellMap& maze,
                   QSize panel = PanelSize, QSize surface = SurfaceSize);
    // Forgets the level (none selected, or it could not be laid out).
    void Clear();

    // The labyrinth as read, into the cell map: DotsLeft counted, the
    // pac-man put on StartCell (ResetPacMan), whose dot is taken away
    // uncounted.
    void LoadMaze();
    // The pac-man on StartCell, first animation frame, not drawn until the
    // next step.
    void ResetPacMan();

    // The steps of GameStep, each on its own for tests.
    // WantedDirection from the cursor: only the dominant axis counts, |dx| =
    // |dy| being vertical; a lean within PacManCoefX / PacManCoefY of the
    // reference point leaves the wish as it was.
    void Steer(int surfaceX, int surfaceY);
    // Direction := WantedDirection when the pac-man is on a cell, within
    // the labyrinth, and the neighbour that way is no wall.
    void TurnAtCell();
    // Off a cell always; on a cell when the neighbour in Direction is no wall.
    bool CanMove() const;

    // One step with the surface cursor (SurfaceX, SurfaceY already mapped).
    StepResult GameStep(int surfaceX, int surfaceY);
    // The arrow keys during a trial.
    void SetWantedDirection(Direction direction) { m_wanted = direction; }
    // The minute timer. Returns true on the minute that ends the trial: the
    // window then runs EndTrial with TYPE 4 and PointsText() as SCORE.
    bool MinuteTick();

    bool HasLevel() const { return m_hasLevel; }
    const PacMan::TConfig& Level() const { return m_level; }
    int StepPeriodMs() const { return PacMan::StepPeriodMs(m_level.Speed); }

    const PacMan::CellMap& Map() const { return m_map; }
    QRect PacBox() const { return m_pacBox; }
    Direction CurrentDirection() const { return m_direction; }
    Direction WantedDirection() const { return m_wanted; }
    int AnimFrame() const { return m_animFrame; }
    // False from ResetPacMan until the next step draws the pac-man.
    bool PacShown() const { return m_pacShown; }
    int DotsLeft() const { return m_dotsLeft; }
    QPoint StartCell() const { return m_startCell; }
    int ElapsedMinutes() const { return m_elapsedMinutes; }
    int Points() const { return m_points; }
    QString PointsText() const { return QString::number(m_points); }
    QSize Panel() const { return m_panel; }
    QSize Surface() const { return m_surface; }

    // The cell next to `box` in `direction`, divisions truncating toward
    // zero: on the left column and the top row the left and up neighbours
    // are the cell itself.
    static QPoint Neighbour(const QRect& box, Direction direction);
    static bool OnCell(const QRect& box);

private:
    QPointF reference() const;
    void eat(StepResult& result);

    bool m_hasLevel = false;
    PacMan::TConfig m_level;
    PacMan::CellMap m_maze; // as read: what a refill restores
    PacMan::CellMap m_map;  // as played
    QSize m_panel = PanelSize;
    QSize m_surface = SurfaceSize;

    QRect m_pacBox{0, 0, CellSize, CellSize};
    // Both survive levels and refills: a new trial starts the way the last
    // one went.
    Direction m_direction = Right;
    Direction m_wanted = Right;
    int m_animFrame = 0;
    bool m_pacShown = false;
    int m_dotsLeft = 0;
    QPoint m_startCell;
    int m_elapsedMinutes = 0;
    int m_points = 0;
};
