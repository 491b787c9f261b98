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

class QSqlError;
class TDataSet;

// Turns a storage error into the engine error the windows expect: a
// unique-index violation becomes EngineCode::KeyViolation.
// On PostgreSQL the same violations carry their SQLSTATE (23505, 23502),
// and a lost server connection becomes Msg::DatabaseServerLost.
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
    // server restarted, the network went away) is opened again first; when
    // that fails, the error says the server cannot be reached.
    QSqlDatabase Sql() const;

    // True when a table of that name exists (case-insensitive).
    bool TableExists(const QString& table) const;

    // One transaction on the connection: what the datasets and the queries
    // of this connection write between StartTransaction and Commit reaches
    // the database together, or not at all after Rollback. Transactions do
    // not nest. Throw EDBEngineError; Rollback never throws.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return m_inTransaction; }

private:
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
