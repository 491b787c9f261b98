#include "DatabaseUpgrade.h"

#include "AccessLog.h"
#include "AssessmentStore.h"
#include "Database.h"
#include "DbError.h"
#include "MessageTable.h"
#include "Schema.h"

namespace {

// The steps in the order they run, each inside the upgrade's transaction;
// each returns what it did for the log, "" when nothing was missing. A new
// table or column of a later version is one more step here.
QStringList runSteps(TDatabase& db)
{
    QStringList done;
    const auto note = [&done](const QString& line) {
        if (!line.isEmpty())
            done << line;
    };
    QSqlDatabase sql = db.Sql();
    note(AddSwayTableUpgrade(sql));
    note(AddUsersColumnsUpgrade(sql));
    if (AddLabyrinthTable(sql))
        note(QStringLiteral("labyrinth table created"));
    note(CreateAssessmentTablesIfMissing(db));
    note(CreateAccessLogTableIfMissing(db));
    return done;
}

} // namespace

QStringList UpgradeDatabase(TDatabase& db)
{
    const bool own = !db.InTransaction();
    for (int attempt = 0;; ++attempt) {
        try {
            return RunInTransaction(db, [&] { return runSteps(db); });
        } catch (const EDBEngineError& error) {
            if (error.ErrorCode() == EngineCode::NotPermitted)
                throw EDBEngineError(EngineCode::NotPermitted,
                                     Msg::tr(Msg::DatabaseUpgradeNotPermitted).arg(error.message()));
            // Two workstations starting after an update: the other was
            // first, and a second look finds nothing missing.
            if (!own || attempt > 0 || error.ErrorCode() == EngineCode::ServerLost)
                throw;
        }
    }
}
