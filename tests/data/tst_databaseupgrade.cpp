// The one upgrade of a database of an earlier version, on a real database
// file and on the test run's PostgreSQL server: what is missing is added
// and said for the log, a database that is up to date is left alone (also
// by a login that may only read and write the tables), and a login that may
// not add what is missing stops the program with the owner's command.

#include "Data.h"
#include "DataFixture.h"
#include "Database.h"
#include "DatabaseUpgrade.h"
#include "DbError.h"
#include "Define.h"
#include "MessageCapture.h"
#include "MessageTable.h"
#include "Schema.h"

#include <QtTest>
#include <memory>

class TestDatabaseUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateAliasRegistry(m_home); }
    void cleanup() { TDatabase::BeforeStatement = nullptr; }

    void upToDateDatabaseLeftAlone();
    void olderDatabaseBroughtUpToDate_data();
    void olderDatabaseBroughtUpToDate();
    void insideTheCallersTransaction();
    void workstationRoleOpensAnUpToDateDatabase();
    void workstationRoleCannotAddWhatIsMissing();

private:
    QTemporaryDir m_home;
};

namespace {

// Every statement the upgrade sends that could change the database.
struct StatementLog
{
    StatementLog()
    {
        TDatabase::BeforeStatement = [this](const TDatabase&, const QString& sql) {
            statements << sql;
        };
    }
    ~StatementLog() { TDatabase::BeforeStatement = nullptr; }
    QStringList changes() const
    {
        QStringList found;
        for (const QString& sql : statements) {
            if (sql.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive) ||
                sql.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive))
                found << sql;
        }
        return found;
    }
    QStringList statements;
};

// Starts the data module on the fixture's database as the program does,
// logging in as `role`.
void prepareProgram(DataFixture& fx, PgTestRole& role)
{
    DefineReset();
    ExePath = fx.inst.path() + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String("Config/");
    AliasName = QStringLiteral("QXDATA");
    CreateAlias = false;
    fx.makeWorkstation();
    fx.inst.write("Steplink.ini", "[Plate]\r\nName=PLT2020A\r\n");
    AliasRegistry registry;
    registry.DeleteAlias(QStringLiteral("QXDATA"));
    registry.AddServerAlias(QStringLiteral("QXDATA"), role.aliasParams(fx.serverDatabase()));
    LogStart();
}

// Gives `role` what a workstation gets: the tables' rows, no CREATE.
bool mayOnlyReadAndWrite(const DataFixture& fx, const PgTestRole& role)
{
    return fx.server()->exec(
        fx.serverDatabase(),
        {QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO ") +
             role.name(),
         QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC")});
}

} // namespace

void TestDatabaseUpgrade::upToDateDatabaseLeftAlone()
{
    DataFixture fx;
    fx.registerAlias(QStringLiteral("UPGRADEDB"));
    TDatabase db;
    db.SetAliasName(QStringLiteral("UPGRADEDB"));
    db.Open();
    StatementLog log;
    QCOMPARE(UpgradeDatabase(db), QStringList());
    QCOMPARE(log.changes(), QStringList());
    QVERIFY(!db.InTransaction());
}

void TestDatabaseUpgrade::olderDatabaseBroughtUpToDate_data()
{
    QTest::addColumn<QStringList>("aging");
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("sway without the scale")
        << QStringList{"ALTER TABLE Sway DROP COLUMN CM_PER_UNIT"}
        << QStringList{"sway table given the column CM_PER_UNIT"};
    QTest::newRow("no sway") << QStringList{"DROP TABLE Sway"}
                             << QStringList{"sway table created"};
    QTest::newRow("no assessments")
        << QStringList{"DROP TABLE AssessmentTrial", "DROP TABLE Assessment"}
        << QStringList{"assessment tables created: Assessment, AssessmentTrial"};
    QTest::newRow("the first version")
        << QStringList{"DROP TABLE AssessmentTrial", "DROP TABLE Assessment", "DROP TABLE Sway",
                       "DROP TABLE IF EXISTS Labyrinth"}
        << QStringList{"sway table created", "labyrinth table created",
                       "assessment tables created: Assessment, AssessmentTrial"};
}

void TestDatabaseUpgrade::olderDatabaseBroughtUpToDate()
{
    QFETCH(QStringList, aging);
    QFETCH(QStringList, logged);
    DataFixture fx;
    const int patient = fx.addPatient(QStringLiteral("MARTIN"));
    const int trial =
        fx.addTrial(patient, 1, QStringLiteral("01/02/2024"), QStringLiteral("10:00:00"));
    for (const QString& sql : aging)
        fx.exec(sql);
    // A database file of one workstation keeps its labyrinths beside the
    // program: only a server gets their table.
    if (!fx.onServer())
        logged.removeAll(QStringLiteral("labyrinth table created"));
    fx.registerAlias(QStringLiteral("UPGRADEDB"));

    TDatabase db;
    db.SetAliasName(QStringLiteral("UPGRADEDB"));
    db.Open();
    QCOMPARE(UpgradeDatabase(db), logged);
    QVERIFY(!db.InTransaction());
    // Up to date now: a second opening finds nothing to do.
    QCOMPARE(UpgradeDatabase(db), QStringList());
    for (const QString& table : {"Sway", "Assessment", "AssessmentTrial"})
        QVERIFY2(db.TableExists(table), qPrintable(table));
    QCOMPARE(db.TableExists(QStringLiteral("Labyrinth")), fx.onServer());
    // The rows of before stay, and the new column takes values.
    QCOMPARE(fx.count(QStringLiteral("Jeu")), 1);
    fx.addSway(trial, {{0, 1, 2}}, 0.25);
    QCOMPARE(fx.exec(QStringLiteral("SELECT CM_PER_UNIT FROM Sway")).toDouble(), 0.25);
}

void TestDatabaseUpgrade::insideTheCallersTransaction()
{
    // The setup tool upgrades inside its own transaction: what it adds is
    // taken back with the rest when the setup fails.
    DataFixture fx;
    fx.exec(QStringLiteral("DROP TABLE AssessmentTrial"));
    fx.exec(QStringLiteral("ALTER TABLE Sway DROP COLUMN CM_PER_UNIT"));
    fx.registerAlias(QStringLiteral("UPGRADEDB"));
    TDatabase db;
    db.SetAliasName(QStringLiteral("UPGRADEDB"));
    db.Open();
    db.StartTransaction();
    QCOMPARE(UpgradeDatabase(db).size(), 2);
    QVERIFY(db.InTransaction());
    db.Rollback();
    QVERIFY(!db.TableExists(QStringLiteral("AssessmentTrial")));
    QCOMPARE(UpgradeDatabase(db),
             (QStringList{"sway table given the column CM_PER_UNIT",
                          "assessment tables created: AssessmentTrial"}));
}

void TestDatabaseUpgrade::workstationRoleOpensAnUpToDateDatabase()
{
    if (CurrentBackend() != DataBackend::PostgreSQL)
        QSKIP("roles are the server's");
    DataFixture fx;
    fx.addPatient(QStringLiteral("MARTIN"));
    PgTestRole role(*fx.server());
    QVERIFY(role.ok());
    QVERIFY(mayOnlyReadAndWrite(fx, role));
    prepareProgram(fx, role);

    MessageCapture messages;
    TF_Data data;
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(!data.EndRequested());
    QCOMPARE(data.tPat->RecordCount(), 1);
}

void TestDatabaseUpgrade::workstationRoleCannotAddWhatIsMissing()
{
    if (CurrentBackend() != DataBackend::PostgreSQL)
        QSKIP("roles are the server's");
    DataFixture fx;
    fx.exec(QStringLiteral("DROP TABLE AssessmentTrial"));
    PgTestRole role(*fx.server());
    QVERIFY(role.ok());
    QVERIFY(mayOnlyReadAndWrite(fx, role));

    TDatabase db;
    db.OpenServer(role.aliasParams(fx.serverDatabase()));
    try {
        UpgradeDatabase(db);
        QFAIL("a role without CREATE added a table");
    } catch (const EDBEngineError& error) {
        QCOMPARE(error.ErrorCode(), EngineCode::NotPermitted);
        QVERIFY2(error.message().contains(QLatin1String("balvoro-admin init --server")),
                 qPrintable(error.message()));
        // The server's own words follow ours.
        QVERIFY2(error.message().contains(QLatin1String("permission denied")),
                 qPrintable(error.message()));
    }
    QVERIFY(!db.InTransaction());
    QVERIFY(!db.TableExists(QStringLiteral("AssessmentTrial")));
    db.Close();

    // The program says so and ends.
    prepareProgram(fx, role);
    MessageCapture messages;
    {
        TF_Data data;
        QVERIFY(data.EndRequested());
    }
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY2(messages.texts().first().contains(QLatin1String("balvoro-admin init --server")),
             qPrintable(messages.texts().first()));
}

VELUNOR_BOTH_BACKENDS_MAIN(TestDatabaseUpgrade)
#include "tst_databaseupgrade.moc"
