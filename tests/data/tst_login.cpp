/*
 * Drives the login dialog TfmLogin and the password encoder EncodePassword against a fresh
 * database that DataFixture builds for each test run. The encoder is checked by its exact output
 * codes. The dialog is checked for how typed keys become TypedPassword while the box shows stars,
 * which name and password pairs it accepts, and which key lands in CurrentUser. It is also checked
 * for the user name it prefills from the device INI, where Return, Enter and Escape lead, and its
 * window texts. Tests that need users add their rows first, then call openData, then build the
 * dialog on the module just opened.
 */
#include "Data.h"
#include "DataFixture.h"
#include "Define.h"
#include "Login.h"
#include "MessageCapture.h"
#include "Password.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

using KeyList = QList<int>; // Qt key codes; a letter or digit is its Qt::Key value

// Qt Test runs the private slots in declared order; a slot with a _data partner runs once per row,
// with init before and cleanup after each run, so every row gets its own fixture, INI and data
// module.
class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test; m_home is a member, so the folder handed to
    // UsePrivateAliasRegistry lives through every test.
    void initTestCase() { UsePrivateAliasRegistry(m_home); }
    void init();
    void cleanup();

    void encodePassword_data();
    void encodePassword();
    void passwordKeys_data();
    void passwordKeys();
    void login_data();
    void login();
    void refusedLoginKeepsFields();
    void prefill_data();
    void prefill();
    void keysOfTheDialog_data();
    void keysOfTheDialog();
    void window();

private:
    void openData();
    void type(TfmLogin& login, const QString& name, const QString& password);

    // Temporary folder removed together with the test object, after the last test.
    QTemporaryDir m_home;
    // Rebuilt by init for each run, so user rows and INI files never carry over from one row to
    // the next.
    std::unique_ptr<DataFixture> m_fx;
    // Owned by the test so cleanup can close it before the fixture goes; tests that never call
    // openData leave it empty.
    std::unique_ptr<TF_Data> m_data;
};

// Returns the program's globals to their start values, then points ExePath and ConfigPath into the
// new fixture folder and writes a default device INI there; prefill removes or replaces that INI
// for its own rows.
void TestLogin::init()
{
    DefineReset();
    m_fx = std::make_unique<DataFixture>();
    // The trailing slash lets paths be built by plain concatenation: a fixture folder F gives
    // ExePath F/ and ConfigPath F/Config/.
    ExePath = m_fx->inst.path() + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String("Config/");
    m_fx->inst.write("Steplink.ini", "[Plate]\nName=PLT2020A\n");
}

// The data module is dropped while the fixture holding the database it opened still exists; the
// fixture goes last.
void TestLogin::cleanup()
{
    m_data.reset();
    m_fx.reset();
}

// Builds the module after the test has added its rows; EndRequested must stay false, meaning
// opening did not ask for the program to end.
void TestLogin::openData()
{
    m_data = std::make_unique<TF_Data>();
    QVERIFY(!m_data->EndRequested());
}

// The name is set at once, but the password goes key by key, since the password box builds
// TypedPassword from key events, as passwordKeys shows.
void TestLogin::type(TfmLogin& login, const QString& name, const QString& password)
{
    login.eLogin->setText(name);
    QTest::keyClicks(login.ePassWd, password);
}

// Each row pins the exact code units EncodePassword returns, one per character of the password,
// and an empty password gives an empty result; the last two rows cover the wrap cases their names
// give.
void TestLogin::encodePassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("empty") << "" << QList<int>{};
    QTest::newRow("a") << "a" << QList<int>{147};
    QTest::newRow("ab") << "ab" << QList<int>{147, 68};
    QTest::newRow("digits") << "0909" << QList<int>{98, 27, 98, 27};
    // The control character goes through the narrow-string constructor, but 250 goes in as a QChar
    // because a lone byte 250 in a narrow string would be read as UTF-8 and not give that
    // character.
    QTest::newRow("odd position below 30 wraps") << QString("A\x01") << QList<int>{115, 227};
    QTest::newRow("even position above 205 wraps") << QString(QChar(250)) << QList<int>{44};
}

// Code units are compared as integers so a failing row prints two readable lists of numbers
// instead of unprintable characters.
void TestLogin::encodePassword()
{
    QFETCH(QString, password);
    QFETCH(QList<int>, codes);
    const QString encoded = EncodePassword(password);
    QList<int> actual;
    for (const QChar c : encoded)
        actual << c.unicode();
    QCOMPARE(actual, codes);
}

// typed is what TypedPassword must hold afterwards; shown is the box's text, one star per
// character the box kept. Blank, dot and an accented letter are dropped, Delete changes nothing,
// and Backspace takes the last letter of the password wherever the caret is.
void TestLogin::passwordKeys_data()
{
    QTest::addColumn<KeyList>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters and digits") << KeyList{Qt::Key_A, Qt::Key_Z, Qt::Key_7} << "az7"
                                        << "***";
    QTest::newRow("blank, dot and accent are ignored")
        << KeyList{Qt::Key_A, Qt::Key_Space, Qt::Key_Period, Qt::Key_Eacute, Qt::Key_B} << "ab"
        << "**";
    QTest::newRow("backspace takes the last letter")
        << KeyList{Qt::Key_A, Qt::Key_B, Qt::Key_Backspace, Qt::Key_C} << "ac"
        << "**";
    // Backspace at the start still drops the last letter from TypedPassword, yet the box keeps
    // both stars, so here typed has one letter and shown two stars.
    QTest::newRow("backspace with the caret at the start")
        << KeyList{Qt::Key_A, Qt::Key_B, Qt::Key_Home, Qt::Key_Backspace} << "a"
        << "**";
    // Delete with the caret before the only star would empty a plain line edit; here both the star
    // and the letter stay.
    QTest::newRow("delete is ignored") << KeyList{Qt::Key_A, Qt::Key_Left, Qt::Key_Delete} << "a"
                                       << "*";
    // The second Backspace finds an empty box and changes nothing, so only b is left.
    QTest::newRow("emptied box empties the password")
        << KeyList{Qt::Key_A, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_B} << "b"
        << "*";
}

void TestLogin::passwordKeys()
{
    QFETCH(KeyList, keys);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    openData();
    TfmLogin login(m_data.get());
    login.show();
    // Letters, digits, blank and dot are sent as characters with their text; the accented letter
    // needs its text given as a string, since the char overload takes one byte; every other key
    // goes as a bare key code carrying no text.
    for (const int key : keys) {
        if (key == Qt::Key_Eacute)
            QTest::sendKeyEvent(QTest::Click, login.ePassWd, Qt::Key_Eacute, QStringLiteral("é"),
                                Qt::NoModifier);
        else if (key >= Qt::Key_A && key <= Qt::Key_Z)
            QTest::keyClick(login.ePassWd, char('a' + (key - Qt::Key_A)));
        else if (key >= Qt::Key_0 && key <= Qt::Key_9)
            QTest::keyClick(login.ePassWd, char('0' + (key - Qt::Key_0)));
        else if (key == Qt::Key_Space)
            QTest::keyClick(login.ePassWd, ' ');
        else if (key == Qt::Key_Period)
            QTest::keyClick(login.ePassWd, '.');
        else
            QTest::keyClick(login.ePassWd, Qt::Key(key));
    }
    // TypedPassword holds the characters themselves; the box only ever holds stars.
    QCOMPARE(login.TypedPassword, typed);
    QCOMPARE(login.ePassWd->text(), shown);

    // Pasting never reaches the box.
    QGuiApplication::clipboard()->setText("pasted");
    // The clipboard is filled first so a paste would have text to insert; the stars must still be
    // as they were after Ctrl+V.
    QTest::keyClick(login.ePassWd, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(login.ePassWd->text(), shown);
}

// Names are matched after upper-casing, so a lower-case name finds an upper-case row while a row
// stored in lower case is never found; passwords are compared with their case. With two rows of
// one name only the first row's password is taken.
void TestLogin::login_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("stored name and password") << "THERAPIST1"
                                              << "pass1" << true;
    QTest::newRow("name typed in lower case") << "therapist1"
                                              << "pass1" << true;
    QTest::newRow("wrong password") << "THERAPIST1"
                                    << "pass2" << false;
    QTest::newRow("password in other case") << "THERAPIST1"
                                            << "PASS1" << false;
    QTest::newRow("unknown user") << "NOBODY"
                                  << "pass1" << false;
    QTest::newRow("user stored in lower case can never log in") << "nurse"
                                                                << "pass3" << false;
    QTest::newRow("empty stored password, empty typed") << "GUEST"
                                                        << "" << true;
    QTest::newRow("same name twice: the first row counts") << "TWIN"
                                                           << "first" << true;
    QTest::newRow("same name twice: the second row does not") << "TWIN"
                                                              << "second" << false;
    // A name carrying quotes and an always-true comparison must be taken as a plain name, which no
    // row has, and refused.
    QTest::newRow("quotes in the name") << "X\" or \"1\"=\"1"
                                        << "" << false;
}

// Every row adds the same five user rows, passwords encoded as the dialog stores them, except
// GUEST whose stored password is empty.
void TestLogin::login()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    m_fx->addUser("THERAPIST1", EncodePassword("pass1"));
    m_fx->addUser("nurse", EncodePassword("pass3"));
    m_fx->addUser("GUEST", "");
    m_fx->addUser("TWIN", EncodePassword("first"));
    m_fx->addUser("TWIN", EncodePassword("second"));
    openData();
    TfmLogin login(m_data.get());
    login.show();
    type(login, name, password);
    // Messages are captured from here, so only those raised by the OK click are compared.
    MessageCapture messages;
    // Cleared so that an acceptance must set CurrentUser and a refusal must leave it at 0.
    CurrentUser = 0;
    QTest::mouseClick(login.B_OK, Qt::LeftButton);
    QCOMPARE(login.LoginOk, accepted);
    // An accepted login hides the dialog; a refused one leaves it open for another try.
    QCOMPARE(login.isVisible(), !accepted);
    // The user logged in is known by the first row of the name.
    QCOMPARE(CurrentUser, accepted ? m_fx->exec("SELECT MIN(PK_USE) FROM Users WHERE NOM = ?", {name.toUpper()}).toInt() : 0);
    if (accepted) {
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(messages.texts(), QStringList());
    } else {
        // Exactly one message, the same refusal text, whatever the cause: wrong password, unknown
        // or lower-case user, or the second twin row.
        QCOMPARE(messages.texts(), QStringList{"Utilisateur ou mot de passe incorrect !"});
    }
    // Whatever the outcome, the module's shared query is left closed.
    QVERIFY(!m_data->Query->Active());
}

// After a refusal the name stays as typed and the box keeps four stars for pass; typing 1 then
// makes pass1, which is accepted. Only the first attempt raised a message, hence one captured
// text.
void TestLogin::refusedLoginKeepsFields()
{
    m_fx->addUser("THERAPIST1", EncodePassword("pass1"));
    openData();
    TfmLogin login(m_data.get());
    login.show();
    type(login, "therapist1", "pass");
    MessageCapture messages;
    QTest::mouseClick(login.B_OK, Qt::LeftButton);
    QVERIFY(login.isVisible());
    QCOMPARE(login.eLogin->text(), QStringLiteral("therapist1"));
    QCOMPARE(login.ePassWd->text(), QStringLiteral("****"));
    // Another attempt goes on from what is there.
    QTest::keyClicks(login.ePassWd, "1");
    QTest::mouseClick(login.B_OK, Qt::LeftButton);
    QVERIFY(!login.isVisible());
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QCOMPARE(messages.texts().size(), 1);
}

// LastUser under Main names a PK_USE whose name is prefilled; file name, section and key are
// matched without case. A key naming no row prefills nothing, a missing key falls back to user 99,
// and no INI at all prefills nothing.
void TestLogin::prefill_data()
{
    QTest::addColumn<QString>("iniName");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("expected");
    QTest::newRow("last user") << "Steplink.ini" << QByteArray("[Main]\nLastUser=2\n") << "SECOND";
    QTest::newRow("file name in capitals")
        << "STEPLINK.INI" << QByteArray("[main]\nlastuser=1\n") << "FIRST";
    QTest::newRow("no such user") << "Steplink.ini" << QByteArray("[Main]\nLastUser=5\n") << "";
    QTest::newRow("no key: user 99")
        << "Steplink.ini" << QByteArray("[Plate]\nName=X\n") << "NINETY-NINE";
    QTest::newRow("no device INI") << "" << QByteArray() << "";
}

void TestLogin::prefill()
{
    QFETCH(QString, iniName);
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    m_fx->addUser("FIRST", "");
    m_fx->addUser("SECOND", "");
    // Key 99 is set by hand because the no-key row expects the fallback to user 99.
    m_fx->exec("INSERT INTO Users (PK_USE, NOM, PASS_WD) VALUES (99, 'NINETY-NINE', '')");
    // The default INI from init goes first, so the row's own file, or none, is all there is.
    QFile::remove(m_fx->inst.filePath("Steplink.ini"));
    if (!iniName.isEmpty())
        m_fx->inst.write(iniName, ini);
    MessageCapture messages; // the plate look-up may miss the device INI
    openData();
    TfmLogin login(m_data.get());
    QString shown;
    QWidget* focus = nullptr;
    // Queued before ShowModal, so it runs inside the modal loop once the dialog is up: it records
    // the prefill and the focus, then clicks Cancel, without which ShowModal would not return.
    QTimer::singleShot(0, &login, [&] {
        shown = login.eLogin->text();
        focus = login.focusWidget();
        login.B_Cancel->click();
    });
    QCOMPARE(login.ShowModal(), int(QDialog::Rejected));
    QCOMPARE(shown, expected);
    // The prefilled name stays editable, and the focus waits in the password box.
    QVERIFY(!login.eLogin->isReadOnly());
    QCOMPARE(focus, login.ePassWd);
}

// Return and keypad Enter are each tried in four places: in the password box, in the name box and
// on OK they press the default OK button, while on Annuler they press that button. Escape cancels
// even with OK focused.
void TestLogin::keysOfTheDialog_data()
{
    QTest::addColumn<QString>("focus"); // the control given the focus; empty: as the dialog opens
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    const std::pair<const char*, Qt::Key> enterKeys[] = {{"Return", Qt::Key_Return},
                                                         {"keypad Enter", Qt::Key_Enter}};
    for (const auto& [name, key] : enterKeys) {
        QTest::addRow("%s in the password presses OK", name)
            << QString() << int(key) << int(QDialog::Accepted);
        QTest::addRow("%s in the name presses OK", name)
            << "eLogin" << int(key) << int(QDialog::Accepted);
        QTest::addRow("%s on OK", name) << "B_OK" << int(key) << int(QDialog::Accepted);
        QTest::addRow("%s on Annuler", name) << "B_Cancel" << int(key) << int(QDialog::Rejected);
    }
    QTest::newRow("Escape cancels") << QString() << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("Escape on OK cancels") << "B_OK" << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void TestLogin::keysOfTheDialog()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, result);
    // admin with x1 is a valid login, so every OK press here is accepted.
    m_fx->addUser("ADMIN", EncodePassword("x1"));
    openData();
    TfmLogin login(m_data.get());
    QWidget* focused = nullptr;
    bool closedByKey = false;
    QTimer::singleShot(0, &login, [&] {
        login.eLogin->setText("admin");
        QTest::keyClicks(login.ePassWd, "x1");
        if (!focus.isEmpty())
            login.findChild<QWidget*>(focus)->setFocus(Qt::TabFocusReason);
        // The key goes where the keyboard focus is.
        focused = login.focusWidget();
        // Keypad Enter is sent with KeypadModifier, as a real keypad press carries it.
        const auto modifier = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(focused, Qt::Key(key), modifier);
        // Visibility is read right after the key; if the key did not close the dialog, Cancel ends
        // the modal loop so the test fails on closedByKey rather than hanging.
        closedByKey = !login.isVisible();
        if (!closedByKey)
            login.B_Cancel->click();
    });
    QCOMPARE(login.ShowModal(), result);
    QVERIFY(closedByKey);
    // With no focus set by the row, the dialog must open with the focus in the password box.
    QCOMPARE(focused, focus.isEmpty() ? login.ePassWd : login.findChild<QWidget*>(focus));
    // Every row expects LoginOk set once the dialog has closed, the rows ending Rejected included.
    QCOMPARE(login.LoginOk, true);
}

// Pins the window's French texts, which button is the default, the absent close button and system
// menu, and the object names other tests look up with findChild.
void TestLogin::window()
{
    openData();
    TfmLogin login(m_data.get());
    QCOMPARE(login.windowTitle(), QStringLiteral("Droits d'accès"));
    QVERIFY(!(login.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(login.windowFlags() & Qt::WindowSystemMenuHint));
    QCOMPARE(login.findChild<QLabel*>("lLogin")->text(), QStringLiteral("Utilisateur"));
    QCOMPARE(login.findChild<QLabel*>("lPassWd")->text(), QStringLiteral("Mot de passe"));
    QCOMPARE(login.findChild<QPushButton*>("B_OK")->text(), QStringLiteral("&Ok"));
    QVERIFY(login.findChild<QPushButton*>("B_OK")->isDefault());
    QCOMPARE(login.findChild<QPushButton*>("B_Cancel")->text(), QStringLiteral("&Annuler"));
    QVERIFY(login.findChild<QLineEdit*>("eLogin"));
    QVERIFY(login.findChild<QLineEdit*>("ePassWd"));

    // Closing through the window system is refused until a login succeeded.
    MessageCapture messages;
    login.show();
    // close() delivers a close event as the window system would; the dialog stays up and shows the
    // same text as a refused login.
    login.close();
    QVERIFY(login.isVisible());
    QCOMPARE(messages.texts(), QStringList{"Utilisateur ou mot de passe incorrect !"});
}

// Builds the application object and runs every slot of TestLogin in order; the moc include below
// supplies the meta-object for a Q_OBJECT class declared in a source file.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
