// What balvoro-admin lays out and writes holds patient data: readable by its
// owner only, or by owner and group in a folder a group shares; and its
// check names what others may read.

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Returns only the permission bits of path, masked with 0777 so setuid, setgid and sticky bits
// drop out, or -1 when stat fails; a folder chmodded to 02770 therefore reads back as 0770, which
// is what the data rows expect.
int modeOf(const QString& path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

// Result of one run of the admin tool; exitCode stays -1 and out stays empty when the run does not
// finish, so any comparison with exit code 0 fails.
struct ToolRun
{
    int exitCode = -1;
    QString out;
};

// Starts the tool built at BALVORO_ADMIN with args, writes input to its standard input and closes
// that channel so a tool that reads input sees end of file instead of waiting, then waits up to
// two minutes.
ToolRun runTool(const QStringList& args, const QByteArray& input = QByteArray())
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // BALVORO_DIR is dropped so a value in the environment of whoever runs the test cannot choose
    // the folder; the folder comes only from args.
    env.remove(QStringLiteral("BALVORO_DIR"));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(BALVORO_ADMIN), args);
    tool.write(input);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(120000))
        return {};
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput())};
}

} // namespace

class TestFileModes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void laidOutPrivate_data();
    void laidOutPrivate();
    void checkNamesTooOpen();
};

void TestFileModes::initTestCase()
{
    // A permissive umask, as a desktop session has: the tool narrows it.
    ::umask(022);
}

// folderMode 0 means the tool creates the folder and must make it 0700; 02770 is a group folder
// with the setgid bit, where files must come out 0660 and DATA 0770.
void TestFileModes::laidOutPrivate_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("folderMode"); // of the installation folder; 0: made by the tool
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("dataMode");

    QTest::newRow("init of a new folder") << "init" << 0 << 0600 << 0700;
    QTest::newRow("demo of a new folder") << "demo" << 0 << 0600 << 0700;
    QTest::newRow("init of a folder a group shares") << "init" << 02770 << 0660 << 0770;
    QTest::newRow("demo of a folder a group shares") << "demo" << 02770 << 0660 << 0770;
}

void TestFileModes::laidOutPrivate()
{
    QFETCH(QString, command);
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(int, dataMode);

    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("clinic"));
    // The mode is set with chmod after mkdir because mkdir's mode is narrowed by the 022 umask,
    // which would strip the group write bit from 02770.
    if (folderMode != 0) {
        QVERIFY(QDir().mkdir(dir));
        QVERIFY(::chmod(QFile::encodeName(dir).constData(), mode_t(folderMode)) == 0);
    }
    QCOMPARE(runTool({command, dir}).exitCode, 0);
    if (folderMode == 0)
        QCOMPARE(modeOf(dir), 0700);

    // DATA/ and every file in it; a demo's first patient exported.
    QCOMPARE(modeOf(dir + QStringLiteral("/DATA")), dataMode);
    // Hidden files and subfolders are included so every file under DATA is checked, not only the
    // visible top level.
    QDirIterator it(dir + QStringLiteral("/DATA"), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        QCOMPARE(modeOf(file), fileMode);
        ++files;
    }
    // Guards against an empty DATA folder, where the loop above would pass without checking
    // anything.
    QVERIFY(files > 0);
    // An export, made anew and replacing a file others could read.
    const QString csv = root.filePath(QStringLiteral("trials.csv"));
    // The export target exists beforehand with 0644, so the test shows the tool narrows the mode
    // of a file it replaces and not only of files it creates.
    QFile old(csv);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    QVERIFY(::chmod(QFile::encodeName(csv).constData(), 0644) == 0);
    // Only a demo lays out a patient 1 to export; after init the file is left untouched.
    if (command == QLatin1String("demo")) {
        QCOMPARE(runTool({QStringLiteral("--dir"), dir, QStringLiteral("export"),
                          QStringLiteral("trials"), QStringLiteral("1"), csv})
                     .exitCode,
                 0);
        QCOMPARE(modeOf(csv), fileMode);
    }
    const ToolRun check = runTool({QStringLiteral("--dir"), dir, QStringLiteral("check")});
    QCOMPARE(check.exitCode, 0);
}

// A fresh init passes the check and says no patient file is open; after one database file is set
// to 0644 and DATA to 0755, the check must exit 1 and name each path with its octal mode.
void TestFileModes::checkNamesTooOpen()
{
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("clinic"));
    QCOMPARE(runTool({QStringLiteral("init"), dir}).exitCode, 0);
    ToolRun check = runTool({QStringLiteral("--dir"), dir, QStringLiteral("check")});
    QCOMPARE(check.exitCode, 0);
    QVERIFY2(check.out.contains(QStringLiteral("no file of patient data")), qPrintable(check.out));

    // No Hidden flag and no recursion here: the first plain file the iterator yields in DATA is
    // the one widened.
    QDirIterator it(dir + QStringLiteral("/DATA"), QDir::Files);
    QVERIFY(it.hasNext());
    const QString database = it.next();
    QVERIFY(::chmod(QFile::encodeName(database).constData(), 0644) == 0);
    QVERIFY(::chmod(QFile::encodeName(dir + QStringLiteral("/DATA")).constData(), 0755) == 0);

    check = runTool({QStringLiteral("--dir"), dir, QStringLiteral("check")});
    QCOMPARE(check.exitCode, 1);
    QVERIFY2(check.out.contains(database + QStringLiteral(" (0644)")), qPrintable(check.out));
    QVERIFY2(check.out.contains(dir + QStringLiteral("/DATA (0755)")), qPrintable(check.out));
}

QTEST_GUILESS_MAIN(TestFileModes)
#include "tst_filemodes.moc"
