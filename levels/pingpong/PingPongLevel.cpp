/*
 * Turns a ping-pong level's PARAM string into a TConfig and back, and derives the ranges its
 * numbers must keep on the smallest playfield. Decode and Encode both follow the Field numbering,
 * so the two stay in step only while their field orders match. Problem feeds the ranges that
 * Ranges builds to RangeProblem.
 */
#include "pingpong/PingPongLevel.h"

#include "GameWindow.h"
#include "MessageTable.h"
#include "ParamCodec.h"
#include "SurfaceMapping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PingPong {

LevelList<TConfig> Configs;

bool Decode(const LevelRow& row, TConfig& config, QString* error)
{
    ParamCodec::Reader reader(row.Param, Field::Count, Field::OlderCount);
    // The row is read into a local record, so `config` only changes once every field has been
    // read.
    TConfig level;
    level.Name = row.Niveau;
    level.NbBricks = reader.integer(Field::NbBricks);
    level.NbBalls = reader.integer(Field::NbBalls);
    level.BallSpeed = reader.integer(Field::BallSpeed);
    level.BatWidth = reader.integer(Field::BatWidth);
    level.Slope = reader.integer(Field::Slope);
    level.Position = reader.integer(Field::Position);
    level.Orientation = reader.integer(Field::Orientation);
    level.Son = reader.flag(Field::Son);
    level.BrickColor = reader.color(Field::BrickColor);
    // A nine-field row has no ball size or colour, so TConfig's defaults (20 and 255) stay in
    // place.
    if (reader.has(Field::BallSize))
        level.BallSize = reader.integer(Field::BallSize);
    if (reader.has(Field::BallColor))
        level.BallColor = reader.color(Field::BallColor);
    // A single check after every read: any unreadable field fails the whole row.
    if (!reader.ok()) {
        if (error)
            *error = Msg::tr(Msg::LevelUnreadable).arg(row.Niveau, reader.error());
        return false;
    }
    config = std::move(level);
    return true;
}

QString Encode(const TConfig& config)
{
    // The order of the writes must follow Field 1 to 11, because the reader finds fields by
    // position.
    return ParamCodec::Writer()
        .integer(config.NbBricks)
        .integer(config.NbBalls)
        .integer(config.BallSpeed)
        .integer(config.BatWidth)
        .integer(config.Slope)
        .integer(config.Position)
        .integer(config.Orientation)
        .flag(config.Son)
        .color(config.BrickColor)
        .integer(config.BallSize)
        .color(config.BallColor)
        .result();
}

int MinSlope(std::int32_t speed)
{
    // At speed 10: slope 2 gives 0.349 and rounds to 0; slope 3 gives 0.523 and rounds to 1, so
    // the result is 3.
    for (int slope = 1; slope <= 90; ++slope) {
        if (RoundHalfEven(std::sin(slope * std::numbers::pi / 180.0) * double(speed)) >= 1)
            return slope;
    }
    // No slope moves the ball vertically, as at speed 0 or below.
    return 91;
}

LevelRanges Ranges(const TConfig& level)
{
    const int width = GameWindow::SmallestPlayfield.width();
    // The slope's range only counts at a speed the ball can be played at.
    const int minSlope = level.BallSpeed >= 1 ? MinSlope(level.BallSpeed) : 1;
    // At the constants shown here, speed runs from 1 to 35, and the slope at speed 10 from 3 to
    // 177.
    return {{Field::NbBricks, level.NbBricks, 1, MaxBricks, Msg::RangeBricks,
             Msg::BricksUnplayable},
            {Field::NbBalls, level.NbBalls, 0, MaxBalls, Msg::RangeBalls, Msg::BallsUnplayable},
            {Field::BallSpeed, level.BallSpeed, 1, BatHeight + BatAboveFloor, Msg::RangeBallSpeed,
             Msg::BallSpeedUnplayable},
            {Field::BatWidth, level.BatWidth, 1, (width - BallSide) / 3, Msg::RangeBatWidth,
             Msg::BatWidthUnplayable},
            {Field::Slope, level.Slope, minSlope, 180 - minSlope, Msg::RangeSlope,
             Msg::SlopeUnplayable}};
}

QString Problem(const TConfig& level)
{
    return RangeProblem(Ranges(level));
}

} // namespace PingPong
