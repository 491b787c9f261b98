// Pac-man labyrinths of a server database that two workstations share: a
// level drawn on one is played and edited on the other and each change
// reaches both, deleting the level takes its labyrinth along, a labyrinth
// and its level row are stored or kept together, and a server of an
// earlier version takes the labyrinth files the drawing workstation holds.
// A database file keeps its labyrinths in Config/ only, as ever.
//
// Both workstations are installations of their own on the test run's
// server; the program of one of them runs at a time in this process, with
// its data module, its pac-man level editor (created as the main window
// creates it at start) and its pac-man window.

#include "AcqCgPodo.h"
#include "AliasRegistry.h"
#include "Application.h"
#include "Data.h"
#include "DataFixture.h"
#include "Define.h"
#include "EditorFixture.h"
#include "FakePlate.h"
#include "LabyrinthStore.h"
#include "MessageCapture.h"
#include "MessageTable.h"
#include "Schema.h"
#include "TF_Confirm.h"
#include "pacman/Labyrinth.h"
#include "pacman/PacManLevel.h"
#include "pacman/TfmPacMan.h"
#include "pacman/TfmPacManParam.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

using PacMan::Cell;
using PacMan::CellMap;
using PacMan::LabyrinthFile;

namespace {

const QStringList DemoMaze = {
    "#######################", "#!    #         #    !#", "# ### # ### ### # ### #",
    "#                     #", "# # ### # ### # ### # #", "# #     #     #     # #",
    "# # # # ### ### # # # #", "# # # # ### ### # # # #", "# #     #     #     # #",
    "# # ### # ### # ### # #", "#                     #", "# ### # ### ### # ### #",
    "#!    #         #    !#", "#######################",
};

QByteArray labyrinth(const QStringList& rows)
{
    QByteArray text;
    for (const QString& row : rows)
        text += row.toLatin1() + "\r\n";
    return text;
}

QPoint centreOf(int column, int row)
{
    return QPoint(column * 23 + 11, row * 23 + 11);
}

QString mazeFile(int key)
{
    return QStringLiteral("Config/") + PacMan::MazeFileName(key);
}

// One workstation: an installation of its own with the game's pictures.
struct Workstation
{
    Workstation()
    {
        const QDir built(QStringLiteral(VELUNOR_CONFIG_DIR));
        for (const QString& name : built.entryList({QStringLiteral("PacMan_*.bmp")}))
            QFile::copy(built.filePath(name), inst.filePath("Config/" + name));
        inst.write(QStringLiteral("Steplink.ini"), "[Plate]\r\nName=PLT2020A\r\n");
    }
    TestInstallation inst;
};

// The program of one workstation at a time, on the alias QXDATA.
class Program
{
public:
    explicit Program(TAcqCgPodo* thread) : m_thread(thread) {}
    ~Program() { stop(); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the program of `station`: the data module opens the database
    // and the pac-man level editor is created, as at the program's start.
    void start(const Workstation& station)
    {
        stop();
        DefineReset();
        ExePath = station.inst.path() + QLatin1Char('/');
        ConfigPath = ExePath + QLatin1String("Config/");
        CreateAlias = false;
        AliasName = QStringLiteral("QXDATA");
        CurrentGameType = PacMan::GameType;
        LogStart();
        F_Data = new TF_Data;
        if (F_Data->EndRequested())
            qFatal("the data module did not open: %s", qPrintable(messages.texts().join('|')));
        m_editor = std::make_unique<TfmPacManParam>();
    }
    void stop()
    {
        m_window.reset();
        m_editor.reset();
        delete F_Data;
        F_Data = nullptr;
        PacMan::Configs.Clear();
        TF_Confirm::ClearQueuedAnswers();
    }

    TfmPacManParam& editor()
    {
        if (m_window)
            m_window->hide();
        F_Data->tParam->SetFilter(QStringLiteral("TYPE=4"));
        m_editor->show();
        return *m_editor;
    }
    // The pac-man window shown, its first level loaded.
    TfmPacMan& game()
    {
        if (m_editor->isVisible())
            m_editor->close();
        if (!m_window)
            m_window = std::make_unique<TfmPacMan>(m_thread);
        m_window->hide();
        m_window->show();
        return *m_window;
    }
    bool startEnabled() const
    {
        return m_window && m_window->findChild<QPushButton*>(QStringLiteral("btStart"))->isEnabled();
    }

    MessageCapture messages;

private:
    TAcqCgPodo* m_thread;
    std::unique_ptr<TfmPacManParam> m_editor;
    std::unique_ptr<TfmPacMan> m_window;
};

// A new level drawn on a started New: two minutes, speed five, dots at the
// given cells (mirrored as the symmetry boxes say).
void drawLevel(TfmPacManParam& e, const QString& name, const QList<QPoint>& cells)
{
    QTest::keyClicks(e.T_Code, name);
    Choose(e.cbAcqTime, QStringLiteral("02"));
    Choose(e.cbSpeed, QStringLiteral("05"));
    for (const QPoint& cell : cells)
        e.PaintCell(centreOf(cell.x(), cell.y()).x(), centreOf(cell.x(), cell.y()).y());
}

} // namespace

class TestSharedLabyrinths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void drawnOnOnePlayedAndEditedOnTheOther();
    void serverOfEarlierVersionTakesLocalFiles();
    void labyrinthStoredWithItsLevel_data();
    void labyrinthStoredWithItsLevel();
    void deletedWithItsLevel();
    void serverGonePlaysLastCopy();
    void databaseFileKeepsFilesOnly();

private:
    // The server's labyrinth of level `key`; null when it has none.
    QByteArray storedMaze(int key) const
    {
        return m_fx->exec(QStringLiteral("SELECT MAZE FROM Labyrinth WHERE FK_PARAM=?"), {key})
            .toByteArray();
    }
    int labyrinthRows() const { return m_fx->count(QStringLiteral("Labyrinth")); }
    int levelKey(const QString& name) const
    {
        return m_fx->exec(QStringLiteral("SELECT PK_Param FROM ParamJeu WHERE NIVEAU=?"), {name})
            .toInt();
    }
    // A pac-man level as another program writes it; its key.
    int addLevel(const QString& name) const
    {
        const int key = m_fx->addLevel(PacMan::GameType, name, QStringLiteral("02;0;05;0"));
        m_fx->exec(QStringLiteral("UPDATE ParamJeu SET FICHIER=? WHERE PK_Param=?"),
                   {PacMan::MazeFileName(key), key});
        return key;
    }

    QTemporaryDir m_home;
    const SteplinkApi m_api = fakeApi();
    TAcqCgPodo* m_thread = nullptr;
    std::unique_ptr<DataFixture> m_fx;
    std::unique_ptr<Program> m_program;
};

void TestSharedLabyrinths::initTestCase()
{
    UsePrivateAliasRegistry(m_home);
    if (!PgTestServer::Find())
        QSKIP("no PostgreSQL test server (VELUNOR_PG_ENV)");
    m_thread = new TAcqCgPodo(&m_api);
    QCOMPARE(m_thread->SetPeriod(11), 0);
}

void TestSharedLabyrinths::cleanupTestCase()
{
    delete m_thread;
}

void TestSharedLabyrinths::init()
{
    CurrentBackend() = DataBackend::PostgreSQL;
    m_fx = std::make_unique<DataFixture>();
    m_fx->addPlate(QStringLiteral("PLT2020A"), 48);
    m_fx->registerAlias(QStringLiteral("QXDATA"));
    m_program = std::make_unique<Program>(m_thread);
}

void TestSharedLabyrinths::cleanup()
{
    m_program.reset();
    m_fx.reset();
    CurrentBackend() = DataBackend::SQLite;
}

void TestSharedLabyrinths::drawnOnOnePlayedAndEditedOnTheOther()
{
    Workstation first;
    Workstation second;
    Program& program = *m_program;

    // Drawn in the first room.
    program.start(first);
    TfmPacManParam& drawing = program.editor();
    ClickEnabled(drawing.B_New);
    drawLevel(drawing, QStringLiteral("Shared"), {{1, 1}, {3, 3}});
    ClickEnabled(drawing.B_OK);
    QCOMPARE(program.messages.texts(), QStringList());
    QVERIFY(!drawing.EditMode());
    const int key = levelKey(QStringLiteral("Shared"));
    const QByteArray drawn = LabyrinthFile::Format(drawing.imgPlan);
    QCOMPARE(storedMaze(key), drawn);
    QCOMPARE(first.inst.read(mazeFile(key)), drawn);

    // The second room has its copy as soon as its program starts...
    program.start(second);
    QCOMPARE(second.inst.read(mazeFile(key)), drawn);
    // ...and a change another room stores meanwhile is what it plays.
    const QByteArray redrawn = labyrinth(DemoMaze);
    m_fx->exec(QStringLiteral("UPDATE Labyrinth SET MAZE=? WHERE FK_PARAM=?"), {redrawn, key});
    TfmPacMan& game = program.game();
    QCOMPARE(program.messages.texts(), QStringList());
    QVERIFY(game.Game().HasLevel());
    QVERIFY(program.startEnabled());
    QCOMPARE(second.inst.read(mazeFile(key)), redrawn);
    QCOMPARE(game.Game().Map().At(1, 1), Cell::PacGum); // the redrawn labyrinth's

    // Its copy lost, the level is still played.
    QVERIFY(QFile::remove(second.inst.filePath(mazeFile(key))));
    program.game();
    QCOMPARE(program.messages.texts(), QStringList());
    QVERIFY(program.startEnabled());
    QCOMPARE(second.inst.read(mazeFile(key)), redrawn);

    // Edited in the second room: it shows what the server holds.
    TfmPacManParam& editing = program.editor();
    QCOMPARE(editing.T_Code->text(), QStringLiteral("Shared"));
    QCOMPARE(editing.imgPlan, LabyrinthFile::Parse(redrawn));
    ClickEnabled(editing.B_Modif);
    editing.btFond->click(); // walls
    editing.PaintCell(centreOf(3, 3).x(), centreOf(3, 3).y());
    ClickEnabled(editing.B_OK);
    QCOMPARE(program.messages.texts(), QStringList());
    const QByteArray edited = LabyrinthFile::Format(editing.imgPlan);
    QVERIFY(edited != redrawn);
    QCOMPARE(storedMaze(key), edited);
    QCOMPARE(second.inst.read(mazeFile(key)), edited);
    QCOMPARE(labyrinthRows(), 1);

    // Back in the first room, whose copy is the first drawing: the editor
    // and the game show the second room's change.
    program.start(first);
    QCOMPARE(program.editor().imgPlan, LabyrinthFile::Parse(edited));
    program.game();
    QVERIFY(program.startEnabled());
    QCOMPARE(first.inst.read(mazeFile(key)), edited);
    QCOMPARE(program.messages.texts(), QStringList());
}

void TestSharedLabyrinths::serverOfEarlierVersionTakesLocalFiles()
{
    // The tables of an earlier version: no labyrinth table, the level's
    // file only in the first room's Config/.
    QVERIFY(m_fx->server()->exec(m_fx->serverDatabase(), {"DROP TABLE Labyrinth"}));
    Workstation first;
    Workstation second;
    const int key = addLevel(QStringLiteral("Drawn before"));
    const QByteArray maze = labyrinth(DemoMaze);
    first.inst.write(mazeFile(key), maze);
    const int other = addLevel(QStringLiteral("Never drawn here"));

    // The first room's program adds the table and gives it its file.
    m_program->start(first);
    QCOMPARE(m_program->messages.texts(), QStringList());
    QVERIFY(QString::fromUtf8(first.inst.read(QStringLiteral("_mirado.log")))
                .contains(QStringLiteral("labyrinth table created")));
    QCOMPARE(storedMaze(key), maze);
    QCOMPARE(labyrinthRows(), 1);

    // The second room plays it.
    m_program->start(second);
    m_program->game();
    QCOMPARE(m_program->messages.texts(), QStringList());
    QVERIFY(m_program->startEnabled());
    QCOMPARE(second.inst.read(mazeFile(key)), maze);
    // A level whose labyrinth no room has is refused as ever.
    QVERIFY(!QFileInfo::exists(second.inst.filePath(mazeFile(other))));
}

void TestSharedLabyrinths::labyrinthStoredWithItsLevel_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<bool>("fileInTheWay"); // else the labyrinth table is gone
    QTest::newRow("new level, its labyrinth not stored") << false << false;
    QTest::newRow("changed level, its labyrinth not stored") << true << false;
    QTest::newRow("changed level, its file not written") << true << true;
}

void TestSharedLabyrinths::labyrinthStoredWithItsLevel()
{
    QFETCH(bool, modify);
    QFETCH(bool, fileInTheWay);
    Workstation room;
    const int existing = addLevel(QStringLiteral("Existing"));
    const QByteArray before = labyrinth(DemoMaze);
    m_fx->exec(QStringLiteral("INSERT INTO Labyrinth (FK_PARAM, MAZE) VALUES (?, ?)"),
               {existing, before});
    m_program->start(room);
    TfmPacManParam& e = m_program->editor();
    QCOMPARE(m_program->messages.texts(), QStringList());

    const QString name = modify ? QStringLiteral("Existing") : QStringLiteral("New one");
    if (modify) {
        ClickEnabled(e.B_Modif);
        Choose(e.cbSpeed, QStringLiteral("10"));
        e.PaintCell(centreOf(5, 3).x(), centreOf(5, 3).y());
    } else {
        ClickEnabled(e.B_New);
        drawLevel(e, name, {{1, 1}});
    }
    const QString inTheWay = room.inst.filePath(mazeFile(existing)) + QStringLiteral("/inside");
    if (fileInTheWay) {
        QVERIFY(QFile::remove(room.inst.filePath(mazeFile(existing))));
        QVERIFY(QDir().mkpath(inTheWay));
    } else {
        QVERIFY(m_fx->server()->exec(m_fx->serverDatabase(), {"DROP TABLE Labyrinth"}));
    }
    ClickEnabled(e.B_OK);

    // Neither is stored, and the level waits in edit mode as it was.
    QCOMPARE(m_program->messages.texts().size(), 1);
    QVERIFY(e.EditMode());
    QCOMPARE(F_Data->tParam->State(), modify ? TDataSetState::Edit : TDataSetState::Insert);
    QCOMPARE(e.T_Code->text(), name);
    QCOMPARE(m_fx->count(QStringLiteral("ParamJeu")), 1);
    QCOMPARE(m_fx->exec(QStringLiteral("SELECT PARAM FROM ParamJeu")).toString(),
             QStringLiteral("02;0;05;0"));
    if (fileInTheWay)
        QCOMPARE(storedMaze(existing), before);

    // The cause gone, Validate stores both.
    if (fileInTheWay) {
        QVERIFY(QDir(room.inst.filePath(mazeFile(existing))).removeRecursively());
    } else {
        QVERIFY(m_fx->server()->exec(
            m_fx->serverDatabase(),
            CreateTableStatements(LabyrinthTable(), SqlDialect::PostgreSQL)));
    }
    m_program->messages.clear();
    ClickEnabled(e.B_OK);
    QCOMPARE(m_program->messages.texts(), QStringList());
    QVERIFY(!e.EditMode());
    const int key = levelKey(name);
    QCOMPARE(m_fx->count(QStringLiteral("ParamJeu")), modify ? 1 : 2);
    QCOMPARE(m_fx->exec(QStringLiteral("SELECT PARAM FROM ParamJeu WHERE PK_Param=?"), {key})
                 .toString(),
             modify ? QStringLiteral("02;0;10;0") : QStringLiteral("02;0;05;0"));
    const QByteArray drawn = LabyrinthFile::Format(e.imgPlan);
    QCOMPARE(storedMaze(key), drawn);
    QCOMPARE(room.inst.read(mazeFile(key)), drawn);
    QCOMPARE(e.imgPlan.At(modify ? 5 : 1, modify ? 3 : 1), Cell::Dot);
}

void TestSharedLabyrinths::deletedWithItsLevel()
{
    Workstation room;
    const int kept = addLevel(QStringLiteral("Kept"));
    const int gone = addLevel(QStringLiteral("Gone"));
    for (const int key : {kept, gone})
        m_fx->exec(QStringLiteral("INSERT INTO Labyrinth (FK_PARAM, MAZE) VALUES (?, ?)"),
                   {key, labyrinth(DemoMaze)});
    m_program->start(room);
    TfmPacManParam& e = m_program->editor();
    QVERIFY(F_Data->tParam->Locate(QStringLiteral("NIVEAU"), QStringLiteral("Gone")));
    QCOMPARE(e.T_Code->text(), QStringLiteral("Gone"));

    // A file that cannot be deleted keeps the level and its labyrinth.
    const QString file = room.inst.filePath(mazeFile(gone));
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file + QStringLiteral("/inside")));
    TF_Confirm::QueueAnswer(TF_Confirm::Yes);
    ClickEnabled(e.B_Del);
    QCOMPARE(m_program->messages.texts().size(), 1);
    QCOMPARE(m_fx->count(QStringLiteral("ParamJeu")), 2);
    QCOMPARE(labyrinthRows(), 2);
    QCOMPARE(e.T_Code->text(), QStringLiteral("Gone"));

    // Deleted, the level takes its labyrinth along, and only its own.
    QVERIFY(QDir(file).removeRecursively());
    m_program->messages.clear();
    TF_Confirm::QueueAnswer(TF_Confirm::Yes);
    ClickEnabled(e.B_Del);
    QCOMPARE(m_program->messages.texts(), QStringList());
    QCOMPARE(m_fx->count(QStringLiteral("ParamJeu")), 1);
    QCOMPARE(labyrinthRows(), 1);
    QVERIFY(!storedMaze(kept).isEmpty());
    QVERIFY(storedMaze(gone).isNull());
}

void TestSharedLabyrinths::serverGonePlaysLastCopy()
{
    // A server of the test's own, to stop; its password file stands in for
    // the run's meanwhile.
    struct PassFileBack
    {
        QByteArray path = qgetenv("PGPASSFILE");
        ~PassFileBack() { qputenv("PGPASSFILE", path); }
    } passFileBack;
    PgOwnServer own(QStringLiteral(PG_SERVER_SCRIPT));
    QVERIFY(own.run(QStringLiteral("start")));
    const std::optional<PgTestServer> server = own.server();
    QVERIFY(server);
    const QString database = server->createDatabase();
    QVERIFY(!database.isEmpty());
    int key = 0;
    {
        TDatabase db;
        db.OpenServer(server->aliasParams(database));
        QSqlDatabase sql = db.Sql();
        CreateSchema(sql);
        QSqlQuery query(sql);
        QVERIFY(query.exec("INSERT INTO Plates (Name, NbCapX, DimCapX) VALUES ('PLT2020A', 48, 0)"));
        QVERIFY(query.exec("INSERT INTO ParamJeu (TYPE, PARAM, NIVEAU) VALUES (4, '02;0;05;0', "
                           "'L') RETURNING PK_Param"));
        QVERIFY(query.next());
        key = query.value(0).toInt();
        QVERIFY(query.exec(QStringLiteral("UPDATE ParamJeu SET FICHIER = '%1'")
                               .arg(PacMan::MazeFileName(key))));
        StoreLabyrinth(db, key, labyrinth(DemoMaze));
    }
    AliasRegistry().DeleteAlias(QStringLiteral("QXDATA"));
    AliasRegistry().AddServerAlias(QStringLiteral("QXDATA"), server->aliasParams(database));

    Workstation room;
    m_program->start(room); // its copy written at start
    const QString copy = room.inst.filePath(mazeFile(key));
    QVERIFY(QFileInfo::exists(copy));
    QVERIFY(own.run(QStringLiteral("halt")));

    // The server gone as the level is chosen: the copy is played.
    m_program->game();
    QCOMPARE(m_program->messages.texts(), QStringList());
    QVERIFY(m_program->startEnabled());
    QVERIFY(QString::fromUtf8(room.inst.read(QStringLiteral("_mirado.log")))
                .contains(QStringLiteral("labyrinth of level %1 played from").arg(key)));

    // Without a copy, the server's absence is what the user reads.
    QVERIFY(QFile::remove(copy));
    m_program->game();
    QCOMPARE(m_program->messages.texts().size(), 1);
    QVERIFY2(m_program->messages.texts().first().startsWith(
                 Msg::tr(Msg::DatabaseServerLost).section(QLatin1Char(':'), 0, 0)),
             qPrintable(m_program->messages.texts().first()));
    QVERIFY(!m_program->startEnabled());
    m_program->stop();
}

void TestSharedLabyrinths::databaseFileKeepsFilesOnly()
{
    // A workstation of its own: DATA/ with the database file, recreated by
    // the program at every start.
    m_program.reset();
    m_fx.reset();
    CurrentBackend() = DataBackend::SQLite;
    DataFixture fx;
    fx.addPlate(QStringLiteral("PLT2020A"), 48);
    fx.inst.write(QStringLiteral("Steplink.ini"), "[Plate]\r\nName=PLT2020A\r\n");
    Program program(m_thread);
    DefineReset();
    ExePath = fx.inst.path() + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String("Config/");
    CreateAlias = true;
    AliasName = QStringLiteral("ALONE");
    LogStart();
    F_Data = new TF_Data;
    QVERIFY(!F_Data->EndRequested());
    {
        TfmPacManParam e;
        F_Data->tParam->SetFilter(QStringLiteral("TYPE=4"));
        e.show();
        ClickEnabled(e.B_New);
        drawLevel(e, QStringLiteral("Mine"), {{1, 1}});
        ClickEnabled(e.B_OK);
        QCOMPARE(program.messages.texts(), QStringList());
        const int key =
            fx.exec(QStringLiteral("SELECT PK_Param FROM ParamJeu WHERE NIVEAU='Mine'")).toInt();
        QCOMPARE(fx.inst.read(mazeFile(key)), LabyrinthFile::Format(e.imgPlan));
    }
    QCOMPARE(fx.column(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND "
                                      "lower(name)='labyrinth'")),
             QVariantList());
    program.stop();
}

int main(int argc, char* argv[])
{
    VelunorApplication app(argc, argv);
    TestSharedLabyrinths test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sharedlabyrinths.moc"
