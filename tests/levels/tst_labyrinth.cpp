// The pac-man labyrinth: its cell-map coding, the start cell, and the file
// the editor writes and the game reads.

#include "AppError.h"
#include "Define.h"
#include "TestInstallation.h"
#include "pacman/Labyrinth.h"

#include <QtTest>

using PacMan::Cell;
using PacMan::CellMap;
using PacMan::LabyrinthFile;

// Checks the pac-man labyrinth: a 23-by-14 CellMap whose cell kinds each have a colour and a file
// character, plus the start-cell search and LabyrinthFile's Parse, Format, Read and Write. Parse
// must accept short, long, LF-only or odd-charactered text, while Format writes one fixed form;
// mapOf goes through Parse, so the other tests can state maps as text rows. Read and Write run in
// a scratch TestInstallation. They are checked for status, line count, a problem text naming the
// path, case-blind lookup of the name, and a failed write leaving no file.
Q_DECLARE_METATYPE(Cell)
Q_DECLARE_METATYPE(LabyrinthFile::Status)

namespace {

// A map from 14 text rows in the file's characters (shorter rows padded
// with walls by the parser itself).
CellMap mapOf(const QStringList& rows)
{
    QByteArray text;
    for (const QString& row : rows)
        text += row.toLatin1() + "\r\n";
    return LabyrinthFile::Parse(text);
}

QStringList walls(int rows = PacMan::Rows)
{
    // Gives rows lines of PacMan::Columns '#' characters; the default of 14 rows makes an all-wall
    // map.
    return QStringList(rows, QString(PacMan::Columns, QLatin1Char('#')));
}

// The demo's small labyrinth: mirrored both ways, pac-gums in the corners.
QStringList example()
{
    return {
        "#######################", "#!    #         #    !#", "# ### # ### ### # ### #",
        "#                     #", "# # ### # ### # ### # #", "# #     #     #     # #",
        "# # # # ### ### # # # #", "# # # # ### ### # # # #", "# #     #     #     # #",
        "# # ### # ### # ### # #", "#                     #", "# ### # ### ### # ### #",
        "#!    #         #    !#", "#######################",
    };
}

} // namespace

class TestLabyrinth : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every test function, so each one starts after DefineReset.
    void init() { DefineReset(); }

    void cellCoding_data();
    void cellCoding();
    void outsideIsOpenAndEmpty();
    void startCell_data();
    void startCell();
    void parse_data();
    void parse();
    void formatIsFourteenLinesOfTwentyThree();
    void read_data();
    void read();
    void readFindsNameWithoutCase();
    void writeReadsBackIdentically();
    void failedWriteKeepsPreviousFile();
};

void TestLabyrinth::cellCoding_data()
{
    QTest::addColumn<Cell>("cell");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<char>("character");
    // Each kind must round-trip through its colour and its character.
    QTest::newRow("dot: black, space") << Cell::Dot << TColor(0) << ' ';
    QTest::newRow("pac-gum: pure blue, !") << Cell::PacGum << TColor(16711680) << '!';
    QTest::newRow("wall: white, #") << Cell::Wall << TColor(16777215) << '#';
    // Empty has a colour of its own but shares '#' with walls, so a written file never records an
    // eaten cell.
    QTest::newRow("empty: pure red, written as a wall") << Cell::Empty << TColor(255) << '#';
}

void TestLabyrinth::cellCoding()
{
    QFETCH(Cell, cell);
    QFETCH(TColor, color);
    QFETCH(char, character);
    QCOMPARE(PacMan::ColorOfCell(cell), color);
    QCOMPARE(PacMan::CellOfColor(color), cell);
    QCOMPARE(LabyrinthFile::CharOfCell(cell), character);

    // Pixel and At must agree on a stored cell, and SetPixel with a colour must store the matching
    // cell.
    CellMap map;
    map.Set(4, 5, cell);
    QCOMPARE(map.Pixel(4, 5), color);
    QCOMPARE(map.At(4, 5), cell);
    map.SetPixel(6, 7, color);
    QCOMPARE(map.At(6, 7), cell);
}

void TestLabyrinth::outsideIsOpenAndEmpty()
{
    CellMap map; // all walls
    // Each point lies just outside columns 0 to 22 or rows 0 to 13; both corners past the ends are
    // included.
    const QPoint outside[] = {{-1, 0}, {23, 0}, {0, -1}, {0, 14}, {23, 14}, {-1, -1}};
    for (const QPoint& cell : outside) {
        QCOMPARE(map.At(cell.x(), cell.y()), Cell::Empty);
        map.Set(cell.x(), cell.y(), Cell::Dot); // ignored
        QCOMPARE(map.At(cell.x(), cell.y()), Cell::Empty);
    }
    // After the ignored writes, the map still equals a fresh one.
    QCOMPARE(map, CellMap());
    // Another value than the four codes reads as a wall.
    QCOMPARE(PacMan::CellOfColor(0x00FF00), Cell::Wall);
}

void TestLabyrinth::startCell_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QPoint>("cell");

    // Row 1 begins with a pac-gum at column 1, so the first dot is at (2, 1). Points are given as
    // (column, row).
    QTest::newRow("demo labyrinth: the pac-gum at (1, 1) is skipped")
        << example() << true << QPoint(2, 1);
    QStringList lowRow = walls();
    lowRow[9] = QStringLiteral("######## #####  #######");
    lowRow[12] = QStringLiteral("# #####################");
    // Row 9's first space is at column 8, and it is found before the dot at (1, 12) in a lower
    // row.
    QTest::newRow("first dot from the top, each row from the left")
        << lowRow << true << QPoint(8, 9);
    QStringList edges = walls();
    edges[0] = QStringLiteral("  ################     ");
    edges[13] = QStringLiteral("                       ");
    edges[5] = QStringLiteral("!!!!!!!!!!!!!!!!!!!!!!!");
    // Rows 0 and 13 are not searched and pac-gums are never start cells, so this map has no start.
    QTest::newRow("dots in rows 0 and 13 and pac-gums never start") << edges << false << QPoint();
    QTest::newRow("all walls: none") << walls() << false << QPoint();
    QStringList last = walls();
    last[12] = QStringLiteral("###################### ");
    // The last column of row 12 is still reached.
    QTest::newRow("the last searched cell") << last << true << QPoint(22, 12);
}

void TestLabyrinth::startCell()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, found);
    QFETCH(QPoint, cell);
    const std::optional<QPoint> start = mapOf(rows).StartCell();
    // When found is false, the optional must be empty.
    QCOMPARE(start.has_value(), found);
    if (found)
        QCOMPARE(*start, cell);
}

void TestLabyrinth::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("expected"); // as written back by Format

    QByteArray exact;
    for (const QString& row : example())
        exact += row.toLatin1() + "\r\n";
    QTest::newRow("the demo labyrinth, CR LF") << exact << 14 << example();

    QByteArray unix;
    for (const QString& row : example())
        unix += row.toLatin1() + "\n";
    unix.chop(1); // and no line end after the last line
    QTest::newRow("LF alone, no end after the last line") << unix << 14 << example();

    QStringList padded = walls();
    padded[0] = QStringLiteral(" !#####################");
    padded[1] = QStringLiteral("  ! ###################");
    // Rows 0 and 1 are short and rows 2 to 13 are empty lines. Every missing cell becomes a wall,
    // and the 14 line ends still count as 14 lines.
    QTest::newRow("short lines: the missing cells are walls")
        << QByteArray(" !\r\n  ! \r\n") + QByteArray(12, '\n') << 14 << padded;

    QStringList unknown = walls();
    unknown[3] = QStringLiteral("# ##!##################");
    // In row 3, tab, '.', 'a', 'O' and 'x' become '#', while space and '!' keep their meaning; the
    // rest of the row is walls.
    QTest::newRow("unknown characters are walls: tab, dot, letter, O, x")
        << QByteArray("\r\n\r\n\r\n\t .a!Ox\r\n") + QByteArray(10, '\n') << 14 << unknown;

    QStringList longer = example();
    QByteArray tooMuch;
    for (const QString& row : example())
        tooMuch += row.toLatin1() + "!!!!\r\n";
    tooMuch += "                       \r\n";
    // Every row carries four extra '!' past column 22, and a 15th line follows. The count reports
    // 15 lines, yet the map is the demo's.
    QTest::newRow("characters and lines beyond the labyrinth are not read")
        << tooMuch << 15 << longer;

    QStringList half = example().mid(0, 7) + walls(7);
    QByteArray seven;
    for (const QString& row : example().mid(0, 7))
        seven += row.toLatin1() + "\r\n";
    // Seven lines fill rows 0 to 6; rows 7 to 13 stay walls.
    QTest::newRow("seven lines: the rows there") << seven << 7 << half;
    // No text gives zero lines and the all-wall default.
    QTest::newRow("empty text") << QByteArray() << 0 << walls();
}

void TestLabyrinth::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(int, lines);
    QFETCH(QStringList, expected);
    // Starts at -1 so that a counter Parse never sets fails the comparison.
    int counted = -1;
    const CellMap map = LabyrinthFile::Parse(text, &counted);
    QCOMPARE(counted, lines);
    QCOMPARE(map, mapOf(expected));
    // Format ends every line with CR LF, the last one too, so the split leaves one empty string
    // after the 14 rows.
    QCOMPARE(QString::fromLatin1(LabyrinthFile::Format(map)).split(QStringLiteral("\r\n")),
             expected + QStringList{QString()});
}

void TestLabyrinth::formatIsFourteenLinesOfTwentyThree()
{
    CellMap map = mapOf(example());
    map.Set(5, 5, Cell::Empty); // eaten: written as a wall, never as another character
    const QByteArray text = LabyrinthFile::Format(map);
    // Each of the 14 lines is 23 characters plus CR LF, so 14 × 25 = 350 bytes.
    QCOMPARE(text.size(), qsizetype(14 * 25));
    // Splitting on LF gives 15 parts: 14 lines of 24 bytes ending in CR, then the empty tail.
    const QList<QByteArray> lines = text.split('\n');
    QCOMPARE(lines.size(), qsizetype(15));
    QVERIFY(lines.last().isEmpty());
    for (int r = 0; r < 14; ++r) {
        QCOMPARE(lines[r].size(), qsizetype(24));
        QVERIFY(lines[r].endsWith('\r'));
    }
    // lines[5].at(5) is row 5, column 5, the cell set to Empty above.
    QCOMPARE(lines[5].at(5), '#');
}

void TestLabyrinth::read_data()
{
    QTest::addColumn<QString>("name"); // in Config/
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<LabyrinthFile::Status>("status");
    QTest::addColumn<int>("lines");

    QByteArray full;
    for (const QString& row : example())
        full += row.toLatin1() + "\r\n";
    QTest::newRow("whole file") << "Tab1.lab" << full << LabyrinthFile::Status::Ok << 14;
    // 13 × 25 bytes is exactly the first 13 lines, CR LF included.
    QTest::newRow("thirteen lines: short")
        << "Tab2.lab" << full.left(13 * 25) << LabyrinthFile::Status::Short << 13;
    QTest::newRow("empty file: short")
        << "Tab3.lab" << QByteArray() << LabyrinthFile::Status::Short << 0;
    QTest::newRow("missing") << "Tab4.lab" << QByteArray("-") << LabyrinthFile::Status::Missing
                             << 0;
    QTest::newRow("a folder in its place")
        << "Tab5.lab" << QByteArray("/") << LabyrinthFile::Status::Unreadable << 0;
}

void TestLabyrinth::read()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(LabyrinthFile::Status, status);
    QFETCH(int, lines);
    TestInstallation inst;
    const QString path = inst.filePath(QStringLiteral("Config/") + name);
    // The content '/' makes a folder at the path and '-' creates nothing; any other content is
    // written as the file.
    if (content == "/")
        QVERIFY(QDir().mkpath(path));
    else if (content != "-")
        inst.write(QStringLiteral("Config/") + name, content);

    const LabyrinthFile::ReadResult result = LabyrinthFile::Read(path);
    QCOMPARE(result.status, status);
    QCOMPARE(result.Lines, lines);
    // A problem text is present exactly when the status is not Ok, and it then names the path with
    // native separators.
    QCOMPARE(result.Problem.isEmpty(), status == LabyrinthFile::Status::Ok);
    if (status != LabyrinthFile::Status::Ok)
        QVERIFY2(result.Problem.contains(QDir::toNativeSeparators(path)),
                 qPrintable(result.Problem));
    if (status == LabyrinthFile::Status::Ok)
        QCOMPARE(result.Map, mapOf(example()));
    // Only the 13-line case has known rows to compare; its problem text must mention the count 13.
    if (status == LabyrinthFile::Status::Short && lines == 13) {
        // The rows there are read; the missing one is walls.
        QCOMPARE(result.Map, mapOf(example().mid(0, 13)));
        QVERIFY(result.Problem.contains(QStringLiteral("13")));
    }
}

void TestLabyrinth::readFindsNameWithoutCase()
{
    TestInstallation inst;
    // The file is written under the upper-case name, and Read is then asked for the mixed-case
    // one.
    inst.write(QStringLiteral("Config/TAB7.LAB"), LabyrinthFile::Format(mapOf(example())));
    const LabyrinthFile::ReadResult result =
        LabyrinthFile::Read(inst.filePath(QStringLiteral("Config/Tab7.lab")));
    QCOMPARE(result.status, LabyrinthFile::Status::Ok);
    // Path reports the name as found on disk, not as asked for.
    QCOMPARE(result.Path, inst.filePath(QStringLiteral("Config/TAB7.LAB")));
}

void TestLabyrinth::writeReadsBackIdentically()
{
    TestInstallation inst;
    CellMap drawn = mapOf(example());
    // Turns a wall into a pac-gum and puts a dot in border column 0 of row 6. The map then changes
    // on both sides of the round trip.
    drawn.Set(11, 6, Cell::PacGum);
    drawn.Set(0, 6, Cell::Dot);
    const QString path = inst.filePath(QStringLiteral("Config/Tab12.lab"));
    // An older file, longer than 350 bytes, is in place first.
    inst.write(QStringLiteral("Config/Tab12.lab"),
               "an older, longer labyrinth file\r\n" + QByteArray(2000, '#'));
    LabyrinthFile::Write(path, drawn);
    // The file must hold exactly the Format text, with nothing left of the older, longer content.
    QCOMPARE(inst.read(QStringLiteral("Config/Tab12.lab")), LabyrinthFile::Format(drawn));
    const LabyrinthFile::ReadResult back = LabyrinthFile::Read(path);
    QCOMPARE(back.status, LabyrinthFile::Status::Ok);
    QCOMPARE(back.Lines, 14);
    QCOMPARE(back.Map, drawn);
}

void TestLabyrinth::failedWriteKeepsPreviousFile()
{
    TestInstallation inst;
    // Tests may run with every permission: a folder in the way makes the
    // write fail for anyone.
    const QString blocked = inst.filePath(QStringLiteral("Config/Tab3.lab"));
    // The target name is taken by a folder that has a sub-folder inside it.
    QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
    try {
        // Write must report failure by throwing AppError; returning normally fails the test.
        LabyrinthFile::Write(blocked, mapOf(example()));
        QFAIL("the write into a folder's name succeeded");
    } catch (const AppError& error) {
        // The message names the path with native separators.
        QVERIFY2(error.message().contains(QDir::toNativeSeparators(blocked)),
                 qPrintable(error.message()));
    }
    // The folder and its content survive, and Config holds no file afterwards, so the failed write
    // leaves nothing behind.
    QVERIFY(QFileInfo(blocked + QStringLiteral("/inside")).isDir());
    QCOMPARE(QDir(inst.filePath(QStringLiteral("Config"))).entryList(QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TestLabyrinth)
#include "tst_labyrinth.moc"
