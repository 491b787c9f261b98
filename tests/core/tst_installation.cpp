// Where the installation folder is found, the read-only resources of the
// program folder, and the modes of what holds patient data.

#include "Define.h"
#include "TestInstallation.h"

#include <QCoreApplication>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the permission bits with the setuid, setgid and sticky bits kept (a folder set to 02770
// reads back as 02770), or -1 when stat fails; callers mask with 0777 when only the read, write
// and execute bits matter.
int modeOf(const QString& path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

void setMode(const QString& path, int mode)
{
    // Fails the current test when chmod fails, for example on a path that does not exist.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
}

// Makes the missing parent folders first, so nested names such as Config/BALVORO.INI can be
// created in an empty tree. It writes one byte, and the file is closed when `file` goes out of
// scope.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

class TestInstallationFolder : public QObject
{
    Q_OBJECT

private slots:
    void init() { DefineReset(); }
    // Qt runs this after every test function. The umask belongs to the whole process and some
    // tests change it, so it is set back to 022 here; otherwise later tests would make files and
    // folders with other modes.
    void cleanup() { ::umask(022); }

    void lookupOrder_data();
    void lookupOrder();
    void userFolderMadePrivate();
    void explicitFolderOfCommandLine_data();
    void explicitFolderOfCommandLine();

    void resourcesFromProgramFolder();

    void newFilesPrivate_data();
    void newFilesPrivate();
    void tooOpenFilesNamed_data();
    void tooOpenFilesNamed();
    void moduleStartLogsTooOpenFiles();
};

// A programHolds value ending in '/' is made as a folder and any other non-empty value as a file.
// With an empty value the program folder holds only Config/Balle.bmp, which must not count as an
// installation.
void TestInstallationFolder::lookupOrder_data()
{
    QTest::addColumn<bool>("explicitGiven");
    QTest::addColumn<QString>("programHolds"); // what makes it an installation; empty: nothing
    QTest::addColumn<QString>("machine");       // "writable", "read-only" or "missing"
    QTest::addColumn<QString>("expected");      // explicit, program, machine or user

    QTest::newRow("an explicit folder comes first")
        << true << "Steplink.ini" << "writable" << "explicit";
    QTest::newRow("the program folder with its device INI")
        << false << "Steplink.ini" << "writable" << "program";
    QTest::newRow("the program folder with its DATA folder")
        << false << "DATA/" << "writable" << "program";
    QTest::newRow("the program folder with its program INI, any case")
        << false << "Config/BALVORO.INI" << "writable" << "program";
    QTest::newRow("read-only program files: the per-machine folder")
        << false << "" << "writable" << "machine";
    QTest::newRow("a per-machine folder this account may not write: the per-user one")
        << false << "" << "read-only" << "user";
    QTest::newRow("no per-machine folder: the per-user one") << false << "" << "missing" << "user";
}

// Builds one tree for each row under a temporary root. The four candidates are passed to
// FindInstallationFolder in the order explicit, program, per-machine, per-user, and the expected
// label picks which of the four paths must come back.
void TestInstallationFolder::lookupOrder()
{
    QFETCH(bool, explicitGiven);
    QFETCH(QString, programHolds);
    QFETCH(QString, machine);
    QFETCH(QString, expected);

    // No folder is closed to the superuser.
    if (machine == QLatin1String("read-only") && ::geteuid() == 0)
        QSKIP("run as root, who may write any folder");

    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("opt"));
    QDir().mkpath(program + QStringLiteral("/Config"));
    touch(program + QStringLiteral("/Config/Balle.bmp")); // resources are no installation
    if (programHolds.endsWith(QLatin1Char('/')))
        QDir().mkpath(program + QLatin1Char('/') + programHolds);
    else if (!programHolds.isEmpty())
        touch(program + QLatin1Char('/') + programHolds);
    // When machine is "missing" this folder is never made, so the lookup has to go past it.
    const QString machineDir = root.filePath(QStringLiteral("var-lib"));
    if (machine != QLatin1String("missing")) {
        QDir().mkpath(machineDir);
        if (machine == QLatin1String("read-only"))
            setMode(machineDir, 0555);
    }
    const QString explicitDir = root.filePath(QStringLiteral("chosen"));
    // The test never creates the per-user folder, so its presence afterwards shows that the lookup
    // created it.
    const QString userDir = root.filePath(QStringLiteral("home/.local/share/velunor"));

    // An empty string stands for "no explicit folder given". A real path is passed only when the
    // row asks for one.
    const QString found = FindInstallationFolder(
        {explicitGiven ? explicitDir : QString(), program, machineDir, userDir});

    const QMap<QString, QString> folders{{QStringLiteral("explicit"), explicitDir},
                                         {QStringLiteral("program"), program},
                                         {QStringLiteral("machine"), machineDir},
                                         {QStringLiteral("user"), userDir}};
    QCOMPARE(found, folders.value(expected));
    // Only the per-user folder is made by the lookup.
    QCOMPARE(QFileInfo(userDir).isDir(), expected == QLatin1String("user"));
    // Gives write permission back to the 0555 folder, so the temporary tree can be removed.
    if (machine == QLatin1String("read-only"))
        setMode(machineDir, 0700);
}

// Under umask 022 a folder made with the default mode would come out 0755, so reading 0700 shows
// that the lookup sets the private mode itself. Neither "opt" nor "none" exists, so the lookup
// falls through to the per-user folder.
void TestInstallationFolder::userFolderMadePrivate()
{
    QTemporaryDir root;
    ::umask(022);
    const QString userDir = root.filePath(QStringLiteral("data/velunor"));
    QCOMPARE(FindInstallationFolder({QString(), root.filePath(QStringLiteral("opt")),
                                     root.filePath(QStringLiteral("none")), userDir}),
             userDir);
    QCOMPARE(modeOf(userDir), 0700);
    // Found again as it is, never made anew.
    touch(userDir + QStringLiteral("/DATA/Users.db"));
    QCOMPARE(FindInstallationFolder({QString(), root.filePath(QStringLiteral("opt")),
                                     root.filePath(QStringLiteral("none")), userDir}),
             userDir);
    QVERIFY(QFileInfo::exists(userDir + QStringLiteral("/DATA/Users.db")));
}

// The rows show that "--dir X" and "--dir=X" both name the folder, that either form wins over
// BALVORO_DIR, that a bare trailing --dir gives nothing, and that arguments after "--" are not
// read as options.
void TestInstallationFolder::explicitFolderOfCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("expected");

    QTest::newRow("--dir DIR") << QStringList{"balvoro", "--dir", "/srv/a"} << "" << "/srv/a";
    QTest::newRow("--dir=DIR before the environment")
        << QStringList{"balvoro", "--dir=/srv/b"} << "/srv/env" << "/srv/b";
    QTest::newRow("the environment") << QStringList{"balvoro"} << "/srv/env" << "/srv/env";
    QTest::newRow("nothing") << QStringList{"balvoro"} << "" << "";
    QTest::newRow("--dir without a value") << QStringList{"balvoro", "--dir"} << "" << "";
    QTest::newRow("after -- it is no option")
        << QStringList{"balvoro", "--", "--dir", "/srv/c"} << "" << "";
}

// BALVORO_DIR is saved and restored around the call. isNull tells a variable that was unset apart
// from one set to an empty value, so the environment is as before when the next row runs.
void TestInstallationFolder::explicitFolderOfCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    const QByteArray saved = qgetenv("BALVORO_DIR");
    if (environment.isEmpty())
        qunsetenv("BALVORO_DIR");
    else
        qputenv("BALVORO_DIR", environment.toUtf8());
    // The environment is restored before QTEST, so a failed comparison cannot leave BALVORO_DIR
    // changed.
    const QString found = ExplicitInstallationFolder(arguments);
    if (saved.isNull())
        qunsetenv("BALVORO_DIR");
    else
        qputenv("BALVORO_DIR", saved);
    QTEST(found, "expected");
}

// Two separate temporary trees stand for the clinic's writable installation and the read-only
// program folder. DefineModuleStart gets them in that order, and both paths come back with a
// trailing '/'.
void TestInstallationFolder::resourcesFromProgramFolder()
{
    TestInstallation installation;
    TestInstallation program;
    program.write(QStringLiteral("Config/Balle_Rouge.bmp"), "program's");
    program.write(QStringLiteral("Config/Points.wav"), "program's");
    program.write(QStringLiteral("Config/velunor_en.qm"), "program's");
    program.write(QStringLiteral("RptMirado.rav"), "program's");
    installation.write(QStringLiteral("Config/Balle_Rouge.bmp"), "clinic's own");
    installation.write(QStringLiteral("Config/Balvoro.ini"), "[General]\r\n");
    DefineModuleStart(installation.path(), program.path());

    QCOMPARE(ExePath, installation.path() + QLatin1Char('/'));
    QCOMPARE(ProgramPath, program.path() + QLatin1Char('/'));
    // What the program writes stays in the installation.
    QCOMPARE(ProgramIniPath(), installation.filePath(QStringLiteral("Config/Balvoro.ini")));
    QVERIFY(LogFilePath().startsWith(ExePath));
    // A resource of the installation's own is taken before the program's;
    // names are found without regard to case either way.
    QCOMPARE(ConfigResource(QStringLiteral("balle_rouge.BMP")),
             installation.filePath(QStringLiteral("Config/Balle_Rouge.bmp")));
    QCOMPARE(ConfigResource(QStringLiteral("points.wav")),
             program.filePath(QStringLiteral("Config/Points.wav")));
    // A backslash separator, as written in Windows-style paths, still finds the file under Config.
    QCOMPARE(ProgramResource(QStringLiteral("Config\\Points.wav")),
             program.filePath(QStringLiteral("Config/Points.wav")));
    QCOMPARE(ProgramResource(QStringLiteral("RptMirado.rav")),
             program.filePath(QStringLiteral("RptMirado.rav")));
    QCOMPARE(LanguageFolder(), program.filePath(QStringLiteral("Config")) + QLatin1Char('/'));
    // Nothing was written into the program folder.
    QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Config"), QStringLiteral("RptMirado.rav")}));
}

// A setgid group folder (02770) must give 0660 files and 0770 subfolders. The subfolder mode is
// compared after masking with 0777, so the inherited setgid bit does not count.
void TestInstallationFolder::newFilesPrivate_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("subfolderMode");
    QTest::newRow("a folder of one account") << 0700 << 0600 << 0700;
    QTest::newRow("a folder shared by a group") << 02770 << 0660 << 0770;
}

// umask is set to 0 first, so the modes read afterwards come from RestrictNewFiles alone. New
// files are asked for 0666 and new folders for 0777, so 0600 and 0700 mean a mask of 077, while
// 0660 and 0770 mean 007.
void TestInstallationFolder::newFilesPrivate()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QTemporaryDir dir;
    setMode(dir.path(), folderMode);
    ::umask(0);
    // true is expected only when the folder grants the group something: 02770 & 0070 gives 070, so
    // true; 0700 & 0070 gives 0, so false.
    QCOMPARE(RestrictNewFiles(dir.path()), (folderMode & 0070) != 0);
    touch(dir.filePath(QStringLiteral("file")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("DATA")));
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("file"))) & 0777, fileMode);
    QTEST(modeOf(dir.filePath(QStringLiteral("DATA"))) & 0777, "subfolderMode");

    // The explicit modes, for files whose maker keeps an older file's mode.
    QFile file(dir.filePath(QStringLiteral("file")));
    // PrivateFileMode must give the same bits as a freshly created file, here applied to a file
    // that already exists.
    QVERIFY(file.setPermissions(PrivateFileMode(dir.path(), false)));
    QCOMPARE(modeOf(file.fileName()) & 0777, fileMode);
}

// In a one-account folder (0700) any group or other bit is reported. In a shared 02770 folder
// group bits are allowed and only bits for others are reported. A picture under Config is never
// reported, whatever its mode.
void TestInstallationFolder::tooOpenFilesNamed_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("reported");

    QTest::newRow("database readable by all") << 0700 << "DATA/Patient.db" << 0644 << true;
    QTest::newRow("database of the owner") << 0700 << "DATA/Patient.db" << 0600 << false;
    QTest::newRow("journal readable by the group")
        << 0700 << "DATA/Patient.db-journal" << 0640 << true;
    QTest::newRow("group of a shared folder") << 02770 << "DATA/Patient.db" << 0660 << false;
    QTest::newRow("others in a shared folder") << 02770 << "DATA/Patient.db" << 0664 << true;
    QTest::newRow("DATA folder others may enter") << 0700 << "DATA/" << 0755 << true;
    QTest::newRow("trial queue") << 0700 << "TrialQueue.db" << 0644 << true;
    QTest::newRow("export at the top") << 0700 << "trials.csv" << 0604 << true;
    QTest::newRow("start-up log") << 0700 << "_mirado.log" << 0644 << true;
    QTest::newRow("a picture is no patient data") << 0700 << "Config/Balle.bmp" << 0644 << false;
}

void TestInstallationFolder::tooOpenFilesNamed()
{
    QFETCH(int, folderMode);
    QFETCH(QString, file);
    QFETCH(int, mode);
    QFETCH(bool, reported);

    QTemporaryDir dir;
    setMode(dir.path(), folderMode);
    QDir().mkpath(dir.filePath(QStringLiteral("DATA")));
    // DATA gets the folder's mode without setgid, so the DATA folder itself is never reported in
    // these rows.
    setMode(dir.filePath(QStringLiteral("DATA")), folderMode & 0777);
    QString path = dir.filePath(file);
    // A trailing '/' names a folder. The slash is dropped so that the path matches the one
    // TooOpenFiles reports.
    if (file.endsWith(QLatin1Char('/')))
        path.chop(1);
    else
        touch(path);
    setMode(path, mode);

    const QStringList found = TooOpenFiles(dir.path());
    // The mode is written as four octal digits padded with zeros, for example 0644 as "0644" and
    // 0604 as "0604".
    const QString expected =
        QStringLiteral("%1 (%2)").arg(path).arg(mode, 4, 8, QLatin1Char('0'));
    QCOMPARE(found, reported ? QStringList{expected} : QStringList{});
}

// The log names itself with its old mode 0666 yet ends up 0600, which shows the scan runs before
// the log is made again.
void TestInstallationFolder::moduleStartLogsTooOpenFiles()
{
    TestInstallation installation;
    setMode(installation.path(), 0700);
    installation.write(QStringLiteral("Config/Balvoro.ini"), "[General]\r\n");
    installation.write(QStringLiteral("DATA/Patient.db"), "x");
    installation.write(QStringLiteral("_mirado.log"), "old\r\n");
    setMode(installation.filePath(QStringLiteral("DATA")), 0700);
    setMode(installation.filePath(QStringLiteral("DATA/Patient.db")), 0644);
    setMode(installation.filePath(QStringLiteral("_mirado.log")), 0666);

    // DefineModuleStart is given only the installation path here, unlike in
    // resourcesFromProgramFolder.
    DefineModuleStart(installation.path());

    const QString log = QString::fromUtf8(installation.read(QStringLiteral("_mirado.log")));
    QVERIFY2(log.contains(installation.filePath(QStringLiteral("DATA/Patient.db")) +
                          QStringLiteral(" (0644)")),
             qPrintable(log));
    QVERIFY2(log.contains(installation.filePath(QStringLiteral("_mirado.log")) +
                          QStringLiteral(" (0666)")),
             qPrintable(log));
    // The log made again is the owner's alone; the database is left as it is.
    QCOMPARE(modeOf(installation.filePath(QStringLiteral("_mirado.log"))) & 0777, 0600);
    QCOMPARE(modeOf(installation.filePath(QStringLiteral("DATA/Patient.db"))) & 0777, 0644);
}

// QTEST_GUILESS_MAIN gives a main with a QCoreApplication. The moc include below is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestInstallationFolder)
#include "tst_installation.moc"
