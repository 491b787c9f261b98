// balvoro-admin making workstations of a PostgreSQL server database: init
// and demo on the server, the alias kept without a password, the other
// commands on the server afterwards, and refusals that change nothing. Then
// the program's data module opening such a workstation.

#include "AdminTool.h"
#include "AliasRegistry.h"
#include "Data.h"
#include "DataFixture.h"
#include "Define.h"
#include "IniFile.h"
#include "MessageTable.h"
#include "PgTestServer.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

namespace {

// Every table of a server database, as the server names them.
QStringList allTables()
{
    // The list is alphabetical and lower-case, and it is compared with QCOMPARE, so it must match
    // what ServerTables::names() returns in both order and case. A table that is added or renamed
    // on the server has to be added here too.
    return {"accesslog", "assessment", "assessmenttrial", "jeu",  "labyrinth",
            "paramjeu",  "patient",    "plates",          "sway", "users"};
}

// Lists every file and folder under `dir`, at any depth, as sorted paths relative to `dir`.
// Folders count as entries, so "Config" appears next to "Config/Balvoro.ini". An empty list means
// nothing at all was created in the folder.
QStringList files(const QString& dir)
{
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(dir).relativeFilePath(it.next());
    found.sort();
    return found;
}

} // namespace

// Each test gets a fresh database on the one test server and a fresh empty folder. The alias
// registry is private to the run, and the QXDATA alias is removed both before and after every
// test.
class TestServerSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void initMakesAWorkstation();
    void commandsWorkOnTheServer();
    void secondWorkstationJoins();
    void joiningEarlierVersionAddsItsTables_data();
    void joiningEarlierVersionAddsItsTables();
    void demoOnTheServerOpensInTheProgram();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void failedSetUpLeavesSiblingIniAsItWas_data();
    void failedSetUpLeavesSiblingIniAsItWas();

private:
    // Holds the private alias registry for the whole run. It must outlive every AliasRegistry()
    // call made by the tests.
    QTemporaryDir m_home;
    // Stays empty when no test server is configured; initTestCase then skips the whole class.
    std::optional<PgTestServer> m_server;
    // Created in init() and dropped in cleanup(), so no test sees another test's tables.
    QString m_database;
    // Replaced in every init(), so each test starts with an empty folder and the previous one is
    // removed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestServerSetup::initTestCase()
{
    // Must come before any AliasRegistry() use, so that the tests never touch the real registry.
    UsePrivateAliasRegistry(m_home);
    m_server = PgTestServer::Find();
    // QSKIP inside initTestCase skips every test of the class, not just this one.
    if (!m_server)
        QSKIP("no PostgreSQL test server (VELUNOR_PG_ENV)");
}

void TestServerSetup::init()
{
    // A new database per test; an empty name means the server refused to create it.
    m_database = m_server->createDatabase();
    QVERIFY(!m_database.isEmpty());
    m_dir = std::make_unique<QTemporaryDir>();
    // Clears an alias left behind by a test that failed midway. A leftover QXDATA naming another
    // database is exactly what init refuses with AliasExists.
    AliasRegistry().DeleteAlias(QStringLiteral("QXDATA"));
}

void TestServerSetup::cleanup()
{
    // cleanup() runs even after a failed check, so the database is dropped in every case.
    m_server->dropDatabase(m_database);
    AliasRegistry().DeleteAlias(QStringLiteral("QXDATA"));
}

void TestServerSetup::initMakesAWorkstation()
{
    const QString dir = m_dir->path();
    // The server is given as a libpq connection string naming this test's database.
    const ToolRun run = runTool({"init", dir, "--server", m_server->conninfo(m_database)});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Exactly these four entries and no DATA folder: a server workstation keeps no local database
    // file.
    QCOMPARE(files(dir), (QStringList{"Config", "Config/Balvoro.ini", "Steplink.ini",
                                      "ostrav.ini"}));
    // The default of 1 makes a missing key fail as well. With 0 here, ReadProgramIni leaves
    // CreateAlias false, so the program uses the registered alias instead of making its own.
    QCOMPARE(IniFile(dir + "/ostrav.ini").readInteger("Main", "CreateAlias", 1), 0);

    // take() removes DRIVER so the rest can be compared whole. Any extra parameter written into
    // the alias, such as a password, would make the comparison fail.
    QMap<QString, QString> alias = AliasRegistry().GetAliasParams(QStringLiteral("QXDATA"));
    QCOMPARE(alias.take("DRIVER"), QStringLiteral("POSTGRESQL"));
    QCOMPARE(alias, m_server->aliasParams(m_database));

    DataFixture::ServerTables tables(*m_server, m_database);
    // Init creates every table of the schema on the server, not just some of them.
    QCOMPARE(tables.names(), allTables());
}

void TestServerSetup::commandsWorkOnTheServer()
{
    const QString dir = m_dir->path();
    QCOMPARE(runTool({"init", dir, "--server", m_server->conninfo(m_database)}).exitCode, 0);
    // The password is read from standard input, one line.
    ToolRun run = runTool({"--dir", dir, "add-user", "nurse"}, "Secret42\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    run = runTool({"--dir", dir, "add-patient", "--last-name", "Durand", "--first-name", "Ana"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    run = runTool({"--dir", dir, "list-patients"});
    // Either spelling is accepted, so the check does not depend on how the listing prints names.
    QVERIFY(run.out.contains("DURAND") || run.out.contains("Durand"));

    DataFixture::ServerTables tables(*m_server, m_database);
    // The user name typed in lower case is stored in capitals.
    QCOMPARE(tables.value("SELECT NOM FROM Users"), QVariant("NURSE"));
    // First names are kept as typed.
    QCOMPARE(tables.value("SELECT PRENOM FROM Patient"), QVariant("Ana"));
}

void TestServerSetup::secondWorkstationJoins()
{
    const QString conninfo = m_server->conninfo(m_database);
    // The first workstation fills the database with the demo data.
    QCOMPARE(runTool({"demo", m_dir->path(), "--server", conninfo}).exitCode, 0);
    DataFixture::ServerTables tables(*m_server, m_database);
    // The trial count before the second workstation joins, compared afterwards.
    const QVariant trials = tables.value("SELECT COUNT(*) FROM Jeu");

    // The second room: its own account and folder, the same database.
    QTemporaryDir otherHome;
    QTemporaryDir other;
    const QByteArray home = qgetenv("VELUNOR_CONFIG_HOME");
    // Points both the tool's process and AliasRegistry() in this process at another, empty
    // registry, as a second account would have.
    qputenv("VELUNOR_CONFIG_HOME", otherHome.path().toUtf8());
    const ToolRun run = runTool({"init", other.path(), "--server", conninfo});
    // Read while the variable still points at the second registry, so this is the second
    // workstation's alias.
    const QMap<QString, QString> alias = AliasRegistry().GetAliasParams(QStringLiteral("QXDATA"));
    const ToolRun list = runTool({"--dir", other.path(), "list-patients"});
    // Restored before any check: a failing QVERIFY returns at once and would otherwise leave the
    // variable changed for later tests.
    qputenv("VELUNOR_CONFIG_HOME", home);

    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(run.out.contains(m_database));
    QCOMPARE(alias.value("DBNAME"), m_database);
    // Joining a database that already holds the tables adds no demo data.
    QCOMPARE(tables.value("SELECT COUNT(*) FROM Jeu"), trials); // nothing created anew
    // One line more than the eight demo patients seen in demoOnTheServerOpensInTheProgram, so the
    // second room lists the first room's patients.
    QCOMPARE(list.out.trimmed().split('\n').size(), 1 + 8);     // the first room's patients
}

void TestServerSetup::joiningEarlierVersionAddsItsTables_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::newRow("no labyrinths") << QStringList{"Labyrinth"};
    QTest::newRow("no assessments") << QStringList{"AssessmentTrial", "Assessment"};
    QTest::newRow("neither") << QStringList{"Labyrinth", "AssessmentTrial", "Assessment"};
}

void TestServerSetup::joiningEarlierVersionAddsItsTables()
{
    // Tables an earlier version created, without the later ones.
    QFETCH(QStringList, dropped);
    const QString conninfo = m_server->conninfo(m_database);
    QTemporaryDir first;
    // This init creates every table and registers the alias; the listed tables are then dropped to
    // imitate the earlier schema.
    QCOMPARE(runTool({"init", first.path(), "--server", conninfo}).exitCode, 0);
    for (const QString& table : dropped)
        QVERIFY(m_server->exec(m_database, {"DROP TABLE " + table}));
    // Removes the alias registered by that init, so demo runs as on a workstation that has none.
    AliasRegistry().DeleteAlias(QStringLiteral("QXDATA"));

    const ToolRun run = runTool({"demo", m_dir->path(), "--server", conninfo});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    DataFixture::ServerTables tables(*m_server, m_database);
    // Demo recreates the dropped tables, whichever were missing.
    QCOMPARE(tables.names(), allTables());
    // Two labyrinths, one for each pac-man level that demo adds (see the next test).
    QCOMPARE(tables.value("SELECT COUNT(*) FROM Labyrinth").toInt(), 2);
}

void TestServerSetup::demoOnTheServerOpensInTheProgram()
{
    const QString dir = m_dir->path();
    const ToolRun run = runTool({"demo", dir, "--server", m_server->conninfo(m_database)});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    DataFixture::ServerTables tables(*m_server, m_database);
    QCOMPARE(tables.value("SELECT COUNT(*) FROM Patient").toInt(), 8);
    QVERIFY(tables.value("SELECT COUNT(*) FROM Jeu").toInt() > 100);

    // The program of that installation reaches the server through its alias.
    DefineReset();
    ExePath = dir + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String("Config/");
    // Reads Config/Balvoro.ini and ostrav.ini from the folder set just above; CreateAlias comes
    // from ostrav.ini.
    ReadProgramIni();
    QVERIFY(!CreateAlias);
    // The data module opens the database through the QXDATA alias that demo registered.
    TF_Data data;
    QVERIFY(!data.EndRequested());
    QVERIFY(data.DB->IsServer());
    QCOMPARE(data.tPat->RecordCount(), 8);
    // PlateNbCapX comes from the configuration that demo wrote into the folder.
    QCOMPARE(PlateNbCapX, 48);
    // The pac-man levels' labyrinths are on the server as in the files.
    const QVariantList pacMan =
        tables.column("SELECT PK_Param FROM ParamJeu WHERE TYPE=4 ORDER BY PK_Param");
    // Only the two level rows whose TYPE is 4 are taken.
    QCOMPARE(pacMan.size(), 2);
    // Each of those levels has exactly one Labyrinth row, and no other level has one.
    QCOMPARE(tables.column("SELECT FK_PARAM FROM Labyrinth ORDER BY FK_PARAM"), pacMan);
    for (const QVariant& key : pacMan) {
        // The file is named after the level's key; a key of 7, for example, gives Config/Tab7.lab.
        QFile file(dir + QStringLiteral("/Config/Tab%1.lab").arg(key.toInt()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The MAZE column must hold exactly the bytes of that file.
        QCOMPARE(tables.value(QStringLiteral("SELECT MAZE FROM Labyrinth WHERE FK_PARAM=%1")
                                  .arg(key.toInt()))
                     .toByteArray(),
                 file.readAll());
    }
    // A second run of demo is refused: the server holds patients.
    QCOMPARE(runTool({"demo", dir, "--server", m_server->conninfo(m_database)}).exitCode, 1);
}

void TestServerSetup::refusalsChangeNothing_data()
{
    // Rows with a port= keep their own host; the others are given the test server's host, port and
    // user in front (see the test).
    QTest::addColumn<QString>("conninfo"); // %1: the test's database
    QTest::addColumn<QString>("aliasBefore");
    QTest::addColumn<bool>("tablesBefore");
    QTest::addColumn<QString>("refusal"); // the message, when the test knows it
    // Fills a message's %1 with the keyword that was refused, such as "password".
    const auto keyword = [](const char* message, const char* key) {
        return Msg::tr(message).arg(QLatin1String(key));
    };
    QTest::newRow("a password in the alias")
        << "host=127.0.0.1 dbname=%1 password=x" << "" << false
        << keyword(Msg::AliasServerPasswordRefused, "password");
    QTest::newRow("an sslmode libpq does not know")
        << "dbname=%1 sslmode=verify" << "" << false
        << Msg::tr(Msg::AliasSslModeUnknown).arg("verify", "sslmode");
    QTest::newRow("a client key file") << "dbname=%1 sslkey=/k.pem" << "" << false
                                       << keyword(Msg::AliasServerKeyRefused, "sslkey");
    QTest::newRow("a password behind the service name")
        << "dbname=%1 service=x;password=PW" << "" << false
        << keyword(Msg::AliasServiceNameRefused, "service");
    QTest::newRow("the alias names another database")
        << "dbname=%1" << "elsewhere" << false << Msg::tr(Msg::AliasExists).arg("QXDATA");
    // An empty connection string stands for the test's own, valid one; only the existing table
    // makes demo and init refuse. The message is not checked.
    QTest::newRow("some of the tables exist") << "" << "" << true << QString();
    // Nothing listens on port 1. Because the string names a port, the test does not prefix the
    // test server's host, port and user.
    QTest::newRow("no server") << "host=127.0.0.1 port=1 dbname=%1" << "" << false << QString();
}

void TestServerSetup::refusalsChangeNothing()
{
    QFETCH(QString, conninfo);
    QFETCH(QString, aliasBefore);
    QFETCH(bool, tablesBefore);
    QFETCH(QString, refusal);
    // For example, "dbname=%1 sslmode=verify" becomes "host=H port=P user=U dbname=<db>
    // sslmode=verify". Each row then differs from a working connection only in the key it tests.
    if (conninfo.isEmpty())
        conninfo = m_server->conninfo(m_database);
    else if (!conninfo.contains("port="))
        conninfo = QStringLiteral("host=%1 port=%2 user=%3 ")
                       .arg(m_server->host(), m_server->port(), m_server->user()) +
                   conninfo.arg(m_database);
    else
        conninfo = conninfo.arg(m_database);
    // Registers QXDATA for the other database "elsewhere" before the run, so init must refuse to
    // overwrite it.
    if (!aliasBefore.isEmpty())
        AliasRegistry().AddServerAlias(QStringLiteral("QXDATA"),
                                       m_server->aliasParams(aliasBefore));
    if (tablesBefore)
        QVERIFY(m_server->exec(m_database, {"CREATE TABLE Patient (PK_PAT INTEGER)"}));
    // Snapshots of the aliases and the server's tables; after each refused command, both must be
    // unchanged.
    const QStringList aliasesBefore = AliasRegistry().AliasNames();
    DataFixture::ServerTables tables(*m_server, m_database);
    const QStringList tablesAtStart = tables.names();

    // Both commands meet the same checks, against the same starting state.
    for (const char* command : {"init", "demo"}) {
        const ToolRun run = runTool({command, m_dir->path(), "--server", conninfo});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(!run.err.trimmed().isEmpty(), "refused without a word");
        if (!refusal.isEmpty())
            QCOMPARE(run.err.trimmed(), refusal);
        // The service row carries "PW" as its password; it must not be echoed on either stream.
        QVERIFY2(!run.out.contains("PW") && !run.err.contains("PW"), "the password printed");
        // Not even an empty Config folder may be left behind.
        QCOMPARE(files(m_dir->path()), QStringList{});
        QCOMPARE(AliasRegistry().AliasNames(), aliasesBefore);
        QCOMPARE(tables.names(), tablesAtStart);
    }
}

void TestServerSetup::failedSetUpLeavesSiblingIniAsItWas_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("sibling");
    // When false, the tool's registry folder is placed beneath a plain file, so the alias cannot
    // be written.
    QTest::addColumn<bool>("registryWritable");
    // When true, the database is first set up and given a patient, so demo is refused for that.
    QTest::addColumn<bool>("patientsBefore");
    // The sibling INI of an installation that kept its files in DATA/ so
    // far, with a line ending and a key of its own that a rewrite would lose.
    QTest::newRow("init, the alias cannot be registered")
        << "init" << "ostrav.ini" << false << false;
    QTest::newRow("demo, the alias cannot be registered")
        << "demo" << "ostrav.ini" << false << false;
    QTest::newRow("init, the sibling's other name") << "init" << "harvo.ini" << false << false;
    // Here the registry is writable; the refusal comes from the patient already on the server.
    QTest::newRow("demo refused for the server's patients")
        << "demo" << "ostrav.ini" << true << true;
}

void TestServerSetup::failedSetUpLeavesSiblingIniAsItWas()
{
    QFETCH(QString, command);
    QFETCH(QString, sibling);
    QFETCH(bool, registryWritable);
    QFETCH(bool, patientsBefore);
    const QString dir = m_dir->path();
    // CreateAlias=1 is the value a successful set-up writes as 0 (see initMakesAWorkstation), so
    // any rewrite of this file would show in the comparison.
    const QByteArray before = "; kept by the clinic\r\n[Main]\r\nLanguage=12\r\nCreateAlias=1\r\n"
                              "[Extra]\nKey=\xe9t\xe9\n";
    {
        QFile file(dir + QLatin1Char('/') + sibling);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is closed at the end of this scope, before the tool runs.
        file.write(before);
    }
    if (patientsBefore) {
        // Sets up the tables through a throwaway folder, so `dir` keeps only the sibling INI.
        QCOMPARE(runTool({"init", QTemporaryDir().path(), "--server",
                          m_server->conninfo(m_database)})
                     .exitCode,
                 0);
        // Removes the alias that init registered, so the final check on QXDATA tests only this
        // run.
        AliasRegistry().DeleteAlias(QStringLiteral("QXDATA"));
        // A patient on the server makes demo refuse.
        QVERIFY(m_server->exec(m_database, {"INSERT INTO Patient (NOM) VALUES ('KEPT')"}));
    }
    DataFixture::ServerTables tables(*m_server, m_database);
    const QStringList tablesAtStart = tables.names();

    // The registry's folder is a plain file: the alias cannot be written,
    // the last step before the server's commit.
    QTemporaryDir blockedHome;
    QFile blocker(blockedHome.filePath("blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!registryWritable)
        env.insert("VELUNOR_CONFIG_HOME", blockedHome.filePath("blocked/home"));

    const ToolRun run =
        runTool({command, dir, "--server", m_server->conninfo(m_database)}, {}, env);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(!run.err.trimmed().isEmpty(), "refused without a word");

    QFile file(dir + QLatin1Char('/') + sibling);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Byte for byte: line endings, the foreign key and the non-ASCII byte unchanged.
    QCOMPARE(file.readAll(), before);
    // The folder holds nothing but the sibling INI.
    QCOMPARE(files(dir), QStringList{sibling});
    QVERIFY(!AliasRegistry().IsAlias(QStringLiteral("QXDATA")));
    // Neither alias name may have been registered by the failed run.
    QVERIFY(!AliasRegistry().IsAlias(QStringLiteral("VORNDAT")));
    // No table was created or dropped on the server.
    QCOMPARE(tables.names(), tablesAtStart);
}

int main(int argc, char** argv)
{
    // QCoreApplication suffices: the tests and the tool need no GUI.
    QCoreApplication app(argc, argv);
    TestServerSetup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_serversetup.moc"
