#pragma once
// The throwaway PostgreSQL server of a test run (tests/pg/pg_server.sh),
// found through the file that VELUNOR_PG_ENV names. Tests that prove a
// behaviour on both engines ask for it; without one (a test program run by
// hand, outside ctest) they say so and run on SQLite only.

#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <optional>

class PgTestServer
{
public:
    static std::optional<PgTestServer> Find()
    {
        const QString path = qEnvironmentVariable("VELUNOR_PG_ENV");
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
    QString envFile() const { return qEnvironmentVariable("VELUNOR_PG_ENV"); }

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
