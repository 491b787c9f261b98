#include "DialogButtons.h"

#include <QPushButton>

void SetDialogButtons(QPushButton* defaultButton, std::initializer_list<QPushButton*> otherButtons)
{
    // An auto-default button presses itself on Enter while it has the focus
    // and hands the default role back when it loses it. A button that is
    // not auto-default passes Enter on to the dialog, which presses the
    // default button: Enter on a focused No would answer Yes.
    defaultButton->setAutoDefault(true);
    defaultButton->setDefault(true);
    for (QPushButton* button : otherButtons) {
        button->setAutoDefault(true);
        button->setDefault(false);
    }
}
