// The labyrinth file reader and writer on any bytes: as text and as a file.

#include "FuzzSupport.h"
#include "pacman/Labyrinth.h"

#include <QList>

using PacMan::Cell;
using PacMan::CellMap;
using PacMan::Columns;
using PacMan::LabyrinthFile;
using PacMan::Rows;

namespace {

// The file's lines as its format describes them, read another way than the
// reader does: split at every LF, one CR before it dropped, and a last line
// without its LF still a line.
QList<QByteArray> LinesOf(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    if (text.isEmpty() || text.endsWith('\n'))
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

void CheckFormatted(const QByteArray& text, const CellMap& map)
{
    FUZZ_CHECK(text.size() == Rows * (Columns + 2));
    for (int row = 0; row < Rows; ++row) {
        const QByteArray line = text.mid(row * (Columns + 2), Columns + 2);
        FUZZ_CHECK(line.endsWith("\r\n"));
        for (int column = 0; column < Columns; ++column) {
            const char character = line[column];
            FUZZ_CHECK(character == '#' || character == ' ' || character == '!');
            FUZZ_CHECK(character == LabyrinthFile::CharOfCell(map.At(column, row)));
        }
    }
}

QByteArray Content(const QString& path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::StartApplication<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = Fuzz::Bytes(data, size);

    // Any bytes read into a whole map: each cell is the character at its
    // place, and a wall where the line is short, missing or not understood.
    int lines = -1;
    const CellMap map = LabyrinthFile::Parse(input, &lines);
    const QList<QByteArray> expected = LinesOf(input);
    FUZZ_CHECK(lines == expected.size());
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const Cell cell = map.At(column, row);
            FUZZ_CHECK(cell != Cell::Empty);
            const char character = row < expected.size() && column < expected[row].size()
                                       ? expected[row][column]
                                       : '#';
            FUZZ_CHECK(cell == (character == ' '   ? Cell::Dot
                                : character == '!' ? Cell::PacGum
                                                   : Cell::Wall));
        }
    }

    // Written, the map is 14 lines of 23 known characters, CR LF after each,
    // and reads back as the same map and the same text.
    const QByteArray text = LabyrinthFile::Format(map);
    CheckFormatted(text, map);
    int again = -1;
    const CellMap reread = LabyrinthFile::Parse(text, &again);
    FUZZ_CHECK(again == Rows);
    FUZZ_CHECK(reread == map);
    FUZZ_CHECK(LabyrinthFile::Format(reread) == text);

    // The same through files, as the editor writes and the game reads them;
    // the reader takes the first 64 KiB only, more than any labyrinth holds.
    if (input.size() > 64 * 1024)
        return 0;
    const LabyrinthFile::ReadResult read =
        LabyrinthFile::Read(Fuzz::WriteFile(QStringLiteral("input.lab"), input));
    FUZZ_CHECK(read.Lines == lines);
    FUZZ_CHECK(read.Map == map);
    FUZZ_CHECK(read.status ==
               (lines < Rows ? LabyrinthFile::Status::Short : LabyrinthFile::Status::Ok));
    FUZZ_CHECK(read.Problem.isEmpty() == (read.status == LabyrinthFile::Status::Ok));

    const QString written = Fuzz::WorkDir().filePath(QStringLiteral("written.lab"));
    LabyrinthFile::Write(written, read.Map);
    FUZZ_CHECK(Content(written) == text);
    const LabyrinthFile::ReadResult back = LabyrinthFile::Read(written);
    FUZZ_CHECK(back.status == LabyrinthFile::Status::Ok);
    FUZZ_CHECK(back.Lines == Rows);
    FUZZ_CHECK(back.Map == map);
    return 0;
}
