/*
 * Decodes pac-man level rows into TConfig records, encodes them back to PARAM text, and holds the
 * file-name and speed rules that the editor and the game share. Decode accepts three or four
 * fields and gives a missing corner TopLeft. It lets FICHIER through only when IsMazeFileName
 * accepts it, then joins it to ConfigPath. Ranges bounds the trial minutes and the speed.
 */
#include "pacman/PacManLevel.h"

#include "MessageTable.h"
#include "ParamCodec.h"

namespace PacMan {

LevelList<TConfig> Configs;

bool IsMazeFileName(const QString& fichier)
{
    // Tested before the loop, because "." and ".." contain only characters the loop allows.
    if (fichier.isEmpty() || fichier == QLatin1String(".") || fichier == QLatin1String(".."))
        return false;
    for (const QChar character : fichier) {
        // A folder part in either spelling, a drive ("C:..."), or characters
        // that no file name of ours holds.
        if (character == QLatin1Char('/') || character == QLatin1Char('\\') ||
            character == QLatin1Char(':') || character.unicode() < 0x20 ||
            character.unicode() == 0x7F)
            return false;
    }
    // Only labyrinth files: deleting a level must not take the program's
    // INI, a picture or a sound of the same folder with it.
    return fichier.size() > 4 && fichier.endsWith(QLatin1String(".lab"), Qt::CaseInsensitive);
}

QString MazeFilePath(const QString& fichier)
{
    return fichier.isEmpty() ? QString() : ConfigPath + fichier;
}

QString MazeFileName(int key)
{
    return QStringLiteral("Tab") + QString::number(key) + QStringLiteral(".lab");
}

bool Decode(const LevelRow& row, TConfig& config, QString* error)
{
    ParamCodec::Reader reader(row.Param, Field::Count, Field::CountWithoutPosition);
    TConfig level;
    level.Name = row.Niveau;
    level.AcqTime = reader.integer(Field::AcqTime);
    level.Son = reader.flag(Field::Son);
    level.Speed = reader.integer(Field::Speed);
    level.Position = reader.has(Field::Position) ? reader.integer(Field::Position) : TopLeft;

    QString reason = reader.error();
    // The name is checked only once PARAM has decoded, so the reader's error is reported first. An
    // empty FICHIER passes and leaves MazeFile empty.
    if (reason.isEmpty() && !row.Fichier.isEmpty() && !IsMazeFileName(row.Fichier))
        reason = Msg::tr(Msg::MazeFileNameRefused).arg(row.Fichier);
    if (!reason.isEmpty()) {
        if (error)
            *error = Msg::tr(Msg::LevelUnreadable).arg(row.Niveau, reason);
        return false;
    }
    // The path is set only after every check, so a refused name never becomes a path.
    level.MazeFile = MazeFilePath(row.Fichier);
    level.Key = row.Key;
    config = std::move(level);
    return true;
}

QString Encode(const TConfig& config)
{
    const auto twoDigits = [](std::int32_t value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    return ParamCodec::Writer()
        .text(twoDigits(config.AcqTime))
        .flag(config.Son)
        .text(twoDigits(config.Speed))
        .integer(config.Position)
        .result();
}

bool SpeedPlayable(std::int32_t speed)
{
    // Speed 0 would divide by zero in StepPeriodMs, and speed 301 would give 300 / 301 = 0 ms.
    return speed >= 1 && speed <= MaxSpeed;
}

int StepPeriodMs(std::int32_t speed)
{
    // Integer division: speed 7 gives 300 / 7 = 42 ms, and an unplayable speed falls back to 300
    // ms.
    return SpeedPlayable(speed) ? StepBase / speed : StepBase;
}

LevelRanges Ranges(const TConfig& config)
{
    // The trial field counts minutes, so its upper bound is SecondsPerDay / 60.
    return {{Field::AcqTime, config.AcqTime, 1, SecondsPerDay / 60, Msg::RangeTrialMinutes,
             Msg::DurationUnplayable},
            {Field::Speed, config.Speed, 1, MaxSpeed, Msg::RangeSpeed,
             Msg::PacManSpeedUnplayable}};
}

QString Problem(const TConfig& config)
{
    return RangeProblem(Ranges(config));
}

} // namespace PacMan
