#pragma once
// The labyrinths of the pac-man levels on a server database. The table
// Labyrinth holds the bytes of each level's labyrinth file, keyed by the
// level (ParamJeu.PK_Param). The level editor stores a labyrinth with its
// level row and deletes it with it, in the same transaction; every
// workstation writes its own copy, the file in Config/ that the game and
// the editor read, from that row when the level is played or edited
// (FetchLabyrinthFile).
//
//   editor, Validate:   ParamJeu row + Labyrinth row   (one transaction)
//   editor, Delete:     ParamJeu row - Labyrinth row   (one transaction)
//   played or edited:   Labyrinth row --> Config/Tab<key>.lab of this workstation
//
// A database file of one workstation has no such table: its labyrinths are
// the files in Config/ as they have always been, and nothing here touches
// them there.

#include <QByteArray>
#include <QString>
#include <optional>

class TDatabase;

// Whether `db` keeps the labyrinths of its levels: a server connection.
bool KeepsLabyrinths(const TDatabase& db);

// Writes the labyrinth of level `levelKey`, replacing a former one, inside
// the caller's transaction when one is open. Throws EDBEngineError.
void StoreLabyrinth(TDatabase& db, int levelKey, const QByteArray& maze);

// The labyrinth of level `levelKey`; none when the level has no row.
// Throws EDBEngineError.
std::optional<QByteArray> LoadLabyrinth(const TDatabase& db, int levelKey);

// Removes the labyrinth of level `levelKey`, if any, inside the caller's
// transaction when one is open. Throws EDBEngineError.
void DeleteLabyrinth(TDatabase& db, int levelKey);

// What FetchLabyrinthFile found and did.
enum class LabyrinthFetch
{
    Nothing,  // a database file, or neither a row nor a file
    Current,  // the file held the row's bytes already
    Written,  // the file was written from the row
    Uploaded, // the level had no row: the file became it
};

// Brings `path`, this workstation's labyrinth file of level `levelKey`,
// in line with the server database:
// - the level has a row: the file is written from it unless it holds the
//   same bytes (replaced whole, once everything is written);
// - no row, but the file exists: its bytes become the level's row, as for
//   a level drawn here before the server kept labyrinths (another
//   workstation storing it at the same moment wins, and the file is written
//   from that);
// - neither: nothing, and the reader reports the missing file as ever.
// The file name is found in its folder without regard to case, as the
// labyrinth reader finds it. Nothing on a database file. Throws
// EDBEngineError, or AppError (Msg::MazeFileNotWritten) when the file
// cannot be written.
LabyrinthFetch FetchLabyrinthFile(TDatabase& db, int levelKey, const QString& path);
