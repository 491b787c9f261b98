#pragma once
// A database in a temporary installation: DATA/ with the empty tables,
// rows written straight through SQL (as another program would), and an
// alias registry of the test's own. With the PostgreSQL backend the tables
// live in a database of their own on the test run's server instead.

#include "AliasRegistry.h"
#include "Database.h"
#include "DbError.h"
#include "PgTestServer.h"
#include "Schema.h"
#include "SwayBlob.h"
#include "TestInstallation.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>
#include <QtTest>
#include <cstdio>
#include <optional>

// Every test process gets a registry folder of its own, so that tests
// running side by side never see each other's aliases.
inline void UsePrivateAliasRegistry(const QTemporaryDir& home)
{
    qputenv("VELUNOR_CONFIG_HOME", home.path().toUtf8());
}

// Where the fixtures of a test program put their tables: tests that prove
// a behaviour on both engines run their whole table once per backend.
enum class DataBackend
{
    SQLite,
    PostgreSQL,
};
inline DataBackend& CurrentBackend()
{
    static DataBackend backend = DataBackend::SQLite;
    return backend;
}
inline const char* BackendName(DataBackend backend)
{
    return backend == DataBackend::SQLite ? "SQLite" : "PostgreSQL";
}

class DataFixture
{
public:
    // A look at a server database from outside, as another program would.
    class ServerTables
    {
    public:
        ServerTables(const PgTestServer& server, const QString& database)
            : m_server(server), m_database(database)
        {
        }
        // The names of its tables, lower case, sorted.
        QStringList names() const
        {
            QStringList found;
            for (const QVariant& name :
                 column(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = "
                                       "'public' ORDER BY tablename")))
                found << name.toString();
            return found;
        }
        QVariant value(const QString& sql) const
        {
            const QVariantList values = column(sql);
            return values.isEmpty() ? QVariant() : values.first();
        }
        QVariantList column(const QString& sql) const
        {
            const QString name = QUuid::createUuid().toString();
            QVariantList values;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
                db.setHostName(m_server.host());
                db.setPort(m_server.port().toInt());
                db.setUserName(m_server.user());
                db.setDatabaseName(m_database);
                QSqlQuery query(db);
                if (db.open() && query.exec(sql)) {
                    while (query.next())
                        values << query.value(0);
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
            return values;
        }

    private:
        const PgTestServer& m_server;
        QString m_database;
    };

    explicit DataFixture(bool create = true)
    {
        if (CurrentBackend() == DataBackend::PostgreSQL) {
            m_server = PgTestServer::Find();
            if (!m_server)
                qFatal("the PostgreSQL backend needs the test server (VELUNOR_PG_ENV)");
            m_pgDatabase = m_server->createDatabase();
            if (create) {
                TDatabase db;
                db.OpenServer(m_server->aliasParams(m_pgDatabase));
                QSqlDatabase sql = db.Sql();
                CreateSchema(sql);
            }
        } else if (create) {
            CreateDatabase(dataDir());
        }
    }
    ~DataFixture()
    {
        if (m_server && !m_pgDatabase.isEmpty())
            m_server->dropDatabase(m_pgDatabase);
    }
    DataFixture(const DataFixture&) = delete;
    DataFixture& operator=(const DataFixture&) = delete;

    TestInstallation inst;

    bool onServer() const { return m_server.has_value(); }
    const std::optional<PgTestServer>& server() const { return m_server; }
    const QString& serverDatabase() const { return m_pgDatabase; }

    // Registers `name` in the test's alias registry for this fixture's tables.
    void registerAlias(const QString& name) const
    {
        AliasRegistry registry;
        registry.DeleteAlias(name);
        if (m_server)
            registry.AddServerAlias(name, m_server->aliasParams(m_pgDatabase));
        else
            registry.AddStandardAlias(name, dataDir());
    }

    QString dataDir() const { return inst.filePath(QStringLiteral("DATA")); }
    QString databaseFile() const
    {
        return dataDir() + QLatin1Char('/') + QLatin1String(DatabaseFileName);
    }

    // Runs one statement on the fixture's database; returns the last
    // inserted key (`key` names its column, which the server needs) or the
    // first value a SELECT gives.
    QVariant exec(const QString& sql, const QVariantList& values = {},
                  const QString& key = QString()) const
    {
        const QString name = QUuid::createUuid().toString();
        QVariant result;
        {
            QSqlDatabase db = connect(name);
            if (db.open()) {
                QSqlQuery query(db);
                const QString statement =
                    m_server && !key.isEmpty() ? sql + QLatin1String(" RETURNING ") + key : sql;
                // The server prepares no schema changes: those run as they are.
                bool ok = false;
                if (values.isEmpty()) {
                    ok = query.exec(statement);
                } else {
                    query.prepare(statement);
                    for (const QVariant& value : values)
                        query.addBindValue(value);
                    ok = query.exec();
                }
                if (!ok)
                    qWarning("fixture SQL failed: %s", qPrintable(query.lastError().text()));
                result = query.lastInsertId();
                if (query.isSelect() && query.next())
                    result = query.value(0);
            } else {
                qWarning("fixture connection failed: %s", qPrintable(db.lastError().text()));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return result;
    }

    // Every value of the first column a SELECT gives, in its order.
    QVariantList column(const QString& sql) const
    {
        const QString name = QUuid::createUuid().toString();
        QVariantList values;
        {
            QSqlDatabase db = connect(name);
            QSqlQuery query(db);
            if (db.open() && query.exec(sql)) {
                while (query.next())
                    values << query.value(0);
            } else {
                qWarning("fixture SQL failed: %s", qPrintable(query.lastError().text()));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return values;
    }

    // Makes the installation a workstation of this fixture's database as
    // the program finds it: a file in DATA/ through the alias the program
    // recreates, a server through an alias set up beforehand and kept.
    void makeWorkstation() const
    {
        if (!m_server)
            return;
        inst.write(QStringLiteral("ostrav.ini"), "[Main]\r\nCreateAlias=0\r\n");
        registerAlias(QStringLiteral("QXDATA"));
    }

    int count(const QString& table, const QString& where = QStringLiteral("1=1")) const
    {
        return exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }

    int addPatient(const QString& nom, const QString& prenom = QStringLiteral("P")) const
    {
        return exec(QStringLiteral("INSERT INTO Patient (NOM, PRENOM, SEXE) VALUES (?, ?, 'M')"),
                    {nom, prenom}, QStringLiteral("PK_PAT"))
            .toInt();
    }
    int addLevel(int type, const QString& name, const QString& param = QStringLiteral("1;2")) const
    {
        return exec(QStringLiteral("INSERT INTO ParamJeu (TYPE, PARAM, NIVEAU) VALUES (?, ?, ?)"),
                    {type, param, name}, QStringLiteral("PK_Param"))
            .toInt();
    }
    int addTrial(int patient, int type, const QString& date, const QString& time,
                 const QString& level = QStringLiteral("L"),
                 const QString& score = QStringLiteral("1")) const
    {
        return exec(QStringLiteral("INSERT INTO Jeu (DATE_JEU, TIME, FK_PAT, TYPE, NIVEAU, SCORE) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {date, time, patient, type, level, score}, QStringLiteral("PK_JEU"))
            .toInt();
    }
    // The samples of trial `trial`, as the game stored them with the scale
    // they were recorded in; without one, as an earlier version stored them.
    void addSway(int trial, const SwayTrace& trace,
                 std::optional<double> cmPerUnit = std::nullopt) const
    {
        exec(QStringLiteral("INSERT INTO Sway (FK_JEU, NB, SAMPLES, CM_PER_UNIT) "
                            "VALUES (?, ?, ?, ?)"),
             {trial, qlonglong(trace.size()), EncodeSwaySamples(trace),
              cmPerUnit ? QVariant(*cmPerUnit) : QVariant(QMetaType(QMetaType::Double))});
    }
    int addUser(const QString& nom, const QString& passwd) const
    {
        return exec(QStringLiteral("INSERT INTO Users (NOM, PASS_WD) VALUES (?, ?)"), {nom, passwd},
                    QStringLiteral("PK_USE"))
            .toInt();
    }
    void addPlate(const QString& name, int nbCapX) const
    {
        exec(QStringLiteral("INSERT INTO Plates (Name, NbCapX, DimCapX) VALUES (?, ?, 0)"),
             {name, nbCapX});
    }

private:
    QSqlDatabase connect(const QString& name) const
    {
        QSqlDatabase db;
        if (m_server) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(m_server->host());
            db.setPort(m_server->port().toInt());
            db.setUserName(m_server->user());
            db.setDatabaseName(m_pgDatabase);
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(databaseFile());
        }
        return db;
    }

    std::optional<PgTestServer> m_server;
    QString m_pgDatabase;
};

// Makes the next statement that begins with `prefix` fail as a full disk
// or a lost lock would, while it lives (no statement
// at all when `prefix` is empty).
class FailAt
{
public:
    explicit FailAt(const QString& prefix)
    {
        if (prefix.isEmpty())
            return;
        TDatabase::BeforeStatement = [prefix](const TDatabase&, const QString& sql) {
            if (sql.startsWith(prefix, Qt::CaseInsensitive))
                throw EDBEngineError(EngineCode::None, QStringLiteral("disk full"));
        };
    }
    ~FailAt() { TDatabase::BeforeStatement = nullptr; }
    FailAt(const FailAt&) = delete;
    FailAt& operator=(const FailAt&) = delete;
};

// Runs every test of `test` on SQLite, then again on the test run's
// PostgreSQL server: one table of behaviours, proven on both engines.
// Without a server (a test program started by hand) it says so and stops
// after SQLite.
inline int RunOnBothBackends(QObject& test, int argc, char** argv)
{
    int failures = 0;
    for (DataBackend backend : {DataBackend::SQLite, DataBackend::PostgreSQL}) {
        if (backend == DataBackend::PostgreSQL && !PgTestServer::Find()) {
            qWarning("no PostgreSQL test server (VELUNOR_PG_ENV): SQLite only");
            break;
        }
        CurrentBackend() = backend;
        std::printf("********* %s *********\n", BackendName(backend));
        std::fflush(stdout);
        failures += QTest::qExec(&test, argc, argv);
    }
    CurrentBackend() = DataBackend::SQLite;
    return failures;
}

#define VELUNOR_BOTH_BACKENDS_MAIN(TestObject)                                                     \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        QCoreApplication app(argc, argv);                                                          \
        TestObject test;                                                                           \
        return RunOnBothBackends(test, argc, argv);                                                \
    }
