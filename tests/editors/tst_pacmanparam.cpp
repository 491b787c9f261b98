// The pac-man level editor on a real level table: drawing the labyrinth
// with its brushes and symmetries, the PARAM string it shows and builds, and
// the labyrinth file it writes on Validate and deletes with the level.

#include "EditorFixture.h"
#include "MessageTable.h"
#include "pacman/Labyrinth.h"
#include "pacman/PacManLevel.h"
#include "pacman/TfmPacManParam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>
#include <functional>

using PacMan::Cell;
using PacMan::CellMap;

using Spoil = std::function<void(TfmPacManParam&)>;
// Registered as a metatype so that a QTest data column can hold a Spoil; validateRefused_data uses
// such a column to give each row its own way of spoiling a filled-in level.
Q_DECLARE_METATYPE(Spoil)

namespace {

// Fourteen rows of 23 characters, the same shape as the all-wall grid built in
// labyrinthFileProblems_data. It is the labyrinth several tests store as a level's file and then
// expect the editor to read back unchanged.
const QStringList DemoMaze = {
    "#######################", "#!    #         #    !#", "# ### # ### ### # ### #",
    "#                     #", "# # ### # ### # ### # #", "# #     #     #     # #",
    "# # # # ### ### # # # #", "# # # # ### ### # # # #", "# #     #     #     # #",
    "# # ### # ### # ### # #", "#                     #", "# ### # ### ### # ### #",
    "#!    #         #    !#", "#######################",
};

// Ends every row with CR LF, the last one included, so the 14 rows of 23 characters become 14 * 25
// = 350 bytes. validateWritesLabyrinth expects the editor's own file to have that size.
QByteArray labyrinth(const QStringList& rows)
{
    QByteArray text;
    for (const QString& row : rows)
        text += row.toLatin1() + "\r\n";
    return text;
}

// Reads rows through the library's own parser, so a map the editor loaded is compared with what
// that parser makes of the same text.
CellMap mapOf(const QStringList& rows)
{
    return PacMan::LabyrinthFile::Parse(labyrinth(rows));
}

// Cells are 23 pixels square, and this returns the pixel at a cell's middle. For example, cell (4,
// 5) gives (4*23+11, 5*23+11) = (103, 126), which is well inside the 23-pixel square starting at
// (92, 115).
QPoint centreOf(int column, int row)
{
    return QPoint(column * 23 + 11, row * 23 + 11);
}

// The pac-man editor on a database of its own, as EditorFixture does for
// the clock's.
class PacManEditorFixture
{
public:
    // Sets the globals DefineReset resets (ExePath, ConfigPath, the alias) to the temporary
    // installation, then registers one plate. It copies every built PacMan_*.bmp into that
    // installation's Config folder before LogStart runs.
    PacManEditorFixture()
    {
        DefineReset();
        ExePath = fx.inst.path() + QLatin1Char('/');
        ConfigPath = ExePath + QLatin1String("Config/");
        CreateAlias = true;
        AliasName = QStringLiteral("PACMANEDITOR");
        fx.inst.write(QStringLiteral("Steplink.ini"), "[Plate]\r\nName=PLT2020A\r\n");
        fx.addPlate(QStringLiteral("PLT2020A"), 10);
        const QDir built(QStringLiteral(VELUNOR_CONFIG_DIR));
        for (const QString& name : built.entryList({QStringLiteral("PacMan_*.bmp")}))
            QFile::copy(built.filePath(name), fx.inst.filePath("Config/" + name));
        LogStart();
    }
    // Destroys the editor before the data module it was opened on. It then empties the game's
    // level list and the queued confirm answers, so the next test starts with neither.
    ~PacManEditorFixture()
    {
        editor.reset();
        delete F_Data;
        F_Data = nullptr;
        PacMan::Configs.Clear();
        TF_Confirm::ClearQueuedAnswers();
    }
    PacManEditorFixture(const PacManEditorFixture&) = delete;
    PacManEditorFixture& operator=(const PacManEditorFixture&) = delete;

    // The data module is created on the first call only and then kept, so a second call reuses the
    // same table. Each call replaces the editor, which destroys the previous one, so only the
    // reference from the latest call may be used. The TYPE=4 filter is set after the editor is
    // built; controlsAsCreated checks that it is still set.
    TfmPacManParam& open()
    {
        if (!F_Data) {
            F_Data = new TF_Data;
            if (F_Data->EndRequested())
                qFatal("the data module did not open: %s", qPrintable(messages.texts().join('|')));
        }
        editor = std::make_unique<TfmPacManParam>();
        F_Data->tParam->SetFilter(QStringLiteral("TYPE=4"));
        editor->show();
        return *editor;
    }

    // A level row as another program would write it, with its labyrinth
    // file when `maze` is given. Returns its key.
    int addLevel(const QString& name, const QString& param, const QString& fichier,
                 const QByteArray& maze = QByteArray()) const
    {
        // Inserts the row directly through the fixture's connection, with PARAM, NIVEAU and
        // FICHIER bound in that order. The key is taken from the value exec returns.
        const int key = fx.exec(QStringLiteral("INSERT INTO ParamJeu (TYPE, PARAM, NIVEAU, "
                                               "FICHIER) VALUES (4, ?, ?, ?)"),
                                {param, name, fichier})
                            .toInt();
        // The default argument is a null array, so a level added without a maze gets no file. Any
        // array made by labyrinth() is not null and is written.
        if (!maze.isNull())
            fx.inst.write(QStringLiteral("Config/") + fichier, maze);
        return key;
    }
    QVariant stored(const char* column, const QString& name) const
    {
        // Column names cannot be bound as parameters, so the column is spliced into the SQL text
        // and only the level name is bound.
        return fx.exec(QStringLiteral("SELECT %1 FROM ParamJeu WHERE TYPE=4 AND NIVEAU=?")
                           .arg(QLatin1String(column)),
                       {name});
    }
    QString configFile(const QString& name) const
    {
        return fx.inst.filePath(QStringLiteral("Config/") + name);
    }

    DataFixture fx;
    MessageCapture messages;
    std::unique_ptr<TfmPacManParam> editor;
};

// The parameters of a playable level on a started New: two minutes, speed
// five, a dot at (1, 1) (mirrored as the boxes say).
void FillPacManLevel(TfmPacManParam& e, const QString& name)
{
    QTest::keyClicks(e.T_Code, name);
    Choose(e.cbAcqTime, QStringLiteral("02"));
    Choose(e.cbSpeed, QStringLiteral("05"));
    e.PaintCell(centreOf(1, 1).x(), centreOf(1, 1).y());
}

// Scans row by row and lists, as (column, row) points, every cell holding the given value.
QList<QPoint> cellsHolding(const CellMap& map, Cell cell)
{
    QList<QPoint> cells;
    for (int r = 0; r < PacMan::Rows; ++r)
        for (int c = 0; c < PacMan::Columns; ++c)
            if (map.At(c, r) == cell)
                cells << QPoint(c, r);
    return cells;
}

// Both lists are sorted by row, then by column, and repeats are dropped before comparing. Expected
// lists can therefore be written in any order. A cell that mirrors onto itself, such as (11, 4),
// counts once.
bool sameCells(QList<QPoint> a, QList<QPoint> b)
{
    const auto less = [](QPoint p, QPoint q) {
        return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
    };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    a.erase(std::unique(a.begin(), a.end()), a.end());
    b.erase(std::unique(b.begin(), b.end()), b.end());
    return a == b;
}

} // namespace

// Each test builds its own PacManEditorFixture, so every case starts on a fresh database and
// installation folder.
class TestPacManParam : public QObject
{
    Q_OBJECT

private slots:
    // Points the alias registry at a temporary home for the whole run, so the PACMANEDITOR alias
    // each fixture creates lands there.
    void initTestCase() { UsePrivateAliasRegistry(m_home); }

    void controlsAsCreated();
    void brushButtons_data();
    void brushButtons();
    void symmetry_data();
    void symmetry();
    void paintCellClipping_data();
    void paintCellClipping();
    void dragPaintsUntilRelease();
    void clearAll();
    void newDefaults();
    void validateWritesLabyrinth();
    void reopenedShowsSameDrawing();
    void modifyRewritesSameFile();
    void validateRefused_data();
    void validateRefused();
    void writeFailureStaysInEditMode();
    void deleteTakesFile_data();
    void deleteTakesFile();
    void showParam_data();
    void showParam();
    void labyrinthFileProblems_data();
    void labyrinthFileProblems();

private:
    // Lives as long as the test object, and so stays valid for every test that registers an alias
    // in it.
    QTemporaryDir m_home;
};

// The editor as it opens on a database with no pac-man level: panel disabled, both symmetries
// checked, dot brush, sound and corner boxes hidden, and no message shown.
void TestPacManParam::controlsAsCreated()
{
    PacManEditorFixture f;
    TfmPacManParam& e = f.open();
    QCOMPARE(e.windowTitle(), QStringLiteral("Parameters of PacMan"));
    QCOMPARE(e.ParamContainer()->objectName(), QStringLiteral("pParam"));
    QVERIFY(!e.ParamContainer()->isEnabled());
    QCOMPARE(e.B_Del->toolTip(), QStringLiteral("Delete"));
    // 530 by 323 pixels is 23 columns and 14 rows of 23 pixels, plus one. The pixel at x = 529 or
    // y = 322 therefore lies beyond the last cell, as paintCellClipping relies on.
    QCOMPARE(e.imgWork->size(), QSize(530, 323));
    QCOMPARE(e.btClearAll->text(), QStringLiteral("Clear &All"));
    QCOMPARE(e.cbVert->text(), QStringLiteral("Symmetry Vertical : "));
    QCOMPARE(e.cbHor->text(), QStringLiteral("Symmetry Horizontal : "));
    QVERIFY(e.cbVert->isChecked() && e.cbHor->isChecked());
    QVERIFY(e.btPoints->isChecked() && !e.btGum->isChecked() && !e.btFond->isChecked());
    QCOMPARE(e.Brush(), Cell::Dot);
    QVERIFY(!e.cbSon->isVisible());
    QVERIFY(!e.cbPosition->isVisible());
    QVERIFY(e.cbAcqTime->isVisible() && e.cbSpeed->isVisible());
    QStringList titles;
    for (QGroupBox* group : e.findChildren<QGroupBox*>())
        titles << group->title();
    titles.sort();
    QCOMPARE(titles, (QStringList{"Create your labyrinth :", "Exercise parameters :"}));
    const auto items = [](QComboBox* box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    };
    QCOMPARE(items(e.cbAcqTime), (QStringList{"01", "02", "05"}));
    QCOMPARE(items(e.cbSpeed), (QStringList{"01", "02", "05", "10"}));
    QCOMPARE(items(e.cbPosition),
             (QStringList{"Haut - Gauche", "Haut - Droit", "Bas - Gauche", "Bas - Droit"}));
    // No level: the empty labyrinth.
    QCOMPARE(e.imgPlan, CellMap());
    QCOMPARE(F_Data->tParam->Filter(), QStringLiteral("TYPE=4"));
    QCOMPARE(f.messages.texts(), QStringList());
}

// The tag in each row name goes with the button named beside it; the brush column holds the Cell
// that button selects.
void TestPacManParam::brushButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Cell>("brush");
    QTest::newRow("pac-gum, tag 1") << "btGum" << Cell::PacGum;
    QTest::newRow("wall, tag 2") << "btFond" << Cell::Wall;
    QTest::newRow("dot, tag 0") << "btPoints" << Cell::Dot;
}

void TestPacManParam::brushButtons()
{
    QFETCH(QString, button);
    QFETCH(Cell, brush);
    PacManEditorFixture f;
    TfmPacManParam& e = f.open();
    ClickEnabled(e.B_New);
    // Selecting the wall brush first means each row's click has to change the brush (or, for
    // btFond, keep it). The test then checks that exactly one of the three buttons stays checked.
    ClickEnabled(e.btFond); // another brush first
    auto* pressed = e.findChild<QToolButton*>(button);
    ClickEnabled(pressed);
    QCOMPARE(e.Brush(), brush);
    QVERIFY(pressed->isChecked());
    int checked = 0;
    for (QToolButton* b : {e.btPoints, e.btGum, e.btFond})
        checked += b->isChecked();
    QCOMPARE(checked, 1);
    // A stroke puts the brush down, and its picture.
    QTest::mouseClick(e.imgWork, Qt::LeftButton, {}, centreOf(4, 5));
    QCOMPARE(e.imgPlan.At(4, 5), brush);
    const QImage& picture = brush == Cell::Dot      ? e.imgPts
                            : brush == Cell::PacGum ? e.imgGum
                                                    : e.imgFond;
    QCOMPARE(e.imgWork->Picture().copy(4 * 23, 5 * 23, 23, 23), picture);
}

// cbHor mirrors a column c onto 22 - c, and cbVert mirrors a row r onto 13 - r. For example, (2,
// 3) goes to (20, 3) and (2, 10), and with both boxes to (20, 10) as well. Column 11 maps to
// itself, and row 6 maps to row 7.
void TestPacManParam::symmetry_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QList<QPoint>>("painted");
    QTest::newRow("both: four corners")
        << true << true << QPoint(2, 3) << QList<QPoint>{{2, 3}, {2, 10}, {20, 10}, {20, 3}};
    QTest::newRow("horizontal only: left and right")
        << false << true << QPoint(2, 3) << QList<QPoint>{{2, 3}, {20, 3}};
    QTest::newRow("vertical only: top and bottom")
        << true << false << QPoint(2, 3) << QList<QPoint>{{2, 3}, {2, 10}};
    QTest::newRow("none: the cell alone")
        << false << false << QPoint(2, 3) << QList<QPoint>{{2, 3}};
    QTest::newRow("middle column mirrors onto itself")
        << false << true << QPoint(11, 4) << QList<QPoint>{{11, 4}};
    QTest::newRow("row 6 mirrors to row 7")
        << true << false << QPoint(5, 6) << QList<QPoint>{{5, 6}, {5, 7}};
    QTest::newRow("row 7 mirrors to row 6")
        << true << false << QPoint(5, 7) << QList<QPoint>{{5, 7}, {5, 6}};
    QTest::newRow("both in the middle column")
        << true << true << QPoint(11, 6) << QList<QPoint>{{11, 6}, {11, 7}};
    // From the opposite corner: 22 - 22 = 0 and 13 - 13 = 0, so the four corners of the grid are
    // painted.
    QTest::newRow("both from the bottom right")
        << true << true << QPoint(22, 13) << QList<QPoint>{{22, 13}, {22, 0}, {0, 0}, {0, 13}};
}

void TestPacManParam::symmetry()
{
    QFETCH(bool, vertical);
    QFETCH(bool, horizontal);
    QFETCH(QPoint, cell);
    QFETCH(QList<QPoint>, painted);
    PacManEditorFixture f;
    TfmPacManParam& e = f.open();
    ClickEnabled(e.B_New);
    e.cbVert->setChecked(vertical);
    e.cbHor->setChecked(horizontal);
    QTest::mouseClick(e.imgWork, Qt::LeftButton, {}, centreOf(cell.x(), cell.y()));
    // On failure, the message is the number of dots actually found, which shows whether mirrors
    // went missing or were added.
    QVERIFY2(sameCells(cellsHolding(e.imgPlan, Cell::Dot), painted),
             qPrintable(QString::number(cellsHolding(e.imgPlan, Cell::Dot).size())));
    for (const QPoint& p : painted)
        QCOMPARE(e.imgWork->Picture().copy(p.x() * 23, p.y() * 23, 23, 23), e.imgPts);
    // Cell (7, 9) is a mirror of no cell in any row, so it must still show the wall picture of an
    // untouched cell, as row 5 does after Clear All.
    QCOMPARE(e.imgWork->Picture().copy(23 * 7, 23 * 9, 23, 23), e.imgFond);
}

// The rows show that pixels map to cells by integer division, which truncates toward zero: -22 /
// 23 gives column 0, while -23 / 23 gives -1 and is dropped. 529 / 23 = 23 and 322 / 23 = 14 are
// one past the last column and row. (528, 321) gives 22 and 13, the last cell.
void TestPacManParam::paintCellClipping_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<QList<QPoint>>("painted");
    QTest::newRow("22 pixels left of the area: column 0")
        << QPoint(-22, 30) << false << QList<QPoint>{{0, 1}};
    QTest::newRow("22 pixels above the area: row 0")
        << QPoint(30, -22) << false << QList<QPoint>{{1, 0}};
    QTest::newRow("23 pixels left: outside") << QPoint(-23, 30) << false << QList<QPoint>{};
    QTest::newRow("the last pixel column: column 23, outside")
        << QPoint(529, 30) << false << QList<QPoint>{};
    QTest::newRow("the last pixel row: row 14, outside")
        << QPoint(30, 322) << false << QList<QPoint>{};
    // Column 23 mirrors to 22 - 23 = -1, and row 14 mirrors to -1 as well, so no mirror falls
    // inside the grid either.
    QTest::newRow("outside, mirrored: the mirrors are outside too")
        << QPoint(529, 322) << true << QList<QPoint>{};
    QTest::newRow("the last cell") << QPoint(528, 321) << false << QList<QPoint>{{22, 13}};
    QTest::newRow("far below, mirrored") << QPoint(100, 2000) << true << QList<QPoint>{};
}

void TestPacManParam::paintCellClipping()
{
    QFETCH(QPoint, pixel);
    QFETCH(bool, mirrored);
    QFETCH(QList<QPoint>, painted);
    PacManEditorFixture f;
    TfmPacManParam& e = f.open();
    ClickEnabled(e.B_New);
    e.cbVert->setChecked(mirrored);
    e.cbHor->setChecked(mirrored);
    // The picture before painting is kept so that a refused stroke can be shown to have left every
    // pixel as it was.
    const QImage before = e.imgWork->Picture();
    e.PaintCell(pixel.x(), pixel.y());
    QVERIFY(sameCells(cellsHolding(e.imgPlan, Cell::Dot), painted));
    if (painted.isEmpty()) {
        // Nothing drawn either: not even a sliver at the edge.
        QCOMPARE(e.imgWork->Picture(), before);
    }
}

void TestPacManParam::dragPaintsUntilRelease()
{
    PacManEditorFixture f;
    TfmPacManParam& e = f.open();
    ClickEnabled(e.B_New);
    e.cbVert->setChecked(false);
    e.cbHor->setChecked(false);
    QVERIFY(!e.Drawing());
    // The right button starts a stroke too, and the press itself paints (1, 1). Drawing() reports
    // the stroke from the press until the release.
    QTest::mousePress(e.imgWork, Qt::RightButton, {}, centreOf(1, 1));
    QVERIFY(e.Drawing());
    for (const QPoint& cell : {QPoint(2, 1), QPoint(3, 1), QPoint(3, 2)})
        QTest::mouseMove(e.imgWork, centreOf(cell.x(), cell.y()));
    // Dragged beyond the left edge: still column 0.
    QTest::mouseMove(e.imgWork, QPoint(-10, centreOf(0, 2).y()));
    QTest::mouseRelease(e.imgWork, Qt::RightButton, {}, QPoint(-10, centreOf(0, 2).y()));
    QVERIFY(!e.Drawing());
    // After the release, moving over (6, 6) must paint nothing, so that cell is absent from the
    // expected list.
    QTest::mouseMove(e.imgWork, centreOf(6, 6));
    QVERIFY(
        sameCells(cellsHolding(e.imgPlan, Cell::Dot), {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {0, 2}}));
}

// Loads the demo labyrinth and selects the wall brush, then clears. Afterwards the map must be the
// empty one, every cell of row 5 must show the wall picture, and the brush must be back on the
// dot.
void TestPacManParam::clearAll()
{
    PacManEditorFixture f;
    f.addLevel(QStringLiteral("Demo"), QStringLiteral("02;0;05;0"), QStringLiteral("Tab1.lab"),
               labyrinth(DemoMaze));
    TfmPacManParam& e = f.open();
    QCOMPARE(e.imgPlan, mapOf(DemoMaze));
    ClickEnabled(e.B_Modif);
    ClickEnabled(e.btFond);
    QCOMPARE(e.Brush(), Cell::Wall);
    ClickEnabled(e.btClearAll);
    QCOMPARE(e.imgPlan, CellMap());
    for (int c = 0; c < PacMan::Columns; ++c)
        QCOMPARE(e.imgWork->Picture().copy(c * 23, 5 * 23, 23, 23), e.imgFond);
    // The brush is the dot again, and the buttons say so.
    QCOMPARE(e.Brush(), Cell::Dot);
    QVERIFY(e.btPoints->isChecked());
    QVERIFY(!e.btFond->isChecked());
}

void TestPacManParam::newDefaults()
{
    PacManEditorFixture f;
    // In "05;-1;10;3", -1 is read as the sound box checked and 3 as the fourth corner, Bas -
    // Droit, as the first two checks show.
    f.addLevel(QStringLiteral("Corner"), QStringLiteral("05;-1;10;3"), QStringLiteral("Tab1.lab"),
               labyrinth(DemoMaze));
    TfmPacManParam& e = f.open();
    QCOMPARE(e.cbPosition->currentText(), QStringLiteral("Bas - Droit"));
    QVERIFY(e.cbSon->isChecked());
    // The brush and vertical-symmetry changes made during a cancelled Modify are what New must
    // then keep, while it resets the corner, both combos and the map.
    ClickEnabled(e.B_Modif);
    ClickEnabled(e.btGum);
    e.cbVert->setChecked(false);
    ClickEnabled(e.B_Cancel);

    ClickEnabled(e.B_New);
    QCOMPARE(e.cbPosition->currentText(), QStringLiteral("Haut - Gauche"));
    QCOMPARE(e.cbAcqTime->currentText(), QString());
    QCOMPARE(e.cbSpeed->currentText(), QString());
    QCOMPARE(e.imgPlan, CellMap());
    // Check boxes and the brush keep their state.
    QVERIFY(e.cbSon->isChecked());
    QVERIFY(!e.cbVert->isChecked());
    QVERIFY(e.cbHor->isChecked());
    QCOMPARE(e.Brush(), Cell::PacGum);
}

void TestPacManParam::validateWritesLabyrinth()
{
    PacManEditorFixture f;
    TfmPacManParam& e = f.open();
    ClickEnabled(e.B_New);
    FillPacManLevel(e, QStringLiteral("Drawn"));
    ClickEnabled(e.btGum);
    // With both symmetries on, a pac-gum at (5, 6) also goes to (17, 6), (5, 7) and (17, 7); the
    // last of these is checked below.
    QTest::mouseClick(e.imgWork, Qt::LeftButton, {}, centreOf(5, 6));
    const CellMap drawn = e.imgPlan;
    QCOMPARE(drawn.At(1, 12), Cell::Dot); // the mirrors of (1, 1)
    QCOMPARE(drawn.At(21, 1), Cell::Dot);
    QCOMPARE(drawn.At(17, 7), Cell::PacGum);
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    QVERIFY(!e.EditMode());

    const int key = f.stored("PK_Param", QStringLiteral("Drawn")).toInt();
    QCOMPARE(f.stored("PARAM", QStringLiteral("Drawn")).toString(), QStringLiteral("02;0;05;0"));
    QCOMPARE(f.stored("FICHIER", QStringLiteral("Drawn")).toString(),
             QStringLiteral("Tab%1.lab").arg(key));
    // The editor names the file Tab<key>.lab after the row's own key. Fourteen rows of 23
    // characters plus CR LF make 350 bytes.
    const QByteArray text = f.fx.inst.read(QStringLiteral("Config/Tab%1.lab").arg(key));
    QCOMPARE(text.size(), qsizetype(14 * 25));
    // Every line ends with LF, so splitting yields 15 parts, the last one empty. Each of the first
    // 14 keeps its CR and must equal the same line of Format's output.
    const QList<QByteArray> lines = text.split('\n');
    QCOMPARE(lines.size(), qsizetype(15));
    for (int r = 0; r < 14; ++r)
        QCOMPARE(lines[r], PacMan::LabyrinthFile::Format(drawn).split('\n')[r]);
    const PacMan::LabyrinthFile::ReadResult back =
        PacMan::LabyrinthFile::Read(f.configFile(QStringLiteral("Tab%1.lab").arg(key)));
    QCOMPARE(back.status, PacMan::LabyrinthFile::Status::Ok);
    QCOMPARE(back.Map, drawn);

    // Closed, the game's list holds the level with its file.
    e.close();
    QVERIFY(!e.isVisible());
    QCOMPARE(PacMan::Configs.NbConfigs(), std::uint8_t(1));
    QCOMPARE(PacMan::Configs.At(0)->MazeFile, ConfigPath + QStringLiteral("Tab%1.lab").arg(key));
    QCOMPARE(PacMan::Configs.At(0)->Speed, 5);
}

void TestPacManParam::reopenedShowsSameDrawing()
{
    PacManEditorFixture f;
    TfmPacManParam& e = f.open();
    ClickEnabled(e.B_New);
    FillPacManLevel(e, QStringLiteral("Again"));
    // Only vertical symmetry stays on, so the strokes along row 3 are mirrored onto row 10 alone.
    e.cbHor->setChecked(false);
    for (int c = 2; c < 9; ++c)
        e.PaintCell(centreOf(c, 3).x(), centreOf(c, 3).y());
    ClickEnabled(e.btGum);
    e.PaintCell(centreOf(4, 5).x(), centreOf(4, 5).y());
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    const CellMap drawn = e.imgPlan;
    const QImage shown = e.imgWork->Picture();

    // Opening again destroys the first editor and builds a new one from the stored row and file.
    // Its map and its pixels must equal what was shown before Validate.
    TfmPacManParam& again = f.open();
    QCOMPARE(again.T_Code->text(), QStringLiteral("Again"));
    QCOMPARE(again.imgPlan, drawn);
    QCOMPARE(again.imgWork->Picture(), shown);
    QCOMPARE(again.cbAcqTime->currentText(), QStringLiteral("02"));
    QCOMPARE(again.cbSpeed->currentText(), QStringLiteral("05"));
    QCOMPARE(f.messages.texts(), QStringList());
}

void TestPacManParam::modifyRewritesSameFile()
{
    PacManEditorFixture f;
    // The row names Tab99.lab, which is not its key's name. The editor reads the demo from it and,
    // on Validate, writes and stores Tab<key>.lab instead.
    const int key = f.addLevel(QStringLiteral("Old"), QStringLiteral("01;0;02;0"),
                               QStringLiteral("Tab%1.lab").arg(99), labyrinth(DemoMaze));
    TfmPacManParam& e = f.open();
    ClickEnabled(e.B_Modif);
    // The boxes are cleared so that only (3, 1) changes. They keep that state through the second
    // Modify, so (4, 1) is painted alone as well.
    e.cbVert->setChecked(false);
    e.cbHor->setChecked(false);
    ClickEnabled(e.btFond);
    e.PaintCell(centreOf(3, 1).x(), centreOf(3, 1).y());
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    // The file is named after the key from now on, and holds the change.
    const QString name = QStringLiteral("Tab%1.lab").arg(key);
    QCOMPARE(f.stored("FICHIER", QStringLiteral("Old")).toString(), name);
    CellMap expected = mapOf(DemoMaze);
    expected.Set(3, 1, Cell::Wall);
    QCOMPARE(PacMan::LabyrinthFile::Read(f.configFile(name)).Map, expected);

    // Validated again: the same name.
    ClickEnabled(e.B_Modif);
    e.PaintCell(centreOf(4, 1).x(), centreOf(4, 1).y());
    ClickEnabled(e.B_OK);
    QCOMPARE(f.stored("FICHIER", QStringLiteral("Old")).toString(), name);
    expected.Set(4, 1, Cell::Wall);
    QCOMPARE(PacMan::LabyrinthFile::Read(f.configFile(name)).Map, expected);
}

void TestPacManParam::validateRefused_data()
{
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<QString>("message");
    // Both messages take the field's label, the refused text, and the lowest and highest accepted
    // values. These are 1 to 300 for the speed and 1 to 1440 for the minutes.
    const QString speed = Msg::tr(Msg::PacManSpeedUnplayable);
    const QString minutes = Msg::tr(Msg::DurationUnplayable);
    QTest::newRow("speed 0: no step period")
        << Spoil([](TfmPacManParam& e) { TypeInto(e.cbSpeed, "0"); })
        << speed.arg("Speed :", "0", "1", "300");
    QTest::newRow("speed 301: a period of 0")
        << Spoil([](TfmPacManParam& e) { TypeInto(e.cbSpeed, "301"); })
        << speed.arg("Speed :", "301", "1", "300");
    QTest::newRow("no minutes: a trial that ends at once")
        << Spoil([](TfmPacManParam& e) { TypeInto(e.cbAcqTime, "00"); })
        << minutes.arg("Acq. Time (min) :", "00", "1", "1440");
    QTest::newRow("999999 minutes: a trial beyond a day")
        << Spoil([](TfmPacManParam& e) { TypeInto(e.cbAcqTime, "999999"); })
        << minutes.arg("Acq. Time (min) :", "999999", "1", "1440");
    QTest::newRow("1441 minutes: a day and a minute")
        << Spoil([](TfmPacManParam& e) { TypeInto(e.cbAcqTime, "1441"); })
        << minutes.arg("Acq. Time (min) :", "1441", "1", "1440");
    QTest::newRow("nothing drawn: no start cell")
        << Spoil([](TfmPacManParam& e) { ClickEnabled(e.btClearAll); }) << Msg::tr(Msg::MazeNeedsStartDot);
    // With both symmetries on, (5, 0) also paints (17, 0), (5, 13) and (17, 13), all on the first
    // or last row. The editor still refuses, so dots on rows 0 and 13 do not count as a start
    // cell, and a pac-gum anywhere does not either.
    QTest::newRow("dots only on the top and bottom rows, pac-gums within")
        << Spoil([](TfmPacManParam& e) {
               ClickEnabled(e.btClearAll);
               e.PaintCell(centreOf(5, 0).x(), centreOf(5, 0).y());
               ClickEnabled(e.btGum);
               e.PaintCell(centreOf(5, 5).x(), centreOf(5, 5).y());
           })
        << Msg::tr(Msg::MazeNeedsStartDot);
    // An empty minutes box gives the fill-all message with the field's label on a new line, not
    // the range message.
    QTest::newRow("minutes empty") << Spoil([](TfmPacManParam& e) { e.cbAcqTime->clearEditText(); })
                                   << Msg::tr(Msg::FillAllParameters) +
                                          QStringLiteral("\nAcq. Time (min) :");
    QTest::newRow("speed with a dot")
        << Spoil([](TfmPacManParam& e) { TypeInto(e.cbSpeed, "2.5"); })
        << Msg::tr(Msg::WholeNumbersOnly).arg("2.5");
}

void TestPacManParam::validateRefused()
{
    QFETCH(Spoil, spoil);
    QFETCH(QString, message);
    PacManEditorFixture f;
    TfmPacManParam& e = f.open();
    ClickEnabled(e.B_New);
    FillPacManLevel(e, QStringLiteral("Refused"));
    // The spoiling step runs after a complete, valid level is filled in, so each row's message
    // comes from that one fault alone.
    spoil(e);
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList{message});
    QVERIFY(e.EditMode());
    // A refused Validate stores no row and writes no .lab file in Config.
    QCOMPARE(f.fx.count(QStringLiteral("ParamJeu")), 0);
    QCOMPARE(QDir(f.configFile(QString())).entryList({QStringLiteral("*.lab")}), QStringList());

    // Put right, it is stored.
    ClickEnabled(e.btClearAll);
    TypeInto(e.cbAcqTime, QStringLiteral("01"));
    TypeInto(e.cbSpeed, QStringLiteral("10"));
    e.PaintCell(centreOf(2, 2).x(), centreOf(2, 2).y());
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts().size(), 1);
    QVERIFY(!e.EditMode());
    QCOMPARE(f.stored("PARAM", QStringLiteral("Refused")).toString(), QStringLiteral("01;0;10;0"));
}

void TestPacManParam::writeFailureStaysInEditMode()
{
    PacManEditorFixture f;
    // FICHIER names Tab0.lab, but the editor writes to Tab<key>.lab. That is the path the
    // directory is created on.
    const int key = f.addLevel(QStringLiteral("Blocked"), QStringLiteral("01;0;02;0"),
                               QStringLiteral("Tab0.lab"), labyrinth(DemoMaze));
    const QString name = QStringLiteral("Tab%1.lab").arg(key);
    // A folder in the way of the file: no write can replace it.
    QVERIFY(QDir().mkpath(f.configFile(name) + QStringLiteral("/inside")));
    TfmPacManParam& e = f.open();
    ClickEnabled(e.B_Modif);
    e.PaintCell(centreOf(2, 2).x(), centreOf(2, 2).y());
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts().size(), 1);
    // Only the start of the message is compared: the second argument is left empty here, since
    // what follows the path is not fixed by this test. The path is in native separators.
    QVERIFY2(f.messages.texts().first().startsWith(
                 Msg::tr(Msg::MazeFileNotWritten)
                     .arg(QDir::toNativeSeparators(f.configFile(name)), QString())),
             qPrintable(f.messages.texts().first()));
    QVERIFY(e.EditMode());
    // Besides the editor's own edit mode, the parameter table stays in editing, so a second
    // Validate can go on to store the same row.
    QVERIFY(F_Data->tParam->Editing());

    // The way cleared, Validate again writes it.
    QVERIFY(QDir(f.configFile(name)).removeRecursively());
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts().size(), 1);
    QVERIFY(!e.EditMode());
    QCOMPARE(PacMan::LabyrinthFile::Read(f.configFile(name)).Map, e.imgPlan);
    QCOMPARE(e.imgPlan.At(2, 2), Cell::Dot);
}

// "KEY" in either column stands for the level's own file name, Tab<key>.lab, substituted in
// deleteTakesFile. An empty file column means no file is written and nothing is checked on disk.
void TestPacManParam::deleteTakesFile_data()
{
    QTest::addColumn<QString>("fichier"); // "KEY": Tab<key>.lab
    QTest::addColumn<QString>("file");    // a file in the installation that must be there or not
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("fileRemains");

    QTest::newRow("Yes: the labyrinth goes with the level")
        << "KEY"
        << "Config/KEY" << int(TF_Confirm::Yes) << false;
    QTest::newRow("No: level and labyrinth stay") << "KEY"
                                                  << "Config/KEY" << int(TF_Confirm::No) << true;
    QTest::newRow("a file beyond Config/ is never deleted")
        << "../outside.lab"
        << "outside.lab" << int(TF_Confirm::Yes) << true;
    QTest::newRow("nor one in a sub-folder")
        << "sub/Tab1.lab"
        << "Config/sub/Tab1.lab" << int(TF_Confirm::Yes) << true;
    // The name has no .lab extension, so the file stays even with Yes.
    QTest::newRow("nor a file that is no labyrinth")
        << "Balvoro.ini"
        << "Config/Balvoro.ini" << int(TF_Confirm::Yes) << true;
    // The stored name points to no file. Deleting must still succeed with Yes and show no message.
    QTest::newRow("a labyrinth file that does not exist")
        << "Tab77.lab" << QString() << int(TF_Confirm::Yes) << false;
}

void TestPacManParam::deleteTakesFile()
{
    QFETCH(QString, fichier);
    QFETCH(QString, file);
    QFETCH(int, answer);
    QFETCH(bool, fileRemains);
    PacManEditorFixture f;
    // The level is added with no file name, and FICHIER is set afterwards. This is because the
    // key, and so the level's own file name, is known only once the row exists.
    const int key = f.addLevel(QStringLiteral("Gone"), QStringLiteral("01;0;02;0"), QString());
    const QString ownName = QStringLiteral("Tab%1.lab").arg(key);
    fichier.replace(QStringLiteral("KEY"), ownName);
    file.replace(QStringLiteral("KEY"), ownName);
    f.fx.exec(QStringLiteral("UPDATE ParamJeu SET FICHIER=? WHERE PK_Param=?"), {fichier, key});
    if (!file.isEmpty())
        f.fx.inst.write(file, labyrinth(DemoMaze));
    TfmPacManParam& e = f.open();
    QCOMPARE(e.T_Code->text(), QStringLiteral("Gone"));
    // Opening may already have reported the level's labyrinth (missing in some rows), so messages
    // are cleared to judge Delete alone.
    f.messages.clear();

    TF_Confirm::QueueAnswer(answer);
    ClickEnabled(e.B_Del);
    // Exactly one question is asked, naming the level, whatever the answer. The queued answer
    // decides whether the row goes.
    QCOMPARE(TF_Confirm::TakeAskedQuestions(),
             QStringList{Msg::tr(Msg::DeleteLevelQuestion).arg(QStringLiteral("Gone"))});
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(f.fx.count(QStringLiteral("ParamJeu")), answer == TF_Confirm::Yes ? 0 : 1);
    if (!file.isEmpty())
        QCOMPARE(QFileInfo::exists(f.fx.inst.filePath(file)), fileRemains);
}

// PARAM holds, in order, minutes, sound (-1 checked, 0 not), speed and a corner index. The stored
// column is what Validate writes back after an unchanged Modify: always four fields.
void TestPacManParam::showParam_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("corner");
    QTest::addColumn<bool>("son");
    QTest::addColumn<QString>("stored"); // PARAM after Modify and Validate
    QTest::newRow("four fields") << "05;0;10;2"
                                 << "05"
                                 << "10"
                                 << "Bas - Gauche" << false << "05;0;10;2";
    // With the corner missing, the first corner is shown, and Validate writes it back as 0.
    QTest::newRow("three fields: first corner") << "02;-1;05"
                                                << "02"
                                                << "05"
                                                << "Haut - Gauche" << true << "02;-1;05;0";
    // A corner beyond the list would leave the hidden box empty, and the
    // level could never be validated again.
    QTest::newRow("corner beyond the list") << "01;0;02;7"
                                            << "01"
                                            << "02" << QString() << false << "01;0;02;0";
}

void TestPacManParam::showParam()
{
    QFETCH(QString, param);
    QFETCH(QString, minutes);
    QFETCH(QString, speed);
    QFETCH(QString, corner);
    QFETCH(bool, son);
    QFETCH(QString, stored);
    PacManEditorFixture f;
    f.addLevel(QStringLiteral("Shown"), param, QStringLiteral("Tab1.lab"), labyrinth(DemoMaze));
    TfmPacManParam& e = f.open();
    QCOMPARE(e.cbAcqTime->currentText(), minutes);
    QCOMPARE(e.cbSpeed->currentText(), speed);
    QCOMPARE(e.cbPosition->currentText(), corner);
    QCOMPARE(e.cbSon->isChecked(), son);
    QCOMPARE(e.imgPlan, mapOf(DemoMaze));
    ClickEnabled(e.B_Modif);
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(f.stored("PARAM", QStringLiteral("Shown")).toString(), stored);
}

// When a level's labyrinth cannot be read, the editor shows a message and a map. Missing files
// fall back to all walls; a short file keeps the rows it has.
void TestPacManParam::labyrinthFileProblems_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("shown"); // the rows the area then shows

    const QStringList walls(14, QString(23, QLatin1Char('#')));
    QTest::newRow("missing file") << "Tab2.lab" << QByteArray()
                                  << QStringLiteral("Problems with the configuration : PacMan")
                                  << walls;
    QTest::newRow("no file named")
        << "" << QByteArray() << QStringLiteral("Problems with the configuration : PacMan")
        << walls;
    // The inner message keeps a literal %1 for the file's path, which labyrinthFileProblems fills
    // once the installation's path is known. The 5 is the number of rows the file holds.
    QTest::newRow("short file: the rows it has")
        << "Tab2.lab" << labyrinth(DemoMaze.mid(0, 5))
        << Msg::tr(Msg::LevelUnreadable)
               .arg(QStringLiteral("B second"),
                    Msg::tr(Msg::MazeFileShort).arg(QStringLiteral("%1"), QStringLiteral("5")))
        << DemoMaze.mid(0, 5) + walls.mid(5);
    QTest::newRow("a name beyond Config/ is not read")
        << "../Tab1.lab" << labyrinth(DemoMaze)
        << Msg::tr(Msg::LevelUnreadable)
               .arg(QStringLiteral("B second"),
                    Msg::tr(Msg::MazeFileNameRefused).arg("../Tab1.lab"))
        << walls;
}

void TestPacManParam::labyrinthFileProblems()
{
    QFETCH(QString, fichier);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QStringList, shown);
    PacManEditorFixture f;
    QStringList first = DemoMaze;
    // Row 3 of the first level is changed, so its map differs both from the demo and from all
    // walls. A map left over from it would then be noticed.
    first[3] = QStringLiteral("#!!!!!!!!!!!!!!!!!!!!!#");
    f.addLevel(QStringLiteral("A first"), QStringLiteral("01;0;02;0"), QStringLiteral("Tab1.lab"),
               labyrinth(first));
    f.addLevel(QStringLiteral("B second"), QStringLiteral("01;0;02;0"), fichier);
    // Content starting with ".." is written at the installation root, one level above Config, by
    // dropping the "../". This is the file that name would reach if it were followed.
    if (!content.isEmpty())
        f.fx.inst.write(fichier.startsWith(QLatin1String(".."))
                            ? fichier.mid(3)
                            : QStringLiteral("Config/") + fichier,
                        content);
    TfmPacManParam& e = f.open();
    QCOMPARE(e.imgPlan, mapOf(first));
    f.messages.clear();

    // The grid moves to the second level.
    F_Data->tParam->Next();
    QCOMPARE(e.T_Code->text(), QStringLiteral("B second"));
    QCOMPARE(f.messages.texts().size(), 1);
    if (message.contains(QLatin1String("%1")))
        message = message.arg(QDir::toNativeSeparators(f.configFile(fichier)));
    QCOMPARE(f.messages.texts().first(), message);
    // Never the drawing of the level shown before.
    QCOMPARE(e.imgPlan, mapOf(shown));
    // The speed from the second level's PARAM is still shown, even though its labyrinth could not
    // be read.
    QCOMPARE(e.cbSpeed->currentText(), QStringLiteral("02"));
}

// Runs each private slot of the test object in turn, with every slot that has a _data function run
// once per row.
QTEST_MAIN(TestPacManParam)
#include "tst_pacmanparam.moc"
