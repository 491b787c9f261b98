// The setup tool balvoro-admin run as a process, as an installer or a
// therapist runs it: its answers to bad command lines, the users it adds
// and the login that must accept them, the patients, and the demo
// installation the program starts on.

#include "AdminTool.h"
#include "AppError.h"
#include "Data.h"
#include "DataFixture.h"
#include "Define.h"
#include "IniFile.h"
#include "LevelList.h"
#include "Login.h"
#include "MessageCapture.h"
#include "Password.h"
#include "PasswordHash.h"
#include "Setup.h"
#include "SwayCsv.h"
#include "clock/ClockLevel.h"
#include "pacman/Labyrinth.h"
#include "pacman/PacManLevel.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

// What a refused command must leave as it was: every file of the
// installation and every row of the five tables.
QStringList fingerprint(const DataFixture& fx)
{
    // Collects what a refused command must not touch: the relative path of every file and folder
    // under the installation, then, only when the database file exists, the row count of each of
    // the five tables and one line of NOM=PASS_WD pairs from Users. Two fingerprints are equal
    // only if none of these changed.
    QStringList print;
    // Folders are listed too, so a refused command that only creates an empty folder still changes
    // the fingerprint.
    QDirIterator files(fx.inst.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        print << QDir(fx.inst.path()).relativeFilePath(path);
    }
    // The iterator's order is not fixed, so the paths are sorted before the table lines are added.
    // This keeps the table lines at the end and makes two fingerprints comparable line by line.
    print.sort();
    // In a Setup::Empty folder there is no database, so the fingerprint holds the file list alone.
    if (QFileInfo::exists(fx.databaseFile())) {
        for (const char* table : {"Patient", "Jeu", "ParamJeu", "Users", "Plates"})
            print << QStringLiteral("%1: %2").arg(QLatin1String(table)).arg(fx.count(table));
        // Names and PASS_WD values are joined into one string, so adding, removing or renaming a
        // user, or changing that column, changes the fingerprint even when the row count stays the
        // same.
        print << fx.exec("SELECT group_concat(NOM || '=' || PASS_WD, ',') FROM Users").toString();
    }
    return print;
}

// The states prepare can lay out before a command is run against the installation.
enum class Setup
{
    Empty,     // a folder without database
    Installed, // init, one user NURSE and one patient
    Demo,      // the demo installation
};

} // namespace

// Runs the admin tool as a separate process through runTool. Each test checks its exit code, its
// standard output and error, and then the installation it left, through DataFixture queries or a
// data module opened as the program opens it.
class TestAdminTool : public QObject
{
    Q_OBJECT

private slots:
    // Called once before all tests; initialises the alias registry under the temporary folder
    // m_home.
    void initTestCase();
    // Called before each test function and before each of its data rows.
    void init();

    // Each _data function fills the table that QFETCH reads in the test of the same name; the test
    // then runs once per row.
    void badInput_data();
    void badInput();
    void userAndLogin();
    void patients_data();
    void patients();
    void demoInstallation();
    void demoKeepsExistingFiles();
    void failedDemoLeavesNothing_data();
    void failedDemoLeavesNothing();
    void exportTrials_data();
    void exportTrials();
    // Reuses the rows of exportTrials_data, so samples are exported over the same five scale and
    // output cases.
    void exportSamples_data() { exportTrials_data(); }
    void exportSamples();
    void exportInTheUnitRecorded_data();
    void exportInTheUnitRecorded();

private:
    // Lays out the installation for a Setup value by calling the setup functions in-process, not
    // through the tool.
    void prepare(DataFixture& fx, Setup setup);
    // Runs `export` with `args` in an installation of two patients, one
    // with a trial that has samples and one that has none; FILE stands for
    // a file of the installation. The output is the CSV, read from the file
    // or from standard output.
    QByteArray runExport(DataFixture& fx, QStringList args);
    // Keys and samples that runExport creates, read back by exportTrials and exportSamples once it
    // returns.
    struct ExportFixture
    {
        // DURAND's key: prepare's Installed case adds DURAND as the first patient, so this is 1.
        int patient = 0;
        // The first trial added; exportSamples checks that its key is 1.
        int withSamples = 0;
        int without = 0;
        SwayTrace trace;
    };
    // Shared between runExport and the test that calls it. The trace is cleared on each call, and
    // the keys are overwritten.
    ExportFixture m_export;
    // The data module of the installation `dir`, opened as the program does.
    std::unique_ptr<TF_Data> openData(const QString& dir);
    // True only when the login dialog accepts name and password and shows no message.
    bool logsIn(TF_Data* data, const QString& name, const QString& password);

    // Temporary folder passed to UsePrivateAliasRegistry; it lives as long as the test object.
    QTemporaryDir m_home;
};

// QTest::addColumn and QFETCH need these custom types registered as metatypes.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(std::optional<double>)

void TestAdminTool::initTestCase()
{
    // Set up once with the object's folder m_home, not once per test.
    UsePrivateAliasRegistry(m_home);
}

void TestAdminTool::init()
{
    // openData rewrites ExePath and ConfigPath, so each test starts again from DefineReset rather
    // than from the paths of the previous test.
    DefineReset();
    // The tool writes dates in the form of the user's locale, as the program.
    DateTimeSettings = DateTimeSettingsForLocale(QLocale::system());
}

void TestAdminTool::prepare(DataFixture& fx, Setup setup)
{
    // Empty leaves the folder without a database.
    switch (setup) {
    case Setup::Empty:
        break;
    // The user is given as "nurse" and is expected back as NURSE. badInput's rows rely on that,
    // since they refuse "Nurse" as an existing name and name NURSE as the last user.
    case Setup::Installed:
        InitInstallation(fx.inst.path());
        AddUser(fx.inst.path(), QStringLiteral("nurse"), QStringLiteral("pass1"));
        {
            // Only the last name is set; runExport relies on this patient being the first, with
            // key 1.
            PatientRecord patient;
            patient.lastName = QStringLiteral("DURAND");
            AddPatient(fx.inst.path(), patient);
        }
        break;
    // The demo installation holds 8 patients, as the "demo into a folder with patients" row
    // expects.
    case Setup::Demo:
        SetupDemoInstallation(fx.inst.path());
        break;
    }
}

// Sets the path globals first, because the TF_Data constructor opens whatever installation they
// point to.
std::unique_ptr<TF_Data> TestAdminTool::openData(const QString& dir)
{
    ExePath = dir + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String("Config/");
    // The caller owns the module. userAndLogin destroys its first one at the end of a block before
    // running passwd, then opens a new one.
    return std::make_unique<TF_Data>();
}

// Shows a real login dialog, sets the name field directly, types the password key by key and
// clicks OK.
bool TestAdminTool::logsIn(TF_Data* data, const QString& name, const QString& password)
{
    TfmLogin login(data);
    login.show();
    login.eLogin->setText(name);
    QTest::keyClicks(login.ePassWd, password);
    // Created before the click, so any message raised while OK is handled is captured. A captured
    // message counts as a refusal even if LoginOk is set.
    MessageCapture refused;
    QTest::mouseClick(login.B_OK, Qt::LeftButton);
    return login.LoginOk && refused.texts().isEmpty();
}

// Exit code 2 marks a malformed command line, which is answered with the usage. Exit code 1 marks
// a well-formed command the tool refuses.
void TestAdminTool::badInput_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("args"); // "--dir DIR" goes first unless DIR is among them
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // The message column only needs to be a substring of standard error, so several rows give just
    // a prefix or a fragment.
    QTest::newRow("no command") << Setup::Installed << QStringList{} << QByteArray() << 2
                                << "No command given.";
    QTest::newRow("unknown command") << Setup::Installed << QStringList{"drop"} << QByteArray() << 2
                                     << "Unknown command \"drop\".";
    QTest::newRow("unknown option") << Setup::Installed << QStringList{"list-users", "--force"}
                                    << QByteArray() << 2 << "Unknown option \"--force\".";
    QTest::newRow("short option") << Setup::Installed << QStringList{"list-users", "-f"}
                                  << QByteArray() << 2 << "Unknown option \"-f\".";
    QTest::newRow("patient option on another command")
        << Setup::Installed << QStringList{"list-users", "--city", "Lyon"} << QByteArray() << 2
        << "The option --city does not belong to the command list-users.";
    QTest::newRow("option without its value")
        << Setup::Installed << QStringList{"add-patient", "--last-name"} << QByteArray() << 2
        << "The option --last-name needs a value.";
    QTest::newRow("option twice") << Setup::Installed
                                  << QStringList{"add-patient", "--last-name", "A", "--last-name=B"}
                                  << QByteArray() << 2 << "The option --last-name is given twice.";
    QTest::newRow("add-user without a name")
        << Setup::Installed << QStringList{"add-user"} << QByteArray("pass2\n") << 2
        << "Wrong number of arguments for the command add-user.";
    QTest::newRow("passwd without a name")
        << Setup::Installed << QStringList{"passwd"} << QByteArray("pass2\n") << 2
        << "Wrong number of arguments for the command passwd.";
    QTest::newRow("two names") << Setup::Installed << QStringList{"add-user", "A", "B"}
                               << QByteArray("pass2\n") << 2
                               << "Wrong number of arguments for the command add-user.";
    // DIR appears here, so no --dir is prepended; both DIR entries become the same path, and the
    // tool must notice that the folder was given twice.
    QTest::newRow("folder given twice")
        << Setup::Empty << QStringList{"--dir", "DIR", "init", "DIR"} << QByteArray() << 2
        << "The installation folder is given twice.";
    // Names are matched without regard to case: "Nurse" collides with the stored NURSE.
    QTest::newRow("add-user with an existing name, other case")
        << Setup::Installed << QStringList{"add-user", "Nurse"} << QByteArray("pass2\n") << 1
        << "A user named NURSE exists already.";
    QTest::newRow("add-user without a password on standard input")
        << Setup::Installed << QStringList{"add-user", "bob"} << QByteArray() << 1
        << "No password was given on standard input.";
    // A space in the password is refused. Only the start of the message is checked.
    QTest::newRow("add-user with a key the login does not take")
        << Setup::Installed << QStringList{"add-user", "bob"} << QByteArray("pass word\n") << 1
        << "A password may hold only";
    QTest::newRow("add-user with an empty password")
        << Setup::Installed << QStringList{"add-user", "bob"} << QByteArray("\n") << 1
        << "The password is empty";
    // The same empty-password rule applies when the password is changed, not only when a user is
    // added.
    QTest::newRow("passwd to an empty password")
        << Setup::Installed << QStringList{"passwd", "nurse"} << QByteArray("\n") << 1
        << "The password is empty";
    QTest::newRow("add-user with a blank name")
        << Setup::Installed << QStringList{"add-user", " "} << QByteArray("pass2\n") << 1
        << "The user name is empty.";
    QTest::newRow("passwd of an unknown user")
        << Setup::Installed << QStringList{"passwd", "ghost"} << QByteArray("pass2\n") << 1
        << "There is no user named GHOST.";
    // With a single user, removing or disabling it is refused, so at least one user can always log
    // in.
    QTest::newRow("remove-user of the last user")
        << Setup::Installed << QStringList{"remove-user", "nurse"} << QByteArray() << 1
        << "NURSE is the last user: without a user nobody can log in.";
    QTest::newRow("disable-user of the last user")
        << Setup::Installed << QStringList{"disable-user", "Nurse"} << QByteArray() << 1
        << "NURSE is the last user who may log in.";
    QTest::newRow("remove-user of an unknown user")
        << Setup::Installed << QStringList{"remove-user", "ghost"} << QByteArray() << 1
        << "There is no user named GHOST.";
    QTest::newRow("disable-user without a name")
        << Setup::Installed << QStringList{"disable-user"} << QByteArray() << 2
        << "Wrong number of arguments for the command disable-user.";
    QTest::newRow("add-patient without a last name")
        << Setup::Installed << QStringList{"add-patient", "--first-name", "Ann"} << QByteArray()
        << 1 << "The last name (--last-name) is required.";
    QTest::newRow("add-patient with another sex")
        << Setup::Installed << QStringList{"add-patient", "--last-name", "A", "--sex", "X"}
        << QByteArray() << 1 << "The sex \"X\" is neither M nor F.";
    QTest::newRow("add-patient born on no day")
        << Setup::Installed
        << QStringList{"add-patient", "--last-name", "A", "--birth-date", "02/30/1950"}
        << QByteArray() << 1 << "The birth date \"02/30/1950\" is not a valid past date";
    QTest::newRow("add-patient born in the future")
        << Setup::Installed
        << QStringList{"add-patient", "--last-name", "A", "--birth-date", "2999-01-01"}
        << QByteArray() << 1 << "The birth date \"2999-01-01\" is not a valid past date";
    // One character more than the 30 that the message gives as the limit of NOM.
    QTest::newRow("add-patient with a name too long for its field")
        << Setup::Installed << QStringList{"add-patient", "--last-name", QString(31, 'A')}
        << QByteArray() << 1 << "The value of field 'NOM' is longer than 30 characters.";
    QTest::newRow("init over a database")
        << Setup::Installed << QStringList{"init"} << QByteArray() << 1 << "exists already.";
    // The Demo setup already holds 8 patients, so a second demo into the same folder is refused
    // with that count.
    QTest::newRow("demo into a folder with patients")
        << Setup::Demo << QStringList{"demo"} << QByteArray() << 1
        << "holds 8 patients already: a demo installation is laid out only where there are no "
           "patients. Nothing was changed.";
    // An Installed folder with its single patient is refused too; here the folder is given as a
    // positional argument.
    QTest::newRow("demo into a folder with one patient")
        << Setup::Installed << QStringList{"demo", "DIR"} << QByteArray() << 1
        << "holds 1 patients already";
    QTest::newRow("a command that needs a database")
        << Setup::Empty << QStringList{"list-users"} << QByteArray() << 1
        << "holds no database. Create it first";
    QTest::newRow("export of another kind")
        << Setup::Installed << QStringList{"export", "patients", "1"} << QByteArray() << 2
        << "Unknown export \"patients\": trials, samples or patient.";
    QTest::newRow("export without a key")
        << Setup::Installed << QStringList{"export", "trials"} << QByteArray() << 2
        << "Wrong number of arguments for the command export.";
    // The key is checked before the file is written; the fingerprint shows that no samples.csv was
    // left behind.
    QTest::newRow("export with a key that is no number")
        << Setup::Installed << QStringList{"export", "samples", "12a", "DIR/samples.csv"}
        << QByteArray() << 2 << "The key \"12a\" is not a whole number.";
    QTest::newRow("export of an unknown patient")
        << Setup::Installed << QStringList{"export", "trials", "99", "DIR/trials.csv"}
        << QByteArray() << 1 << "There is no patient with the key 99.";
    QTest::newRow("export of an unknown trial")
        << Setup::Installed << QStringList{"export", "samples", "99"} << QByteArray() << 1
        << "There is no trial with the key 99.";
    // In the demo installation, trial 1 has no stored samples.
    QTest::newRow("export of a trial without samples")
        << Setup::Demo << QStringList{"export", "samples", "1", "DIR/samples.csv"} << QByteArray()
        << 1 << "The trial 1 has no sway samples.";
    QTest::newRow("--bom for another command")
        << Setup::Installed << QStringList{"list-users", "--bom"} << QByteArray() << 2
        << "The option --bom does not belong to the command list-users.";
    QTest::newRow("--bom with a value")
        << Setup::Installed << QStringList{"export", "trials", "1", "--bom=yes"} << QByteArray()
        << 2 << "Unknown option \"--bom=yes\".";
    QTest::newRow("--bom twice")
        << Setup::Installed << QStringList{"export", "--bom", "trials", "1", "--bom"}
        << QByteArray() << 2 << "The option --bom is given twice.";
    QTest::newRow("export from a folder without database")
        << Setup::Empty << QStringList{"export", "trials", "1"} << QByteArray() << 1
        << "holds no database. Create it first";
}

// Runs one refused or malformed command and checks that nothing in the installation changed.
void TestAdminTool::badInput()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Unlike patients, which uses the default fixture, this test starts from DataFixture(false)
    // and lets prepare lay out the installation.
    DataFixture fx(false);
    prepare(fx, setup);
    // Taken before the run; compared again after it.
    const QStringList before = fingerprint(fx);

    // Only an argument that is exactly DIR counts, so {"demo", "DIR"} becomes {"demo", path},
    // while {"list-users"} becomes {"--dir", path, "list-users"}.
    if (args.contains(QStringLiteral("DIR")))
        args.replaceInStrings(QRegularExpression(QStringLiteral("^DIR$")), fx.inst.path());
    else
        args = QStringList{QStringLiteral("--dir"), fx.inst.path()} + args;
    // A file named in the installation: a refused command must not leave it.
    args.replaceInStrings(QRegularExpression(QStringLiteral("^DIR/")), fx.inst.path() + '/');
    const ToolRun run = runTool(args, input);

    // Both the exit code and the message are checked; the message is only required as a substring.
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // A bad command line is answered with the usage; a refusal with its reason only.
    QCOMPARE(run.err.contains(QStringLiteral("Usage: balvoro-admin")), exitCode == 2);
    // Neither kind of failure may print anything on standard output.
    QCOMPARE(run.out, QString());
    QCOMPARE(fingerprint(fx), before);
}

// Adds users through the tool, then logs in through the program's own dialog to check that the
// stored hashes are accepted.
void TestAdminTool::userAndLogin()
{
    DataFixture fx(false);
    const QString dir = fx.inst.path();
    // init takes the folder as a positional argument, not through --dir.
    QCOMPARE(runTool({"init", dir}).exitCode, 0);

    // The password comes from standard input when that is no terminal.
    ToolRun run = runTool({"--dir", dir, "add-user", "nurse"}, "Secret42\n");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("User NURSE added.\n"));
    // PASS_WD holds only the legacy marker; the real check is VerifyPasswordHash on PASS_HASH.
    QCOMPARE(fx.exec("SELECT PASS_WD FROM Users WHERE NOM = 'NURSE'").toString(),
             QString::fromLatin1(LegacyPasswordMarker));
    QVERIFY(VerifyPasswordHash(fx.exec("SELECT PASS_HASH FROM Users WHERE NOM = 'NURSE'").toString(),
                               QStringLiteral("Secret42")));
    // Without a final line end too.
    QCOMPARE(runTool({"--dir", dir, "add-user", "guest"}, "Guest1").exitCode, 0);

    run = runTool({"--dir", dir, "list-users"});
    QCOMPARE(run.exitCode, 0);
    // Listed by name, so GUEST (key 2) comes before NURSE (key 1); the State column is empty for
    // both users.
    QCOMPARE(run.out, QStringLiteral("Key\tName\tState\n2\tGUEST\t\n1\tNURSE\t\n"));
    // Neither the marker nor anything containing "argon2" may leak into the listing.
    QVERIFY(!run.out.contains(LegacyPasswordMarker));
    QVERIFY(!run.out.contains(QStringLiteral("argon2")));

    {
        // Kept in a block so this module is destroyed before passwd changes the password.
        auto data = openData(dir);
        QVERIFY(!data->EndRequested());
        QVERIFY(logsIn(data.get(), QStringLiteral("nurse"), QStringLiteral("Secret42")));
        QVERIFY(logsIn(data.get(), QStringLiteral("GUEST"), QStringLiteral("Guest1")));
        // The user name matches in any case, but the password does not: "secret42" is refused.
        QVERIFY(!logsIn(data.get(), QStringLiteral("nurse"), QStringLiteral("secret42")));
    }

    // The user is found by a name in another case, and the reply gives the stored upper-case form.
    run = runTool({"--dir", dir, "passwd", "Nurse"}, "Other7\n");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("Password of NURSE changed.\n"));
    // A new module is opened after the change, so the login reads the new hash.
    auto data = openData(dir);
    QVERIFY(!logsIn(data.get(), QStringLiteral("nurse"), QStringLiteral("Secret42")));
    QVERIFY(logsIn(data.get(), QStringLiteral("nurse"), QStringLiteral("Other7")));
    // Changing one user's password leaves the other user's login working.
    QVERIFY(logsIn(data.get(), QStringLiteral("guest"), QStringLiteral("Guest1")));
}

// 1960-02-29 is a leap day, so a wrong date parse fails visibly instead of landing on another
// valid day.
void TestAdminTool::patients_data()
{
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("storedSex");
    // The date is formatted with the system locale, the same settings init installs before the
    // test runs.
    const QString stored =
        DateTimeSettingsForLocale(QLocale::system()).formatDate(QDate(1960, 2, 29));
    QTest::newRow("date as the program writes it, sex in lower case") << stored << "f"
                                                                      << "F";
    QTest::newRow("ISO date") << "1960-02-29"
                              << "M"
                              << "M";
    // Empty values mean the --birth-date and --sex options are left out altogether.
    QTest::newRow("no birth date, no sex") << ""
                                           << ""
                                           << "";
}

// Adds a patient through the tool with every option, then checks the stored row and the listing.
void TestAdminTool::patients()
{
    QFETCH(QString, birthDate);
    QFETCH(QString, sex);
    QFETCH(QString, storedSex);
    DataFixture fx;
    const QString dir = fx.inst.path();
    // ZOLA is added first and gets key 1, so DURAND's expected key is 2.
    QCOMPARE(runTool({"--dir", dir, "add-patient", "--last-name", "ZOLA"}).exitCode, 0);

    // Mixes "--last-name=DURAND" with separate-value options. The note's value starts with "--"
    // and must still be taken as a value, not as an option.
    QStringList args{
        "add-patient", "--last-name=DURAND",    "--first-name",  "Alice", "--foot-size", "38",
        "--address",   "1 rue Haute",           "--postal-code", "75001", "--city",      "Paris",
        "--note",      "--dizzy in the morning"};
    if (!birthDate.isEmpty())
        args << "--birth-date" << birthDate;
    if (!sex.isEmpty())
        args << "--sex" << sex;
    // The folder from the environment this time.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BALVORO_DIR"), dir);
    const ToolRun run = runTool(args, {}, env);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("Patient DURAND Alice added with the key 2.\n"));

    // Both date inputs are stored in the locale's format, so an ISO "1960-02-29" comes back in
    // that format too. With no input the stored value is empty.
    const QString birth =
        birthDate.isEmpty() ? QString() : DateTimeSettings.formatDate(QDate(1960, 2, 29));
    // ifnull turns NULL birth date and sex into empty text, so one string comparison covers all
    // three rows.
    QCOMPARE(fx.exec("SELECT NOM || '|' || PRENOM || '|' || ifnull(BIRTHDT, '') || '|' || "
                     "ifnull(SEXE, '') || '|' || POINTURE || '|' || ADRESSE || '|' || CP || '|' "
                     "|| VILLE || '|' || NOTE FROM Patient WHERE PK_PAT = 2")
                 .toString(),
             QStringLiteral("DURAND|Alice|%1|%2|38|1 rue Haute|75001|Paris|--dizzy in the morning")
                 .arg(birth, storedSex));

    // Listed in the program's browse order, by name.
    const ToolRun list = runTool({"list-patients", "--dir", dir});
    QCOMPARE(list.exitCode, 0);
    // DURAND comes before ZOLA by name, although its key is higher. ZOLA's empty fields show up as
    // empty columns.
    QCOMPARE(list.out, QStringLiteral("Key\tLast name\tFirst name\tBirth date\tSex\tCity\n"
                                      "2\tDURAND\tAlice\t%1\t%2\tParis\n"
                                      "1\tZOLA\t\t\t\t\n")
                           .arg(birth, storedSex));
}

// Builds the demo installation through the tool, then opens it as the program would and checks its
// data, INI files, levels and trials.
void TestAdminTool::demoInstallation()
{
    DataFixture fx(false);
    const QString dir = fx.inst.path();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BALVORO_DIR"), dir);
    // "demo" takes the folder from BALVORO_DIR, as patients does.
    const ToolRun run = runTool({"demo"}, {}, env);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(
        run.out.contains(QStringLiteral("Demo therapist: user name THERAPIST, password balance1")),
        qPrintable(run.out));

    // Set up before opening, so any message shown while the installation opens makes the
    // comparison below fail.
    MessageCapture messages;
    auto data = openData(dir);
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(!data->EndRequested());
    // Opening the demo must give 8 patients and plate PLT2020A, and must set the global
    // PlateNbCapX to 48.
    QCOMPARE(data->tPat->RecordCount(), 8);
    QCOMPARE(data->PlateName, QStringLiteral("PLT2020A"));
    QCOMPARE(PlateNbCapX, 48);

    // The device INI: the pad's port, the simulated plate's scale in
    // centimetres, and the therapist's name in the login.
    const IniFile device(dir + QStringLiteral("/Steplink.ini"));
    // The simulator's SensorsX must match the plate width the program read.
    QCOMPARE(device.readInteger("Simulator", "UdpPort", 0), 47800);
    QCOMPARE(device.readInteger("Simulator", "SensorsX", 0), PlateNbCapX);
    QCOMPARE(device.readString("Simulator", "CmPerSensor"), QStringLiteral("1"));
    // LastUser must hold THERAPIST's key; the default 99 makes a missing entry fail the
    // comparison.
    QCOMPARE(device.readInteger("Main", "LastUser", 99),
             fx.exec("SELECT PK_USE FROM Users WHERE NOM = 'THERAPIST'").toInt());
    {
        // PrefillUserName must put THERAPIST into the name field from that LastUser entry.
        TfmLogin login(data.get());
        login.PrefillUserName();
        QCOMPARE(login.eLogin->text(), QStringLiteral("THERAPIST"));
    }
    QVERIFY(logsIn(data.get(), QStringLiteral("therapist"), QStringLiteral("balance1")));

    const IniFile program(dir + QStringLiteral("/Config/Balvoro.ini"));
    // Only positivity is checked for these two sensitivity values, not their exact numbers.
    QVERIFY(program.readInteger("Sensibilite", "DeltaX", 0) > 0);
    QVERIFY(program.readInteger("Sensibilite", "MargeHHoopY", 0) > 0);

    // Two levels of each game, each in its game's layout.
    QSet<QString> levelsOfType[5];
    for (int type = 0; type < 5; ++type) {
        // Filters levels by TYPE; each of the five types must have exactly two.
        data->tParam->SetFilter(QStringLiteral("TYPE=%1").arg(type));
        QCOMPARE(data->tParam->RecordCount(), 2);
        for (data->tParam->First(); !data->tParam->Eof(); data->tParam->Next()) {
            const LevelRow row{data->tParamNIVEAU->AsString(), data->tParamPARAM->AsString(),
                               data->tParamFICHIER->AsString()};
            levelsOfType[type].insert(row.Niveau);
            const QStringList fields = row.Param.split(QLatin1Char(';'));
            // Expected number of ';'-separated fields in PARAM, indexed by TYPE.
            const qsizetype expected[] = {11, 19, 14, 4, 4};
            QCOMPARE(fields.size(), expected[type]);
            // The Clock level must decode, and encoding it again must give back the same PARAM
            // text.
            if (type == Clock::GameType) {
                Clock::TConfig level;
                QString error;
                QVERIFY2(Clock::Decode(row, level, &error), qPrintable(error));
                QCOMPARE(Clock::Encode(level), row.Param);
            }
            if (type == 2)
                QCOMPARE(fields.first().size(), 128);
            // A type 4 level's FICHIER is "Tab<key>.lab", named after its own PK_Param, and the
            // file is read from ConfigPath.
            if (type == 4) {
                QCOMPARE(row.Fichier,
                         QStringLiteral("Tab%1.lab").arg(data->tParamPK_Param->AsInteger()));
                QFile file(ConfigPath + row.Fichier);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
                const QByteArray content = file.readAll();
                const QList<QByteArray> lines = content.split('\n');
                // Fourteen lines ending in CR LF, split on LF, give 15 parts with an empty last
                // part.
                QCOMPARE(lines.size(), 15); // fourteen lines, each ended by CR LF
                QVERIFY(lines.last().isEmpty());
                bool startCell = false;
                // Each line has CR removed and must then be 23 cells, each one of '#', ' ' or '!'.
                for (int r = 0; r < 14; ++r) {
                    QVERIFY(lines[r].endsWith('\r'));
                    const QByteArray cells = lines[r].chopped(1);
                    QCOMPARE(cells.size(), 23);
                    for (const char c : cells)
                        QVERIFY(c == '#' || c == ' ' || c == '!');
                    // A space in rows 1 to 12 counts as a possible start cell; at least one such
                    // space is required.
                    startCell = startCell || (r >= 1 && r <= 12 && cells.contains(' '));
                }
                QVERIFY(startCell);
                // As the game reads it: the level decodes, its labyrinth
                // file is whole, in its canonical form, with a start cell.
                PacMan::TConfig level;
                QString error;
                QVERIFY2(PacMan::Decode(row, level, &error), qPrintable(error));
                QCOMPARE(PacMan::Encode(level), row.Param);
                QCOMPARE(PacMan::Problem(level), QString());
                const PacMan::LabyrinthFile::ReadResult read =
                    PacMan::LabyrinthFile::Read(level.MazeFile);
                QCOMPARE(read.status, PacMan::LabyrinthFile::Status::Ok);
                // Formatting the read map must reproduce the file byte for byte, so the demo
                // writes the canonical form.
                QCOMPARE(PacMan::LabyrinthFile::Format(read.Map), content);
                QVERIFY(read.Map.StartCell().has_value());
            }
        }
    }

    // A few months of trials for every patient, of every game, each at its
    // own second, naming a level of its game, with a whole-number score.
    QCOMPARE(fx.exec("SELECT COUNT(*) FROM (SELECT FK_PAT FROM Jeu GROUP BY FK_PAT, DATE_JEU, "
                     "TIME HAVING COUNT(*) > 1)")
                 .toInt(),
             0);
    // All 8 patients have trials, no trial points to a missing patient, and all five game types
    // occur.
    QCOMPARE(fx.exec("SELECT COUNT(DISTINCT FK_PAT) FROM Jeu").toInt(), 8);
    QCOMPARE(fx.exec("SELECT COUNT(*) FROM Jeu WHERE FK_PAT NOT IN (SELECT PK_PAT FROM Patient)")
                 .toInt(),
             0);
    QCOMPARE(fx.exec("SELECT COUNT(DISTINCT TYPE) FROM Jeu").toInt(), 5);
    const QDate today = QDate::currentDate();
    // Starts at today and takes the minimum over all dates, so at the end it holds the oldest
    // trial date.
    QDate earliest = today;
    int trials = 0;
    data->tPat->First();
    while (!data->tPat->Eof()) {
        // Filters the trials by the current patient's key, as the main window does, then enables
        // the filter and opens the table.
        data->tJeu->SetFilter(QStringLiteral("FK_PAT=") +
                              data->tPat->FieldByName("PK_PAT")->AsString());
        data->tJeu->SetFiltered(true);
        data->tJeu->Open();
        // Each patient has at least 20 trials.
        QVERIFY(data->tJeu->RecordCount() >= 20);
        for (data->tJeu->First(); !data->tJeu->Eof(); data->tJeu->Next()) {
            const QDate date =
                DateTimeSettings.parseDate(data->tJeu->FieldByName("DATE_JEU")->AsString());
            // Parsed with the locale settings; every date must be valid and strictly before today.
            QVERIFY(date.isValid() && date < today);
            earliest = std::min(earliest, date);
            QVERIFY(
                DateTimeSettings.parseTime(data->tJeu->FieldByName("TIME")->AsString()).isValid());
            const int type = data->tJeu->FieldByName("TYPE")->AsInteger();
            QVERIFY(type >= 0 && type < 5);
            // The level named by a trial must be one of the two levels of its own game type.
            QVERIFY(levelsOfType[type].contains(data->tJeu->FieldByName("NIVEAU")->AsString()));
            QVERIFY(data->tJeu->FieldByName("SCORE")->AsInteger() >= 0);
            ++trials;
        }
        data->tJeu->Close();
        data->tPat->Next();
    }
    // The per-patient totals must add up to the whole Jeu table, so no trial lies outside some
    // patient's filter.
    QCOMPARE(trials, fx.count("Jeu"));
    // The trials must span at least 60 days before today.
    QVERIFY(earliest.daysTo(today) >= 60);
}

// Existing device and program INI files must survive "demo" unchanged, and the demo must still add
// its patients.
void TestAdminTool::demoKeepsExistingFiles()
{
    DataFixture fx(false);
    const QByteArray device = "[Plate]\r\nName=plt3000\r\n[Main]\r\nLastUser=7\r\n";
    const QByteArray program = "[Sensibilite]\r\nDeltaX=40\r\n";
    // The device INI is written under an upper-case name, STEPLINK.INI.
    fx.inst.write("STEPLINK.INI", device);
    fx.inst.write("Config/Balvoro.ini", program);
    const ToolRun run = runTool({"demo", fx.inst.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fx.inst.read("STEPLINK.INI"), device);
    QCOMPARE(fx.inst.read("Config/Balvoro.ini"), program);
    // No second device INI named Steplink.ini may appear beside the existing one.
    QVERIFY(!QFileInfo::exists(fx.inst.filePath("Steplink.ini")));
    // The message names the kept file with native separators.
    QVERIFY2(run.out.contains(QStringLiteral("Kept %1 as it was.")
                                  .arg(QDir::toNativeSeparators(fx.inst.filePath("STEPLINK.INI")))),
             qPrintable(run.out));
    QCOMPARE(fx.count("Patient"), 8);
}

void TestAdminTool::failedDemoLeavesNothing_data()
{
    QTest::addColumn<bool>("initialised");
    QTest::newRow("new folder") << false;
    QTest::newRow("after init") << true;
}

// Makes the demo fail late and checks that the folder is left exactly as it was before the run.
void TestAdminTool::failedDemoLeavesNothing()
{
    QFETCH(bool, initialised);
    DataFixture fx(false);
    if (initialised) {
        QCOMPARE(runTool({"init", fx.inst.path()}).exitCode, 0);
        // After init, the program INI is removed, so a failed demo must not leave a new one behind
        // either.
        QFile::remove(fx.inst.filePath("Config/Balvoro.ini"));
    }
    // Folders in the way of every labyrinth file the demo could write: it
    // fails after its rows are written, before they are committed.
    for (int key = 1; key <= 40; ++key)
        QDir().mkpath(fx.inst.filePath(QStringLiteral("Config/Tab%1.lab").arg(key)));
    const QStringList before = fingerprint(fx);

    const ToolRun run = runTool({"demo", fx.inst.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("exists already and is not overwritten")),
             qPrintable(run.err));
    QCOMPARE(fingerprint(fx), before);
    // DATA exists afterwards only if init had created it before the run.
    QCOMPARE(QFileInfo::exists(fx.inst.filePath("DATA")), initialised);
}

// cmPerUnit is the scale the export should use; 0.0 means plain sensor units.
void TestAdminTool::exportTrials_data()
{
    QTest::addColumn<QByteArray>("deviceIni");
    QTest::addColumn<double>("cmPerUnit");
    QTest::addColumn<bool>("toFile");
    QTest::addColumn<bool>("bom"); // asked for the byte-order mark
    // With Driver=BalanceBoard, the scale comes from the BalanceBoard section.
    QTest::newRow("board scale, to standard output")
        << QByteArray("[Plate]\r\nDriver=BalanceBoard\r\n[BalanceBoard]\r\nCmPerSensor=0.5\r\n")
        << 0.5 << false << false;
    // Without a Plate section, the Simulator section's scale is used.
    QTest::newRow("simulator scale, to a file")
        << QByteArray("[Simulator]\r\nCmPerSensor=1.25\r\n") << 1.25 << true << false;
    // The board chosen, the scale given only for the simulator: units.
    QTest::newRow("no scale for the chosen platform: sensor units")
        << QByteArray("[Plate]\r\nDriver=BalanceBoard\r\n[Simulator]\r\nCmPerSensor=1\r\n") << 0.0
        << true << false;
    // The two --bom rows repeat the simulator case, once to a file and once to standard output.
    QTest::newRow("--bom, to a file")
        << QByteArray("[Simulator]\r\nCmPerSensor=1.25\r\n") << 1.25 << true << true;
    QTest::newRow("--bom, to standard output")
        << QByteArray("[Simulator]\r\nCmPerSensor=1.25\r\n") << 1.25 << false << true;
}

// QFETCH works in this helper because it is only called from test functions whose data row is
// current.
QByteArray TestAdminTool::runExport(DataFixture& fx, QStringList args)
{
    QFETCH(QByteArray, deviceIni);
    QFETCH(bool, toFile);
    QFETCH(bool, bom);
    // DURAND gets key 1 here; ZOLA is added next as the other patient.
    prepare(fx, Setup::Installed);
    fx.inst.write(QStringLiteral("Steplink.ini"), deviceIni);
    m_export.patient = 1; // DURAND
    const int other = fx.addPatient(QStringLiteral("ZOLA"));
    m_export.trace.clear();
    // 250 samples starting at time 1000 in steps of 20. exportSamples expects the first line to
    // start with 0.000, so times are exported from the first sample.
    for (int i = 0; i < 250; ++i)
        m_export.trace.push_back(
            {1000 + 20 * i, 24.0f + float(i % 13) * 0.125f, 23.5f - float(i % 7) * 0.25f});
    // Added first, so its key is 1. The level text holds a comma, which exportTrials expects to
    // see quoted.
    m_export.withSamples =
        fx.addTrial(m_export.patient, 1, QStringLiteral("03/05/2024"), QStringLiteral("14:07:09"),
                    QStringLiteral("Front, 3"), QStringLiteral("17"));
    fx.addSway(m_export.withSamples, m_export.trace);
    // ZOLA's trial and its two samples must be left out of DURAND's export.
    fx.addSway(fx.addTrial(other, 1, QStringLiteral("03/05/2024"), QStringLiteral("15:00:00")),
               {{0, 1, 1}, {20, 2, 2}});
    // A type 4 trial with no samples; it is still exported, with no sample columns filled.
    m_export.without =
        fx.addTrial(m_export.patient, 4, QStringLiteral("12/31/2024"), QStringLiteral("09:05:00"),
                    QStringLiteral("Maze"), QStringLiteral("3"));

    const QString file = fx.inst.filePath(QStringLiteral("out/export.csv"));
    // Creates out/ beforehand, so the tool writes into an existing folder.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The output file, when used, is always the last argument.
    if (toFile)
        args << file;
    // Prepended before "export", and --dir goes before that, so the option is accepted ahead of
    // the command.
    if (bom)
        args.prepend(QStringLiteral("--bom"));
    const ToolRun run = runTool(QStringList{QStringLiteral("--dir"), fx.inst.path()} + args);
    // A failure returns an empty array, so the caller's QCOMPARE fails after the tool's error has
    // been printed.
    if (run.exitCode != 0) {
        qWarning("%s", qPrintable(run.err));
        return {};
    }
    // Standard output is taken as raw bytes (outBytes), so the byte-order mark and the line ends
    // are kept as written.
    QByteArray csv = toFile ? fx.inst.read(QStringLiteral("out/export.csv")) : run.outBytes;
    // Writing to a file is reported as "Exported to" followed by the native path.
    if (toFile && run.out != QStringLiteral("Exported to %1\n").arg(QDir::toNativeSeparators(file)))
        qWarning("unexpected output: %s", qPrintable(run.out));
    // Plain UTF-8 for scripts; the byte-order mark only when asked for.
    if (csv.startsWith("\xEF\xBB\xBF") != bom) {
        qWarning("byte-order mark %s", bom ? "missing" : "written unasked");
        return {};
    }
    // Strips the three-byte mark, so callers compare against output without it.
    return bom ? csv.mid(3) : csv;
}

// Exports DURAND's trials and compares them with SwayTrialsCsv for the row's scale.
void TestAdminTool::exportTrials()
{
    QFETCH(double, cmPerUnit);
    DataFixture fx(false);
    const QByteArray csv =
        runExport(fx, {QStringLiteral("export"), QStringLiteral("trials"), QString::number(1)});
    // The patient's two trials in the order they were played, the other
    // patient's left out; ISO dates, the game's name, the outcomes of the
    // samples in the scale of the chosen platform.
    SwayTrialRow played{"2024-03-05", "14:07:09",     "Clock",     "Front, 3",
                        "17",         m_export.trace, std::nullopt};
    SwayTrialRow without{"2024-12-31", "09:05:00", "PacMan", "Maze", "3", {}, std::nullopt};
    QCOMPARE(csv, SwayTrialsCsv({played, without}, cmPerUnit));
    const QList<QByteArray> lines = csv.split('\n');
    // Rows end in CR LF, so splitting on LF gives the header, two trials and an empty part.
    QCOMPARE(lines.size(), 4); // header, two trials, nothing after the last CRLF
    QVERIFY(lines[0].startsWith("date,time,game,level,score,sample_count,"));
    // The header names centimetre columns only when the scale is above zero.
    QCOMPARE(lines[0].contains("_cm"), cmPerUnit > 0);
    // The level "Front, 3" holds a comma and is quoted, and the sample count is 250.
    QVERIFY(lines[1].startsWith("2024-03-05,14:07:09,Clock,\"Front, 3\",17,250,"));
}

// Exports the samples of trial 1 and compares them with SwaySamplesCsv for the row's scale.
void TestAdminTool::exportSamples()
{
    QFETCH(double, cmPerUnit);
    QFETCH(bool, toFile);
    DataFixture fx(false);
    // runExport reads toFile itself through QFETCH.
    Q_UNUSED(toFile);
    // The first trial of the installation has the key 1.
    const QByteArray csv =
        runExport(fx, {QStringLiteral("export"), QStringLiteral("samples"), QString::number(1)});
    QCOMPARE(m_export.withSamples, 1);
    QCOMPARE(csv, SwaySamplesCsv(m_export.trace, cmPerUnit));
    const QList<QByteArray> lines = csv.split('\n');
    // 250 sample lines, plus the header, plus the empty part after the last CR LF.
    QCOMPARE(lines.size(), 250 + 2);
    // Split on LF only, so the header keeps its CR.
    QCOMPARE(lines[0], cmPerUnit > 0 ? QByteArray("time_s,x_cm,y_cm\r")
                                     : QByteArray("time_s,x_units,y_units\r"));
    QVERIFY(lines[1].startsWith("0.000,"));
}

// A scale stored with the samples wins over the device INI. A stored 0.0 gives units even though
// the INI says 0.5, a stored 0.25 gives centimetres even with no INI scale, and no stored scale
// falls back to the INI's 0.5.
void TestAdminTool::exportInTheUnitRecorded_data()
{
    QTest::addColumn<bool>("earlierTable"); // the samples table of an earlier version
    QTest::addColumn<std::optional<double>>("recorded");
    QTest::addColumn<QByteArray>("deviceIni");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<double>("factor"); // from sensor units to the exported numbers

    const QByteArray halfCm("[Simulator]\r\nCmPerSensor=0.5\r\n");
    QTest::newRow("recorded in units, the scale added since")
        << false << std::optional<double>(0.0) << halfCm << QByteArray("time_s,x_units,y_units")
        << 1.0;
    QTest::newRow("recorded in centimetres, the scale gone since")
        << false << std::optional<double>(0.25) << QByteArray("[Simulator]\r\n")
        << QByteArray("time_s,x_cm,y_cm") << 0.25;
    QTest::newRow("recorded in centimetres, another scale since")
        << false << std::optional<double>(0.25) << halfCm << QByteArray("time_s,x_cm,y_cm") << 0.25;
    QTest::newRow("stored without a scale: the INI's")
        << false << std::optional<double>() << halfCm << QByteArray("time_s,x_cm,y_cm") << 0.5;
    // A database of the version before: the table gets the column, its
    // trial none.
    QTest::newRow("a database of the version before")
        << true << std::optional<double>() << halfCm << QByteArray("time_s,x_cm,y_cm") << 0.5;
}

// Stores one two-sample trial, exports its samples to standard output, and checks the header and
// the scaled values.
void TestAdminTool::exportInTheUnitRecorded()
{
    QFETCH(bool, earlierTable);
    QFETCH(std::optional<double>, recorded);
    QFETCH(QByteArray, deviceIni);
    QFETCH(QByteArray, header);
    QFETCH(double, factor);
    DataFixture fx(false);
    prepare(fx, Setup::Installed);
    fx.inst.write(QStringLiteral("Steplink.ini"), deviceIni);
    const SwayTrace trace{{0, 24.0f, 23.5f}, {20, 25.0f, -2.0f}};
    // The trial belongs to patient 1, DURAND from prepare.
    const int trial = fx.addTrial(1, 1, QStringLiteral("03/05/2024"), QStringLiteral("14:07:09"));
    if (earlierTable) {
        // Recreates Sway without CM_PER_UNIT and inserts the encoded samples directly, as that
        // layout stored them.
        fx.exec(QStringLiteral("DROP TABLE Sway"));
        fx.exec(QStringLiteral("CREATE TABLE Sway (FK_JEU INTEGER NOT NULL, NB INTEGER NOT NULL, "
                               "SAMPLES BLOB NOT NULL, PRIMARY KEY (FK_JEU))"));
        fx.exec(QStringLiteral("INSERT INTO Sway (FK_JEU, NB, SAMPLES) VALUES (?, ?, ?)"),
                {trial, 2, EncodeSwaySamples(trace)});
    } else {
        // recorded may be empty, in which case no scale is stored with the samples.
        fx.addSway(trial, trace, recorded);
    }

    const ToolRun run =
        runTool({"--dir", fx.inst.path(), "export", "samples", QString::number(trial)});
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.outBytes.split('\n');
    // Header, two sample lines, and the empty part after the final CR LF.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], header + '\r');
    // The second sample's x and y are 25 and -2 in units. With factor 0.25 they must read 6.25 and
    // -0.5.
    QCOMPARE(lines[2].trimmed().split(',').value(1).toDouble(), 25.0 * factor);
    QCOMPARE(lines[2].trimmed().split(',').value(2).toDouble(), -2.0 * factor);
    // After the export, the added column exists and is NULL for the old row, and the row was not
    // duplicated.
    if (earlierTable) {
        QVERIFY(fx.exec(QStringLiteral("SELECT CM_PER_UNIT FROM Sway")).isNull());
        QCOMPARE(fx.count(QStringLiteral("Sway")), 1);
    }
}

// Generates main(), which creates the application object and runs every private slot as a test.
QTEST_MAIN(TestAdminTool)
#include "tst_admintool.moc"
