#pragma once
// The running character the clock and the target game steer with the
// surface cursor, and its four-image trail. Both games move it by the same
// rules; each game only says where its centre is, which level drives it,
// and what the character may touch.
//
//   absolute (0, 2)      the character is centred on the cursor; it faces
//                        right when its left edge is right of trail image 1
//   differential (1, 3)  it moves Speed pixels a step on each axis towards
//                        the side of the reference the cursor is on, and
//                        keeps moving while the patient leans
//   trailing (2, 3)      before each step, image k takes the place and the
//                        picture of image k - 1: the trail shows the four
//                        previous positions
//
// After every move the character is held on the playfield. The step offset
// (where it came from, as previous minus current) goes with its zone, so
// that a test of its previous box (IsHit mode 2) sees the step.
//
// Nothing here allocates: Step runs on every sampling tick.

#include "Sprite.h"
#include "SurfaceMapping.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>

class Runner
{
public:
    static constexpr QSize Size{28, 33};
    static constexpr int TrailLength = 4;

    // Values of a level's Movement; any other value leaves the character
    // where it is.
    enum Movement : std::int32_t
    {
        Absolute = 0,
        Differential = 1,
        AbsoluteTrailing = 2,
        DifferentialTrailing = 3
    };

    // The two pictures of the character: Image1 facing right, Image2 left.
    enum class Facing
    {
        Right,
        Left
    };
    struct Figure
    {
        QRect Bounds;
        Facing Picture = Facing::Right;
        bool Visible = false;
    };

    Runner();

    // Whether `movement` shows the trail.
    static bool Trails(std::int32_t movement);

    // A new trial on a playfield of `playfield` size: the character and its
    // trail centred on `centre` (integer halves), the trail shown only in
    // the trailing modes. The character keeps its last picture.
    void Place(QPoint centre, QSize playfield, std::int32_t movement, std::int32_t speed);

    // One step from the surface cursor (SurfaceX, SurfaceY).
    void Step(int surfaceX, int surfaceY);

    // The reference of the differential modes: the initial position placed
    // on the playfield with the plate's sensor count along X (for both
    // axes). Without a plate model (PlateNbCapX 0) it is where the mapping
    // puts the initial position, the playfield's centre.
    QPointF Reference() const;

    // 0 is the character, 1..4 its trail, the most recent first.
    const Figure& At(int i) const { return m_figures[std::size_t(i)]; }
    const QRect& Bounds() const { return m_figures[0].Bounds; }
    // Previous left minus current left, previous top minus current top, as
    // the move asked for it (before the character was held on the
    // playfield).
    QPoint StepOffset() const { return m_offset; }
    // The character's box with the step offset as DX, DY.
    TZone Zone() const;

private:
    std::array<Figure, 1 + TrailLength> m_figures;
    QSize m_playfield;
    std::int32_t m_movement = Absolute;
    std::int32_t m_speed = 0;
    QPoint m_offset;
};


// Whether `sprite` touches the disc of `disc` (the circle inscribed in its
// width, as IsHit mode 4 draws it): a corner of the sprite in the disc
// (IsHit mode 4), or the sprite's box over the disc's centre, edges
// included. The corner rule alone misses a sprite that stands right on a
// disc smaller than itself: every corner then falls outside, and a patient
// standing on a target or on the centre mark would never be counted.
bool TouchesDisc(TZone sprite, TZone disc);
