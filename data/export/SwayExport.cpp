/*
 * Reads a patient's trials through filtered TTable objects, turns their stored dates and times
 * into ISO 8601, names each game, attaches each trial's samples with their recorded scale, and
 * hands the rows to the sway library's CSV writers. A patient or trial that does not exist is
 * refused before any samples are read.
 */
#include "SwayExport.h"

#include "AppError.h"
#include "DataSet.h"
#include "Database.h"
#include "MessageTable.h"
#include "PrintModule.h"
#include "Schema.h"
#include "SwayStore.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <memory>

namespace {

// A table of `db` showing the rows whose `field` is `key`.
std::unique_ptr<TTable> openWhere(TDatabase& db, const char* table, const char* index,
                                  const char* field, int key)
{
    auto rows = std::make_unique<TTable>();
    rows->SetDatabase(&db);
    rows->SetTableName(QLatin1String(table));
    if (index)
        rows->SetIndexName(QLatin1String(index));
    // The filter is the text "FIELD=key" built from the int key; the index is set only when one is
    // given.
    rows->SetFilter(QLatin1String(field) + QLatin1Char('=') + QString::number(key));
    rows->SetFiltered(true);
    rows->Open();
    return rows;
}

QString text(const TTable& rows, const char* field)
{
    return rows.FieldByName(QLatin1String(field))->AsString();
}

QString gameName(const TTable& rows)
{
    const QString type = text(rows, "TYPE");
    const QString name = ExerciseName(type.toInt());
    // An exercise type with no name is shown by its stored TYPE text.
    return name.isEmpty() ? type : name;
}

SwayTrialRow trialRow(const TTable& rows)
{
    SwayTrialRow row;
    row.Date = IsoTrialDate(text(rows, "DATE_JEU"));
    row.Time = IsoTrialTime(text(rows, "TIME"));
    row.Game = gameName(rows);
    row.Level = text(rows, "NIVEAU");
    row.Score = text(rows, "SCORE");
    return row;
}

} // namespace

QString IsoTrialDate(const QString& stored)
{
    // Month, day and year, joined by whatever separator the locale of the
    // program that stored it had.
    static const QRegularExpression shape(
        QStringLiteral("^\\s*(\\d{2})\\D(\\d{2})\\D(\\d{4})\\s*$"));
    const QRegularExpressionMatch match = shape.match(stored);
    if (!match.hasMatch())
        return stored;
    // Example: "03/05/2024" or "03.05.2024" gives 2024-03-05; "13/05/2024" has no month 13, so the
    // stored text comes back unchanged.
    const QDate date(match.captured(3).toInt(), match.captured(1).toInt(),
                     match.captured(2).toInt());
    return date.isValid() ? date.toString(Qt::ISODate) : stored;
}

QString IsoTrialTime(const QString& stored)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\s*(\\d{2})\\D(\\d{2})\\D(\\d{2})\\s*$"));
    const QRegularExpressionMatch match = shape.match(stored);
    if (!match.hasMatch())
        return stored;
    // Example: "14.07.09" gives 14:07:09; "25:00:00" is not a time and comes back as stored.
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    return time.isValid() ? time.toString(Qt::ISODate) : stored;
}

QList<SwayTrialRow> PatientSwayRows(TDatabase& db, int patientKey)
{
    if (openWhere(db, Tables::Patient, nullptr, "PK_PAT", patientKey)->IsEmpty())
        throw AppError(Msg::tr(Msg::ExportNoPatient).arg(patientKey));
    const std::unique_ptr<TTable> trials =
        openWhere(db, Tables::Jeu, Indexes::JeuFkPat, "FK_PAT", patientKey);
    // Looked up once; the field follows the current row as the loop moves.
    TField* key = trials->FieldByName(QStringLiteral("PK_JEU"));
    QList<SwayTrialRow> rows;
    for (trials->First(); !trials->Eof(); trials->Next()) {
        SwayTrialRow row = trialRow(*trials);
        // LoadSway also fills the row's scale, which stays empty for samples stored without one.
        row.Trace = LoadSway(db, key->AsInteger(), &row.CmPerUnit);
        rows.append(std::move(row));
    }
    return rows;
}

QByteArray PatientTrialsCsv(TDatabase& db, int patientKey, double cmPerUnit)
{
    return SwayTrialsCsv(PatientSwayRows(db, patientKey), cmPerUnit);
}

QByteArray TrialSamplesCsv(TDatabase& db, int trialKey, double cmPerUnit)
{
    // Checked first, so a missing trial and a trial without samples give different errors.
    if (openWhere(db, Tables::Jeu, nullptr, "PK_JEU", trialKey)->IsEmpty())
        throw AppError(Msg::tr(Msg::ExportNoTrial).arg(trialKey));
    std::optional<double> recorded;
    const SwayTrace trace = LoadSway(db, trialKey, &recorded);
    if (trace.empty())
        throw AppError(Msg::tr(Msg::ExportNoSamples).arg(trialKey));
    // A scale recorded with the samples wins over the INI's.
    return SwaySamplesCsv(trace, recorded.value_or(cmPerUnit));
}
