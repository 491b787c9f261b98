#include "ClockLevel.h"

#include "GameWindow.h"
#include "MessageTable.h"
#include "ParamCodec.h"
#include "SurfaceMapping.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <numbers>

namespace Clock {

LevelList<TConfig> Configs;

QString IdentityNumbers()
{
    QString numbers;
    for (int k = 1; k <= MaxBalls; ++k)
        numbers += QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
    return numbers;
}

int PlayedBallCount(std::int32_t ballNb)
{
    // Only 1..16 balls exist on the playfield; a count of 0 would leave the
    // game without a first target, so it plays like any count out of range.
    return ballNb >= 1 && ballNb <= MaxBalls ? int(ballNb) : 5;
}

bool NumbersUsable(const QString& numbers, int count, QString* reason)
{
    std::bitset<MaxBalls + 1> seen;
    bool usable = count >= 0 && count <= MaxBalls;
    for (int k = 1; usable && k <= count; ++k) {
        const QString pair = numbers.mid(2 * k - 2, 2);
        int n = 0;
        usable =
            pair.size() == 2 && ParamCodec::ToInteger(pair, n) && n >= 1 && n <= count && !seen[n];
        if (usable)
            seen[n] = true;
    }
    if (!usable && reason)
        *reason = Msg::tr(Msg::ClockNumbersInvalid).arg(numbers, QString::number(count));
    return usable;
}

bool Decode(const LevelRow& row, TConfig& config, QString* error)
{
    ParamCodec::Reader reader(row.Param, Field::Count);
    TConfig level;
    level.Name = row.Niveau;
    level.Fichier = row.Fichier;
    level.Numbers = reader.text(Field::Numbers);
    level.Movement = reader.integer(Field::Movement);
    level.ShowGrid = reader.flag(Field::ShowGrid);
    level.Center = reader.flag(Field::Center);
    level.Diag = reader.flag(Field::Diag);
    level.Cible = reader.flag(Field::Cible);
    level.Son = reader.flag(Field::Son);
    level.Random = reader.flag(Field::Random);
    level.Visible = reader.flag(Field::Visible);
    level.Chenille = reader.integer(Field::Chenille);
    level.PersSize = reader.integer(Field::PersSize);
    level.Speed = reader.integer(Field::Speed);
    level.BallSize = reader.integer(Field::BallSize);
    level.TypeJeu = reader.integer(Field::TypeJeu);
    level.BallNb = reader.integer(Field::BallNb);
    level.Dist = reader.integer(Field::Dist);
    level.TargetColor = reader.color(Field::TargetColor);
    level.NbColor = reader.color(Field::NbColor);
    level.BallColor = reader.color(Field::BallColor);

    QString reason = reader.error();
    if (reason.isEmpty() && !level.Random)
        NumbersUsable(level.Numbers, PlayedBallCount(level.BallNb), &reason);
    if (!reason.isEmpty()) {
        if (error)
            *error = Msg::tr(Msg::LevelUnreadable).arg(row.Niveau, reason);
        return false;
    }
    config = std::move(level);
    return true;
}

QString Encode(const TConfig& config)
{
    return ParamCodec::Writer()
        .text(config.Numbers)
        .integer(config.Movement)
        .flag(config.ShowGrid)
        .flag(config.Center)
        .flag(config.Diag)
        .flag(config.Cible)
        .flag(config.Son)
        .flag(config.Random)
        .flag(config.Visible)
        .integer(config.Chenille)
        .integer(config.PersSize)
        .text(QStringLiteral("%1").arg(config.Speed, 2, 10, QLatin1Char('0')))
        .integer(config.BallSize)
        .integer(config.TypeJeu)
        .integer(config.BallNb)
        .integer(config.Dist)
        .color(config.TargetColor)
        .color(config.NbColor)
        .color(config.BallColor)
        .result();
}

namespace {

// Sine of an angle in degrees, exact where the value is 0, 1/2 or 1: balls on
// an axis must land exactly on it, and a half must stay a half for the
// rounding to even.
double sinDegrees(double degrees)
{
    double reduced = std::fmod(degrees, 360.0);
    if (reduced < 0)
        reduced += 360.0;
    if (std::fmod(reduced, 30.0) == 0.0) {
        static const double s3 = std::sqrt(3.0) / 2.0;
        static const double table[12] = {0, 0.5, s3, 1, s3, 0.5, 0, -0.5, -s3, -1, -s3, -0.5};
        return table[int(reduced / 30.0) % 12];
    }
    return std::sin(degrees * std::numbers::pi / 180.0);
}

double cosDegrees(double degrees)
{
    return sinDegrees(degrees + 90.0);
}

int toPixel(double value)
{
    // A wild distance or size must not take the position beyond what an int
    // holds; no playfield comes near these bounds.
    return RoundHalfEven(std::clamp(value, double(-SurfaceLimit), double(SurfaceLimit)));
}

} // namespace

BallCorners PlaceBalls(QSize surface, QSize ball, std::int32_t layout, int count,
                       std::int32_t dist)
{
    BallCorners corners{};
    count = std::clamp(count, 0, MaxBalls);
    const qint64 w = surface.width();
    const qint64 h = surface.height();
    const double rx = double((w - ball.height()) / 2 - 110 + dist);
    const double ry = double((h - ball.height()) / 2 - 110 + dist);
    const double cx = double(w / 2);
    const double cy = double(h / 2);

    double quarterStart = 225.0; // right, and any unknown layout
    switch (layout) {
    case Front:
        quarterStart = 315.0;
        break;
    case Posterior:
        quarterStart = 135.0;
        break;
    case Left:
        quarterStart = 45.0;
        break;
    default:
        break;
    }

    for (int k = 1; k <= count; ++k) {
        double angle;
        if (layout == Circle)
            angle = 180.0 - double(k * 360) / count;
        else if (count == 1)
            angle = quarterStart - 45.0; // a single ball: the middle of its quarter
        else
            angle = quarterStart - double((k - 1) * 90) / (count - 1);
        const double top = sinDegrees(angle) * ry + cy - ball.height() / 2.0;
        const double left = cx - cosDegrees(angle) * rx - ball.width() / 2.0;
        corners[k - 1] = QPoint(toPixel(left), toPixel(top));
    }
    return corners;
}

QPoint CentredIn(const QRect& box, QSize item)
{
    return QPoint(box.left() + (box.width() - item.width()) / 2,
                  box.top() + (box.height() - item.height()) / 2);
}

namespace {

// Do the balls of size `ballSize` at distance `dist` stand whole on the
// playfield, for every layout and every count? The game's balls are
// 2 x BallSize square.
bool ringFits(QSize playfield, int ballSize, std::int32_t dist)
{
    const QSize ball(2 * ballSize, 2 * ballSize);
    const QRect field(QPoint(0, 0), playfield);
    for (std::int32_t layout : {Circle, Front, Posterior, Left, Right}) {
        for (int count = 1; count <= MaxBalls; ++count) {
            const BallCorners corners =
                PlaceBalls(playfield, ball, layout, count, dist);
            for (int k = 0; k < count; ++k) {
                if (!field.contains(QRect(corners[k], ball)))
                    return false;
            }
        }
    }
    return true;
}

} // namespace

PlayableLimits Playable(QSize playfield)
{
    PlayableLimits limits;
    // The ring's outer edge keeps its place whatever the ball size: the
    // smallest ball tells how far the ring may go.
    const int widest = std::max(playfield.width(), playfield.height());
    limits.MaxDist = limits.MinDist - 1;
    for (int dist = limits.MinDist; dist <= widest; ++dist) {
        if (!ringFits(playfield, limits.MinBallSize, dist))
            break;
        limits.MaxDist = dist;
    }
    // A ball's place moves monotonically with the distance: fitting at both
    // ends of the accepted distances, it fits at every one between.
    limits.MaxBallSize = limits.MinBallSize - 1;
    if (limits.MaxDist < limits.MinDist)
        return limits;
    const int largest = std::min(playfield.width(), playfield.height()) / 2;
    for (int size = limits.MinBallSize; size <= largest; ++size) {
        if (!ringFits(playfield, size, limits.MinDist) ||
            !ringFits(playfield, size, limits.MaxDist))
            break;
        limits.MaxBallSize = size;
    }
    return limits;
}

LevelRanges Ranges(const TConfig& level)
{
    // The limits depend on nothing but the playfield: worked out once.
    static const PlayableLimits limits = Playable(GameWindow::SmallestPlayfield);
    LevelRanges ranges{
        {Field::Dist, level.Dist, limits.MinDist, limits.MaxDist, Msg::RangeDistance,
         Msg::DistanceUnplayable},
        {Field::BallSize, level.BallSize, limits.MinBallSize, limits.MaxBallSize,
         Msg::RangeBallSize, Msg::BallSizeUnplayable}};
    if (level.Movement == Differential || level.Movement == DifferentialTrailing) {
        ranges.append({Field::Speed, level.Speed, limits.MinSpeed, limits.MaxSpeed(level.BallSize),
                       Msg::RangeSpeed, Msg::SpeedUnplayable});
    }
    return ranges;
}

QString Problem(const TConfig& level)
{
    return RangeProblem(Ranges(level));
}

BallCorners PreviewBalls(QSize playfield, QSize preview, QSize shown, std::int32_t ballSize,
                         std::int32_t layout, int count, std::int32_t dist)
{
    const int side = int(std::clamp<qint64>(2 * qint64(ballSize), 0, SurfaceLimit));
    const BallCorners game =
        PlaceBalls(playfield, QSize(side, side), layout, count, dist);
    BallCorners corners{};
    if (playfield.isEmpty())
        return corners;
    // A ball's centre at the playfield's edge puts its circle whole at the
    // preview's edge: the centres map onto the preview less one circle.
    const double sx = double(preview.width() - shown.width()) / playfield.width();
    const double sy = double(preview.height() - shown.height()) / playfield.height();
    for (int k = 0; k < std::clamp(count, 0, MaxBalls); ++k) {
        const double cx = game[std::size_t(k)].x() + side / 2.0;
        const double cy = game[std::size_t(k)].y() + side / 2.0;
        corners[std::size_t(k)] = QPoint(toPixel(cx * sx), toPixel(cy * sy));
    }
    return corners;
}

} // namespace Clock
