#pragma once
// The database connection component: it reaches the tables of a database
// alias. With the standard driver the alias names a folder, and the five
// tables live in one SQLite file inside it (DatabaseFileName); with the
// PostgreSQL driver the alias names a server database that several
// workstations share. The same tables, the same SQL and the same errors on
// both: the differences of dialect are asked of IsPostgres.

#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <type_traits>

class QSqlError;
class QSqlQuery;
class TDataSet;

// Turns a storage error into the engine error the windows expect: a
// unique-index violation becomes EngineCode::KeyViolation.
// On PostgreSQL the same violations carry their SQLSTATE (23505, 23502),
// and a lost server connection becomes Msg::DatabaseServerLost with
// EngineCode::ServerLost.
[[noreturn]] void ThrowSqlError(const QSqlError& error);

// True for a connection to a PostgreSQL server, false for a SQLite file.
bool IsPostgres(const QSqlDatabase& db);

class TDatabase : public QObject
{
    Q_OBJECT
public:
    explicit TDatabase(const QString& databaseName = QStringLiteral("DB"),
                       QObject* parent = nullptr);
    ~TDatabase() override;

    const QString& DatabaseName() const { return m_databaseName; }
    const QString& AliasName() const { return m_aliasName; }
    // Only while disconnected, as the engine requires.
    void SetAliasName(const QString& alias);

    // Looks the alias up in the registry and opens its database file, which
    // must exist: a connection never creates an empty database by accident.
    // Throws EDBEngineError.
    void Open();
    // Opens the database of a folder directly, without an alias: for the
    // setup tool, which prepares a folder before any alias points to it.
    void OpenDirectory(const QString& folder);
    // Opens a PostgreSQL database directly from its alias parameters
    // (AliasRegistry::ServerAliasParams): for the setup tool and tests.
    void OpenServer(const QMap<QString, QString>& params);
    // Closes every dataset of this connection first.
    void Close();
    bool Connected() const { return m_connected; }

    // The alias folder of the open connection; empty on a server.
    const QString& Directory() const { return m_directory; }
    bool IsServer() const { return !m_serverParams.isEmpty(); }
    // The connection for a statement. A server connection that broke (the
    // server restarted, the network went away) is opened again first, but
    // never inside a transaction: what the transaction wrote died with the
    // old session, so it fails with EngineCode::ServerLost instead. When
    // opening fails, the error says the server cannot be reached.
    QSqlDatabase Sql() const;

    // Prepares `sql` on the connection, binds its values through `bind` and
    // runs it; returns the query, forward-only, positioned before its first
    // row. A statement outside a transaction that fails because the server
    // connection was lost is run once more on a new connection, provided it
    // cannot have been carried out: it failed before it ran, or it only
    // reads. Throws EDBEngineError.
    QSqlQuery Execute(const QString& sql,
                      const std::function<void(QSqlQuery&)>& bind = {}) const;
    // After a loop over the rows of a query of Execute: a result cut short
    // (the connection dropped while rows came in) is an error, not fewer
    // rows. Throws EDBEngineError.
    void CheckRowsRead(const QSqlQuery& query) const;
    // Throws `error` as the engine error it stands for; a failure of a lost
    // server connection as EngineCode::ServerLost.
    [[noreturn]] void Fail(const QSqlError& error) const;

    // The server process of the open connection (pg_backend_pid); 0 for a
    // database file or when there is none.
    int ServerProcessId() const;

    // Called with the statement's text before every statement run through
    // Execute, on any connection: tests use it to break a connection at a
    // chosen statement. Empty in the program.
    static std::function<void(const TDatabase&, const QString&)> BeforeStatement;

    // True when a table of that name exists (case-insensitive).
    bool TableExists(const QString& table) const;

    // One transaction on the connection: what the datasets and the queries
    // of this connection write between StartTransaction and Commit reaches
    // the database together, or not at all after Rollback. Transactions do
    // not nest. Throw EDBEngineError; Rollback never throws. A failed
    // Commit has rolled back.
    void StartTransaction();
    void Commit();
    void Rollback() noexcept;
    bool InTransaction() const { return m_inTransaction; }

signals:
    // A lost server connection was opened again. Emitted from inside the
    // statement that noticed: connect with Qt::QueuedConnection to act on it.
    void Reconnected() const;

private:
    // Whether the open server connection is known to be broken. `probe`
    // also reads what the server may have sent an idle connection (its
    // farewell when it was shut down or the session ended).
    bool ConnectionLost(bool probe) const;
    friend class TDataSet;
    void Connect(QString folder);
    void ConnectServer(const QMap<QString, QString>& params);
    void Reconnect() const;
    void attach(TDataSet* dataSet);
    void detach(TDataSet* dataSet);

    QString m_databaseName;
    QString m_aliasName;
    QString m_connectionName;
    QString m_directory;
    QMap<QString, QString> m_serverParams;
    bool m_connected = false;
    bool m_inTransaction = false;
    QList<TDataSet*> m_dataSets;
};

// Runs `work` inside a transaction of `db` and commits it, rolling back
// when `work` or the commit throws; inside the caller's transaction when
// one is open, whose taking back is then the caller's to do. Returns what
// `work` returns.
template <class Work> auto RunInTransaction(TDatabase& db, Work&& work)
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

