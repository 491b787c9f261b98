/*
 * Maps labyrinth cells to the colour codes of the cell map and to the characters of the labyrinth
 * file, and reads and writes that file. CellMap keeps one colour per cell in a row-major array. At
 * and Set go through CellOfColor and ColorOfCell, so an unknown code reads as a wall. Read
 * resolves the path, loads at most 64 KiB, parses it with Parse and grades the result. Write
 * formats the map with Format and commits the text through QSaveFile.
 */
#include "pacman/Labyrinth.h"

#include "AppError.h"
#include "FileNames.h"
#include "MessageTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace PacMan {

TColor ColorOfCell(Cell cell)
{
    switch (cell) {
    case Cell::Dot:
        return CellColor::Dot;
    case Cell::PacGum:
        return CellColor::PacGum;
    case Cell::Empty:
        return CellColor::Empty;
    case Cell::Wall:
        break;
    }
    return CellColor::Wall;
}

Cell CellOfColor(TColor color)
{
    switch (color) {
    case CellColor::Dot:
        return Cell::Dot;
    case CellColor::PacGum:
        return Cell::PacGum;
    case CellColor::Empty:
        return Cell::Empty;
    default:
        return Cell::Wall;
    }
}

CellMap::CellMap()
{
    m_pixels.fill(CellColor::Wall);
}

Cell CellMap::At(int column, int row) const
{
    return CellOfColor(Pixel(column, row));
}

void CellMap::Set(int column, int row, Cell cell)
{
    SetPixel(column, row, ColorOfCell(cell));
}

TColor CellMap::Pixel(int column, int row) const
{
    if (!Inside(column, row))
        return CellColor::Empty;
    // Row-major: column 3 of row 2 sits at index 2 * 23 + 3 = 49.
    return m_pixels[std::size_t(row * Columns + column)];
}

void CellMap::SetPixel(int column, int row, TColor color)
{
    if (Inside(column, row))
        m_pixels[std::size_t(row * Columns + column)] = color;
}

void CellMap::Fill(Cell cell)
{
    m_pixels.fill(ColorOfCell(cell));
}

int CellMap::CountEatable() const
{
    // Raw codes are compared, so a cell holding an unknown code, which reads as a wall, is never
    // counted.
    return int(std::count_if(m_pixels.begin(), m_pixels.end(), [](TColor pixel) {
        return pixel == CellColor::Dot || pixel == CellColor::PacGum;
    }));
}

std::optional<QPoint> CellMap::StartCell() const
{
    for (int row = 1; row <= Rows - 2; ++row) {
        for (int column = 0; column < Columns; ++column) {
            if (At(column, row) == Cell::Dot)
                return QPoint(column, row);
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- file

char LabyrinthFile::CharOfCell(Cell cell)
{
    switch (cell) {
    case Cell::Dot:
        return DotChar;
    case Cell::PacGum:
        return PacGumChar;
    case Cell::Wall:
    case Cell::Empty: // never written by the editor; a wall is the safe reading
        break;
    }
    return WallChar;
}

Cell LabyrinthFile::CellOfChar(char character)
{
    switch (character) {
    case DotChar:
        return Cell::Dot;
    case PacGumChar:
        return Cell::PacGum;
    default:
        return Cell::Wall;
    }
}

CellMap LabyrinthFile::Parse(const QByteArray& text, int* lines)
{
    CellMap map;
    int count = 0;
    qsizetype start = 0;
    // Each pass takes one line, running from start up to end without its line end; next is where
    // the following line begins.
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        // Example "ab\r\ncd": the first pass finds '\n' at 3, so length 2 once the '\r' is
        // dropped, and next is 4. The second pass finds no '\n', so end and next are 6 and the
        // loop stops with count 2. A final "\r\n" adds no empty line, and empty text gives 0 lines
        // and all walls.
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        qsizetype length = end - start;
        if (length > 0 && text[start + length - 1] == '\r')
            --length;
        // Lines past the 14th are not stored, but count still advances, so Lines reports the true
        // number of lines.
        if (count < Rows) {
            for (int column = 0; column < Columns; ++column) {
                // The column < length test keeps reads inside this line, so a short line never
                // takes characters from the next.
                const char character = column < length ? text[start + column] : WallChar;
                map.Set(column, count, CellOfChar(character));
            }
        }
        ++count;
        start = next;
    }
    if (lines)
        *lines = count;
    return map;
}

QByteArray LabyrinthFile::Format(const CellMap& map)
{
    QByteArray text;
    // Each row is 23 characters plus CR LF: 14 * 25 = 350 bytes.
    text.reserve(Rows * (Columns + 2));
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column)
            text += CharOfCell(map.At(column, row));
        text += "\r\n";
    }
    return text;
}

LabyrinthFile::ReadResult LabyrinthFile::Read(const QString& path)
{
    ReadResult result;
    const QFileInfo given(path);
    // A path that exists as given is used unchanged; otherwise its file name is looked up in its
    // folder.
    result.Path = given.exists() ? path : ResolveFileName(given.path(), given.fileName());
    const QString shown = QDir::toNativeSeparators(result.Path);
    // The test uses the resolved path, so a name that exists only in another case is not reported
    // missing.
    if (!QFileInfo::exists(result.Path)) {
        result.status = Status::Missing;
        result.Problem = Msg::tr(Msg::MazeFileMissing).arg(shown);
        return result;
    }
    QFile file(result.Path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = Status::Unreadable;
        result.Problem = Msg::tr(Msg::MazeFileUnreadable).arg(shown, file.errorString());
        return result;
    }
    // A labyrinth is a few hundred bytes; more than this is no labyrinth file,
    // and only its first rows would be read anyway.
    constexpr qint64 Enough = 64 * 1024;
    const QByteArray text = file.read(Enough);
    // A read that fails partway is reported as Unreadable rather than being parsed and judged
    // Short.
    if (file.error() != QFileDevice::NoError) {
        result.status = Status::Unreadable;
        result.Problem = Msg::tr(Msg::MazeFileUnreadable).arg(shown, file.errorString());
        return result;
    }
    result.Map = Parse(text, &result.Lines);
    // Only the line count is judged here. A file of 14 or more lines is Ok even when some lines
    // are short, and their missing cells read as walls.
    if (result.Lines < Rows) {
        result.status = Status::Short;
        result.Problem = Msg::tr(Msg::MazeFileShort).arg(shown).arg(result.Lines);
        return result;
    }
    result.status = Status::Ok;
    return result;
}

void LabyrinthFile::Write(const QString& path, const CellMap& map)
{
    QSaveFile file(path);
    const QByteArray text = Format(map);
    // The && chain stops at the first step that fails, so errorString names that step.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
    if (!written) {
        throw AppError(Msg::tr(Msg::MazeFileNotWritten)
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

} // namespace PacMan
