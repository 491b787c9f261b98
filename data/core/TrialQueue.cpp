/*
 * Holds trials in a local SQLite file, in a table named Pending, until SendQueuedTrials posts them
 * to the database. Each entry keeps the trial row's fields as compact JSON, its samples as a sway
 * blob or NULL, and a scale. Every TrialQueue call opens its own QueueFile and closes it before
 * returning. SendQueuedTrials reads all entries in Id order and posts each one through
 * PostTrialWithSway, unless a matching trial is already stored. It removes each entry once that
 * entry is handled, and reports how many were sent, how many are left, and the first AppError.
 */
#include "TrialQueue.h"

#include "Define.h"

#include "AppError.h"
#include "DataSet.h"
#include "Database.h"
#include "DbError.h"
#include "MessageTable.h"
#include "Schema.h"
#include "SwayBlob.h"
#include "SwayStore.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// One short-lived connection per operation: the program and balvoro-admin
// may both hold the queue, and SQLite locks the file only while it writes.
class QueueFile
{
public:
    // The connection name gets a fresh UUID, so two QueueFile objects alive at once never share a
    // Qt connection. The file is created only when `create` is set and no file exists yet. NewOnly
    // makes the open fail if the file appears in between, and fail then throws.
    QueueFile(const QString& file, bool create)
        : m_name(QStringLiteral("trialqueue-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        if (create && !QFileInfo::exists(file)) {
            // Made private (to the group of a shared installation) before
            // SQLite writes a byte into it; its journal takes the same mode.
            QFile empty(file);
            if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
                !empty.setPermissions(PrivateFileMode(QFileInfo(file).absolutePath(), false)))
                fail(file, empty.errorString());
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        // A writer in another process holds the lock; this connection waits up to 5000 ms for it
        // before its statement fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            fail(file, db.lastError().text());
        m_file = file;
        // With FULL, SQLite syncs to disk at each commit, so an entry that was added has reached
        // the disk.
        exec(QStringLiteral("PRAGMA synchronous=FULL"));
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Pending ("
                            "Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "QueuedAt TEXT NOT NULL, "
                            "Row TEXT NOT NULL, "
                            "Samples BLOB, "
                            "CmPerUnit REAL)"));
        // A queue an earlier version began has no scales: its trials keep
        // none, as the samples stored by that version.
        QSqlQuery scale = exec(QStringLiteral(
            "SELECT COUNT(*) FROM pragma_table_info('Pending') WHERE name = 'CmPerUnit'"));
        if (scale.next() && scale.value(0).toInt() == 0) {
            // Finishing the SELECT first means no statement is still active on the file while the
            // table's schema changes.
            scale.finish();
            exec(QStringLiteral("ALTER TABLE Pending ADD COLUMN CmPerUnit REAL"));
        }
    }
    // The inner scope destroys the QSqlDatabase handle before removeDatabase. A handle still alive
    // at that point would leave the connection in use.
    ~QueueFile()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QueueFile(const QueueFile&) = delete;
    QueueFile& operator=(const QueueFile&) = delete;

    // Prepares the query, binds `values` in order and executes it. Any failure throws through
    // fail, so a returned query has always run.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.setForwardOnly(true);
        bool done = query.prepare(sql);
        if (done) {
            for (const QVariant& value : values)
                query.addBindValue(value);
            done = query.exec();
        }
        if (!done)
            fail(m_file, query.lastError().text());
        return query;
    }

    [[noreturn]] static void fail(const QString& file, const QString& why)
    {
        throw AppError(Msg::tr(Msg::TrialQueueUnusable).arg(file, why));
    }

private:
    QString m_name;
    QString m_file;
};

// The stored trial `trial` may already be: same patient, same moment, same
// game, level and score.
bool storedAlready(TDatabase& db, const QVariantMap& row)
{
    // A null or invalid field becomes "IS NULL", because "= ?" bound to NULL matches no row. For
    // example, a row without SCORE yields "... AND SCORE IS NULL".
    static const char* const same[] = {"FK_PAT", "DATE_JEU", "TIME", "TYPE", "NIVEAU", "SCORE"};
    const TableDef& jeu = *FindTable(QLatin1String(Tables::Jeu));
    QStringList conditions;
    QVariantList values;
    for (const char* name : same) {
        const QString field = QLatin1String(name);
        const QVariant value = row.value(field);
        if (value.isNull() || !value.isValid()) {
            conditions << field + QLatin1String(" IS NULL");
        } else {
            conditions << field + QLatin1String(" = ?");
            values << value;
        }
    }
    QSqlQuery query = db.Execute(QStringLiteral("SELECT 1 FROM %1 WHERE %2")
                                     .arg(jeu.name, conditions.join(QLatin1String(" AND "))),
                                 [&](QSqlQuery& q) {
                                     for (const QVariant& value : values)
                                         q.addBindValue(value);
                                 });
    if (query.next())
        return true;
    db.CheckRowsRead(query);
    return false;
}

} // namespace

TrialQueue::TrialQueue(const QString& file) : m_file(file) {}

void TrialQueue::Add(const QVariantMap& row, const SwayTrace& samples, double cmPerUnit)
{
    QueueFile queue(m_file, true);
    queue.exec(QStringLiteral(
                   "INSERT INTO Pending (QueuedAt, Row, Samples, CmPerUnit) VALUES (?, ?, ?, ?)"),
               {QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs),
                QString::fromUtf8(
                    QJsonDocument(QJsonObject::fromVariantMap(row)).toJson(QJsonDocument::Compact)),
                samples.empty() ? QVariant(QMetaType(QMetaType::QByteArray))
                                : QVariant(EncodeSwaySamples(samples)),
                KeptSwayScale(cmPerUnit)});
}

QList<QueuedTrial> TrialQueue::Entries() const
{
    QList<QueuedTrial> entries;
    // A missing file means an empty queue, and the file is not created just to be read.
    if (!QFileInfo::exists(m_file))
        return entries;
    QueueFile queue(m_file, false);
    QSqlQuery query = queue.exec(
        QStringLiteral("SELECT Id, QueuedAt, Row, Samples, CmPerUnit FROM Pending ORDER BY Id"));
    while (query.next()) {
        QueuedTrial entry;
        entry.id = query.value(0).toLongLong();
        entry.queuedAt = QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs);
        QJsonParseError error{};
        const QJsonDocument row = QJsonDocument::fromJson(query.value(2).toString().toUtf8(), &error);
        if (!row.isObject())
            QueueFile::fail(m_file, error.errorString());
        entry.row = row.object().toVariantMap();
        const QByteArray blob = query.value(3).toByteArray();
        QString why;
        // A NULL or empty blob leaves the entry without samples. A damaged blob throws for the
        // whole queue, not just this entry.
        if (!blob.isEmpty() && !DecodeSwaySamples(blob, entry.samples, &why))
            QueueFile::fail(m_file, why);
        // A NULL scale, from a queue that began without the column, assigns nothing to the entry.
        if (!query.value(4).isNull())
            entry.cmPerUnit = query.value(4).toDouble();
        entries.append(std::move(entry));
    }
    // This catches errors raised while stepping through rows, which next() reports only by
    // returning false.
    if (query.lastError().isValid())
        QueueFile::fail(m_file, query.lastError().text());
    return entries;
}

int TrialQueue::Count() const
{
    if (!QFileInfo::exists(m_file))
        return 0;
    QueueFile queue(m_file, false);
    QSqlQuery query = queue.exec(QStringLiteral("SELECT COUNT(*) FROM Pending"));
    return query.next() ? query.value(0).toInt() : 0;
}

void TrialQueue::Remove(qint64 id)
{
    QueueFile queue(m_file, false);
    queue.exec(QStringLiteral("DELETE FROM Pending WHERE Id = ?"), {id});
}

QueueSendResult SendQueuedTrials(TDatabase& db, TrialQueue& queue)
{
    QueueSendResult result;
    try {
        const QList<QueuedTrial> entries = queue.Entries();
        TTable trials;
        trials.SetDatabase(&db);
        trials.SetTableName(QLatin1String(Tables::Jeu));
        for (const QueuedTrial& entry : entries) {
            // An entry whose trial is already stored is not posted again, but it is still removed
            // and counted as sent. So an entry whose post committed before its Remove failed is
            // not stored twice.
            if (!storedAlready(db, entry.row)) {
                // Only the patient's trials are read for the new row.
                trials.SetFilter(QStringLiteral("FK_PAT=") +
                                 QString::number(entry.row.value(QStringLiteral("FK_PAT")).toInt()));
                trials.SetFiltered(true);
                trials.Open();
                // The table is closed on any error before the error goes on. Only AppError is
                // caught below; database errors leave this function.
                try {
                    trials.Append();
                    for (auto field = entry.row.cbegin(); field != entry.row.cend(); ++field)
                        trials.FieldByName(field.key())->SetValue(field.value());
                    PostTrialWithSway(trials, entry.samples, entry.cmPerUnit);
                } catch (...) {
                    trials.Close();
                    throw;
                }
                trials.Close();
            }
            queue.Remove(entry.id);
            ++result.sent;
        }
    } catch (const AppError& error) {
        result.error = error.message();
    }
    // The count is read even after an error, so `left` is still reported. An error here is kept
    // only when none came before.
    try {
        result.left = queue.Count();
    } catch (const AppError& error) {
        if (result.error.isEmpty())
            result.error = error.message();
    }
    return result;
}
