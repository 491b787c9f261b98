#pragma once
// The access log: who did what to the data, and when. One row an action:
// logins (refused ones too), patients added, changed or deleted, trials
// and assessments deleted, exports, and the changes to the users. A row
// names the user, the patient concerned and a short detail; it never holds
// a password. Kept in the program's own table AccessLog on both engines,
// created at opening when a database lacks it; rows are only ever added.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class TDatabase;
struct TableDef;

namespace Tables {
inline constexpr auto AccessLog = "AccessLog.DB";
} // namespace Tables

const TableDef& AccessLogTable();

// Creates the table when the database lacks it (see
// CreateAssessmentTablesIfMissing for the transaction it runs in). Returns
// what it did, for the start-up log: "" when nothing. Throws EDBEngineError.
QString CreateAccessLogTableIfMissing(TDatabase& db);

enum class AccessAction
{
    LoginSucceeded,
    LoginRefused,
    PatientAdded,
    PatientChanged,
    PatientDeleted,
    TrialDeleted,
    AssessmentDeleted,
    Exported,        // a file of a patient's data written (CSV, PDF)
    PatientExported, // everything held about a patient handed over
    UserAdded,
    UserRemoved,
    UserDisabled,
    PasswordChanged,
};

// The word the log keeps for `action` ("login", "login-refused", ...), and
// back; nullopt for a word this version does not know.
QString AccessActionKey(AccessAction action);
std::optional<AccessAction> AccessActionFromKey(const QString& key);

struct AccessEntry
{
    QDateTime When; // local time of the computer that acted
    QString User;   // the user name as typed at the login, or "balvoro-admin (account)"
    int UserKey = 0;    // PK_USE; 0 when the name is no user's or the tool acted
    QString ActionKey;  // AccessActionKey, kept as written by whichever version wrote it
    int PatientKey = 0; // 0: no patient concerned
    QString Detail;     // what was exported, which trial, ... (cut to the column)
    QString Workstation; // the computer's host name
};

// Adds one row, on `db`'s open transaction when there is one (so that a
// deletion and its row are kept together), else on its own. `user` empty
// with a `userKey`: the user's name is looked up. Throws EDBEngineError.
void RecordAccess(TDatabase& db, AccessAction action, const QString& user, int userKey = 0,
                  int patientKey = 0, const QString& detail = {});

// The name the setup tool acts under: "balvoro-admin (account)".
QString AdminToolUser();

// The log, oldest first; from the day `since` on when given.
QList<AccessEntry> ReadAccessLog(const TDatabase& db, std::optional<QDate> since = std::nullopt);
