#pragma once
// The pac-man labyrinth: 23 columns x 14 rows of square cells. In memory it
// is the cell map the game plays on and the level editor draws into; on disk
// it is the labyrinth file the editor writes and the game reads. Both sides
// use this one reader and writer.
//
// The file: plain text of 14 lines of 23 characters, each line ended by
// CR LF; line r is row r from the top, character c is column c from the left.
//
//   "#"  wall        " "  dot        "!"  pac-gum
//
// Reading is lenient about the characters and strict about the lines: any
// other character, and a character missing from a short line, is a wall;
// characters beyond the 23rd and lines beyond the 14th are not read; a line
// ended by LF alone reads the same. A file of fewer than 14 lines is short,
// and the game refuses it (the editor still shows the rows it has).
//
// The cell map codes every cell as a colour value (red in the low byte), as
// the labyrinth has always been held in a picture of one pixel per cell:
//
//   0 (black) dot   16711680 (blue) pac-gum   16777215 (white) wall   255 (red) empty
//
// A cell outside the 23 x 14 map is open and holds nothing (empty).

#include "Define.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace PacMan {

inline constexpr int Columns = 23;
inline constexpr int Rows = 14;

enum class Cell : std::uint8_t
{
    Wall,
    Dot,
    PacGum,
    Empty
};

// The colour values of the cell map.
namespace CellColor {
inline constexpr TColor Dot = 0;
inline constexpr TColor PacGum = 16711680;
inline constexpr TColor Wall = 16777215;
inline constexpr TColor Empty = 255;
} // namespace CellColor

TColor ColorOfCell(Cell cell);
// Any value that is not one of the four codes reads as a wall, as an
// unknown character of the file does.
Cell CellOfColor(TColor color);

class CellMap
{
public:
    // Every cell a wall: the empty labyrinth of a new level.
    CellMap();

    static bool Inside(int column, int row)
    {
        return column >= 0 && column < Columns && row >= 0 && row < Rows;
    }

    // Outside the map: Empty (open, nothing to eat).
    Cell At(int column, int row) const;
    // Outside the map: ignored.
    void Set(int column, int row, Cell cell);
    // The coded value; CellColor::Empty outside the map.
    TColor Pixel(int column, int row) const;
    void SetPixel(int column, int row, TColor color);
    void Fill(Cell cell);

    // The dots and pac-gums of the map.
    int CountEatable() const;
    // Where the pac-man starts: the first dot when rows 1 to 12 are scanned
    // from the top, each from column 0 to 22. A pac-gum does not count, and
    // rows 0 and 13 are not searched. None when no such dot exists.
    std::optional<QPoint> StartCell() const;

    bool operator==(const CellMap&) const = default;

private:
    std::array<TColor, Columns * Rows> m_pixels;
};

// The reader and writer of labyrinth files.
class LabyrinthFile
{
public:
    static constexpr char WallChar = '#';
    static constexpr char DotChar = ' ';
    static constexpr char PacGumChar = '!';

    enum class Status
    {
        Ok,
        Missing,    // no such file
        Unreadable, // it exists but cannot be read (a folder, no permission)
        Short       // fewer than 14 lines; Map holds the rows present
    };
    struct ReadResult
    {
        Status status = Status::Missing;
        CellMap Map;     // rows the file lacks are walls
        int Lines = 0;   // lines the file holds
        QString Path;    // the file read, as found without regard to case
        QString Problem; // translated reason when status is not Ok
    };

    // Reads `path`. The file name is found in its folder without regard to
    // case, as every file the program names.
    static ReadResult Read(const QString& path);
    // Writes `map` to `path` as 14 lines of 23 characters, CR LF after each.
    // The file is replaced only once the whole text is written, so a failed
    // write leaves the previous labyrinth as it was. Throws AppError naming
    // the file and the reason.
    static void Write(const QString& path, const CellMap& map);

    // The text form, both ways. Parse sets `lines` to the number of lines
    // the text holds (a last line without its line end counts).
    static CellMap Parse(const QByteArray& text, int* lines = nullptr);
    static QByteArray Format(const CellMap& map);

    static char CharOfCell(Cell cell);
    static Cell CellOfChar(char character);
};

} // namespace PacMan
