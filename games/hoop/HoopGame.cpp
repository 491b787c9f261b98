#include "hoop/HoopGame.h"

#include "AppError.h"
#include "GameFrame.h"
#include "MessageTable.h"
#include "SurfaceMapping.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <numbers>

// The frame stores the trial under the type the hula-hoop levels are filtered by.
static_assert(HulaHoopFrame.Type == HulaHoop::GameType);

namespace {

// Degrees between two neighbours in angular order from which no term is
// added.
constexpr double QuarterTurn = 90.0;

// atan in degrees, the conversion by 180 / pi as the angles were always taken.
double atanDegrees(double value)
{
    return std::atan(value) * (180.0 / std::numbers::pi);
}

// Pixel arithmetic on cursor values held within SurfaceLimit and playfield
// halves: 64 bits, then held to what an int takes.
int toInt(double value)
{
    return int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

} // namespace

void HoopGame::LoadLevel(const HulaHoop::TConfig& level)
{
    // A stored level beyond what its editor takes is not played, and
    // nothing of the trial before stays shown.
    Clear();
    if (const QString problem = HulaHoop::Problem(level); !problem.isEmpty())
        throw AppError(Msg::tr(Msg::LevelUnplayable).arg(level.Name, problem));
    m_level = level;
    m_hasLevel = true;
    m_samples.clear();
    m_outline.clear();
    m_seconds = 0;
    m_score = 0;
    m_finished = false;
    // Room for one sample per tick of the level's duration; GameStep then
    // records without allocating, unless late ticks outrun the room.
    const qint64 room =
        std::clamp<qint64>(qint64(level.AcqTime) * SamplesPerSecond, 0, MaxReservedSamples);
    m_samples.reserve(std::size_t(room));
}

void HoopGame::Clear()
{
    m_hasLevel = false;
    m_samples.clear();
    m_outline.clear();
    m_seconds = 0;
    m_score = 0;
    m_finished = false;
}

double HoopGame::AngleOf(double offsetX, double offsetY)
{
    if (offsetX > 0 && offsetY > 0)
        return atanDegrees(offsetY / offsetX);
    if (offsetX > 0 && offsetY < 0)
        return 360.0 - atanDegrees(-offsetY / offsetX);
    if (offsetX < 0 && offsetY > 0)
        return 180.0 - atanDegrees(-offsetY / offsetX);
    if (offsetX < 0 && offsetY < 0)
        return atanDegrees(offsetY / offsetX) + 180.0;
    // On an axis the quadrant formulas do not apply: the axis' own angle,
    // so that such a sample sorts where it lies (and never with a value
    // left from an earlier trial).
    if (offsetX > 0)
        return 0.0;
    if (offsetY > 0)
        return 90.0;
    if (offsetX < 0)
        return 180.0;
    if (offsetY < 0)
        return 270.0;
    return 0.0; // the middle itself
}

float HoopGame::TwoDecimals(double angle)
{
    // The shortest correctly rounded text with two decimals, then read back
    // as a single-precision number: neither step depends on the locale.
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, angle, std::chars_format::fixed, 2);
    float value = 0.0f;
    if (written.ec == std::errc())
        std::from_chars(text, written.ptr, value);
    return value;
}

bool HoopGame::GameStep(int surfaceX, int surfaceY, float cgX, float cgY, QSize playfield)
{
    if (!m_hasLevel || m_finished)
        return false;
    const bool sampled = cgX != 0.0f || cgY != 0.0f;
    if (sampled && std::isfinite(cgX) && std::isfinite(cgY)) {
        HoopSample sample;
        sample.OffsetX = double(qint64(surfaceX) - playfield.width() / 2);
        sample.OffsetY = double(qint64(playfield.height() / 2) - surfaceY);
        sample.RawX = double(cgX);
        sample.Angle = AngleOf(sample.OffsetX, sample.OffsetY);
        sample.SortAngle = TwoDecimals(sample.Angle);
        // Beyond the reserved room (ticks outrunning the seconds) the store
        // grows rather than losing or overwriting a sample.
        m_samples.push_back(sample);
    }
    return m_seconds >= m_level.AcqTime;
}

void HoopGame::SecondsTick()
{
    if (m_hasLevel && !m_finished && m_seconds < INT_MAX)
        ++m_seconds;
}

int HoopGame::Finish()
{
    if (!m_hasLevel || m_finished)
        return m_score;
    m_outline = SortByAngle(m_samples);
    m_score = HoopSum(m_samples, m_outline) / 100;
    m_finished = true;
    return m_score;
}

std::vector<int> HoopGame::SortByAngle(const std::vector<HoopSample>& samples)
{
    std::vector<int> order(samples.size());
    for (std::size_t s = 0; s < samples.size(); ++s)
        order[s] = int(s);
    std::stable_sort(order.begin(), order.end(), [&samples](int a, int b) {
        return samples[std::size_t(a)].SortAngle < samples[std::size_t(b)].SortAngle;
    });
    return order;
}

std::int32_t HoopGame::HoopSum(const std::vector<HoopSample>& samples,
                               const std::vector<int>& order)
{
    std::int32_t sum = 0;
    for (std::size_t k = 1; k < order.size(); ++k) {
        const HoopSample& i = samples[std::size_t(order[k])];
        const HoopSample& j = samples[std::size_t(order[k - 1])];
        const double step = i.Angle - j.Angle;
        // A quarter turn or more between neighbours was not swept (the pad's
        // arrow keys, a patient who jumps across): no term.
        if (std::abs(step) >= QuarterTurn)
            continue;
        const double term =
            std::abs(j.RawX * j.RawX * std::tan(step * std::numbers::pi / 180.0) / 2.0);
        if (std::isnan(term))
            continue;
        // A term that does not fit what is left of the sum (tan near 90
        // degrees is huge) holds the sum at its top rather than wrapping it.
        if (term >= double(INT32_MAX - sum)) {
            sum = INT32_MAX;
            continue;
        }
        const qint64 rounded = RoundHalfEven(term);
        sum = std::int32_t(std::min<qint64>(qint64(sum) + rounded, INT32_MAX));
    }
    return sum;
}

int HoopGame::HoopScore(const std::vector<HoopSample>& samples)
{
    return HoopSum(samples, SortByAngle(samples)) / 100;
}

QPoint HoopGame::RayEnd(const HoopSample& sample, QSize playfield)
{
    return QPoint(toInt(double(playfield.width() / 2) + sample.OffsetX),
                  toInt(double(playfield.height() / 2) - sample.OffsetY));
}

QPoint HoopGame::OutlinePoint(const HoopSample& sample, QSize playfield)
{
    const double x = playfield.width() / 2.0 + sample.OffsetX;
    const double y = playfield.height() / 2.0 - sample.OffsetY;
    const double limit = double(SurfaceLimit) * 2.0;
    return QPoint(RoundHalfEven(std::clamp(x, -limit, limit)),
                  RoundHalfEven(std::clamp(y, -limit, limit)));
}
