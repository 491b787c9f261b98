#pragma once
// The drawing the clock and the target playfields share: ball and target
// pictures, the numbers centred on them, the centre mark and the running
// character with its trail. Each takes what the game's rules hold and draws
// it in playfield coordinates.

#include "Runner.h"
#include "Sprite.h"

class QPainter;
class QWidget;

// A sprite's picture stretched over its box; nothing while it has none or
// its file cannot be read.
void DrawSpritePicture(QPainter& painter, const Sprite& sprite);

// `number` drawn as an auto-sized bold "Lucida Bright" label in its size
// and colour, centred on `on` with integer halves. `device` is the widget
// painted on (its font metrics size the label).
void DrawNumber(QPainter& painter, const NumberLabel& number, const QRect& on,
                const QWidget* device);

// The centre mark imGun over `bounds`.
void DrawCentreMark(QPainter& painter, const QRect& bounds);

// The character over its trail: the oldest trail image first, the
// character on top; hidden images are not drawn.
void DrawRunner(QPainter& painter, const Runner& runner);
