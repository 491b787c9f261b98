#pragma once
// What the login decides for a user name and a typed password, without
// any window: the password checked against its Argon2id hash, or against
// the legacy PASS_WD once, which the same step replaces by the hash; the
// wrong passwords typed in a row counted, and after five a growing wait
// before the name's next attempt is taken; a disabled user refused.
//
// The count of a user lives in the user's rows of Users, so that starting
// the program again does not clear it; a name that is no user's is counted
// in this object only. A right password clears the count.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>

class TDatabase;

// The time of day the login goes by; tests give their own.
using LoginClock = std::function<QDateTime()>;

// Wrong passwords in a row taken without a wait.
inline constexpr int LoginFreeAttempts = 5;
// The wait after `failures` wrong passwords in a row: none before the
// fifth, 30 seconds after it, twice as long after each further one, at
// most a quarter of an hour.
qint64 LoginDelaySeconds(int failures);

enum class LoginResult
{
    Accepted, // right password of an enabled user
    Refused,  // unknown name or wrong password
    Disabled, // right password, but the user may not log in
    Waiting,  // not checked: the name's wait is not over
};

struct LoginAnswer
{
    LoginResult result = LoginResult::Refused;
    int userKey = 0;        // PK_USE of the name's first row, when accepted
    qint64 waitSeconds = 0; // before the name's next attempt is taken
};

class UserLogin
{
public:
    explicit UserLogin(TDatabase& db, LoginClock clock = {});

    void SetClock(LoginClock clock);

    // One attempt of `name` (any case) with `password`. Throws
    // EDBEngineError when the database fails.
    LoginAnswer Attempt(const QString& name, const QString& password);

    // Seconds, rounded up, before an attempt of `name` is taken; 0 when
    // at once.
    qint64 SecondsToWait(const QString& name);

private:
    struct Failures
    {
        int count = 0;
        QDateTime last; // UTC, whole seconds
    };
    qint64 secondsLeft(const Failures& failures) const;
    QDateTime now() const;

    TDatabase& m_db;
    LoginClock m_clock;
    QHash<QString, Failures> m_unknownNames;
};
