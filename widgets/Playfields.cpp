/*
 * Keeps a process-wide list of playfield widgets whose background follows BackGround_Color.
 * QPointer entries become null when their widget is destroyed, so each function prunes them before
 * use. Registering paints the current colour at once. ApplyBackgroundColor stores the colour,
 * repaints every listed widget and saves the colour to the program INI.
 */
#include "Playfields.h"

#include "IniFile.h"
#include "MessageTable.h"
#include "Messages.h"
#include "TfmColor.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace {
QList<QPointer<QWidget>>& playfields()
{
    static QList<QPointer<QWidget>> list;
    return list;
}
} // namespace

void PaintPlayfieldBackground(QWidget* playfield, TColor color)
{
    // Without auto-fill, the palette's Window colour would not be painted behind the widget.
    playfield->setAutoFillBackground(true);
    QPalette palette = playfield->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    playfield->setPalette(palette);
    playfield->update();
}

void RegisterPlayfield(QWidget* playfield)
{
    playfields().removeAll(nullptr);
    // The contains check keeps duplicates out, so registering a widget twice only repaints it.
    if (!playfields().contains(playfield))
        playfields().append(playfield);
    PaintPlayfieldBackground(playfield, BackGround_Color);
}

void ForgetPlayfield(QWidget* playfield)
{
    playfields().removeAll(nullptr);
    playfields().removeAll(playfield);
}

void ApplyBackgroundColor(TColor color)
{
    // The global is set before the INI write, so playfields registered later get the new colour
    // even when the file is missing.
    BackGround_Color = color;
    playfields().removeAll(nullptr);
    for (const QPointer<QWidget>& playfield : playfields())
        PaintPlayfieldBackground(playfield, color);

    IniFile ini(ProgramIniPath());
    if (ini.exists()) {
        ini.writeInteger(QLatin1String(Key::BackGroundColor.section),
                         QLatin1String(Key::BackGroundColor.key), int(color));
    } else {
        ShowMessage(Msg::tr(Msg::ConfigProblems) + Msg::tr(Msg::FileMissingLower) + ConfigPath +
                        QLatin1String(FileName::ProgramIni),
                    MessageKind::Warning);
    }
}
