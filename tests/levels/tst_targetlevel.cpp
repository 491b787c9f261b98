// The target level: PARAM layout, decoding and encoding, the grid codes and
// the grid as the level editor numbers, writes and reads it.

#include "MessageTable.h"
#include "target/TargetLevel.h"

#include <QtTest>

Q_DECLARE_METATYPE(Target::TConfig)

namespace {

// The text of an empty cell, two characters like every cell code.
const QString xx = QStringLiteral("xx");

// Targets 1 and 2 in the top-left and bottom-right cells.
QString cornersGrid()
{
    // 2 + 124 + 2 = 128 characters, that is 64 two-character cells: z1 in cell 0 and z2 in cell
    // 63.
    return QStringLiteral("z1") + QString(124, QLatin1Char('x')) + QStringLiteral("z2");
}

// Targets 10 to 18 along the third row, 1 to 9 along the fifth.
QString eighteenGrid()
{
    // Cells run row by row, 8 to a row, so cell = 8 x row + column. The numbers 10 to 17 fill row
    // 2, 18 goes to cell 24, z1 to z8 fill row 4, and z9 goes to cell 47.
    QString grid;
    for (int cell = 0; cell < Target::CellCount; ++cell) {
        const int row = cell / 8;
        const int column = cell % 8;
        if (row == 2)
            grid += QString::number(10 + column);
        else if (row == 3 && column == 0)
            grid += QStringLiteral("18");
        else if (row == 4)
            grid += QLatin1Char('z') + QString::number(1 + column);
        else if (row == 5 && column == 7)
            grid += QStringLiteral("z9");
        else
            grid += xx;
    }
    return grid;
}

// The typical level: absolute movement, lines shown, centre return on,
// speed 10, 2 s between targets, radius 30, fuchsia targets, black numbers.
const QString typicalFields = QStringLiteral(";0;-1;-1;0;0;0;10;15;10;2;30;16711935;0");

// Fichier comes from the row's third member, not from PARAM. ShowGrid and Center hold 255, the low
// byte of the -1 written in typicalFields.
Target::TConfig typicalConfig(const QString& name, const QString& grid)
{
    Target::TConfig c;
    c.Name = name;
    c.Grid = grid;
    c.Fichier = QStringLiteral("runner.bmp");
    c.Movement = 0;
    c.ShowGrid = 255;
    c.Center = 255;
    c.Chenille = 10;
    c.PersSize = 15;
    c.Speed = 10;
    c.BallTime = 2;
    c.BallSize = 30;
    c.TargetColor = 16711935;
    c.NbColor = 0;
    return c;
}

QString typicalParam()
{
    return cornersGrid() + typicalFields;
}

// The typical level with field `n` replaced by `text`.
QString withField(int n, const QString& text)
{
    // Field 1 is the grid, so fields 2 to 14 are the values after it. n must lie between 1 and 14.
    QStringList fields = typicalParam().split(QLatin1Char(';'));
    fields[n - 1] = text;
    return fields.join(QLatin1Char(';'));
}

} // namespace

class TestTargetLevel : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void problem_data();
    void problem();
    void flagsKeepTheLowByte_data();
    void flagsKeepTheLowByte();
    void malformed_data();
    void malformed();
    void encodeCanonicalForm_data();
    void encodeCanonicalForm();

    void codeOf_data();
    void codeOf();
    void findCellOnBoundaries_data();
    void findCellOnBoundaries();
    void gridStaysWithinItsField_data();
    void gridStaysWithinItsField();

    void editorNumbersInChoiceOrder();
    void editorClearLast();
    void editorBuildsAndLoads_data();
    void editorBuildsAndLoads();
    void editorLoadsOddGrids_data();
    void editorLoadsOddGrids();
};

// ---------------------------------------------------------------- codec

void TestTargetLevel::decode_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<Target::TConfig>("expected");

    const QString name = QStringLiteral("Corners");
    QTest::newRow("typical level") << typicalParam() << typicalConfig(name, cornersGrid());

    // Movement 3 is one of the differential movements, as the Problem rows with 2=3 show. Diag,
    // Cible and Son are read from -1 as 255.
    Target::TConfig relative = typicalConfig(name, eighteenGrid());
    relative.Movement = 3;
    relative.ShowGrid = 0;
    relative.Center = 0;
    relative.Diag = relative.Cible = relative.Son = 255;
    relative.Chenille = 5;
    relative.PersSize = 40;
    relative.Speed = 5;
    relative.BallTime = 1;
    relative.BallSize = 50;
    relative.TargetColor = 128;
    relative.NbColor = 255;
    QTest::newRow("eighteen targets, trailing differential, hidden flags set")
        << eighteenGrid() + QStringLiteral(";3;0;0;-1;-1;-1;5;40;05;1;50;128;255") << relative;

    // Only a hand-edited table holds such a grid; the level is still read,
    // the grid carried as it is.
    Target::TConfig shortGrid = typicalConfig(name, QStringLiteral("z1z2"));
    QTest::newRow("grid of two cells") << QStringLiteral("z1z2") + typicalFields << shortGrid;

    Target::TConfig system = typicalConfig(name, cornersGrid());
    // -16777211 is 0xFF000005 read as a signed value: 4278190085 - 4294967296.
    system.NbColor = 0xFF000005u; // the window colour of the system, stored negative
    QTest::newRow("system colour of the numbers")
        << withField(Target::Field::NbColor, QStringLiteral("-16777211")) << system;
}

void TestTargetLevel::decode()
{
    QFETCH(QString, param);
    QFETCH(Target::TConfig, expected);

    // The LevelRow members are the name, the PARAM text and the file name, in that order.
    const LevelRow row{expected.Name, param, expected.Fichier};
    Target::TConfig config;
    QString error;
    QVERIFY2(Target::Decode(row, config, &error), qPrintable(error));
    QVERIFY(error.isEmpty());
    QCOMPARE(config.Name, expected.Name);
    QCOMPARE(config.Grid, expected.Grid);
    QCOMPARE(config.Fichier, expected.Fichier);
    QCOMPARE(config.Movement, expected.Movement);
    QCOMPARE(config.Speed, expected.Speed);
    QCOMPARE(config.BallTime, expected.BallTime);
    QCOMPARE(config.BallSize, expected.BallSize);
    QCOMPARE(config.ShowGrid, expected.ShowGrid);
    QCOMPARE(config.Center, expected.Center);
    QCOMPARE(config.TargetColor, expected.TargetColor);
    QCOMPARE(config.NbColor, expected.NbColor);
    // Encode must then reproduce each row's exact text, so every row here is already written in
    // the editor's form.
    QVERIFY(config == expected);

    // What the editor writes back is the stored text itself.
    QCOMPARE(Target::Encode(config), param);
}

void TestTargetLevel::flagsKeepTheLowByte_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("held");
    // A stored -1 keeps only its low byte, 255, while 1 stays 1 and 0 stays 0.
    QTest::newRow("grid -1") << Target::Field::ShowGrid << "-1" << 255;
    QTest::newRow("grid 0") << Target::Field::ShowGrid << "0" << 0;
    QTest::newRow("centre 1") << Target::Field::Center << "1" << 1;
    QTest::newRow("diagonals -1") << Target::Field::Diag << "-1" << 255;
    QTest::newRow("targets -1") << Target::Field::Cible << "-1" << 255;
    QTest::newRow("sound -1") << Target::Field::Son << "-1" << 255;
}

void TestTargetLevel::flagsKeepTheLowByte()
{
    QFETCH(int, field);
    QFETCH(QString, stored);
    QFETCH(int, held);
    // Every flag off but `field`.
    QStringList fields = typicalParam().split(QLatin1Char(';'));
    // Fields 3 to 7, from ShowGrid to Son, are the five flags. All are cleared first, so a flag
    // decoding into the wrong member would show.
    for (int n = Target::Field::ShowGrid; n <= Target::Field::Son; ++n)
        fields[n - 1] = QStringLiteral("0");
    fields[field - 1] = stored;
    Target::TConfig config;
    QVERIFY(Target::Decode({QStringLiteral("Flags"), fields.join(QLatin1Char(';')), QString()},
                           config));
    // Each pair ties a field number to the byte it decoded to. Only the edited field may be
    // nonzero.
    const std::pair<int, std::uint8_t> flags[] = {{Target::Field::ShowGrid, config.ShowGrid},
                                                  {Target::Field::Center, config.Center},
                                                  {Target::Field::Diag, config.Diag},
                                                  {Target::Field::Cible, config.Cible},
                                                  {Target::Field::Son, config.Son}};
    for (const auto& [n, value] : flags)
        QCOMPARE(int(value), n == field ? held : 0);
}

void TestTargetLevel::malformed_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("reason");

    // section(';', 0, 12) keeps thirteen fields. Unlike ping-pong, this layout has the single
    // count 14.
    QTest::newRow("thirteen fields")
        << typicalParam().section(QLatin1Char(';'), 0, 12) << "13 fields instead of 14";
    QTest::newRow("fifteen fields")
        << typicalParam() + QStringLiteral(";0") << "15 fields instead of 14";
    QTest::newRow("the clock's nineteen fields")
        << typicalParam() + QStringLiteral(";0;0;0;0;0") << "19 fields instead of 14";
    QTest::newRow("empty string") << QString() << "1 fields instead of 14";
    // A ";" inside the grid shifts every field after it.
    QTest::newRow("separator in the grid")
        << QStringLiteral("z1;") + typicalParam().mid(3) << "15 fields instead of 14";
    QTest::newRow("letters in the movement")
        << withField(Target::Field::Movement, "abs") << "field 2 (\"abs\")";
    QTest::newRow("empty speed") << withField(Target::Field::Speed, "") << "field 10 (\"\")";
    QTest::newRow("decimal point in the delay")
        << withField(Target::Field::BallTime, "2.5") << "field 11 (\"2.5\")";
    // A leading blank is refused and not trimmed, as ToInteger does.
    QTest::newRow("blank before the radius")
        << withField(Target::Field::BallSize, " 30") << "field 12";
    QTest::newRow("yes written as a word")
        << withField(Target::Field::Center, "yes") << "field 4 (\"yes\")";
    // 4294967295 is 2^32 - 1, above the int range. Colours are read only as signed 32-bit numbers.
    QTest::newRow("colour beyond 32 bits")
        << withField(Target::Field::TargetColor, "4294967295") << "field 13";
    QTest::newRow("hexadecimal colour")
        << withField(Target::Field::NbColor, "0xFF") << "field 14 (\"0xFF\")";
}

void TestTargetLevel::malformed()
{
    QFETCH(QString, param);
    QFETCH(QString, reason);

    const LevelRow row{QStringLiteral("Broken level"), param, QString()};
    // The config starts as a whole typical level, so any partial write by a failed decode would
    // change it.
    Target::TConfig config = typicalConfig(QStringLiteral("untouched"), cornersGrid());
    QString error;
    QVERIFY(!Target::Decode(row, config, &error));
    QVERIFY2(error.startsWith(QStringLiteral("The level \"Broken level\" cannot be read: ")),
             qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // Nothing half-decoded.
    QVERIFY(config == typicalConfig(QStringLiteral("untouched"), cornersGrid()));
    // Decode also works with no error pointer, and still reports the failure.
    QVERIFY(!Target::Decode(row, config)); // the error text is optional
}

void TestTargetLevel::encodeCanonicalForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");

    // Other spellings of the same values come back in the editor's form.
    QTest::newRow("flag 1 is yes")
        << withField(Target::Field::Diag, "1") << withField(Target::Field::Diag, "-1");
    // The speed is always written with two digits: "7" comes back as "07", and "010" as "10", the
    // typical text.
    QTest::newRow("speed typed as one digit")
        << withField(Target::Field::Speed, "7") << withField(Target::Field::Speed, "07");
    QTest::newRow("speed with two leading zeros")
        << withField(Target::Field::Speed, "010") << typicalParam();
    // "+30" reads as 30 and is written without the sign.
    QTest::newRow("plus sign on the radius")
        << withField(Target::Field::BallSize, "+30") << typicalParam();
}

void TestTargetLevel::encodeCanonicalForm()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    Target::TConfig config;
    QVERIFY(Target::Decode({QStringLiteral("x"), stored, QString()}, config));
    QCOMPARE(Target::Encode(config), written);
}

// ---------------------------------------------------------------- grid codes

void TestTargetLevel::codeOf_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("code");
    // Numbers below 10 get a "z" in front, so every code fills exactly one two-character cell.
    QTest::newRow("1") << 1 << "z1";
    QTest::newRow("9") << 9 << "z9";
    QTest::newRow("10") << 10 << "10";
    QTest::newRow("18") << 18 << "18";
}

void TestTargetLevel::codeOf()
{
    QFETCH(int, number);
    QFETCH(QString, code);
    QCOMPARE(Target::CodeOf(number), code);
    // Every code is one cell wide.
    QCOMPARE(Target::CodeOf(number).size(), 2);
}

void TestTargetLevel::findCellOnBoundaries_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("cell");

    // In "z110", cell 0 is "z1" and cell 1 is "10". Characters 1 and 2 spell "11" but straddle the
    // cell boundary, so the search must step two characters at a time.
    QString z1then10 = QStringLiteral("z110") + QString(124, QLatin1Char('x'));
    QTest::newRow("z1 then 10: no 11 across the boundary") << z1then10 << "11" << -1;
    QTest::newRow("z1 then 10: 10 in its own cell") << z1then10 << "10" << 1;
    QTest::newRow("z1 then 10: z1 in the first cell") << z1then10 << "z1" << 0;
    // The cells are "x1" and "1x"; neither is "11".
    QTest::newRow("x1 then 1x: no 11 across the boundary")
        << QStringLiteral("x11x") + QString(124, QLatin1Char('x')) << "11" << -1;
    QTest::newRow("target 1 in cell (0, 0)") << cornersGrid() << "z1" << 0;
    // Cell 63 is the last of the 64, row 7, column 7.
    QTest::newRow("target 2 in cell (7, 7)") << cornersGrid() << "z2" << 63;
    QTest::newRow("no target 3") << cornersGrid() << "z3" << -1;
    QTest::newRow("18 in cell (3, 0)") << eighteenGrid() << "18" << 24;
    QTest::newRow("z9 in cell (5, 7)") << eighteenGrid() << "z9" << 47;
    // A one-character code matches no cell.
    QTest::newRow("a code is two characters") << cornersGrid() << "z" << -1;
}

void TestTargetLevel::findCellOnBoundaries()
{
    QFETCH(QString, grid);
    QFETCH(QString, code);
    QFETCH(int, cell);
    QCOMPARE(Target::FindCell(grid, code), cell);
    // CellCode of the found cell must give back the code, so FindCell and CellCode agree on cell
    // positions.
    if (cell >= 0)
        QCOMPARE(Target::CellCode(grid, cell), code);
}

void TestTargetLevel::gridStaysWithinItsField_data()
{
    // `backing` holds targets beyond the `length` characters that form the
    // grid: a count or look-up that read past the grid's end would see them.
    QTest::addColumn<QString>("backing");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("lastCell"); // the last cell CellCode reads, -1 for none

    // z1 sits at characters 126 and 127, cell 63, which lies inside the backing but outside a
    // shorter grid.
    const QString z1AtTheEnd = QString(126, QLatin1Char('x')) + QStringLiteral("z1");
    // 127 characters hold 63 whole cells, 0 to 62. The odd character is not a cell, so z1 is not
    // found.
    QTest::newRow("127 characters: half a cell at the end")
        << z1AtTheEnd << 127 << 0 << "z1" << -1 << 62;
    QTest::newRow("126 characters: 63 cells") << z1AtTheEnd << 126 << 0 << "z1" << -1 << 62;
    // Three characters give cell 0, "z1", and a lone "z". The lone character is not read, so z2 is
    // not found and the count is 1.
    QTest::newRow("3 characters: one cell and a half")
        << QStringLiteral("z1z2") + QString(124, QLatin1Char('x')) << 3 << 1 << "z2" << -1 << 0;
    // An empty grid has no cell, so even CellCode(0) is empty.
    QTest::newRow("empty grid") << cornersGrid() << 0 << 0 << "z1" << -1 << -1;
    // Here z1 sits at characters 128 and 129, cell 64. That is past the 64 cells read, so the
    // count is 0.
    QTest::newRow("130 characters: only 64 cells count")
        << QString(128, QLatin1Char('x')) + QStringLiteral("z1") << 130 << 0 << "z1" << -1 << 63;
    QTest::newRow("128 characters") << cornersGrid() << 128 << 2 << "z2" << 63 << 63;
}

void TestTargetLevel::gridStaysWithinItsField()
{
    QFETCH(QString, backing);
    QFETCH(int, length);
    QFETCH(int, count);
    QFETCH(QString, code);
    QFETCH(int, cell);
    QFETCH(int, lastCell);
    QVERIFY(length <= backing.size());
    // The grid is the first `length` characters of `backing`, without a copy.
    const QString grid = QString::fromRawData(backing.constData(), length);

    QCOMPARE(Target::CountTargets(grid), count);
    QCOMPARE(Target::FindCell(grid, code), cell);
    // Each cell up to lastCell yields its two characters, and the cell after it and cell -1 yield
    // an empty string.
    for (int c = 0; c <= lastCell; ++c)
        QCOMPARE(Target::CellCode(grid, c).size(), 2);
    QCOMPARE(Target::CellCode(grid, lastCell + 1), QString());
    QCOMPARE(Target::CellCode(grid, -1), QString());

    // The editor reads the same cells and no more.
    Target::EditorGrid editor;
    editor.Load(grid);
    QCOMPARE(editor.Count(), count);
    // Build pads to the full GridLength of 128 whatever was loaded.
    QCOMPARE(editor.Build().size(), Target::GridLength);
}

// ---------------------------------------------------------------- editor grid

void TestTargetLevel::editorNumbersInChoiceOrder()
{
    Target::EditorGrid grid;
    // Choose takes row then column, gives the cell the next number and returns true.
    QVERIFY(grid.Choose(7, 7));
    QVERIFY(grid.Choose(0, 0));
    QCOMPARE(grid.Text(7, 7), QStringLiteral("1"));
    QCOMPARE(grid.Text(0, 0), QStringLiteral("2"));
    // A numbered cell keeps its number.
    QVERIFY(!grid.Choose(7, 7));
    QCOMPARE(grid.Text(7, 7), QStringLiteral("1"));
    QCOMPARE(grid.Count(), 2);
    // Outside the grid nothing is chosen.
    QVERIFY(!grid.Choose(8, 0));
    QVERIFY(!grid.Choose(0, -1));
    QCOMPARE(grid.Text(8, 0), QString());
    QCOMPARE(grid.Count(), 2);
    // Eighteen at most.
    for (int cell = 1; cell < 20; ++cell)
        grid.Choose(cell / 8, cell % 8);
    // With (0,0) and (7,7) already numbered, loop cell k would get k + 2. Cell 16 at (2,0)
    // therefore gets 18, and cell 17 at (2,1) gets nothing because of the cap.
    QCOMPARE(grid.Count(), Target::MaxTargets);
    QCOMPARE(grid.Text(2, 0), QStringLiteral("18"));
    QCOMPARE(grid.Text(2, 1), QString());
    QCOMPARE(Target::CountTargets(grid.Build()), Target::MaxTargets);
}

void TestTargetLevel::editorClearLast()
{
    Target::EditorGrid grid;
    grid.Choose(3, 3);
    grid.Choose(0, 5);
    grid.Choose(6, 1);
    // ClearLast removes the highest number and returns its cell, 8 x row + column. That gives 49,
    // then 5, then 27, and -1 once nothing is left.
    QCOMPARE(grid.ClearLast(), 8 * 6 + 1);
    QCOMPARE(grid.ClearLast(), 5);
    QCOMPARE(grid.ClearLast(), 8 * 3 + 3);
    QCOMPARE(grid.ClearLast(), -1);
    QCOMPARE(grid.Count(), 0);
    QCOMPARE(grid.Build(), QString(128, QLatin1Char('x')));
    // The next target is 1 again.
    grid.Choose(1, 1);
    QCOMPARE(grid.Text(1, 1), QStringLiteral("1"));

    // A hand-edited grid without the highest number: the count still drops,
    // so that the numbers below it can be cleared in turn.
    grid.Load(QStringLiteral("z1z5") + QString(124, QLatin1Char('x')));
    QCOMPARE(grid.Count(), 2);
    // No cell holds number 2, so the first call returns -1 while the count falls to 1. The next
    // call clears z1 in cell 0 and leaves the 5.
    QCOMPARE(grid.ClearLast(), -1);
    QCOMPARE(grid.ClearLast(), 0);
    QCOMPARE(grid.Text(0, 1), QStringLiteral("5"));
}

void TestTargetLevel::editorBuildsAndLoads_data()
{
    QTest::addColumn<QList<QPoint>>("chosen"); // (column, row) in choice order
    QTest::addColumn<QString>("grid");
    QTest::newRow("corners") << QList<QPoint>{{0, 0}, {7, 7}} << cornersGrid();
    QList<QPoint> eighteen;
    // The choice order gives numbers 1 to 8 to row 4, 9 to (7,5), 10 to 17 to row 2 and 18 to
    // (0,3), matching eighteenGrid.
    for (int column = 0; column < 8; ++column)
        eighteen << QPoint(column, 4);
    eighteen << QPoint(7, 5);
    for (int column = 0; column < 8; ++column)
        eighteen << QPoint(column, 2);
    eighteen << QPoint(0, 3);
    QTest::newRow("targets 1 to 18") << eighteen << eighteenGrid();
    QTest::newRow("nothing chosen") << QList<QPoint>{} << QString(128, QLatin1Char('x'));
}

void TestTargetLevel::editorBuildsAndLoads()
{
    QFETCH(QList<QPoint>, chosen);
    QFETCH(QString, grid);
    Target::EditorGrid editor;
    for (const QPoint& cell : chosen)
        QVERIFY(editor.Choose(cell.y(), cell.x()));
    QCOMPARE(editor.Build(), grid);

    Target::EditorGrid loaded;
    // A choice made before Load must not survive it.
    loaded.Choose(1, 1); // replaced by the grid read
    loaded.Load(grid);
    // Load counts the numbers it reads, and Text shows each one as its plain number, without the
    // "z".
    QCOMPARE(loaded.Count(), int(chosen.size()));
    for (int n = 0; n < chosen.size(); ++n)
        QCOMPARE(loaded.Text(chosen[n].y(), chosen[n].x()), QString::number(n + 1));
    // The (1,1) check is skipped only when that cell was chosen first, where it rightly holds 1.
    if (chosen.isEmpty() || chosen[0] != QPoint(1, 1))
        QCOMPARE(loaded.Text(1, 1), QString());
    QCOMPARE(loaded.Build(), grid);
}

void TestTargetLevel::editorLoadsOddGrids_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("firstCells"); // texts of cells 0..3, joined by "|"
    QTest::addColumn<QString>("rebuilt");    // the first eight characters built again

    // The cells are "x1", "1x", "z1" and "xx". A code with an x in it leaves the cell empty, so
    // only z1 counts. Build writes "xx" for the rest.
    QTest::newRow("x in either place leaves the cell empty")
        << QStringLiteral("x11xz1xx") << 1 << "||1|"
        << "xxxxz1xx";
    // The cells "5z", "z0", "zz" and "99" all count. A leading z is dropped when shown, so "z0"
    // shows "0" and "zz" shows "z", and Build restores each original text.
    QTest::newRow("two characters without z are shown as they are")
        << QStringLiteral("5zz0zz99") << 4 << "5z|0|z|99"
        << "5zz0zz99";
    // A two-character grid loads only cell 0. The count is 1 though its number is 3, and Build
    // fills the other cells with x.
    QTest::newRow("short grid: the missing cells are empty") << QStringLiteral("z3") << 1 << "3|||"
                                                             << "z3xxxxxx";
}

void TestTargetLevel::editorLoadsOddGrids()
{
    QFETCH(QString, grid);
    QFETCH(int, count);
    QFETCH(QString, firstCells);
    QFETCH(QString, rebuilt);
    Target::EditorGrid editor;
    editor.Load(grid);
    QCOMPARE(editor.Count(), count);
    QStringList texts;
    for (int column = 0; column < 4; ++column)
        texts << editor.Text(0, column);
    QCOMPARE(texts.join(QLatin1Char('|')), firstCells);
    const QString built = editor.Build();
    QCOMPARE(built.size(), Target::GridLength);
    QCOMPARE(built.left(8), rebuilt);
}

void TestTargetLevel::problem_data()
{
    // Fields of the typical level set, "n=value", and what its game says.
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<QString>("problem");
    // out rebuilds the exact message Problem must return for a field out of range.
    const auto out = [](const char* name, int value, int min, int max) {
        return Msg::tr(Msg::LevelValueOutOfRange)
            .arg(Msg::tr(name), QString::number(value), QString::number(min),
                 QString::number(max));
    };
    QTest::newRow("typical") << QStringList() << QString();
    // Field 12 is BallSize; a size of 0 would draw no target.
    QTest::newRow("invisible targets") << QStringList{"12=0"} << out(Msg::RangeBallSize, 0, 1, 227);
    // 2 x 227 = 454, the smallest playfield's height.
    QTest::newRow("size 227") << QStringList{"12=227"} << QString();
    QTest::newRow("size 228") << QStringList{"12=228"} << out(Msg::RangeBallSize, 228, 1, 227);
    QTest::newRow("size 999999")
        << QStringList{"12=999999"} << out(Msg::RangeBallSize, 999999, 1, 227);
    // Field 11, BallTime, may be 0.
    QTest::newRow("no delay: the next target at once") << QStringList{"11=0"} << QString();
    // Eighteen targets within a day: 86400 / 18.
    QTest::newRow("delay 4800") << QStringList{"11=4800"} << QString();
    QTest::newRow("delay 4801") << QStringList{"11=4801"}
                                << out(Msg::RangeTargetDelay, 4801, 0, 4800);
    QTest::newRow("delay 999999")
        << QStringList{"11=999999"} << out(Msg::RangeTargetDelay, 999999, 0, 4800);
    // Field 10, speed, is checked only when field 2 selects a differential movement, so with
    // movement 0 even speed 0 passes.
    QTest::newRow("absolute: the speed is not used") << QStringList{"10=0"} << QString();
    QTest::newRow("differential, speed 0")
        << QStringList{"2=1", "10=0"} << out(Msg::RangeSpeed, 0, 1, 30);
    // With movements 1 and 3, the speed must lie from 1 up to the target size, 30 in the typical
    // level.
    QTest::newRow("differential, speed as large as the size")
        << QStringList{"2=3", "10=30"} << QString();
    QTest::newRow("differential, speed beyond the size")
        << QStringList{"2=3", "10=31"} << out(Msg::RangeSpeed, 31, 1, 30);
    // With both size and delay out of range, only the size message is returned.
    QTest::newRow("size named before delay")
        << QStringList{"12=0", "11=999999"} << out(Msg::RangeBallSize, 0, 1, 227);
}

void TestTargetLevel::problem()
{
    QFETCH(QStringList, set);
    QFETCH(QString, problem);
    QString param = typicalParam();
    for (const QString& entry : set) {
        QStringList fields = param.split(QLatin1Char(';'));
        // Each "n=value" entry replaces field n of the current text. section keeps everything
        // after the first "=" as the value.
        fields[entry.section('=', 0, 0).toInt() - 1] = entry.section('=', 1);
        param = fields.join(QLatin1Char(';'));
    }
    Target::TConfig level;
    QVERIFY(Target::Decode(LevelRow{QStringLiteral("Level"), param, QString()}, level));
    QCOMPARE(Target::Problem(level), problem);
}

QTEST_GUILESS_MAIN(TestTargetLevel)
#include "tst_targetlevel.moc"
