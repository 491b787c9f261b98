// The entry sequence in-process on a real database, with game modules of the
// test's own: a start that ends in the message loop, and starts that fail
// while the main window creates its windows.

#include "AppError.h"
#include "Application.h"
#include "EntrySequence.h"
#include "GameModules.h"
#include "MessageCapture.h"
#include "ModalDriver.h"
#include "Password.h"
#include "ShellFixture.h"
#include "TF_About.h"
#include "TF_Confirm.h"
#include "Setup.h"
#include "TfmColor.h"
#include "TfmFirstStart.h"
#include "TfmInitPos.h"
#include "TfmLoad.h"
#include "clock/TfmClockParam.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

QStringList logLines(const ShellFixture& shell)
{
    QStringList lines =
        QString::fromUtf8(shell.db.inst.read(QStringLiteral("_mirado.log"))).split("\r\n");
    lines.removeAll(QString());
    return lines;
}

} // namespace

class TestEntrySequence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { AcqThreadModuleEnd(); }

    void windowsCreated_data();
    void windowsCreated();
    void firstStartLeadsToLogin();

private:
    QTemporaryDir m_runtime;
    QTemporaryDir m_home;
};

void TestEntrySequence::initTestCase()
{
    qputenv("VELUNOR_RUNTIME_DIR", m_runtime.path().toUtf8());
    UsePrivateAliasRegistry(m_home);
    // The sibling check must not look at the desktop of whoever runs the test.
    qunsetenv("DISPLAY");
    AcqThreadModuleStart();
}

void TestEntrySequence::init()
{
    DefineReset();
    ClearGameModules();
}

void TestEntrySequence::cleanup()
{
    ClearGameModules();
}

void TestEntrySequence::windowsCreated_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("initResult"); // what the driver's SLInit answers
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // a part of the one message shown
    QTest::addColumn<QString>("lastLogLine");
    QTest::addColumn<int>("exitCalls"); // SLExit: only a driver that started is released

    QTest::newRow("none: the message loop runs") << "" << 0 << 0 << ""
                                                 << "main end creation" << 1;
    QTest::newRow("an editor raises") << "editor raises" << 0 << 1 << "no editor today"
                                      << "main create" << 1;
    QTest::newRow("level table unreadable when the clock editor reads its list")
        << "level table unreadable" << 0 << 1 << "ParamJeu"
        << "main create" << 1;
    QTest::newRow("a game window raises after the clock editor")
        << "game raises" << 0 << 1 << "no game today"
        << "main create" << 1;
    // A plate that is absent is no fatal error: the program runs without it.
    QTest::newRow("plate absent: the message loop runs")
        << "" << -5 << 0 << "Plate disconnected or defective !" << "main end creation" << 1;
    QTest::newRow("fatal driver error: the program ends as a failed start")
        << "" << -3 << 1 << "Erreur DLL Steplink code : -3" << "main end creation" << 0;
    QTest::newRow("another fatal driver error")
        << "" << -1 << 1 << "Erreur DLL Steplink code : -1" << "main end creation" << 0;
}

void TestEntrySequence::windowsCreated()
{
    QFETCH(QString, failure);
    QFETCH(int, initResult);
    QFETCH(QString, message);

    ShellFixture shell;
    shell.db.addUser(QStringLiteral("THERAPIST"), EncodePassword(QStringLiteral("balance1")));
    shell.addPatient(QStringLiteral("Anna"), QStringLiteral("A"));
    FakeDriver::install(initResult);
    shell.prepareModules();

    const auto makeClockEditor = [](QWidget* parent) -> QDialog* {
        return new TfmClockParam(parent);
    };
    const auto makeDialog = [](QWidget* parent) -> QDialog* { return new QDialog(parent); };
    if (failure == QLatin1String("editor raises")) {
        RegisterGameModule(
            {1, [](QWidget*) -> QDialog* { throw AppError(QStringLiteral("no editor today")); },
             makeDialog});
    } else if (failure == QLatin1String("game raises")) {
        RegisterGameModule({1, makeClockEditor, [](QWidget*) -> QDialog* {
                                throw AppError(QStringLiteral("no game today"));
                            }});
    } else {
        RegisterGameModule({1, makeClockEditor, makeDialog});
    }

    MessageCapture messages;
    bool loggedIn = false;
    WhenModalShown([&](QWidget* login) {
        // Another program takes the level table away while the therapist
        // logs in: the data module opened it, the clock editor cannot read it.
        if (failure == QLatin1String("level table unreadable"))
            shell.db.exec(QStringLiteral("ALTER TABLE ParamJeu RENAME TO ParamJeuElsewhere"));
        login->findChild<QLineEdit*>(QStringLiteral("eLogin"))
            ->setText(QStringLiteral("therapist"));
        QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("ePassWd")), "balance1");
        login->findChild<QPushButton*>(QStringLiteral("B_OK"))->click();
        loggedIn = true;
    });
    // A start without error runs the message loop until the main window
    // closes; it is closed once it shows.
    bool mainWindowShown = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (fmBalvoroMain && fmBalvoroMain->isVisible()) {
            mainWindowShown = true;
            fmBalvoroMain->close();
        }
    });
    closer.start(20);

    VelunorApplication* app = qobject_cast<VelunorApplication*>(qApp);
    QVERIFY(app);
    InstanceLocks locks;
    const int exitCode = RunEntrySequence(*app, locks);
    closer.stop();

    QVERIFY(loggedIn);
    QTEST(exitCode, "exitCode");
    QCOMPARE(mainWindowShown, exitCode == 0);
    if (message.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList{});
    } else {
        // Shown once, by the error box; nothing else goes wrong afterwards.
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY2(messages.texts().first().contains(message), qPrintable(messages.texts().first()));
    }
    // The driver initialised by the main window is released, whether the
    // loop ran or not.
    QCOMPARE(FakeDriver::initCalls, 1);
    QTEST(FakeDriver::exitCalls, "exitCalls");
    // No global is left on a freed window.
    QCOMPARE(fmBalvoroMain, nullptr);
    QCOMPARE(fmClockParam, nullptr);
    QCOMPARE(fmLoad, nullptr);
    QCOMPARE(fmColor, nullptr);
    QCOMPARE(fmInitPos, nullptr);
    QCOMPARE(F_Confirm, nullptr);
    QCOMPARE(F_About, nullptr);
    QCOMPARE(F_Data, nullptr);
    // The log is complete up to the last step that ran.
    QTEST(logLines(shell).last(), "lastLogLine");
}

// An installation folder with nothing in it: the first therapist is asked
// for, refused while the two passwords differ, then added with the demo
// patients; the login follows and takes that user.
void TestEntrySequence::firstStartLeadsToLogin()
{
    QTemporaryDir dir;
    ExePath = dir.path() + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String("Config/");
    CurrentGameType = -1;
    CreateAlias = true;
    AliasName = QStringLiteral("QXDATA");
    LogStart();
    FakeDriver::install(0);
    RegisterGameModule({1, [](QWidget* parent) -> QDialog* { return new TfmClockParam(parent); },
                        [](QWidget* parent) -> QDialog* { return new QDialog(parent); }});
    QVERIFY(NeedsFirstUser(dir.path()));

    MessageCapture messages;
    QString firstDialog, refusal, secondDialog;
    bool stillOpenAfterRefusal = false;
    WhenModalShown([&](QWidget* first) {
        firstDialog = first->objectName();
        first->findChild<QLineEdit*>(QStringLiteral("eUser"))->setText(QStringLiteral("Claire"));
        QTest::keyClicks(first->findChild<QLineEdit*>(QStringLiteral("ePassword")), "Balance7");
        QTest::keyClicks(first->findChild<QLineEdit*>(QStringLiteral("eRepeat")), "Balance8");
        first->findChild<QPushButton*>(QStringLiteral("B_OK"))->click();
        refusal = first->findChild<QLabel*>(QStringLiteral("lProblem"))->text();
        stillOpenAfterRefusal = first->isVisible();
        QTest::keyClicks(first->findChild<QLineEdit*>(QStringLiteral("eRepeat")), "Balance7");
        first->findChild<QCheckBox*>(QStringLiteral("cbDemo"))->setChecked(true);
        WhenModalShown([&](QWidget* login) {
            secondDialog = login->objectName();
            login->findChild<QLineEdit*>(QStringLiteral("eLogin"))->setText(QStringLiteral("claire"));
            QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("ePassWd")), "Balance7");
            login->findChild<QPushButton*>(QStringLiteral("B_OK"))->click();
        });
        first->findChild<QPushButton*>(QStringLiteral("B_OK"))->click();
    });
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (fmBalvoroMain && fmBalvoroMain->isVisible())
            fmBalvoroMain->close();
    });
    closer.start(20);

    VelunorApplication* app = qobject_cast<VelunorApplication*>(qApp);
    QVERIFY(app);
    InstanceLocks locks;
    const int exitCode = RunEntrySequence(*app, locks);
    closer.stop();

    QCOMPARE(firstDialog, QStringLiteral("fmFirstStart"));
    QVERIFY(stillOpenAfterRefusal);
    QVERIFY2(refusal.contains(QStringLiteral("differ")), qPrintable(refusal));
    QCOMPARE(secondDialog, QStringLiteral("fmLogin"));
    QCOMPARE(exitCode, 0);
    QCOMPARE(CurrentUser, 1);
    // The clinic's user only, beside the demo patients; no demo account.
    const QList<QStringList> users = ListUsers(dir.path());
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.first().value(1), QStringLiteral("CLAIRE"));
    QCOMPARE(ListPatients(dir.path()).size(), 8);
    QVERIFY(!NeedsFirstUser(dir.path()));
}

int main(int argc, char** argv)
{
    VelunorApplication app(argc, argv);
    TestEntrySequence test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_entrysequence.moc"
