/*
 * Draws the game state with pictures from the Pictures cache, each one stretched over the box it
 * is given. The character and the centre mark fall back to plain shapes when their files cannot be
 * read, while sprite pictures then draw nothing. DrawRunner goes through every trail index, from
 * TrailLength down to 0, so the figure at index 0 is painted last.
 */
#include "frame/SpritePainting.h"

#include "TfmColor.h"
#include "frame/Pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace {

// The runner and the marker are part of the window: should their files be
// missing from an installation, a plain drawing keeps the game playable.
void drawCharacter(QPainter& painter, const QRect& bounds, bool facingRight)
{
    const QPixmap picture = GamePicture(
        QLatin1String(facingRight ? PictureFile::CharacterRight : PictureFile::CharacterLeft));
    if (!picture.isNull()) {
        painter.drawPixmap(bounds, picture);
        return;
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 200, 0));
    // Fallback: a yellow-orange disc with a black outline, inset one pixel inside the box.
    painter.drawEllipse(bounds.adjusted(1, 1, -1, -1));
}

} // namespace

void DrawSpritePicture(QPainter& painter, const Sprite& sprite)
{
    if (sprite.Picture.isEmpty())
        return;
    const QPixmap picture = GamePicture(sprite.Picture);
    if (!picture.isNull())
        painter.drawPixmap(sprite.Bounds, picture);
}

void DrawNumber(QPainter& painter, const NumberLabel& number, const QRect& on,
                const QWidget* device)
{
    QFont font(QStringLiteral("Lucida Bright"));
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    font.setPointSize(number.FontPoints);
    // The metrics come from the widget painted on, so the label box is sized from the caption's
    // advance and the font height at that device's resolution. drawText then centres the caption
    // inside the box that LabelOrigin places.
    const QFontMetrics metrics(font, device);
    const QSize label(metrics.horizontalAdvance(number.Caption), metrics.height());
    painter.setFont(font);
    painter.setPen(ToQColor(number.Color));
    painter.drawText(QRect(LabelOrigin(on, label), label), Qt::AlignCenter, number.Caption);
}

void DrawCentreMark(QPainter& painter, const QRect& bounds)
{
    const QPixmap picture = GamePicture(QLatin1String(PictureFile::CentreMark));
    if (!picture.isNull()) {
        painter.drawPixmap(bounds, picture);
        return;
    }
    painter.setPen(QPen(QColor(0, 200, 255), 3));
    painter.setBrush(Qt::NoBrush);
    // The inset of 2 keeps most of the 3-pixel pen, which is centred on the ellipse's edge, inside
    // `bounds`.
    painter.drawEllipse(bounds.adjusted(2, 2, -2, -2));
}

void DrawRunner(QPainter& painter, const Runner& runner)
{
    for (int i = Runner::TrailLength; i >= 0; --i) {
        const Runner::Figure& figure = runner.At(i);
        if (figure.Visible)
            drawCharacter(painter, figure.Bounds, figure.Picture == Runner::Facing::Right);
    }
}
