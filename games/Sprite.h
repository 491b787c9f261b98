#pragma once
// What a game's rules hold of a picture on the playfield; the window paints
// it. Coordinates are playfield pixels, origin top-left.

#include "Define.h"
#include "SurfaceMapping.h"

#include <QRect>
#include <QString>
#include <cstdint>

// A box as the hit test sees it: right = left + width, bottom = top +
// height (not QRect's right()).
inline TZone ZoneOf(const QRect& box, std::int32_t mode = 0)
{
    TZone zone;
    zone.X1 = box.x();
    zone.X2 = box.x() + box.width();
    zone.Y1 = box.y();
    zone.Y2 = box.y() + box.height();
    zone.Mode = mode;
    return zone;
}

struct Sprite
{
    QRect Bounds;    // left, top, width, height
    QString Picture; // picture file name in ConfigPath; empty while none is loaded
    bool Visible = false;

    TZone Zone(std::int32_t mode = 0) const { return ZoneOf(Bounds, mode); }
};

// The number drawn on a ball or a target: an auto-sized bold label the
// window centres on its sprite with the label's size in its font.
struct NumberLabel
{
    QString Caption;
    int FontPoints = 10;
    TColor Color = 0;
    bool Visible = false;
};

// Where a number label of `label` size goes to be centred on `box`:
// integer halves, as an auto-sized label is centred on its sprite.
inline QPoint LabelOrigin(const QRect& box, QSize label)
{
    return QPoint(box.left() + (box.width() - label.width()) / 2,
                  box.top() + (box.height() - label.height()) / 2);
}

// The font size of the numbers on balls and targets of radius `ballSize`:
// the four radii the editors offer have their own, any other gets 10.
int NumberFontPoints(std::int32_t ballSize);

// The picture of a ball or target of colour `color`: "Balle_" + colour word
// + ".bmp", a file of ConfigPath.
QString BallPicture(TColor color);

// Whether the picture `fileName` of ConfigPath (the name compared without
// regard to case) can be drawn: it exists and reads as a picture. A file
// that is there but cannot be read (cut short, not a picture) would give
// the window nothing to draw, so the games refuse it as a missing one.
bool PictureReadable(const QString& fileName);
