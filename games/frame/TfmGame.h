#pragma once
// The window every game runs in: level selector, Start / Stop / Quit, the
// sampling and seconds timers, the end of a trial with its row in the trial
// table, and the playfield panel. A game window derives from it and supplies
// its level names, LoadLevel, GameStep and its painting; its rules live in a
// plain class of its own (ClockGame, ...), the window only owns timers and
// painting.
//
//   Start --> BeginRecording, StartAcq, Timer + TimerTps on
//   Timer tick:  CgX, CgY --MapCgToSurface(pSurface)--> SurfaceX, SurfaceY --> GameStep
//   GameStep meets the end --> EndTrial: timers off, end sound,
//                              SaveTrial (EndRecording; the row and its samples),
//                              "Game over ! Do you want to play again ?"
//                              (Yes: BeginRecording, a new trial)
//   Stop (or No) --> StopAcq; the next Start asks "Do you want to play again ?"
//   Stop drops the samples of the trial it ends: a trial not stored keeps none.
//
// The flags and enabled states come from GameFrameState (games_core), the
// per-game differences from its GameFrameTraits row. Errors raised in a
// handler (a missing picture, a failed trial row) leave the handler and are
// shown by the application's default error box; Stop is always the way
// back to an idle window.

#include "GameFrame.h"
#include "GameWindow.h"
#include "frame/Sound.h"

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QPainter;
class QPushButton;
class QTimer;
class TAcqCgPodo;
class TPaintBox;

class TfmGame : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MinimumWidth = GameWindow::MinimumWidth;
    static constexpr int MinimumHeight = GameWindow::MinimumHeight;
    static constexpr QSize DesignedPlayfieldSize{740, 440};

    // `acquisition` is the thread the CoG comes from; null means the
    // program's AcqThread, looked up at each use.
    TfmGame(const GameFrameTraits& traits, TAcqCgPodo* acquisition = nullptr,
            QWidget* parent = nullptr);
    ~TfmGame() override;

    const GameFrameState& FrameState() const { return m_state; }

    // Watches what reaches the picture, for the latency benchmark: when
    // set, every window calls it at the end of painting its playfield with
    // the box of the element the patient moves (the character, the end of
    // the newest ray, the bat, the pac-man), in pSurface coordinates. Null
    // in the program, where a paint then costs one test of a pointer.
    using PaintObserver = void (*)(const TfmGame& window, const QRect& shown);
    static inline PaintObserver PaintedObserver = nullptr;

public slots:
    void FormShow();
    void cbLevelSelect();
    void btStartClick();
    void btStopClick();
    void TimerTimer();
    void TimerTpsTimer();
    void FormResize();
    // Every close request (Quit, the close box): refused while a trial runs.
    void reject() override;

protected:
    // What each game supplies.
    // The level names of this game type, in the order of its level list.
    virtual QStringList LevelNames() const = 0;
    // Lays the playfield out for the level selected in cbLevel and resets
    // the trial, lPoints to "0"; does nothing useful when none is selected.
    virtual void LoadLevel() = 0;
    // One step from SurfaceX, SurfaceY; calls EndTrial when the game's end
    // condition is met.
    virtual void GameStep() = 0;
    // The seconds timer; by default lPoints counts the seconds.
    virtual void SecondsTick();
    // Draws the playfield on pbSurface, in pSurface coordinates.
    virtual void PaintSurface(QPainter& painter);
    // Whether the playfield shows the centre cross ligneVert, ligneHor.
    virtual bool UsesCross() const { return true; }
    // The sound of the end of a trial.
    virtual QString EndSound() const { return QLatin1String(SoundFile::TrialEnd); }
    // The playfield's colour. None: the colour setting BackGround_Color,
    // which the playfield then follows whenever it changes. A game that
    // draws on a colour of its own returns it; its playfield then keeps it
    // whatever the setting says.
    virtual std::optional<TColor> OwnPlayfieldColor() const { return std::nullopt; }
    // The size of pSurface in a window that keeps its designed size (no
    // resize handling); applied before the window is first shown. Windows
    // that follow their size lay the playfield out in FormResize instead.
    virtual QSize PlayfieldSize() const { return DesignedPlayfieldSize; }
    // Whether the level selected in cbLevel can be played. While it cannot,
    // Start stays disabled; a game whose LoadLevel can refuse a level says
    // so here (and calls ApplyControls once it knows).
    virtual bool LevelPlayable() const { return true; }
    // Run at the end of Start, once the trial runs, and at the end of Stop.
    virtual void AfterStart() {}
    virtual void AfterStop() {}

    // The end of a trial: timers off, the end sound, the trial row, the
    // game-over question and its answer. Ping-pong, whose sequence differs,
    // overrides it and reuses the pieces below.
    virtual void EndTrial();
    // Ends the recording of the trial's samples and appends the trial row to
    // the trial table with them (open, append, post with the samples in one
    // transaction, close); the table is closed also when the post fails, and
    // the error goes on with nothing stored.
    void SaveTrial();
    // The samples of a trial: the acquisition thread keeps every read from
    // the start of a trial (Start, or Yes to the game-over question) until
    // SaveTrial takes them. A pause of the acquisition within the trial
    // (ping-pong's lost ball) keeps the recording. The platform's scale in
    // the device INI as the recording begins is stored with the samples.
    void BeginTrialRecording();
    void DiscardTrialRecording();
    // A press on the playfield at `point` (pSurface coordinates).
    void pSurfaceMouseDown(QPoint point);

    TAcqCgPodo* acquisition() const;
    // The end of a paint of the playfield: `shown` is what PaintedObserver
    // is told.
    void ReportPainted(const QRect& shown) const
    {
        if (PaintedObserver) [[unlikely]]
            PaintedObserver(*this, shown);
    }

    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Common controls; each carries its name as objectName. Null until the
    // constructor made them: events reach the window and its playfield while
    // it is being built (the frame's filter watches pSurface from early on,
    // and a game window's set-up runs after the frame's), so every handler
    // takes a control that is not there yet as nothing to do.
    QLabel* Label7 = nullptr;
    QComboBox* cbLevel = nullptr;
    QLabel* lScore = nullptr;
    QLabel* lPoints = nullptr;
    QFrame* pSurface = nullptr;
    QFrame* ligneVert = nullptr;
    QFrame* ligneHor = nullptr;
    TPaintBox* pbSurface = nullptr;
    QPushButton* btStart = nullptr;
    QPushButton* btStop = nullptr;
    QPushButton* btQuit = nullptr;
    QTimer* Timer = nullptr;
    QTimer* TimerTps = nullptr;

    // The flags and enabled states of the trial cycle.
    GameFrameState& MutableFrameState() { return m_state; }
    // Buttons and selector enabled as the state says.
    void ApplyControls();
    // Every timer of the trial off (Stop, the end of a trial, a close, a
    // show); a game with timers of its own stops them too.
    virtual void StopTimers();
    // Timer, and TimerTps when the game has one; a game whose step period
    // is a setting sets Timer's interval first.
    virtual void StartTimers();

    // Whether the frame's constructor has made every control above: until
    // then its handlers do nothing (a game window checks its own controls).
    bool FrameBuilt() const { return m_frameBuilt; }

private:
    void PlaceCross();
    // LoadLevel for the level chosen in cbLevel, then the controls as the
    // state and LevelPlayable say, whether the level loaded or not.
    void LoadChosenLevel();

    GameFrameState m_state;
    TAcqCgPodo* m_acquisition = nullptr;
    double m_recordCmPerUnit = 0.0; // of the trial being recorded
    bool m_frameBuilt = false;
};
