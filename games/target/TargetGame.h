#pragma once
// The rules of the target game, without widgets: an 8 x 8 grid over the
// playfield, up to 18 numbered targets shown one at a time in their cells,
// the running character steered onto each in turn, optionally back to the
// centre mark between two. TfmTarget owns the timers, feeds GameStep the
// mapped cursor on each sampling tick and SecondsTick on each seconds tick,
// and paints what this class holds; a test plays a whole trial by calling
// the same methods.
//
// The delay before the next target is the window's one-shot TimerTarget.
// Time never passes in here: a step that starts the delay reports it
// (StepResult::StartTimerTarget, interval TargetDelayMs()), the next
// target waits as pending, and the window's timer shows it by calling
// TimerTargetTimer. A delay of 0 shows the next target at once.
//
//   target n visible --hit--> Center? --no--> delay --TimerTarget--> n + 1 visible
//                                 \--yes--> return to the mark --reached--> delay
//   the hit of the last target ends the trial (no return needed)
//
// Nothing in GameStep allocates or touches a file.

#include "Runner.h"
#include "Sprite.h"
#include "target/TargetLevel.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

class TargetGame
{
public:
    static constexpr QSize GunSize{33, 33};
    static constexpr int MaxTargets = Target::MaxTargets;
    static constexpr int GridSide = Target::GridSide;
    // The centre mark is tested as a box, the character's previous box
    // against it (IsHit mode 2).
    static constexpr std::int32_t GunTest = 2;

    using Facing = Runner::Facing;
    using Character = Runner::Figure;

    // Tells whether a picture file (a name in ConfigPath) can be drawn: it
    // exists and reads as a picture.
    using PictureCheck = std::function<bool(const QString& fileName)>;

    struct StepResult
    {
        // The last target was hit (or the level has none): the window runs
        // EndTrial with TYPE 2 and PointsText() as SCORE.
        bool TrialOver = false;
        // Start TimerTarget (one-shot, TargetDelayMs()); when it fires, call
        // TimerTargetTimer.
        bool StartTimerTarget = false;
    };

    TargetGame();

    // Default: PictureReadable (the file exists in ConfigPath, its name
    // compared without regard to case, and reads as a picture).
    void SetPictureCheck(PictureCheck check);

    // The playfield's size, and with it the cell centres ColCentres and
    // RowCentres: at creation and after every resize.
    void SetPlayfield(QSize playfield);
    QSize Playfield() const { return m_playfield; }
    const std::array<int, GridSide>& ColCentres() const { return m_colCentres; }
    const std::array<int, GridSide>& RowCentres() const { return m_rowCentres; }

    // Lays the playfield of `playfield` size out for `level` and resets the
    // trial: targets sized and hidden, target 1 shown, the character and
    // the centre mark on the cross, the counter at 0, no delay pending.
    // Throws AppError (the level stays unplayable, GameStep does nothing)
    // when the target picture is missing or unreadable.
    void LoadLevel(const Target::TConfig& level, QSize playfield);
    // Forgets the level (no level selected).
    void Clear();

    // Places and shows the target whose grid code is `code` ("z1".."z9",
    // "10".."18"), found on cell boundaries only; a code no cell holds
    // shows nothing. A target that would reach past an edge is pushed
    // inside the playfield.
    void ShowTarget(const QString& code);

    // One step with the surface cursor (SurfaceX, SurfaceY already mapped).
    StepResult GameStep(int surfaceX, int surfaceY);
    // TimerTarget fired: shows the pending target. Also after Stop, as the
    // timer is not stopped with the trial.
    void TimerTargetTimer();
    // The seconds timer: the counter shows the elapsed seconds.
    void SecondsTick();

    bool HasLevel() const { return m_hasLevel; }
    const Target::TConfig& Level() const { return m_level; }

    int Points() const { return m_points; }
    QString PointsText() const { return QString::number(m_points); }

    int TargetCount() const { return m_targetCount; }
    // Targets hit so far; the target to hit next is NextTarget() + 1.
    int NextTarget() const { return m_nextTarget; }
    bool ReturnPending() const { return m_returnPending; }
    bool TrialOver() const { return m_over; }
    // TimerTarget's interval: BallTime seconds, 0 for none.
    int TargetDelayMs() const { return m_delayMs; }
    // The target a running delay will show; 0 when none waits.
    int PendingTarget() const { return m_pendingTarget; }

    // Targets (imBalle_nn) and their numbers (lChiffre_nn) by number n = 1..18.
    const Sprite& Ball(int n) const { return m_targets.at(std::size_t(n - 1)); }
    const NumberLabel& Number(int n) const { return m_numbers.at(std::size_t(n - 1)); }
    const Sprite& Gun() const { return m_gun; }
    // 0 is the character, 1..4 its trail (most recent first).
    const Character& Figure(int i) const { return m_runner.At(i); }
    const Runner& Player() const { return m_runner; }
    // The crossing of the centre lines.
    QPoint Cross() const { return QPoint(m_playfield.width() / 2, m_playfield.height() / 2); }
    bool GridVisible() const { return m_gridVisible; }

private:
    // Shows target `number` now, or when TimerTarget fires.
    bool startDelay(int number);

    PictureCheck m_pictureExists;

    bool m_hasLevel = false;
    Target::TConfig m_level;
    QSize m_playfield;
    std::array<int, GridSide> m_colCentres{};
    std::array<int, GridSide> m_rowCentres{};

    std::array<Sprite, MaxTargets> m_targets;
    std::array<NumberLabel, MaxTargets> m_numbers;
    Runner m_runner;
    Sprite m_gun;
    bool m_gridVisible = false;

    int m_targetCount = 0;
    int m_nextTarget = 0;
    bool m_returnPending = false;
    bool m_over = false;
    int m_delayMs = 0;
    int m_pendingTarget = 0;
    int m_points = 0;
};
