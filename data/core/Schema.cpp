#include "Schema.h"

#include "AccessLog.h"
#include "AssessmentStore.h"
#include "Database.h"
#include "DbError.h"
#include "MessageTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {

FieldDef text(const char* name, int size, bool required = false)
{
    return {QLatin1String(name), TFieldType::String, size, required};
}

FieldDef of(const char* name, TFieldType type)
{
    return {QLatin1String(name), type, 0, false};
}

QList<TableDef> buildTables()
{
    using T = TFieldType;
    QList<TableDef> tables;

    // Patients are entered by the clinic's patient software; this program
    // only reads them. The index orders by name, so that the picker lists
    // patients alphabetically; two patients may share a name.
    tables.append(
        {QStringLiteral("Patient"),
         QLatin1String(Tables::Patient),
         {of("PK_PAT", T::AutoInc), text("NOM", 30), text("PRENOM", 30), text("BIRTHDT", 10),
          text("POINTURE", 5), text("SEXE", 1), text("ADRESSE", 60), text("CP", 10),
          text("VILLE", 40), of("NOTE", T::Memo)},
         {{QStringLiteral("PatientPrimary"), {QStringLiteral("PK_PAT")}, true, true, false},
          {QLatin1String(Indexes::PatientExistant),
           {QStringLiteral("NOM"), QStringLiteral("PRENOM")},
           false,
           false,
           true}}});

    // SCORE holds up to 11 characters, enough for any 32-bit score with its
    // sign: a hula-hoop score can pass six digits, and a trial must never be
    // stored with a cut-off score or lost for it.
    tables.append(
        {QStringLiteral("Jeu"),
         QLatin1String(Tables::Jeu),
         {of("PK_JEU", T::AutoInc), text("DATE_JEU", 10), text("TIME", 8), of("FK_PAT", T::Integer),
          of("TYPE", T::SmallInt), text("NIVEAU", 30), text("SCORE", 11), text("NOTE", 50),
          of("Flag", T::Integer), of("SURFACE", T::Blob), of("FK_USE", T::Integer),
          of("ID_Pla", T::Integer)},
         {{QStringLiteral("tJeuIndex1"), {QStringLiteral("PK_JEU")}, true, true, false},
          {QStringLiteral("IDJeu"),
           {QStringLiteral("FK_PAT"), QStringLiteral("DATE_JEU"), QStringLiteral("TIME")},
           false,
           true,
           true},
          {QStringLiteral("IDNiveau"),
           {QStringLiteral("FK_PAT"), QStringLiteral("NIVEAU")},
           false,
           false,
           true},
          {QLatin1String(Indexes::JeuFkPat), {QStringLiteral("FK_PAT")}, false, false, false}}});

    // A level name is unique within its game type, whatever its case: each
    // game may have its own "Level 1", and "Easy" and "easy" of one game
    // would be two levels nobody can tell apart in the lists. An empty name
    // cannot be chosen in a game list, so the name is required.
    tables.append(
        {QStringLiteral("ParamJeu"),
         QLatin1String(Tables::ParamJeu),
         {of("PK_Param", T::AutoInc), of("TYPE", T::SmallInt), text("PARAM", 255),
          text("FICHIER", 255), text("NIVEAU", 30, true)},
         {{QStringLiteral("ParamPrimary"), {QStringLiteral("PK_Param")}, true, true, false},
          {QLatin1String(Indexes::NiveauExistant),
           {QStringLiteral("TYPE"), QStringLiteral("NIVEAU")},
           false,
           true,
           true}}});

    // Several rows may carry one name; the login takes the first. PASS_WD
    // is the legacy form other programs read; this program keeps the
    // password's hash in PASS_HASH (Password.h), the wrong passwords typed
    // in a row with the time of the last in FAILED_LOGINS and LAST_FAILED
    // (UTC, ISO 8601), and a user the login refuses in DISABLED (1). Older
    // databases get these columns at opening (AddUsersColumnsUpgrade).
    tables.append({QStringLiteral("Users"),
                   QLatin1String(Tables::Users),
                   {of("PK_USE", T::AutoInc), text("NOM", 30), text("PASS_WD", 30),
                    text("PASS_HASH", 128), of("FAILED_LOGINS", T::Integer),
                    text("LAST_FAILED", 20), of("DISABLED", T::SmallInt)},
                   {{QStringLiteral("UsersPrimary"), {QStringLiteral("PK_USE")}, true, true, false},
                    {QLatin1String(Indexes::UtilisateurExistant),
                     {QStringLiteral("NOM")},
                     false,
                     false,
                     true}}});

    tables.append({QStringLiteral("Plates"),
                   QLatin1String(Tables::Plates),
                   {text("Name", 30), of("NbCapX", T::Integer), of("DimCapX", T::Integer)},
                   {}});
    return tables;
}

// One row per trial that recorded samples; the key is the trial's, not
// one of the table's own, so that the row is found from the trial alone.
TableDef buildSwayTable()
{
    return {
        QStringLiteral("Sway"),
        QLatin1String(Tables::Sway),
        {{QLatin1String(SwayField::TrialKey), TFieldType::Integer, 0, true},
         {QLatin1String(SwayField::Count), TFieldType::Integer, 0, true},
         {QLatin1String(SwayField::Samples), TFieldType::Blob, 0, true},
         {QLatin1String(SwayField::CmPerUnit), TFieldType::Float, 0, false}},
        {{QStringLiteral("SwayPrimary"), {QLatin1String(SwayField::TrialKey)}, true, true, false}}};
}

// One row per pac-man level of a server database, keyed by the level, so
// that every workstation finds the labyrinth the level was drawn with. The
// file's bytes are kept as they are: a file uploaded from a workstation's
// Config/ reads back exactly as it was there.
TableDef buildLabyrinthTable()
{
    return {QStringLiteral("Labyrinth"),
            QLatin1String(Tables::Labyrinth),
            {{QLatin1String(LabyrinthField::LevelKey), TFieldType::Integer, 0, true},
             {QLatin1String(LabyrinthField::Maze), TFieldType::Blob, 0, true}},
            {{QStringLiteral("LabyrinthPrimary"),
              {QLatin1String(LabyrinthField::LevelKey)},
              true,
              true,
              false}}};
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString sqlType(const FieldDef& field, SqlDialect dialect)
{
    const bool server = dialect == SqlDialect::PostgreSQL;
    switch (field.type) {
    case TFieldType::AutoInc:
        // Keys the engine hands out: never reused on SQLite, an identity
        // column on the server, so that workstations never pick the same.
        return server ? QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                      : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case TFieldType::SmallInt:
        return QStringLiteral("SMALLINT");
    case TFieldType::Integer:
        return QStringLiteral("INTEGER");
    case TFieldType::String:
        return QStringLiteral("VARCHAR(%1)").arg(field.size);
    case TFieldType::Memo:
        return QStringLiteral("TEXT");
    case TFieldType::Blob:
        return server ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    case TFieldType::Float:
        return server ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
    }
    return {};
}

// SQL index names cannot hold blanks and are global to the database.
QString sqlIndexName(const TableDef& table, const IndexDef& index)
{
    QString name = table.name + QLatin1Char('_') + index.name;
    for (QChar& c : name) {
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    }
    return name;
}

} // namespace

const FieldDef* TableDef::field(const QString& fieldName) const
{
    for (const FieldDef& f : fields) {
        if (same(f.name, fieldName))
            return &f;
    }
    return nullptr;
}

const IndexDef* TableDef::index(const QString& indexName) const
{
    for (const IndexDef& i : indexes) {
        if (same(i.name, indexName))
            return &i;
    }
    return nullptr;
}

const FieldDef* TableDef::keyField() const
{
    for (const FieldDef& f : fields) {
        if (f.type == TFieldType::AutoInc)
            return &f;
    }
    return nullptr;
}

const QList<TableDef>& AllTables()
{
    static const QList<TableDef> tables = buildTables();
    return tables;
}

const TableDef& SwayTable()
{
    static const TableDef table = buildSwayTable();
    return table;
}

const TableDef& LabyrinthTable()
{
    static const TableDef table = buildLabyrinthTable();
    return table;
}

const TableDef* FindTable(const QString& name)
{
    for (const TableDef& table : AllTables()) {
        if (same(table.name, name) || same(table.fileName, name))
            return &table;
    }
    for (const TableDef* own :
         {&SwayTable(), &LabyrinthTable(), &AssessmentTable(), &AssessmentTrialTable()}) {
        if (same(own->name, name) || same(own->fileName, name))
            return own;
    }
    return nullptr;
}

QString CaseInsensitiveTerm(const QString& column, SqlDialect dialect)
{
    return dialect == SqlDialect::PostgreSQL ? QStringLiteral("lower(%1)").arg(column)
                                             : column + QLatin1String(" COLLATE NOCASE");
}

SqlDialect DialectOf(const QSqlDatabase& db)
{
    return IsPostgres(db) ? SqlDialect::PostgreSQL : SqlDialect::SQLite;
}

QStringList CreateTableStatements(const TableDef& table, SqlDialect dialect)
{
    QStringList columns;
    for (const FieldDef& field : table.fields) {
        QString column = field.name + QLatin1Char(' ') + sqlType(field, dialect);
        if (field.required)
            column += QLatin1String(" NOT NULL");
        columns << column;
    }
    // A table without an AutoInc column names its primary key itself.
    for (const IndexDef& index : table.indexes) {
        if (index.primary && !table.keyField())
            columns
                << QStringLiteral("PRIMARY KEY (%1)").arg(index.fields.join(QLatin1String(", ")));
    }
    QStringList statements;
    statements << QStringLiteral("CREATE TABLE %1 (%2)")
                      .arg(table.name, columns.join(QLatin1String(", ")));
    for (const IndexDef& index : table.indexes) {
        if (index.primary)
            continue; // the AutoInc column is the primary key
        QStringList terms;
        for (const QString& fieldName : index.fields) {
            const FieldDef* field = table.field(fieldName);
            const bool text =
                field && (field->type == TFieldType::String || field->type == TFieldType::Memo);
            terms << (index.caseInsensitive && text ? CaseInsensitiveTerm(fieldName, dialect)
                                                    : fieldName);
        }
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                               sqlIndexName(table, index), table.name,
                               terms.join(QLatin1String(", ")));
    }
    return statements;
}

namespace {

// Runs the statements that create `tables`, in the engine's dialect,
// inside the caller's transaction.
void createTables(QSqlDatabase& db, const QList<const TableDef*>& tables)
{
    const SqlDialect dialect = DialectOf(db);
    for (const TableDef* table : tables) {
        for (const QString& statement : CreateTableStatements(*table, dialect)) {
            QSqlQuery query(db);
            if (!query.exec(statement))
                ThrowSqlError(query.lastError());
        }
    }
}

// The same in a transaction of its own.
void createTablesAtomically(QSqlDatabase& db, const QList<const TableDef*>& tables)
{
    if (!db.transaction())
        ThrowSqlError(db.lastError());
    try {
        createTables(db, tables);
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit())
        ThrowSqlError(db.lastError());
}

QList<const TableDef*> schemaTables(SqlDialect dialect)
{
    QList<const TableDef*> tables;
    for (const TableDef& table : AllTables())
        tables.append(&table);
    tables.append(&SwayTable());
    tables.append(&AssessmentTable());
    tables.append(&AssessmentTrialTable());
    tables.append(&AccessLogTable());
    if (dialect == SqlDialect::PostgreSQL)
        tables.append(&LabyrinthTable());
    return tables;
}

bool hasTable(const QSqlDatabase& db, const TableDef& table)
{
    for (const QString& name : db.tables()) {
        if (same(name, table.name))
            return true;
    }
    return false;
}

} // namespace

QList<const TableDef*> ProgramTables(SqlDialect dialect)
{
    return schemaTables(dialect);
}

void CreateTables(QSqlDatabase& db)
{
    createTables(db, schemaTables(DialectOf(db)));
}

QStringList ExistingTables(const QSqlDatabase& db)
{
    QStringList found;
    const QStringList present = db.tables();
    for (const TableDef& table : AllTables()) {
        for (const QString& name : present) {
            if (same(name, table.name))
                found << table.fileName;
        }
    }
    return found;
}

void CreateSchema(QSqlDatabase& db)
{
    createTablesAtomically(db, schemaTables(DialectOf(db)));
}

namespace {

// The columns of `table` the table in the database lacks; none when the
// engine does not say (nothing is changed blindly).
QStringList missingColumns(const QSqlDatabase& db, const TableDef& table)
{
    // The columns as the engine names the table: the server folds the
    // name to lower case and finds it only so.
    QString stored = table.name;
    for (const QString& name : db.tables()) {
        if (same(name, table.name))
            stored = name;
    }
    QStringList missing;
    const QSqlRecord columns = db.record(stored);
    if (columns.isEmpty())
        return {};
    for (const FieldDef& field : table.fields) {
        bool found = false;
        for (int i = 0; i < columns.count(); ++i)
            found = found || same(columns.fieldName(i), field.name);
        if (!found)
            missing << field.name;
    }
    return missing;
}

void addColumns(QSqlDatabase& db, const TableDef& table, const QStringList& missing)
{
    // A column added later is never required: the rows stored before it
    // hold none. Two workstations of one server may start at once: the
    // server's IF NOT EXISTS lets the second find the column made.
    const SqlDialect dialect = DialectOf(db);
    for (const QString& name : missing) {
        const FieldDef& field = *table.field(name);
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2%3 %4")
                            .arg(table.name,
                                 dialect == SqlDialect::PostgreSQL ? QStringLiteral("IF NOT EXISTS ")
                                                                   : QString(),
                                 field.name, sqlType(field, dialect))))
            ThrowSqlError(query.lastError());
    }
}

QString swayColumnsAdded(const QStringList& missing)
{
    return QStringLiteral("sway table given the column %1").arg(missing.join(QLatin1String(", ")));
}

} // namespace

QString UpgradeSwayTable(QSqlDatabase& db)
{
    const TableDef& sway = SwayTable();
    if (!hasTable(db, sway)) {
        createTablesAtomically(db, {&sway});
        return QStringLiteral("sway table created");
    }
    const QStringList missing = missingColumns(db, SwayTable());
    if (missing.isEmpty())
        return {};
    if (!db.transaction())
        ThrowSqlError(db.lastError());
    try {
        addColumns(db, SwayTable(), missing);
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit())
        ThrowSqlError(db.lastError());
    return swayColumnsAdded(missing);
}

QString AddSwayTableUpgrade(QSqlDatabase& db)
{
    const TableDef& sway = SwayTable();
    if (!hasTable(db, sway)) {
        createTables(db, {&sway});
        return QStringLiteral("sway table created");
    }
    const QStringList missing = missingColumns(db, SwayTable());
    if (missing.isEmpty())
        return {};
    addColumns(db, SwayTable(), missing);
    return swayColumnsAdded(missing);
}

QString AddUsersColumnsUpgrade(QSqlDatabase& db)
{
    const TableDef& users = *FindTable(QLatin1String(Tables::Users));
    if (!hasTable(db, users))
        return {}; // not a database of the program's tables: left alone
    const QStringList missing = missingColumns(db, users);
    if (missing.isEmpty())
        return {};
    addColumns(db, users, missing);
    return QStringLiteral("users table given the column %1").arg(missing.join(QLatin1String(", ")));
}

bool AddLabyrinthTable(QSqlDatabase& db)
{
    if (DialectOf(db) != SqlDialect::PostgreSQL || hasTable(db, LabyrinthTable()))
        return false;
    createTables(db, {&LabyrinthTable()});
    return true;
}

bool CreateLabyrinthTableIfMissing(QSqlDatabase& db)
{
    if (DialectOf(db) != SqlDialect::PostgreSQL || hasTable(db, LabyrinthTable()))
        return false;
    try {
        createTablesAtomically(db, {&LabyrinthTable()});
    } catch (const EDBEngineError&) {
        // Two workstations starting after the update: the other was first.
        if (hasTable(db, LabyrinthTable()))
            return false;
        throw;
    }
    return true;
}

void CreateDatabase(const QString& folder)
{
    const QString file = QDir(folder).filePath(QLatin1String(DatabaseFileName));
    if (QFileInfo::exists(file))
        throw EDBEngineError(EngineCode::None,
                             Msg::tr(Msg::DatabaseExists).arg(QDir::toNativeSeparators(file)));
    if (!QDir().mkpath(folder))
        throw EDBEngineError(
            EngineCode::None,
            Msg::tr(Msg::DatabaseFolderFailed).arg(QDir::toNativeSeparators(folder)));

    const QString connection =
        QStringLiteral("create-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        try {
            if (!db.open())
                ThrowSqlError(db.lastError());
            CreateSchema(db);
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            QFile::remove(file);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}
