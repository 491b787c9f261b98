/*
 * Keeps the bytes of each level's labyrinth in a table of the database, one row per level key, so
 * that workstations sharing a server database share their labyrinth files. Every statement goes
 * through prepared and run, which turn a failure into the engine error ThrowSqlError gives.
 * FetchLabyrinthFile reconciles the row with this workstation's file and acts only on a server
 * connection. When a row exists it wins and overwrites a differing file. Without a row the local
 * file is uploaded, and a key violation from a concurrent upload falls back to the row the other
 * workstation stored.
 */
#include "LabyrinthStore.h"

#include "AppError.h"
#include "Database.h"
#include "DbError.h"
#include "Define.h"
#include "FileNames.h"
#include "MessageTable.h"
#include "Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// As much of a file as the labyrinth reader reads: a labyrinth is a few
// hundred bytes, and more than this is no labyrinth file.
constexpr qint64 MaxMazeBytes = 64 * 1024;

QString table()
{
    return LabyrinthTable().name;
}

QString column(const char* name)
{
    return QLatin1String(name);
}

QSqlQuery prepared(const TDatabase& db, const QString& sql)
{
    // A closed connection fails with EngineCode::None before any statement is prepared.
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

void insert(TDatabase& db, int levelKey, const QByteArray& maze)
{
    QSqlQuery query = prepared(db, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                       .arg(table(), column(LabyrinthField::LevelKey),
                                            column(LabyrinthField::Maze)));
    query.addBindValue(levelKey);
    query.addBindValue(maze);
    run(query);
}

// The file as the reader finds it: the name given, or one that differs
// only in case.
QString existingFile(const QString& path)
{
    const QFileInfo given(path);
    if (given.exists())
        return path;
    const QString found = ResolveFileName(given.path(), given.fileName());
    return QFileInfo::exists(found) ? found : QString();
}

// The bytes of the file `path`; none when it cannot be read.
std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A longer file is cut to its first MaxMazeBytes bytes rather than refused.
    const QByteArray bytes = file.read(MaxMazeBytes);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves the old file whole.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        throw AppError(Msg::tr(Msg::MazeFileNotWritten)
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
}

// Writes the row's bytes to this workstation's file unless it holds them.
LabyrinthFetch writeFromRow(const QString& path, const QByteArray& maze)
{
    const QString existing = existingFile(path);
    // A file that already holds the row's bytes is not rewritten. An unreadable file gives
    // nullopt, compares unequal and is overwritten.
    if (!existing.isEmpty() && readFile(existing) == maze)
        return LabyrinthFetch::Current;
    // Writes to the case-differing name that was found, so no second file differing only in case
    // appears beside it.
    writeFile(existing.isEmpty() ? path : existing, maze);
    return LabyrinthFetch::Written;
}

} // namespace

bool KeepsLabyrinths(const TDatabase& db)
{
    return db.Connected() && db.IsServer();
}

void StoreLabyrinth(TDatabase& db, int levelKey, const QByteArray& maze)
{
    // The old row is deleted and a new one inserted. Both reach the database together only inside
    // a transaction of db.
    DeleteLabyrinth(db, levelKey);
    insert(db, levelKey, maze);
}

std::optional<QByteArray> LoadLabyrinth(const TDatabase& db, int levelKey)
{
    QSqlQuery select = prepared(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                        .arg(column(LabyrinthField::Maze), table(),
                                             column(LabyrinthField::LevelKey)));
    select.addBindValue(levelKey);
    run(select);
    // next() is false both for no row and for a failed read. The error check keeps a broken read
    // from looking like a missing labyrinth.
    if (!select.next()) {
        if (select.lastError().isValid())
            ThrowSqlError(select.lastError());
        return std::nullopt;
    }
    return select.value(0).toByteArray();
}

void DeleteLabyrinth(TDatabase& db, int levelKey)
{
    QSqlQuery remove = prepared(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                        .arg(table(), column(LabyrinthField::LevelKey)));
    remove.addBindValue(levelKey);
    run(remove);
}

LabyrinthFetch FetchLabyrinthFile(TDatabase& db, int levelKey, const QString& path)
{
    // Without a path there is no file to compare with the row or to write.
    if (!KeepsLabyrinths(db) || path.isEmpty())
        return LabyrinthFetch::Nothing;
    if (const std::optional<QByteArray> maze = LoadLabyrinth(db, levelKey))
        return writeFromRow(path, *maze);

    const QString existing = existingFile(path);
    const std::optional<QByteArray> local =
        existing.isEmpty() ? std::nullopt : readFile(existing);
    // Neither a row nor a readable file: there is nothing to share.
    if (!local)
        return LabyrinthFetch::Nothing;
    try {
        insert(db, levelKey, *local);
    } catch (const EDBEngineError& error) {
        if (error.ErrorCode() != EngineCode::KeyViolation)
            throw;
        // Another workstation stored the level's labyrinth meanwhile.
        if (const std::optional<QByteArray> maze = LoadLabyrinth(db, levelKey))
            return writeFromRow(path, *maze);
        // A key violation with still no row to read is rethrown as it came.
        throw;
    }
    WriteLog(QStringLiteral("labyrinth of level %1 stored from %2")
                 .arg(levelKey)
                 .arg(QDir::toNativeSeparators(existing)));
    return LabyrinthFetch::Uploaded;
}
