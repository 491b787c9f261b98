#pragma once
// The pac-man game's window: the frame's controls around a fixed panel in
// which the labyrinth is drawn on black. The rules are PacManGame's; the
// window feeds it the surface cursor, the arrow keys and the minutes, and
// draws what it holds:
//
//   imgMem   the labyrinth as drawn so far (cell pictures, eaten cells black)
//   imgWork  the drawing surface: imgMem's labyrinth, and the pac-man on top
//
// It keeps its designed size, its playfield stays black whatever the colour
// setting, the step period comes from the level, the minute timer ends the
// trial, and during a trial the keyboard focus is on the key receiver
// ForKey, which turns the arrow keys into wishes of direction.

#include "frame/TfmGame.h"
#include "pacman/PacManGame.h"

#include <QImage>

class QListWidget;

class TfmPacMan : public TfmGame
{
    Q_OBJECT
public:
    explicit TfmPacMan(TAcqCgPodo* acquisition = nullptr, QWidget* parent = nullptr);

    const PacManGame& Game() const { return m_game; }

    // The arrow keys received by ForKey; every key but Escape is consumed.
    // Only while a trial runs do they change the wished direction.
    void ForKeyKeyDown(int key);

    // Components (objectName as named here, imgMem is no widget); null
    // until the constructor made them.
    TPaintBox* imgWork = nullptr;
    QListWidget* ForKey = nullptr;
    QImage imgMem;
    // The cell pictures and the pac-man's, read by LoadLevel.
    QImage imgPoints;
    QImage imgPacGum;
    QImage imgMur;
    QImage imgPac;

protected:
    QStringList LevelNames() const override;
    void LoadLevel() override;
    void GameStep() override;
    // The minute timer.
    void SecondsTick() override;
    bool UsesCross() const override { return false; }
    std::optional<TColor> OwnPlayfieldColor() const override { return TColor(0); }
    QSize PlayfieldSize() const override { return PacManGame::PanelSize; }
    bool LevelPlayable() const override { return m_game.HasLevel(); }
    void AfterStart() override;
    void AfterStop() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadLevel();
    void loadPictures();
    // On a server: the level's labyrinth file written from the database.
    void fetchLabyrinth(const PacMan::TConfig& level);
    // imgMem from the cell map, every cell.
    void drawMaze();
    void drawCell(QPainter& painter, int column, int row);
    void paintWork(QPainter& painter);

    PacManGame m_game;
};

// The one pac-man window of the run.
extern TfmPacMan* fmPacMan;
// Creates fmPacMan, parented to `parent` (the main window), and returns it.
TfmPacMan* CreatePacManWindow(QWidget* parent);
