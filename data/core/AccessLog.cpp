/*
 * Defines the access log table and writes and reads its rows through TDatabase. AccessLogTable
 * builds the definition once, and CreateAccessLogTableIfMissing creates the table only when it is
 * absent, inside a transaction; it treats a creation by another workstation at the same moment as
 * success. RecordAccess inserts one row stamped with the local date, time and host name, looking
 * up the user's name in USERS when only a key is given. ReadAccessLog returns rows in key order,
 * optionally from a date onward, and actions are stored as short text keys mapped both ways by a
 * fixed table.
 */
#include "AccessLog.h"

#include "Database.h"
#include "DbError.h"
#include "Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QVariant>
#include <array>
#include <unistd.h>
#include <pwd.h>

namespace {

namespace Col {
inline constexpr auto Key = "PK_LOG";
inline constexpr auto Date = "DATE_LOG"; // yyyy-MM-dd, sorts as the days do
inline constexpr auto Time = "TIME";     // hh:mm:ss
inline constexpr auto User = "USER_NAME";
inline constexpr auto UserKey = "FK_USE";
inline constexpr auto Action = "ACTION";
inline constexpr auto Patient = "FK_PAT";
inline constexpr auto Detail = "DETAIL";
inline constexpr auto Workstation = "WORKSTATION";
} // namespace Col

// These widths size the columns and also truncate the values in RecordAccess, so an insert never
// exceeds a column.
constexpr int UserWidth = 60;
constexpr int ActionWidth = 30;
constexpr int DetailWidth = 200;
constexpr int WorkstationWidth = 60;

struct ActionName
{
    AccessAction action;
    const char* key;
};
// The table is searched linearly in both directions. An action missing from it is stored with an
// empty key.
constexpr std::array<ActionName, 13> actionNames{{
    {AccessAction::LoginSucceeded, "login"},
    {AccessAction::LoginRefused, "login-refused"},
    {AccessAction::PatientAdded, "patient-added"},
    {AccessAction::PatientChanged, "patient-changed"},
    {AccessAction::PatientDeleted, "patient-deleted"},
    {AccessAction::TrialDeleted, "trial-deleted"},
    {AccessAction::AssessmentDeleted, "assessment-deleted"},
    {AccessAction::Exported, "export"},
    {AccessAction::PatientExported, "patient-exported"},
    {AccessAction::UserAdded, "user-added"},
    {AccessAction::UserRemoved, "user-removed"},
    {AccessAction::UserDisabled, "user-disabled"},
    {AccessAction::PasswordChanged, "password-changed"},
}};

// The size matters only for strings, and fields are required unless stated otherwise.
FieldDef field(const char* name, TFieldType type, bool required = true, int size = 0)
{
    return {QLatin1String(name), type, size, required};
}

TableDef buildAccessLogTable()
{
    using T = TFieldType;
    // The key is AutoInc and not required, so RecordAccess leaves it out and the database numbers
    // the rows in insertion order.
    return {QStringLiteral("AccessLog"),
            QLatin1String(Tables::AccessLog),
            {field(Col::Key, T::AutoInc, false), field(Col::Date, T::String, true, 10),
             field(Col::Time, T::String, true, 8), field(Col::User, T::String, false, UserWidth),
             field(Col::UserKey, T::Integer), field(Col::Action, T::String, true, ActionWidth),
             field(Col::Patient, T::Integer), field(Col::Detail, T::String, false, DetailWidth),
             field(Col::Workstation, T::String, false, WorkstationWidth)},
            {{QStringLiteral("AccessLogPrimary"), {QLatin1String(Col::Key)}, true, true, false},
             {QStringLiteral("DATE_LOG"), {QLatin1String(Col::Date)}, false, false, false}}};
}

QString col(const char* name)
{
    return QLatin1String(name);
}

QString userName(const TDatabase& db, int userKey)
{
    // Looks up the user by key; an unknown key gives an empty name.
    QSqlQuery query = db.Execute(QStringLiteral("SELECT NOM FROM USERS WHERE PK_USE = ?"),
                                 [&](QSqlQuery& q) { q.addBindValue(userKey); });
    const QString name = query.next() ? query.value(0).toString() : QString();
    db.CheckRowsRead(query);
    return name;
}

QString hostName()
{
    // The host name is read once per process and then reused.
    static const QString name = QSysInfo::machineHostName();
    return name;
}

} // namespace

const TableDef& AccessLogTable()
{
    // Built on the first call; every later call returns the same object.
    static const TableDef table = buildAccessLogTable();
    return table;
}

QString CreateAccessLogTableIfMissing(TDatabase& db)
{
    const TableDef& table = AccessLogTable();
    // An empty return means nothing was done; a non-empty text reports a creation.
    if (db.TableExists(table.name))
        return {};
    // The concurrent-creation recovery below applies only when this call owns the transaction.
    // Inside a caller's transaction the error is rethrown.
    const bool own = !db.InTransaction();
    try {
        RunInTransaction(db, [&] {
            const SqlDialect dialect = DialectOf(db.Sql());
            // The server prepares no schema changes: they run as they are.
            for (const QString& statement : CreateTableStatements(table, dialect)) {
                // The hook, when set, sees each statement before it runs.
                if (TDatabase::BeforeStatement)
                    TDatabase::BeforeStatement(db, statement);
                QSqlQuery query(db.Sql());
                if (!query.exec(statement))
                    db.Fail(query.lastError());
            }
        });
    } catch (const EDBEngineError&) {
        // Another workstation made it at the same moment.
        if (own && db.TableExists(table.name))
            return {};
        throw;
    }
    return QStringLiteral("access log table created");
}

QString AccessActionKey(AccessAction action)
{
    for (const ActionName& name : actionNames) {
        if (name.action == action)
            return QLatin1String(name.key);
    }
    return {};
}

std::optional<AccessAction> AccessActionFromKey(const QString& key)
{
    for (const ActionName& name : actionNames) {
        if (key == QLatin1String(name.key))
            return name.action;
    }
    return std::nullopt;
}

QString AdminToolUser()
{
    // Uses the effective user's account name, or its number when there is no account entry. For
    // example uid 1000 without one gives "balvoro-admin (1000)".
    const passwd* account = getpwuid(geteuid());
    const QString name = account && account->pw_name ? QString::fromLocal8Bit(account->pw_name)
                                                      : QString::number(geteuid());
    return QStringLiteral("balvoro-admin (%1)").arg(name);
}

void RecordAccess(TDatabase& db, AccessAction action, const QString& user, int userKey,
                  int patientKey, const QString& detail)
{
    // The name is looked up only when none was given and the key is non-zero.
    const QString name = user.isEmpty() && userKey != 0 ? userName(db, userKey) : user;
    const QDateTime now = QDateTime::currentDateTime();
    // The key column is omitted so the database assigns it. The values bind in column order, date
    // through workstation.
    db.Execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(AccessLogTable().name, col(Col::Date), col(Col::Time), col(Col::User),
                        col(Col::UserKey), col(Col::Action), col(Col::Patient), col(Col::Detail))
                   .arg(col(Col::Workstation)),
               [&](QSqlQuery& q) {
                   // The ISO date sorts as text in day order, which the since filter in
                   // ReadAccessLog relies on.
                   q.addBindValue(now.date().toString(Qt::ISODate));
                   q.addBindValue(now.time().toString(QStringLiteral("hh:mm:ss")));
                   q.addBindValue(name.left(UserWidth));
                   q.addBindValue(userKey);
                   q.addBindValue(AccessActionKey(action));
                   q.addBindValue(patientKey);
                   q.addBindValue(detail.left(DetailWidth));
                   q.addBindValue(hostName().left(WorkstationWidth));
               });
}

QList<AccessEntry> ReadAccessLog(const TDatabase& db, std::optional<QDate> since)
{
    QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8 FROM %9")
                      .arg(col(Col::Date), col(Col::Time), col(Col::User), col(Col::UserKey),
                           col(Col::Action), col(Col::Patient), col(Col::Detail),
                           col(Col::Workstation), AccessLogTable().name);
    // The date is compared as text with an ISO date, so the entries of the since day itself are
    // included.
    if (since)
        sql += QStringLiteral(" WHERE %1 >= ?").arg(col(Col::Date));
    // Key order is the order in which entries were recorded.
    sql += QStringLiteral(" ORDER BY %1").arg(col(Col::Key));
    QSqlQuery query = db.Execute(sql, [&](QSqlQuery& q) {
        if (since)
            q.addBindValue(since->toString(Qt::ISODate));
    });
    QList<AccessEntry> entries;
    while (query.next()) {
        AccessEntry entry;
        // The date and time are stored in separate columns and joined back into one QDateTime
        // here.
        entry.When = QDateTime(QDate::fromString(query.value(0).toString(), Qt::ISODate),
                               QTime::fromString(query.value(1).toString(), QStringLiteral("hh:mm:ss")));
        entry.User = query.value(2).toString();
        entry.UserKey = query.value(3).toInt();
        entry.ActionKey = query.value(4).toString();
        entry.PatientKey = query.value(5).toInt();
        entry.Detail = query.value(6).toString();
        entry.Workstation = query.value(7).toString();
        entries.append(entry);
    }
    db.CheckRowsRead(query);
    return entries;
}
