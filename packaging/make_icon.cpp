// make-velunor-icon: draws the program's icon, the platform seen from above
// with a patient's sway path on it (the picture of the About box, without
// its words), as PNG files of the sizes the desktop's icon theme asks for:
//   make-velunor-icon OUTPUT_DIR SIZE...  ->  OUTPUT_DIR/SIZExSIZE/velunor.png

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

namespace {

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 256.0, size / 256.0);

    const QColor accent(60, 200, 170);
    const QColor sway(230, 70, 60);
    // The platform: a dark rounded plate with a teal rim and its grid.
    const QRectF plate(12, 12, 232, 232);
    painter.setPen(QPen(accent, 10));
    painter.setBrush(QColor(24, 30, 36));
    painter.drawRoundedRect(plate, 36, 36);
    painter.setPen(QPen(accent.darker(160), 3, Qt::DotLine));
    for (int i = 1; i < 4; ++i) {
        const double at = plate.left() + plate.width() * i / 4;
        painter.drawLine(QPointF(at, plate.top() + 24), QPointF(at, plate.bottom() - 24));
        painter.drawLine(QPointF(plate.left() + 24, at), QPointF(plate.right() - 24, at));
    }
    // The sway path: the About picture's turning Lissajous figure.
    QPainterPath path;
    const QPointF centre = plate.center();
    for (int i = 0; i <= 720; ++i) {
        const double t = i * M_PI / 180.0;
        const QPointF p(centre.x() + 78 * std::sin(1.0 * t) * std::cos(0.13 * t),
                        centre.y() + 62 * std::sin(2.0 * t + 0.4) * std::cos(0.07 * t));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(sway, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(sway);
    painter.drawEllipse(centre, 18, 18);
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-velunor-icon OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "make-velunor-icon: bad size %s\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1").arg(size);
        if (!dir.mkpath(folder) || !drawIcon(size).save(dir.filePath(folder + QStringLiteral("/velunor.png"))))
            return 1;
    }
    return 0;
}
