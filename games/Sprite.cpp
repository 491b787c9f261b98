/*
 * Provides number font sizes, ball picture names and a picture check that the games share.
 */
#include "Sprite.h"

#include "FileNames.h"

#include <QFileInfo>
#include <QImageReader>

int NumberFontPoints(std::int32_t ballSize)
{
    switch (ballSize) {
    case 20:
        return 10;
    case 30:
        return 13;
    case 40:
        return 16;
    case 50:
        return 20;
    default:
        return 10;
    }
}

QString BallPicture(TColor color)
{
    return QStringLiteral("Balle_") + ColorToName(color) + QStringLiteral(".bmp");
}

bool PictureReadable(const QString& fileName)
{
    const QString path = ConfigResource(fileName);
    // A missing path or a directory fails before any read.
    if (!QFileInfo(path).isFile())
        return false;
    // Read in full: a header that looks right says nothing of the rest.
    QImageReader reader(path);
    return !reader.read().isNull();
}
