#include "clock/TfmClock.h"

#include "clock/ClockLevel.h"
#include "frame/PaintBox.h"
#include "frame/SpritePainting.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>

TfmClock* fmClock = nullptr;

TfmClock* CreateClockWindow(QWidget* parent)
{
    fmClock = new TfmClock(nullptr, parent);
    QObject::connect(fmClock, &QObject::destroyed, [] { fmClock = nullptr; });
    return fmClock;
}

TfmClock::TfmClock(TAcqCgPodo* acquisition, QWidget* parent)
    : TfmGame(ClockFrame, acquisition, parent)
{
    setObjectName(QStringLiteral("fmClock"));
    setWindowTitle(tr("Clock"));
    Label7->setText(tr("Exercise Name :"));
    Label7->adjustSize();
}

QStringList TfmClock::LevelNames() const
{
    return Clock::Configs.Names();
}

void TfmClock::LoadLevel()
{
    // The selected name is looked up in the level list, so the order of
    // the selector never has to match the list's.
    const Clock::TConfig* level = Clock::Configs.At(Clock::Configs.IndexOf(cbLevel->currentText()));
    if (cbLevel->currentIndex() < 0 || !level) {
        m_game.Clear();
        pbSurface->update();
        return;
    }
    // Throws when the target picture is missing: the default error box
    // shows it and the handler that ran LoadLevel stops here.
    pbSurface->update();
    m_game.LoadLevel(*level, pSurface->size());
    ligneHor->setVisible(m_game.GridVisible());
    ligneVert->setVisible(m_game.GridVisible());
    lPoints->setText(m_game.PointsText());
}

QRegion TfmClock::movingParts() const
{
    // The character with its trail and the centre mark: a ball and its
    // number only change when the character touches the ball.
    QRegion parts;
    for (int i = 0; i <= Runner::TrailLength; ++i)
        parts += m_game.Figure(i).Bounds.adjusted(-1, -1, 1, 1);
    parts += m_game.Gun().Bounds.adjusted(-2, -2, 2, 2);
    return parts.translated(-pbSurface->pos());
}

void TfmClock::GameStep()
{
    const QRegion before = movingParts();
    const int touched = m_game.TargetIndex();
    const bool allTouched = m_game.GameStep(SurfaceX, SurfaceY);
    // Only what moved is painted again: the step runs twenty times a
    // second on a maximised window. A touched ball goes and the next one
    // takes the target's picture: then the whole playfield.
    if (m_game.TargetIndex() != touched)
        pbSurface->update();
    else
        pbSurface->update(before + movingParts());
    if (allTouched)
        EndTrial();
}

void TfmClock::SecondsTick()
{
    m_game.SecondsTick();
    lPoints->setText(m_game.PointsText());
}

void TfmClock::PaintSurface(QPainter& painter)
{
    if (!m_game.HasLevel())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);

    for (int k = 1; k <= Clock::MaxBalls; ++k) {
        const Sprite& ball = m_game.Ball(k);
        if (ball.Visible)
            DrawSpritePicture(painter, ball);
    }
    for (int k = 1; k <= Clock::MaxBalls; ++k) {
        const ClockGame::BallNumber& number = m_game.Number(k);
        if (number.Visible)
            DrawNumber(painter, number, m_game.Ball(k).Bounds, pbSurface);
    }

    const Sprite& gun = m_game.Gun();
    if (gun.Visible)
        DrawCentreMark(painter, gun.Bounds);
    DrawRunner(painter, m_game.Player());
    ReportPainted(m_game.Player().Bounds());
}
