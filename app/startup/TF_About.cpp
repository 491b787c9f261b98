/*
 * An about box that doubles as the loading screen. FormCreate draws one product picture per
 * branding and shows the program version, the Steplink version and the plate name from the device
 * INI file, above a progress bar and a waiting text. Startup code adds to the bar through
 * ProgressStep and reads it through Progress. LoadingDone then replaces the bar and the text with
 * an Ok button that only hides the dialog. MiradoBranding chooses the title, the visible picture
 * and the palette, and also sets the application name.
 */
#include "TF_About.h"

#include "Define.h"
#include "IniFile.h"
#include "SteplinkDriver.h"
#include "Version.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

// Null at start; nothing in this file assigns it.
TF_About* F_About = nullptr;

QString TF_About::ApplicationTitle()
{
    // Read on every call, so the title follows MiradoBranding as it stands at that moment.
    return MiradoBranding ? QStringLiteral("Mirado") : QStringLiteral("Velunor");
}

// Our product pictures, drawn rather than shipped: a platform seen from
// above with a patient's sway path on it, and the product name.
QPixmap TF_About::ProductPicture(bool mirado)
{
    // 600 wide to match the dialog's fixed width; its 400 pixels of height leave 115 of the
    // dialog's 515 for the rows below.
    QPixmap picture(600, 400);
    const QColor background = mirado ? QColor(235, 242, 248) : Qt::black;
    const QColor accent = mirado ? QColor(30, 90, 160) : QColor(60, 200, 170);
    const QColor text = mirado ? QColor(20, 40, 70) : Qt::white;
    picture.fill(background);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF plate(60, 70, 240, 240);
    painter.setPen(QPen(accent, 3));
    // lighter(100) returns the colour unchanged, so the Mirado plate has the background's own
    // fill.
    painter.setBrush(background.lighter(mirado ? 100 : 180));
    painter.drawRoundedRect(plate, 18, 18);
    painter.setPen(QPen(accent.darker(130), 1, Qt::DotLine));
    // Seven lines each way divide the 240-pixel plate into eighths, one every 30 pixels (i = 1
    // gives x = 90). They are inset by 8 so they stop short of the rounded corners.
    for (int i = 1; i < 8; ++i) {
        const double x = plate.left() + plate.width() * i / 8;
        const double y = plate.top() + plate.height() * i / 8;
        painter.drawLine(QPointF(x, plate.top() + 8), QPointF(x, plate.bottom() - 8));
        painter.drawLine(QPointF(plate.left() + 8, y), QPointF(plate.right() - 8, y));
    }
    // A sway path: a slowly turning Lissajous figure around the centre.
    QPainterPath sway;
    const QPointF centre = plate.center();
    // 721 points take t from 0 to 4π, so sin(t) goes round twice. The slow cos(0.13t) and
    // cos(0.07t) factors shrink and vary the swing, which stays within ±70 horizontally and ±55
    // vertically of the centre.
    for (int i = 0; i <= 720; ++i) {
        const double t = i * M_PI / 180.0;
        const QPointF p(centre.x() + 70 * std::sin(1.0 * t) * std::cos(0.13 * t),
                        centre.y() + 55 * std::sin(2.0 * t + 0.4) * std::cos(0.07 * t));
        // The first point opens the path; every later one extends it with a straight segment.
        i == 0 ? sway.moveTo(p) : sway.lineTo(p);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(230, 70, 60), 2.5));
    painter.drawPath(sway);
    painter.setBrush(QColor(230, 70, 60));
    painter.drawEllipse(centre, 7, 7);

    QFont title(QStringLiteral("DejaVu Sans"), 44, QFont::Bold);
    painter.setFont(title);
    painter.setPen(text);
    // The name sits right of the plate, which ends at x = 300, in a box from x = 320 to 590.
    painter.drawText(QRectF(320, 120, 270, 80), Qt::AlignLeft | Qt::AlignVCenter,
                     mirado ? QStringLiteral("Mirado") : QStringLiteral("Velunor"));
    QFont subtitle(QStringLiteral("DejaVu Sans"), 13);
    painter.setFont(subtitle);
    painter.setPen(accent);
    painter.drawText(QRectF(322, 200, 270, 60), Qt::AlignLeft | Qt::TextWordWrap,
                     tr("Balance training on the platform"));
    return picture;
}

// CustomizeWindowHint with only WindowTitleHint gives a title bar without close, minimise or
// maximise buttons, so during loading the dialog offers no way to dismiss it.
TF_About::TF_About(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("F_About"));
    FormCreate();
}

void TF_About::FormCreate()
{
    WriteLog(QStringLiteral("About start"));
    // Fixed at 600 by 515: the 400-pixel picture sits over the info row, the bar, the waiting text
    // and the button.
    setFixedSize(600, 515);

    imVelunor = new QLabel(this);
    imVelunor->setObjectName(QStringLiteral("imVelunor"));
    imMirado = new QLabel(this);
    imMirado->setObjectName(QStringLiteral("imMirado"));
    // VELUNOR_VERSION is joined to "V" at compile time, so it must expand to a string literal.
    lVersion = new QLabel(QStringLiteral("V" VELUNOR_VERSION), this);
    lVersion->setObjectName(QStringLiteral("lVersion"));
    dllVersion = new QLabel(this);
    dllVersion->setObjectName(QStringLiteral("dllVersion"));
    lbPlate = new QLabel(this);
    lbPlate->setObjectName(QStringLiteral("lbPlate"));
    pBar = new QProgressBar(this);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setRange(0, 100);
    pBar->setValue(0);
    labWait = new QLabel(QStringLiteral("Chargement en cours ... Patientez S.V.P."), this);
    labWait->setObjectName(QStringLiteral("labWait"));
    labWait->setAlignment(Qt::AlignCenter);
    btnClose = new QPushButton(tr("&Ok"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Hidden until LoadingDone, so the dialog has no button of its own while loading.
    btnClose->setVisible(false);
    connect(btnClose, &QPushButton::clicked, this, &TF_About::btnCloseClick);

    // The branding: title, picture and background.
    const QString title = ApplicationTitle();
    // The application name, not Qt's display name: that one would be
    // appended to every window caption.
    QApplication::setApplicationName(title);
    // Both pictures are built; visibility alone picks one, and the hidden label takes no room in
    // the layout.
    imVelunor->setPixmap(ProductPicture(false));
    imMirado->setPixmap(ProductPicture(true));
    imVelunor->setVisible(!MiradoBranding);
    imMirado->setVisible(MiradoBranding);
    // The Velunor picture is black, so the dialog around it is painted black with white text.
    // autoFillBackground is needed for the Window colour to be painted at all.
    if (!MiradoBranding) {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::WindowText, Qt::white);
        setPalette(palette);
    }

    dllVersion->setText(QStringLiteral("Steplink V") + SteplinkVersion());
    // The plate label stays empty when the device INI file does not exist.
    const IniFile device(DeviceIniPath());
    lbPlate->setText(device.exists() ? device.readString(QLatin1String(Key::PlateName.section),
                                                         QLatin1String(Key::PlateName.key))
                                     : QString());

    auto* info = new QGridLayout;
    info->addWidget(lVersion, 0, 0);
    info->addWidget(dllVersion, 0, 1, Qt::AlignCenter);
    info->addWidget(lbPlate, 0, 2, Qt::AlignRight);
    auto* below = new QVBoxLayout;
    below->setContentsMargins(12, 4, 12, 8);
    below->addLayout(info);
    below->addWidget(pBar);
    below->addWidget(labWait);
    below->addWidget(btnClose, 0, Qt::AlignCenter);
    // The stretch takes up the fixed height left over once the bar and the waiting text are
    // hidden, keeping the rows at the top.
    below->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imVelunor);
    layout->addWidget(imMirado);
    layout->addLayout(below);

    setWindowTitle(QStringLiteral("A propos de ") + title);
    WriteLog(QStringLiteral("About end"));
}

void TF_About::ProgressStep(int amount)
{
    // Steps add up on the bar's 0 to 100 range set in FormCreate; steps of 30, 30 and 40 reach
    // 100.
    pBar->setValue(pBar->value() + amount);
}

int TF_About::Progress() const
{
    return pBar->value();
}

void TF_About::LoadingDone()
{
    // The button appears while the bar and the waiting text vanish, in the room they leave.
    btnClose->setVisible(true);
    pBar->setVisible(false);
    labWait->setVisible(false);
}

void TF_About::btnCloseClick()
{
    // The dialog is only hidden, not deleted.
    hide();
}
