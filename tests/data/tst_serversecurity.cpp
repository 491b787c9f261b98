// A workstation of a PostgreSQL server reached over TLS with a verified
// server, and logging in as a role that may only read and write the
// program's tables. The test run's server speaks TLS only, with a
// certificate for "localhost" from a CA of its own (tests/pg/pg_server.sh);
// a second server of the test's own has no TLS at all.

#include "AdminTool.h"
#include "AliasRegistry.h"
#include "Data.h"
#include "DataFixture.h"
#include "Database.h"
#include "DbError.h"
#include "Define.h"
#include "MessageTable.h"
#include "PgTestServer.h"
#include "SwayBlob.h"

#include <QProcess>
#include <QtTest>
#include <memory>

// Each test drives runTool's init command or the program's data module against the test run's TLS
// server. It then checks, from a separate owner connection through DataFixture::ServerTables, what
// the server saw or holds, so results are judged by server state and not only by the program's
// answers.
class TestServerSecurity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void workstationConnectionIsEncrypted();
    void unverifiedServersRefused_data();
    void unverifiedServersRefused();
    void workstationRoleReadsAndWritesOnly();
    void grantCoversTablesTheUpgradeAdds();
    void roleRefusalsChangeNothing_data();
    void roleRefusalsChangeNothing();

private:
    // The conninfo of the test's database on the test run's server, by the
    // name its certificate carries, requiring TLS with that server verified.
    QString verifiedConninfo() const;
    // Starts the data module of the installation `dir` as the program does.
    void prepareProgram(const QString& dir);

    // Directory handed to UsePrivateAliasRegistry; it lives as long as the test object because
    // every alias add, delete and lookup below goes through that registry.
    QTemporaryDir m_home;
    // Keeps the generated CA across data rows, so openssl runs at most once per run; the
    // missing-CA path is built inside it but never created.
    QTemporaryDir m_files;
    std::optional<PgTestServer> m_server;
    // Started lazily by the first data row that needs a plain server and reused by later rows; it
    // is released with the test object.
    std::unique_ptr<PgOwnServer> m_plain; // a server without TLS
    QString m_database;
    // Replaced in every init, so each test function gets a new, empty installation directory and
    // the previous one is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestServerSecurity::initTestCase()
{
    // Must come before any AliasRegistry use, including the deletions in init and cleanup.
    UsePrivateAliasRegistry(m_home);
    // Without a configured server, Find returns nothing and the whole case is skipped instead of
    // failed.
    m_server = PgTestServer::Find();
    if (!m_server)
        QSKIP("no PostgreSQL test server (VELUNOR_PG_ENV)");
    // Every verified conninfo names this file as sslrootcert, so no verified connection can
    // succeed without it.
    QVERIFY2(QFileInfo(m_server->value("VELUNOR_PG_CA")).isFile(), "the test server has no CA");
}

void TestServerSecurity::init()
{
    // A fresh database per test function, dropped in cleanup, so tables one test creates never
    // reach the next.
    m_database = m_server->createDatabase();
    QVERIFY(!m_database.isEmpty());
    m_dir = std::make_unique<QTemporaryDir>();
    // Removing any leftover QXDATA alias is what gives the later "no alias was made" checks their
    // meaning.
    AliasRegistry().DeleteAlias(QStringLiteral("QXDATA"));
}

void TestServerSecurity::cleanup()
{
    m_server->dropDatabase(m_database);
    AliasRegistry().DeleteAlias(QStringLiteral("QXDATA"));
}

QString TestServerSecurity::verifiedConninfo() const
{
    return QStringLiteral("host=localhost port=%1 dbname=%2 user=%3 sslmode=verify-full "
                          "sslrootcert=%4")
        .arg(m_server->port(), m_database, m_server->user(), m_server->value("VELUNOR_PG_CA"));
}

void TestServerSecurity::prepareProgram(const QString& dir)
{
    // Runs before the paths are set. ConfigPath is derived from ExePath, so a dir of /tmp/x gives
    // /tmp/x/Config/. Both must be set before ReadProgramIni reads the installation.
    DefineReset();
    ExePath = dir + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String("Config/");
    ReadProgramIni();
    LogStart();
}

void TestServerSecurity::workstationConnectionIsEncrypted()
{
    const QString dir = m_dir->path();
    // init writes the QXDATA alias from the conninfo; the checks below show sslmode and
    // sslrootcert carried into the alias as SSLMODE and SSLROOTCERT.
    const ToolRun run = runTool({"init", dir, "--server", verifiedConninfo()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QMap<QString, QString> alias = AliasRegistry().GetAliasParams(QStringLiteral("QXDATA"));
    QCOMPARE(alias.value("SSLMODE"), QStringLiteral("verify-full"));
    QCOMPARE(alias.value("SSLROOTCERT"), m_server->value("VELUNOR_PG_CA"));

    prepareProgram(dir);
    // Constructing TF_Data opens the database through the alias as the program does; EndRequested
    // false means it started without asking to quit.
    TF_Data data;
    QVERIFY(!data.EndRequested());
    // The backend pid lets the owner connection find this very session in the server's statistics
    // views.
    const int backend = data.DB->ServerProcessId();
    QVERIFY(backend > 0);
    // The server's own view of the program's session, seen from outside.
    DataFixture::ServerTables tables(*m_server, m_database);
    // pg_stat_ssl has one row per backend; ssl true and a non-empty version show this session
    // negotiated TLS.
    QCOMPARE(tables.value(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = %1").arg(backend)),
             QVariant(true));
    QVERIFY(!tables.value(QStringLiteral("SELECT version FROM pg_stat_ssl WHERE pid = %1")
                              .arg(backend))
                 .toString()
                 .isEmpty());
    // The row itself, for whoever reads the test's output.
    QStringList row;
    // Each column is read with its own query; the assembled row is only logged, not compared.
    for (const char* column : {"pid", "ssl", "version", "cipher", "bits"})
        row << QStringLiteral("%1=%2").arg(QLatin1String(column),
                                           tables
                                               .value(QStringLiteral("SELECT %1 FROM pg_stat_ssl "
                                                                     "WHERE pid = %2")
                                                          .arg(QLatin1String(column))
                                                          .arg(backend))
                                               .toString());
    qInfo("pg_stat_ssl of the program's session: %s", qPrintable(row.join(QLatin1Char(' '))));
}

void TestServerSecurity::unverifiedServersRefused_data()
{
    // Placeholders are replaced per row in the test, because ports, the database name and file
    // paths are known only at run time.
    QTest::addColumn<QString>("conninfo"); // {port} {db} {user}, {ca} the test CA, {other} another, {missing} none
    QTest::addColumn<bool>("plainServer");
    QTest::addColumn<QString>("message"); // %1 the server
    QTest::addColumn<QString>("libpqSays");
    // The chain is valid but the name is not: verify-full also checks the host name against the
    // certificate.
    QTest::newRow("name not in the certificate")
        << "host=127.0.0.1 port={port} dbname={db} user={user} sslmode=verify-full sslrootcert={ca}" << false
        << Msg::tr(Msg::ServerNameNotInCertificate).section('\n', 0, 0).arg("127.0.0.1")
        << "does not match host name";
    // A server offering no TLS must be refused under both modes that require it; require skips
    // certificate checks but still demands TLS.
    QTest::newRow("server without TLS, verify-full")
        << "host=localhost port={port} dbname={db} user={user} sslmode=verify-full sslrootcert={ca}" << true
        << Msg::tr(Msg::ServerWithoutTls).section('\n', 0, 0).arg("localhost")
        << "server does not support SSL";
    QTest::newRow("server without TLS, require")
        << "host=localhost port={port} dbname={db} user={user} sslmode=require" << true
        << Msg::tr(Msg::ServerWithoutTls).section('\n', 0, 0).arg("localhost")
        << "server does not support SSL";
    // verify-ca checks only the chain, so this row fails on the untrusted CA alone, with the host
    // name not involved.
    QTest::newRow("another CA")
        << "host=localhost port={port} dbname={db} user={user} sslmode=verify-ca sslrootcert={other}" << false
        << Msg::tr(Msg::ServerCertificateNotTrusted).section('\n', 0, 0).arg("localhost")
        << "certificate verify failed";
    // Here the expected message is the whole translated text with the path, not just its first
    // line.
    QTest::newRow("CA file missing")
        << "host=localhost port={port} dbname={db} user={user} sslmode=verify-full sslrootcert={missing}" << false
        << Msg::tr(Msg::ServerCaFileUnreadable).arg("{missing}") << "";
}

void TestServerSecurity::unverifiedServersRefused()
{
    QFETCH(QString, conninfo);
    QFETCH(bool, plainServer);
    QFETCH(QString, message);
    QFETCH(QString, libpqSays);
    // Defaults to the test run's server. For plain rows it switches to the plain server, whose
    // port and user then fill the conninfo while {ca} still names the test run's CA.
    const PgTestServer* server = &*m_server;
    std::optional<PgTestServer> plain;
    if (plainServer) {
        if (!m_plain) {
            m_plain = std::make_unique<PgOwnServer>(QStringLiteral(PG_SERVER_SCRIPT));
            // Set only while start runs, so that only the plain server comes up without TLS and
            // later starts are unaffected.
            qputenv("VELUNOR_PG_TLS", "off");
            const bool started = m_plain->run(QStringLiteral("start"));
            qunsetenv("VELUNOR_PG_TLS");
            QVERIFY(started);
        }
        plain = m_plain->server();
        QVERIFY(plain);
        // The password of the test run's server stays the one libpq reads.
        qputenv("PGPASSFILE", m_server->value("PGPASSFILE").toUtf8());
        server = &*plain;
    }
    // A CA of another clinic, made the way the README shows.
    const QString otherCa = m_files.filePath(QStringLiteral("other-ca.crt"));
    // Generated once per run; its key is written next to it in m_files and not used again.
    if (!QFileInfo::exists(otherCa)) {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-new", "-nodes", "-days", "2", "-newkey", "ec",
                       "-pkeyopt", "ec_paramgen_curve:prime256v1", "-subj", "/CN=Other clinic CA",
                       "-keyout", m_files.filePath(QStringLiteral("other-ca.key")), "-out",
                       otherCa});
        // A failure here fails the row before any connection is attempted.
        QVERIFY(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
    }
    const QString missingCa = m_files.filePath(QStringLiteral("no-such-ca.crt"));
    const QList<QPair<QString, QString>> values{{"{port}", server->port()},
                                                {"{db}", m_database},
                                                {"{user}", server->user()},
                                                {"{ca}", m_server->value("VELUNOR_PG_CA")},
                                                {"{other}", otherCa},
                                                {"{missing}", missingCa}};
    // Replacing in message too makes the missing-CA row expect the real missing path.
    for (const auto& [name, value] : values) {
        conninfo.replace(name, value);
        message.replace(name, value);
    }

    TDatabase db;
    try {
        // OpenServer throws on refusal, so reaching QFAIL means the connection went through.
        db.OpenServer(AliasRegistry::ServerAliasParams(conninfo));
        QFAIL("connected");
    } catch (const EDBEngineError& error) {
        // Our message, the first line of the translated text, must come first in the error.
        QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        // libpq's own words follow ours.
        QVERIFY2(error.message().contains(libpqSays), qPrintable(error.message()));
    }
    // A refused open must not leave the database object connected.
    QVERIFY(!db.Connected());

    // balvoro-admin says the same and makes nothing.
    const ToolRun run = runTool({"init", m_dir->path(), "--server", conninfo});
    // Exit code 1, no alias and an empty directory together show that a refused init leaves
    // nothing behind.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!AliasRegistry().IsAlias(QStringLiteral("QXDATA")));
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void TestServerSecurity::workstationRoleReadsAndWritesOnly()
{
    // Creates a role on the test run's server; ok() reports whether that worked.
    PgTestRole role(*m_server);
    QVERIFY(role.ok());
    role.usedIn(m_database);
    const QString dir = m_dir->path();
    // With --workstation-role, the alias logs in as the role, while init itself connects with the
    // owner's conninfo.
    const ToolRun run =
        runTool({"init", dir, "--server", verifiedConninfo(), "--workstation-role", role.name()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The workstation logs in as the role, over the same verified TLS.
    const QMap<QString, QString> alias = AliasRegistry().GetAliasParams(QStringLiteral("QXDATA"));
    QCOMPARE(alias.value("USER"), role.name());
    QCOMPARE(alias.value("SSLMODE"), QStringLiteral("verify-full"));
    DataFixture::ServerTables tables(*m_server, m_database);
    // Inserted as owner through ServerTables, so the role's read of Patient below finds exactly
    // one row.
    const int patient = tables.value("INSERT INTO Patient (NOM) VALUES ('MARTIN') RETURNING PK_PAT")
                            .toInt();
    QVERIFY(patient > 0);

    prepareProgram(dir);
    TF_Data data;
    QVERIFY(!data.EndRequested());
    QCOMPARE(data.tPat->RecordCount(), 1);
    // A trial with its samples, stored and read back through the data layer.
    const SwayTrace samples{{0, 1.5f, -2.0f}, {10, 1.25f, -1.75f}};
    const QVariantMap row{{"DATE_JEU", "03/04/2025"}, {"TIME", "10:00:00"}, {"FK_PAT", patient},
                          {"TYPE", 1},                {"NIVEAU", "L1"},      {"SCORE", "42"}};
    // InDatabase means the trial reached the server rather than being kept on the workstation.
    QCOMPARE(data.StoreTrial(row, samples, 0.5), TF_Data::TrialStored::InDatabase);
    // The join proves the sample row is linked to the trial; NB 2 matches the two samples stored.
    QSqlQuery read = data.DB->Execute(
        QStringLiteral("SELECT j.SCORE, s.NB FROM Jeu j JOIN Sway s ON s.FK_JEU = j.PK_JEU "
                       "WHERE j.FK_PAT = ?"),
        [&](QSqlQuery& q) { q.addBindValue(patient); });
    QVERIFY(read.next());
    QCOMPARE(read.value(0).toString(), QStringLiteral("42"));
    QCOMPARE(read.value(1).toInt(), 2);
    // Releases the result set before the statements below run on the same connection.
    read = QSqlQuery();
    // Confirms the program's own session is logged in as the role and not as the owner.
    QCOMPARE(tables.value("SELECT usename FROM pg_stat_activity WHERE pid = " +
                          QString::number(data.DB->ServerProcessId()))
                 .toString(),
             role.name());

    // The server refuses the role anything else.
    for (const QString& statement :
         {QStringLiteral("DROP TABLE Jeu"), QStringLiteral("ALTER TABLE Jeu ADD COLUMN X INTEGER"),
          QStringLiteral("CREATE TABLE Other (X INTEGER)"), QStringLiteral("TRUNCATE Patient")}) {
        // Run straight on the QSqlDatabase so the server's refusal is seen unaltered, then mapped
        // by ThrowSqlError.
        QSqlQuery query(data.DB->Sql());
        QVERIFY2(!query.exec(statement), qPrintable(statement + " was allowed"));
        // 42501: insufficient privilege, which the data layer reports as such.
        QCOMPARE(query.lastError().nativeErrorCode(), QStringLiteral("42501"));
        try {
            ThrowSqlError(query.lastError());
        } catch (const EDBEngineError& error) {
            QCOMPARE(error.ErrorCode(), EngineCode::NotPermitted);
        }
    }
    // One trial remains and jeu still exists, so the refused DROP and TRUNCATE changed nothing;
    // the name is lowercase because PostgreSQL folds unquoted identifiers.
    QCOMPARE(tables.value("SELECT COUNT(*) FROM Jeu").toInt(), 1);
    QVERIFY(tables.names().contains("jeu"));
}

void TestServerSecurity::grantCoversTablesTheUpgradeAdds()
{
    // A database of an earlier version: the upgrade adds the assessments'
    // tables before the grant, which covers them too.
    QCOMPARE(runTool({"init", m_dir->path(), "--server", m_server->conninfo(m_database)}).exitCode,
             0);
    DataFixture::ServerTables tables(*m_server, m_database);
    // Removing both tables makes the database look as it did before the assessments existed, so
    // the second init must add them back.
    QVERIFY(m_server->exec(m_database, {"DROP TABLE AssessmentTrial", "DROP TABLE Assessment"}));
    // The first init made QXDATA; deleting it lets the second init create its own alias.
    AliasRegistry().DeleteAlias(QStringLiteral("QXDATA"));
    PgTestRole role(*m_server);
    QVERIFY(role.ok());
    role.usedIn(m_database);
    QTemporaryDir second;
    // A second directory, since the first was already initialised.
    const ToolRun run = runTool({"init", second.path(), "--server", m_server->conninfo(m_database),
                                 "--workstation-role", role.name()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Every table, including the two just recreated, must grant all four rights while TRUNCATE
    // stays refused.
    for (const QString& table : {"assessment", "assessmenttrial", "jeu", "sway", "labyrinth"}) {
        for (const QString& right : {"SELECT", "INSERT", "UPDATE", "DELETE"})
            QVERIFY2(tables.value(QStringLiteral("SELECT has_table_privilege('%1', '%2', '%3')")
                                      .arg(role.name(), table, right))
                         .toBool(),
                     qPrintable(table + " " + right));
        QVERIFY(!tables.value(QStringLiteral("SELECT has_table_privilege('%1', '%2', 'TRUNCATE')")
                                  .arg(role.name(), table))
                     .toBool());
    }
    // Without CREATE on public the role cannot add tables, matching the refused CREATE TABLE in
    // the previous test.
    QVERIFY(!tables.value(QStringLiteral("SELECT has_schema_privilege('%1', 'public', 'CREATE')")
                              .arg(role.name()))
                 .toBool());
}

void TestServerSecurity::roleRefusalsChangeNothing_data()
{
    QTest::addColumn<QString>("role"); // empty: the owner itself
    QTest::addColumn<QString>("message");
    QTest::newRow("no such role") << "nobody_here" << Msg::tr(Msg::AdminRoleMissing).arg("nobody_here");
    QTest::newRow("the owner") << "" << QString();
}

void TestServerSecurity::roleRefusalsChangeNothing()
{
    QFETCH(QString, role);
    QFETCH(QString, message);
    // The owner's name is known only at run time, so this row's role and message are filled in
    // here.
    if (role.isEmpty()) {
        role = m_server->user();
        message = Msg::tr(Msg::AdminRoleTooStrong).arg(role);
    }
    const ToolRun run = runTool({"init", m_dir->path(), "--server", m_server->conninfo(m_database),
                                 "--workstation-role", role});
    // A refused role leaves no alias, no files and no tables on the server, so the role is checked
    // before any schema is created.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!AliasRegistry().IsAlias(QStringLiteral("QXDATA")));
    QVERIFY(QDir(m_dir->path()).isEmpty());
    QCOMPARE(DataFixture::ServerTables(*m_server, m_database).names(), QStringList());
}

QTEST_GUILESS_MAIN(TestServerSecurity)
#include "tst_serversecurity.moc"
