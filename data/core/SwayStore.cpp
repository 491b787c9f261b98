#include "SwayStore.h"

#include "DataSet.h"
#include "Database.h"
#include "DbError.h"
#include "MessageTable.h"
#include "Schema.h"
#include "SwayBlob.h"

#include "Define.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace {

QString table()
{
    return SwayTable().name;
}

QString column(const char* name)
{
    return QLatin1String(name);
}


} // namespace

double KeptSwayScale(double cmPerUnit)
{
    return std::isfinite(cmPerUnit) && cmPerUnit > 0 ? cmPerUnit : 0.0;
}

void StoreSway(TDatabase& db, int trialKey, const SwayTrace& trace, std::optional<double> cmPerUnit)
{
    std::uint32_t count = 0;
    const QByteArray blob = EncodeSwaySamples(trace, &count);
    if (count == 0)
        return;
    RunInTransaction(db, [&] {
        // Trial keys are never given twice, but another program may have
        // deleted a trial and left its samples: they are not this trial's.
        DeleteSway(db, trialKey);
        db.Execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, ?)")
                       .arg(table(), column(SwayField::TrialKey), column(SwayField::Count),
                            column(SwayField::Samples), column(SwayField::CmPerUnit)),
                   [&](QSqlQuery& insert) {
                       insert.addBindValue(trialKey);
                       insert.addBindValue(qlonglong(count));
                       insert.addBindValue(blob);
                       insert.addBindValue(cmPerUnit ? QVariant(KeptSwayScale(*cmPerUnit))
                                                     : QVariant(QMetaType(QMetaType::Double)));
                   });
    });
}

SwayTrace LoadSway(const TDatabase& db, int trialKey, std::optional<double>* cmPerUnit)
{
    if (cmPerUnit)
        cmPerUnit->reset();
    QSqlQuery select =
        db.Execute(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                       .arg(column(SwayField::Count), column(SwayField::Samples),
                            column(SwayField::CmPerUnit), table(), column(SwayField::TrialKey)),
                   [&](QSqlQuery& q) { q.addBindValue(trialKey); });
    SwayTrace trace;
    if (!select.next()) {
        // No row, or a result cut short: only the first is "no samples".
        db.CheckRowsRead(select);
        return trace;
    }
    const qlonglong count = select.value(0).toLongLong();
    const QByteArray blob = select.value(1).toByteArray();
    QString why;
    if (!DecodeSwaySamples(blob, trace, &why))
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::SwayDamaged).arg(trialKey).arg(why));
    if (qlonglong(trace.size()) != count) {
        const qsizetype held = qsizetype(trace.size());
        trace.clear();
        throw EDBEngineError(EngineCode::None,
                             Msg::tr(Msg::SwayDamaged)
                                 .arg(trialKey)
                                 .arg(Msg::tr(Msg::SwayCountMismatch).arg(held).arg(count)));
    }
    if (cmPerUnit && !select.value(2).isNull())
        *cmPerUnit = KeptSwayScale(select.value(2).toDouble());
    return trace;
}

bool HasSway(const TDatabase& db, int trialKey)
{
    QSqlQuery select = db.Execute(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table(), column(SwayField::TrialKey)),
        [&](QSqlQuery& q) { q.addBindValue(trialKey); });
    if (select.next())
        return true;
    db.CheckRowsRead(select);
    return false;
}

void DeleteSway(TDatabase& db, int trialKey)
{
    db.Execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table(), column(SwayField::TrialKey)),
        [&](QSqlQuery& q) { q.addBindValue(trialKey); });
}

std::optional<QString> NextTrialSecond(const QString& time)
{
    // hh:mm:ss with whatever separator the locale wrote: the three numbers
    // are found, counted on, and written back in the same places.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})(\\D+)(\\d{1,2})(\\D+)(\\d{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(time.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(3).toInt();
    const int seconds = match.captured(5).toInt();
    if (hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    const int next = hours * 3600 + minutes * 60 + seconds + 1;
    // The next day would need the next date too, and a trial of the
    // evening's last second is no trial of the next morning.
    if (next >= 24 * 3600)
        return std::nullopt;
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return two(next / 3600) + match.captured(2) + two(next / 60 % 60) + match.captured(4) +
           two(next % 60);
}

namespace {

// The view was read again after the post, inside the transaction: it must
// not go on showing a row that was taken back.
void dropTakenBackRow(TTable& trials)
{
    if (trials.State() != TDataSetState::Browse)
        return;
    try {
        trials.Refresh();
    } catch (...) {
        trials.Close();
    }
}

} // namespace

int PostTrialWithSway(TTable& trials, const SwayTrace& trace, std::optional<double> cmPerUnit)
{
    TDatabase* db = trials.Database();
    if (!db)
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::NotConnected));
    if (trials.State() != TDataSetState::Insert)
        throw EDatabaseError(Msg::tr(Msg::NotEditing));
    TField* time = trials.FindField(QStringLiteral("TIME"));
    const QString endedAt = time ? time->AsString() : QString();
    for (int moved = 0;; ++moved) {
        db->StartTransaction();
        try {
            trials.Post();
            const int key = trials.LastInsertKey().toInt();
            StoreSway(*db, key, trace, cmPerUnit);
            db->Commit();
            if (moved > 0)
                WriteLog(QStringLiteral("trial %1 of patient %2 stored at %3 instead of %4: "
                                        "another trial of the patient holds that second")
                             .arg(key)
                             .arg(trials.FieldByName(QStringLiteral("FK_PAT"))->AsString(),
                                  time->AsString(), endedAt));
            return key;
        } catch (const EDBEngineError& error) {
            db->Rollback();
            // Two workstations may end a trial of one patient in the same
            // second; the unique index keeps one row a second, so the later
            // trial takes the next free one.
            if (error.ErrorCode() == EngineCode::KeyViolation && time &&
                trials.State() == TDataSetState::Insert && moved < MaxTrialSecondsMoved) {
                if (const auto next = NextTrialSecond(time->AsString())) {
                    time->SetAsString(*next);
                    continue;
                }
            }
            dropTakenBackRow(trials);
            throw;
        } catch (...) {
            db->Rollback();
            dropTakenBackRow(trials);
            throw;
        }
    }
}

void DeleteTrialWithSway(TTable& trials)
{
    TDatabase* db = trials.Database();
    if (!db)
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::NotConnected));
    const TableDef* def = trials.Definition();
    const FieldDef* key = def ? def->keyField() : nullptr;
    if (!key || trials.IsEmpty() || trials.State() == TDataSetState::Insert) {
        trials.Delete(); // what the dataset does without a stored row
        return;
    }
    const int trialKey = trials.FieldByName(key->name)->AsInteger();
    RunInTransaction(*db, [&] {
        DeleteSway(*db, trialKey);
        trials.Delete();
    });
}
