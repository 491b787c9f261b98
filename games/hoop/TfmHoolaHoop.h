#pragma once
// The hula-hoop game's window: the frame's controls around a playfield on
// which every sample of the trial draws a ray from the middle to the
// cursor, and the end of the trial the outline of the samples in angular
// order. The rules and the score are HoopGame's; the window feeds it the
// surface cursor with the raw sample and the seconds, and paints what it
// holds, so a covered or resized window repaints the drawing in full. The
// drawing stays until the next LoadLevel (Start, a level chosen, Yes to the
// game-over question, the window shown again).

#include "frame/TfmGame.h"
#include "hoop/HoopGame.h"

class TfmHoolaHoop : public TfmGame
{
    Q_OBJECT
public:
    explicit TfmHoolaHoop(TAcqCgPodo* acquisition = nullptr, QWidget* parent = nullptr);

    const HoopGame& Game() const { return m_game; }
    // The benchmark fills a playfield through it.
    HoopGame& Game() { return m_game; }

protected:
    QStringList LevelNames() const override;
    void LoadLevel() override;
    bool LevelPlayable() const override { return m_game.HasLevel(); }
    void GameStep() override;
    void SecondsTick() override;
    void PaintSurface(QPainter& painter) override;
    // The frame's end of a trial, with the game-over question at the top of
    // the screen so that it does not hide the drawing.
    void EndTrial() override;

private:
    // Repaints the part of the playfield the newest ray covers.
    void updateNewestRay();

    HoopGame m_game;
};

// The one hula-hoop window of the run.
extern TfmHoolaHoop* fmHoolaHoop;
// Creates fmHoolaHoop, parented to `parent` (the main window), and returns it.
TfmHoolaHoop* CreateHoolaHoopWindow(QWidget* parent);
