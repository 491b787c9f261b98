// The target level editor: numbering the grid by clicks and keys, Clear Last
// and Clear All, the PARAM string it shows and builds, the speed box, the
// colours of a new level, the refusals of Validate and the level list.

#include "EditorFixture.h"
#include "MessageTable.h"
#include "ModalDriver.h"
#include "TfmColor.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

using TargetFixture = EditorFixtureOf<TfmTargetParam>;
using TargetStep = std::function<void(TfmTargetParam&)>;
// Registers the step type with Qt's meta-type system so that a column of std::function steps can
// be declared with QTest::addColumn and read back with QFETCH, as validateRefused does.
Q_DECLARE_METATYPE(TargetStep)

namespace {

// The two characters an empty cell contributes to a built grid, compared against each
// two-character slice of an expected grid.
const QString noTarget = QStringLiteral("xx");

QString emptyGrid()
{
    // Each cell is written as two characters, so a grid of only 'x' has every cell empty;
    // cornersGrid's 2 + 124 + 2 = 128 characters cover the 64 cells.
    return QString(Target::GridLength, QLatin1Char('x'));
}

// Targets 1 and 2 in the top-left and bottom-right cells.
QString cornersGrid()
{
    // Cell 0 holds "z1", cell 63 holds "z2", and the 124 'x' characters between them are the 62
    // empty cells.
    return QStringLiteral("z1") + QString(124, QLatin1Char('x')) + QStringLiteral("z2");
}

// The grid of cells 0..17 numbered in their order.
QString firstEighteenGrid()
{
    // The codes of targets 1 to MaxTargets come first, so target n sits in cell n - 1; with 18
    // targets, cells 18 to 63 are padded with 2 × 46 = 92 'x' characters.
    QString grid;
    for (int n = 1; n <= Target::MaxTargets; ++n)
        grid += Target::CodeOf(n);
    return grid + QString(2 * (Target::CellCount - Target::MaxTargets), QLatin1Char('x'));
}

// The typical level after its grid: absolute movement, lines and centre
// return on, speed 10, 2 s, radius 30, fuchsia targets, black numbers.
const QString typicalFields = QStringLiteral(";0;-1;-1;0;0;0;10;15;10;2;30;16711935;0");

// Fields are numbered from 1 like the Target::Field constants, so field(p, 1) is the grid and
// field n is section n - 1 of the ';'-separated string.
QString field(const QString& param, int n)
{
    return param.section(QLatin1Char(';'), n - 1, n - 1);
}

// A person's click on a cell of the grid.
void clickCell(TfmTargetParam& e, int row, int column)
{
    // visualRect is in viewport coordinates, so the click goes to the viewport at the cell's
    // centre rather than to the table widget itself.
    const QRect rect = e.sgGrille->visualRect(e.sgGrille->model()->index(row, column));
    QTest::mouseClick(e.sgGrille->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// The points hold (column, row), so each one is passed to clickCell as y then x.
void clickCells(TfmTargetParam& e, const QList<QPoint>& cells) // (column, row)
{
    for (const QPoint& cell : cells)
        clickCell(e, cell.y(), cell.x());
}

// Relies on every cell already having an item; an empty text stands for a cell without a target.
QString cellText(const TfmTargetParam& e, int row, int column)
{
    return e.sgGrille->item(row, column)->text();
}

// The texts of the 64 cells, row by row, "." for an empty cell.
QString shownGrid(const TfmTargetParam& e)
{
    // Cells are joined row by row with single spaces, so when each cell of the first row shows one
    // character, its eight texts fill the first 15 characters, which paramRoundTrip compares.
    QStringList texts;
    for (int row = 0; row < Target::GridSide; ++row)
        for (int column = 0; column < Target::GridSide; ++column)
            texts << (cellText(e, row, column).isEmpty() ? QStringLiteral(".")
                                                         : cellText(e, row, column));
    return texts.join(QLatin1Char(' '));
}

// The parameters of a valid level on a started New, with targets in `cells`.
void FillTargetLevel(TfmTargetParam& e, const QString& name,
                     const QList<QPoint>& cells = {{0, 0}, {7, 7}})
{
    // keyClicks appends to whatever the code box holds, so passing an empty name keeps the name
    // typed before.
    QTest::keyClicks(e.T_Code, name);
    Choose(e.cbMovement, QStringLiteral("Absolute"));
    // After New every box is unticked, so these clicks tick the grid and centre boxes; a second
    // call on the same level unticks them again.
    e.cbGrid->click();
    e.cbCenter->click();
    Choose(e.cbBallTime, QStringLiteral("2"));
    Choose(e.cbBallSize, QStringLiteral("30"));
    clickCells(e, cells);
}

// Only the start of "Please fill all parameters !" is compared: what follows
// it names the box to fill.
bool isFillAllParameters(const QStringList& texts)
{
    // A single message is expected; the box caption appended after the standard text is checked
    // separately by validateRefused.
    return texts.size() == 1 && texts[0].startsWith(Msg::tr(Msg::FillAllParameters));
}

} // namespace

// Tests the target level editor through the fixture, which opens the editor on a level table
// holding only the levels each test adds.
class TestTargetParam : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test; the temporary directory is a member, so it stays in place
    // until the test object is destroyed.
    void initTestCase() { UsePrivateAliasRegistry(m_home); }

    void window();
    void numberingByClicks_data();
    void numberingByClicks();
    void keysChooseCells();
    void clearLastAndAll();
    void gridWrittenAndReadBack_data();
    void gridWrittenAndReadBack();
    void paramRoundTrip_data();
    void paramRoundTrip();
    void unreadableLevelShowsNoOldTargets_data();
    void unreadableLevelShowsNoOldTargets();
    void noRowClearsGrid();
    void speedStored_data();
    void speedStored();
    void newDefaults_data();
    void newDefaults();
    void newKeepsColoursShown();
    void colourButtons_data();
    void colourButtons();
    void validateRefused_data();
    void validateRefused();
    void playableValues_data();
    void playableValues();
    void keyFilters_data();
    void keyFilters();
    void createdLevelListed();
    void modifyWithoutLevelsValidates();

private:
    // Removed from disk when the test object is destroyed.
    QTemporaryDir m_home;
};

void TestTargetParam::window()
{
    TargetFixture f;
    TfmTargetParam& e = f.open();
    QCOMPARE(e.windowTitle(), QStringLiteral("Parameters of Target"));
    QCOMPARE(e.GameType(), 2);
    // The editor shows only rows whose TYPE is 2, the same number GameType returns and storedParam
    // and levelRows are called with.
    QCOMPARE(F_Data->tParam->Filter(), QStringLiteral("TYPE=2"));
    QCOMPARE(e.B_Del->toolTip(), QStringLiteral("Supprimer"));
    QCOMPARE(e.ParamContainer()->objectName(), QStringLiteral("gbParam"));
    QVERIFY(!e.ParamContainer()->isEnabled());

    // An 8 x 8 grid of 27-pixel cells, no headings, nothing to type into.
    QCOMPARE(e.sgGrille->rowCount(), 8);
    QCOMPARE(e.sgGrille->columnCount(), 8);
    QVERIFY(!e.sgGrille->horizontalHeader()->isVisible());
    QVERIFY(!e.sgGrille->verticalHeader()->isVisible());
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(e.sgGrille->columnWidth(i), 27);
        QCOMPARE(e.sgGrille->rowHeight(i), 27);
    }
    // Eight cells of 27 pixels and no headers make the viewport exactly 216 pixels square.
    QCOMPARE(e.sgGrille->viewport()->size(), QSize(8 * 27, 8 * 27));
    QCOMPARE(e.sgGrille->editTriggers(), QAbstractItemView::NoEditTriggers);
    QTableWidgetItem* item = e.sgGrille->item(3, 4);
    QVERIFY(!(item->flags() & Qt::ItemIsEditable));
    QVERIFY(item->font().bold());
    QCOMPARE(item->foreground().color(), QColor(0, 0, 128));
    // No level is loaded, so no cell is numbered.
    QCOMPARE(e.GridCount(), 0);

    // Carried with every level, not offered.
    for (const char* name : {"cbDiag", "cbCible", "cbSon", "cbChenille", "cbPersSize",
                             "T_Personnage", "btPers", "lDiag", "lChenille", "lPersSize"})
        QVERIFY2(!e.findChild<QWidget*>(name)->isVisibleTo(&e), name);
    // No movement chosen: no speed.
    QVERIFY(!e.cbSpeed->isVisibleTo(&e));
    QVERIFY(!e.lSpeed->isVisibleTo(&e));
    QCOMPARE(e.btClearAll->text(), QStringLiteral("Clear &All"));
    QCOMPARE(e.btClearLast->text(), QStringLiteral("Clear &Last"));
    QCOMPARE(e.findChild<QLabel*>("lBallTime")->text(), QStringLiteral("Ball Time (s) :"));
    QCOMPARE(e.findChild<QLabel*>("lCode")->text(), QStringLiteral("Exercise Level :"));

    // Fuchsia targets, numbers in the window colour, until other ones are picked.
    QCOMPARE(e.eTargetColor->Color(), TColor(16711935));
    // Until a colour is picked, the number colour is the editor palette's Base colour, converted
    // through FromQColor.
    QCOMPARE(e.eNbColor->Color(), FromQColor(e.palette().color(QPalette::Base)));
    QCOMPARE(f.messages.texts(), QStringList());
}

void TestTargetParam::numberingByClicks_data()
{
    // Points are (column, row); cell index = 8 × row + column.
    QTest::addColumn<QList<QPoint>>("clicks"); // (column, row)
    QTest::addColumn<QString>("grid");         // what BuildGrid then writes
    QTest::addColumn<int>("count");

    // Cells 0 to 18 in reading order; the nineteenth click, on cell 18 (column 2, row 2), comes
    // after the last target number is used.
    QList<QPoint> nineteen;
    for (int cell = 0; cell < 19; ++cell)
        nineteen << QPoint(cell % 8, cell / 8);
    QTest::newRow("19 empty cells: the 19th stays empty") << nineteen << firstEighteenGrid() << 18;

    // (3, 2) is cell 8 × 2 + 3 = 19 and (5, 6) is cell 53, so the grid is 19 empty cells, "z1", 33
    // empty cells, "z2" and 10 empty cells: 64 in all. The repeated clicks on cell 19 add no
    // target.
    QTest::newRow("a numbered cell changes nothing")
        << QList<QPoint>{{3, 2}, {3, 2}, {5, 6}, {3, 2}}
        << QString(2 * 19, QLatin1Char('x')) + "z1" + QString(2 * 33, QLatin1Char('x')) + "z2" +
               QString(2 * 10, QLatin1Char('x'))
        << 2;
    QTest::newRow("cells (0, 0) and (7, 7)") << QList<QPoint>{{0, 0}, {7, 7}} << cornersGrid() << 2;
    // The first click, on cell 63, gets target 1, so the built grid starts with cell 0's "z2" and
    // ends with cell 63's "z1".
    QTest::newRow("from the bottom right up")
        << QList<QPoint>{{7, 7}, {0, 0}}
        << QStringLiteral("z2") + QString(124, QLatin1Char('x')) + QStringLiteral("z1") << 2;
}

void TestTargetParam::numberingByClicks()
{
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QString, grid);
    QFETCH(int, count);
    TargetFixture f;
    TfmTargetParam& e = f.open();
    // In browse mode the grid takes no click.
    clickCell(e, 4, 4);
    QCOMPARE(cellText(e, 4, 4), QString());
    ClickEnabled(e.B_New);
    clickCells(e, clicks);
    QCOMPARE(e.GridCount(), count);
    QCOMPARE(e.BuildGrid(), grid);
    // Each two-character code gives the expected cell text: "xx" shows nothing, "z" plus a digit
    // shows the digit, and a two-digit code shows both digits.
    for (int cell = 0; cell < Target::CellCount; ++cell) {
        const QString code = grid.mid(2 * cell, 2);
        const QString shown = code == noTarget       ? QString()
                              : code.startsWith('z') ? code.mid(1)
                                                     : code;
        QCOMPARE(cellText(e, cell / 8, cell % 8), shown);
    }
}

// Arrow keys number the cell they move onto, but giving focus numbers nothing: Right from (0, 0)
// numbers (0, 1) as 1 and Down numbers (1, 1) as 2, while (0, 0) stays empty.
void TestTargetParam::keysChooseCells()
{
    TargetFixture f;
    TfmTargetParam& e = f.open();
    ClickEnabled(e.B_New);
    // Coming into the grid chooses nothing.
    e.sgGrille->setFocus();
    QCOMPARE(e.GridCount(), 0);
    QTest::keyClick(e.sgGrille, Qt::Key_Right);
    QTest::keyClick(e.sgGrille, Qt::Key_Down);
    QCOMPARE(cellText(e, 0, 0), QString());
    QCOMPARE(cellText(e, 0, 1), QStringLiteral("1"));
    QCOMPARE(cellText(e, 1, 1), QStringLiteral("2"));
    // Back over a numbered cell: unchanged.
    QTest::keyClick(e.sgGrille, Qt::Key_Up);
    QCOMPARE(cellText(e, 0, 1), QStringLiteral("1"));
    QCOMPARE(e.GridCount(), 2);
    // The cell the selection stands on, emptied, is numbered again by a click.
    QTest::keyClick(e.sgGrille, Qt::Key_Down);
    ClickEnabled(e.btClearLast);
    QCOMPARE(cellText(e, 1, 1), QString());
    QCOMPARE(e.sgGrille->currentRow(), 1);
    QCOMPARE(e.sgGrille->currentColumn(), 1);
    clickCell(e, 1, 1);
    QCOMPARE(cellText(e, 1, 1), QStringLiteral("2"));
    QCOMPARE(e.GridCount(), 2);
}

// Clear Last removes targets in the reverse of the order they were placed, leaving the earlier
// ones numbered as before.
void TestTargetParam::clearLastAndAll()
{
    TargetFixture f;
    TfmTargetParam& e = f.open();
    ClickEnabled(e.B_New);
    clickCells(e, {{2, 5}, {6, 0}, {1, 1}});
    QCOMPARE(e.GridCount(), 3);
    const QList<QPoint> removed = {{1, 1}, {6, 0}, {2, 5}};
    // After clear i, the remaining removed[j] keeps number 3 - j: (6, 0) is still 2 and (2, 5) is
    // still 1.
    for (int i = 0; i < 3; ++i) {
        ClickEnabled(e.btClearLast);
        QCOMPARE(cellText(e, removed[i].y(), removed[i].x()), QString());
        QCOMPARE(e.GridCount(), 2 - i);
        // The targets placed before it stay.
        for (int j = i + 1; j < 3; ++j)
            QCOMPARE(cellText(e, removed[j].y(), removed[j].x()), QString::number(3 - j));
    }
    // A fourth Clear Last on an empty grid leaves the count at 0.
    ClickEnabled(e.btClearLast);
    QCOMPARE(e.GridCount(), 0);
    QCOMPARE(e.BuildGrid(), emptyGrid());

    // The next click is target 1 again; Clear All empties every cell.
    clickCells(e, {{4, 4}, {0, 7}, {7, 0}});
    QCOMPARE(cellText(e, 4, 4), QStringLiteral("1"));
    ClickEnabled(e.btClearAll);
    QCOMPARE(e.GridCount(), 0);
    QCOMPARE(e.BuildGrid(), emptyGrid());
    QCOMPARE(cellText(e, 7, 0), QString());
    // (7, 0) here is row 7, column 0, the cell given as (0, 7) to clickCells above; it was target
    // 2 before Clear All and is target 1 now.
    clickCell(e, 7, 0);
    QCOMPARE(cellText(e, 7, 0), QStringLiteral("1"));
}

void TestTargetParam::gridWrittenAndReadBack_data()
{
    QTest::addColumn<QList<QPoint>>("clicks");
    QTest::addColumn<QString>("grid");

    QTest::newRow("(0, 0) and (7, 7)") << QList<QPoint>{{0, 0}, {7, 7}} << cornersGrid();
    QList<QPoint> eighteen;
    for (int cell = 0; cell < 18; ++cell)
        eighteen << QPoint(cell % 8, cell / 8);
    QTest::newRow("targets 10 to 18 as their two digits") << eighteen << firstEighteenGrid();
    // Cells 63 down to 46, eighteen of them: target 1 lands in cell 63 and target 18 in cell 46,
    // so the grid is 46 empty cells followed by the codes of 18 down to 1.
    QList<QPoint> reversed;
    for (int cell = 63; cell > 63 - 18; --cell)
        reversed << QPoint(cell % 8, cell / 8);
    QString reversedGrid = QString(2 * 46, QLatin1Char('x'));
    for (int n = 18; n >= 1; --n)
        reversedGrid += Target::CodeOf(n);
    QTest::newRow("eighteen from the bottom right") << reversed << reversedGrid;
}

void TestTargetParam::gridWrittenAndReadBack()
{
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QString, grid);
    TargetFixture f;
    TfmTargetParam& e = f.open();
    ClickEnabled(e.B_New);
    FillTargetLevel(e, QStringLiteral("Grid"), clicks);
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    // The stored PARAM string of the row of type 2 named "Grid"; its first field is the grid
    // BuildGrid wrote.
    const QString stored = f.storedParam(2, QStringLiteral("Grid"));
    QCOMPARE(field(stored, Target::Field::Grid), grid);

    // Shown again from the table: the numbers in their cells and the count.
    e.btClearAllClick();
    e.LoadParam();
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(e.GridCount(), int(clicks.size()));
    for (int n = 0; n < clicks.size(); ++n)
        QCOMPARE(cellText(e, clicks[n].y(), clicks[n].x()), QString::number(n + 1));
    QCOMPARE(e.BuildGrid(), grid);
}

// Each row gives a stored PARAM string, the texts of the first grid row once it is loaded, and the
// number of targets read.
void TestTargetParam::paramRoundTrip_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("shown"); // the cells of the first row
    QTest::addColumn<int>("count");
    QTest::newRow("typical level") << cornersGrid() + typicalFields << "1 . . . . . . ." << 2;
    QTest::newRow("eighteen targets, trailing differential, hidden flags set")
        << firstEighteenGrid() + ";3;0;0;-1;-1;-1;5;40;05;1;50;128;255"
        << "1 2 3 4 5 6 7 8" << 18;
    QTest::newRow("differential, typed speed, system colour")
        << cornersGrid() + ";1;-1;0;0;0;0;10;20;7;3;20;65535;-16777211"
        << "1 . . . . . . ." << 2;
    // Only a hand-edited table holds such a grid: shown as far as it goes,
    // written back whole.
    QTest::newRow("short grid") << QStringLiteral("xxz1z2") + typicalFields << ". 1 2 . . . . ."
                                << 2;
}

void TestTargetParam::paramRoundTrip()
{
    QFETCH(QString, param);
    QFETCH(QString, shown);
    QFETCH(int, count);
    TargetFixture f;
    f.fx.addLevel(2, QStringLiteral("Level"), param);
    TfmTargetParam& e = f.open();
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(shownGrid(e).left(15), shown);
    QCOMPARE(e.GridCount(), count);
    // BuildParam must give back every other field exactly as stored, including "05", the typed "7"
    // and the negative colour, so only the grid field is replaced by the rebuilt one.
    QStringList fields = param.split(';');
    fields[0] = e.BuildGrid();
    QCOMPARE(fields[0].size(), Target::GridLength);
    QCOMPARE(e.BuildParam(), fields.join(';'));
    // The speed box is shown only when the second field, the movement index, is 1 or 3.
    QCOMPARE(e.cbSpeed->isVisible(), fields[1] == "1" || fields[1] == "3");

    // Modify and Validate without a change store the same string, except
    // that the hidden boxes get their value of "10" on the way.
    ClickEnabled(e.B_Modif);
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    // Validate writes "10" for the hidden trailing box, and for the speed field whenever the speed
    // box is hidden, whatever the level held.
    fields[Target::Field::Chenille - 1] = "10";
    if (!e.cbSpeed->isVisible())
        fields[Target::Field::Speed - 1] = "10";
    QCOMPARE(f.storedParam(2, QStringLiteral("Level")), fields.join(';'));
}

void TestTargetParam::unreadableLevelShowsNoOldTargets_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("grid"); // shown of the faulty level
    QTest::addColumn<bool>("gridTicked");
    // Not a target level at all: none of its fields is shown, and none of
    // the targets of the level shown before stays.
    QTest::newRow("thirteen fields")
        << cornersGrid() + typicalFields.section(';', 0, 12) << emptyGrid() << false;
    // The fields before the faulty one are shown, the others stay cleared.
    QTest::newRow("movement no number")
        << cornersGrid() + QString(typicalFields).replace(";0;-1;-1;", ";a;-1;-1;") << cornersGrid()
        << false;
    // Every field before the target colour is read, so the grid box is ticked and the radius 30 is
    // shown.
    QTest::newRow("target colour no number")
        << cornersGrid() + QString(typicalFields).replace(";16711935;", ";pink;") << cornersGrid()
        << true;
}

void TestTargetParam::unreadableLevelShowsNoOldTargets()
{
    QFETCH(QString, param);
    QFETCH(QString, grid);
    QFETCH(bool, gridTicked);
    TargetFixture f;
    // Alpha, with eighteen targets, is shown first; moving to Broken must replace those targets
    // with only what Broken supplies.
    f.fx.addLevel(2, QStringLiteral("Alpha"), firstEighteenGrid() + typicalFields);
    f.fx.addLevel(2, QStringLiteral("Broken"), param);
    TfmTargetParam& e = f.open();
    QCOMPARE(e.GridCount(), 18);
    f.messages.clear();
    F_Data->tParam->Next();
    QCOMPARE(e.T_Code->text(), QStringLiteral("Broken"));
    // One message, naming the level in quotes, reports the unreadable row.
    QCOMPARE(f.messages.texts().size(), 1);
    QVERIFY(f.messages.texts()[0].contains(QStringLiteral("\"Broken\"")));
    QCOMPARE(e.BuildGrid(), grid);
    QCOMPARE(e.GridCount(), Target::CountTargets(grid));
    QCOMPARE(e.cbGrid->isChecked(), gridTicked);
    QCOMPARE(e.cbBallSize->currentText(), gridTicked ? QStringLiteral("30") : QString());
}

void TestTargetParam::noRowClearsGrid()
{
    TargetFixture f;
    f.fx.addLevel(2, QStringLiteral("Only"), cornersGrid() + typicalFields);
    TfmTargetParam& e = f.open();
    QCOMPARE(e.GridCount(), 2);
    // The answer is queued before Delete is clicked, so the confirmation is answered Yes without a
    // dialog waiting on the test.
    TF_Confirm::QueueAnswer(TF_Confirm::Yes);
    ClickEnabled(e.B_Del);
    QCOMPARE(f.levelRows(2), 0);
    // With the only row deleted there is no current row, and the grid of the deleted level must
    // not stay on show.
    QVERIFY(!e.HasCurrentRow());
    QCOMPARE(e.GridCount(), 0);
    QCOMPARE(e.BuildGrid(), emptyGrid());
    QCOMPARE(cellText(e, 0, 0), QString());
    QCOMPARE(f.messages.texts(), QStringList());
}

void TestTargetParam::speedStored_data()
{
    QTest::addColumn<QString>("movement");
    QTest::addColumn<bool>("speedShown");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("stored");
    // The speed is typed while the movement is Differential, then the movement is switched; a
    // hidden speed box stores "10" whatever was typed, even an empty text.
    QTest::newRow("absolute: hidden box stores 10") << "Absolute" << false << "02"
                                                    << "10";
    QTest::newRow("absolute trailing: hidden box stores 10")
        << "Absolute & Trailing effect" << false << ""
        << "10";
    // A shown speed box stores its text as it stands: "05" keeps its zero and "7" gets none.
    QTest::newRow("differential: chosen speed as shown") << "Differential" << true << "05"
                                                         << "05";
    QTest::newRow("differential trailing: typed") << "Differential & Trailing effect" << true << "7"
                                                  << "7";
}

void TestTargetParam::speedStored()
{
    QFETCH(QString, movement);
    QFETCH(bool, speedShown);
    QFETCH(QString, speed);
    QFETCH(QString, stored);
    TargetFixture f;
    TfmTargetParam& e = f.open();
    ClickEnabled(e.B_New);
    FillTargetLevel(e, QStringLiteral("Speed"));
    // Differential is chosen first so the speed box is visible and can take the typed text.
    Choose(e.cbMovement, QStringLiteral("Differential"));
    QVERIFY(e.cbSpeed->isVisible());
    QVERIFY(e.lSpeed->isVisible());
    TypeInto(e.cbSpeed, speed);
    Choose(e.cbMovement, movement);
    QCOMPARE(e.cbSpeed->isVisible(), speedShown);
    QCOMPARE(e.lSpeed->isVisible(), speedShown);
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    const QString param = f.storedParam(2, QStringLiteral("Speed"));
    QCOMPARE(field(param, Target::Field::Speed), stored);
    // The movement field stores the index of the chosen item, so Absolute is 0 and Differential is
    // 1.
    QCOMPARE(field(param, Target::Field::Movement), QString::number(e.cbMovement->currentIndex()));
}

void TestTargetParam::newDefaults_data()
{
    QTest::addColumn<QString>("shownBefore"); // the movement of the level shown before New
    QTest::addColumn<bool>("speedShown");
    QTest::addColumn<QString>("speed");
    // After an absolute level the hidden speed box already holds "10".
    QTest::newRow("after an absolute level") << "0" << false << "10";
    // The movement box is empty after New: the speed box stays as it was,
    // shown and empty, to be filled.
    QTest::newRow("after a differential level") << "1" << true << "";
}

void TestTargetParam::newDefaults()
{
    QFETCH(QString, shownBefore);
    QFETCH(bool, speedShown);
    QFETCH(QString, speed);
    TargetFixture f;
    // All six flag fields are -1, so every box is ticked before New.
    f.fx.addLevel(2, QStringLiteral("Before"),
                  firstEighteenGrid() + ";" + shownBefore + ";-1;-1;-1;-1;-1;5;40;05;1;50;128;255");
    TfmTargetParam& e = f.open();
    QCOMPARE(e.GridCount(), 18);
    ClickEnabled(e.B_New);
    QCOMPARE(e.GridCount(), 0);
    QCOMPARE(e.BuildGrid(), emptyGrid());
    QCOMPARE(cellText(e, 0, 0), QString());
    // New leaves no movement chosen, index -1.
    QCOMPARE(e.cbMovement->currentIndex(), -1);
    for (QCheckBox* box : e.ParamContainer()->findChildren<QCheckBox*>())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    // The hidden boxes are reset to a new level's 15 and 10.
    QCOMPARE(e.cbPersSize->currentText(), QStringLiteral("15"));
    QCOMPARE(e.cbChenille->currentText(), QStringLiteral("10"));
    QCOMPARE(e.cbSpeed->isVisible(), speedShown);
    QCOMPARE(e.cbSpeed->currentText(), speed);
    QCOMPARE(e.cbBallTime->currentText(), QString());
    QCOMPARE(e.cbBallSize->currentText(), QString());
    QCOMPARE(e.T_Code->text(), QString());
    // The first click is target 1.
    clickCell(e, 3, 3);
    QCOMPARE(cellText(e, 3, 3), QStringLiteral("1"));
}

void TestTargetParam::newKeepsColoursShown()
{
    TargetFixture f;
    // Maroon targets, red numbers.
    f.fx.addLevel(2, QStringLiteral("Maroon"),
                  cornersGrid() + QString(typicalFields).replace(";16711935;0", ";128;255"));
    TfmTargetParam& e = f.open();
    QCOMPARE(e.eTargetColor->Color(), TColor(128));
    QCOMPARE(e.eNbColor->Color(), TColor(255));
    ClickEnabled(e.B_New);
    // New keeps the colours on show, and they are what the new level stores.
    QCOMPARE(e.eTargetColor->Color(), TColor(128));
    QCOMPARE(e.eNbColor->Color(), TColor(255));
    FillTargetLevel(e, QStringLiteral("New one"));
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    const QString param = f.storedParam(2, QStringLiteral("New one"));
    QCOMPARE(field(param, Target::Field::TargetColor), QStringLiteral("128"));
    QCOMPARE(field(param, Target::Field::NbColor), QStringLiteral("255"));
}

void TestTargetParam::colourButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("confirm");
    // Picking the second target-colour swatch gives 128; a cancelled picker or dialog keeps the
    // level's stored 16711935 or 0.
    QTest::addColumn<uint>("expected");
    QTest::newRow("target colour from the picker") << "btTargetColor"
                                                   << "eTargetColor" << true << 128u;
    QTest::newRow("picker cancelled") << "btTargetColor"
                                      << "eTargetColor" << false << 16711935u;
    // QColor(0x80, 0x40, 0x20) becomes 0x204080, the red byte lowest and the blue byte highest.
    QTest::newRow("number colour from the colour dialog") << "btNumberColor"
                                                          << "eNbColor" << true << 0x204080u;
    QTest::newRow("colour dialog cancelled") << "btNumberColor"
                                             << "eNbColor" << false << 0u;
}

void TestTargetParam::colourButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(bool, confirm);
    QFETCH(uint, expected);
    TargetFixture f;
    f.fx.addLevel(2, QStringLiteral("Level"), cornersGrid() + typicalFields);
    TfmTargetParam& e = f.open();
    ClickEnabled(e.B_Modif);
    QString opened;
    // Installed before the button is clicked, so the handler runs while the modal window is open
    // and closes it.
    WhenModalShown([&](QWidget* modal) {
        opened = modal->objectName();
        if (auto* dialog = qobject_cast<QColorDialog*>(modal)) {
            dialog->setCurrentColor(QColor(0x80, 0x40, 0x20));
            // setCurrentColor is applied before reject as well, so the cancel row proves that a
            // cancelled dialog leaves the box unchanged.
            confirm ? dialog->accept() : dialog->reject();
            return;
        }
        // For the picker window the first swatch is chosen, then the row decides between OK and
        // Cancel.
        QTest::mouseClick(modal->findChild<QWidget*>("pColor1"), Qt::LeftButton); // maroon
        QTest::mouseClick(modal->findChild<QPushButton*>(confirm ? "btOk" : "btCancel"),
                          Qt::LeftButton);
    });
    ClickEnabled(e.findChild<QPushButton*>(button));
    // The object name tells which window the button opened: the target colour uses the picker, the
    // number colour the standard colour dialog.
    QCOMPARE(opened,
             box == "eTargetColor" ? QStringLiteral("fmColor") : QStringLiteral("ColorDialog"));
    QCOMPARE(e.findChild<TColorBox*>(box)->Color(), TColor(expected));
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    const int n = box == "eTargetColor" ? Target::Field::TargetColor : Target::Field::NbColor;
    // The stored field is the box's colour as a decimal number.
    QCOMPARE(field(f.storedParam(2, QStringLiteral("Level")), n), QString::number(expected));
}

void TestTargetParam::validateRefused_data()
{
    QTest::addColumn<TargetStep>("spoil");
    QTest::addColumn<bool>("refused");
    // The box the message names, after "Please fill all parameters !".
    QTest::addColumn<QString>("caption");
    // FillTargetLevel placed two targets; Clear All removes both.
    QTest::newRow("empty grid") << TargetStep([](TfmTargetParam& e) { ClickEnabled(e.btClearAll); })
                                << true << QStringLiteral("");
    // Two Clear Last clicks remove both targets, one per click.
    QTest::newRow("grid emptied by Clear Last") << TargetStep([](TfmTargetParam& e) {
        ClickEnabled(e.btClearLast);
        ClickEnabled(e.btClearLast);
    }) << true << QStringLiteral("");
    // One Clear Last leaves target 1 alone, and a level with one target is stored.
    QTest::newRow("one target is enough")
        << TargetStep([](TfmTargetParam& e) { ClickEnabled(e.btClearLast); }) << false
        << QStringLiteral("");
    QTest::newRow("delay empty") << TargetStep([](TfmTargetParam& e) {
        e.cbBallTime->clearEditText();
    }) << true << QStringLiteral("Ball Time (s) :");
    QTest::newRow("movement not chosen")
        << TargetStep([](TfmTargetParam& e) { e.cbMovement->setCurrentIndex(-1); }) << true
        << QStringLiteral("Movement :");
    // Differential shows the speed box, which then must not be empty.
    QTest::newRow("shown speed box empty") << TargetStep([](TfmTargetParam& e) {
        Choose(e.cbMovement, QStringLiteral("Differential"));
        e.cbSpeed->clearEditText();
    }) << true << QStringLiteral("Speed :");
    // The user cannot see this box: it takes the value of a new level.
    QTest::newRow("hidden box empty")
        << TargetStep([](TfmTargetParam& e) { e.cbPersSize->clearEditText(); }) << false
        << QStringLiteral("");
}

// Each row spoils one step of a valid new level; a refusal must keep the editor in Insert with no
// row stored, and the repaired level must then be stored.
void TestTargetParam::validateRefused()
{
    QFETCH(TargetStep, spoil);
    QFETCH(bool, refused);
    QFETCH(QString, caption);
    TargetFixture f;
    TfmTargetParam& e = f.open();
    ClickEnabled(e.B_New);
    FillTargetLevel(e, QStringLiteral("Spoilt"));
    spoil(e);
    f.messages.clear();
    ClickEnabled(e.B_OK);
    if (!refused) {
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.levelRows(2), 1);
        return;
    }
    // The joined message texts are printed when the check fails.
    QVERIFY2(isFillAllParameters(f.messages.texts()), qPrintable(f.messages.texts().join('|')));
    if (!caption.isEmpty()) {
        QVERIFY2(f.messages.texts()[0].endsWith(caption), qPrintable(f.messages.texts().join('|')));
    }
    QVERIFY(e.EditMode());
    QCOMPARE(F_Data->tParam->State(), TDataSetState::Insert);
    QCOMPARE(f.levelRows(2), 0);
    // Once filled, the same level is taken.
    e.btClearAllClick();
    FillTargetLevel(e, QString(), {{1, 1}});
    // Absolute hides the speed box, and 15 refills the hidden box, undoing whichever of the
    // spoiling steps the row took.
    Choose(e.cbMovement, QStringLiteral("Absolute"));
    e.cbPersSize->setCurrentText(QStringLiteral("15"));
    f.messages.clear();
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(f.levelRows(2), 1);
}

void TestTargetParam::playableValues_data()
{
    // Boxes set on a complete level (radius 30, delay 2 s), "box=text".
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("differential");
    QTest::addColumn<QString>("refused"); // the box the message names; empty: stored
    QTest::addColumn<QString>("message");
    // Each message takes, in order, the box caption, the typed text and the lowest and highest
    // values allowed.
    const QString size = Msg::tr(Msg::BallSizeUnplayable);
    const QString speed = Msg::tr(Msg::SpeedUnplayable);
    const QString delay = Msg::tr(Msg::TargetDelayUnplayable);
    // The smallest playfield is 454 pixels high: a target of radius 227
    // fills it.
    QTest::newRow("radius 1") << QStringList{"cbBallSize=1"} << false << "" << "";
    QTest::newRow("radius 227") << QStringList{"cbBallSize=227"} << false << "" << "";
    QTest::newRow("radius 0: invisible targets")
        << QStringList{"cbBallSize=0"} << false << "cbBallSize"
        << size.arg("Ball Size :", "0", "1", "227");
    QTest::newRow("radius 228") << QStringList{"cbBallSize=228"} << false << "cbBallSize"
                                << size.arg("Ball Size :", "228", "1", "227");
    QTest::newRow("radius 999999") << QStringList{"cbBallSize=999999"} << false << "cbBallSize"
                                   << size.arg("Ball Size :", "999999", "1", "227");
    QTest::newRow("no delay: the next target at once")
        << QStringList{"cbBallTime=0"} << false << "" << "";
    QTest::newRow("delay 4800: eighteen targets in a day")
        << QStringList{"cbBallTime=4800"} << false << "" << "";
    // Delays from 0 to 4800 are stored; 999999 is refused.
    QTest::newRow("delay 999999") << QStringList{"cbBallTime=999999"} << false << "cbBallTime"
                                  << delay.arg("Ball Time (s) :", "999999", "0", "4800");
    // The speed may range from 1 up to the radius, 30 here.
    QTest::newRow("speed as large as the radius") << QStringList{"cbSpeed=30"} << true << "" << "";
    QTest::newRow("speed 0") << QStringList{"cbSpeed=0"} << true << "cbSpeed"
                             << speed.arg("Speed :", "0", "1", "30");
    QTest::newRow("speed beyond the radius") << QStringList{"cbSpeed=31"} << true << "cbSpeed"
                                             << speed.arg("Speed :", "31", "1", "30");
    // The radius is checked before the delay, and only the first refusal is reported.
    QTest::newRow("both zero: the size named first")
        << QStringList{"cbBallSize=0", "cbBallTime=999999"} << false << "cbBallSize"
        << size.arg("Ball Size :", "0", "1", "227");
}

void TestTargetParam::playableValues()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, differential);
    QFETCH(QString, refused);
    QFETCH(QString, message);
    TargetFixture f;
    TfmTargetParam& e = f.open();
    ClickEnabled(e.B_New);
    FillTargetLevel(e, QStringLiteral("Limits"));
    // For speed rows the movement becomes Differential with speed 10 before the row's entries are
    // typed.
    if (differential) {
        Choose(e.cbMovement, QStringLiteral("Differential"));
        TypeInto(e.cbSpeed, QStringLiteral("10"));
    }
    for (const QString& entry : typed) {
        // Each entry is "object name=text"; the name before '=' finds the box and the rest is
        // typed into it.
        auto* box = e.findChild<QComboBox*>(entry.section(QLatin1Char('='), 0, 0));
        QVERIFY2(box, qPrintable(entry));
        TypeInto(box, entry.section(QLatin1Char('='), 1));
    }
    // Focus is moved away first, so the focus check below shows that Validate moved it to the
    // refused box.
    e.T_Code->setFocus();
    f.messages.clear();
    ClickEnabled(e.B_OK);
    if (refused.isEmpty()) {
        QCOMPARE(f.messages.texts(), QStringList());
        QVERIFY(!e.EditMode());
        QCOMPARE(f.levelRows(2), 1);
        return;
    }
    QCOMPARE(f.messages.texts(), QStringList{message});
    QVERIFY(e.EditMode());
    QCOMPARE(f.levelRows(2), 0);
    auto* box = e.findChild<QComboBox*>(refused);
    // An editable combo box passes focus to its line edit, which is a child of the box, hence the
    // ancestor check.
    QVERIFY(e.focusWidget() == box || box->isAncestorOf(e.focusWidget()));
}

void TestTargetParam::keyFilters_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    // Letters and ';' are dropped: "2s.5;" leaves "2.5".
    QTest::newRow("delay takes digits and point") << "cbBallTime"
                                                  << "2s.5;"
                                                  << "2.5";
    // The minus sign and the letter are dropped, leaving "40".
    QTest::newRow("radius") << "cbBallSize"
                            << "-4x0"
                            << "40";
    QTest::newRow("speed") << "cbSpeed"
                           << "o7"
                           << "7";
    // Without the filter, "A" would choose "Absolute".
    QTest::newRow("movement is chosen from its list only") << "cbMovement"
                                                           << "Aa"
                                                           << "Differential";
}

void TestTargetParam::keyFilters()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    TargetFixture f;
    // Movement 1 makes the level differential, so the speed box is shown and the movement box
    // starts on Differential.
    f.fx.addLevel(2, QStringLiteral("Level"),
                  cornersGrid() + QString(typicalFields).replace(";0;-1;-1;", ";1;-1;-1;"));
    TfmTargetParam& e = f.open();
    ClickEnabled(e.B_Modif);
    auto* combo = e.findChild<QComboBox*>(box);
    QVERIFY(combo);
    // Editable boxes are emptied first, so the keys make up the whole text; the movement box is
    // not editable and keeps its item.
    if (combo->isEditable())
        combo->clearEditText();
    combo->setFocus();
    QTest::keyClicks(combo, keys);
    QCOMPARE(combo->currentText(), expected);
}

// The level list is built when the editor is created, from rows of type 2 only, so the clock level
// of type 1 never appears in it.
void TestTargetParam::createdLevelListed()
{
    TargetFixture f;
    f.fx.addLevel(2, QStringLiteral("Beta"), cornersGrid() + typicalFields);
    f.fx.addLevel(1, QStringLiteral("Clock level"), QStringLiteral("1;2;3"));
    TfmTargetParam& e = f.open();
    // Built at creation, of this game type only.
    QCOMPARE(Target::Configs.Names(), QStringList{"Beta"});

    ClickEnabled(e.B_New);
    FillTargetLevel(e, QStringLiteral("Alpha"), {{3, 1}, {4, 6}, {0, 2}});
    Choose(e.cbMovement, QStringLiteral("Differential"));
    Choose(e.cbSpeed, QStringLiteral("05"));
    Choose(e.cbBallTime, QStringLiteral("3"));
    Choose(e.cbBallSize, QStringLiteral("40"));
    // The number colour is set to 0 rather than the window colour, so the stored field and the
    // decoded level both hold 0.
    e.eNbColor->SetColor(0);
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    QVERIFY(!e.EditMode());

    // One row of type 2 in the level table.
    QCOMPARE(f.levelRows(2), 2);
    QCOMPARE(f.fx.exec("SELECT TYPE FROM ParamJeu WHERE NIVEAU='Alpha'").toInt(), 2);
    QString grid = emptyGrid();
    // A cell's code starts at twice its index 8 × row + column: (3, 1) is cell 11 at offset 22,
    // (4, 6) is cell 52 and (0, 2) is cell 16.
    grid.replace(2 * (8 * 1 + 3), 2, "z1");
    grid.replace(2 * (8 * 6 + 4), 2, "z2");
    grid.replace(2 * (8 * 2 + 0), 2, "z3");
    QCOMPARE(f.storedParam(2, QStringLiteral("Alpha")),
             grid + ";1;-1;-1;0;0;0;10;15;05;3;40;16711935;0");

    // The level list takes it when the editor closes, decoded, in name order.
    QCOMPARE(Target::Configs.Names(), QStringList{"Beta"});
    e.close();
    QVERIFY(!e.isVisible());
    QCOMPARE(Target::Configs.Names(), (QStringList{"Alpha", "Beta"}));
    // Sorted by name, Alpha comes before Beta at index 0.
    const Target::TConfig* level = Target::Configs.At(0);
    QVERIFY(level);
    QCOMPARE(level->Grid, grid);
    QCOMPARE(Target::CountTargets(level->Grid), 3);
    // Target 3 was placed at (0, 2), cell 8 × 2 + 0 = 16.
    QCOMPARE(Target::FindCell(level->Grid, Target::CodeOf(3)), 16);
    QCOMPARE(level->Movement, 1);
    QCOMPARE(level->Speed, 5);
    QCOMPARE(level->BallTime, 3);
    QCOMPARE(level->BallSize, 40);
    // The stored -1 of a ticked box decodes to 255.
    QCOMPARE(int(level->ShowGrid), 255);
    QCOMPARE(int(level->Center), 255);
    // The hidden boxes, never shown, still carry a new level's 10 and 15.
    QCOMPARE(level->Chenille, 10);
    QCOMPARE(level->PersSize, 15);
    QCOMPARE(level->TargetColor, TColor(16711935));
    QCOMPARE(level->NbColor, TColor(0));
    QCOMPARE(f.messages.texts(), QStringList());
}

// Only a clock level of type 1 exists, so the target editor opens with no row.
void TestTargetParam::modifyWithoutLevelsValidates()
{
    TargetFixture f;
    f.fx.addLevel(1, QStringLiteral("Clock level"), ClockFourBalls());
    TfmTargetParam& e = f.open();
    QVERIFY(!e.HasCurrentRow());
    // Modify on an empty list starts a new level; what the user can fill
    // is enough for it to be taken.
    ClickEnabled(e.B_Modif);
    QCOMPARE(F_Data->tParam->State(), TDataSetState::Insert);
    FillTargetLevel(e, QStringLiteral("First"));
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    QVERIFY(!e.EditMode());
    const QString param = f.storedParam(2, QStringLiteral("First"));
    // The hidden boxes and the hidden speed box get a new level's values, so filling what can be
    // seen is enough.
    QCOMPARE(field(param, Target::Field::PersSize), QStringLiteral("15"));
    QCOMPARE(field(param, Target::Field::Chenille), QStringLiteral("10"));
    QCOMPARE(field(param, Target::Field::Speed), QStringLiteral("10"));
}

// Creates the application object, then runs every private slot of the test class in declaration
// order.
QTEST_MAIN(TestTargetParam)
#include "tst_targetparam.moc"
