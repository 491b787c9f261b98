/*
 * Reads bitmaps by name from the configuration folder and keeps each one in a cache that lasts for
 * the whole process, so drawing a picture again reuses the loaded pixmap. GamePicture and
 * OpaqueGamePicture both go through loadPicture, and only the transparent route passes the image
 * through TransparentByCorner first. A file that cannot be read is not cached. ForgetGamePictures
 * empties the cache, so the next call reads the files again.
 */
#include "Pictures.h"

#include "Define.h"
#include "FileNames.h"

#include <QHash>
#include <QImage>

namespace {
QHash<QString, QPixmap>& pictures()
{
    static QHash<QString, QPixmap> cache;
    return cache;
}
} // namespace

QImage TransparentByCorner(const QImage& image)
{
    if (image.isNull())
        return image;
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to opaque in the key and in each pixel, so only the colour counts. Every
    // match becomes 0, which is fully transparent black.
    const QRgb key = result.pixel(0, result.height() - 1) | 0xFF000000u;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
        }
    }
    return result;
}

namespace {
QPixmap loadPicture(const QString& fileName, bool transparent)
{
    const QString path = ConfigResource(fileName);
    // One file may be kept both ways.
    const QString key = transparent ? path : QStringLiteral("opaque:") + path;
    auto found = pictures().constFind(key);
    if (found != pictures().constEnd())
        return *found;
    const QImage image(path);
    if (image.isNull())
        return QPixmap(); // not kept: the file may be put in place later
    const QPixmap pixmap = QPixmap::fromImage(transparent ? TransparentByCorner(image) : image);
    pictures().insert(key, pixmap);
    return pixmap;
}
} // namespace

QPixmap GamePicture(const QString& fileName)
{
    return loadPicture(fileName, true);
}

QPixmap OpaqueGamePicture(const QString& fileName)
{
    return loadPicture(fileName, false);
}

void ForgetGamePictures()
{
    pictures().clear();
}
