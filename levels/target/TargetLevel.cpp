#include "target/TargetLevel.h"

#include "MessageTable.h"
#include "ParamCodec.h"

#include <algorithm>

namespace Target {

LevelList<TConfig> Configs;

namespace {

// Cells that lie wholly within the grid text.
int wholeCells(const QString& grid)
{
    return int(std::min<qsizetype>(grid.size() / 2, CellCount));
}

} // namespace

bool Decode(const LevelRow& row, TConfig& config, QString* error)
{
    ParamCodec::Reader reader(row.Param, Field::Count);
    TConfig level;
    level.Name = row.Niveau;
    level.Fichier = row.Fichier;
    level.Grid = reader.text(Field::Grid);
    level.Movement = reader.integer(Field::Movement);
    level.ShowGrid = std::uint8_t(reader.integer(Field::ShowGrid));
    level.Center = std::uint8_t(reader.integer(Field::Center));
    level.Diag = std::uint8_t(reader.integer(Field::Diag));
    level.Cible = std::uint8_t(reader.integer(Field::Cible));
    level.Son = std::uint8_t(reader.integer(Field::Son));
    level.Chenille = reader.integer(Field::Chenille);
    level.PersSize = reader.integer(Field::PersSize);
    level.Speed = reader.integer(Field::Speed);
    level.BallTime = reader.integer(Field::BallTime);
    level.BallSize = reader.integer(Field::BallSize);
    level.TargetColor = reader.color(Field::TargetColor);
    level.NbColor = reader.color(Field::NbColor);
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
        .text(config.Grid)
        .integer(config.Movement)
        .flag(config.ShowGrid != 0)
        .flag(config.Center != 0)
        .flag(config.Diag != 0)
        .flag(config.Cible != 0)
        .flag(config.Son != 0)
        .integer(config.Chenille)
        .integer(config.PersSize)
        .text(QStringLiteral("%1").arg(config.Speed, 2, 10, QLatin1Char('0')))
        .integer(config.BallTime)
        .integer(config.BallSize)
        .color(config.TargetColor)
        .color(config.NbColor)
        .result();
}

QString CodeOf(int number)
{
    if (number >= 1 && number <= 9)
        return QLatin1Char('z') + QString::number(number);
    return QString::number(number);
}

QString CellCode(const QString& grid, int cell)
{
    if (cell < 0 || cell >= wholeCells(grid))
        return QString();
    return grid.mid(2 * cell, 2);
}

int FindCell(const QString& grid, const QString& code)
{
    if (code.size() != 2)
        return -1;
    const int cells = wholeCells(grid);
    for (int c = 0; c < cells; ++c) {
        if (grid[2 * c] == code[0] && grid[2 * c + 1] == code[1])
            return c;
    }
    return -1;
}

int CountTargets(const QString& grid)
{
    const int cells = wholeCells(grid);
    int marks = 0;
    for (int i = 0; i < 2 * cells; ++i) {
        if (grid[i] != QLatin1Char('x'))
            ++marks;
    }
    return marks / 2;
}

} // namespace Target
