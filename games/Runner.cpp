/*
 * Moves the runner and its trail over the playfield. Place sets the playfield, mode and speed and
 * centres every figure, and must come before Step. Each Step then shifts the trail, moves figure 0
 * by the absolute or differential rule, keeps the requested offset and holds the figure on the
 * playfield. Zone gives the hit tests the box with that offset, and TouchesDisc adds a centre-over
 * test to IsHit mode 4.
 */
#include "Runner.h"

#include "Define.h"

#include <algorithm>
#include <climits>

namespace {

// Centres a box of `size` on `point` with integer halves.
QRect centredOn(QPoint point, QSize size)
{
    return QRect(QPoint(point.x() - size.width() / 2, point.y() - size.height() / 2), size);
}

int toInt(qint64 value)
{
    // Clamped so that a huge speed gives an extreme offset instead of a wrapped one.
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

} // namespace

Runner::Runner()
{
    for (Figure& figure : m_figures)
        figure.Bounds.setSize(Size);
}

bool Runner::Trails(std::int32_t movement)
{
    return movement == AbsoluteTrailing || movement == DifferentialTrailing;
}

void Runner::Place(QPoint centre, QSize playfield, std::int32_t movement, std::int32_t speed)
{
    m_playfield = playfield;
    m_movement = movement;
    m_speed = speed;
    m_offset = QPoint();
    for (std::size_t i = 0; i < m_figures.size(); ++i) {
        m_figures[i].Bounds = centredOn(centre, Size);
        // Figure 0 is always shown; images 1..4 are shown only in the trailing modes.
        m_figures[i].Visible = i == 0 || Trails(movement);
    }
}

QPointF Runner::Reference() const
{
    const double w = m_playfield.width();
    const double h = m_playfield.height();
    // With no plate count this falls back to the rounded centre: a width of 801 gives 400.5, which
    // rounds to 400.
    if (PlateNbCapX == 0)
        return QPointF(RoundHalfEven(w / 2.0), RoundHalfEven(h / 2.0));
    return QPointF(w * InitX / PlateNbCapX, h * InitY / PlateNbCapX);
}

void Runner::Step(int surfaceX, int surfaceY)
{
    Figure& figure = m_figures[0];
    if (Trails(m_movement)) {
        // Runs from the tail towards the head, so each image copies its neighbour before that
        // neighbour moves. Going the other way would stack every image on figure 0.
        for (int i = TrailLength; i >= 1; --i) {
            Figure& trail = m_figures[std::size_t(i)];
            const Figure& ahead = m_figures[std::size_t(i - 1)];
            trail.Bounds.moveTopLeft(ahead.Bounds.topLeft());
            trail.Picture = ahead.Picture;
        }
    }

    const int w = figure.Bounds.width();
    const int h = figure.Bounds.height();
    // 64 bits: a level's speed is any 32-bit number, and the sums are held
    // to the playfield below.
    const qint64 previousLeft = figure.Bounds.left();
    const qint64 previousTop = figure.Bounds.top();
    qint64 left = previousLeft;
    qint64 top = previousTop;
    switch (m_movement) {
    case Absolute:
    case AbsoluteTrailing:
        left = qint64(surfaceX) - w / 2;
        top = qint64(surfaceY) - h / 2;
        // Outside the trailing modes, image 1 is never moved by Step, so the facing compares
        // against where Place put it.
        figure.Picture = left > m_figures[1].Bounds.left() ? Facing::Right : Facing::Left;
        break;
    case Differential:
    case DifferentialTrailing: {
        const QPointF ref = Reference();
        const double dx = surfaceX - ref.x();
        const double dy = surfaceY - ref.y();
        // A zero difference on an axis leaves that axis, and the picture, unchanged. For example,
        // a reference x of 400, a cursor at 410 and a speed of 5 give left + 5, facing right.
        if (dx > 0) {
            left += m_speed;
            figure.Picture = Facing::Right;
        } else if (dx < 0) {
            left -= m_speed;
            figure.Picture = Facing::Left;
        }
        if (dy < 0)
            top -= m_speed;
        else if (dy > 0)
            top += m_speed;
        break;
    }
    default:
        break;
    }
    // Taken before clamping. A left of 10 moved by a speed of 20 gives an offset x of 20, even
    // though the figure stops at 0.
    m_offset = QPoint(toInt(previousLeft - left), toInt(previousTop - top));

    const qint64 fieldW = m_playfield.width();
    const qint64 fieldH = m_playfield.height();
    if (left + w > fieldW)
        left = fieldW - w;
    if (left <= 0)
        left = 0;
    if (top + h >= fieldH)
        top = fieldH - h;
    // The zero clamps come last, so a playfield smaller than the figure pins it at 0.
    if (top <= 0)
        top = 0;
    figure.Bounds.moveTo(int(left), int(top));
}

TZone Runner::Zone() const
{
    TZone zone = ZoneOf(m_figures[0].Bounds);
    zone.DX = m_offset.x();
    zone.DY = m_offset.y();
    return zone;
}

bool TouchesDisc(TZone sprite, TZone disc)
{
    // Mode 4 is forced whatever mode the caller set.
    disc.Mode = 4;
    if (IsHit(sprite, disc))
        return true;
    // The disc's centre as IsHit takes it: integer halves toward zero.
    const qint64 cx = (qint64(disc.X1) + disc.X2) / 2;
    const qint64 cy = (qint64(disc.Y1) + disc.Y2) / 2;
    return sprite.X1 <= cx && cx <= sprite.X2 && sprite.Y1 <= cy && cy <= sprite.Y2;
}
