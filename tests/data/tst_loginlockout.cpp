// The login against the users' stored passwords, on both engines: a legacy
// password converted to its hash at the first right login, the wait after
// five wrong passwords in a row, a disabled user, and the setup tool's
// rules for removing and disabling users, each attempt and change in the
// access log without its password. The clock is the test's own: no
// test waits.

#include "AccessLog.h"
#include "AppError.h"
#include "Data.h"
#include "DataFixture.h"
#include "Define.h"
#include "Login.h"
#include "MessageCapture.h"
#include "MessageTable.h"
#include "Password.h"
#include "PasswordHash.h"
#include "Setup.h"
#include "UserLogin.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

// Unlike TestLogin it is run by main through RunOnBothBackends, so the slots run once per database
// engine. m_now is the test's clock: UserLogin and TfmLogin read it through clock(), and tests
// move it on with addSecs.
class TestLoginLockout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateAliasRegistry(m_home); }
    void init();
    void cleanup();

    void legacyPasswordConverted_data();
    void legacyPasswordConverted();
    void olderUsersTableUpgraded();
    void delays_data();
    void delays();
    void waitGrowsAndResets();
    void unknownNameCountedInMemory();
    void dialogWaitsWithoutBlocking();
    void disabledUserRefused();
    void userRules_data();
    void userRules();
    void emptyNewPasswordRefused();
    void everyAttemptAndUserChangeLogged();

private:
    // The data module as the program opens it; an error's text when not.
    QString openData();
    // The lambda captures this, not the time, so each call reads m_now as it is then; moving m_now
    // on changes what an existing UserLogin or dialog sees.
    LoginClock clock()
    {
        return [this] { return m_now; };
    }
    // Reads the field for the named row, given as stored; the ordering puts the lowest PK_USE
    // first when a name repeats. The field name is spliced into the SQL text, so only fixed column
    // names are passed.
    QString column(const QString& field, const QString& name) const
    {
        return m_fx
            ->exec(QStringLiteral("SELECT %1 FROM Users WHERE NOM = ? ORDER BY PK_USE").arg(field),
                   {name})
            .toString();
    }
    // Makes a user already converted: the hash set and PASS_WD holding LegacyPasswordMarker.
    // Returns the new row's PK_USE, which tests compare with answer keys and log entries.
    int addHashedUser(const QString& name, const QString& password, bool disabled = false) const
    {
        return m_fx
            ->exec(QStringLiteral("INSERT INTO Users (NOM, PASS_WD, PASS_HASH, DISABLED) "
                                  "VALUES (?, ?, ?, ?)"),
                   {name, QString::fromLatin1(LegacyPasswordMarker), HashPassword(password),
                    disabled ? 1 : 0},
                   QStringLiteral("PK_USE"))
            .toInt();
    }
    // Splits on CRLF, so each element is one log line, and a final line end leaves an empty last
    // element.
    QStringList log() const
    {
        return QString::fromUtf8(m_fx->inst.read("_mirado.log")).split(QStringLiteral("\r\n"));
    }

    QTemporaryDir m_home;
    std::unique_ptr<DataFixture> m_fx;
    std::unique_ptr<TF_Data> m_data;
    // Every wait below is measured from this fixed start by addSecs.
    QDateTime m_now = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
};

// Each run gets a workstation fixture; CreateAlias is on only when the fixture is not on a server.
// The paths and default INI follow as in TestLogin, all before LogStart runs.
void TestLoginLockout::init()
{
    DefineReset();
    m_fx = std::make_unique<DataFixture>();
    m_fx->makeWorkstation();
    AliasName = QStringLiteral("QXDATA");
    CreateAlias = !m_fx->onServer();
    ExePath = m_fx->inst.path() + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String("Config/");
    m_fx->inst.write("Steplink.ini", "[Plate]\nName=PLT2020A\n");
    LogStart();
}

void TestLoginLockout::cleanup()
{
    m_data.reset();
    m_fx.reset();
}

// Any message raised while the module opens counts as a failure, not only EndRequested; the
// returned text carries those messages, so a QCOMPARE with an empty string prints them when
// opening goes wrong.
QString TestLoginLockout::openData()
{
    MessageCapture messages;
    m_data = std::make_unique<TF_Data>();
    if (m_data->EndRequested() || !messages.texts().isEmpty())
        return QStringLiteral("not opened: ") + messages.texts().join('\n');
    return {};
}

// stored is written with EncodePassword as the legacy value; the comparison keeps case, and an
// empty legacy password matches an empty typed one.
void TestLoginLockout::legacyPasswordConverted_data()
{
    QTest::addColumn<QString>("stored"); // the legacy password
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right password") << "balance1" << "balance1" << true;
    QTest::newRow("wrong password") << "balance1" << "balance2" << false;
    QTest::newRow("other case") << "balance1" << "BALANCE1" << false;
    QTest::newRow("empty legacy password") << "" << "" << true;
}

void TestLoginLockout::legacyPasswordConverted()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    const int key = m_fx->addUser("THERAPIST", EncodePassword(stored));
    const int other = m_fx->addUser("OTHER", EncodePassword(QStringLiteral("other1")));
    QCOMPARE(openData(), QString());

    // The name is given in lower case against a row stored upper case; an accepted answer carries
    // the row's key, a refused one 0.
    UserLogin login(*m_data->DB, clock());
    const LoginAnswer answer = login.Attempt(QStringLiteral("therapist"), typed);
    QCOMPARE(answer.result, accepted ? LoginResult::Accepted : LoginResult::Refused);
    QCOMPARE(answer.userKey, accepted ? key : 0);

    const QString passWd = column("PASS_WD", "THERAPIST");
    const QString hash = column("PASS_HASH", "THERAPIST");
    const QStringList lines = log();
    if (accepted) {
        // The hash verifies, and the legacy column holds the marker that
        // the old rule never gives.
        QCOMPARE(passWd, QString::fromLatin1(LegacyPasswordMarker));
        QVERIFY(VerifyPasswordHash(hash, typed));
        QVERIFY(EncodePassword(typed) != passWd);
        // The conversion is logged once, under the upper-case name.
        QCOMPARE(lines.count("password of user THERAPIST converted to its Argon2id hash"), 1);
        // The next login goes by the hash.
        QCOMPARE(login.Attempt(QStringLiteral("THERAPIST"), typed).result, LoginResult::Accepted);
        QCOMPARE(login.Attempt(QStringLiteral("THERAPIST"), typed + "x").result,
                 LoginResult::Refused);
        // Later accepted logins do not rehash: the stored hash is unchanged.
        QCOMPARE(column("PASS_HASH", "THERAPIST"), hash);
    } else {
        // A refused attempt leaves the legacy value in place and writes no hash.
        QCOMPARE(passWd, EncodePassword(stored));
        QVERIFY(hash.isEmpty());
        QVERIFY(!lines.join('\n').contains("converted"));
    }
    // The log never holds a password, in either form.
    if (!typed.isEmpty()) {
        QVERIFY(!lines.join('\n').contains(typed));
        QVERIFY(!lines.join('\n').contains(EncodePassword(typed)));
    }
    // Another user is left as it was.
    QCOMPARE(m_fx->exec("SELECT PASS_WD FROM Users WHERE PK_USE = ?", {other}).toString(),
             EncodePassword(QStringLiteral("other1")));
}

// A database whose Users table an earlier version made: the columns come at
// opening, the legacy password keeps working and is converted at login.
void TestLoginLockout::olderUsersTableUpgraded()
{
    // Dropping the four newer columns leaves the table as an older database has it.
    for (const char* column : {"PASS_HASH", "FAILED_LOGINS", "LAST_FAILED", "DISABLED"})
        m_fx->exec(QStringLiteral("ALTER TABLE Users DROP COLUMN %1").arg(QLatin1String(column)));
    m_fx->addUser("NURSE", EncodePassword(QStringLiteral("nurse7")));
    QCOMPARE(openData(), QString());
    // The upgrade is logged once, naming all four columns.
    QCOMPARE(log().count("users table given the column PASS_HASH, FAILED_LOGINS, LAST_FAILED, "
                         "DISABLED"),
             1);
    UserLogin login(*m_data->DB, clock());
    QCOMPARE(login.Attempt(QStringLiteral("nurse"), QStringLiteral("nurse7")).result,
             LoginResult::Accepted);
    QVERIFY(VerifyPasswordHash(column("PASS_HASH", "NURSE"), QStringLiteral("nurse7")));
    // A second opening finds nothing to add.
    m_data.reset();
    QCOMPARE(openData(), QString());
    // Still one line after reopening, so the second opening added nothing.
    QCOMPARE(log().count("users table given the column PASS_HASH, FAILED_LOGINS, LAST_FAILED, "
                         "DISABLED"),
             1);
}

// Up to four failures in a row give no wait; from the fifth the wait is 30 s and doubles with each
// further failure, 30 × 2^(n−5): nine gives 30 × 16 = 480. Ten would give 960 by that rule but is
// held at 900, and a million still give 900.
void TestLoginLockout::delays_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("none") << 0 << qint64(0);
    QTest::newRow("four") << 4 << qint64(0);
    QTest::newRow("five") << 5 << qint64(30);
    QTest::newRow("six") << 6 << qint64(60);
    QTest::newRow("eight") << 8 << qint64(240);
    QTest::newRow("nine") << 9 << qint64(480);
    QTest::newRow("ten: a quarter of an hour at most") << 10 << qint64(900);
    QTest::newRow("many") << 1000000 << qint64(900);
}

void TestLoginLockout::delays()
{
    QFETCH(int, failures);
    QFETCH(qint64, seconds);
    QCOMPARE(LoginDelaySeconds(failures), seconds);
}

void TestLoginLockout::waitGrowsAndResets()
{
    addHashedUser("NURSE", "right1");
    QCOMPARE(openData(), QString());
    auto login = std::make_unique<UserLogin>(*m_data->DB, clock());
    const QString name = QStringLiteral("nurse");
    // Four wrong passwords a second apart are refused with no wait.
    for (int i = 1; i <= 4; ++i) {
        const LoginAnswer answer = login->Attempt(name, QStringLiteral("wrong"));
        QCOMPARE(answer.result, LoginResult::Refused);
        QCOMPARE(answer.waitSeconds, qint64(0));
        m_now = m_now.addSecs(1);
    }
    // The fifth, four seconds after the start, sets a 30 s wait.
    QCOMPARE(login->Attempt(name, QStringLiteral("wrong")).waitSeconds, qint64(30));
    // Not even the right password is taken before the wait is over.
    LoginAnswer answer = login->Attempt(name, QStringLiteral("right1"));
    // The whole 30 s is reported, since no time has passed since the fifth failure.
    QCOMPARE(answer.result, LoginResult::Waiting);
    QCOMPARE(answer.waitSeconds, qint64(30));
    // 29 s after the fifth failure one second is left; one more ends the wait.
    m_now = m_now.addSecs(29);
    QCOMPARE(login->Attempt(name, QStringLiteral("right1")).result, LoginResult::Waiting);
    QCOMPARE(login->SecondsToWait(name), qint64(1));
    m_now = m_now.addSecs(1);
    QCOMPARE(login->SecondsToWait(name), qint64(0));
    // Each further wrong password doubles the wait.
    QCOMPARE(login->Attempt(name, QStringLiteral("wrong")).waitSeconds, qint64(60));
    m_now = m_now.addSecs(60);
    QCOMPARE(login->Attempt(name, QStringLiteral("wrong")).waitSeconds, qint64(120));
    // The two Waiting answers were not counted: seven wrong passwords give 7.
    QCOMPARE(column("FAILED_LOGINS", "NURSE").toInt(), 7);

    // The program started again finds the count and the wait.
    login.reset();
    m_data.reset();
    QCOMPARE(openData(), QString());
    login = std::make_unique<UserLogin>(*m_data->DB, clock());
    // 100 s after the seventh failure, whose wait was 120 s, 20 s are left for the newly built
    // login.
    m_now = m_now.addSecs(100);
    QCOMPARE(login->SecondsToWait(name), qint64(20));
    QCOMPARE(login->Attempt(name, QStringLiteral("right1")).result, LoginResult::Waiting);

    // The right password after the wait clears the count.
    m_now = m_now.addSecs(20);
    QCOMPARE(login->Attempt(name, QStringLiteral("right1")).result, LoginResult::Accepted);
    // Acceptance resets the count to 0 and empties LAST_FAILED, so the next four wrong passwords
    // again give no wait.
    QCOMPARE(column("FAILED_LOGINS", "NURSE").toInt(), 0);
    QVERIFY(column("LAST_FAILED", "NURSE").isEmpty());
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(login->Attempt(name, QStringLiteral("wrong")).waitSeconds, qint64(0));
    QCOMPARE(login->Attempt(name, QStringLiteral("wrong")).waitSeconds, qint64(30));
}

void TestLoginLockout::unknownNameCountedInMemory()
{
    addHashedUser("NURSE", "right1");
    QCOMPARE(openData(), QString());
    UserLogin login(*m_data->DB, clock());
    // Five wrong tries for a name with no row start a wait; the sixth, in upper case, is held, so
    // the count is kept per upper-cased name.
    for (int i = 1; i <= 5; ++i)
        login.Attempt(QStringLiteral("ghost"), QStringLiteral("wrong"));
    QCOMPARE(login.Attempt(QStringLiteral("GHOST"), QStringLiteral("wrong")).result,
             LoginResult::Waiting);
    // Another name is not held up, and nothing reached the table.
    QCOMPARE(login.Attempt(QStringLiteral("nurse"), QStringLiteral("right1")).result,
             LoginResult::Accepted);
    // Still one row: the unknown name got no row.
    QCOMPARE(m_fx->count("Users"), 1);
    // A new UserLogin sees no wait for ghost, so that count lived only in the first object.
    QCOMPARE(UserLogin(*m_data->DB, clock()).SecondsToWait(QStringLiteral("ghost")), qint64(0));
}

void TestLoginLockout::dialogWaitsWithoutBlocking()
{
    addHashedUser("NURSE", "right1");
    QCOMPARE(openData(), QString());
    TfmLogin login(m_data.get());
    // Set before the first attempt so the dialog's waits follow m_now.
    login.SetClock(clock());
    login.show();
    login.eLogin->setText(QStringLiteral("nurse"));
    MessageCapture messages;
    for (int i = 1; i <= 5; ++i) {
        // The box keeps its stars after a refusal, so it is cleared before each try.
        login.ePassWd->clear();
        QTest::keyClicks(login.ePassWd, QStringLiteral("wrong"));
        QTest::mouseClick(login.B_OK, Qt::LeftButton);
    }
    QCOMPARE(messages.texts().size(), 5);
    QCOMPARE(messages.texts().first(), Msg::tr(Msg::LoginRefused));
    // Only the fifth refusal adds the wait, 30 s, to the message.
    QCOMPARE(messages.texts().last(), Msg::tr(Msg::LoginRefused) + QStringLiteral("\n\n") +
                                          Msg::tr(Msg::LoginWait).arg(30));
    QVERIFY(login.isVisible());
    // While waiting, OK is disabled, the label counts the seconds left and the wait timer runs.
    QVERIFY(!login.B_OK->isEnabled());
    QVERIFY(login.lWait->isVisible());
    QCOMPARE(login.lWait->text(), Msg::tr(Msg::LoginWaitCountdown).arg(30));
    QVERIFY(login.WaitTimer->isActive());
    // Return does not get past the wait either.
    login.ePassWd->clear();
    QTest::keyClicks(login.ePassWd, QStringLiteral("right1"));
    QTest::keyClick(login.ePassWd, Qt::Key_Return);
    QVERIFY(login.isVisible());
    QVERIFY(!login.LoginOk);

    // Each tick counts down by the clock.
    m_now = m_now.addSecs(12);
    // Called by hand instead of through the timer: 12 s on, 30 − 12 = 18 s remain.
    login.UpdateWait();
    QCOMPARE(login.lWait->text(), Msg::tr(Msg::LoginWaitCountdown).arg(18));
    QVERIFY(!login.B_OK->isEnabled());
    // Another name has no wait.
    login.eLogin->clear();
    // The wait belongs to the name: another name enables OK and hides the label, and typing nurse
    // again disables it.
    QTest::keyClicks(login.eLogin, QStringLiteral("other"));
    QVERIFY(login.B_OK->isEnabled());
    QVERIFY(!login.lWait->isVisible());
    login.eLogin->clear();
    QTest::keyClicks(login.eLogin, QStringLiteral("nurse"));
    QVERIFY(!login.B_OK->isEnabled());

    m_now = m_now.addSecs(18);
    // At 30 s the wait is over and the timer stops; the right password still in the box then logs
    // in.
    login.UpdateWait();
    QVERIFY(login.B_OK->isEnabled());
    QVERIFY(!login.lWait->isVisible());
    QVERIFY(!login.WaitTimer->isActive());
    QTest::mouseClick(login.B_OK, Qt::LeftButton);
    QVERIFY(login.LoginOk);
    QVERIFY(!login.isVisible());
}

void TestLoginLockout::disabledUserRefused()
{
    // The right password of a disabled user gets its own message naming the stored user, and
    // CurrentUser stays 0.
    addHashedUser("NURSE", "right1", true);
    QCOMPARE(openData(), QString());
    TfmLogin login(m_data.get());
    login.SetClock(clock());
    login.show();
    login.eLogin->setText(QStringLiteral("nurse"));
    QTest::keyClicks(login.ePassWd, QStringLiteral("right1"));
    MessageCapture messages;
    CurrentUser = 0;
    QTest::mouseClick(login.B_OK, Qt::LeftButton);
    QVERIFY(!login.LoginOk);
    QVERIFY(login.isVisible());
    QCOMPARE(CurrentUser, 0);
    QCOMPARE(messages.texts(), QStringList{Msg::tr(Msg::LoginUserDisabled).arg("NURSE")});
    // A wrong password says no more than for anybody.
    login.ePassWd->clear();
    QTest::keyClicks(login.ePassWd, QStringLiteral("wrong"));
    QTest::mouseClick(login.B_OK, Qt::LeftButton);
    QCOMPARE(messages.texts().last(), Msg::tr(Msg::LoginRefused));
}

using UserRows = QList<QPair<QString, bool>>; // name, disabled

// Removal takes every row of the name in any case and is refused only when no user would be left;
// a lone disabled user is enough. Disabling is refused when no enabled user would be left, and
// disabling a disabled user again is accepted. Unknown names are reported upper-cased.
void TestLoginLockout::userRules_data()
{
    QTest::addColumn<UserRows>("users");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal"); // empty: done
    QTest::addColumn<QStringList>("after"); // names, "!" ahead of a disabled one

    const UserRows two{{"ANN", false}, {"BOB", false}};
    const UserRows oneDisabled{{"ANN", false}, {"BOB", true}};
    QTest::newRow("remove one of two") << two << "remove" << "ann" << "" << QStringList{"BOB"};
    QTest::newRow("remove the last user") << UserRows{{"ANN", false}} << "remove" << "ann"
                                          << Msg::tr(Msg::AdminLastUser).arg("ANN")
                                          << QStringList{"ANN"};
    QTest::newRow("remove every row of the name")
        << UserRows{{"ANN", false}, {"BOB", false}, {"ANN", false}} << "remove" << "Ann" << ""
        << QStringList{"BOB"};
    QTest::newRow("remove the only enabled user beside a disabled one")
        << oneDisabled << "remove" << "ann" << "" << QStringList{"!BOB"};
    QTest::newRow("remove an unknown user") << two << "remove" << "cy"
                                            << Msg::tr(Msg::AdminUserUnknown).arg("CY")
                                            << QStringList{"ANN", "BOB"};
    QTest::newRow("disable one of two") << two << "disable" << "bob" << ""
                                        << QStringList{"ANN", "!BOB"};
    QTest::newRow("disable the last enabled user")
        << oneDisabled << "disable" << "ann" << Msg::tr(Msg::AdminLastEnabledUser).arg("ANN")
        << QStringList{"ANN", "!BOB"};
    QTest::newRow("disable the only user") << UserRows{{"ANN", false}} << "disable" << "ann"
                                           << Msg::tr(Msg::AdminLastEnabledUser).arg("ANN")
                                           << QStringList{"ANN"};
    QTest::newRow("disable a disabled user again")
        << oneDisabled << "disable" << "bob" << "" << QStringList{"ANN", "!BOB"};
    QTest::newRow("disable an unknown user") << two << "disable" << "cy"
                                             << Msg::tr(Msg::AdminUserUnknown).arg("CY")
                                             << QStringList{"ANN", "BOB"};
}

void TestLoginLockout::userRules()
{
    QFETCH(UserRows, users);
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    QFETCH(QStringList, after);
    // Rows go in with the flag set directly and the same password for each.
    for (const auto& [user, disabled] : users)
        m_fx->exec("INSERT INTO Users (NOM, PASS_WD, DISABLED) VALUES (?, ?, ?)",
                   {user, EncodePassword(QStringLiteral("x1")), disabled ? 1 : 0});
    const QString dir = m_fx->inst.path();
    QString message;
    // The setup calls work from the install folder path; this test never opens the data module.
    try {
        if (action == QLatin1String("remove"))
            RemoveUser(dir, name);
        else
            DisableUser(dir, name);
    } catch (const AppError& error) {
        message = error.message();
    }
    QCOMPARE(message, refusal);
    QStringList listed;
    // Column 1 holds the name and column 2 the disabled mark or nothing; any other text in column
    // 2 fails the QVERIFY.
    for (const QStringList& row : ListUsers(dir)) {
        const bool disabled = row.value(2) == Msg::tr(Msg::AdminUserDisabledMark);
        QVERIFY(disabled || row.value(2).isEmpty());
        listed << (disabled ? QStringLiteral("!") : QString()) + row.value(1);
    }
    // Repeated names are listed once, so several rows of one name compare as one entry.
    listed.removeDuplicates();
    QCOMPARE(listed, after);
}

void TestLoginLockout::emptyNewPasswordRefused()
{
    const QString dir = m_fx->inst.path();
    AddUser(dir, QStringLiteral("ann"), QStringLiteral("first1"));
    const QString hash = column("PASS_HASH", "ANN");
    // A null QString and an empty non-null one are both tried, and both must be refused for
    // changing and for adding.
    for (const QString& password : {QString(), QStringLiteral("")}) {
        QVERIFY_THROWS_EXCEPTION(AppError, ChangePassword(dir, QStringLiteral("ann"), password));
        QVERIFY_THROWS_EXCEPTION(AppError, AddUser(dir, QStringLiteral("bob"), password));
    }
    // The refusals left the user's hash and the row count unchanged.
    QCOMPARE(column("PASS_HASH", "ANN"), hash);
    QCOMPARE(m_fx->count("Users"), 1);
    // A changed password replaces the hash and clears the wrong attempts.
    m_fx->exec("UPDATE Users SET FAILED_LOGINS = 7, LAST_FAILED = '2026-03-01T09:00:00Z'");
    ChangePassword(dir, QStringLiteral("ann"), QStringLiteral("second2"));
    QVERIFY(VerifyPasswordHash(column("PASS_HASH", "ANN"), QStringLiteral("second2")));
    // The new hash verifies only the new password.
    QVERIFY(!VerifyPasswordHash(column("PASS_HASH", "ANN"), QStringLiteral("first1")));
    QCOMPARE(column("FAILED_LOGINS", "ANN").toInt(), 0);
}

void TestLoginLockout::everyAttemptAndUserChangeLogged()
{
    const int nurse = addHashedUser("NURSE", "right1");
    const int oldHand =
        m_fx->addUser(QStringLiteral("OLDHAND"), EncodePassword(QStringLiteral("legacy7")));
    QCOMPARE(openData(), QString());
    UserLogin login(*m_data->DB, clock());
    // Four attempts: an unknown name, a wrong password, a right one for a hashed user and a right
    // one for a legacy user; then the setup tool's four changes to one user.
    login.Attempt(QStringLiteral("ghost"), QStringLiteral("secretghost"));
    login.Attempt(QStringLiteral("nurse"), QStringLiteral("wrongpass"));
    login.Attempt(QStringLiteral("nurse"), QStringLiteral("right1"));
    login.Attempt(QStringLiteral("oldhand"), QStringLiteral("legacy7"));
    const QString dir = m_fx->inst.path();
    AddUser(dir, QStringLiteral("clerk"), QStringLiteral("first1"));
    ChangePassword(dir, QStringLiteral("clerk"), QStringLiteral("second2"));
    DisableUser(dir, QStringLiteral("clerk"));
    RemoveUser(dir, QStringLiteral("clerk"));

    struct Expected
    {
        const char* action;
        QString user;
        int userKey;
        QString detail;
    };
    // Setup tool changes are logged under AdminToolUser with key 0 and the upper-cased user as
    // detail; login entries carry the upper-cased typed name and the row's key, 0 for an unknown
    // name.
    const QString tool = AdminToolUser();
    const QList<Expected> expected{
        {"login-refused", QStringLiteral("GHOST"), 0, QStringLiteral("unknown user name")},
        {"login-refused", QStringLiteral("NURSE"), nurse,
         QStringLiteral("wrong password, 1 in a row")},
        {"login", QStringLiteral("NURSE"), nurse, QString()},
        {"login", QStringLiteral("OLDHAND"), oldHand,
         QStringLiteral("password converted to its hash")},
        {"user-added", tool, 0, QStringLiteral("CLERK")},
        {"password-changed", tool, 0, QStringLiteral("CLERK")},
        {"user-disabled", tool, 0, QStringLiteral("CLERK")},
        {"user-removed", tool, 0, QStringLiteral("CLERK")},
    };
    // Entries come back in the order written, exactly eight of them.
    const QList<AccessEntry> entries = ReadAccessLog(*m_data->DB);
    QCOMPARE(entries.size(), expected.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries[i].ActionKey, QLatin1String(expected[i].action));
        QCOMPARE(entries[i].User, expected[i].user);
        QCOMPARE(entries[i].UserKey, expected[i].userKey);
        QCOMPARE(entries[i].Detail, expected[i].detail);
        // No password typed or given ever reaches the log.
        for (const char* password :
             {"secretghost", "wrongpass", "right1", "legacy7", "first1", "second2"})
            QVERIFY(!entries[i].Detail.contains(QLatin1String(password), Qt::CaseInsensitive) &&
                    !entries[i].User.contains(QLatin1String(password), Qt::CaseInsensitive));
    }
}

// The application object comes before the test object; RunOnBothBackends then runs the slots once
// for each engine and returns the result.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestLoginLockout test;
    return RunOnBothBackends(test, argc, argv);
}
#include "tst_loginlockout.moc"
