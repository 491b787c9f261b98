/*
 * Stores assessments in two tables: one row per assessment, and one row per trial with its samples
 * packed into a blob by EncodeSwaySamples and their count kept beside it. Writes run through
 * RunInTransaction and db.Execute, with a lambda that binds values in placeholder order; insertRow
 * hides how the two engines report a new key. StoreAssessmentTrial writes the assessment before
 * its trial, so a first trial also creates the assessment and fills in its key, which is restored
 * when the store throws. Reads call CheckRowsRead after the last row.
 */
#include "AssessmentStore.h"

#include "Database.h"
#include "DbError.h"
#include "MessageTable.h"
#include "Schema.h"
#include "SwayBlob.h"
#include "SwayStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace {

// The columns of Assessment. The date is ISO (yyyy-MM-dd), so that the
// text sorts as the days do; the time hh:mm:ss.
namespace Col {
inline constexpr auto Key = "PK_ASSESS";
inline constexpr auto Patient = "FK_PAT";
inline constexpr auto Date = "DATE_ASSESS";
inline constexpr auto Time = "TIME";
inline constexpr auto User = "FK_USE";
inline constexpr auto TrialSeconds = "TRIAL_SECONDS";
inline constexpr auto Platform = "PLATFORM";
inline constexpr auto Rate = "RATE_HZ";
inline constexpr auto Age = "AGE_YEARS"; // none: no birth date
inline constexpr auto Skipped = "SKIPPED";
inline constexpr auto Finished = "FINISHED";
} // namespace Col

// The columns of AssessmentTrial; its samples as Sway keeps a trial's
// (NB, SAMPLES, CM_PER_UNIT).
namespace TrialCol {
inline constexpr auto Key = "PK_ATRIAL";
inline constexpr auto Assessment = "FK_ASSESS";
inline constexpr auto Condition = "COND";
inline constexpr auto Repetition = "REPETITION";
inline constexpr auto Completed = "COMPLETED";
inline constexpr auto SecondsHeld = "SECONDS_HELD";
inline constexpr auto Count = SwayField::Count;
inline constexpr auto Samples = SwayField::Samples;
inline constexpr auto CmPerUnit = SwayField::CmPerUnit;
} // namespace TrialCol

// FieldDef is filled as name, type, size, required; fields with no length get a size of 0.
FieldDef field(const char* name, TFieldType type, bool required = true, int size = 0)
{
    return {QLatin1String(name), type, size, required};
}

TableDef buildAssessmentTable()
{
    using T = TFieldType;
    // Besides the key, which the engine numbers itself (AutoInc), PLATFORM and AGE_YEARS are the
    // only columns not required. There are two indexes: the primary one on the key and one on the
    // patient key, which ListAssessments filters on.
    return {QStringLiteral("Assessment"),
            QLatin1String(Tables::Assessment),
            {field(Col::Key, T::AutoInc, false), field(Col::Patient, T::Integer),
             field(Col::Date, T::String, true, 10), field(Col::Time, T::String, true, 8),
             field(Col::User, T::Integer), field(Col::TrialSeconds, T::Integer),
             field(Col::Platform, T::String, false, 30), field(Col::Rate, T::Float),
             field(Col::Age, T::Float, false), field(Col::Skipped, T::Integer),
             field(Col::Finished, T::SmallInt)},
            {{QStringLiteral("AssessmentPrimary"), {QLatin1String(Col::Key)}, true, true, false},
             {QStringLiteral("FK_PAT"), {QLatin1String(Col::Patient)}, false, false, false}}};
}

// One row a trial, keyed by its own key and found by its assessment; a
// condition's repetition is held once, so that a trial stored again
// replaces the row instead of adding a second.
TableDef buildAssessmentTrialTable()
{
    using T = TFieldType;
    return {QStringLiteral("AssessmentTrial"),
            QLatin1String(Tables::AssessmentTrial),
            {field(TrialCol::Key, T::AutoInc, false), field(TrialCol::Assessment, T::Integer),
             field(TrialCol::Condition, T::SmallInt), field(TrialCol::Repetition, T::SmallInt),
             field(TrialCol::Completed, T::SmallInt), field(TrialCol::SecondsHeld, T::Float),
             field(TrialCol::Count, T::Integer), field(TrialCol::Samples, T::Blob),
             field(TrialCol::CmPerUnit, T::Float)},
            {{QStringLiteral("AssessmentTrialPrimary"),
              {QLatin1String(TrialCol::Key)},
              true,
              true,
              false},
             {QStringLiteral("AssessmentTrialRepetition"),
              {QLatin1String(TrialCol::Assessment), QLatin1String(TrialCol::Condition),
               QLatin1String(TrialCol::Repetition)},
              false,
              true,
              false}}};
}

QString col(const char* name)
{
    return QLatin1String(name);
}

QString assessmentColumns()
{
    // The ten columns other than the key, in the one order that bindAssessment, assessmentOf (from
    // index 1), the ten INSERT placeholders and the UPDATE in writeAssessment all follow. A column
    // added or moved here must be changed in each of them.
    return QStringList{col(Col::Patient),      col(Col::Date),     col(Col::Time), col(Col::User),
                       col(Col::TrialSeconds), col(Col::Platform), col(Col::Rate), col(Col::Age),
                       col(Col::Skipped),      col(Col::Finished)}
        .join(QLatin1String(", "));
}

// Binds the row of `a` in the order of assessmentColumns().
void bindAssessment(QSqlQuery& query, const AssessmentRecord& a)
{
    query.addBindValue(a.PatientKey);
    query.addBindValue(a.Date);
    query.addBindValue(a.Time);
    query.addBindValue(a.UserKey);
    query.addBindValue(a.TrialSeconds);
    query.addBindValue(a.Platform);
    query.addBindValue(a.RateHz);
    // A missing age is bound as a typed null double, so the column holds NULL and assessmentOf
    // reads it back as no age rather than 0.
    query.addBindValue(a.AgeYears ? QVariant(*a.AgeYears) : QVariant(QMetaType(QMetaType::Double)));
    query.addBindValue(a.SkippedConditions);
    // Stored as 0 or 1 in a SmallInt; any non-zero value reads back as true.
    query.addBindValue(a.Finished ? 1 : 0);
}

// The record of a row selected as "key, assessmentColumns()".
AssessmentRecord assessmentOf(const QSqlQuery& row)
{
    AssessmentRecord a;
    // Index 0 is the key, since selectAssessments puts it first.
    a.Key = row.value(0).toInt();
    a.PatientKey = row.value(1).toInt();
    a.Date = row.value(2).toString();
    a.Time = row.value(3).toString();
    a.UserKey = row.value(4).toInt();
    a.TrialSeconds = row.value(5).toInt();
    a.Platform = row.value(6).toString();
    a.RateHz = row.value(7).toDouble();
    if (!row.value(8).isNull())
        a.AgeYears = row.value(8).toDouble();
    a.SkippedConditions = row.value(9).toInt();
    a.Finished = row.value(10).toInt() != 0;
    return a;
}

QString selectAssessments()
{
    return QStringLiteral("SELECT %1, %2 FROM %3")
        .arg(col(Col::Key), assessmentColumns(), AssessmentTable().name);
}


// Inserts a row and returns the key the engine gave it: the server says
// it in its answer, the file through the last inserted row.
int insertRow(TDatabase& db, const QString& insert, const char* key,
              const std::function<void(QSqlQuery&)>& bind)
{
    // On the server the INSERT gets "RETURNING <key>" and the key is read from the one-row answer.
    // The file engine takes the key from the driver's lastInsertId() instead.
    const bool server = db.IsServer();
    QSqlQuery query =
        db.Execute(server ? insert + QLatin1String(" RETURNING ") + col(key) : insert, bind);
    if (server) {
        // With no answer row, CheckRowsRead judges whether the result ended in an error.
        if (!query.next())
            db.CheckRowsRead(query);
        return query.value(0).toInt();
    }
    return query.lastInsertId().toInt();
}

// Writes the assessment's row: a new one when it has no key yet (the key
// is set), else the row of its key, which must still be there.
void writeAssessment(TDatabase& db, AssessmentRecord& assessment)
{
    const TableDef& table = AssessmentTable();
    // Key 0 marks a record never stored. The engine's key is written back into `assessment`, so
    // later calls update that row. Example: a first trial stores a new assessment that gets key
    // 42, and later trials update row 42.
    if (assessment.Key == 0) {
        assessment.Key =
            insertRow(db,
                      QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(table.name, assessmentColumns()),
                      Col::Key, [&](QSqlQuery& q) { bindAssessment(q, assessment); });
        return;
    }
    // %2 to %11 are the columns of assessmentColumns() in its order and %12 is the key, matching
    // bindAssessment's ten values followed by the key bound last. The names are filled in two
    // arg() calls because one QString::arg call takes at most nine strings.
    QSqlQuery update = db.Execute(
        QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ?, %6 = ?, %7 = ?, %8 = ?, "
                       "%9 = ?, %10 = ?, %11 = ? WHERE %12 = ?")
            .arg(table.name, col(Col::Patient), col(Col::Date), col(Col::Time), col(Col::User),
                 col(Col::TrialSeconds), col(Col::Platform), col(Col::Rate), col(Col::Age))
            .arg(col(Col::Skipped), col(Col::Finished), col(Col::Key)),
        [&](QSqlQuery& q) {
            bindAssessment(q, assessment);
            q.addBindValue(assessment.Key);
        });
    // Another workstation deleted it while the test ran: its trials would
    // belong to nothing.
    if (update.numRowsAffected() == 0)
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::AssessmentGone).arg(assessment.Key));
}

// Creates `tables` with the schema's statements in the engine's dialect.
// The server prepares no schema changes: they run as they are.
void createTables(TDatabase& db, const QList<const TableDef*>& tables)
{
    // The dialect decides which statements CreateTableStatements returns for each table.
    const SqlDialect dialect = DialectOf(db.Sql());
    for (const TableDef* table : tables) {
        for (const QString& statement : CreateTableStatements(*table, dialect)) {
            // The optional BeforeStatement hook sees each statement before it runs.
            if (TDatabase::BeforeStatement)
                TDatabase::BeforeStatement(db, statement);
            QSqlQuery query(db.Sql());
            // A failing statement is passed to db.Fail with the driver's error.
            if (!query.exec(statement))
                db.Fail(query.lastError());
        }
    }
}

} // namespace

const TableDef& AssessmentTable()
{
    // Built once, on first use; callers hold the reference for the life of the program.
    static const TableDef table = buildAssessmentTable();
    return table;
}

const TableDef& AssessmentTrialTable()
{
    static const TableDef table = buildAssessmentTrialTable();
    return table;
}

QString CreateAssessmentTablesIfMissing(TDatabase& db)
{
    // Only the tables not yet present are created, so a database that already holds one of the two
    // gets only the other.
    QList<const TableDef*> missing;
    QStringList names;
    for (const TableDef* table : {&AssessmentTable(), &AssessmentTrialTable()}) {
        if (!db.TableExists(table->name)) {
            missing << table;
            names << table->name;
        }
    }
    // Both tables present: nothing to do and nothing for the start-up log.
    if (missing.isEmpty())
        return {};
    // Recorded before RunInTransaction runs, so it tells whether this call's own transaction is
    // the one that failed.
    const bool own = !db.InTransaction();
    try {
        RunInTransaction(db, [&] { createTables(db, missing); });
    } catch (const EDBEngineError&) {
        // Two workstations starting after the update: the other was first.
        if (own && db.TableExists(AssessmentTable().name) &&
            db.TableExists(AssessmentTrialTable().name))
            return {};
        // Inside a caller's transaction, or when a table is still missing after the failure, the
        // error goes up unchanged.
        throw;
    }
    // Lists the names of the tables created, for the start-up log.
    return QStringLiteral("assessment tables created: %1").arg(names.join(QLatin1String(", ")));
}

int StoreAssessmentTrial(TDatabase& db, AssessmentRecord& assessment,
                         const AssessmentTrialRecord& trial)
{
    // Kept so that a failed store can put the key back. An assessment row inserted in the failed
    // transaction is rolled back, so the record must not keep pointing at it.
    const int keyBefore = assessment.Key;
    std::uint32_t count = 0;
    // The samples are packed before the transaction starts. `count` receives their number, which
    // is stored beside the blob so LoadAssessmentTrials can check the decoded length.
    const QByteArray blob = EncodeSwaySamples(trial.Samples, &count);
    const QString trials = AssessmentTrialTable().name;
    try {
        return RunInTransaction(db, [&] {
            writeAssessment(db, assessment);
            // The earlier row for this condition and repetition is deleted in the same transaction
            // as the insert, so a failed insert leaves that earlier trial in place.
            db.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                           .arg(trials, col(TrialCol::Assessment), col(TrialCol::Condition),
                                col(TrialCol::Repetition)),
                       [&](QSqlQuery& q) {
                           q.addBindValue(assessment.Key);
                           q.addBindValue(trial.Condition);
                           q.addBindValue(trial.Repetition);
                       });
            // The new trial's key is the value this function returns, passed back through
            // RunInTransaction.
            return insertRow(db,
                             QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                 .arg(trials, col(TrialCol::Assessment), col(TrialCol::Condition),
                                      col(TrialCol::Repetition), col(TrialCol::Completed),
                                      col(TrialCol::SecondsHeld), col(TrialCol::Count),
                                      col(TrialCol::Samples), col(TrialCol::CmPerUnit)),
                             TrialCol::Key, [&](QSqlQuery& q) {
                                 q.addBindValue(assessment.Key);
                                 q.addBindValue(trial.Condition);
                                 q.addBindValue(trial.Repetition);
                                 q.addBindValue(trial.Completed ? 1 : 0);
                                 q.addBindValue(trial.SecondsHeld);
                                 // Widened to qlonglong, which holds any uint32 value.
                                 q.addBindValue(qlonglong(count));
                                 q.addBindValue(blob);
                                 // KeptSwayScale is applied both here and when the trial is
                                 // loaded, so the stored scale is the one a load returns.
                                 q.addBindValue(KeptSwayScale(trial.CmPerUnit));
                             });
        });
    } catch (...) {
        // Example: a new assessment (key 0) gets key 42, the trial insert then fails, and row 42
        // is rolled back. Key returns to 0, so a retry inserts the assessment again.
        assessment.Key = keyBefore;
        throw;
    }
}

void StoreAssessment(TDatabase& db, AssessmentRecord& assessment)
{
    const int keyBefore = assessment.Key;
    try {
        RunInTransaction(db, [&] { writeAssessment(db, assessment); });
    } catch (...) {
        // The same restore as in StoreAssessmentTrial, so a rolled-back insert leaves the record
        // marked as never stored.
        assessment.Key = keyBefore;
        throw;
    }
}

// Returns an empty list for a patient with no assessments. The CheckRowsRead after the loop
// separates the end of the rows from a read that failed.
QList<AssessmentRecord> ListAssessments(const TDatabase& db, int patientKey)
{
    // The ISO date and the time sort as text; the key orders two begun in
    // the same second as they were stored.
    QSqlQuery select =
        db.Execute(selectAssessments() +
                       QStringLiteral(" WHERE %1 = ? ORDER BY %2, %3, %4")
                           .arg(col(Col::Patient), col(Col::Date), col(Col::Time), col(Col::Key)),
                   [&](QSqlQuery& q) { q.addBindValue(patientKey); });
    QList<AssessmentRecord> found;
    while (select.next())
        found.append(assessmentOf(select));
    db.CheckRowsRead(select);
    return found;
}

std::optional<AssessmentRecord> LoadAssessment(const TDatabase& db, int assessmentKey)
{
    QSqlQuery select =
        db.Execute(selectAssessments() + QStringLiteral(" WHERE %1 = ?").arg(col(Col::Key)),
                   [&](QSqlQuery& q) { q.addBindValue(assessmentKey); });
    if (!select.next()) {
        // No row, or a result cut short: only the first is "none".
        db.CheckRowsRead(select);
        return std::nullopt;
    }
    return assessmentOf(select);
}

QList<AssessmentTrialRecord> LoadAssessmentTrials(const TDatabase& db, int assessmentKey,
                                                  bool withSamples)
{
    // Rows are ordered by condition, then repetition. Columns 0 to 5 are fixed; column 6 is the
    // sample count and, with samples, column 7 is the blob.
    QSqlQuery select = db.Execute(
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 WHERE %9 = ? ORDER BY %2, %3")
            .arg(col(TrialCol::Key), col(TrialCol::Condition), col(TrialCol::Repetition),
                 col(TrialCol::Completed), col(TrialCol::SecondsHeld), col(TrialCol::CmPerUnit),
                 withSamples ? col(TrialCol::Count) + QLatin1String(", ") + col(TrialCol::Samples)
                             : col(TrialCol::Count),
                 AssessmentTrialTable().name, col(TrialCol::Assessment)),
        [&](QSqlQuery& q) { q.addBindValue(assessmentKey); });
    QList<AssessmentTrialRecord> found;
    while (select.next()) {
        AssessmentTrialRecord trial;
        trial.Key = select.value(0).toInt();
        // Taken from the argument instead of being selected, since every row matched it.
        trial.AssessmentKey = assessmentKey;
        trial.Condition = select.value(1).toInt();
        trial.Repetition = select.value(2).toInt();
        trial.Completed = select.value(3).toInt() != 0;
        trial.SecondsHeld = select.value(4).toDouble();
        trial.CmPerUnit = KeptSwayScale(select.value(5).toDouble());
        // Without samples, trial.Samples stays empty and the stored count is neither read nor
        // checked.
        if (withSamples) {
            const qlonglong count = select.value(6).toLongLong();
            QString why;
            // A blob that does not decode is reported with the trial's key, the assessment's key
            // and the reason DecodeSwaySamples gives.
            if (!DecodeSwaySamples(select.value(7).toByteArray(), trial.Samples, &why))
                throw EDBEngineError(EngineCode::None, Msg::tr(Msg::AssessmentTrialDamaged)
                                                           .arg(trial.Key)
                                                           .arg(assessmentKey)
                                                           .arg(why));
            // A blob that decodes to a different number of samples than the stored count is also
            // reported as damaged, for example 1199 decoded against 1200 stored.
            if (qlonglong(trial.Samples.size()) != count)
                throw EDBEngineError(EngineCode::None,
                                     Msg::tr(Msg::AssessmentTrialDamaged)
                                         .arg(trial.Key)
                                         .arg(assessmentKey)
                                         .arg(Msg::tr(Msg::SwayCountMismatch)
                                                  .arg(qsizetype(trial.Samples.size()))
                                                  .arg(count)));
        }
        found.append(std::move(trial));
    }
    db.CheckRowsRead(select);
    return found;
}

void DeleteAssessment(TDatabase& db, int assessmentKey)
{
    // Trials are deleted before their assessment in one transaction, so both go or neither does. A
    // key with no rows deletes nothing and raises no error.
    RunInTransaction(db, [&] {
        db.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                       .arg(AssessmentTrialTable().name, col(TrialCol::Assessment)),
                   [&](QSqlQuery& q) { q.addBindValue(assessmentKey); });
        db.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                       .arg(AssessmentTable().name, col(Col::Key)),
                   [&](QSqlQuery& q) { q.addBindValue(assessmentKey); });
    });
}
