/*
 * Tests the set-up of a local installation folder. SetupInstallation creates the layout once and
 * leaves existing files alone on later runs; SetupDemoInstallation adds eight patients and a demo
 * therapist, and refuses once patients exist. AddUser stores a password hash together with a
 * legacy marker and refuses bad names or passwords. The balvoro-admin tool's exit codes are
 * checked by copying the database it wrote into a fixture and counting its patients. Each test
 * starts from reset program globals inside a private alias registry.
 */
#include "AppError.h"
#include "Data.h"
#include "DataFixture.h"
#include "Define.h"
#include "IniFile.h"
#include "MessageCapture.h"
#include "Password.h"
#include "PasswordHash.h"
#include "Setup.h"

#include <QProcess>
#include <QtTest>

// The setup of an installation folder, as the setup tool and scripts/run use it.
class TestSetup : public QObject
{
    Q_OBJECT

private slots:
    // The private registry is set up once, before any test touches aliases.
    void initTestCase() { UsePrivateAliasRegistry(m_home); }
    // Resets the program's globals, such as ExePath and ConfigPath, that a test may have set.
    void init() { DefineReset(); }

    void layoutIsCreatedOnce();
    void demoInstallationStarts();
    void addUser_data();
    void addUser();
    void tool_data();
    void tool();

private:
    QTemporaryDir m_home;
};

void TestSetup::layoutIsCreatedOnce()
{
    TestInstallation inst;
    // On a new folder, three things are created, among them the database file and the two INI
    // files checked below.
    const QStringList created = SetupInstallation(inst.path());
    QCOMPARE(created.size(), 3);
    QVERIFY(QFileInfo::exists(inst.filePath("DATA/Velunor.db")));
    const IniFile program(inst.filePath("Config/Balvoro.ini"));
    // The default refresh of 30, and a DeltaX above zero, show the program INI was written with
    // its defaults.
    QCOMPARE(program.readInteger("General", "refresh", -1), 30);
    QVERIFY(program.readInteger("Sensibilite", "DeltaX", 0) > 0);
    QCOMPARE(IniFile(inst.filePath("Steplink.ini")).readString("Plate", "Name"),
             QStringLiteral("PLT2020A"));

    // A second run keeps what is there.
    IniFile(inst.filePath("Config/Balvoro.ini")).writeInteger("General", "refresh", 45);
    // On the second run nothing is created, and the refresh value changed to 45 survives.
    QCOMPARE(SetupInstallation(inst.path()), QStringList());
    QCOMPARE(IniFile(inst.filePath("Config/Balvoro.ini")).readInteger("General", "refresh", -1),
             45);
}

void TestSetup::demoInstallationStarts()
{
    TestInstallation inst;
    SetupInstallation(inst.path());
    const DemoReport report = SetupDemoInstallation(inst.path());
    // The demo report counts the eight patients the program finds below.
    QCOMPARE(report.patients, 8);
    // Patients there: refused, nothing doubled.
    QVERIFY_THROWS_EXCEPTION(AppError, SetupDemoInstallation(inst.path()));

    ExePath = inst.path() + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String("Config/");
    // Collects the messages the program would show; an empty list means it started without
    // complaint.
    MessageCapture messages;
    TF_Data data;
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(!data.EndRequested());
    QCOMPARE(data.tPat->RecordCount(), 8);
    // The table opens on BERNARD as its first patient.
    QCOMPARE(data.tPat->FieldByName("NOM")->AsString(), QStringLiteral("BERNARD"));
    QCOMPARE(PlateNbCapX, 48);
    QVERIFY(data.tUser->Locate("NOM", QLatin1String(DemoTherapist.name)));
    // PASS_WD holds only the legacy marker; the real check goes through PASS_HASH.
    QCOMPARE(data.tUserPASS_WD->AsString(), QString::fromLatin1(LegacyPasswordMarker));
    QVERIFY(VerifyPasswordHash(data.tUser->FieldByName("PASS_HASH")->AsString(),
                               QLatin1String(DemoTherapist.password)));
}

void TestSetup::addUser_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    // An empty `stored` means AddUser must throw AppError and write nothing.
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::newRow("stored in capitals") << "nurse"
                                        << "abc123"
                                        << "NURSE";
    QTest::newRow("empty password") << "GUEST"
                                    << ""
                                    << "";
    QTest::newRow("blank in password") << "A"
                                       << "ab c"
                                       << "";
    QTest::newRow("accent in password") << "A"
                                        << "abé"
                                        << "";
    // A name of only a blank is refused like an empty one.
    QTest::newRow("empty name") << " "
                                << "abc"
                                << "";
}

void TestSetup::addUser()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, stored);
    // A fresh fixture per row, so the count of Users starts at zero.
    DataFixture fx;
    bool refused = false;
    try {
        AddUser(fx.inst.path(), name, password);
    } catch (const AppError&) {
        refused = true;
    }
    QCOMPARE(refused, stored.isEmpty());
    // A refused user leaves no row behind.
    QCOMPARE(fx.count("Users"), stored.isEmpty() ? 0 : 1);
    if (!stored.isEmpty()) {
        // The hash, and in PASS_WD the marker no older program matches.
        QCOMPARE(fx.exec("SELECT PASS_WD FROM Users WHERE NOM = ?", {stored}).toString(),
                 QString::fromLatin1(LegacyPasswordMarker));
        QVERIFY(VerifyPasswordHash(
            fx.exec("SELECT PASS_HASH FROM Users WHERE NOM = ?", {stored}).toString(), password));
    }
}

void TestSetup::tool_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("patients");
    QTest::newRow("demo") << QStringList{"demo"} << 0 << 8;
    QTest::newRow("init") << QStringList{"init"} << 0 << 0;
    // An unknown command exits with 2 before creating the DATA folder.
    QTest::newRow("unknown command") << QStringList{"drop"} << 2 << -1;
}

void TestSetup::tool()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(int, patients);
    TestInstallation inst;
    QProcess tool;
    // The command comes first, then the folder, then any further arguments.
    tool.start(QStringLiteral(BALVORO_ADMIN), QStringList{args.first(), inst.path()} + args.mid(1));
    // waitForFinished returns false on a 30-second timeout, which fails the row.
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), exitCode);
    if (patients < 0) {
        QVERIFY(!QFileInfo::exists(inst.filePath("DATA")));
        return;
    }
    DataFixture reader(false);
    // QFile::copy does not create folders, so the fixture's data folder is made first. The
    // fixture's count() then reads the tool's database.
    QDir().mkpath(reader.dataDir());
    QVERIFY(QFile::copy(inst.filePath("DATA/Velunor.db"), reader.databaseFile()));
    QCOMPARE(reader.count("Patient"), patients);
}

QTEST_GUILESS_MAIN(TestSetup)
#include "tst_setup.moc"
