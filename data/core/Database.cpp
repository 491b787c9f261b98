#include "Database.h"

#include "AliasRegistry.h"
#include "DataSet.h"
#include "DbError.h"
#include "FileNames.h"
#include "MessageTable.h"
#include "Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QUuid>

#include <libpq-fe.h>

void ThrowSqlError(const QSqlError& error)
{
    // PostgreSQL's SQLSTATE: 23505 unique violation, 23502 not-null
    // violation; class 08 connection exceptions and 57P01-57P03 (the
    // server shutting down or starting) mean the server is gone.
    const QString state = error.nativeErrorCode();
    if (state == QLatin1String("23505"))
        throw EDBEngineError(EngineCode::KeyViolation, Msg::tr(Msg::KeyViolation));
    if (state == QLatin1String("23502"))
        throw EDBEngineError(EngineCode::RequiredField,
                             Msg::tr(Msg::DatabaseError).arg(error.text()));
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
        state == QLatin1String("57P02") || state == QLatin1String("57P03"))
        throw EDBEngineError(EngineCode::ServerLost,
                             Msg::tr(Msg::DatabaseServerLost).arg(error.text()));
    // 42501: the role lacks the privilege (no CREATE in the schema, not the
    // owner of the table it alters or drops).
    if (state == QLatin1String("42501"))
        throw EDBEngineError(EngineCode::NotPermitted,
                             Msg::tr(Msg::DatabaseError).arg(error.text()));
    // SQLite's extended result codes: 2067 unique index, 1555 primary key,
    // 1299 NOT NULL. The driver reports them as connection errors, so the
    // code decides, not the error type.
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("2067") || code == QLatin1String("1555"))
        throw EDBEngineError(EngineCode::KeyViolation, Msg::tr(Msg::KeyViolation));
    if (code == QLatin1String("1299"))
        throw EDBEngineError(EngineCode::RequiredField,
                             Msg::tr(Msg::DatabaseError).arg(error.text()));
    throw EDBEngineError(EngineCode::None, Msg::tr(Msg::DatabaseError).arg(error.text()));
}

bool IsPostgres(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

namespace {

// libpq's own handle of an open server connection; null for SQLite.
PGconn* serverHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The driver registers the handle under libpq's struct name.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 &&
                              qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

// The server as the messages name it: its host, or its service.
QString serverName(const QMap<QString, QString>& params)
{
    const QString host = params.value(QLatin1String(AliasParam::Host));
    if (!host.isEmpty())
        return host;
    const QString service = params.value(QLatin1String(AliasParam::Service));
    return service.isEmpty() ? QStringLiteral("localhost") : QStringLiteral("service=") + service;
}

// The error of a connection that could not be opened: a refusal of TLS
// says why in the program's words, with libpq's text after them; anything
// else is a server that cannot be reached. ServerLost in every case: a
// workstation keeps its trials until the connection works again.
EDBEngineError connectionError(const QString& libpqText, const QMap<QString, QString>& params)
{
    const QString text = libpqText.trimmed();
    const QString server = serverName(params);
    const char* message = Msg::DatabaseServerLost;
    if (text.contains(QLatin1String("does not match host name")))
        message = Msg::ServerNameNotInCertificate;
    else if (text.contains(QLatin1String("server does not support SSL")))
        message = Msg::ServerWithoutTls;
    else if (text.contains(QLatin1String("certificate verify failed")))
        message = Msg::ServerCertificateNotTrusted;
    else if (text.contains(QLatin1String("root certificate file")))
        return EDBEngineError(EngineCode::ServerLost,
                              Msg::tr(Msg::ServerCaFileUnreadable)
                                      .arg(params.value(QLatin1String(AliasParam::SslRootCert))) +
                                  QLatin1Char('\n') + text);
    if (message == Msg::DatabaseServerLost)
        return EDBEngineError(EngineCode::ServerLost, Msg::tr(message).arg(text));
    return EDBEngineError(EngineCode::ServerLost, Msg::tr(message).arg(server, text));
}

} // namespace

TDatabase::TDatabase(const QString& databaseName, QObject* parent)
    : QObject(parent), m_databaseName(databaseName),
      m_connectionName(databaseName + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128))
{
}

TDatabase::~TDatabase()
{
    Close();
    for (TDataSet* dataSet : m_dataSets)
        dataSet->m_database = nullptr;
}

void TDatabase::SetAliasName(const QString& alias)
{
    if (m_connected && alias.compare(m_aliasName, Qt::CaseInsensitive) != 0)
        throw EDatabaseError(Msg::tr(Msg::DatabaseConnected));
    m_aliasName = alias;
}

void TDatabase::Open()
{
    if (m_connected)
        return;
    const QMap<QString, QString> params = AliasRegistry().GetAliasParams(m_aliasName);
    const QString driver = params.value(QLatin1String(AliasParam::Driver));
    if (driver.compare(QLatin1String(PostgresDriver), Qt::CaseInsensitive) == 0) {
        QMap<QString, QString> server = params;
        server.remove(QLatin1String(AliasParam::Driver));
        ConnectServer(server);
        return;
    }
    if (driver.compare(QLatin1String(StandardDriver), Qt::CaseInsensitive) != 0)
        throw EDBEngineError(EngineCode::None,
                             Msg::tr(Msg::AliasDriverUnknown).arg(m_aliasName, driver));

    Connect(params.value(QLatin1String(AliasParam::Path)));
}

void TDatabase::OpenServer(const QMap<QString, QString>& params)
{
    if (!m_connected)
        ConnectServer(params);
}

void TDatabase::ConnectServer(const QMap<QString, QString>& params)
{
    // The service goes to libpq among the options: an alias edited by hand
    // must not pass more than a name there.
    const QString service = params.value(QLatin1String(AliasParam::Service));
    if (!service.isEmpty() && !AliasRegistry::IsPlainServiceName(service))
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::AliasServiceNameRefused)
                                                   .arg(QLatin1String("service")));
    // TLS as the alias asks: the mode and the certificate authority that
    // must have signed the server's certificate. Both were checked by the
    // registry; an alias edited by hand is checked again here.
    QStringList tlsOptions;
    for (const char* key : {AliasParam::SslMode, AliasParam::SslRootCert}) {
        const QString value = params.value(QLatin1String(key));
        if (value.isEmpty())
            continue;
        AliasRegistry::ServerAliasParams(QLatin1String(key) + QLatin1Char('=') + value);
        tlsOptions << QString::fromLatin1(key).toLower() + QLatin1Char('=') + value;
    }
    const QString caFile = params.value(QLatin1String(AliasParam::SslRootCert));
    if (!caFile.isEmpty() && !(QFileInfo(caFile).isFile() && QFileInfo(caFile).isReadable()))
        throw EDBEngineError(EngineCode::ServerLost,
                             Msg::tr(Msg::ServerCaFileUnreadable).arg(caFile));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
        db.setHostName(params.value(QLatin1String(AliasParam::Host)));
        db.setDatabaseName(params.value(QLatin1String(AliasParam::DbName)));
        db.setUserName(params.value(QLatin1String(AliasParam::User)));
        bool portOk = false;
        const int port = params.value(QLatin1String(AliasParam::Port)).toInt(&portOk);
        if (portOk)
            db.setPort(port);
        // A server that does not answer is given up after a few seconds
        // instead of holding the window; the password comes from libpq's
        // password or service file, never from here.
        QStringList options{QStringLiteral("connect_timeout=5"),
                            QStringLiteral("application_name=Velunor")};
        if (!service.isEmpty())
            options << QStringLiteral("service=") + service;
        options << tlsOptions;
        db.setConnectOptions(options.join(QLatin1Char(';')));
        if (!db.open()) {
            const QSqlError error = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw connectionError(error.text(), params);
        }
    }
    m_serverParams = params;
    m_connected = true;
}

void TDatabase::Reconnect() const
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    db.close();
    if (!db.open())
        throw connectionError(db.lastError().text(), m_serverParams);
    emit Reconnected();
}

bool TDatabase::ConnectionLost(bool probe) const
{
    if (!m_connected || !IsServer())
        return false;
    PGconn* handle = serverHandle(QSqlDatabase::database(m_connectionName, false));
    if (!handle || PQstatus(handle) == CONNECTION_BAD)
        return true;
    if (probe) {
        // Only a connection at rest may be read here: a query running in
        // single-row mode owns what arrives. The first read takes what the
        // server said last, the second finds the closed socket; neither
        // waits, libpq's socket never blocks.
        const PGTransactionStatusType state = PQtransactionStatus(handle);
        if (state == PQTRANS_IDLE || state == PQTRANS_INTRANS || state == PQTRANS_INERROR) {
            for (int read = 0; read < 2; ++read) {
                if (!PQconsumeInput(handle))
                    return true;
            }
            // What arrived unasked (a notice) is of no use to anyone.
            while (PGnotify* notify = PQnotifies(handle))
                PQfreemem(notify);
        }
        return PQstatus(handle) == CONNECTION_BAD;
    }
    return false;
}

std::function<void(const TDatabase&, const QString&)> TDatabase::BeforeStatement;

QSqlQuery TDatabase::Execute(const QString& sql,
                             const std::function<void(QSqlQuery&)>& bind) const
{
    if (!m_connected)
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::NotConnected));
    const bool reads = sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    for (int attempt = 0;; ++attempt) {
        QSqlQuery query(Sql());
        query.setForwardOnly(true);
        if (BeforeStatement)
            BeforeStatement(*this, sql);
        bool ran = false;
        if (query.prepare(sql)) {
            if (bind)
                bind(query);
            ran = true;
            if (query.exec())
                return query;
        }
        const QSqlError error = query.lastError();
        // A write that reached the server may have been carried out before
        // the connection broke: it is reported, never done twice.
        if (attempt == 0 && !m_inTransaction && (!ran || reads) && ConnectionLost(false)) {
            query = QSqlQuery();
            Reconnect();
            continue;
        }
        Fail(error);
    }
}

void TDatabase::CheckRowsRead(const QSqlQuery& query) const
{
    if (query.lastError().isValid())
        Fail(query.lastError());
    // The driver may end a result cut short like a complete one; the
    // broken connection still tells.
    if (ConnectionLost(false))
        throw EDBEngineError(EngineCode::ServerLost, Msg::tr(Msg::DatabaseServerLost)
                                                         .arg(query.lastError().text()));
}

void TDatabase::Fail(const QSqlError& error) const
{
    if (ConnectionLost(false)) {
        QString text = error.text();
        if (text.trimmed().isEmpty()) {
            PGconn* handle = serverHandle(QSqlDatabase::database(m_connectionName, false));
            text = QString::fromLocal8Bit(handle ? PQerrorMessage(handle) : "").trimmed();
        }
        throw EDBEngineError(EngineCode::ServerLost, Msg::tr(Msg::DatabaseServerLost).arg(text));
    }
    ThrowSqlError(error);
}

int TDatabase::ServerProcessId() const
{
    if (!m_connected || !IsServer())
        return 0;
    PGconn* handle = serverHandle(QSqlDatabase::database(m_connectionName, false));
    return handle && PQstatus(handle) == CONNECTION_OK ? PQbackendPID(handle) : 0;
}

void TDatabase::OpenDirectory(const QString& folder)
{
    if (!m_connected)
        Connect(folder);
}

void TDatabase::Connect(QString folder)
{
    // Folder and file names given on Windows are found without regard to case.
    folder = QDir::cleanPath(folder);
    if (!QFileInfo(folder).isDir()) {
        const QFileInfo given(folder);
        folder = ResolveFileName(given.absolutePath(), given.fileName());
    }
    const QString file = ResolveFileName(folder, QLatin1String(DatabaseFileName));
    if (!QFileInfo(file).isFile())
        throw EDBEngineError(EngineCode::None,
                             Msg::tr(Msg::DatabaseMissing).arg(QDir::toNativeSeparators(file)));

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(file);
        // Another workstation program may hold a write for a moment.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            const QSqlError error = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            ThrowSqlError(error);
        }
        // A write-ahead log makes a commit one append and one flush of the
        // log, where a rollback journal needs four flushes: a trial posted
        // by a game is on disk in a few milliseconds instead of some twenty.
        // FULL flushes the log at every commit, so a posted row survives a
        // crash or a power cut the next instant. A database another program
        // holds open in its own journal mode stays in that mode.
        QSqlQuery pragma(db);
        pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        if (!pragma.exec(QStringLiteral("PRAGMA synchronous=FULL"))) {
            const QSqlError error = pragma.lastError();
            pragma = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            ThrowSqlError(error);
        }
    }
    m_directory = folder;
    m_connected = true;
}

void TDatabase::Close()
{
    if (!m_connected)
        return;
    Rollback();
    for (TDataSet* dataSet : m_dataSets)
        dataSet->Close();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connected = false;
    m_directory.clear();
    m_serverParams.clear();
}

QSqlDatabase TDatabase::Sql() const
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (ConnectionLost(true)) {
        // The session that held the transaction is gone, and with it what
        // the transaction wrote: going on in a new one would keep only the
        // rest of the work.
        if (m_inTransaction) {
            PGconn* handle = serverHandle(db);
            throw EDBEngineError(
                EngineCode::ServerLost,
                Msg::tr(Msg::DatabaseServerLost)
                    .arg(QString::fromLocal8Bit(handle ? PQerrorMessage(handle) : "").trimmed()));
        }
        Reconnect();
    }
    return db;
}

bool TDatabase::TableExists(const QString& table) const
{
    if (!m_connected)
        return false;
    for (int attempt = 0;; ++attempt) {
        const QSqlDatabase db = Sql();
        const QStringList tables = db.tables();
        for (const QString& name : tables) {
            if (name.compare(table, Qt::CaseInsensitive) == 0)
                return true;
        }
        // The catalogue comes back empty, without an error, also when the
        // server went away in the meantime: that is no missing table.
        if (!ConnectionLost(false))
            return false;
        if (attempt > 0 || m_inTransaction) {
            PGconn* handle = serverHandle(db);
            throw EDBEngineError(EngineCode::ServerLost,
                                 Msg::tr(Msg::DatabaseServerLost)
                                     .arg(QString::fromLocal8Bit(handle ? PQerrorMessage(handle)
                                                                        : "").trimmed()));
        }
        Reconnect();
    }
}

void TDatabase::StartTransaction()
{
    if (!m_connected)
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::NotConnected));
    QSqlDatabase db = Sql();
    if (BeforeStatement)
        BeforeStatement(*this, QStringLiteral("BEGIN"));
    if (!db.transaction()) {
        // BEGIN writes nothing: on a connection found broken by it, it is
        // safe to open a new one and begin there.
        const QSqlError error = db.lastError();
        if (!ConnectionLost(false))
            Fail(error);
        Reconnect();
        if (!db.transaction())
            Fail(db.lastError());
    }
    m_inTransaction = true;
}

void TDatabase::Commit()
{
    if (!m_inTransaction)
        return;
    try {
        QSqlDatabase db = Sql();
        if (BeforeStatement)
            BeforeStatement(*this, QStringLiteral("COMMIT"));
        if (!db.commit())
            Fail(db.lastError());
    } catch (...) {
        Rollback();
        throw;
    }
    m_inTransaction = false;
}

void TDatabase::Rollback() noexcept
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    try {
        // A server that went away took the transaction with it: there is
        // nothing left to roll back, and no new connection is opened for it.
        if (ConnectionLost(false))
            return;
        QSqlDatabase::database(m_connectionName, false).rollback();
    } catch (...) {
        // Rolling back is what callers do on the way out of an error; a
        // second error must not replace the first.
    }
}

void TDatabase::attach(TDataSet* dataSet)
{
    if (!m_dataSets.contains(dataSet))
        m_dataSets.append(dataSet);
}

void TDatabase::detach(TDataSet* dataSet)
{
    m_dataSets.removeAll(dataSet);
}
