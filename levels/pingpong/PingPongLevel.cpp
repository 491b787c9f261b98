#include "pingpong/PingPongLevel.h"

#include "MessageTable.h"
#include "ParamCodec.h"

#include <algorithm>

namespace PingPong {

LevelList<TConfig> Configs;

bool Decode(const LevelRow& row, TConfig& config, QString* error)
{
    ParamCodec::Reader reader(row.Param, Field::Count, Field::OlderCount);
    TConfig level;
    level.Name = row.Niveau;
    level.NbBricks = std::clamp(reader.integer(Field::NbBricks), 0, MaxBricks);
    level.NbBalls = std::clamp(reader.integer(Field::NbBalls), 0, MaxBalls);
    level.BallSpeed = reader.integer(Field::BallSpeed);
    level.BatWidth = reader.integer(Field::BatWidth);
    level.Slope = reader.integer(Field::Slope);
    level.Position = reader.integer(Field::Position);
    level.Orientation = reader.integer(Field::Orientation);
    level.Son = reader.flag(Field::Son);
    level.BrickColor = reader.color(Field::BrickColor);
    if (reader.has(Field::BallSize))
        level.BallSize = reader.integer(Field::BallSize);
    if (reader.has(Field::BallColor))
        level.BallColor = reader.color(Field::BallColor);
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

} // namespace PingPong
