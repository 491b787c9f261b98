// A workstation whose database server goes away: a connection ended between
// the statements of a stored trial, a result cut short, the first action
// after a restart, and a trial that ends while the server is down. Every
// trial is stored whole, once, or kept on the workstation; none is reported
// stored that is not. On a PostgreSQL server of the test's own, which it
// stops and starts.

#include "AdminTool.h"
#include "DataFixture.h"
#include "DataSet.h"
#include "Database.h"
#include "DbError.h"
#include "MessageTable.h"
#include "SwayStore.h"
#include "TrialQueue.h"

#include <QProcess>
#include <csignal>

namespace {

SwayTrace someSamples(int count = 50)
{
    SwayTrace trace;
    for (int i = 0; i < count; ++i)
        trace.push_back({i * 20, float(i), float(-i)});
    return trace;
}

void appendTrial(TTable& trials, int patient, const QString& time, const QString& score)
{
    trials.Append();
    trials.FieldByName(QStringLiteral("DATE_JEU"))->SetAsString(QStringLiteral("05/06/2026"));
    trials.FieldByName(QStringLiteral("TIME"))->SetAsString(time);
    trials.FieldByName(QStringLiteral("FK_PAT"))->SetAsInteger(patient);
    trials.FieldByName(QStringLiteral("TYPE"))->SetAsInteger(2);
    trials.FieldByName(QStringLiteral("NIVEAU"))->SetAsString(QStringLiteral("Cut"));
    trials.FieldByName(QStringLiteral("SCORE"))->SetAsString(score);
}

// Ends the server session of `db` from another connection just before the
// first statement that begins with `prefix`, once armed.
class SessionCutter
{
public:
    SessionCutter(const PgTestServer& server, const QString& database)
    {
        TDatabase::BeforeStatement = [this, &server, database](const TDatabase& db,
                                                              const QString& sql) {
            if (m_prefix.isEmpty() || !sql.trimmed().startsWith(m_prefix, Qt::CaseInsensitive))
                return;
            m_prefix.clear();
            // Waits until the session is gone, so that the statement meets
            // the closed connection and not a dying one.
            server.exec(database, {QStringLiteral("SELECT pg_terminate_backend(%1, 10000)")
                                       .arg(db.ServerProcessId())});
            ++m_cuts;
        };
    }
    ~SessionCutter() { TDatabase::BeforeStatement = nullptr; }
    SessionCutter(const SessionCutter&) = delete;
    SessionCutter& operator=(const SessionCutter&) = delete;

    void arm(const QString& prefix) { m_prefix = prefix; }
    int cuts() const { return m_cuts; }

private:
    QString m_prefix;
    int m_cuts = 0;
};

} // namespace

class TestServerFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void sessionEndsDuringStore_data();
    void sessionEndsDuringStore();
    void resultCutShortIsAnError();
    void firstActionAfterRestart();
    void trialEndingWhileServerDownIsKept();

private:
    int countRows(const QString& sql) const
    {
        return DataFixture::ServerTables(*m_server, m_database).value(sql).toInt();
    }

    QTemporaryDir m_home;
    std::unique_ptr<PgOwnServer> m_own;
    std::optional<PgTestServer> m_server;
    QString m_database;
    int m_patient = 0;
};

void TestServerFaults::initTestCase()
{
    UsePrivateAliasRegistry(m_home);
    if (!PgTestServer::Find())
        QSKIP("no PostgreSQL test server (VELUNOR_PG_ENV)");
    m_own = std::make_unique<PgOwnServer>(QStringLiteral(PG_SERVER_SCRIPT));
    QVERIFY(m_own->run(QStringLiteral("start")));
    m_server = m_own->server();
    QVERIFY(m_server);
    m_database = m_server->createDatabase();
    QVERIFY(!m_database.isEmpty());
    TDatabase db;
    db.OpenServer(m_server->aliasParams(m_database));
    QSqlDatabase sql = db.Sql();
    CreateSchema(sql);
    QVERIFY(m_server->exec(m_database, {QStringLiteral("INSERT INTO Patient (NOM, SEXE) VALUES ('CUT', 'F')")}));
    m_patient = countRows(QStringLiteral("SELECT MAX(PK_PAT) FROM Patient"));
}

void TestServerFaults::cleanupTestCase()
{
    m_own.reset();
}

void TestServerFaults::init()
{
    QVERIFY(m_server->exec(m_database, {QStringLiteral("DELETE FROM Sway"),
                                        QStringLiteral("DELETE FROM Jeu")}));
}

void TestServerFaults::sessionEndsDuringStore_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("stored");
    // BEGIN writes nothing: the connection is opened again and the trial
    // stored. From the first write on, the session held the transaction.
    QTest::newRow("BEGIN") << QStringLiteral("BEGIN") << true;
    QTest::newRow("trial row") << QStringLiteral("INSERT INTO Jeu") << false;
    QTest::newRow("view read again") << QStringLiteral("SELECT") << false;
    QTest::newRow("old samples cleared") << QStringLiteral("DELETE FROM Sway") << false;
    QTest::newRow("samples") << QStringLiteral("INSERT INTO Sway") << false;
    QTest::newRow("COMMIT") << QStringLiteral("COMMIT") << false;
}

void TestServerFaults::sessionEndsDuringStore()
{
    QFETCH(QString, before);
    QFETCH(bool, stored);
    TDatabase db;
    db.OpenServer(m_server->aliasParams(m_database));
    TTable trials;
    trials.SetDatabase(&db);
    trials.SetTableName(QLatin1String(Tables::Jeu));
    trials.Open();
    appendTrial(trials, m_patient, QStringLiteral("10:00:00"), QStringLiteral("1"));

    SessionCutter cutter(*m_server, m_database);
    cutter.arm(before);
    bool told = false;
    try {
        PostTrialWithSway(trials, someSamples(), 0.0);
        told = true;
    } catch (const EDBEngineError& error) {
        QCOMPARE(error.ErrorCode(), EngineCode::ServerLost);
        QVERIFY2(error.message().startsWith(
                     Msg::tr(Msg::DatabaseServerLost).section(QLatin1Char(':'), 0, 0)),
                 qPrintable(error.message()));
    }
    QCOMPARE(cutter.cuts(), 1);
    QCOMPARE(told, stored);
    // What the program said is what the server holds: the trial with its
    // samples, or nothing at all.
    QCOMPARE(countRows(QStringLiteral("SELECT COUNT(*) FROM Jeu")), stored ? 1 : 0);
    QCOMPARE(countRows(QStringLiteral("SELECT COUNT(*) FROM Sway")), stored ? 1 : 0);
    QCOMPARE(countRows(QStringLiteral("SELECT COUNT(*) FROM Sway WHERE FK_JEU NOT IN "
                                      "(SELECT PK_JEU FROM Jeu)")),
             0);
    QVERIFY(!db.InTransaction());

    // The next trial goes through a new connection, whole.
    trials.Close();
    trials.Open();
    appendTrial(trials, m_patient, QStringLiteral("10:05:00"), QStringLiteral("2"));
    const int key = PostTrialWithSway(trials, someSamples(7), 0.0);
    QCOMPARE(LoadSway(db, key).size(), std::size_t(7));
}

void TestServerFaults::resultCutShortIsAnError()
{
    TDatabase db;
    db.OpenServer(m_server->aliasParams(m_database));
    TQuery query;
    query.SetDatabase(&db);
    // Rows come one by one, and the statement is ended after some of them:
    // the caller must learn that the list is incomplete.
    query.SetSQL(QStringLiteral("SELECT set_config('statement_timeout', '400', false)"));
    query.Open();
    query.Close();
    query.SetSQL(QStringLiteral("SELECT g, pg_sleep(0.02) FROM generate_series(1, 200) g"));
    try {
        query.Open();
        QFAIL(qPrintable(QStringLiteral("%1 of 200 rows read without an error")
                             .arg(query.RecordCount())));
    } catch (const EDBEngineError& error) {
        QVERIFY2(error.message().contains(QLatin1String("timeout")) ||
                     error.message().contains(QLatin1String("cancel")),
                 qPrintable(error.message()));
    }
    QVERIFY(!query.Active());
}

void TestServerFaults::firstActionAfterRestart()
{
    AliasRegistry().DeleteAlias(QStringLiteral("IDLE"));
    AliasRegistry().AddServerAlias(QStringLiteral("IDLE"), m_server->aliasParams(m_database));
    TDatabase db;
    db.SetAliasName(QStringLiteral("IDLE"));
    db.Open();
    TTable trials;
    trials.SetDatabase(&db);
    trials.SetTableName(QLatin1String(Tables::Jeu));
    trials.SetFilter(QStringLiteral("FK_PAT=") + QString::number(m_patient));
    trials.SetFiltered(true);
    trials.Open();
    trials.Close();
    QVERIFY(m_server->exec(m_database, {QStringLiteral("INSERT INTO Jeu (DATE_JEU, TIME, FK_PAT, "
                                                       "TYPE, NIVEAU, SCORE) VALUES ('05/06/2026', "
                                                       "'11:00:00', %1, 1, 'L', '3')")
                                            .arg(m_patient)}));

    // The workstation sits idle while the server restarts.
    QVERIFY(m_own->run(QStringLiteral("halt")));
    QVERIFY(m_own->run(QStringLiteral("resume")));

    // Its first action, listing a history, just works.
    trials.Open();
    QCOMPARE(trials.RecordCount(), 1);
    trials.Close();
    // So does a single read outside any dataset.
    QCOMPARE(HasSway(db, 1), false);
}

void TestServerFaults::trialEndingWhileServerDownIsKept()
{
    TestInstallation inst;
    inst.write(QStringLiteral("ostrav.ini"), "[Main]\r\nCreateAlias=0\r\n");
    AliasRegistry().DeleteAlias(QStringLiteral("QXDATA"));
    AliasRegistry().AddServerAlias(QStringLiteral("QXDATA"), m_server->aliasParams(m_database));
    const QString queueFile = inst.filePath(QLatin1String(TrialQueueFileName));

    const auto keeper = [&](const QString& score, bool hold) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{inst.path(), QString::number(m_patient), score};
        if (hold)
            args << QStringLiteral("hold");
        process->start(QStringLiteral(TRIAL_KEEPER), args);
        return process;
    };
    const auto answer = [](QProcess& process) {
        for (int waited = 0; waited < 600 && !process.canReadLine(); ++waited)
            process.waitForReadyRead(100);
        return QString::fromUtf8(process.readLine()).trimmed();
    };

    {
        // A workstation runs a trial; the server stops under it.
        const auto first = keeper(QStringLiteral("41"), true);
        QCOMPARE(answer(*first), QStringLiteral("ready"));
        QVERIFY(m_own->run(QStringLiteral("halt")));
        // The trial ends: kept on the workstation before the therapist is
        // told; then the program dies before it can send it.
        first->write("end\n");
        QCOMPARE(answer(*first), QStringLiteral("kept"));
        QVERIFY(QFileInfo::exists(queueFile));
        QCOMPARE(QFileInfo(queueFile).permissions() &
                     (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        ::kill(pid_t(first->processId()), SIGKILL);
        QVERIFY(first->waitForFinished(10000));
    }
    const QList<QueuedTrial> waiting = TrialQueue(queueFile).Entries();
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(waiting.first().row.value(QStringLiteral("SCORE")).toString(), QStringLiteral("41"));
    QCOMPARE(waiting.first().samples.size(), std::size_t(200));

    // balvoro-admin lists it, and cannot send it while the server is away.
    const ToolRun listed = runTool({QStringLiteral("--dir"), inst.path(), QStringLiteral("queue")});
    QCOMPARE(listed.exitCode, 0);
    QVERIFY2(listed.out.contains(QLatin1String("10:11:12")) && listed.out.contains(QLatin1String("41")),
             qPrintable(listed.out));
    const ToolRun refused =
        runTool({QStringLiteral("--dir"), inst.path(), QStringLiteral("queue"), QStringLiteral("send")});
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(TrialQueue(queueFile).Count(), 1);

    // The server is back: the next start sends the kept trial first, then
    // stores its own.
    QVERIFY(m_own->run(QStringLiteral("resume")));
    const auto second = keeper(QStringLiteral("42"), false);
    QCOMPARE(answer(*second), QStringLiteral("ready"));
    QCOMPARE(TrialQueue(queueFile).Count(), 0); // sent as the program started
    second->write("end\n");
    QCOMPARE(answer(*second), QStringLiteral("stored"));
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitCode(), 0);

    QCOMPARE(TrialQueue(queueFile).Count(), 0);
    const auto scores = DataFixture::ServerTables(*m_server, m_database)
                            .column(QStringLiteral("SELECT SCORE FROM Jeu ORDER BY PK_JEU"));
    // The kept one once, the new one (a second later: same patient, same
    // moment) after it.
    QCOMPARE(scores, (QVariantList{QStringLiteral("41"), QStringLiteral("42")}));
    QCOMPARE(countRows(QStringLiteral("SELECT COUNT(*) FROM Sway s JOIN Jeu j ON j.PK_JEU = s.FK_JEU "
                                      "WHERE s.NB = 200")),
             2);

    // Sending again finds nothing left to send.
    const ToolRun again =
        runTool({QStringLiteral("--dir"), inst.path(), QStringLiteral("queue"), QStringLiteral("send")});
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(countRows(QStringLiteral("SELECT COUNT(*) FROM Jeu")), 2);
}

QTEST_GUILESS_MAIN(TestServerFaults)
#include "tst_serverfaults.moc"
