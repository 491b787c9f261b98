#pragma once
// The hula-hoop level: its PARAM layout and its decoded record. Shared by
// the hula-hoop game and the hula-hoop level editor.
//
//   PARAM  "30;-1;0;255"
//           |   |  |  +-- SurfaceColor: colour of the rays and the outline
//           |   |  +----- Son: kept with the level, no game reads it
//           |   +-------- ShowGrid: the centre cross
//           +------------ AcqTime: trial duration in whole seconds, as the
//                         duration box shows it ("05") or as typed

#include "Define.h"
#include "LevelList.h"
#include "LevelRange.h"

#include <QString>
#include <cstdint>

namespace HulaHoop {

inline constexpr int GameType = ::GameType::HulaHoop;

// PARAM layout: four fields, numbered as the readers count them.
namespace Field {
inline constexpr int AcqTime = 1;
inline constexpr int ShowGrid = 2;
inline constexpr int Son = 3;
inline constexpr int SurfaceColor = 4;
inline constexpr int Count = 4;
} // namespace Field

struct TConfig
{
    QString Name; // NIVEAU
    std::int32_t AcqTime = 30;
    TColor SurfaceColor = 0;
    // Yes/no fields keep the low byte of the decoded number ("-1" gives 255),
    // as the level list has always held them; they count as yes when non-zero.
    std::uint8_t ShowGrid = 0;
    std::uint8_t Son = 0;

    bool operator==(const TConfig&) const = default;
};

// The hula-hoop level list for the whole run: the hula-hoop level editor
// rebuilds it (Configs.Rebuild(rows, HulaHoop::Decode)) when it is created
// and whenever it closes; TfmHoolaHoop lists Configs.Names() and plays the
// level of the selected name.
extern LevelList<TConfig> Configs;

// Decodes one level row. On failure returns false and, when `error` is
// given, the reason naming the level (Msg::LevelUnreadable): a PARAM that
// does not hold exactly four fields, or a field that is no strict decimal
// integer (a duration typed as "7.5").
bool Decode(const LevelRow& row, TConfig& config, QString* error = nullptr);

// The range of a level's duration: at least a second (a trial of 0 seconds
// ends at once), at most a day. The editor refuses a level outside it and
// the game does not play one.
LevelRanges Ranges(const TConfig& level);
// Why `level` cannot be played, for Msg::LevelUnplayable; empty when it can.
QString Problem(const TConfig& level);

// The PARAM string of a level in the form the editor writes it: the
// duration with two digits like the items of its box, flags "-1" or "0",
// the colour as its signed decimal value.
QString Encode(const TConfig& config);

} // namespace HulaHoop
