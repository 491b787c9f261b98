#pragma once
// The pac-man level: its PARAM layout, its decoded record and where its
// labyrinth file lives. Shared by the pac-man game and its level editor.
//
// PARAM: "minutes;sound;speed;corner", e.g. "02;0;05;0". A string of three
// fields, without the start corner, is the older form and reads with the
// corner 0. The labyrinth is a file of its own (Labyrinth.h) named in the
// FICHIER column, "Tab" + PK_Param + ".lab", in the configuration folder;
// a server database keeps it under the level's key too, and every
// workstation writes its file from there (LabyrinthStore.h of the data).

#include "Define.h"
#include "LevelList.h"
#include "LevelRange.h"

#include <QString>
#include <cstdint>

namespace PacMan {

inline constexpr int GameType = ::GameType::PacMan;

// PARAM layout, numbered as the readers count them.
namespace Field {
inline constexpr int AcqTime = 1;  // trial length in minutes, as typed ("02")
inline constexpr int Son = 2;      // sound yes/no; carried only
inline constexpr int Speed = 3;    // speed factor, as typed ("05")
inline constexpr int Position = 4; // start corner; carried only
inline constexpr int Count = 4;
inline constexpr int CountWithoutPosition = 3;
} // namespace Field

// The start corners, as cbPosition lists them.
enum Corner : std::int32_t
{
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3
};

// The step period is StepBase div Speed milliseconds: factor 1 gives 300 ms,
// 10 gives 30. Beyond MaxSpeed the period would be 0, which leaves the step
// timer without a pace, so playable speeds are 1 to MaxSpeed.
inline constexpr int StepBase = 300;
inline constexpr int MaxSpeed = StepBase;

// The pictures of the game in ConfigPath, which its level editor draws
// with too: the three cells, 32 x 32 each, and the pac-man's sheet of
// 96 x 128, three mouth frames (columns) for each of the four directions
// (rows: right, left, up, down).
namespace PictureFile {
inline constexpr auto Dot = "PacMan_Point.bmp";
inline constexpr auto PacGum = "PacMan_PacGum.bmp";
inline constexpr auto Wall = "PacMan_Mur.bmp";
inline constexpr auto Sheet = "PacMan_Pac.bmp";
} // namespace PictureFile

struct TConfig
{
    QString Name;     // NIVEAU
    QString MazeFile; // ConfigPath + FICHIER; empty when the row names no file
    int Key = 0;      // PK_Param: on a server, the level's labyrinth is kept under it
    std::int32_t AcqTime = 1;
    std::int32_t Speed = 1;
    std::int32_t Position = TopLeft;
    bool Son = false;

    bool operator==(const TConfig&) const = default;
};

// The pac-man level list for the whole run: the pac-man level editor
// rebuilds it (Configs.Rebuild(rows, PacMan::Decode)) when it is created and
// whenever it closes; TfmPacMan lists Configs.Names() and plays
// Configs.At(index).
extern LevelList<TConfig> Configs;

// Decodes one level row. On failure returns false and, when `error` is
// given, the reason naming the level (Msg::LevelUnreadable): a PARAM of
// neither four nor three fields, a field that is no strict decimal integer,
// or a FICHIER that is not a plain labyrinth file name (IsMazeFileName), so
// that no level of the list ever reads a file outside the configuration
// folder. A level whose numbers decode but cannot be played (Problem) stays
// in the list: its game reports why when it is chosen.
bool Decode(const LevelRow& row, TConfig& config, QString* error = nullptr);

// The PARAM string in the editor's form: minutes and speed with two digits
// as the boxes list them, the sound "-1" or "0", the corner plainly.
QString Encode(const TConfig& config);

// FICHIER of the level with key `key`: "Tab" + key + ".lab".
QString MazeFileName(int key);

// Whether `fichier` names a labyrinth file inside the configuration folder
// and nothing else: a plain file name (no folder part, neither "/" nor "\",
// no drive, not "." or ".."), no control characters, ending in ".lab"
// (without regard to case). Only such a file is ever read for a level or
// deleted with it.
bool IsMazeFileName(const QString& fichier);

// ConfigPath followed by `fichier`; empty when `fichier` is empty. Meant for
// names IsMazeFileName accepts.
QString MazeFilePath(const QString& fichier);

// The step period of a playable speed factor.
int StepPeriodMs(std::int32_t speed);
bool SpeedPlayable(std::int32_t speed);

// The ranges of a level's trial length in minutes (at least one, at most a
// day) and its speed factor (1 to MaxSpeed), in the order of the editor's
// form. The editor refuses a level outside them and the game does not play
// one.
LevelRanges Ranges(const TConfig& config);

// Why the settings of `config` cannot be played (translated, for
// Msg::LevelUnplayable); empty when they can. The labyrinth is checked when
// it is read.
QString Problem(const TConfig& config);

} // namespace PacMan
