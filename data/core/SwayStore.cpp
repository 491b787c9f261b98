#include "SwayStore.h"

#include "DataSet.h"
#include "Database.h"
#include "DbError.h"
#include "MessageTable.h"
#include "Schema.h"
#include "SwayBlob.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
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

QSqlQuery prepared(const TDatabase& db, const QString& sql)
{
    if (!db.Connected())
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::NotConnected));
    QSqlQuery query(db.Sql());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        ThrowSqlError(query.lastError());
    return query;
}

void run(QSqlQuery& query)
{
    if (!query.exec())
        ThrowSqlError(query.lastError());
}

// Runs `work` inside a transaction of `db`, unless one is open already.
template <class Work> auto inTransaction(TDatabase& db, Work&& work)
{
    if (db.InTransaction())
        return work();
    db.StartTransaction();
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            db.Commit();
        } else {
            auto result = work();
            db.Commit();
            return result;
        }
    } catch (...) {
        db.Rollback();
        throw;
    }
}

} // namespace

void StoreSway(TDatabase& db, int trialKey, const SwayTrace& trace)
{
    std::uint32_t count = 0;
    const QByteArray blob = EncodeSwaySamples(trace, &count);
    if (count == 0)
        return;
    inTransaction(db, [&] {
        // Trial keys are never given twice, but another program may have
        // deleted a trial and left its samples: they are not this trial's.
        DeleteSway(db, trialKey);
        QSqlQuery insert =
            prepared(db, QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                             .arg(table(), column(SwayField::TrialKey), column(SwayField::Count),
                                  column(SwayField::Samples)));
        insert.addBindValue(trialKey);
        insert.addBindValue(qlonglong(count));
        insert.addBindValue(blob);
        run(insert);
    });
}

SwayTrace LoadSway(const TDatabase& db, int trialKey)
{
    QSqlQuery select = prepared(db, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                        .arg(column(SwayField::Count), column(SwayField::Samples),
                                             table(), column(SwayField::TrialKey)));
    select.addBindValue(trialKey);
    run(select);
    SwayTrace trace;
    if (!select.next())
        return trace;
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
    return trace;
}

bool HasSway(const TDatabase& db, int trialKey)
{
    QSqlQuery select = prepared(
        db,
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table(), column(SwayField::TrialKey)));
    select.addBindValue(trialKey);
    run(select);
    return select.next();
}

void DeleteSway(TDatabase& db, int trialKey)
{
    QSqlQuery remove = prepared(
        db,
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table(), column(SwayField::TrialKey)));
    remove.addBindValue(trialKey);
    run(remove);
}

int PostTrialWithSway(TTable& trials, const SwayTrace& trace)
{
    TDatabase* db = trials.Database();
    if (!db)
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::NotConnected));
    if (trials.State() != TDataSetState::Insert)
        throw EDatabaseError(Msg::tr(Msg::NotEditing));
    db->StartTransaction();
    try {
        trials.Post();
        const int key = trials.LastInsertKey().toInt();
        StoreSway(*db, key, trace);
        db->Commit();
        return key;
    } catch (...) {
        db->Rollback();
        // The view was read again after the post, inside the transaction:
        // it must not go on showing the row that was taken back.
        if (trials.State() == TDataSetState::Browse) {
            try {
                trials.Refresh();
            } catch (...) {
                trials.Close();
            }
        }
        throw;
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
    inTransaction(*db, [&] {
        DeleteSway(*db, trialKey);
        trials.Delete();
    });
}
