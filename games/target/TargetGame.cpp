#include "target/TargetGame.h"

#include "AppError.h"
#include "FileNames.h"
#include "GameFrame.h"
#include "MessageTable.h"

#include <QDir>
#include <algorithm>
#include <climits>

// The frame stores the trial under the type the target levels are filtered by.
static_assert(TargetFrame.Type == Target::GameType);

namespace {

// Centres a box of `size` on `point` with integer halves.
QRect centredOn(QPoint point, QSize size)
{
    return QRect(QPoint(point.x() - size.width() / 2, point.y() - size.height() / 2), size);
}

// One coordinate of a target: centred on its cell's centre, then pushed
// inside the playfield when it would start before it or reach past it.
int placeOnAxis(int centre, int size, int field)
{
    qint64 start = qint64(centre) - size / 2;
    if (start < 0)
        start = 0;
    else if (start + size > field)
        start = qint64(field) - size;
    return int(start);
}

// The number of target `code` ("z1" is 1, "18" is 18); 0 for no target.
int numberOf(const QString& code)
{
    if (code.size() != 2 || !code[1].isDigit())
        return 0;
    int number = code[1].digitValue();
    if (code[0] != QLatin1Char('z')) {
        if (!code[0].isDigit())
            return 0;
        number += 10 * code[0].digitValue();
    }
    return number;
}

} // namespace

TargetGame::TargetGame()
{
    m_pictureExists = PictureReadable;
    m_gun.Bounds.setSize(GunSize);
}

void TargetGame::SetPictureCheck(PictureCheck check)
{
    m_pictureExists = std::move(check);
}

void TargetGame::SetPlayfield(QSize playfield)
{
    m_playfield = playfield;
    const qint64 w = playfield.width();
    const qint64 h = playfield.height();
    for (int i = 0; i < GridSide; ++i) {
        m_colCentres[std::size_t(i)] = int(w * i / GridSide + w / (2 * GridSide));
        m_rowCentres[std::size_t(i)] = int(h * i / GridSide + h / (2 * GridSide));
    }
}

void TargetGame::Clear()
{
    m_hasLevel = false;
    m_pendingTarget = 0;
}

void TargetGame::LoadLevel(const Target::TConfig& level, QSize playfield)
{
    // Whatever happens below, no step may run on a half-laid-out level.
    m_hasLevel = false;
    m_pendingTarget = 0;
    SetPlayfield(playfield);

    // A stored level beyond what its editor takes is not played.
    if (const QString problem = Target::Problem(level); !problem.isEmpty())
        throw AppError(Msg::tr(Msg::LevelUnplayable).arg(level.Name, problem));
    const QString picture = BallPicture(level.TargetColor);
    if (!m_pictureExists(picture)) {
        throw AppError(Msg::tr(Msg::FileMissing) +
                       QDir::toNativeSeparators(ResolveFileName(ConfigPath, picture)));
    }
    m_level = level;
    m_targetCount = Target::CountTargets(level.Grid);

    const int side = int(std::clamp<qint64>(2 * qint64(level.BallSize), 0, SurfaceLimit));
    const int points = NumberFontPoints(level.BallSize);
    for (int i = 0; i < MaxTargets; ++i) {
        Sprite& target = m_targets[std::size_t(i)];
        target.Picture = picture;
        target.Bounds.setSize(QSize(side, side));
        target.Visible = false;
        NumberLabel& number = m_numbers[std::size_t(i)];
        number.Caption = QString::number(i + 1);
        number.FontPoints = points;
        number.Color = level.NbColor;
        number.Visible = false;
    }
    m_gridVisible = level.ShowGrid != 0;

    const QPoint cross = Cross();
    m_runner.Place(cross, playfield, level.Movement, level.Speed);
    // A delay longer than the timer can hold waits as long as it can.
    m_delayMs = int(std::clamp<qint64>(qint64(level.BallTime) * 1000, 0, INT_MAX));

    m_returnPending = false;
    m_nextTarget = 0;
    m_over = false;
    m_gun.Visible = false;
    m_gun.Bounds = centredOn(cross, GunSize);
    m_hasLevel = true;
    ShowTarget(Target::CodeOf(1));
    m_points = 0;
}

void TargetGame::ShowTarget(const QString& code)
{
    const int cell = Target::FindCell(m_level.Grid, code);
    // A hand-edited grid may hold codes no target image answers to.
    const int number = numberOf(code);
    if (cell < 0 || number < 1 || number > MaxTargets)
        return;
    const int row = cell / GridSide;
    const int column = cell % GridSide;

    Sprite& target = m_targets[std::size_t(number - 1)];
    const QSize size = target.Bounds.size();
    target.Bounds.moveTo(
        placeOnAxis(m_colCentres[std::size_t(column)], size.width(), m_playfield.width()),
        placeOnAxis(m_rowCentres[std::size_t(row)], size.height(), m_playfield.height()));
    target.Visible = true;
    m_numbers[std::size_t(number - 1)].Visible = true;
}

bool TargetGame::startDelay(int number)
{
    // A delay of 0 would leave the timer inert and the trial without an
    // end: the next target comes at once instead.
    if (m_delayMs <= 0) {
        ShowTarget(Target::CodeOf(number));
        return false;
    }
    m_pendingTarget = number;
    return true;
}

void TargetGame::TimerTargetTimer()
{
    const int number = m_pendingTarget;
    m_pendingTarget = 0;
    if (number > 0)
        ShowTarget(Target::CodeOf(number));
}

TargetGame::StepResult TargetGame::GameStep(int surfaceX, int surfaceY)
{
    StepResult result;
    if (!m_hasLevel || m_over)
        return result;

    m_runner.Step(surfaceX, surfaceY);
    const TZone figure = m_runner.Zone();
    const bool center = m_level.Center != 0;

    // The target to hit next; a hidden one (its delay is running) cannot
    // be hit.
    bool hit = false;
    const int current = m_nextTarget + 1;
    if (!m_returnPending && current <= MaxTargets) {
        Sprite& target = m_targets[std::size_t(current - 1)];
        if (target.Visible && TouchesDisc(figure, target.Zone())) {
            hit = true;
            target.Visible = false;
            m_numbers[std::size_t(current - 1)].Visible = false;
            if (center) {
                m_returnPending = true;
                m_gun.Visible = true;
            }
            ++m_nextTarget;
            if (m_nextTarget < m_targetCount && !center)
                result.StartTimerTarget = startDelay(m_nextTarget + 1);
        }
    }
    if (!hit && center && m_returnPending && m_gun.Visible &&
        IsHit(figure, m_gun.Zone(GunTest))) {
        m_gun.Visible = false;
        m_returnPending = false;
        if (m_nextTarget < m_targetCount)
            result.StartTimerTarget = startDelay(m_nextTarget + 1);
    }

    if (m_nextTarget == m_targetCount) {
        m_over = true;
        result.TrialOver = true;
    }
    return result;
}

void TargetGame::SecondsTick()
{
    if (m_points < INT_MAX)
        ++m_points;
}
