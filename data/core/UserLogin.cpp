/*
 * Decides each login from the Users rows of a name, or from the in-memory count of a name no row
 * has, and writes every outcome to the access log. A wrong password raises the stored count and
 * time of the failure; a right one clears them, replaces an empty PASS_HASH by a fresh hash, and
 * logs, all in one transaction. The wait is worked out from the count and the last failure's time
 * whenever it is asked for, so nothing has to run while it passes.
 */
#include "UserLogin.h"

#include "AccessLog.h"
#include "Database.h"
#include "Define.h"
#include "Password.h"
#include "PasswordHash.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace {

constexpr qint64 FirstDelaySeconds = 30;
constexpr qint64 LongestDelaySeconds = 15 * 60;

// A NULL or unparseable LAST_FAILED gives an invalid time, which secondsLeft takes as no wait at
// all.
QDateTime readTime(const QVariant& value)
{
    if (value.isNull())
        return {};
    QDateTime time = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
    if (time.isValid())
        time = time.toUTC();
    return time;
}

// Stored as ISO 8601 in UTC, the form readTime reads back.
QString timeText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODate);
}

} // namespace

// Doubles from 30 seconds once per failure past the free ones and stops doubling at the ceiling,
// so a large count cannot overflow: 5 gives 30, 6 gives 60, 9 gives 480, and 10 doubles 480 to
// 960, which is cut to 900.
qint64 LoginDelaySeconds(int failures)
{
    if (failures < LoginFreeAttempts)
        return 0;
    qint64 delay = FirstDelaySeconds;
    for (int i = LoginFreeAttempts; i < failures && delay < LongestDelaySeconds; ++i)
        delay *= 2;
    return std::min(delay, LongestDelaySeconds);
}

UserLogin::UserLogin(TDatabase& db, LoginClock clock) : m_db(db), m_clock(std::move(clock)) {}

void UserLogin::SetClock(LoginClock clock)
{
    m_clock = std::move(clock);
}

// Cut to whole seconds, the precision timeText keeps, so a time held in memory and one read back
// from Users compare alike.
QDateTime UserLogin::now() const
{
    const QDateTime time = m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
    return QDateTime::fromSecsSinceEpoch(time.toSecsSinceEpoch(), Qt::UTC);
}

qint64 UserLogin::secondsLeft(const Failures& failures) const
{
    const qint64 delay = LoginDelaySeconds(failures.count);
    if (delay == 0 || !failures.last.isValid())
        return 0;
    // Example: with a delay of 60 and the last failure 10 s ago, 50 s are left; with the clock set
    // back 20 s, passed is -20 and 80 is clamped to 60.
    const qint64 passed = failures.last.secsTo(now());
    // A clock put back never makes the wait longer than the delay.
    return std::clamp(delay - passed, qint64(0), delay);
}

qint64 UserLogin::SecondsToWait(const QString& name)
{
    const QString upper = name.toUpper();
    QSqlQuery row = m_db.Execute(
        QStringLiteral("SELECT FAILED_LOGINS, LAST_FAILED FROM Users WHERE NOM = ? "
                       "ORDER BY PK_USE"),
        [&](QSqlQuery& q) { q.addBindValue(upper); });
    // A name with no row falls back to the in-memory count; a name never seen gets an empty
    // Failures, so no wait.
    if (!row.next()) {
        m_db.CheckRowsRead(row);
        return secondsLeft(m_unknownNames.value(upper));
    }
    // Only the first row by PK_USE counts, as in Attempt.
    return secondsLeft({row.value(0).toInt(), readTime(row.value(1))});
}

LoginAnswer UserLogin::Attempt(const QString& name, const QString& password)
{
    // The name is a bound value: quotes in it cannot change the statement.
    const QString upper = name.toUpper();
    QSqlQuery row = m_db.Execute(
        QStringLiteral("SELECT PK_USE, PASS_WD, PASS_HASH, FAILED_LOGINS, LAST_FAILED, DISABLED "
                       "FROM Users WHERE NOM = ? ORDER BY PK_USE"),
        [&](QSqlQuery& q) { q.addBindValue(upper); });
    const bool known = row.next();
    if (!known)
        m_db.CheckRowsRead(row);
    // An unknown name gets key 0 and empty passwords, so it can never be right; it gets the same
    // Refused answer as a wrong password, and only its log text differs.
    const int key = known ? row.value(0).toInt() : 0;
    const QString legacy = known ? row.value(1).toString() : QString();
    const QString hash = known ? row.value(2).toString() : QString();
    Failures failures = known ? Failures{row.value(3).toInt(), readTime(row.value(4))}
                              : m_unknownNames.value(upper);
    const bool disabled = known && row.value(5).toInt() != 0;
    // Releases the query before the statements below run on the same database.
    row.finish();

    // The wait is checked before the password, so attempts made while waiting are neither checked
    // nor counted.
    if (const qint64 wait = secondsLeft(failures); wait > 0) {
        RecordAccess(m_db, AccessAction::LoginRefused, upper, key, 0,
                     QStringLiteral("waiting %1 s").arg(wait));
        return {LoginResult::Waiting, 0, wait};
    }

    // The first row of the name counts; its password is the hash once it
    // has one, the legacy form until then (which the marker never equals).
    const bool converted = hash.isEmpty();
    const bool right =
        known && (converted ? legacy == EncodePassword(password)
                            : VerifyPasswordHash(hash, password));
    if (!right) {
        // The stored count rises on every row of the name, since the UPDATE matches NOM, not
        // PK_USE.
        ++failures.count;
        failures.last = now();
        if (known) {
            m_db.Execute(QStringLiteral("UPDATE Users SET FAILED_LOGINS = ?, LAST_FAILED = ? "
                                        "WHERE NOM = ?"),
                         [&](QSqlQuery& q) {
                             q.addBindValue(failures.count);
                             q.addBindValue(timeText(failures.last));
                             q.addBindValue(upper);
                         });
        } else {
            m_unknownNames.insert(upper, failures);
        }
        RecordAccess(m_db, AccessAction::LoginRefused, upper, key, 0,
                     known ? QStringLiteral("wrong password, %1 in a row").arg(failures.count)
                           : QStringLiteral("unknown user name"));
        // The answer carries the wait the new count starts: the fifth wrong password in a row
        // returns 30.
        return {LoginResult::Refused, 0, LoginDelaySeconds(failures.count)};
    }

    // Hashed before the transaction opens, so the hashing does not run inside it.
    const QString newHash = converted ? HashPassword(password) : QString();
    RunInTransaction(m_db, [&] {
        // Skipped when there is nothing to clear.
        if (failures.count != 0 || failures.last.isValid())
            m_db.Execute(QStringLiteral("UPDATE Users SET FAILED_LOGINS = 0, LAST_FAILED = NULL "
                                        "WHERE NOM = ?"),
                         [&](QSqlQuery& q) { q.addBindValue(upper); });
        if (converted)
            m_db.Execute(
                QStringLiteral("UPDATE Users SET PASS_HASH = ?, PASS_WD = ? WHERE PK_USE = ?"),
                [&](QSqlQuery& q) {
                    q.addBindValue(newHash);
                    q.addBindValue(QString::fromLatin1(LegacyPasswordMarker));
                    q.addBindValue(key);
                });
        // A disabled user with the right password still has the count cleared and the password
        // hashed; only the log action and the answer differ.
        RecordAccess(m_db, disabled ? AccessAction::LoginRefused : AccessAction::LoginSucceeded,
                     upper, key, 0,
                     disabled    ? QStringLiteral("user disabled")
                     : converted ? QStringLiteral("password converted to its hash")
                                 : QString());
    });
    // Written after the transaction, once the conversion is stored.
    if (converted)
        WriteLog(QStringLiteral("password of user %1 converted to its Argon2id hash").arg(upper));
    // A disabled user's answer carries no key; only Accepted hands it back.
    if (disabled)
        return {LoginResult::Disabled, 0, 0};
    return {LoginResult::Accepted, key, 0};
}
