// Instance locks, the sibling product check and the splash window.

#include "Application.h"
#include "Define.h"
#include "InstanceLock.h"
#include "Language.h"
#include "MessageCapture.h"
#include "SiblingWindows.h"
#include "TF_About.h"
#include "Version.h"
#include "TestInstallation.h"

#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

// m_runtime holds the lock folder for the whole run, m_xvfb keeps a private X server alive, and
// m_display names it as ":N", left empty when Xvfb is missing or reports nothing.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void secondLockRefusedAndActivates();
    void lockOfDeadHolderIsStale();
    void lockFolderMustBePrivate_data();
    void lockFolderMustBePrivate();

    void siblingClassAndTitle_data();
    void siblingClassAndTitle();
    void siblingWindowOnXServer_data();
    void siblingWindowOnXServer();
    void noXServerFindsNothing();

    void splashBranding_data();
    void splashBranding();
    void splashTaglineTranslated();

private:
    QTemporaryDir m_runtime;
    QProcess m_xvfb;
    QByteArray m_display;
};

void TestStartup::initTestCase()
{
    // Every lock made by these tests lands in a throwaway folder instead of the account's real
    // runtime folder.
    qputenv("VELUNOR_RUNTIME_DIR", m_runtime.path().toUtf8());
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return;
    // -displayfd picks a free display and tells it on the given descriptor
    // (1: standard output).
    m_xvfb.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
    // Xvfb writes its display number and a newline on descriptor 1; trimmed drops the newline, so
    // "3\n" becomes ":3". With no output within ten seconds m_display stays empty and the X server
    // test skips.
    if (m_xvfb.waitForReadyRead(10000))
        m_display = ":" + m_xvfb.readAllStandardOutput().trimmed();
}

void TestStartup::cleanupTestCase()
{
    m_xvfb.terminate();
    m_xvfb.waitForFinished(3000);
}

void TestStartup::secondLockRefusedAndActivates()
{
    // One holder takes the name; a second lock on the same name is refused while it is held, and a
    // different name is taken independently.
    InstanceLock running(QStringLiteral("Velunor"));
    QVERIFY(running.acquire());
    int raised = 0;
    // Counts activation requests that reach the running holder, so the test can see the second
    // start raised it.
    running.onActivationRequest([&raised] { ++raised; });

    InstanceLock second(QStringLiteral("Velunor"));
    QVERIFY(!second.acquire());
    // Another name is another mutex.
    InstanceLock other(QStringLiteral("Mirado"));
    QVERIFY(other.acquire());

    // The second start asks from another process, as it really does; here
    // through a thread, so the running instance's event loop can answer.
    bool answered = false;
    // requestActivation blocks for up to 3000 ms, so it runs on its own thread while the main
    // thread keeps spinning events to deliver the request to running.
    QThread* asker = QThread::create(
        [&answered] { answered = InstanceLock::requestActivation(QStringLiteral("Velunor"), 3000); });
    asker->start();
    // QTRY_COMPARE processes events while it polls; that event processing is what lets the holder
    // answer the request.
    QTRY_COMPARE(raised, 1);
    // The wait exceeds the 3000 ms request timeout, so the thread ends even if no answer comes.
    QVERIFY(asker->wait(5000));
    delete asker;
    QVERIFY(answered);
}

void TestStartup::lockOfDeadHolderIsStale()
{
    // A holder that died without unlocking: a lock file naming a process
    // that no longer exists.
    QProcess dead;
    dead.start(QStringLiteral("true"));
    QVERIFY(dead.waitForFinished());
    // QProcess reports 0 as the id once no process runs, and in that case the lock file names
    // 999999 instead.
    const qint64 deadPid = dead.processId() ? dead.processId() : 999999;
    QFile file(QDir(InstanceLock::runtimeFolder()).filePath(QStringLiteral("Crashed.lock")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The lock file names the process id, a program name and this machine's host name, one per
    // line.
    file.write(QByteArray::number(deadPid) + "\nbalvoro\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    file.close();
    InstanceLock lock(QStringLiteral("Crashed"));
    QVERIFY(lock.acquire());
}

void TestStartup::lockFolderMustBePrivate_data()
{
    // Each of the seven folder states runs under both sources, fourteen rows in all; only a
    // missing folder and one of mode 0700 may be taken.
    QTest::addColumn<bool>("fallback");  // else named by VELUNOR_RUNTIME_DIR
    QTest::addColumn<QString>("folder"); // what is there before the start
    QTest::addColumn<bool>("taken");

    for (const bool fallback : {true, false}) {
        const char* source =
            fallback ? "velunor-<uid> in the temporary folder: " : "VELUNOR_RUNTIME_DIR: ";
        // Prefixes each row's name with its source and fills the fallback column, leaving folder
        // and taken to the caller.
        const auto row = [&](const char* what) -> QTestData& {
            return QTest::newRow(qPrintable(QString::fromLatin1(source) + QLatin1String(what)))
                   << fallback;
        };
        row("missing, made private") << "missing" << true;
        row("ours, 0700") << "0700" << true;
        row("ours, open to others") << "0777" << false;
        row("ours, readable by the group") << "0750" << false;
        row("a link to a private folder") << "link" << false;
        row("a file") << "file" << false;
        row("another account's") << "other" << false;
    }
}

// The lock's folder is used only when it is private to the account; the
// folder of the temporary folder Qt's own runtime folder falls back to,
// when Qt offers none, included.
void TestStartup::lockFolderMustBePrivate()
{
    QFETCH(bool, fallback);
    QFETCH(QString, folder);
    QFETCH(bool, taken);
    // chown to another account needs root, so that row is skipped otherwise.
    if (folder == QLatin1String("other") && geteuid() != 0)
        QSKIP("only root can give a folder to another account");

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QByteArray runtime = qgetenv("VELUNOR_RUNTIME_DIR");
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmpdir = qgetenv("TMPDIR");
    // The guard restores the variables even when a check returns early; TMPDIR is unset again when
    // it was absent before.
    const auto restore = qScopeGuard([&] {
        qputenv("VELUNOR_RUNTIME_DIR", runtime);
        qputenv("XDG_RUNTIME_DIR", xdg);
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    });
    QString path = tmp.filePath(QStringLiteral("run"));
    // XDG_RUNTIME_DIR names a plain file and TMPDIR holds a file named runtime-<user>, so Qt can
    // offer no runtime location, as checked at 694; the lock then uses velunor-<euid> in TMPDIR,
    // e.g. velunor-1000 for euid 1000.
    if (fallback) {
        // Qt offers no runtime folder: the one it names is no folder, and
        // the one it would make in the temporary folder is none either.
        qunsetenv("VELUNOR_RUNTIME_DIR");
        QVERIFY(QFile(tmp.filePath(QStringLiteral("xdg"))).open(QIODevice::WriteOnly));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(tmp.filePath(QStringLiteral("xdg"))));
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        const passwd* account = getpwuid(geteuid());
        QVERIFY(account);
        QVERIFY(QFile(tmp.filePath(QStringLiteral("runtime-") +
                                   QString::fromLocal8Bit(account->pw_name)))
                    .open(QIODevice::WriteOnly));
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty());
        path = tmp.filePath(QStringLiteral("velunor-%1").arg(geteuid()));
    } else {
        qputenv("VELUNOR_RUNTIME_DIR", QFile::encodeName(path));
    }
    // Only the path is compared here; nothing has been created there yet.
    QCOMPARE(InstanceLock::runtimeFolder(), path);

    const QByteArray native = QFile::encodeName(path);
    if (folder == QLatin1String("file")) {
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    } else if (folder == QLatin1String("link")) {
        const QString target = tmp.filePath(QStringLiteral("elsewhere"));
        QDir().mkpath(target);
        QVERIFY(
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The link targets a folder of mode 0700 owned by the account, yet the row expects
        // refusal, so the link itself is judged and not its target.
        QVERIFY(QFile::link(target, path));
    } else if (folder != QLatin1String("missing")) {
        // folder holds an octal mode such as "0750", read in base 8; the folder is made first,
        // then chmod sets the exact mode regardless of the umask.
        QCOMPARE(mkdir(native.constData(), 0700), 0);
        // The other-account row keeps 0700, so only its owner makes it unacceptable.
        const mode_t mode = folder == QLatin1String("other") ? 0700 : folder.toUInt(nullptr, 8);
        QCOMPARE(chmod(native.constData(), mode), 0);
        if (folder == QLatin1String("other"))
            QCOMPARE(chown(native.constData(), 65534, 65534), 0);
    }

    InstanceLock lock(QStringLiteral("Private"));
    QCOMPARE(lock.acquire(), taken);
    // Every refused row must report FolderNotPrivate, and no lock file may exist.
    QCOMPARE(lock.problem(),
             taken ? InstanceLock::Problem::None : InstanceLock::Problem::FolderNotPrivate);
    QCOMPARE(QFileInfo::exists(lock.lockFilePath()), taken);
    if (taken) {
        struct stat st
        {
        };
        // lstat does not follow links, so only a real folder passes; it must be exactly 0700 with
        // no special bits and owned by this account, including in the row where the lock created
        // it.
        QCOMPARE(lstat(native.constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(int(st.st_mode & 07777), 0700);
        QCOMPARE(st.st_uid, geteuid());
    }
}

void TestStartup::siblingClassAndTitle_data()
{
    // The class must match exactly; the title matches without regard to case but must be whole, so
    // "Ostrava" is no sibling.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("sibling");
    QTest::newRow("Ostrav") << "TApplication" << "Ostrav" << true;
    QTest::newRow("harvo") << "TApplication" << "harvo" << true;
    QTest::newRow("nelvi") << "TApplication" << "nelvi" << true;
    QTest::newRow("Pellamo") << "TApplication" << "Pellamo" << true;
    QTest::newRow("title without regard to case") << "TApplication" << "OSTRAV" << true;
    QTest::newRow("another class") << "Xterm" << "Ostrav" << false;
    QTest::newRow("another title") << "TApplication" << "Velunor" << false;
    QTest::newRow("title that only begins alike") << "TApplication" << "Ostrava" << false;
}

void TestStartup::siblingClassAndTitle()
{
    QFETCH(QString, className);
    QFETCH(QString, title);
    // Checks a list of one class and title pair given directly, without any X server.
    QTEST(SiblingProductRunning({{className, title}}), "sibling");
}

namespace {
// A window of a given class and title, as another program would show it.
xcb_window_t showWindow(xcb_connection_t* c, const QByteArray& cls, const QByteArray& title)
{
    // Uses the first screen's root window as the parent.
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    // WM_CLASS holds two NUL-terminated strings, instance then class.
    const QByteArray wmClass = "instance" + QByteArray(1, '\0') + cls + QByteArray(1, '\0');
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        uint32_t(wmClass.size()), wmClass.constData());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(title.size()), title.constData());
    // Mapping and flushing ensure the server has the window before SiblingProductRunning
    // enumerates windows.
    xcb_map_window(c, window);
    xcb_flush(c);
    return window;
}
} // namespace

void TestStartup::siblingWindowOnXServer_data()
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<bool>("sibling");
    // Both rows use the same title; only the class decides.
    QTest::newRow("application window titled Ostrav") << QByteArray("TApplication") << true;
    QTest::newRow("other class titled Ostrav") << QByteArray("Notepad") << false;
}

void TestStartup::siblingWindowOnXServer()
{
    if (m_display.isEmpty())
        QSKIP("Xvfb is not installed");
    QFETCH(QByteArray, className);
    const QByteArray previous = qgetenv("DISPLAY");
    // With DISPLAY on the private server, SiblingProductRunning without arguments enumerates that
    // server's windows.
    qputenv("DISPLAY", m_display);
    xcb_connection_t* c = xcb_connect(m_display.constData(), nullptr);
    QVERIFY(!xcb_connection_has_error(c));
    const xcb_window_t window = showWindow(c, className, "Ostrav");
    QTEST(SiblingProductRunning(), "sibling");
    xcb_destroy_window(c, window);
    xcb_disconnect(c);
    // Once the window is gone nothing is found, which ties the earlier result to this window.
    QVERIFY(!SiblingProductRunning());
    qputenv("DISPLAY", previous);
}

void TestStartup::noXServerFindsNothing()
{
    const QByteArray previous = qgetenv("DISPLAY");
    // A display with no server yields an empty window list; with DISPLAY unset nothing is found
    // either.
    qputenv("DISPLAY", ":4999");
    QVERIFY(EnumerateTopLevelWindows().isEmpty());
    qunsetenv("DISPLAY");
    QVERIFY(!SiblingProductRunning());
    qputenv("DISPLAY", previous);
}

void TestStartup::splashBranding_data()
{
    // true writes harvo.ini in place of STEPLINK.INI, which changes the caption, hides the plate
    // name and shows imMirado.
    QTest::addColumn<bool>("harvo");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("plate");
    QTest::newRow("Velunor") << false << "A propos de Velunor" << "PLT2020A";
    QTest::newRow("Mirado") << true << "A propos de Mirado" << "";
}

void TestStartup::splashBranding()
{
    QFETCH(bool, harvo);
    // Clears state left by earlier tests before DefineModuleStart reads this installation.
    DefineReset();
    TestInstallation inst;
    inst.write(QStringLiteral("Config/Balvoro.ini"), "[General]\n");
    if (harvo)
        inst.write(QStringLiteral("harvo.ini"), "[Main]\n");
    else
        inst.write(QStringLiteral("STEPLINK.INI"), "[Plate]\nName=PLT2020A\n");
    MessageCapture messages;
    DefineModuleStart(inst.path());
    TF_About about;
    QTEST(about.windowTitle(), "caption");
    QCOMPARE(about.size(), QSize(600, 515));
    QTEST(about.findChild<QLabel*>(QStringLiteral("lbPlate"))->text(), "plate");
    // The version shown is the project's, from the generated header.
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("lVersion"))->text(), QStringLiteral("V" VELUNOR_VERSION));
    QVERIFY(QStringLiteral(VELUNOR_VERSION).contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+"))));
    QVERIFY(about.findChild<QLabel*>(QStringLiteral("dllVersion"))->text().startsWith(QStringLiteral("Steplink V")));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("imMirado"))->isVisibleTo(&about), harvo);
    QCOMPARE(QApplication::applicationName(), harvo ? QStringLiteral("Mirado") : QStringLiteral("Velunor"));

    // The steps add up to 100: 10+20+20+20+10+10+10.
    for (int step : {10, 20, 20, 20, 10, 10, 10})
        about.ProgressStep(step);
    QCOMPARE(about.Progress(), 100);
    QVERIFY(!about.findChild<QPushButton*>(QStringLiteral("btnClose"))->isVisibleTo(&about));
    // Before LoadingDone the close button is hidden; afterwards it shows and the progress bar
    // hides.
    about.LoadingDone();
    QVERIFY(about.findChild<QPushButton*>(QStringLiteral("btnClose"))->isVisibleTo(&about));
    QVERIFY(!about.findChild<QProgressBar*>(QStringLiteral("pBar"))->isVisibleTo(&about));
    // Splitting on '\n' keeps the '\r' of each CRLF; the log's third and fourth lines are the
    // splash's start and end.
    QCOMPARE(inst.read(QStringLiteral("_mirado.log")).split('\n').mid(2, 2),
             (QList<QByteArray>{"About start\r", "About end\r"}));
}

void TestStartup::splashTaglineTranslated()
{
    // The splash's picture carries the product's tagline: in French, its
    // French words, so the picture differs from the English one.
    DefineReset();
    TestInstallation inst;
    inst.copyTranslations(QStringLiteral(VELUNOR_CONFIG_DIR));
    // The reference picture is drawn before any language resource is loaded.
    const QImage english = TF_About::ProductPicture(false).toImage();
    // With resource 12 the tagline translates to the French text checked next, and the picture
    // must change with it.
    QVERIFY(SetLanguageResource(inst.filePath(QStringLiteral("Config")) + QLatin1Char('/'), 12));
    QCOMPARE(TF_About::tr("Balance training on the platform"),
             QStringLiteral("Entraînement de l'équilibre sur la plateforme"));
    QVERIFY(TF_About::ProductPicture(false).toImage() != english);
    // Going back to resource 9 must give a picture equal to the first one again.
    SetLanguageResource(inst.filePath(QStringLiteral("Config")) + QLatin1Char('/'), 9);
    QVERIFY(TF_About::ProductPicture(false).toImage() == english);
}

int main(int argc, char** argv)
{
    // The application object must exist before qExec, since the splash widgets and applicationName
    // rely on it.
    VelunorApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
