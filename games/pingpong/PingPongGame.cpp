#include "pingpong/PingPongGame.h"

#include "AppError.h"
#include "Define.h"
#include "FileNames.h"
#include "GameFrame.h"
#include "MessageTable.h"

#include <QDir>
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

// The frame stores the trial under the type the ping-pong levels are filtered by.
static_assert(PingPongFrame.Type == PingPong::GameType);

namespace {

// A slope typed as any digits must not overflow the angle's arithmetic
// (negation, 180 - angle); the slopes the editor offers are far inside.
constexpr int SlopeLimit = 1 << 20;

// Sine of whole degrees, exact where the value is 0, 1/2 or 1: a move of
// speed 1 at 60 degrees is exactly half a pixel sideways, which rounds to
// the even neighbour, and straight up must not drift by a pixel.
double sinDegrees(int degrees)
{
    int reduced = degrees % 360;
    if (reduced < 0)
        reduced += 360;
    if (reduced % 30 == 0) {
        static const double s3 = std::sqrt(3.0) / 2.0;
        static const double table[12] = {0, 0.5, s3, 1, s3, 0.5, 0, -0.5, -s3, -1, -s3, -0.5};
        return table[reduced / 30];
    }
    return std::sin(reduced * std::numbers::pi / 180.0);
}

double cosDegrees(int degrees)
{
    return sinDegrees(degrees % 360 + 90);
}

// A position held where the pixel arithmetic of the sprites cannot overflow.
int toPixel(qint64 value)
{
    return int(std::clamp<qint64>(value, -SurfaceLimit, SurfaceLimit));
}

// Spans [left, left + width] that share at least a point.
bool spansOverlap(const QRect& a, const QRect& b)
{
    return qint64(a.x()) <= qint64(b.x()) + b.width() && qint64(b.x()) <= qint64(a.x()) + a.width();
}

} // namespace

PingPongGame::PingPongGame()
{
    m_pictureExists = PictureReadable;
    for (int i = 0; i < PingPong::MaxBricks; ++i)
        m_bricks[std::size_t(i)].Bounds = BrickBounds(i, 0);
    m_ball.Bounds.setSize(BallSize);
    m_bat.Bounds.setSize(QSize(0, BatHeight));
}

void PingPongGame::SetPictureCheck(PictureCheck check)
{
    m_pictureExists = std::move(check);
}

QString PingPongGame::BrickPicture(TColor color)
{
    return QStringLiteral("Brique_") + ColorToName(color) + QStringLiteral(".bmp");
}

QRect PingPongGame::BrickBounds(int i, int width)
{
    const int w =
        std::max(0, (width - 2 * BrickMargin - (BrickColumns - 1) * BrickGap) / BrickColumns);
    const int row = i / BrickColumns;
    const int column = i % BrickColumns;
    return QRect(BrickMargin + column * (w + BrickGap),
                 BrickMargin + row * (BrickHeight + BrickGap), w, BrickHeight);
}

void PingPongGame::Clear()
{
    m_hasLevel = false;
}

void PingPongGame::LoadLevel(const PingPong::TConfig& level, QSize playfield)
{
    // Whatever happens below, no step may run on a half-laid-out level.
    m_hasLevel = false;
    const QString brickPicture = BrickPicture(level.BrickColor);
    if (!m_pictureExists(brickPicture)) {
        throw AppError(Msg::tr(Msg::FileMissing) +
                       QDir::toNativeSeparators(ResolveFileName(ConfigPath, brickPicture)));
    }

    m_level = level;
    m_playfield = playfield;
    // The level list holds the counts to the playfield's places already;
    // a level handed over another way is held here as well.
    m_brickCount = std::clamp<int>(level.NbBricks, 0, PingPong::MaxBricks);
    const int balls = std::clamp<int>(level.NbBalls, 0, PingPong::MaxBalls);
    m_slope = std::clamp<int>(level.Slope, -SlopeLimit, SlopeLimit);

    for (int i = 0; i < PingPong::MaxBricks; ++i) {
        Sprite& brick = m_bricks[std::size_t(i)];
        brick.Bounds = BrickBounds(i, playfield.width());
        brick.Picture = brickPicture;
        brick.Visible = i < m_brickCount;
    }
    for (int i = 0; i < PingPong::MaxBalls; ++i)
        m_lives[std::size_t(i)] = i < balls;
    m_nbLives = balls;

    const qint64 batWidth = std::clamp<qint64>(3 * qint64(level.BatWidth), 0, SurfaceLimit);
    m_bat.Bounds = QRect(toPixel((playfield.width() - batWidth) / 2),
                         playfield.height() - BatHeight - BatAboveFloor, int(batWidth), BatHeight);

    serve();
    m_ball.Visible = true;
    m_score = 0;
    m_hasLevel = true;
}

void PingPongGame::serve()
{
    const int w = m_playfield.width();
    m_ball.Bounds.setSize(BallSize);
    m_ball.Bounds.moveTop(m_bat.Bounds.top() - BallSize.height());
    switch (m_level.Position) {
    case PingPong::Left:
        m_ball.Bounds.moveLeft(StartFromWall);
        break;
    case PingPong::Right:
        m_ball.Bounds.moveLeft(w - BallSize.width() - StartFromWall);
        break;
    case PingPong::Center:
        m_ball.Bounds.moveLeft((w - BallSize.width()) / 2);
        break;
    default:
        break; // a position no list offers: the ball starts where it was
    }
    m_angle = -m_slope;
}

void PingPongGame::ShowBall()
{
    if (m_hasLevel)
        m_ball.Visible = true;
}

void PingPongGame::PlaceBall(QPoint topLeft, int angle)
{
    m_ball.Bounds.moveTopLeft(topLeft);
    m_angle = std::clamp(angle, -SlopeLimit, SlopeLimit);
}

void PingPongGame::PlaceBat(int left)
{
    m_bat.Bounds.moveLeft(left);
}

bool PingPongGame::BallOnBat() const
{
    return spansOverlap(m_ball.Bounds, m_bat.Bounds);
}

void PingPongGame::reflectOffSideWall()
{
    m_angle = m_angle >= 0 ? 180 - m_angle : -180 - m_angle;
}

PingPongGame::Step PingPongGame::GameStep()
{
    if (!m_hasLevel || !m_ball.Visible)
        return Step::Playing;
    QRect& ball = m_ball.Bounds;
    const int ballW = ball.width();
    const int ballH = ball.height();
    const qint64 speed = m_level.BallSpeed;

    // 1. Move.
    const qint64 dx = RoundHalfEven(cosDegrees(m_angle) * double(speed));
    const qint64 dy = RoundHalfEven(sinDegrees(m_angle) * double(speed));
    ball.moveTo(std::max(0, toPixel(ball.left() + dx)), std::max(0, toPixel(ball.top() + dy)));

    // 2. Bricks: each hit turns the ball again, so two bricks hit in one
    // step send it on as before.
    for (int i = 0; i < m_brickCount; ++i) {
        Sprite& brick = m_bricks[std::size_t(i)];
        if (!brick.Visible)
            continue;
        if (brick.Bounds.top() >= ball.top() - ballH && spansOverlap(brick.Bounds, ball)) {
            ball.moveTop(brick.Bounds.top() + ballH);
            brick.Visible = false;
            m_angle = -m_angle;
            if (m_score < INT_MAX)
                ++m_score;
        }
    }

    // 3. Bat: the outer thirds send the ball back up on their own side, the
    // middle third steeply, by the distance from the bat's centre.
    const QRect& bat = m_bat.Bounds;
    if (ball.top() >= bat.top() - ballH && BallOnBat()) {
        const double c = ball.left() + ballW / 2;
        const double m = bat.left() + bat.width() / 2;
        const double L = bat.left();
        const double W = bat.width();
        const double rightThird = L + 2.0 * W / 3.0;
        const double middleThird = L + W / 3.0;
        auto middle = [&] {
            // A bat three pixels wide has a middle third of one pixel, its
            // centre: straight up, without dividing by zero.
            const double span = middleThird - m;
            if (span == 0.0)
                return -90;
            return RoundHalfEven((c - m) / span * 60.0) - 90;
        };
        if (m_angle >= 0 && m_angle <= 90) {
            if (c >= rightThird)
                m_angle = -m_angle;
            else if (c >= middleThird)
                m_angle = middle();
            else if (c >= L)
                m_angle = m_angle - 180;
        } else if (m_angle > 90 && m_angle <= 180) {
            if (c >= rightThird)
                m_angle = m_angle - 180;
            else if (c >= middleThird)
                m_angle = middle();
            else if (c >= L)
                m_angle = -m_angle;
        }
    }

    // 4, 5. Side walls.
    if (ball.left() <= 0)
        reflectOffSideWall();
    if (qint64(ball.left()) + ballW >= m_playfield.width())
        reflectOffSideWall();

    // 6. Floor: the ball is lost; a spare one waits on the bat, hidden.
    Step result = Step::Playing;
    if (qint64(ball.top()) + ballH >= m_playfield.height()) {
        m_ball.Visible = false;
        if (m_nbLives > 0) {
            --m_nbLives;
            m_lives[std::size_t(m_nbLives)] = false;
            serve();
            result = Step::BallLost;
        } else {
            result = Step::GameOver;
        }
    }

    // 7. Ceiling.
    if (ball.top() <= 0)
        m_angle = -m_angle;

    // 8. New wall: the score counts on.
    bool anyShown = false;
    for (int i = 0; i < m_brickCount && !anyShown; ++i)
        anyShown = m_bricks[std::size_t(i)].Visible;
    if (!anyShown) {
        for (int i = 0; i < m_brickCount; ++i)
            m_bricks[std::size_t(i)].Visible = true;
    }
    return result;
}

void PingPongGame::MoveBat(int surfaceX, float cgX)
{
    if (!m_hasLevel || cgX == 0.0f)
        return;
    const qint64 w = m_bat.Bounds.width();
    qint64 left = qint64(surfaceX) - w / 2;
    if (left < 0)
        left = 0;
    if (left + w > m_playfield.width())
        left = m_playfield.width() - w;
    m_bat.Bounds.moveLeft(toPixel(left));
}
