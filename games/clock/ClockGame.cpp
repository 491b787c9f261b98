#include "clock/ClockGame.h"

#include "AppError.h"
#include "Define.h"
#include "GameFrame.h"
#include "FileNames.h"
#include "MessageTable.h"
#include "ParamCodec.h"

#include <QDir>
#include <algorithm>
#include <chrono>
#include <climits>

// The frame stores the trial under the type the clock levels are filtered by.
static_assert(ClockFrame.Type == Clock::GameType);

namespace {

// Centres a box of `size` on `point` with integer halves.
QRect centredOn(QPoint point, QSize size)
{
    return QRect(QPoint(point.x() - size.width() / 2, point.y() - size.height() / 2), size);
}

} // namespace

ClockGame::ClockGame()
    : m_random(unsigned(std::chrono::system_clock::now().time_since_epoch().count()))
{
    m_pictureExists = PictureReadable;
    for (Sprite& ball : m_balls)
        ball.Bounds.setSize(UnloadedBallSize);
    m_gun.Bounds.setSize(GunSize);
}

void ClockGame::SetPictureCheck(PictureCheck check)
{
    m_pictureExists = std::move(check);
}

void ClockGame::SeedRandom(unsigned seed)
{
    m_random.seed(seed);
}

void ClockGame::Clear()
{
    m_hasLevel = false;
}

void ClockGame::LoadLevel(const Clock::TConfig& level, QSize playfield)
{
    // Whatever happens below, no step may run on a half-laid-out level.
    m_hasLevel = false;

    const int count = Clock::PlayedBallCount(level.BallNb);
    QString reason;
    if (!level.Random && !Clock::NumbersUsable(level.Numbers, count, &reason))
        throw AppError(Msg::tr(Msg::LevelUnreadable).arg(level.Name, reason));
    // A stored level beyond what its editor takes is not played.
    if (const QString problem = Clock::Problem(level); !problem.isEmpty())
        throw AppError(Msg::tr(Msg::LevelUnplayable).arg(level.Name, problem));
    const QString targetPicture = BallPicture(level.TargetColor);
    if (!m_pictureExists(targetPicture)) {
        throw AppError(Msg::tr(Msg::FileMissing) +
                       QDir::toNativeSeparators(ResolveFileName(ConfigPath, targetPicture)));
    }

    m_level = level;
    m_level.BallNb = count;
    m_playfield = playfield;
    m_targetPicture = targetPicture;

    // A missing or unreadable picture of the ball colour leaves the balls
    // as they were: they still count, and the window draws what it has.
    const QString ballPicture = BallPicture(level.BallColor);
    if (m_pictureExists(ballPicture)) {
        const int side = int(std::clamp<qint64>(2 * qint64(level.BallSize), 0, SurfaceLimit));
        for (Sprite& ball : m_balls) {
            ball.Picture = ballPicture;
            ball.Bounds.setSize(QSize(side, side));
        }
    }

    const Clock::BallCorners corners = Clock::PlaceBalls(
        playfield, m_balls[0].Bounds.size(), level.TypeJeu, count, level.Dist);
    for (int i = 0; i < Clock::MaxBalls; ++i) {
        const bool shown = i < count;
        if (shown)
            m_balls[i].Bounds.moveTopLeft(corners[i]);
        m_balls[i].Visible = shown;
        m_numbers[i].Visible = shown;
    }

    m_ballCount = count;
    numberBalls();
    m_gridVisible = level.ShowGrid;
    m_balls[m_ballOrder[0] - 1].Picture = m_targetPicture;

    const QPoint cross = Cross();
    m_runner.Place(cross, playfield, level.Movement, level.Speed);
    m_returnPending = false;
    m_targetIndex = 0;
    m_gun.Visible = false;
    m_gun.Bounds = centredOn(cross, GunSize);
    m_points = 0;
    m_hasLevel = true;
}

void ClockGame::numberBalls()
{
    const int points = NumberFontPoints(m_level.BallSize);
    std::array<int, Clock::MaxBalls> drawn{};
    if (m_level.Random) {
        // Each number in turn takes a free position drawn at random: every
        // order of the numbers is equally likely.
        std::uniform_int_distribution<int> position(0, m_ballCount - 1);
        for (int r = 1; r <= m_ballCount; ++r) {
            int p = position(m_random);
            while (drawn[std::size_t(p)] != 0)
                p = position(m_random);
            drawn[std::size_t(p)] = r;
        }
    }
    for (int k = 1; k <= m_ballCount; ++k) {
        BallNumber& label = m_numbers[std::size_t(k - 1)];
        int shown = 0;
        if (m_level.Random) {
            shown = drawn[std::size_t(k - 1)];
            label.Caption = QString::number(shown);
        } else {
            label.Caption = m_level.Numbers.mid(2 * k - 2, 2);
            ParamCodec::ToInteger(label.Caption, shown); // checked by LoadLevel
        }
        label.FontPoints = points;
        label.Color = m_level.NbColor;
        m_ballOrder[std::size_t(shown - 1)] = k;
    }
}

int ClockGame::TargetBall() const
{
    if (!m_hasLevel || m_targetIndex >= m_ballCount)
        return 0;
    return m_ballOrder[std::size_t(m_targetIndex)];
}

bool ClockGame::GameStep(int surfaceX, int surfaceY)
{
    if (!m_hasLevel || m_targetIndex >= m_ballCount)
        return false;

    m_runner.Step(surfaceX, surfaceY);

    // The character against the disc of the ball to touch next: a corner
    // in it, or the character standing over its centre.
    const TZone figureZone = m_runner.Zone();
    const int target = m_ballOrder[std::size_t(m_targetIndex)];
    Sprite& targetBall = m_balls[std::size_t(target - 1)];
    if (!m_returnPending && TouchesDisc(figureZone, targetBall.Zone())) {
        targetBall.Visible = false;
        m_numbers[std::size_t(target - 1)].Visible = false;
        if (m_level.Center) {
            m_returnPending = true;
            m_gun.Visible = true;
        }
        ++m_targetIndex;
        if (m_targetIndex < m_ballCount)
            m_balls[std::size_t(m_ballOrder[std::size_t(m_targetIndex)] - 1)].Picture =
                m_targetPicture;
    } else if (m_returnPending && m_level.Center) {
        if (TouchesDisc(figureZone, m_gun.Zone())) {
            m_gun.Visible = false;
            m_returnPending = false;
        }
    }
    return m_targetIndex == m_ballCount;
}

void ClockGame::SecondsTick()
{
    if (m_points < INT_MAX)
        ++m_points;
}
