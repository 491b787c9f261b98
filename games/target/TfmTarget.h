#pragma once
// The target game's window: the frame's controls around a playfield that
// shows what TargetGame holds (the target to reach with its number, the
// character and its trail, the centre mark, the cross). The rules are
// TargetGame's; the window feeds it the surface cursor and the seconds,
// runs the delay before the next target on its one-shot TimerTarget, and
// paints it.

#include "frame/TfmGame.h"
#include "target/TargetGame.h"

#include <QRegion>

class TfmTarget : public TfmGame
{
    Q_OBJECT
public:
    explicit TfmTarget(TAcqCgPodo* acquisition = nullptr, QWidget* parent = nullptr);

    const TargetGame& Game() const { return m_game; }

public slots:
    // The delay before the next target is over: shows it. The timer is a
    // one-shot that Stop does not stop, so a running delay still shows its
    // target after the trial was stopped.
    void TimerTargetTimer();

protected:
    QStringList LevelNames() const override;
    void LoadLevel() override;
    bool LevelPlayable() const override { return m_game.HasLevel(); }
    void GameStep() override;
    void SecondsTick() override;
    void PaintSurface(QPainter& painter) override;

    QTimer* TimerTarget = nullptr; // null until the constructor made it

private:
    // What a step may change on the playfield, for repainting only that.
    QRegion movingParts() const;

    TargetGame m_game;
};

// The one target window of the run.
extern TfmTarget* fmTarget;
// Creates fmTarget, parented to `parent` (the main window), and returns it.
TfmTarget* CreateTargetWindow(QWidget* parent);
