// Storing finished trials: two workstations ending a trial of one patient in
// the same second, and the queue of trials kept while the server was away,
// sent in order and once. On a SQLite file and on the PostgreSQL server.

#include "DataFixture.h"
#include "DataSet.h"
#include "Database.h"
#include "DbError.h"
#include "SwayBlob.h"
#include "SwayStore.h"
#include "TrialQueue.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// Builds a trace of count points in which point i holds i*10, i/4 and i/8, so samples(3) gives
// {0,0,0}, {10,0.25,0.125} and {20,0.5,0.25}. A count of 0 gives an empty trace. The tests only
// check how many samples come back.
SwayTrace samples(int count)
{
    SwayTrace trace;
    for (int i = 0; i < count; ++i)
        trace.push_back({i * 10, float(i) / 4, float(i) / 8});
    return trace;
}

// Builds a Jeu row as field name to value, always dated 07/08/2026 with TYPE 3. Workstation::store
// writes it straight into the table, and TrialQueue::Add keeps it for later sending.
QVariantMap trialRow(int patient, const QString& time, const QString& score,
                     const QString& level = QStringLiteral("Queue"))
{
    return {{QStringLiteral("DATE_JEU"), QStringLiteral("07/08/2026")},
            {QStringLiteral("TIME"), time},
            {QStringLiteral("FK_PAT"), patient},
            {QStringLiteral("TYPE"), 3},
            {QStringLiteral("NIVEAU"), level},
            {QStringLiteral("SCORE"), score}};
}

// One workstation: its own connection and trial table.
struct Workstation
{
    TDatabase db;
    TTable trials;

    // Connects to the fixture's server database or to its data directory, as the fixture runs.
    // Each Workstation has its own connection, so two of them contend like separate workstations.
    explicit Workstation(const DataFixture& fx)
    {
        if (fx.onServer())
            db.OpenServer(fx.server()->aliasParams(fx.serverDatabase()));
        else
            db.OpenDirectory(fx.dataDir());
        trials.SetDatabase(&db);
        trials.SetTableName(QLatin1String(Tables::Jeu));
    }

    // Opens the table, appends a row, sets every field named in the row, then lets
    // PostTrialWithSway store the trial with its trace at scale 0.0. Returns the key it was given.
    int store(const QVariantMap& row, const SwayTrace& trace)
    {
        trials.Open();
        trials.Append();
        for (auto field = row.cbegin(); field != row.cend(); ++field)
            trials.FieldByName(field.key())->SetValue(field.value());
        // The table is closed whether the post succeeds or throws. The exception is rethrown, so a
        // caller such as noFreeSecondIsRefused still sees the EDBEngineError.
        try {
            const int key = PostTrialWithSway(trials, trace, 0.0);
            trials.Close();
            return key;
        } catch (...) {
            trials.Close();
            throw;
        }
    }
};

} // namespace

class TestTrialStore : public QObject
{
    Q_OBJECT

private slots:
    // Hands m_home, a temporary directory owned by the test object, to UsePrivateAliasRegistry
    // before any test runs.
    void initTestCase() { UsePrivateAliasRegistry(m_home); }
    void nextTrialSecond_data();
    void nextTrialSecond();
    void twoWorkstationsSameSecond();
    void noFreeSecondIsRefused();
    void queueSentInOrderOnce();
    void queueStopsAtRefusedTrial();
    void queueWithoutScalesKeepsItsTrials();

private:
    QTemporaryDir m_home;
};

// One second is added, with a carry into the minute and the hour. The separator is kept and a
// one-digit hour comes back padded to two digits. There is no result for the day's last second,
// text that is not a time, a minute of 61, or an empty string.
void TestTrialStore::nextTrialSecond_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("next");
    QTest::newRow("second") << "10:00:00" << "10:00:01";
    QTest::newRow("minute") << "10:00:59" << "10:01:00";
    QTest::newRow("hour") << "09:59:59" << "10:00:00";
    QTest::newRow("locale separator kept") << "14.30.05" << "14.30.06";
    QTest::newRow("one-digit hour") << "9:05:09" << "09:05:10";
    QTest::newRow("day's last second") << "23:59:59" << "";
    QTest::newRow("no time") << "soon" << "";
    QTest::newRow("no second") << "10:61:00" << "";
    QTest::newRow("empty") << "" << "";
}

void TestTrialStore::nextTrialSecond()
{
    QFETCH(QString, time);
    QFETCH(QString, next);
    // value_or turns "no result" into an empty string, so those rows compare against "".
    QCOMPARE(NextTrialSecond(time).value_or(QString()), next);
}

// Both workstations store a trial at 12:00:00. The first keeps 12:00:00. The second finds that
// second taken and 12:00:01 held by the fixture's trial, so it lands on 12:00:02, for three rows
// in all.
void TestTrialStore::twoWorkstationsSameSecond()
{
    DataFixture fx;
    const int patient = fx.addPatient(QStringLiteral("SAME"));
    Workstation one(fx);
    Workstation two(fx);
    // A third trial holds the next second already: the later one moves on
    // past it.
    fx.addTrial(patient, 1, QStringLiteral("07/08/2026"), QStringLiteral("12:00:01"));

    // The different scores and sample counts (30 and 40) show which stored trial and which Sway
    // blob belong to which workstation.
    const int first = one.store(trialRow(patient, QStringLiteral("12:00:00"), QStringLiteral("5")),
                                samples(30));
    const int second = two.store(trialRow(patient, QStringLiteral("12:00:00"), QStringLiteral("6")),
                                 samples(40));
    QVERIFY(first != second);
    QCOMPARE(fx.exec(QStringLiteral("SELECT TIME FROM Jeu WHERE PK_JEU = %1").arg(first)).toString(),
             QStringLiteral("12:00:00"));
    QCOMPARE(fx.exec(QStringLiteral("SELECT TIME FROM Jeu WHERE PK_JEU = %1").arg(second)).toString(),
             QStringLiteral("12:00:02"));
    // Both traces are read through the first workstation's connection, including the one the
    // second workstation stored.
    QCOMPARE(LoadSway(one.db, first).size(), std::size_t(30));
    QCOMPARE(LoadSway(one.db, second).size(), std::size_t(40));
    QCOMPARE(fx.count(QStringLiteral("Jeu")), 3);
}

// Fills MaxTrialSecondsMoved+1 consecutive seconds from 15:00:00; with a limit of 3, that would be
// 15:00:00 to 15:00:03. A new trial at 15:00:00 then has nowhere to move and must fail with a key
// violation.
void TestTrialStore::noFreeSecondIsRefused()
{
    DataFixture fx;
    const int patient = fx.addPatient(QStringLiteral("FULL"));
    QDateTime at(QDate(2026, 8, 7), QTime(15, 0, 0));
    // The loop bound is inclusive, so seconds 0 through MaxTrialSecondsMoved are all taken.
    for (int second = 0; second <= MaxTrialSecondsMoved; ++second)
        fx.addTrial(patient, 1, QStringLiteral("07/08/2026"),
                    at.addSecs(second).time().toString(QStringLiteral("hh:mm:ss")));
    Workstation one(fx);
    try {
        one.store(trialRow(patient, QStringLiteral("15:00:00"), QStringLiteral("9")), samples(3));
        QFAIL("a trial was stored beyond the seconds it may move");
    } catch (const EDBEngineError& error) {
        QCOMPARE(error.ErrorCode(), EngineCode::KeyViolation);
    }
    QCOMPARE(fx.count(QStringLiteral("Jeu")), MaxTrialSecondsMoved + 1);
    // No Sway row is left behind for the refused trial.
    QCOMPARE(fx.count(QStringLiteral("Sway")), 0);
}

void TestTrialStore::queueSentInOrderOnce()
{
    DataFixture fx;
    const int patient = fx.addPatient(QStringLiteral("QUEUED"));
    TrialQueue queue(fx.inst.filePath(QLatin1String(TrialQueueFileName)));
    QCOMPARE(queue.Count(), 0);
    // The queue file appears only with the first Add.
    QVERIFY(!QFileInfo::exists(queue.FileName())); // nothing made before a trial waits

    // The trials are held in three ways: scale 0.5 with 10 samples, scale 0.5 with no samples, and
    // scale 0.0 with 12 samples.
    queue.Add(trialRow(patient, QStringLiteral("08:00:00"), QStringLiteral("1")), samples(10), 0.5);
    queue.Add(trialRow(patient, QStringLiteral("08:05:00"), QStringLiteral("2")), SwayTrace(), 0.5);
    queue.Add(trialRow(patient, QStringLiteral("08:10:00"), QStringLiteral("3")), samples(12), 0.0);
    QCOMPARE(queue.Count(), 3);
    // The queue file may carry no read or write bits for group or others.
    QCOMPARE(QFileInfo(queue.FileName()).permissions() &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                  QFileDevice::WriteOther),
             QFileDevice::Permissions());
    // The second was stored already: the program ended between storing it
    // and forgetting it.
    fx.addTrial(patient, 3, QStringLiteral("07/08/2026"), QStringLiteral("08:05:00"),
                QStringLiteral("Queue"), QStringLiteral("2"));

    Workstation one(fx);
    const QueueSendResult result = SendQueuedTrials(one.db, queue);
    QCOMPARE(result.error, QString());
    // The trial already in the table still counts as sent, but it is not inserted a second time.
    QCOMPARE(result.sent, 3);
    QCOMPARE(result.left, 0);
    QCOMPARE(queue.Count(), 0);
    const QVariantList scores =
        fx.column(QStringLiteral("SELECT SCORE FROM Jeu ORDER BY PK_JEU"));
    // Ordered by key, score 2 comes first because the fixture inserted it before sending. Scores 1
    // and 3 follow in the order they were queued.
    QCOMPARE(scores, (QVariantList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}));
    // Two Sway rows: the trial queued with an empty trace gets none.
    QCOMPARE(fx.count(QStringLiteral("Sway")), 2);
    // Each with the scale it was recorded in.
    QCOMPARE(fx.column(QStringLiteral("SELECT CM_PER_UNIT FROM Sway ORDER BY FK_JEU")),
             (QVariantList{0.5, 0.0}));

    // Sending again stores nothing twice.
    QCOMPARE(SendQueuedTrials(one.db, queue).sent, 0);
    // Jeu still holds 3 rows after the second send.
    QCOMPARE(fx.count(QStringLiteral("Jeu")), 3);
}

void TestTrialStore::queueStopsAtRefusedTrial()
{
    DataFixture fx;
    const int patient = fx.addPatient(QStringLiteral("STOP"));
    TrialQueue queue(fx.inst.filePath(QLatin1String(TrialQueueFileName)));
    queue.Add(trialRow(patient, QStringLiteral("09:00:00"), QStringLiteral("1")), samples(5), 0.0);
    // A level name longer than the column takes: refused by the table.
    queue.Add(
        trialRow(patient, QStringLiteral("09:01:00"), QStringLiteral("2"), QString(300, u'x')),
        samples(5), 0.0);
    // This third trial is valid but comes after the refused one.
    queue.Add(trialRow(patient, QStringLiteral("09:02:00"), QStringLiteral("3")), samples(5), 0.0);

    Workstation one(fx);
    const QueueSendResult result = SendQueuedTrials(one.db, queue);
    QCOMPARE(result.sent, 1);
    QCOMPARE(result.left, 2);
    QVERIFY(!result.error.isEmpty());
    // Sending stops at the refused trial, so only the first is stored and the valid third trial is
    // not.
    QCOMPARE(fx.count(QStringLiteral("Jeu")), 1);
    // Nothing is dropped: the refused trial and the one after it still wait.
    const QList<QueuedTrial> left = queue.Entries();
    QCOMPARE(left.size(), 2);
    // The first entry still waiting is the refused trial (score 2). The one after it keeps its 5
    // samples.
    QCOMPARE(left[0].row.value(QStringLiteral("SCORE")).toString(), QStringLiteral("2"));
    QCOMPARE(left[1].samples.size(), std::size_t(5));
}

void TestTrialStore::queueWithoutScalesKeepsItsTrials()
{
    DataFixture fx;
    const int patient = fx.addPatient(QStringLiteral("EARLIER"));
    const QString file = fx.inst.filePath(QLatin1String(TrialQueueFileName));
    // A queue as the version before kept it: no scale with the samples.
    {
        // A named connection leaves Qt's default connection alone. The block scope destroys db and
        // query before removeDatabase, which Qt warns about while a connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "earlier");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("CREATE TABLE Pending (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "QueuedAt TEXT NOT NULL, Row TEXT NOT NULL, Samples BLOB)"));
        QVERIFY(query.prepare("INSERT INTO Pending (QueuedAt, Row, Samples) VALUES (?, ?, ?)"));
        // Each entry is stored as its queue time, the row as compact JSON, and the encoded
        // samples, with no scale column.
        query.addBindValue(QStringLiteral("2026-08-07T07:00:00.000Z"));
        query.addBindValue(QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(
                              trialRow(patient, QStringLiteral("07:00:00"), QStringLiteral("1"))))
                .toJson(QJsonDocument::Compact)));
        query.addBindValue(EncodeSwaySamples(samples(4)));
        QVERIFY(query.exec());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));

    // TrialQueue reads the earlier file: the old entry comes back with no cmPerUnit, while the
    // entry just added keeps 1.5.
    TrialQueue queue(file);
    queue.Add(trialRow(patient, QStringLiteral("07:05:00"), QStringLiteral("2")), samples(6), 1.5);
    const QList<QueuedTrial> entries = queue.Entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].samples.size(), std::size_t(4));
    QVERIFY(!entries[0].cmPerUnit);
    QCOMPARE(entries[1].cmPerUnit, std::optional<double>(1.5));

    Workstation one(fx);
    // Both trials are sent. The old one is stored with a null CM_PER_UNIT and the new one with
    // 1.5.
    QCOMPARE(SendQueuedTrials(one.db, queue).sent, 2);
    // The earlier trial takes the device INI's scale when read, as the
    // samples that version stored.
    const QVariantList scales =
        fx.column(QStringLiteral("SELECT CM_PER_UNIT FROM Sway ORDER BY FK_JEU"));
    QCOMPARE(scales.size(), 2);
    QVERIFY(scales[0].isNull());
    QCOMPARE(scales[1].toDouble(), 1.5);
}

VELUNOR_BOTH_BACKENDS_MAIN(TestTrialStore)
#include "tst_trialstore.moc"
