#include "target/TfmTarget.h"

#include "frame/PaintBox.h"
#include "frame/SpritePainting.h"
#include "target/TargetLevel.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <utility>

TfmTarget* fmTarget = nullptr;

TfmTarget* CreateTargetWindow(QWidget* parent)
{
    fmTarget = new TfmTarget(nullptr, parent);
    QObject::connect(fmTarget, &QObject::destroyed, [] { fmTarget = nullptr; });
    return fmTarget;
}

TfmTarget::TfmTarget(TAcqCgPodo* acquisition, QWidget* parent)
    : TfmGame(TargetFrame, acquisition, parent)
{
    setObjectName(QStringLiteral("fmTarget"));
    setWindowTitle(tr("Target"));

    TimerTarget = new QTimer(this);
    TimerTarget->setObjectName(QStringLiteral("TimerTarget"));
    TimerTarget->setSingleShot(true);
    TimerTarget->setTimerType(Qt::PreciseTimer);
    connect(TimerTarget, &QTimer::timeout, this, &TfmTarget::TimerTargetTimer);

    // The cross is placed by the frame; the cells follow the playfield.
    m_game.SetPlayfield(pSurface->size());
}

QStringList TfmTarget::LevelNames() const
{
    return Target::Configs.Names();
}

void TfmTarget::LoadLevel()
{
    // Nothing to lay out before the window is built.
    if (!TimerTarget)
        return;
    // Every layout follows the playfield's size of the moment.
    m_game.SetPlayfield(pSurface->size());
    // A delay still running belongs to the trial laid out before.
    TimerTarget->stop();
    pbSurface->update();
    const Target::TConfig* level =
        Target::Configs.At(Target::Configs.IndexOf(cbLevel->currentText()));
    if (cbLevel->currentIndex() < 0 || !level) {
        m_game.Clear();
        return;
    }
    // Throws when the target picture is missing: the default error box
    // shows it and the handler that ran LoadLevel stops here.
    m_game.LoadLevel(*level, pSurface->size());
    ligneHor->setVisible(m_game.GridVisible());
    ligneVert->setVisible(m_game.GridVisible());
    TimerTarget->setInterval(m_game.TargetDelayMs());
    lPoints->setText(m_game.PointsText());
}

QRegion TfmTarget::movingParts() const
{
    // The character with its trail and the centre mark; a target only
    // changes when the character reaches it, and then the mark does too or
    // the whole playfield is repainted.
    QRegion parts;
    for (int i = 0; i <= Runner::TrailLength; ++i)
        parts += m_game.Figure(i).Bounds.adjusted(-1, -1, 1, 1);
    parts += m_game.Gun().Bounds.adjusted(-2, -2, 2, 2);
    return parts.translated(-pbSurface->pos());
}

// Which target is to be hit and whether it shows: when either changes, a
// target appeared or went.
static std::pair<int, bool> targetOnShow(const TargetGame& game)
{
    const int next = game.NextTarget() + 1;
    return {next, next <= TargetGame::MaxTargets && game.Ball(next).Visible};
}

void TfmTarget::GameStep()
{
    const QRegion before = movingParts();
    const std::pair<int, bool> shownBefore = targetOnShow(m_game);
    const TargetGame::StepResult step = m_game.GameStep(SurfaceX, SurfaceY);
    // Only what moved is painted again: the step runs ten times a second
    // on a maximised window.
    if (targetOnShow(m_game) != shownBefore)
        pbSurface->update();
    else
        pbSurface->update(before + movingParts());
    if (step.StartTimerTarget)
        TimerTarget->start();
    if (step.TrialOver)
        EndTrial();
}

void TfmTarget::TimerTargetTimer()
{
    TimerTarget->stop();
    m_game.TimerTargetTimer();
    pbSurface->update();
}

void TfmTarget::SecondsTick()
{
    m_game.SecondsTick();
    lPoints->setText(m_game.PointsText());
}

void TfmTarget::PaintSurface(QPainter& painter)
{
    if (!m_game.HasLevel())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);

    for (int n = 1; n <= TargetGame::MaxTargets; ++n) {
        const Sprite& target = m_game.Ball(n);
        if (target.Visible)
            DrawSpritePicture(painter, target);
    }
    for (int n = 1; n <= TargetGame::MaxTargets; ++n) {
        const NumberLabel& number = m_game.Number(n);
        if (number.Visible)
            DrawNumber(painter, number, m_game.Ball(n).Bounds, pbSurface);
    }
    const Sprite& gun = m_game.Gun();
    if (gun.Visible)
        DrawCentreMark(painter, gun.Bounds);
    DrawRunner(painter, m_game.Player());
    ReportPainted(m_game.Player().Bounds());
}
