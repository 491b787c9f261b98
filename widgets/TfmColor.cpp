#include "TfmColor.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

TfmColor* fmColor = nullptr;

namespace {

// The system colours a stored colour may name: a value with its top bit set
// (0x80000000 | index, negative as a signed number) stands for the colour
// the desktop gives that element, by the classic index of the Windows
// system colours (COLOR_SCROLLBAR = 0 ... COLOR_MENUBAR = 30), as levels
// and settings written by the first version of the program hold them. Each
// index is taken from the application's palette role that plays the same
// part here.
struct SystemColor
{
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

constexpr QPalette::ColorGroup Active = QPalette::Active;
constexpr QPalette::ColorGroup Disabled = QPalette::Disabled;

constexpr SystemColor SystemColors[] = {
    {Active, QPalette::Midlight},        // 0  COLOR_SCROLLBAR
    {Active, QPalette::Dark},            // 1  COLOR_BACKGROUND (the desktop)
    {Active, QPalette::Highlight},       // 2  COLOR_ACTIVECAPTION
    {Active, QPalette::Mid},             // 3  COLOR_INACTIVECAPTION
    {Active, QPalette::Window},          // 4  COLOR_MENU
    {Active, QPalette::Base},            // 5  COLOR_WINDOW
    {Active, QPalette::Shadow},          // 6  COLOR_WINDOWFRAME
    {Active, QPalette::WindowText},      // 7  COLOR_MENUTEXT
    {Active, QPalette::Text},            // 8  COLOR_WINDOWTEXT
    {Active, QPalette::HighlightedText}, // 9  COLOR_CAPTIONTEXT
    {Active, QPalette::Window},          // 10 COLOR_ACTIVEBORDER
    {Active, QPalette::Window},          // 11 COLOR_INACTIVEBORDER
    {Active, QPalette::Dark},            // 12 COLOR_APPWORKSPACE
    {Active, QPalette::Highlight},       // 13 COLOR_HIGHLIGHT
    {Active, QPalette::HighlightedText}, // 14 COLOR_HIGHLIGHTTEXT
    {Active, QPalette::Button},          // 15 COLOR_BTNFACE
    {Active, QPalette::Dark},            // 16 COLOR_BTNSHADOW
    {Disabled, QPalette::Text},          // 17 COLOR_GRAYTEXT
    {Active, QPalette::ButtonText},      // 18 COLOR_BTNTEXT
    {Active, QPalette::Light},           // 19 COLOR_INACTIVECAPTIONTEXT
    {Active, QPalette::Light},           // 20 COLOR_BTNHIGHLIGHT
    {Active, QPalette::Shadow},          // 21 COLOR_3DDKSHADOW
    {Active, QPalette::Midlight},        // 22 COLOR_3DLIGHT
    {Active, QPalette::ToolTipText},     // 23 COLOR_INFOTEXT
    {Active, QPalette::ToolTipBase},     // 24 COLOR_INFOBK
    {Active, QPalette::Base},            // 25 (no element)
    {Active, QPalette::Link},            // 26 COLOR_HOTLIGHT
    {Active, QPalette::Highlight},       // 27 COLOR_GRADIENTACTIVECAPTION
    {Active, QPalette::Mid},             // 28 COLOR_GRADIENTINACTIVECAPTION
    {Active, QPalette::Highlight},       // 29 COLOR_MENUHILIGHT
    {Active, QPalette::Window},          // 30 COLOR_MENUBAR
};

constexpr TColor SystemColorFlag = 0x80000000u;

} // namespace

QColor ToQColor(TColor color)
{
    if (color & SystemColorFlag) {
        // The index is the low byte, whatever the other bits of a
        // hand-edited value hold; an index beyond the table reads as the
        // window's colour, the background of the boxes that show colours.
        const unsigned index = color & 0xFF;
        const SystemColor system = index < std::size(SystemColors)
                                       ? SystemColors[index]
                                       : SystemColor{Active, QPalette::Base};
        return QGuiApplication::palette().color(system.Group, system.Role);
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color)
{
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

TColorPanel::TColorPanel(int tag, TColor color, QWidget* parent)
    : QFrame(parent), m_tag(tag), m_color(color)
{
    setObjectName(QStringLiteral("pColor%1").arg(tag));
    setFixedSize(33, 33);
    setFrameShape(QFrame::Panel);
    setLineWidth(3);
    setFrameShadow(QFrame::Raised);
    // Its own colour, never the parent's themed background.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    setPalette(palette);
}

void TColorPanel::setPressed(bool pressed)
{
    setFrameShadow(pressed ? QFrame::Sunken : QFrame::Raised);
}

void TColorPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(this);
    QFrame::mousePressEvent(event);
}

TfmColor::TfmColor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmColor"));
    setWindowTitle(tr("Color"));
    setModal(true);

    static constexpr TColor colors[PanelCount] = {16711680, 128, 16711935, 32768, 65535, 255};
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(group);
    for (int tag = 0; tag < PanelCount; ++tag) {
        m_panels[tag] = new TColorPanel(tag, colors[tag], group);
        grid->addWidget(m_panels[tag], tag / 3, tag % 3);
        connect(m_panels[tag], &TColorPanel::clicked, this, &TfmColor::ColorClick);
    }

    auto* btOk = new QPushButton(tr("OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    auto* btCancel = new QPushButton(tr("Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmColor::showEvent(QShowEvent* event)
{
    PickedIndex = -1;
    for (TColorPanel* panel : m_panels)
        panel->setPressed(false);
    QDialog::showEvent(event);
}

void TfmColor::ColorClick(TColorPanel* panel)
{
    if (PickedIndex >= 0 && PickedIndex < PanelCount)
        m_panels[PickedIndex]->setPressed(false);
    PickedIndex = panel->tag();
    PickedColor = panel->color();
    panel->setPressed(true);
}

TfmColor* ColorPicker()
{
    if (!fmColor)
        fmColor = new TfmColor;
    return fmColor;
}
