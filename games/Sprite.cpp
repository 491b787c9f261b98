#include "Sprite.h"

#include "FileNames.h"

#include <QFileInfo>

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

bool PictureInConfig(const QString& fileName)
{
    return QFileInfo(ResolveFileName(ConfigPath, fileName)).isFile();
}
