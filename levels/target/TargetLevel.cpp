/*
 * Decodes and encodes a target level's fourteen PARAM fields, checks the ranges a playable level
 * must keep, and reads the 128-character grid cell by cell. EditorGrid holds the same grid as cell
 * texts ("" or "1".."18") and a count while the editor works on it. Load turns a grid string into
 * texts and Build turns them back. Every grid reader goes through wholeCells, so a grid that is
 * short, long or of odd length is read only as far as whole cells go.
 */
#include "target/TargetLevel.h"

#include "GameWindow.h"
#include "MessageTable.h"
#include "ParamCodec.h"

#include <algorithm>

namespace Target {

LevelList<TConfig> Configs;

namespace {

// Cells that lie wholly within the grid text.
int wholeCells(const QString& grid)
{
    // Halves the length and caps it at 64, so a stray odd character is dropped: 7 characters give
    // 3 cells, 129 give 64.
    return int(std::min<qsizetype>(grid.size() / 2, CellCount));
}

} // namespace

bool Decode(const LevelRow& row, TConfig& config, QString* error)
{
    ParamCodec::Reader reader(row.Param, Field::Count);
    // Decodes into a local record so that `config` is left untouched when any field fails.
    TConfig level;
    level.Name = row.Niveau;
    level.Fichier = row.Fichier;
    level.Grid = reader.text(Field::Grid);
    level.Movement = reader.integer(Field::Movement);
    level.ShowGrid = std::uint8_t(reader.integer(Field::ShowGrid));
    level.Center = std::uint8_t(reader.integer(Field::Center));
    level.Diag = std::uint8_t(reader.integer(Field::Diag));
    level.Cible = std::uint8_t(reader.integer(Field::Cible));
    level.Son = std::uint8_t(reader.integer(Field::Son));
    level.Chenille = reader.integer(Field::Chenille);
    level.PersSize = reader.integer(Field::PersSize);
    level.Speed = reader.integer(Field::Speed);
    level.BallTime = reader.integer(Field::BallTime);
    level.BallSize = reader.integer(Field::BallSize);
    level.TargetColor = reader.color(Field::TargetColor);
    level.NbColor = reader.color(Field::NbColor);
    if (!reader.ok()) {
        if (error)
            *error = Msg::tr(Msg::LevelUnreadable).arg(row.Niveau, reader.error());
        return false;
    }
    config = std::move(level);
    return true;
}

QString Encode(const TConfig& config)
{
    // Fields are written in PARAM order, so the calls must follow Field's numbering.
    return ParamCodec::Writer()
        .text(config.Grid)
        .integer(config.Movement)
        .flag(config.ShowGrid != 0)
        .flag(config.Center != 0)
        .flag(config.Diag != 0)
        .flag(config.Cible != 0)
        .flag(config.Son != 0)
        .integer(config.Chenille)
        .integer(config.PersSize)
        .text(QStringLiteral("%1").arg(config.Speed, 2, 10, QLatin1Char('0')))
        .integer(config.BallTime)
        .integer(config.BallSize)
        .color(config.TargetColor)
        .color(config.NbColor)
        .result();
}

LevelRanges Ranges(const TConfig& level)
{
    const QSize field = GameWindow::SmallestPlayfield;
    // Half the smaller side of the smallest playfield: a 640 x 480 playfield would allow sizes 1
    // to 240.
    LevelRanges ranges{{Field::BallSize, level.BallSize, 1,
                        std::min(field.width(), field.height()) / 2, Msg::RangeBallSize,
                        Msg::BallSizeUnplayable}};
    constexpr int Differential = 1;
    constexpr int DifferentialTrailing = 3;
    if (level.Movement == Differential || level.Movement == DifferentialTrailing) {
        // The upper bound is the level's own BallSize, so a level of size 30 allows speeds 1 to 30
        // in these modes only.
        ranges.append(
            {Field::Speed, level.Speed, 1, level.BallSize, Msg::RangeSpeed, Msg::SpeedUnplayable});
    }
    // If SecondsPerDay is 86400, 86400 / 18 allows delays of 0 to 4800 seconds.
    ranges.append({Field::BallTime, level.BallTime, 0, SecondsPerDay / MaxTargets,
                   Msg::RangeTargetDelay, Msg::TargetDelayUnplayable});
    return ranges;
}

QString Problem(const TConfig& level)
{
    return RangeProblem(Ranges(level));
}

QString CodeOf(int number)
{
    // Only 1..9 take the "z" prefix; any other number is written plainly, so 10 gives "10" and 0
    // gives "0".
    if (number >= 1 && number <= 9)
        return QLatin1Char('z') + QString::number(number);
    return QString::number(number);
}

QString CellCode(const QString& grid, int cell)
{
    if (cell < 0 || cell >= wholeCells(grid))
        return QString();
    return grid.mid(2 * cell, 2);
}

int FindCell(const QString& grid, const QString& code)
{
    if (code.size() != 2)
        return -1;
    const int cells = wholeCells(grid);
    for (int c = 0; c < cells; ++c) {
        // Compares only at even offsets, so a match across two cells is never found.
        if (grid[2 * c] == code[0] && grid[2 * c + 1] == code[1])
            return c;
    }
    return -1;
}

int CountTargets(const QString& grid)
{
    const int cells = wholeCells(grid);
    int marks = 0;
    for (int i = 0; i < 2 * cells; ++i) {
        // Counts characters, not cells: "z1xx10" gives 4 marks and 2 targets, and a cell like "x5"
        // adds one mark.
        if (grid[i] != QLatin1Char('x'))
            ++marks;
    }
    return marks / 2;
}

// ---------------------------------------------------------------- EditorGrid

namespace {

int cellIndex(int row, int column)
{
    if (row < 0 || row >= GridSide || column < 0 || column >= GridSide)
        return -1;
    // Row-major: (2, 3) gives cell 19.
    return GridSide * row + column;
}

} // namespace

QString EditorGrid::Text(int row, int column) const
{
    const int cell = cellIndex(row, column);
    return cell < 0 ? QString() : m_cells[std::size_t(cell)];
}

bool EditorGrid::Choose(int row, int column)
{
    const int cell = cellIndex(row, column);
    if (cell < 0 || m_count >= MaxTargets || !m_cells[std::size_t(cell)].isEmpty())
        return false;
    ++m_count;
    // The number is the count after the increment, so the first chosen cell shows "1".
    m_cells[std::size_t(cell)] = QString::number(m_count);
    return true;
}

int EditorGrid::ClearLast()
{
    if (m_count == 0)
        return -1;
    const QString last = QString::number(m_count);
    // The count drops before the search, so it falls by one even when no cell holds that number.
    --m_count;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (m_cells[std::size_t(cell)] == last) {
            m_cells[std::size_t(cell)].clear();
            return cell;
        }
    }
    return -1;
}

void EditorGrid::ClearAll()
{
    for (QString& text : m_cells)
        text.clear();
    m_count = 0;
}

QString EditorGrid::Build() const
{
    QString grid;
    grid.reserve(GridLength);
    for (const QString& text : m_cells) {
        if (text.isEmpty())
            grid += QLatin1String("xx");
        else if (text.size() == 1)
            grid += QLatin1Char('z') + text;
        else
            grid += text.left(2);
    }
    return grid;
}

void EditorGrid::Load(const QString& grid)
{
    // Starts from an empty grid and a count of 0, so a shorter grid leaves the later cells empty.
    ClearAll();
    const int cells = wholeCells(grid);
    for (int cell = 0; cell < cells; ++cell) {
        const QChar first = grid[2 * cell];
        const QChar second = grid[2 * cell + 1];
        // An "x" in either character skips the whole cell, so "x5" and "5x" both stay empty.
        if (first == QLatin1Char('x') || second == QLatin1Char('x'))
            continue;
        m_cells[std::size_t(cell)] =
            first == QLatin1Char('z') ? QString(second) : QString(first) + second;
        // Counts every numbered cell, so a hand-edited grid can bring the count above 18, up to
        // 64.
        ++m_count;
    }
}

} // namespace Target
