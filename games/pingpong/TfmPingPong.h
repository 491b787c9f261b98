#pragma once
// The ping-pong game's window: the frame's controls around a playfield that
// shows what PingPongGame holds (the wall of bricks, the bat, the ball), the
// spare balls imLive_0..4 above it at the right, and two small readouts of
// the CoG (Label1) and the cursor (Label2).
//
// The frame's Timer is the step clock, at the `refresh` period: each tick
// maps the CoG, updates the readouts, runs one step and moves the bat. The
// window waits for events in between, so a running game costs the
// processor only its steps and their painting.
//
//   Start --> BeginRecording, StartAcq, Timer (refresh ms)
//   tick: map, readouts, GameStep, MoveBat
//     ball lost, a spare left --> Timer off, sound
//        TimerRestart 2000 ms: the spare ball shows     } Stop meanwhile:
//        TimerRestart  100 ms: Timer again              } stopped, nothing saved
//        (the same trial: the patient still stands on the plate, so
//        acquisition and the recording go on through the pause)
//     ball lost, none left --> StopAcq, Timer off, sound, trial row and samples,
//        "Game over ! Do you want to play again ?"
//          Yes: LoadLevel, BeginRecording, StartAcq; TimerRestart 100 ms: Timer again
//          No:  stopped; the next Start asks first

#include "frame/TfmGame.h"
#include "pingpong/PingPongGame.h"

#include <QPixmap>
#include <array>

class TfmPingPong : public TfmGame
{
    Q_OBJECT
public:
    // The pause after a lost ball, and the wait before the game goes on.
    static constexpr int ServePauseMs = 2000;
    static constexpr int RestartDelayMs = 100;

    explicit TfmPingPong(TAcqCgPodo* acquisition = nullptr, QWidget* parent = nullptr);

    const PingPongGame& Game() const { return m_game; }
    // Tests place the ball through it.
    PingPongGame& Game() { return m_game; }

    // A lost ball or a Yes to the game-over question waits for TimerRestart.
    bool RestartPending() const { return m_pending != Pending::None; }

public slots:
    void TimerRestartTimer();

protected:
    QStringList LevelNames() const override;
    void LoadLevel() override;
    void GameStep() override;
    void PaintSurface(QPainter& painter) override;
    bool UsesCross() const override { return false; }
    // A level whose brick picture cannot be read is not laid out: no Start.
    bool LevelPlayable() const override { return m_game.HasLevel(); }
    void EndTrial() override;
    void StopTimers() override;
    void StartTimers() override;
    void resizeEvent(QResizeEvent* event) override;

    // Null until the constructor made them.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QLabel*, PingPong::MaxBalls> imLive{};
    QTimer* TimerRestart = nullptr;

private:
    void loadLevel();

    enum class Pending
    {
        None,
        Serve, // the spare ball is shown when TimerRestart fires
        Resume // the step clock starts when it fires
    };

    void BallLost(PingPongGame::Step step);
    void Resume();
    void ShowLives();
    void PlaceLivesAndReadouts();
    // Repaints the part of the playfield that `box` (pSurface coordinates) covers.
    void Repaint(const QRect& box);

    // A picture at the size it is drawn, made again when the file or the
    // size changes: the playfield is painted on every step.
    struct ScaledPicture
    {
        QString File;
        QSize Size;
        QPixmap Pixmap;
    };
    static const QPixmap& Scaled(ScaledPicture& cache, const QString& file, QSize size,
                                 bool transparent);

    PingPongGame m_game;
    Pending m_pending = Pending::None;
    ScaledPicture m_brickPicture;
    ScaledPicture m_batPicture;
    ScaledPicture m_ballPicture;
};

// The one ping-pong window of the run.
extern TfmPingPong* fmPingPong;
// Creates fmPingPong, parented to `parent` (the main window), and returns it.
TfmPingPong* CreatePingPongWindow(QWidget* parent);
