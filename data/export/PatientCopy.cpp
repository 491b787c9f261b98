/*
 * Builds a patient's copy as a folder of CSV files and a README, and erases a patient with
 * everything that refers to them. The copy is written into a temporary folder beside the target,
 * each file owner-only, then renamed to the target and logged; a throw before the rename lets
 * QTemporaryDir delete the work, and a failed log entry deletes the renamed folder. The erasure
 * runs its deletes and its log entry in one transaction. Both take their counts of trials and
 * assessments from the same key queries.
 */
#include "PatientCopy.h"

#include "AccessLog.h"
#include "AppError.h"
#include "AssessmentStore.h"
#include "Database.h"
#include "MessageTable.h"
#include "Schema.h"
#include "SwayCsv.h"
#include "SwayExport.h"
#include "SwayStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdio>

namespace {

constexpr auto PatientFile = "patient.csv";
constexpr auto TrialsFile = "trials.csv";
constexpr auto TrialRowsFile = "trial-rows.csv";
constexpr auto AssessmentsFile = "assessments.csv";
constexpr auto AssessmentTrialsFile = "assessment-trials.csv";
constexpr auto AccessFile = "access-log.csv";
constexpr auto ReadmeFile = "README.txt";
constexpr auto SamplesFolder = "samples";

// The rows of a statement as CSV: the columns by the names the engine
// gives them, blobs in base64, everything else as text.
QByteArray rowsCsv(TDatabase& db, const QString& sql, int key, const QStringList& skip = {})
{
    // The statement must have exactly one placeholder, which is bound to `key`.
    QSqlQuery query = db.Execute(sql, [&](QSqlQuery& q) { q.addBindValue(key); });
    QByteArray csv;
    QList<int> kept;
    const QSqlRecord record = query.record();
    QStringList header;
    for (int i = 0; i < record.count(); ++i) {
        // Skipped columns are matched by name in any case and leave neither a header nor a cell.
        if (skip.contains(record.fieldName(i), Qt::CaseInsensitive))
            continue;
        kept << i;
        header << record.fieldName(i).toUpper();
    }
    csv += CsvRecord(header);
    while (query.next()) {
        QStringList row;
        for (int i : kept) {
            const QVariant value = query.value(i);
            // A NULL and an empty text both give an empty cell.
            if (value.isNull())
                row << QString();
            else if (value.typeId() == QMetaType::QByteArray)
                row << QString::fromLatin1(value.toByteArray().toBase64());
            else
                row << value.toString();
        }
        csv += CsvRecord(row);
    }
    db.CheckRowsRead(query);
    return csv;
}

// The first column of each row as an int, in the statement's order.
QList<int> keysOf(TDatabase& db, const QString& sql, int key)
{
    QSqlQuery query = db.Execute(sql, [&](QSqlQuery& q) { q.addBindValue(key); });
    QList<int> keys;
    while (query.next())
        keys << query.value(0).toInt();
    db.CheckRowsRead(query);
    return keys;
}

QList<int> trialKeys(TDatabase& db, int patientKey)
{
    return keysOf(db,
                  QStringLiteral("SELECT PK_JEU FROM Jeu WHERE FK_PAT = ? ORDER BY PK_JEU"),
                  patientKey);
}

QList<int> assessmentKeys(TDatabase& db, int patientKey)
{
    return keysOf(db,
                  QStringLiteral("SELECT PK_ASSESS FROM %1 WHERE FK_PAT = ? ORDER BY PK_ASSESS")
                      .arg(AssessmentTable().name),
                  patientKey);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // NewOnly refuses a file that is already there, so each name can be written only once per
    // copy; a short write or a failed flush throws as well.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        file.write(bytes) != bytes.size() || !file.flush())
        throw AppError(Msg::tr(Msg::AdminNotWritten).arg(QDir::toNativeSeparators(path)));
    // The rights are set on the file once its bytes are in.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The message's placeholders take, in order, the patient's key, the local time of writing and the
// two counts; line ends become CRLF.
QByteArray readme(int patientKey, int trials, int assessments)
{
    return Msg::tr(Msg::PatientCopyReadme)
        .arg(patientKey)
        .arg(QDateTime::currentDateTime().toString(Qt::ISODate))
        .arg(trials)
        .arg(assessments)
        .replace(QLatin1Char('\n'), QLatin1String("\r\n"))
        .toUtf8();
}

} // namespace

QString PatientFullName(TDatabase& db, int patientKey)
{
    QSqlQuery query =
        db.Execute(QStringLiteral("SELECT NOM, PRENOM FROM Patient WHERE PK_PAT = ?"),
                   [&](QSqlQuery& q) { q.addBindValue(patientKey); });
    if (!query.next()) {
        db.CheckRowsRead(query);
        throw AppError(Msg::tr(Msg::ExportNoPatient).arg(patientKey));
    }
    // "NOM PRENOM" with each part trimmed; with no first name the join's trailing space is trimmed
    // away, leaving "DUPONT" alone.
    return QStringList{query.value(0).toString().trimmed(), query.value(1).toString().trimmed()}
        .join(QLatin1Char(' '))
        .trimmed();
}

bool ConfirmsPatientName(const QString& typed, const QString& fullName)
{
    const QString wanted = fullName.simplified();
    // simplified folds runs of whitespace, so " dupont   JEAN " confirms "DUPONT Jean"; an empty
    // full name confirms nothing.
    return !wanted.isEmpty() && typed.simplified().compare(wanted, Qt::CaseInsensitive) == 0;
}

PatientCopyReport WritePatientCopy(TDatabase& db, int patientKey, const QString& folder,
                                   double cmPerUnit, const QString& user, int userKey)
{
    PatientCopyReport report;
    report.name = PatientFullName(db, patientKey); // refuses an unknown patient first
    const QString target = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QDir targetDir(target);
    // An existing empty folder is accepted; it is removed just before the rename.
    if (targetDir.exists() && !targetDir.isEmpty())
        throw AppError(Msg::tr(Msg::PatientCopyFolderNotEmpty).arg(QDir::toNativeSeparators(target)));
    const QString parent = QFileInfo(target).absolutePath();
    // The parent must exist, since the temporary folder is made in it.
    if (!QDir().mkpath(parent))
        throw AppError(Msg::tr(Msg::AdminNotWritten).arg(QDir::toNativeSeparators(parent)));

    // Written beside the target and renamed at the end, so that a failure
    // leaves no half copy.
    QTemporaryDir work(parent + QLatin1String("/.velunor-copy-XXXXXX"));
    if (!work.isValid())
        throw AppError(Msg::tr(Msg::AdminNotWritten).arg(QDir::toNativeSeparators(parent)));
    // The patient's copy is for the person who made it to hand over: for
    // nobody else on this computer, whatever the installation shares.
    constexpr QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // The work folder is owner-only from the start, so its files are never reachable through it.
    QFile::setPermissions(work.path(), ownerOnly);
    const QDir out(work.path());
    // Each name is relative to the copy, e.g. "samples/trial-12.csv", and is listed in the report
    // in the order written.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        writeFile(out.filePath(name), bytes);
        report.files << name;
    };

    write(QLatin1String(PatientFile),
          rowsCsv(db, QStringLiteral("SELECT * FROM Patient WHERE PK_PAT = ?"), patientKey));
    write(QLatin1String(TrialsFile), PatientTrialsCsv(db, patientKey, cmPerUnit));
    write(QLatin1String(TrialRowsFile),
          rowsCsv(db, QStringLiteral("SELECT * FROM Jeu WHERE FK_PAT = ? ORDER BY PK_JEU"),
                  patientKey));
    // The samples loop and the README's trial count use the keys read here, in PK_JEU order.
    const QList<int> trials = trialKeys(db, patientKey);
    report.trials = int(trials.size());
    // The samples folder gets the same owner-only rights; failing to make it or to set them stops
    // the copy.
    if (!out.mkdir(QLatin1String(SamplesFolder)) ||
        !QFile::setPermissions(out.filePath(QLatin1String(SamplesFolder)), ownerOnly))
        throw AppError(Msg::tr(Msg::AdminNotWritten).arg(QDir::toNativeSeparators(out.path())));
    for (int trial : trials) {
        std::optional<double> recorded;
        const SwayTrace trace = LoadSway(db, trial, &recorded);
        // A trial without samples gets no samples file, though its rows still appear in the two
        // trial CSVs; samples stored without a scale take cmPerUnit.
        if (!trace.empty())
            write(QStringLiteral("%1/trial-%2.csv").arg(QLatin1String(SamplesFolder)).arg(trial),
                  SwaySamplesCsv(trace, recorded.value_or(cmPerUnit)));
    }

    const QString assessments = AssessmentTable().name;
    const QString assessmentTrials = AssessmentTrialTable().name;
    write(QLatin1String(AssessmentsFile),
          rowsCsv(db,
                  QStringLiteral("SELECT * FROM %1 WHERE FK_PAT = ? ORDER BY PK_ASSESS").arg(assessments),
                  patientKey));
    // The samples column is left out here, since each assessment trial's samples get a file of
    // their own below.
    write(QLatin1String(AssessmentTrialsFile),
          rowsCsv(db,
                  QStringLiteral("SELECT t.* FROM %1 t JOIN %2 a ON t.FK_ASSESS = a.PK_ASSESS "
                                 "WHERE a.FK_PAT = ? ORDER BY t.PK_ATRIAL")
                      .arg(assessmentTrials, assessments),
                  patientKey, {QLatin1String(SwayField::Samples)}));
    const QList<int> assessed = assessmentKeys(db, patientKey);
    report.assessments = int(assessed.size());
    for (int assessment : assessed) {
        for (const AssessmentTrialRecord& trial : LoadAssessmentTrials(db, assessment, true)) {
            // A scale of 0 or less counts as none and takes cmPerUnit.
            if (!trial.Samples.empty())
                write(QStringLiteral("%1/assessment-trial-%2.csv")
                          .arg(QLatin1String(SamplesFolder))
                          .arg(trial.Key),
                      SwaySamplesCsv(trial.Samples,
                                     trial.CmPerUnit > 0 ? trial.CmPerUnit : cmPerUnit));
        }
    }
    // Only the log rows that carry this patient's key.
    write(QLatin1String(AccessFile),
          rowsCsv(db,
                  QStringLiteral("SELECT * FROM %1 WHERE FK_PAT = ? ORDER BY PK_LOG")
                      .arg(AccessLogTable().name),
                  patientKey));
    // Written last, once both counts are known.
    write(QLatin1String(ReadmeFile), readme(patientKey, report.trials, report.assessments));

    // Removing the empty target clears the way for the rename; if it cannot be removed, it is
    // taken as no longer empty.
    if (targetDir.exists() && !QDir().rmdir(target))
        throw AppError(Msg::tr(Msg::PatientCopyFolderNotEmpty).arg(QDir::toNativeSeparators(target)));
    // Both folders share one parent, so the copy appears under its final name in one step.
    if (std::rename(QFile::encodeName(work.path()).constData(),
                    QFile::encodeName(target).constData()) != 0)
        throw AppError(Msg::tr(Msg::AdminNotWritten).arg(QDir::toNativeSeparators(target)));
    // The work folder has become the target; the QTemporaryDir must no longer remove its path when
    // it is destroyed.
    work.setAutoRemove(false);
    // A copy the log cannot account for is taken back.
    try {
        RecordAccess(db, AccessAction::PatientExported, user, userKey, patientKey,
                     QDir::toNativeSeparators(target));
    } catch (...) {
        // The copy is deleted first, then the log's error goes on to the caller.
        QDir(target).removeRecursively();
        throw;
    }
    // Set only once the copy stands and is logged.
    report.folder = target;
    return report;
}

PatientErasure PatientToErase(TDatabase& db, int patientKey)
{
    PatientErasure erasure;
    erasure.name = PatientFullName(db, patientKey);
    // Counts only, from the same key queries the copy uses.
    erasure.trials = int(trialKeys(db, patientKey).size());
    erasure.assessments = int(assessmentKeys(db, patientKey).size());
    return erasure;
}

PatientErasure ErasePatient(TDatabase& db, int patientKey, const QString& user, int userKey)
{
    PatientErasure erasure;
    RunInTransaction(db, [&] {
        // Inside the transaction, so an unknown patient throws before any delete.
        erasure = PatientToErase(db, patientKey);
        // Each statement below has one placeholder, bound to the patient's key.
        const auto run = [&](const QString& sql) {
            db.Execute(sql, [&](QSqlQuery& q) { q.addBindValue(patientKey); });
        };
        const QString assessments = AssessmentTable().name;
        // Children go before parents: each subquery still finds the assessment or trial rows it
        // selects through, as those are deleted only by a later statement.
        run(QStringLiteral("DELETE FROM %1 WHERE FK_ASSESS IN (SELECT PK_ASSESS FROM %2 WHERE "
                           "FK_PAT = ?)")
                .arg(AssessmentTrialTable().name, assessments));
        run(QStringLiteral("DELETE FROM %1 WHERE FK_PAT = ?").arg(assessments));
        run(QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT PK_JEU FROM Jeu WHERE FK_PAT = ?)")
                .arg(SwayTable().name, QLatin1String(SwayField::TrialKey)));
        run(QStringLiteral("DELETE FROM Jeu WHERE FK_PAT = ?"));
        run(QStringLiteral("DELETE FROM Patient WHERE PK_PAT = ?"));
        // Logged inside the transaction, so the log entry and the deletion are kept or undone
        // together.
        RecordAccess(db, AccessAction::PatientDeleted, user, userKey, patientKey,
                     QStringLiteral("%1 trials, %2 assessments")
                         .arg(erasure.trials)
                         .arg(erasure.assessments));
    });
    return erasure;
}
