#pragma once
// The ping-pong level: its PARAM layout and its decoded record. Shared by
// the ping-pong game and the ping-pong level editor.
//
// The layout has eleven fields; levels stored before the ball's size and
// colour were kept end with the brick colour (nine fields) and read as if
// they held ball size 20 and ball colour 255 (red).

#include "Define.h"
#include "LevelList.h"
#include "LevelRange.h"

#include <QString>
#include <cstdint>

namespace PingPong {

inline constexpr int GameType = ::GameType::PingPong;
// The playfield has this many brick places and life markers: a level never
// plays more, whatever its row says.
inline constexpr int MaxBricks = 28;
inline constexpr int MaxBalls = 5;

// The playfield's pieces the ranges of a level depend on (PingPongGame lays
// them out): the bat's height and its gap to the floor, the ball's side.
inline constexpr int BatHeight = 25;
inline constexpr int BatAboveFloor = 10;
inline constexpr int BallSide = 33;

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
// integer. The numbers are kept as the row holds them: a level beyond the
// playfield's places stays in the list, and its game reports it (Problem).
bool Decode(const LevelRow& row, TConfig& config, QString* error = nullptr);

// The ranges of a level's numbers, in the order of the editor's form:
//  - bricks: at least one to hit, at most the playfield's places;
//  - spare balls: none (one ball in play) up to the playfield's markers;
//  - ball speed: the ball moves at all, and no faster a step than the band
//    from the bat's top to the floor is high, or it could jump past the bat;
//  - bat width: a bat (three times the value wide) that leaves a ball room
//    to pass beside it on the smallest playfield, or no ball is ever lost;
//  - slope: the ball's first step at the level's speed goes up or down by a
//    pixel at least (MinSlope), or it moves sideways for good; the other
//    end likewise, leaning the other way.
// The editor refuses a level outside them and the game does not play one.
LevelRanges Ranges(const TConfig& level);
// Why `level` cannot be played, for Msg::LevelUnplayable; empty when it can.
QString Problem(const TConfig& level);
// The smallest slope (degrees, 1 to 90) whose step at `speed` moves the ball
// up or down by a pixel or more, as the game rounds it (half to even); 91
// when none does (speed 0).
int MinSlope(std::int32_t speed);

// The eleven-field PARAM string of a level, every number written plainly.
QString Encode(const TConfig& config);

} // namespace PingPong
