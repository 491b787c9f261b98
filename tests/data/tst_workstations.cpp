// Workstations sharing one database: program processes that store trials
// at the same moment, one of them killed in the middle, and the server
// going away and coming back under a running program. Run on a SQLite file
// two programs share and on the test run's PostgreSQL server; the server's
// own absence is proven on a server of the test's own.

#include "DataFixture.h"
#include "DataSet.h"
#include "Database.h"
#include "DbError.h"
#include "MessageTable.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>

namespace {

struct Appender
{
    QProcess process;

    void start(const DataFixture& fx, qint64 firstSecond, int count, int patient)
    {
        process.setProgram(QStringLiteral(TRIAL_APPENDER));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{fx.inst.path(), QString::number(firstSecond)};
        if (count > 0)
            args << QString::number(count) << QString::number(patient);
        else
            args << QStringLiteral("1000000") << QString::number(patient);
        process.setArguments(args);
        process.start();
    }

    // The keys whose post had returned: whole lines only.
    QList<int> confirmed()
    {
        QList<int> keys;
        const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            keys << lines[i].toInt();
        return keys;
    }
};

QSet<int> storedKeys(const DataFixture& fx, const QString& where = QStringLiteral("1=1"))
{
    QSet<int> keys;
    for (const QVariant& key : fx.column(QStringLiteral("SELECT PK_JEU FROM Jeu WHERE ") + where))
        keys.insert(key.toInt());
    return keys;
}

// Two patients, a plate, and the installation a workstation of the
// fixture's database.
QPair<int, int> twoPatientWorkstation(const DataFixture& fx)
{
    const int first = fx.addPatient(QStringLiteral("FIRST"));
    const int second = fx.addPatient(QStringLiteral("SECOND"));
    fx.addPlate(QStringLiteral("PLT2020A"), 48);
    fx.inst.write(QStringLiteral("Steplink.ini"), "[Plate]\nName=PLT2020A\n");
    fx.makeWorkstation();
    return {first, second};
}

} // namespace

class TestWorkstations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateAliasRegistry(m_home); }
    void twoWorkstationsAppendAtOnce();
    void killedWorkstationLosesNothingOtherGoesOn();
    void serverGoneAndBack();

private:
    QTemporaryDir m_home;
};

void TestWorkstations::twoWorkstationsAppendAtOnce()
{
    constexpr int Trials = 500;
    DataFixture fx;
    const auto [first, second] = twoPatientWorkstation(fx);

    Appender a;
    Appender b;
    a.start(fx, 0, Trials, first);
    b.start(fx, 0, Trials, second);
    for (Appender* run : {&a, &b}) {
        QVERIFY(run->process.waitForFinished(240000));
        QCOMPARE(run->process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run->process.exitCode(), 0);
    }
    const QList<int> keysA = a.confirmed();
    const QList<int> keysB = b.confirmed();
    QCOMPARE(keysA.size(), Trials);
    QCOMPARE(keysB.size(), Trials);

    // Every trial stored once, under the key its workstation was told.
    QSet<int> told(keysA.cbegin(), keysA.cend());
    told.unite(QSet<int>(keysB.cbegin(), keysB.cend()));
    QCOMPARE(told.size(), 2 * Trials);
    QCOMPARE(fx.count(QStringLiteral("Jeu")), 2 * Trials);
    QCOMPARE(storedKeys(fx), told);
    QCOMPARE(storedKeys(fx, QStringLiteral("FK_PAT = %1").arg(first)),
             QSet<int>(keysA.cbegin(), keysA.cend()));
    QCOMPARE(storedKeys(fx, QStringLiteral("FK_PAT = %1").arg(second)),
             QSet<int>(keysB.cbegin(), keysB.cend()));
}

void TestWorkstations::killedWorkstationLosesNothingOtherGoesOn()
{
    constexpr int Trials = 300;
    DataFixture fx;
    const auto [first, second] = twoPatientWorkstation(fx);

    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);

    Appender killed;
    Appender survivor;
    killed.start(fx, 0, 0, first);
    survivor.start(fx, 0, Trials, second);
    QVERIFY(killed.process.waitForStarted(10000));

    // Killed while both are storing.
    const int lifetime = random.bounded(150, 700);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < lifetime && killed.process.state() == QProcess::Running)
        killed.process.waitForReadyRead(qMax(1, int(lifetime - clock.elapsed())));
    QCOMPARE(killed.process.state(), QProcess::Running);
    killed.process.kill(); // SIGKILL
    QVERIFY(killed.process.waitForFinished(10000));
    QCOMPARE(killed.process.exitStatus(), QProcess::CrashExit);

    QVERIFY(survivor.process.waitForFinished(240000));
    QCOMPARE(survivor.process.exitCode(), 0);
    const QList<int> survived = survivor.confirmed();
    QCOMPARE(survived.size(), Trials);
    QCOMPARE(storedKeys(fx, QStringLiteral("FK_PAT = %1").arg(second)),
             QSet<int>(survived.cbegin(), survived.cend()));

    const QList<int> confirmed = killed.confirmed();
    const QSet<int> stored = storedKeys(fx, QStringLiteral("FK_PAT = %1").arg(first));
    for (const int key : confirmed)
        QVERIFY2(stored.contains(key), qPrintable(QStringLiteral("trial %1 lost").arg(key)));
    QVERIFY(stored.size() <= confirmed.size() + 1); // at most the one in flight
    qInfo("killed after %lld confirmed trials", qlonglong(confirmed.size()));
}

void TestWorkstations::serverGoneAndBack()
{
    if (CurrentBackend() != DataBackend::PostgreSQL)
        QSKIP("a database file has no server to lose");
    // The own server's password file stands in for the run's only here.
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

    AliasRegistry().DeleteAlias(QStringLiteral("GONE"));
    AliasRegistry().AddServerAlias(QStringLiteral("GONE"), server->aliasParams(database));
    TDatabase db;
    db.SetAliasName(QStringLiteral("GONE"));
    db.Open();
    {
        QSqlDatabase sql = db.Sql();
        CreateSchema(sql);
    }
    TTable trials;
    trials.SetDatabase(&db);
    trials.SetTableName(QLatin1String(Tables::Jeu));
    trials.Open();
    trials.Close();

    QVERIFY(own.run(QStringLiteral("halt")));
    // Each action fails with a clear error and does not hang: the first on
    // the broken connection, the next on the refused new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QElapsedTimer clock;
        clock.start();
        try {
            trials.Open();
            QFAIL("a table opened on a stopped server");
        } catch (const EDBEngineError& error) {
            qInfo("attempt %d, %lld ms: %s", attempt, clock.elapsed(),
                  qPrintable(error.message()));
            QVERIFY2(error.message().startsWith(
                         Msg::tr(Msg::DatabaseServerLost).section(QLatin1Char(':'), 0, 0)),
                     qPrintable(error.message()));
        }
        QVERIFY2(clock.elapsed() < 20000, "hung on the stopped server");
        QVERIFY(!trials.Active());
    }

    QVERIFY(own.run(QStringLiteral("resume")));
    trials.Open(); // connected again
    trials.Append();
    trials.FieldByName(QStringLiteral("DATE_JEU"))->SetAsString(QStringLiteral("01/02/2026"));
    trials.FieldByName(QStringLiteral("TIME"))->SetAsString(QStringLiteral("10:00:00"));
    trials.FieldByName(QStringLiteral("FK_PAT"))->SetAsInteger(1);
    trials.FieldByName(QStringLiteral("SCORE"))->SetAsString(QStringLiteral("7"));
    trials.Post();
    QVERIFY(trials.FieldByName(QStringLiteral("PK_JEU"))->AsInteger() > 0);
    trials.Close();
    db.Close();
    server->dropDatabase(database);
}

VELUNOR_BOTH_BACKENDS_MAIN(TestWorkstations)
#include "tst_workstations.moc"
