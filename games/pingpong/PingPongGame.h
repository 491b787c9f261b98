#pragma once
// The rules of the ping-pong game, without widgets: a wall of bricks at the
// top, a bat at the bottom that follows the surface cursor sideways, a ball
// that flies in straight lines and knocks the bricks out, and the spare
// balls. TfmPingPong owns the timers and the acquisition, feeds GameStep and
// MoveBat on every tick of its step clock and paints what this class holds;
// a test plays a whole game by calling the same methods.
//
//   playfield (origin top-left, y down)
//   +--------------------------------------------+
//   | 18 [brick 0][brick 1] ... [brick 6]        |  four rows of seven,
//   |    [brick 7] ...                           |  6 pixels apart
//   |                 o  ball, BallAngle degrees |  0 right, 90 down,
//   |                                            |  -90 up, 180 left
//   |            [=====]  bat, 10 above floor    |
//   +--------------------------------------------+
//
// Nothing in GameStep allocates or touches a file: the brick picture is a
// name prepared by LoadLevel.

#include "Sprite.h"
#include "pingpong/PingPongLevel.h"

#include <QSize>
#include <QString>
#include <array>
#include <functional>

class PingPongGame
{
public:
    static constexpr int BrickHeight = 28;
    static constexpr int BrickGap = 6;     // between bricks, both ways
    static constexpr int BrickMargin = 18; // from the playfield's left and top
    static constexpr int BrickColumns = 7;
    static constexpr int BatHeight = PingPong::BatHeight;
    static constexpr int BatAboveFloor = PingPong::BatAboveFloor;
    static constexpr QSize BallSize{PingPong::BallSide, PingPong::BallSide};
    // Where a ball starts from the side wall (Left and Right positions).
    static constexpr int StartFromWall = 10;

    // What a step did to the ball.
    enum class Step
    {
        Playing,  // the ball flies on
        BallLost, // it reached the floor; a spare ball waits on the bat (hidden)
        GameOver  // it reached the floor with no spare ball left
    };

    // Tells whether a picture file (a name in ConfigPath) can be drawn: it
    // exists and reads as a picture.
    using PictureCheck = std::function<bool(const QString& fileName)>;

    PingPongGame();

    // Default: PictureReadable (the file exists in ConfigPath, its name
    // compared without regard to case, and reads as a picture).
    void SetPictureCheck(PictureCheck check);

    // Lays the playfield of `playfield` size out for `level` and resets the
    // game: the wall of the level's bricks, the bat in the middle, the ball
    // on the bat at its start position flying at minus the slope, every
    // spare ball shown, the score at 0. Throws AppError (the level stays
    // unplayable, GameStep does nothing) when the brick picture of the
    // level's colour is missing or unreadable.
    void LoadLevel(const PingPong::TConfig& level, QSize playfield);
    // Forgets the level (no level selected).
    void Clear();

    // One step of the ball: move, bricks, bat, walls, floor, ceiling, new
    // wall, in this order. Does nothing while no level is laid out or the
    // ball is not in play.
    Step GameStep();
    // The bat under the cursor: it stays when `cgX` is exactly 0 (no sample),
    // and never leaves the playfield.
    void MoveBat(int surfaceX, float cgX);
    // The horizontal spans of ball and bat overlap (touching ends count).
    bool BallOnBat() const;
    // The spare ball waiting on the bat comes into play.
    void ShowBall();

    // Tests and the benchmark put the ball and the bat where they need them.
    void PlaceBall(QPoint topLeft, int angle);
    void PlaceBat(int left);

    bool HasLevel() const { return m_hasLevel; }
    const PingPong::TConfig& Level() const { return m_level; }
    QSize Playfield() const { return m_playfield; }

    int BallAngle() const { return m_angle; }
    int NbLives() const { return m_nbLives; }
    int Score() const { return m_score; }
    QString PointsText() const { return QString::number(m_score); }
    // Bricks the level plays (the places beyond stay hidden).
    int BrickCount() const { return m_brickCount; }

    const Sprite& Brick(int i) const { return m_bricks.at(std::size_t(i)); }
    const Sprite& Ball() const { return m_ball; }
    const Sprite& Bat() const { return m_bat; }
    bool LifeVisible(int i) const { return m_lives.at(std::size_t(i)); }

    // "Brique_" + colour word + ".bmp".
    static QString BrickPicture(TColor color);
    // Where brick place i (0..27) lies on a playfield `width` pixels wide.
    static QRect BrickBounds(int i, int width);

private:
    void serve();
    void reflectOffSideWall();

    PictureCheck m_pictureExists;

    bool m_hasLevel = false;
    PingPong::TConfig m_level;
    QSize m_playfield;
    int m_brickCount = 0;
    int m_slope = 0;

    std::array<Sprite, PingPong::MaxBricks> m_bricks;
    std::array<bool, PingPong::MaxBalls> m_lives{};
    Sprite m_ball;
    Sprite m_bat;

    int m_angle = 0;
    int m_nbLives = 0;
    int m_score = 0;
};
