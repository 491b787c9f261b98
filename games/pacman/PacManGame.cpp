#include "pacman/PacManGame.h"

#include "AppError.h"
#include "Define.h"
#include "GameFrame.h"
#include "MessageTable.h"
#include "SurfaceMapping.h"

#include <QPointF>
#include <climits>
#include <cmath>

// The frame stores the trial under the type the pac-man levels are filtered by.
static_assert(PacManFrame.Type == PacMan::GameType);

namespace {

constexpr int DotPoints = 10;
constexpr int PacGumPoints = 100;

// Where a pac-man that left the surface on one side comes back on the
// other: 2 pixels in from the far edge, on the 2-pixel grid of the cells.
// With the surface's odd width and height (737 x 449), "2 pixels in" alone
// is an odd position, from which steps of 2 never reach a cell again: the
// pac-man would then run through walls for good, unable to turn or eat.
int reentryFromFarEdge(int extent)
{
    const int position = extent - PacManGame::StepPixels;
    return position - (position % PacManGame::StepPixels);
}

} // namespace

void PacManGame::Clear()
{
    m_hasLevel = false;
}

void PacManGame::LoadLevel(const PacMan::TConfig& level, QSize panel, QSize surface)
{
    m_hasLevel = false;
    const auto unplayable = [&](const QString& reason) {
        return AppError(Msg::tr(Msg::LevelUnplayable).arg(level.Name, reason));
    };
    // The settings first: a level that cannot be played is not worth a file.
    if (const QString problem = PacMan::Problem(level); !problem.isEmpty())
        throw unplayable(problem);
    if (level.MazeFile.isEmpty())
        throw unplayable(Msg::tr(Msg::MazeFileNone));
    const PacMan::LabyrinthFile::ReadResult read = PacMan::LabyrinthFile::Read(level.MazeFile);
    if (read.status != PacMan::LabyrinthFile::Status::Ok)
        throw unplayable(read.Problem);
    LoadLevel(level, read.Map, panel, surface);
}

void PacManGame::LoadLevel(const PacMan::TConfig& level, const PacMan::CellMap& maze, QSize panel,
                           QSize surface)
{
    m_hasLevel = false;
    const auto unplayable = [&](const QString& reason) {
        return AppError(Msg::tr(Msg::LevelUnplayable).arg(level.Name, reason));
    };
    if (const QString problem = PacMan::Problem(level); !problem.isEmpty())
        throw unplayable(problem);
    // Without a dot to start on the pac-man has no place: refused rather
    // than put somewhere the labyrinth's author did not choose.
    if (!maze.StartCell())
        throw unplayable(Msg::tr(Msg::MazeNoStartCell));

    m_level = level;
    m_maze = maze;
    m_panel = panel;
    m_surface = surface;
    LoadMaze();
    m_points = 0;
    m_elapsedMinutes = 0;
    m_hasLevel = true;
}

void PacManGame::LoadMaze()
{
    m_map = m_maze;
    m_dotsLeft = m_map.CountEatable();
    m_startCell = m_map.StartCell().value_or(QPoint(0, 0));
    ResetPacMan();
    // The start cell's dot is not there to be eaten.
    m_map.Set(m_startCell.x(), m_startCell.y(), PacMan::Cell::Empty);
    --m_dotsLeft;
}

void PacManGame::ResetPacMan()
{
    m_pacBox = QRect(m_startCell.x() * CellSize, m_startCell.y() * CellSize, CellSize, CellSize);
    m_animFrame = 0;
    m_pacShown = false;
}

QPointF PacManGame::reference() const
{
    const double w = m_panel.width();
    const double h = m_panel.height();
    // Without a plate model the sensor count is 0: the reference is then
    // where the mapping puts the initial position, the panel's centre.
    if (PlateNbCapX == 0)
        return QPointF(RoundHalfEven(w / 2.0), RoundHalfEven(h / 2.0));
    // Both axes divide by the sensor count along X.
    return QPointF(w * InitX / PlateNbCapX, h * InitY / PlateNbCapX);
}

void PacManGame::Steer(int surfaceX, int surfaceY)
{
    const QPointF ref = reference();
    const double dx = surfaceX - ref.x();
    const double dy = surfaceY - ref.y();
    if (std::abs(dx) > std::abs(dy)) {
        if (dx > PacManCoefX)
            m_wanted = Right;
        else if (dx < -PacManCoefX)
            m_wanted = Left;
    } else {
        if (dy > PacManCoefY)
            m_wanted = Down;
        else if (dy < -PacManCoefY)
            m_wanted = Up;
    }
}

QPoint PacManGame::Neighbour(const QRect& box, Direction direction)
{
    const int left = box.left();
    const int top = box.top();
    switch (direction) {
    case Right:
        return QPoint((left + CellSize) / CellSize, top / CellSize);
    case Left:
        return QPoint((left - 1) / CellSize, top / CellSize);
    case Up:
        return QPoint(left / CellSize, (top - 1) / CellSize);
    case Down:
        break;
    }
    return QPoint(left / CellSize, (top + CellSize) / CellSize);
}

bool PacManGame::OnCell(const QRect& box)
{
    return (box.left() + box.top()) % CellSize == 0;
}

void PacManGame::TurnAtCell()
{
    // Only where the labyrinth is: the drawing surface is one pixel wider
    // and higher than the labyrinth, and a turn taken in that pixel would
    // send the pac-man along a corridor outside the labyrinth, unseen.
    const QRect labyrinth(QPoint(0, 0), MazeSize.boundedTo(m_surface));
    if (!m_pacBox.intersects(labyrinth) || !OnCell(m_pacBox))
        return;
    const QPoint next = Neighbour(m_pacBox, m_wanted);
    if (m_map.At(next.x(), next.y()) != PacMan::Cell::Wall)
        m_direction = m_wanted;
}

bool PacManGame::CanMove() const
{
    if (!OnCell(m_pacBox))
        return true;
    const QPoint next = Neighbour(m_pacBox, m_direction);
    return m_map.At(next.x(), next.y()) != PacMan::Cell::Wall;
}

PacManGame::StepResult PacManGame::GameStep(int surfaceX, int surfaceY)
{
    StepResult result;
    if (!m_hasLevel)
        return result;
    m_animFrame = (m_animFrame + 1) % AnimFrames;
    Steer(surfaceX, surfaceY);
    TurnAtCell();
    if (CanMove()) {
        int left = m_pacBox.left();
        int top = m_pacBox.top();
        const int w = m_surface.width();
        const int h = m_surface.height();
        switch (m_direction) {
        case Right:
            left += StepPixels;
            if (left > w)
                left = -(CellSize - StepPixels);
            break;
        case Left:
            left -= StepPixels;
            if (left + CellSize < 0)
                left = reentryFromFarEdge(w);
            break;
        case Up:
            top -= StepPixels;
            if (top + CellSize < 0)
                top = reentryFromFarEdge(h);
            break;
        case Down:
            top += StepPixels;
            if (top > h)
                top = -(CellSize - StepPixels);
            break;
        }
        m_pacBox.moveTo(left, top);
        result.Moved = true;
    }
    // Drawn, animated, also when it could not move.
    m_pacShown = true;
    if (OnCell(m_pacBox))
        eat(result);
    return result;
}

void PacManGame::eat(StepResult& result)
{
    // On a cell both left and top are multiples of the cell size.
    const QPoint cell(m_pacBox.left() / CellSize, m_pacBox.top() / CellSize);
    result.OnCell = true;
    result.Cell = cell;
    result.Eaten = m_map.At(cell.x(), cell.y());
    const auto score = [this](int points) {
        m_points = m_points > INT_MAX - points ? INT_MAX : m_points + points;
    };
    switch (result.Eaten) {
    case PacMan::Cell::Dot:
        score(DotPoints);
        break;
    case PacMan::Cell::PacGum:
        score(PacGumPoints);
        break;
    case PacMan::Cell::Wall: // entered by wrapping around an edge
    case PacMan::Cell::Empty:
        break;
    }
    if (result.Eaten == PacMan::Cell::Dot || result.Eaten == PacMan::Cell::PacGum) {
        --m_dotsLeft;
        if (m_dotsLeft == 0) {
            LoadMaze();
            result.Refilled = true;
            result.Cell = m_startCell;
        }
    }
    // The cell now under the pac-man: the start cell after a refill.
    m_map.Set(m_pacBox.left() / CellSize, m_pacBox.top() / CellSize, PacMan::Cell::Empty);
}

bool PacManGame::MinuteTick()
{
    if (!m_hasLevel)
        return false;
    if (m_elapsedMinutes < INT_MAX)
        ++m_elapsedMinutes;
    return m_elapsedMinutes >= m_level.AcqTime;
}
