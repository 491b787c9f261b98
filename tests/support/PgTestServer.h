#pragma once
// The throwaway PostgreSQL server of a test run (tests/pg/pg_server.sh),
// found through the file that VELUNOR_PG_ENV names. Tests that prove a
// behaviour on both engines ask for it; without one (a test program run by
// hand, outside ctest) they say so and run on SQLite only.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

class PgTestServer
{
public:
    static std::optional<PgTestServer> Find()
    {
        return FromFile(qEnvironmentVariable("VELUNOR_PG_ENV"));
    }
    // The server whose settings pg_server.sh wrote to `path`.
    static std::optional<PgTestServer> FromFile(const QString& path)
    {
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            return std::nullopt;
        PgTestServer server;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0)
                server.m_env.insert(QString::fromUtf8(line.left(equals)),
                                    QString::fromUtf8(line.mid(equals + 1)).trimmed());
        }
        if (server.port().isEmpty())
            return std::nullopt;
        // libpq reads the password from here, in this process and its children.
        qputenv("PGPASSFILE", server.value("PGPASSFILE").toUtf8());
        return server;
    }

    QString value(const char* key) const { return m_env.value(QLatin1String(key)); }
    QString host() const { return value("PGHOST"); }
    QString port() const { return value("PGPORT"); }
    QString user() const { return value("PGUSER"); }
    QString binDir() const { return value("VELUNOR_PG_BIN"); }

    // The parameters of an alias of `database` on this server.
    QMap<QString, QString> aliasParams(const QString& database) const
    {
        return {{QStringLiteral("HOST"), host()},
                {QStringLiteral("PORT"), port()},
                {QStringLiteral("DBNAME"), database},
                {QStringLiteral("USER"), user()}};
    }
    // The same as a libpq connection string.
    QString conninfo(const QString& database) const
    {
        return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
            .arg(host(), port(), database, user());
    }

    // Runs statements on `database` in a connection of their own; false
    // (with a warning) when one fails.
    bool exec(const QString& database, const QStringList& statements) const
    {
        const QString name = QUuid::createUuid().toString();
        bool ok = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(host());
            db.setPort(port().toInt());
            db.setUserName(user());
            db.setDatabaseName(database);
            ok = db.open();
            if (!ok)
                qWarning("test server: %s", qPrintable(db.lastError().text()));
            for (const QString& statement : statements) {
                QSqlQuery query(db);
                if (ok && !query.exec(statement)) {
                    qWarning("test server: %s: %s", qPrintable(statement),
                             qPrintable(query.lastError().text()));
                    ok = false;
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    // A new empty database of its own for one test; its name.
    QString createDatabase() const
    {
        const QString name =
            QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
        if (!exec(QStringLiteral("postgres"), {QStringLiteral("CREATE DATABASE ") + name}))
            return {};
        return name;
    }
    void dropDatabase(const QString& name) const
    {
        exec(QStringLiteral("postgres"),
             {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name)});
    }

private:
    QMap<QString, QString> m_env;
};

// A login role of its own on the test server for one test, with a
// password that libpq finds in a password file of the test's (PGPASSFILE
// points there while the role lives). It is given no right: a test grants
// it what it needs, as a clinic's DBA or `balvoro-admin init` would.
// Removed with everything granted to it when it goes out of scope.
class PgTestRole
{
public:
    explicit PgTestRole(const PgTestServer& server)
        : m_server(server),
          m_name(QStringLiteral("ws_") + QUuid::createUuid().toString(QUuid::Id128).left(16)),
          m_previousPassFile(qgetenv("PGPASSFILE"))
    {
        const QString password = QUuid::createUuid().toString(QUuid::Id128);
        m_ok = server.exec(QStringLiteral("postgres"),
                           {QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(m_name, password)});
        QFile previous(QString::fromLocal8Bit(m_previousPassFile));
        QByteArray lines = previous.open(QIODevice::ReadOnly) ? previous.readAll() : QByteArray();
        if (!lines.isEmpty() && !lines.endsWith('\n'))
            lines += '\n';
        lines += QStringLiteral("*:%1:*:%2:%3\n").arg(server.port(), m_name, password).toUtf8();
        QFile file(m_dir.filePath(QStringLiteral("pgpass")));
        m_ok = m_ok && file.open(QIODevice::WriteOnly) && file.write(lines) == lines.size();
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        qputenv("PGPASSFILE", file.fileName().toLocal8Bit());
    }
    ~PgTestRole()
    {
        qputenv("PGPASSFILE", m_previousPassFile);
        for (const QString& database : m_databases)
            m_server.exec(database, {QStringLiteral("DROP OWNED BY ") + m_name});
        m_server.exec(QStringLiteral("postgres"), {QStringLiteral("DROP ROLE IF EXISTS ") + m_name});
    }
    PgTestRole(const PgTestRole&) = delete;
    PgTestRole& operator=(const PgTestRole&) = delete;

    bool ok() const { return m_ok; }
    const QString& name() const { return m_name; }
    // Remembers that the role holds rights in `database`, to take them back.
    void usedIn(const QString& database)
    {
        if (!m_databases.contains(database))
            m_databases << database;
    }
    // The parameters of an alias of `database` that logs in as this role.
    QMap<QString, QString> aliasParams(const QString& database)
    {
        usedIn(database);
        return {{QStringLiteral("HOST"), m_server.host()},
                {QStringLiteral("PORT"), m_server.port()},
                {QStringLiteral("DBNAME"), database},
                {QStringLiteral("USER"), m_name}};
    }

private:
    const PgTestServer& m_server;
    QString m_name;
    QByteArray m_previousPassFile;
    QTemporaryDir m_dir;
    QStringList m_databases;
    bool m_ok = false;
};

// A server of one's own, made by the same script, to stop and start at will
// (a test of a server going away) or to measure on (a benchmark). Stopped
// and removed when it goes out of scope.
class PgOwnServer
{
public:
    explicit PgOwnServer(const QString& script)
        : m_script(script), m_env(m_dir.filePath(QStringLiteral("server.env")))
    {
    }
    ~PgOwnServer()
    {
        if (m_started)
            run(QStringLiteral("stop"));
    }
    PgOwnServer(const PgOwnServer&) = delete;
    PgOwnServer& operator=(const PgOwnServer&) = delete;

    // start, halt (the server stops, the cluster stays), resume; false when
    // the script failed.
    bool run(const QString& action)
    {
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.start(QStringLiteral("bash"), {m_script, action, m_env});
        const bool ok = script.waitForFinished(120000) &&
                        script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
        m_started = m_started || (ok && action == QLatin1String("start"));
        return ok;
    }
    std::optional<PgTestServer> server() const { return PgTestServer::FromFile(m_env); }

private:
    QTemporaryDir m_dir;
    QString m_script;
    QString m_env;
    bool m_started = false;
};
