// The balance assessments' tables on a real database file and on the test
// run's PostgreSQL server: made where a database lacks them, each trial
// stored with its assessment in one transaction and read back bit for bit,
// a condition's repetition replaced, a failure anywhere in the transaction
// leaving nothing, and an assessment deleted with its trials only.

#include "AssessmentStore.h"
#include "Data.h"
#include "DataFixture.h"
#include "Database.h"
#include "DbError.h"
#include "Define.h"
#include "MessageCapture.h"
#include "MessageTable.h"
#include "SwayBlob.h"
#include "SwayStore.h"

#include <QtTest>
#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <optional>

// Registered so that QTest::addColumn and QFETCH can carry these two types as row data.
Q_DECLARE_METATYPE(SwayTrace)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// A trial of `seconds` at 100 Hz: a read every 10 ms, now and then one a
// few milliseconds late, swaying around the plate's centre in bits no
// rounding would keep.
SwayTrace recording(int seconds, float phase = 0.0f)
{
    SwayTrace trace;
    const int count = seconds * 100;
    trace.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double t = i * 0.01;
        // Reads are 10 ms apart, except that each index with i % 13 == 5 comes 3 ms late: i = 5
        // gives 53 ms, i = 18 gives 183 ms. Dividing in float by 3 and by 7 fills the mantissas,
        // so any lossy storage would change the bits.
        trace.push_back({10 * i + (i % 13 == 5 ? 3 : 0),
                         float(0.37 + 1.3 * std::sin(t * 1.7 + phase)) / 3.0f,
                         float(-0.81 + 2.1 * std::cos(t * 0.9)) / 7.0f});
    }
    return trace;
}

// Doubles read back as they were written, not merely close.
bool sameDouble(double a, double b)
{
    // Comparing bit patterns tells -0.0 from 0.0 and treats a NaN as equal to itself, neither of
    // which == does.
    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

bool sameBits(const SwayTrace& a, const SwayTrace& b)
{
    // Sizes are checked first, so the loop can index both traces.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].TimeMs != b[i].TimeMs ||
            std::bit_cast<quint32>(a[i].X) != std::bit_cast<quint32>(b[i].X) ||
            std::bit_cast<quint32>(a[i].Y) != std::bit_cast<quint32>(b[i].Y))
            return false;
    }
    return true;
}

AssessmentRecord assessmentOf(int patient, const QString& date, const QString& time)
{
    // Key is left at its default, which the failure test shows is 0, so the first store of this
    // record inserts its row. The age is 67 years and 150 days counted as 150/365.
    AssessmentRecord a;
    a.PatientKey = patient;
    a.Date = date;
    a.Time = time;
    a.UserKey = 3;
    a.TrialSeconds = 60;
    a.Platform = QStringLiteral("Wii Balance Board");
    a.RateHz = 100.0;
    a.AgeYears = 67.0 + 150.0 / 365.0;
    return a;
}

// By default a trial holds one sample, so a trial can be stored without building a recording.
AssessmentTrialRecord trialOf(int condition, int repetition, SwayTrace samples = {{0, 1, 2}})
{
    AssessmentTrialRecord t;
    t.Condition = condition;
    t.Repetition = repetition;
    t.SecondsHeld = 60.0;
    t.Samples = std::move(samples);
    t.CmPerUnit = 0.0625;
    return t;
}

} // namespace

class TestAssessmentStore : public QObject
{
    Q_OBJECT

private slots:
    // All aliases of the run are kept in m_home, which lives as long as the test object, so the
    // user's own registry is never touched.
    void initTestCase() { UsePrivateAliasRegistry(m_home); }
    void init();
    void cleanup();

    void newDatabaseHasTheTables();
    void olderDatabaseGetsTheTablesAtOpening_data();
    void olderDatabaseGetsTheTablesAtOpening();
    void anotherWorkstationCreatingThemFirst();
    void storeAndReload_data();
    void storeAndReload();
    void storedTrialsReplaceOnlyTheirRepetition_data();
    void storedTrialsReplaceOnlyTheirRepetition();
    void failureInsideTheTransactionLeavesNothing_data();
    void failureInsideTheTransactionLeavesNothing();
    void trialOfADeletedAssessmentRefused();
    void damagedSamplesRefused_data();
    void damagedSamplesRefused();
    void deleteRemovesTheAssessmentAndItsTrialsOnly_data();
    void deleteRemovesTheAssessmentAndItsTrialsOnly();
    void listedOldestFirst_data();
    void listedOldestFirst();

private:
    // Starts the data module on the fixture's database as the program does.
    void prepareProgram();

    QTemporaryDir m_home;
    std::unique_ptr<DataFixture> m_fx;
    std::unique_ptr<TDatabase> m_db;
    int m_patient = 0;
};

// Called before every test function and data row: a fresh fixture database with one patient,
// registered as ASSESSDB, and m_db opened on it.
void TestAssessmentStore::init()
{
    m_fx = std::make_unique<DataFixture>();
    m_patient = m_fx->addPatient(QStringLiteral("MARTIN"));
    m_fx->registerAlias(QStringLiteral("ASSESSDB"));
    m_db = std::make_unique<TDatabase>();
    m_db->SetAliasName(QStringLiteral("ASSESSDB"));
    m_db->Open();
}

void TestAssessmentStore::cleanup()
{
    // BeforeStatement is a hook shared by every TDatabase; clearing it here means a test that
    // fails half-way cannot leave a hook that refers to its dead locals. The connection is closed
    // before the fixture it points at goes away.
    TDatabase::BeforeStatement = nullptr;
    m_db.reset();
    m_fx.reset();
}

void TestAssessmentStore::prepareProgram()
{
    // Sets the program's globals as a real start would: paths under the fixture's install folder,
    // with a trailing slash, and an alias created only when the database is a file. The
    // workstation files and the plate setting must exist before TF_Data opens. LogStart is needed
    // for the log file that the test reads afterwards.
    DefineReset();
    ExePath = m_fx->inst.path() + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String("Config/");
    AliasName = QStringLiteral("QXDATA");
    CreateAlias = !m_fx->onServer();
    m_fx->makeWorkstation();
    m_fx->inst.write("Steplink.ini", "[Plate]\r\nName=PLT2020A\r\n");
    LogStart();
}

void TestAssessmentStore::newDatabaseHasTheTables()
{
    // The fixture made the database as `balvoro-admin init` does.
    QVERIFY(m_db->TableExists(QStringLiteral("Assessment")));
    QVERIFY(m_db->TableExists(QStringLiteral("AssessmentTrial")));
    // An empty string means nothing was created; when tables are made, the function returns the
    // text that also goes to the log (see the rows on 433).
    QCOMPARE(CreateAssessmentTablesIfMissing(*m_db), QString());
    // The trial table can also be found under its lower-case file-style name.
    QCOMPARE(FindTable(QStringLiteral("assessmenttrial.db")), &AssessmentTrialTable());

    // A condition's repetition is held once, by the database itself.
    const int assessment =
        m_fx->exec(QStringLiteral(
                       "INSERT INTO Assessment (FK_PAT, DATE_ASSESS, TIME, FK_USE, TRIAL_SECONDS, "
                       "RATE_HZ, SKIPPED, FINISHED) VALUES (?, '2025-03-04', '10:00:00', 1, 60, "
                       "100, 0, 0)"),
                   {m_patient}, QStringLiteral("PK_ASSESS"))
            .toInt();
    const QString insert = QStringLiteral(
        "INSERT INTO AssessmentTrial (FK_ASSESS, COND, REPETITION, COMPLETED, SECONDS_HELD, NB, "
        "SAMPLES, CM_PER_UNIT) VALUES (?, 2, 1, 1, 60, 0, ?, 0)");
    const auto bind = [&](QSqlQuery& q) {
        q.addBindValue(assessment);
        q.addBindValue(EncodeSwaySamples({}));
    };
    // The raw insert stores an empty encoded trace with NB 0, bypassing the store functions. The
    // second identical insert has to fail with KeyViolation, which shows that the database itself
    // holds one row per assessment, condition and repetition.
    m_db->Execute(insert, bind);
    try {
        m_db->Execute(insert, bind);
        QFAIL("a second row of one repetition was stored");
    } catch (const EDBEngineError& error) {
        QCOMPARE(error.ErrorCode(), EngineCode::KeyViolation);
    }
}

void TestAssessmentStore::olderDatabaseGetsTheTablesAtOpening_data()
{
    // dropped lists the tables to remove, trials first; logged is the exact log line the first
    // start must write.
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QString>("logged");
    QTest::newRow("both missing") << QStringList{"AssessmentTrial", "Assessment"}
                                  << "assessment tables created: Assessment, AssessmentTrial";
    QTest::newRow("the trials' missing")
        << QStringList{"AssessmentTrial"} << "assessment tables created: AssessmentTrial";
}

void TestAssessmentStore::olderDatabaseGetsTheTablesAtOpening()
{
    QFETCH(QStringList, dropped);
    QFETCH(QString, logged);
    // The database as the previous version left it, with a trial and its
    // samples.
    m_db.reset();
    for (const QString& table : dropped)
        m_fx->exec(QStringLiteral("DROP TABLE ") + table);
    const int trial =
        m_fx->addTrial(m_patient, 1, QStringLiteral("01/02/2024"), QStringLiteral("10:00:00"));
    m_fx->addSway(trial, {{0, 5, 6}}, 0.5);
    prepareProgram();

    // The program starts twice. The first start creates the tables and stores a trial; the second
    // must find them. The log line still counts 1 after the second pass, so a start that creates
    // nothing logs nothing.
    for (const bool first : {true, false}) {
        MessageCapture messages;
        {
            TF_Data data;
            // Adding the tables must neither end the program nor show the user a message.
            QVERIFY(!data.EndRequested());
            QCOMPARE(messages.texts(), QStringList());
            QVERIFY(data.DB->TableExists(QStringLiteral("Assessment")));
            QVERIFY(data.DB->TableExists(QStringLiteral("AssessmentTrial")));
            if (first) {
                AssessmentRecord a = assessmentOf(m_patient, QStringLiteral("2025-03-04"),
                                                  QStringLiteral("10:00:00"));
                StoreAssessmentTrial(*data.DB, a, trialOf(0, 1));
                StoreAssessmentTrial(*data.DB, a, trialOf(0, 1));
                // Storing the same condition and repetition twice leaves one trial, not two.
                QCOMPARE(LoadAssessmentTrials(*data.DB, a.Key).size(), 1);
            }
        }
        const QStringList log =
            QString::fromUtf8(m_fx->inst.read("_mirado.log")).split(QStringLiteral("\r\n"));
        QCOMPARE(log.count(logged), 1);
    }
    // What was there stays as it was.
    QCOMPARE(m_fx->count(QStringLiteral("Jeu")), 1);
    QCOMPARE(m_fx->count(QStringLiteral("Sway")), 1);
    QCOMPARE(m_fx->count(QStringLiteral("Assessment")), 1);
    QCOMPARE(m_fx->count(QStringLiteral("AssessmentTrial")), 1);
}

void TestAssessmentStore::anotherWorkstationCreatingThemFirst()
{
    // Two workstations start after the update: the other one's tables
    // appear between this one's look and its own statements.
    m_fx->exec(QStringLiteral("DROP TABLE AssessmentTrial"));
    m_fx->exec(QStringLiteral("DROP TABLE Assessment"));
    TDatabase other;
    other.SetAliasName(QStringLiteral("ASSESSDB"));
    other.Open();
    QString otherDid;
    // The hook fires just before m_db's first CREATE statement and has the other connection create
    // both tables at that moment. The otherDid check makes it fire once, and the &db test ignores
    // the other connection's own statements.
    TDatabase::BeforeStatement = [&](const TDatabase& db, const QString& sql) {
        if (&db == m_db.get() && sql.startsWith(QLatin1String("CREATE")) && otherDid.isEmpty())
            otherDid = CreateAssessmentTablesIfMissing(other);
    };
    // Losing the race is not an error: this call reports that it created nothing and leaves no
    // transaction open.
    QCOMPARE(CreateAssessmentTablesIfMissing(*m_db), QString());
    TDatabase::BeforeStatement = nullptr;
    QCOMPARE(otherDid, QStringLiteral("assessment tables created: Assessment, AssessmentTrial"));
    QVERIFY(!m_db->InTransaction());

    AssessmentRecord a =
        assessmentOf(m_patient, QStringLiteral("2025-03-04"), QStringLiteral("10:00:00"));
    StoreAssessmentTrial(*m_db, a, trialOf(0, 1));
    // A trial stored through one connection is read through the other, so the tables the other
    // connection made are the ones both use.
    QCOMPARE(LoadAssessmentTrials(other, a.Key).size(), 1);
}

void TestAssessmentStore::storeAndReload_data()
{
    // keptScale is the scale expected back, which differs from cmPerUnit only for the NaN row.
    QTest::addColumn<std::optional<double>>("age");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("cmPerUnit");
    QTest::addColumn<double>("keptScale");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<double>("secondsHeld");
    QTest::addColumn<SwayTrace>("samples");
    QTest::newRow("60 s at 100 Hz, in centimetres")
        << std::optional<double>(67.0 + 150.0 / 365.0) << 100.0 << 0.0625 << 0.0625 << true << 60.0
        << recording(60);
    // The patient lost balance after 17.43 s; no birth date, no reference.
    QTest::newRow("lost balance, no birth date, sensor units")
        << std::optional<double>() << 50.0 << 0.0 << 0.0 << false << 17.43 << recording(17, 1.0f);
    // 1000/19 Hz, about 52.63, and a scale of 1/3 have no exact binary form, so only a bit-for-bit
    // round trip passes. The age is 18 years plus 1/365.
    QTest::newRow("a rate of the acquisition's period, an odd scale")
        << std::optional<double>(18.002739726027398) << 1000.0 / 19.0 << 1.0 / 3.0 << 1.0 / 3.0
        << true << 30.0 << recording(30, 2.0f);
    // Anything but a positive scale is none: sensor units.
    QTest::newRow("NaN scale") << std::optional<double>(40.5) << 100.0
                               << std::numeric_limits<double>::quiet_NaN() << 0.0 << true << 60.0
                               << recording(1);
    // A trial that ended at once has no samples and must still be stored and read back empty.
    QTest::newRow("lost balance at once: no sample")
        << std::optional<double>(86.0) << 100.0 << 0.25 << 0.25 << false << 0.0 << SwayTrace{};
}

void TestAssessmentStore::storeAndReload()
{
    QFETCH(std::optional<double>, age);
    QFETCH(double, rate);
    QFETCH(double, cmPerUnit);
    QFETCH(double, keptScale);
    QFETCH(bool, completed);
    QFETCH(double, secondsHeld);
    QFETCH(SwayTrace, samples);
    // A second patient gives another key, so a patient key mixed up on the way would show.
    m_fx->addPatient(QStringLiteral("DURAND")); // another patient's key differs

    AssessmentRecord a =
        assessmentOf(m_patient, QStringLiteral("2025-11-30"), QStringLiteral("09:05:07"));
    a.AgeYears = age;
    a.RateHz = rate;
    a.TrialSeconds = 30;
    // Stored in another order than the one they are read in.
    QList<AssessmentTrialRecord> stored;
    // Stored out of condition order; the reads below expect condition, then repetition order, so
    // the loader does the sorting.
    const QList<std::pair<int, int>> storeOrder{{3, 1}, {0, 2}, {0, 1}, {1, 3}};
    for (const auto& [condition, repetition] : storeOrder) {
        AssessmentTrialRecord t = trialOf(condition, repetition, samples);
        t.Completed = completed;
        t.SecondsHeld = secondsHeld;
        t.CmPerUnit = cmPerUnit;
        t.AssessmentKey = 9999; // not the assessment's: the assessment's key counts
        if (stored.isEmpty()) {
            // The record is passed by reference: the first store inserts the assessment's row and
            // sets a.Key, and later stores must keep that key.
            t.Key = StoreAssessmentTrial(*m_db, a, t);
            // The first trial brought its assessment's row with it.
            QVERIFY(a.Key > 0);
            QCOMPARE(m_fx->count(QStringLiteral("Assessment")), 1);
        } else {
            const int key = a.Key;
            t.Key = StoreAssessmentTrial(*m_db, a, t);
            QCOMPARE(a.Key, key);
        }
        QVERIFY(t.Key > 0);
        // Every store commits or rolls back its own transaction before it returns.
        QVERIFY(!m_db->InTransaction());
        stored.append(t);
    }
    // StoreAssessment updates the row that already exists; the count stays at 1.
    a.SkippedConditions = 0b0100;
    a.Finished = true;
    StoreAssessment(*m_db, a);
    QCOMPARE(m_fx->count(QStringLiteral("Assessment")), 1);

    // Another connection, as the next start of the program, reads it all.
    TDatabase other;
    other.SetAliasName(QStringLiteral("ASSESSDB"));
    other.Open();
    const std::optional<AssessmentRecord> read = LoadAssessment(other, a.Key);
    QVERIFY(read);
    QCOMPARE(read->Key, a.Key);
    QCOMPARE(read->PatientKey, m_patient);
    QCOMPARE(read->Date, QStringLiteral("2025-11-30"));
    QCOMPARE(read->Time, QStringLiteral("09:05:07"));
    QCOMPARE(read->UserKey, 3);
    QCOMPARE(read->TrialSeconds, 30);
    QCOMPARE(read->Platform, QStringLiteral("Wii Balance Board"));
    QVERIFY(sameDouble(read->RateHz, rate));
    QCOMPARE(read->AgeYears.has_value(), age.has_value());
    if (age)
        QVERIFY(sameDouble(*read->AgeYears, *age));
    QCOMPARE(read->SkippedConditions, 0b0100);
    QVERIFY(read->Finished);
    // Read raw, the date is stored as the ISO text it was given.
    QCOMPARE(m_fx->exec(QStringLiteral("SELECT DATE_ASSESS FROM Assessment")).toString(),
             QStringLiteral("2025-11-30"));

    // Without samples the loader still fills every other field and leaves Samples empty.
    for (const bool withSamples : {true, false}) {
        const QList<AssessmentTrialRecord> trials = LoadAssessmentTrials(other, a.Key, withSamples);
        QCOMPARE(trials.size(), 4);
        const QList<std::pair<int, int>> order{{0, 1}, {0, 2}, {1, 3}, {3, 1}};
        for (int i = 0; i < trials.size(); ++i) {
            const AssessmentTrialRecord& t = trials[i];
            QCOMPARE(std::pair(t.Condition, t.Repetition), order[i]);
            const auto& s = *std::find_if(stored.begin(), stored.end(), [&](const auto& x) {
                return x.Condition == t.Condition && x.Repetition == t.Repetition;
            });
            QCOMPARE(t.Key, s.Key);
            QCOMPARE(t.AssessmentKey, a.Key);
            QCOMPARE(t.Completed, completed);
            QVERIFY(sameDouble(t.SecondsHeld, secondsHeld));
            QVERIFY(sameDouble(t.CmPerUnit, keptScale));
            if (withSamples)
                QVERIFY(sameBits(t.Samples, samples));
            else
                QVERIFY(t.Samples.empty());
        }
    }
    // NB holds the number of samples, which is 0 for the empty trace.
    QCOMPARE(m_fx->exec(QStringLiteral("SELECT NB FROM AssessmentTrial WHERE COND = 3")).toInt(),
             int(samples.size()));
    QCOMPARE(
        m_fx->count(QStringLiteral("AssessmentTrial"), QStringLiteral("FK_ASSESS = %1").arg(a.Key)),
        4);
}

void TestAssessmentStore::storedTrialsReplaceOnlyTheirRepetition_data()
{
    QTest::addColumn<int>("condition");
    QTest::addColumn<int>("repetition");
    QTest::addColumn<bool>("replaces");
    // A trial replaces another only when condition and repetition both match within the same
    // assessment.
    QTest::newRow("the same condition and repetition") << 1 << 2 << true;
    QTest::newRow("another repetition") << 1 << 3 << false;
    QTest::newRow("another condition") << 2 << 2 << false;
}

void TestAssessmentStore::storedTrialsReplaceOnlyTheirRepetition()
{
    QFETCH(int, condition);
    QFETCH(int, repetition);
    QFETCH(bool, replaces);
    AssessmentRecord a =
        assessmentOf(m_patient, QStringLiteral("2025-03-04"), QStringLiteral("10:00:00"));
    const int first = StoreAssessmentTrial(*m_db, a, trialOf(1, 2, recording(3)));
    StoreAssessmentTrial(*m_db, a, trialOf(1, 1, recording(4)));
    // Another assessment's trial of the same condition and repetition.
    AssessmentRecord b =
        assessmentOf(m_patient, QStringLiteral("2025-03-05"), QStringLiteral("10:00:00"));
    // Assessment b gets its own row, and its trial of the same condition and repetition must
    // survive a's replacement.
    StoreAssessmentTrial(*m_db, b, trialOf(condition, repetition, recording(5)));

    AssessmentTrialRecord again = trialOf(condition, repetition, recording(2, 3.0f));
    again.Completed = false;
    again.SecondsHeld = 2.5;
    const int key = StoreAssessmentTrial(*m_db, a, again);
    // The replacement gets a new key, so the old row is deleted and a new one inserted, not
    // updated in place.
    QVERIFY(key != first);

    const QList<AssessmentTrialRecord> trials = LoadAssessmentTrials(*m_db, a.Key);
    QCOMPARE(trials.size(), replaces ? 2 : 3);
    int matching = 0;
    for (const AssessmentTrialRecord& t : trials) {
        if (t.Condition == condition && t.Repetition == repetition) {
            ++matching;
            QCOMPARE(t.Key, key);
            QVERIFY(!t.Completed);
            QCOMPARE(t.SecondsHeld, 2.5);
            QVERIFY(sameBits(t.Samples, recording(2, 3.0f)));
        } else if (t.Condition == 1 && t.Repetition == 1) {
            QVERIFY(sameBits(t.Samples, recording(4)));
        } else {
            QCOMPARE(std::pair(t.Condition, t.Repetition), std::pair(1, 2));
            QVERIFY(sameBits(t.Samples, recording(3)));
        }
    }
    QCOMPARE(matching, 1);
    const QList<AssessmentTrialRecord> others = LoadAssessmentTrials(*m_db, b.Key);
    QCOMPARE(others.size(), 1);
    QVERIFY(sameBits(others.first().Samples, recording(5)));
}

void TestAssessmentStore::failureInsideTheTransactionLeavesNothing_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("failAt");
    // A new assessment: its row, written first, goes with the trial.
    QTest::newRow("new, at the trial's insert") << false << "INSERT INTO AssessmentTrial";
    QTest::newRow("new, at the commit") << false << "COMMIT";
    // The trailing space keeps this from matching the AssessmentTrial insert; the same holds on
    // 808.
    QTest::newRow("new, at the assessment's insert") << false << "INSERT INTO Assessment ";
    // A stored one: the repetition it replaces and its row stay as they were.
    QTest::newRow("stored, at the trial's insert") << true << "INSERT INTO AssessmentTrial";
    QTest::newRow("stored, at the commit") << true << "COMMIT";
    QTest::newRow("stored, at the replaced one's delete") << true << "DELETE FROM AssessmentTrial";
    QTest::newRow("stored, at the assessment's update") << true << "UPDATE Assessment";
}

void TestAssessmentStore::failureInsideTheTransactionLeavesNothing()
{
    QFETCH(bool, stored);
    QFETCH(QString, failAt);
    AssessmentRecord a =
        assessmentOf(m_patient, QStringLiteral("2025-03-04"), QStringLiteral("10:00:00"));
    int keyBefore = 0;
    if (stored) {
        StoreAssessmentTrial(*m_db, a, trialOf(2, 1, recording(2)));
        keyBefore = a.Key;
    }
    const int rowsBefore = m_fx->count(QStringLiteral("Assessment"));
    AssessmentTrialRecord trial = trialOf(2, 1, recording(60, 1.5f));
    // Finished is set so that the failed transaction would also update the assessment's row, which
    // must still read 0 afterwards.
    a.Finished = true;
    {
        // The failure is scoped and ends before the retry below.
        FailAt failure(failAt);
        try {
            StoreAssessmentTrial(*m_db, a, trial);
            QFAIL("the trial was stored");
        } catch (const EDBEngineError& error) {
            QCOMPARE(error.message(), QStringLiteral("disk full"));
        }
    }
    // On failure the record's key goes back to what it was, so a new record does not keep the key
    // of a rolled-back row.
    QCOMPARE(a.Key, keyBefore);
    QVERIFY(!m_db->InTransaction());
    QCOMPARE(m_fx->count(QStringLiteral("Assessment")), rowsBefore);
    QCOMPARE(m_fx->count(QStringLiteral("AssessmentTrial")), stored ? 1 : 0);
    if (stored) {
        QCOMPARE(m_fx->exec(QStringLiteral("SELECT FINISHED FROM Assessment")).toInt(), 0);
        const QList<AssessmentTrialRecord> kept = LoadAssessmentTrials(*m_db, keyBefore);
        QCOMPARE(kept.size(), 1);
        QVERIFY(sameBits(kept.first().Samples, recording(2)));
    }

    // Once the disk has room, the same trial is stored whole.
    const int key = StoreAssessmentTrial(*m_db, a, trial);
    QVERIFY(a.Key > 0);
    if (stored)
        QCOMPARE(a.Key, keyBefore);
    QCOMPARE(m_fx->count(QStringLiteral("Assessment")), 1);
    const QList<AssessmentTrialRecord> trials = LoadAssessmentTrials(*m_db, a.Key);
    QCOMPARE(trials.size(), 1);
    QCOMPARE(trials.first().Key, key);
    QVERIFY(sameBits(trials.first().Samples, trial.Samples));
    QVERIFY(LoadAssessment(*m_db, a.Key)->Finished);
}

void TestAssessmentStore::trialOfADeletedAssessmentRefused()
{
    // Another workstation deletes the assessment while its test goes on.
    AssessmentRecord a =
        assessmentOf(m_patient, QStringLiteral("2025-03-04"), QStringLiteral("10:00:00"));
    StoreAssessmentTrial(*m_db, a, trialOf(0, 1));
    const int key = a.Key;
    TDatabase other;
    other.SetAliasName(QStringLiteral("ASSESSDB"));
    other.Open();
    // The assessment and its trial are deleted through a second connection while m_db still holds
    // a.Key.
    DeleteAssessment(other, key);

    try {
        StoreAssessmentTrial(*m_db, a, trialOf(0, 2));
        QFAIL("a trial of no assessment was stored");
    } catch (const EDBEngineError& error) {
        // The refusal names the missing assessment's key.
        QCOMPARE(error.message(), Msg::tr(Msg::AssessmentGone).arg(key));
    }
    // StoreAssessment also refuses rather than inserting the row again, which the counts below
    // confirm.
    QVERIFY_THROWS_EXCEPTION(EDBEngineError, StoreAssessment(*m_db, a));
    QCOMPARE(a.Key, key);
    QVERIFY(!m_db->InTransaction());
    QCOMPARE(m_fx->count(QStringLiteral("Assessment")), 0);
    QCOMPARE(m_fx->count(QStringLiteral("AssessmentTrial")), 0);
    QVERIFY(!LoadAssessment(*m_db, key));
}

void TestAssessmentStore::damagedSamplesRefused_data()
{
    QTest::addColumn<int>("nb");
    QTest::addColumn<QByteArray>("samples");
    QTest::addColumn<QString>("reason");
    // Two encoded samples give the three damaged rows: cut short by 3 bytes, given the wrong count
    // in NB, or an empty blob.
    const QByteArray two = EncodeSwaySamples({{0, 1, 2}, {10, 3, 4}});
    QTest::newRow("truncated") << 2 << two.left(two.size() - 3)
                               << Msg::tr(Msg::SwayTruncated).arg(2).arg(2);
    QTest::newRow("count of the row differs")
        << 3 << two << Msg::tr(Msg::SwayCountMismatch).arg(2).arg(3);
    QTest::newRow("no blob at all") << 0 << QByteArray("") << Msg::tr(Msg::SwayNotSamples);
}

void TestAssessmentStore::damagedSamplesRefused()
{
    QFETCH(int, nb);
    QFETCH(QByteArray, samples);
    QFETCH(QString, reason);
    AssessmentRecord a =
        assessmentOf(m_patient, QStringLiteral("2025-03-04"), QStringLiteral("10:00:00"));
    StoreAssessmentTrial(*m_db, a, trialOf(0, 1));
    // Inserted raw, beside the valid trial (0, 1), so that NB and SAMPLES can disagree in ways the
    // store functions would never write.
    const int trial =
        m_fx->exec(QStringLiteral(
                       "INSERT INTO AssessmentTrial (FK_ASSESS, COND, REPETITION, COMPLETED, "
                       "SECONDS_HELD, NB, SAMPLES, CM_PER_UNIT) VALUES (?, 1, 1, 1, 60, ?, ?, 0)"),
                   {a.Key, nb, samples}, QStringLiteral("PK_ATRIAL"))
            .toInt();
    try {
        LoadAssessmentTrials(*m_db, a.Key);
        QFAIL("damaged samples were read");
    } catch (const EDBEngineError& error) {
        // The error names the trial's key, the assessment's key and the decoder's reason.
        QCOMPARE(error.message(),
                 Msg::tr(Msg::AssessmentTrialDamaged).arg(trial).arg(a.Key).arg(reason));
    }
    // The list without samples still shows it.
    QCOMPARE(LoadAssessmentTrials(*m_db, a.Key, false).size(), 2);
}

void TestAssessmentStore::deleteRemovesTheAssessmentAndItsTrialsOnly_data()
{
    QTest::addColumn<QString>("failAt");
    QTest::newRow("deleted") << QString();
    QTest::newRow("failing at the assessment's row") << "DELETE FROM Assessment ";
    QTest::newRow("failing at the commit") << "COMMIT";
}

void TestAssessmentStore::deleteRemovesTheAssessmentAndItsTrialsOnly()
{
    QFETCH(QString, failAt);
    const int other = m_fx->addPatient(QStringLiteral("DURAND"));
    // A game trial with sway from the older tables must survive the delete.
    const int game =
        m_fx->addTrial(m_patient, 1, QStringLiteral("01/02/2024"), QStringLiteral("10:00:00"));
    m_fx->addSway(game, {{0, 5, 6}}, 0.5);
    AssessmentRecord gone =
        assessmentOf(m_patient, QStringLiteral("2025-03-04"), QStringLiteral("10:00:00"));
    AssessmentRecord kept =
        assessmentOf(m_patient, QStringLiteral("2025-06-04"), QStringLiteral("10:00:00"));
    AssessmentRecord othersOne =
        assessmentOf(other, QStringLiteral("2025-03-04"), QStringLiteral("10:00:00"));
    // Three assessments, two of them for the same patient, each with four trials.
    for (AssessmentRecord* a : {&gone, &kept, &othersOne}) {
        for (int condition = 0; condition < 4; ++condition)
            StoreAssessmentTrial(*m_db, *a, trialOf(condition, 1, recording(1)));
    }

    if (failAt.isEmpty()) {
        DeleteAssessment(*m_db, gone.Key);
    } else {
        FailAt failure(failAt);
        QVERIFY_THROWS_EXCEPTION(EDBEngineError, DeleteAssessment(*m_db, gone.Key));
    }
    // Deleted or failed, no transaction is left open; a failure keeps the assessment and all four
    // of its trials.
    QVERIFY(!m_db->InTransaction());
    const bool deleted = failAt.isEmpty();
    QCOMPARE(LoadAssessment(*m_db, gone.Key).has_value(), !deleted);
    QCOMPARE(LoadAssessmentTrials(*m_db, gone.Key).size(), deleted ? 0 : 4);
    QCOMPARE(ListAssessments(*m_db, m_patient).size(), deleted ? 1 : 2);
    QCOMPARE(LoadAssessmentTrials(*m_db, kept.Key).size(), 4);
    QCOMPARE(LoadAssessmentTrials(*m_db, othersOne.Key).size(), 4);
    QCOMPARE(ListAssessments(*m_db, other).size(), 1);
    QCOMPARE(m_fx->count(QStringLiteral("Jeu")), 1);
    // Only the deleted assessment's rows go; the other assessments and the older tables are
    // untouched.
    QCOMPARE(LoadSway(*m_db, game), (SwayTrace{{0, 5, 6}}));
}

void TestAssessmentStore::listedOldestFirst_data()
{
    // Assessments as "date time", in the order they are stored.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QList<int>>("order"); // indexes into `stored`
    QTest::newRow("a patient without assessments") << QStringList{} << QList<int>{};
    QTest::newRow("one") << QStringList{"2025-03-04 10:00:00"} << QList<int>{0};
    // Days across months and years, as the ISO date sorts them; the same
    // day by its time.
    QTest::newRow("stored out of order")
        << QStringList{"2025-01-10 09:00:00", "2024-12-31 23:59:59", "2025-01-10 08:59:59",
                       "2025-10-02 07:00:00", "2025-09-30 18:00:00"}
        << QList<int>{1, 2, 0, 4, 3};
    // Two assessments begun in the same second come out in the order they were stored.
    QTest::newRow("two begun in the same second")
        << QStringList{"2025-05-05 11:00:00", "2025-05-05 11:00:00", "2025-05-04 11:00:00"}
        << QList<int>{2, 0, 1};
}

void TestAssessmentStore::listedOldestFirst()
{
    QFETCH(QStringList, stored);
    QFETCH(QList<int>, order);
    const int other = m_fx->addPatient(QStringLiteral("DURAND"));
    // Another patient's, older than all: never listed with these.
    AssessmentRecord foreign =
        assessmentOf(other, QStringLiteral("2020-01-01"), QStringLiteral("00:00:00"));
    // Stored first and dated oldest, so a query that ignored the patient would list it before all
    // the others.
    StoreAssessment(*m_db, foreign);

    QList<int> keys;
    for (const QString& when : stored) {
        AssessmentRecord a =
            assessmentOf(m_patient, when.section(' ', 0, 0), when.section(' ', 1, 1));
        StoreAssessment(*m_db, a);
        keys << a.Key;
    }
    QList<int> expected;
    for (int i : order)
        expected << keys[i];
    QList<int> listed;
    for (const AssessmentRecord& a : ListAssessments(*m_db, m_patient)) {
        QCOMPARE(a.PatientKey, m_patient);
        listed << a.Key;
    }
    QCOMPARE(listed, expected);
    QCOMPARE(ListAssessments(*m_db, other).size(), 1);
}

VELUNOR_BOTH_BACKENDS_MAIN(TestAssessmentStore)
#include "tst_assessmentstore.moc"
