#pragma once
// A small picture as a bitmap file holds it, for the level pictures the
// games read from Config/.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

inline QByteArray TestBitmap(QSize size = QSize(40, 40))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}
