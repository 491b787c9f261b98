/*
 * Converts hula-hoop level rows into TConfig records and back into PARAM text, and checks a
 * level's duration. Encode writes the fields in the order Decode reads them, so a decoded level
 * encodes again in the editor's form.
 */
#include "hoop/HoopLevel.h"

#include "MessageTable.h"
#include "ParamCodec.h"

namespace HulaHoop {

LevelList<TConfig> Configs;

bool Decode(const LevelRow& row, TConfig& config, QString* error)
{
    ParamCodec::Reader reader(row.Param, Field::Count);
    TConfig level;
    level.Name = row.Niveau;
    level.AcqTime = reader.integer(Field::AcqTime);
    level.ShowGrid = std::uint8_t(reader.integer(Field::ShowGrid));
    level.Son = std::uint8_t(reader.integer(Field::Son));
    level.SurfaceColor = reader.color(Field::SurfaceColor);
    // The reader is tested once, after all four reads, so a bad field anywhere fails the whole
    // row.
    if (!reader.ok()) {
        if (error)
            *error = Msg::tr(Msg::LevelUnreadable).arg(row.Niveau, reader.error());
        return false;
    }
    // Reached only on success, so a failed row leaves the caller's config as it was.
    config = std::move(level);
    return true;
}

QString Encode(const TConfig& config)
{
    return ParamCodec::Writer()
        .text(QStringLiteral("%1").arg(config.AcqTime, 2, 10, QLatin1Char('0')))
        .flag(config.ShowGrid != 0)
        .flag(config.Son != 0)
        .color(config.SurfaceColor)
        .result();
}

LevelRanges Ranges(const TConfig& level)
{
    return {{Field::AcqTime, level.AcqTime, 1, SecondsPerDay, Msg::RangeTrialSeconds,
             Msg::DurationUnplayable}};
}

QString Problem(const TConfig& level)
{
    return RangeProblem(Ranges(level));
}

} // namespace HulaHoop
