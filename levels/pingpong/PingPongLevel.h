#pragma once
// The ping-pong level: its PARAM layout and its decoded record. Shared by
// the ping-pong game and the ping-pong level editor.
//
// The layout has eleven fields; levels stored before the ball's size and
// colour were kept end with the brick colour (nine fields) and read as if
// they held ball size 20 and ball colour 255 (red).

#include "Define.h"
#include "LevelList.h"

#include <QString>
#include <cstdint>

namespace PingPong {

inline constexpr int GameType = ::GameType::PingPong;
// The playfield has this many brick places and life markers: a level never
// plays more, whatever its row says.
inline constexpr int MaxBricks = 28;
inline constexpr int MaxBalls = 5;

// Values of Position: where the ball starts.
enum StartPosition : std::int32_t
{
    Left = 0,
    Right = 1,
    Center = 2
};

// PARAM layout, numbered as the readers count them.
namespace Field {
inline constexpr int NbBricks = 1;
inline constexpr int NbBalls = 2;
inline constexpr int BallSpeed = 3;
inline constexpr int BatWidth = 4; // the bat is three times this wide, in pixels
inline constexpr int Slope = 5;    // degrees above the horizontal
inline constexpr int Position = 6; // index of StartPosition
inline constexpr int Orientation = 7;
inline constexpr int Son = 8;
inline constexpr int BrickColor = 9;
inline constexpr int BallSize = 10;
inline constexpr int BallColor = 11;
inline constexpr int Count = 11;
inline constexpr int OlderCount = 9; // up to the brick colour
} // namespace Field

inline constexpr std::int32_t DefaultBallSize = 20;
inline constexpr TColor DefaultBallColor = 255;

struct TConfig
{
    QString Name; // NIVEAU
    std::int32_t Position = Center;
    std::int32_t Orientation = 0;
    std::int32_t NbBricks = 14;
    std::int32_t NbBalls = 3;
    std::int32_t BallSpeed = 10;
    std::int32_t BatWidth = 40;
    std::int32_t Slope = 45;
    std::int32_t BallSize = DefaultBallSize;
    bool Son = false;
    TColor BrickColor = 16711680;
    TColor BallColor = DefaultBallColor;

    bool operator==(const TConfig&) const = default;
};

// The ping-pong level list for the whole run: the ping-pong level editor
// rebuilds it (Configs.Rebuild(rows, PingPong::Decode)) when it is created
// and whenever it closes; TfmPingPong lists Configs.Names() and plays
// Configs.At(index).
extern LevelList<TConfig> Configs;

// Decodes one level row. On failure returns false and, when `error` is
// given, the reason naming the level (Msg::LevelUnreadable): a PARAM of
// neither eleven nor nine fields, or a field that is no strict decimal
// integer. A count of bricks or balls beyond the playfield's places is held
// to MaxBricks and MaxBalls (and a negative one to 0), so a hand-edited row
// never makes the game reach for a brick or a marker that is not there.
bool Decode(const LevelRow& row, TConfig& config, QString* error = nullptr);

// The eleven-field PARAM string of a level, every number written plainly.
QString Encode(const TConfig& config);

} // namespace PingPong
