#pragma once
// The five tables of the program's database, defined once: field names,
// types and sizes, and the indexes that give browse order and uniqueness.
// The datasets, the database creation and the setup tool all read these
// definitions; nothing else spells a column.
//
// Beside them the program keeps a table of its own, Sway: the samples of
// each trial (SWAY_FORMAT.md). Other programs share the five tables and know
// nothing of it, so it is not one of AllTables(); the database creation
// makes it with them, and the data module adds it to a database that
// lacks it.

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

enum class TFieldType
{
    AutoInc,  // integer key the table assigns; read-only
    SmallInt, // 16-bit integer
    Integer,  // 32-bit integer
    String,   // text of at most `size` characters
    Memo,     // text without a size limit
    Blob,     // bytes
};

struct FieldDef
{
    QString name;
    TFieldType type;
    int size = 0; // characters, for String
    bool required = false;
};

struct IndexDef
{
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;
    bool caseInsensitive = false;
};

struct TableDef
{
    QString name;     // SQL table name, e.g. "Jeu"
    QString fileName; // the name the program gives the table, e.g. "Jeu.DB"
    QList<FieldDef> fields;
    QList<IndexDef> indexes;

    const FieldDef* field(const QString& fieldName) const; // case-insensitive; null when absent
    const IndexDef* index(const QString& indexName) const; // case-insensitive; null when absent
    const FieldDef* keyField() const;                      // the AutoInc field, null when none
};

namespace Tables {
// Table names as the data module opens them.
inline constexpr auto Patient = "Patient.DB";
inline constexpr auto Jeu = "Jeu.DB";
inline constexpr auto ParamJeu = "ParamJeu.DB";
inline constexpr auto Users = "Users.DB";
inline constexpr auto Plates = "Plates.DB";
inline constexpr auto Sway = "Sway.DB";
} // namespace Tables

// The columns of Sway: the trial's key (Jeu.PK_JEU, the primary key), the
// sample count and the samples.
namespace SwayField {
inline constexpr auto TrialKey = "FK_JEU";
inline constexpr auto Count = "NB";
inline constexpr auto Samples = "SAMPLES";
} // namespace SwayField

// Index names the data module browses by.
namespace Indexes {
inline constexpr auto PatientExistant = "Patient_Existant";
inline constexpr auto JeuFkPat = "FK_PAT";
inline constexpr auto NiveauExistant = "Niveau_Existant";
inline constexpr auto UtilisateurExistant = "Utilisateur existant";
} // namespace Indexes

// The five shared tables.
const QList<TableDef>& AllTables();
// The program's own table of trial samples.
const TableDef& SwayTable();
// Finds a table, one of the five or Sway, by its SQL name or its file name
// ("Jeu", "jeu.db"); null when unknown.
const TableDef* FindTable(const QString& name);

// The database file that the standard driver keeps inside an alias folder.
inline constexpr auto DatabaseFileName = "Velunor.db";

// The two SQL engines a database lives in: a SQLite file of one
// workstation, or a PostgreSQL server several workstations share.
enum class SqlDialect
{
    SQLite,
    PostgreSQL,
};
SqlDialect DialectOf(const QSqlDatabase& db);

// A text column compared without regard to case, for ORDER BY and indexes.
QString CaseInsensitiveTerm(const QString& column, SqlDialect dialect);

// SQL statements that create a table and its indexes.
QStringList CreateTableStatements(const TableDef& table, SqlDialect dialect = SqlDialect::SQLite);

// Creates the five tables and Sway in an open, empty database, in its
// engine's dialect, inside a transaction of the caller's. Throws
// EDBEngineError.
void CreateTables(QSqlDatabase& db);
// The file names of the five tables that exist in the database already.
QStringList ExistingTables(const QSqlDatabase& db);

// CreateTables in a transaction of its own. Throws EDBEngineError.
void CreateSchema(QSqlDatabase& db);

// Creates Sway in an open database that lacks it, as the first start after
// an update finds the database; returns whether it did. Throws
// EDBEngineError.
bool CreateSwayTableIfMissing(QSqlDatabase& db);

// Creates `folder` (if needed) and a new database file with the five empty
// tables and Sway inside it. Refuses to touch an existing database file. Throws
// EDBEngineError.
void CreateDatabase(const QString& folder);
