#pragma once
// The target level: its PARAM layout, its decoded record and the 8 x 8 grid
// of numbered targets. Shared by the target game and the target level
// editor.
//
// The grid is 64 cells of two characters, row by row from the top row, each
// row from the left column (cell c = 8 * row + column):
//   "xx"          no target
//   "z1".."z9"    targets 1 to 9
//   "10".."18"    targets 10 to 18
// A grid is 128 characters as the editor writes it; a hand-edited one of
// another length is read only as far as it goes, cell by cell.

#include "Define.h"
#include "LevelList.h"
#include "LevelRange.h"

#include <QString>
#include <array>
#include <cstdint>

namespace Target {

inline constexpr int GameType = ::GameType::Target;
inline constexpr int GridSide = 8;
inline constexpr int CellCount = GridSide * GridSide;
inline constexpr int GridLength = 2 * CellCount;
inline constexpr int MaxTargets = 18;

// PARAM layout: fourteen fields, numbered as the readers count them.
namespace Field {
inline constexpr int Grid = 1;     // the 128-character target grid
inline constexpr int Movement = 2; // index of the movement mode
inline constexpr int ShowGrid = 3;
inline constexpr int Center = 4;
inline constexpr int Diag = 5;
inline constexpr int Cible = 6;
inline constexpr int Son = 7;
inline constexpr int Chenille = 8;
inline constexpr int PersSize = 9;
inline constexpr int Speed = 10; // as typed or chosen ("05")
inline constexpr int BallTime = 11;
inline constexpr int BallSize = 12;
inline constexpr int TargetColor = 13;
inline constexpr int NbColor = 14;
inline constexpr int Count = 14;
} // namespace Field

struct TConfig
{
    QString Name;    // NIVEAU
    QString Grid;    // field 1
    QString Fichier; // FICHIER: a character picture; the game does not use it
    std::int32_t Movement = 0;
    std::int32_t Speed = 10;
    std::int32_t BallTime = 2; // seconds before the next target
    std::int32_t BallSize = 30; // target radius in pixels
    std::int32_t PersSize = 15;
    std::int32_t Chenille = 10;
    // Yes/no fields keep the low byte of the decoded number ("-1" gives 255),
    // as the level list has always held them; they count as yes when non-zero.
    std::uint8_t Diag = 0;
    std::uint8_t Cible = 0;
    std::uint8_t Son = 0;
    std::uint8_t ShowGrid = 0;
    std::uint8_t Center = 0;
    TColor TargetColor = 0;
    TColor NbColor = 0;

    bool operator==(const TConfig&) const = default;
};

// The target level list for the whole run: the target level editor rebuilds
// it (Configs.Rebuild(rows, Target::Decode)) when it is created and whenever
// it closes; TfmTarget lists Configs.Names() and plays Configs.At(index).
extern LevelList<TConfig> Configs;

// Decodes one level row. On failure returns false and, when `error` is
// given, the reason naming the level (Msg::LevelUnreadable): a PARAM that
// does not hold exactly fourteen fields, or a field after the first that is
// no strict decimal integer.
bool Decode(const LevelRow& row, TConfig& config, QString* error = nullptr);

// The PARAM string of a level: flags "-1" or "0", Speed with two digits like
// the items of the speed box, every other number plainly.
QString Encode(const TConfig& config);

// The ranges of a level's target size, its speed in the differential modes
// and its delay before the next target, in this order (the speed after the
// size it depends on):
//  - a target is 2 x BallSize square and is pushed inside the playfield, so
//    it stands whole on the smallest game playfield up to half its height;
//    a target of size 0 has nothing to show or touch;
//  - the character steers as the clock's does: with a step longer than the
//    target's size it may go to and fro across the target without touching
//    it, and at speed 0 it never moves;
//  - every target but the first waits for the delay: eighteen of them must
//    all show within a day. A delay of 0 shows the next target at once.
// The editor refuses a level outside them and the game does not play one.
LevelRanges Ranges(const TConfig& level);
// Why `level` cannot be played (the first value out of its range), for
// Msg::LevelUnplayable; empty when it can.
QString Problem(const TConfig& level);

// The two-character code of target `number` (1..18): "z1".."z9", "10".."18".
QString CodeOf(int number);
// The code held by cell `cell` (0..63); empty when the grid is too short.
QString CellCode(const QString& grid, int cell);
// The cell holding `code`, compared cell by cell on cell boundaries only
// (a "z1" cell followed by a "10" cell holds no "11"); -1 when none does.
int FindCell(const QString& grid, const QString& code);
// The number of targets: the characters of the grid's cells that are not
// "x", halved (only whole cells within the grid are read).
int CountTargets(const QString& grid);

// The grid as the level editor holds it while a level is edited: the text of
// each of the 64 cells ("" or the target's number, "1".."18") and the count
// of numbered cells, which gives the next cell its number. The editor's
// window only shows these cells.
class EditorGrid
{
public:
    // The text of cell (row, column), both 0..7; empty outside the grid.
    QString Text(int row, int column) const;
    // GridCount: the numbered cells (up to 18 when numbered by hand; a
    // hand-edited grid read by Load may hold more).
    int Count() const { return m_count; }

    // A cell chosen by the user: an empty cell takes the next number while
    // fewer than 18 are placed; a numbered cell, and any cell once 18 are
    // placed, stays as it is. Returns whether the cell was numbered.
    bool Choose(int row, int column);
    // Empties the first cell (rows from the top, columns from the left)
    // holding the highest number and lowers the count. Returns that cell's
    // index, -1 when no cell held it; nothing happens when the count is 0.
    int ClearLast();
    void ClearAll();

    // BuildGrid: the 128-character grid, "xx" for an empty cell, "z" and the
    // digit for a one-character text, the two characters otherwise.
    QString Build() const;
    // LoadGrid: the cells from a grid, cell by cell as far as the grid goes
    // (a shorter one leaves the rest empty). A cell without "x" shows its
    // second character after a "z", both characters otherwise, and counts.
    void Load(const QString& grid);

private:
    std::array<QString, CellCount> m_cells;
    std::uint8_t m_count = 0;
};

} // namespace Target
