#pragma once
// The five tables of the program's database, defined once: field names,
// types and sizes, and the indexes that give browse order and uniqueness.
// The datasets, the database creation and the setup tool all read these
// definitions; nothing else spells a column.
//
// Beside them the program keeps a table of its own, Sway: the samples of
// each trial (SWAY_FORMAT.md). Other programs share the five tables and know
// nothing of it, so it is not one of AllTables(); the database creation
// makes it with them, and the data module and the setup tool bring it up to
// date in a database of an earlier version (UpgradeSwayTable). A server
// database keeps one more of the program's own, Labyrinth: the labyrinth of
// each pac-man level, which a database file of one workstation keeps in
// Config/ beside the program instead. The balance assessments have two
// tables of their own on both engines (AssessmentStore.h), made with the
// others and added at opening where they are missing.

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
    Float,    // double-precision number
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
inline constexpr auto Labyrinth = "Labyrinth.DB";
} // namespace Tables

// The columns of Sway: the trial's key (Jeu.PK_JEU, the primary key), the
// sample count, the samples and the scale they were recorded in (none in a
// row stored before the scale was kept).
namespace SwayField {
inline constexpr auto TrialKey = "FK_JEU";
inline constexpr auto Count = "NB";
inline constexpr auto Samples = "SAMPLES";
inline constexpr auto CmPerUnit = "CM_PER_UNIT";
} // namespace SwayField

// The columns of Labyrinth: the level's key (ParamJeu.PK_Param, the
// primary key) and the bytes of its labyrinth file (the pac-man labyrinth
// format, Labyrinth.h of the levels).
namespace LabyrinthField {
inline constexpr auto LevelKey = "FK_PARAM";
inline constexpr auto Maze = "MAZE";
} // namespace LabyrinthField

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
// The program's table of pac-man labyrinths, on a server database only.
const TableDef& LabyrinthTable();
// Finds a table, one of the five, Sway, Labyrinth or the assessments' two,
// by its SQL name or its file name ("Jeu", "jeu.db"); null when unknown.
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

// Every table the program creates in a new database of that engine: the
// ones a workstation's role is granted.
QList<const TableDef*> ProgramTables(SqlDialect dialect);

// SQL statements that create a table and its indexes.
QStringList CreateTableStatements(const TableDef& table, SqlDialect dialect = SqlDialect::SQLite);

// Creates the five tables, Sway and the assessments' two in an open, empty
// database, and Labyrinth on a server, in its engine's dialect, inside a
// transaction of the caller's. Throws EDBEngineError.
void CreateTables(QSqlDatabase& db);
// The file names of the five tables that exist in the database already.
QStringList ExistingTables(const QSqlDatabase& db);

// CreateTables in a transaction of its own. Throws EDBEngineError.
void CreateSchema(QSqlDatabase& db);

// Brings Sway up to date in an open database, as the first start after an
// update finds it: creates the table when it lacks it, adds the columns an
// earlier version did not have (their values none in the rows it stored),
// in one transaction. Returns what it did, for the log: "" when nothing.
// Throws EDBEngineError.
QString UpgradeSwayTable(QSqlDatabase& db);
// The same inside a transaction of the caller's (UpgradeDatabase).
QString AddSwayTableUpgrade(QSqlDatabase& db);
// Gives Users the columns of the password hashes, the count of wrong
// passwords and the disabled mark where an earlier version made the table
// without them, inside a transaction of the caller's (UpgradeDatabase); the
// rows keep their legacy PASS_WD until each user's next login. Returns what
// it did, for the log: "" when nothing. Throws EDBEngineError.
QString AddUsersColumnsUpgrade(QSqlDatabase& db);

// Creates Labyrinth in an open server database that lacks it, inside a
// transaction of the caller's; returns whether it did. Nothing on SQLite.
// Throws EDBEngineError.
bool AddLabyrinthTable(QSqlDatabase& db);
// The same in a transaction of its own, as the first start after an update
// finds a server database. Another workstation creating it at the same
// moment is no error. Throws EDBEngineError.
bool CreateLabyrinthTableIfMissing(QSqlDatabase& db);

// Creates `folder` (if needed) and a new database file with the five empty
// tables, Sway and the assessments' two inside it. Refuses to touch an existing database file. Throws
// EDBEngineError.
void CreateDatabase(const QString& folder);
