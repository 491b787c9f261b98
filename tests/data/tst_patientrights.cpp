// A patient's rights and the access log, on a real database file and on the
// test run's PostgreSQL server: the log keeps who did what in order and
// never loses a row to a failed deletion; a patient's copy holds all of
// theirs and nothing of anyone else's, appears whole or not at all and is
// for its owner only; an erasure takes everything of the patient or, on any
// failure, nothing; balvoro-admin asks for the name before it erases.

#include "AccessLog.h"
#include "AdminTool.h"
#include "AppError.h"
#include "AssessmentStore.h"
#include "DataFixture.h"
#include "Database.h"
#include "DbError.h"
#include "PatientCopy.h"

#include <QtTest>
#include <memory>
#include <sys/stat.h>

namespace {

// Builds count samples 10 apart in time, x rising by 0.01 from offset and y held at -offset;
// recording(3, 1.5f) gives {0, 1.5, -1.5}, {10, 1.51, -1.5}, {20, 1.52, -1.5}, and distinct
// offsets keep each patient's samples apart.
SwayTrace recording(int count, float offset)
{
    SwayTrace trace;
    for (int i = 0; i < count; ++i)
        trace.push_back({10 * i, offset + 0.01f * float(i), -offset});
    return trace;
}

// Returns the permission bits of st_mode, special bits included, or -1 when stat fails, so a
// missing path never equals 0700 or 0600.
int modeOf(const QString& path)
{
    struct stat info{};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                  : -1;
}

// Gives an empty string when the file cannot be opened, so an unreadable file adds no text to what
// is searched.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestPatientRights : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test, with m_home, a temporary directory that lasts as long as the test
    // object.
    void initTestCase() { UsePrivateAliasRegistry(m_home); }
    void init();
    void cleanup();

    void logKeepsWhoDidWhatInOrder();
    void logFromADay();
    void confirmation_data();
    void confirmation();
    void copyHoldsAllOfThePatientAndNothingElse();
    void copyRefused_data();
    void copyRefused();
    void erasureTakesEverythingOfThePatientOnly();
    void erasureFailingAnywhereLeavesEverything_data();
    void erasureFailingAnywhereLeavesEverything();
    void toolAsksForTheNameBeforeErasing_data();
    void toolAsksForTheNameBeforeErasing();
    void toolCopiesAndLogs();

private:
    // Counts go through the fixture, apart from m_db, the connection the code under test uses.
    int count(const QString& table, const QString& where) const { return m_fx->count(table, where); }
    // Rows of the patient in every table that refers to them.
    QList<int> holdings(int patient) const;

    QTemporaryDir m_home;
    std::unique_ptr<DataFixture> m_fx;
    // Opened in init on the alias RIGHTSDB and dropped in cleanup, so each test gets a fresh
    // connection.
    std::unique_ptr<TDatabase> m_db;
    int m_patient = 0; // MARTIN Louise: two trials (one with samples), one assessment
    int m_other = 0;   // DUBOIS Claire: one trial with samples, one assessment
    // Key of m_patient's assessment, taken from the record StoreAssessmentTrial filled in.
    int m_assessment = 0;
};

// Builds fresh data for each test: m_patient ends with holdings {1, 2, 1, 1, 1} and m_other with
// one trial, one sample row, one assessment and its trial, and the log starts with two exports.
void TestPatientRights::init()
{
    m_fx = std::make_unique<DataFixture>();
    m_patient = m_fx->addPatient(QStringLiteral("MARTIN"), QStringLiteral("Louise"));
    m_other = m_fx->addPatient(QStringLiteral("DUBOIS"), QStringLiteral("Claire"));
    const int withSamples = m_fx->addTrial(m_patient, 1, QStringLiteral("03/04/2025"),
                                           QStringLiteral("10:00:00"), QStringLiteral("Easy"),
                                           QStringLiteral("17"));
    // Only the first of m_patient's two trials gets samples, so their copy must show a trial
    // without any.
    m_fx->addSway(withSamples, recording(50, 1.5f), 0.05);
    m_fx->addTrial(m_patient, 2, QStringLiteral("03/05/2025"), QStringLiteral("11:00:00"));
    const int otherTrial = m_fx->addTrial(m_other, 1, QStringLiteral("03/04/2025"),
                                          QStringLiteral("10:00:00"));
    m_fx->addSway(otherTrial, recording(30, 9.0f), 0.05);

    // The fixture's database is registered under RIGHTSDB, the name the TDatabase below opens.
    m_fx->registerAlias(QStringLiteral("RIGHTSDB"));
    m_db = std::make_unique<TDatabase>();
    m_db->SetAliasName(QStringLiteral("RIGHTSDB"));
    m_db->Open();
    // One assessment per patient, each holding one trial of 40 samples; StoreAssessmentTrial fills
    // in a.Key, kept only for m_patient.
    for (int patient : {m_patient, m_other}) {
        AssessmentRecord a;
        a.PatientKey = patient;
        a.Date = QStringLiteral("2025-03-06");
        a.Time = QStringLiteral("09:00:00");
        a.RateHz = 100;
        AssessmentTrialRecord t;
        t.Condition = 1;
        t.SecondsHeld = 30;
        t.Samples = recording(40, patient == m_patient ? 2.5f : 7.0f);
        t.CmPerUnit = 0.05;
        StoreAssessmentTrial(*m_db, a, t);
        if (patient == m_patient)
            m_assessment = a.Key;
    }
    // One export logged per patient, each naming a distinct path, so a copy can be searched for
    // the other patient's path.
    RecordAccess(*m_db, AccessAction::Exported, QStringLiteral("NURSE"), 4, m_patient,
                 QStringLiteral("/tmp/martin.csv"));
    RecordAccess(*m_db, AccessAction::Exported, QStringLiteral("NURSE"), 4, m_other,
                 QStringLiteral("/tmp/dubois.csv"));
}

void TestPatientRights::cleanup()
{
    // The statement hook is cleared first so a hook left by a failing test cannot fire in later
    // tests; the connection then goes before the fixture.
    TDatabase::BeforeStatement = nullptr;
    m_db.reset();
    m_fx.reset();
}

// Counts in order: Patient, Jeu, Sway rows reached through the patient's trials, Assessment, and
// AssessmentTrial rows reached through the patient's assessments.
QList<int> TestPatientRights::holdings(int patient) const
{
    const QString p = QString::number(patient);
    return {count(QStringLiteral("Patient"), QStringLiteral("PK_PAT = ") + p),
            count(QStringLiteral("Jeu"), QStringLiteral("FK_PAT = ") + p),
            count(QStringLiteral("Sway"),
                  QStringLiteral("FK_JEU IN (SELECT PK_JEU FROM Jeu WHERE FK_PAT = %1)").arg(p)),
            count(QStringLiteral("Assessment"), QStringLiteral("FK_PAT = ") + p),
            count(QStringLiteral("AssessmentTrial"),
                  QStringLiteral("FK_ASSESS IN (SELECT PK_ASSESS FROM Assessment WHERE FK_PAT = %1)")
                      .arg(p))};
}

// With the fixture's two exports the log reaches five rows: index 2 the login, 3 the refusal, 4
// the deletion.
void TestPatientRights::logKeepsWhoDidWhatInOrder()
{
    const int user = m_fx->addUser(QStringLiteral("THERAPIST"), QStringLiteral("x"));
    // A user known by key only is named from the users' table.
    RecordAccess(*m_db, AccessAction::LoginSucceeded, QString(), user);
    // A refused login carries a name but no user key and no patient, so its PatientKey reads back
    // as 0.
    RecordAccess(*m_db, AccessAction::LoginRefused, QStringLiteral("INTRUDER"));
    RecordAccess(*m_db, AccessAction::TrialDeleted, QString(), user, m_patient,
                 QStringLiteral("trial 7"));
    const QList<AccessEntry> log = ReadAccessLog(*m_db);
    QCOMPARE(log.size(), 5);
    const AccessEntry& deleted = log.last();
    QCOMPARE(deleted.User, QStringLiteral("THERAPIST"));
    QCOMPARE(deleted.UserKey, user);
    QCOMPARE(AccessActionFromKey(deleted.ActionKey), AccessAction::TrialDeleted);
    QCOMPARE(deleted.PatientKey, m_patient);
    QCOMPARE(deleted.Detail, QStringLiteral("trial 7"));
    QCOMPARE(deleted.When.date(), QDate::currentDate());
    QVERIFY(!deleted.Workstation.isEmpty());
    // This login was recorded with an empty name and the user key only, yet it reads back named.
    QCOMPARE(log[2].User, QStringLiteral("THERAPIST"));
    QCOMPARE(log[2].ActionKey, QStringLiteral("login"));
    QCOMPARE(log[3].User, QStringLiteral("INTRUDER"));
    QCOMPARE(log[3].ActionKey, QStringLiteral("login-refused"));
    QCOMPARE(log[3].PatientKey, 0);
}

void TestPatientRights::logFromADay()
{
    // Moves m_patient's one export to 2024-12-31; reading from 2025-01-01 then gives one row, from
    // 2024-12-31 two, and from tomorrow none, so the date acts as a lower bound.
    m_fx->exec(QStringLiteral("UPDATE AccessLog SET DATE_LOG = '2024-12-31' WHERE FK_PAT = ?"),
               {m_patient});
    QCOMPARE(ReadAccessLog(*m_db, QDate(2025, 1, 1)).size(), 1);
    QCOMPARE(ReadAccessLog(*m_db, QDate(2024, 12, 31)).size(), 2);
    QCOMPARE(ReadAccessLog(*m_db, QDate::currentDate().addDays(1)).size(), 0);
}

void TestPatientRights::confirmation_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("confirms");
    QTest::newRow("as shown") << "MARTIN Louise" << true;
    QTest::newRow("any case, extra spaces") << "  martin   LOUISE " << true;
    QTest::newRow("last name only") << "MARTIN" << false;
    QTest::newRow("other patient") << "DUBOIS Claire" << false;
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("longer") << "MARTIN Louise x" << false;
}

void TestPatientRights::confirmation()
{
    QFETCH(QString, typed);
    QFETCH(bool, confirms);
    // The full name reads last name, then first name; matching ignores case and extra spaces yet
    // needs the whole name and nothing more.
    const QString name = PatientFullName(*m_db, m_patient);
    QCOMPARE(name, QStringLiteral("MARTIN Louise"));
    QCOMPARE(ConfirmsPatientName(typed, name), confirms);
    // A patient without a name is confirmed by nothing.
    QVERIFY(!ConfirmsPatientName(QString(), QString()));
}

// The folder name holds a space and the copy creates it; the report counts two trials and one
// assessment.
void TestPatientRights::copyHoldsAllOfThePatientAndNothingElse()
{
    QTemporaryDir out;
    const QString folder = out.filePath(QStringLiteral("Patient data"));
    const PatientCopyReport report =
        WritePatientCopy(*m_db, m_patient, folder, 0.0, QStringLiteral("NURSE"), 4);
    QCOMPARE(report.name, QStringLiteral("MARTIN Louise"));
    QCOMPARE(report.trials, 2);
    QCOMPARE(report.assessments, 1);
    QCOMPARE(report.folder, folder);
    const QDir dir(folder);
    for (const char* name : {"README.txt", "patient.csv", "trials.csv", "trial-rows.csv",
                             "assessments.csv", "assessment-trials.csv", "access-log.csv"})
        QVERIFY2(report.files.contains(QLatin1String(name)), name);
    // Two sample files: one for the game trial holding samples, one for the assessment's trial.
    QStringList samples = QDir(dir.filePath(QStringLiteral("samples"))).entryList(QDir::Files);
    QCOMPARE(samples.size(), 2); // the game trial with samples, the assessment's trial

    QString everything;
    for (const QString& name : report.files)
        everything += fileText(dir.filePath(name));
    QVERIFY(everything.contains(QStringLiteral("MARTIN")));
    QVERIFY(everything.contains(QStringLiteral("/tmp/martin.csv")));
    QVERIFY(!everything.contains(QStringLiteral("DUBOIS")));
    QVERIFY(!everything.contains(QStringLiteral("/tmp/dubois.csv")));
    // One header and one row a trial; the samples as the CSV export writes them.
    QCOMPARE(fileText(dir.filePath(QStringLiteral("trial-rows.csv"))).count(QLatin1Char('\n')), 3);
    // The first sample file holds 41 lines: a header and the 40 samples of the assessment trial,
    // since the game trial has 50.
    QCOMPARE(fileText(dir.filePath(QStringLiteral("samples/") + samples.first())).count(QLatin1Char('\n')),
             41);

    // For its owner only, and nothing left beside it.
    QCOMPARE(modeOf(folder), 0700);
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("samples"))), 0700);
    for (const QString& name : report.files)
        QCOMPARE(modeOf(dir.filePath(name)), 0600);
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("Patient data")});

    // The copy logs itself as PatientExported, under the user and patient given.
    const AccessEntry last = ReadAccessLog(*m_db).last();
    QCOMPARE(AccessActionFromKey(last.ActionKey), AccessAction::PatientExported);
    QCOMPARE(last.PatientKey, m_patient);
    QCOMPARE(last.User, QStringLiteral("NURSE"));
}

void TestPatientRights::copyRefused_data()
{
    QTest::addColumn<bool>("unknownPatient");
    QTest::addColumn<bool>("folderHoldsAFile");
    QTest::addColumn<QString>("failingStatement");
    QTest::newRow("unknown patient") << true << false << QString();
    QTest::newRow("folder not empty") << false << true << QString();
    QTest::newRow("samples unreadable") << false << false << QStringLiteral("SELECT NB, SAMPLES");
    QTest::newRow("log refused") << false << false << QStringLiteral("INSERT INTO AccessLog");
}

// Each row makes the copy fail one way: patient 999, absent from the fixture, a folder already
// holding a file, or a FailAt hook on a statement; an AppError or an EDBEngineError both count as
// refusal.
void TestPatientRights::copyRefused()
{
    QFETCH(bool, unknownPatient);
    QFETCH(bool, folderHoldsAFile);
    QFETCH(QString, failingStatement);
    QTemporaryDir out;
    const QString folder = out.filePath(QStringLiteral("copy"));
    if (folderHoldsAFile) {
        QVERIFY(QDir().mkpath(folder));
        QFile kept(folder + QStringLiteral("/kept.txt"));
        QVERIFY(kept.open(QIODevice::WriteOnly));
    }
    const int logged = int(ReadAccessLog(*m_db).size());
    std::optional<FailAt> failure;
    if (!failingStatement.isEmpty())
        failure.emplace(failingStatement);
    bool refused = false;
    try {
        WritePatientCopy(*m_db, unknownPatient ? 999 : m_patient, folder, 0.0,
                         QStringLiteral("NURSE"), 4);
    } catch (const AppError&) {
        refused = true;
    } catch (const EDBEngineError&) {
        refused = true;
    }
    // The hook is dropped before the checks, which run statements of their own.
    failure.reset();
    QVERIFY(refused);
    // Nothing half written, nothing logged as handed over.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             folderHoldsAFile ? QStringList{QStringLiteral("copy")} : QStringList{});
    if (folderHoldsAFile)
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt")});
    QCOMPARE(ReadAccessLog(*m_db).size(), logged);
}

void TestPatientRights::erasureTakesEverythingOfThePatientOnly()
{
    const QList<int> otherBefore = holdings(m_other);
    // The patient's row, two trials, one sample row, one assessment and one assessment trial, all
    // removed below while the other patient's counts stay as they were.
    QCOMPARE(holdings(m_patient), (QList<int>{1, 2, 1, 1, 1}));
    const PatientErasure erased = ErasePatient(*m_db, m_patient, QStringLiteral("NURSE"), 4);
    QCOMPARE(erased.name, QStringLiteral("MARTIN Louise"));
    QCOMPARE(erased.trials, 2);
    QCOMPARE(erased.assessments, 1);
    QCOMPARE(holdings(m_patient), (QList<int>{0, 0, 0, 0, 0}));
    QCOMPARE(holdings(m_other), otherBefore);
    // The log keeps the key, never the name, and says who erased.
    const AccessEntry last = ReadAccessLog(*m_db).last();
    QCOMPARE(AccessActionFromKey(last.ActionKey), AccessAction::PatientDeleted);
    QCOMPARE(last.PatientKey, m_patient);
    QVERIFY(!last.Detail.contains(QStringLiteral("MARTIN")));
    // A second erasure finds no patient and throws AppError.
    QVERIFY_THROWS_EXCEPTION(AppError, ErasePatient(*m_db, m_patient, QStringLiteral("NURSE"), 4));
}

void TestPatientRights::erasureFailingAnywhereLeavesEverything_data()
{
    QTest::addColumn<QString>("failingStatement");
    QTest::newRow("assessment trials") << "DELETE FROM AssessmentTrial";
    // The space after Assessment keeps this row apart from the AssessmentTrial statement.
    QTest::newRow("assessments") << "DELETE FROM Assessment ";
    QTest::newRow("samples") << "DELETE FROM Sway";
    QTest::newRow("trials") << "DELETE FROM Jeu";
    QTest::newRow("patient") << "DELETE FROM Patient";
    QTest::newRow("log") << "INSERT INTO AccessLog";
}

void TestPatientRights::erasureFailingAnywhereLeavesEverything()
{
    QFETCH(QString, failingStatement);
    const QList<int> before = holdings(m_patient);
    const int logged = int(ReadAccessLog(*m_db).size());
    {
        // Scoped so the hook ends before the checks; unchanged holdings and log size show each
        // failing step undid all the others.
        FailAt failure(failingStatement);
        QVERIFY_THROWS_EXCEPTION(EDBEngineError,
                                 ErasePatient(*m_db, m_patient, QStringLiteral("NURSE"), 4));
    }
    QCOMPARE(holdings(m_patient), before);
    QCOMPARE(ReadAccessLog(*m_db).size(), logged);
    // The connection goes on: the erasure runs whole the next time.
    ErasePatient(*m_db, m_patient, QStringLiteral("NURSE"), 4);
    QCOMPARE(holdings(m_patient), (QList<int>{0, 0, 0, 0, 0}));
}

void TestPatientRights::toolAsksForTheNameBeforeErasing_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("erased");
    // The name is typed in lower case and still confirms, no answer refuses, and --yes erases
    // without asking.
    QTest::newRow("name typed") << QStringList{} << QByteArray("martin louise\n") << true;
    QTest::newRow("other name") << QStringList{} << QByteArray("DUBOIS Claire\n") << false;
    QTest::newRow("no answer") << QStringList{} << QByteArray() << false;
    QTest::newRow("--yes") << QStringList{QStringLiteral("--yes")} << QByteArray() << true;
}

// Runs the admin tool on the fixture's workstation with delete patient, any extra arguments and
// input on standard input; exit code 0 means erased, 1 refused, and the other patient always keeps
// their row.
void TestPatientRights::toolAsksForTheNameBeforeErasing()
{
    QFETCH(QStringList, extra);
    QFETCH(QByteArray, input);
    QFETCH(bool, erased);
    m_fx->makeWorkstation();
    const ToolRun run = runTool(QStringList{QStringLiteral("--dir"), m_fx->inst.path(),
                                            QStringLiteral("delete"), QStringLiteral("patient"),
                                            QString::number(m_patient)} +
                                    extra,
                                input);
    QCOMPARE(run.exitCode, erased ? 0 : 1);
    // The first count is the Patient row, 1 while it stands.
    QCOMPARE(holdings(m_patient).first(), erased ? 0 : 1);
    QCOMPARE(holdings(m_other).first(), 1);
    if (!erased)
        QVERIFY2(run.err.contains(QStringLiteral("Nothing was deleted")), qPrintable(run.err));
    const AccessEntry last = ReadAccessLog(*m_db).last();
    QCOMPARE(last.ActionKey == QLatin1String("patient-deleted"), erased);
    // An erasure by the tool is logged under a user name starting with balvoro-admin and an
    // opening parenthesis.
    if (erased)
        QVERIFY2(last.User.startsWith(QStringLiteral("balvoro-admin (")), qPrintable(last.User));
}

void TestPatientRights::toolCopiesAndLogs()
{
    m_fx->makeWorkstation();
    QTemporaryDir out;
    const QString folder = out.filePath(QStringLiteral("for the patient"));
    const QString dir = m_fx->inst.path();
    ToolRun run = runTool({QStringLiteral("--dir"), dir, QStringLiteral("export"),
                           QStringLiteral("patient"), QString::number(m_patient), folder});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(run.out.contains(QStringLiteral("MARTIN Louise")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/patient.csv")));
    // The same folder twice: the first copy stays as it is.
    run = runTool({QStringLiteral("--dir"), dir, QStringLiteral("export"), QStringLiteral("patient"),
                   QString::number(m_patient), folder});
    QCOMPARE(run.exitCode, 1);

    run = runTool({QStringLiteral("--dir"), dir, QStringLiteral("log"), QStringLiteral("--since"),
                   QDate::currentDate().toString(Qt::ISODate)});
    QCOMPARE(run.exitCode, 0);
    // Log output is tab-separated, one line per entry after a header; field 3 is the action, 4 the
    // patient key and 5 the folder in native separators.
    const QStringList lines = run.out.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4); // header, the fixture's two exports, the copy
    const QStringList copy = lines.last().split(QLatin1Char('\t'));
    QCOMPARE(copy.value(3), QStringLiteral("patient-exported"));
    QCOMPARE(copy.value(4), QString::number(m_patient));
    QCOMPARE(copy.value(5), QDir::toNativeSeparators(folder));

    // The word yesterday is not a date and ends the tool with exit code 2.
    run = runTool({QStringLiteral("--dir"), dir, QStringLiteral("log"), QStringLiteral("--since"),
                   QStringLiteral("yesterday")});
    QCOMPARE(run.exitCode, 2);
}

VELUNOR_BOTH_BACKENDS_MAIN(TestPatientRights)
#include "tst_patientrights.moc"
