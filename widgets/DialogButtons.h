#pragma once
// Which button Enter presses, the same in every dialog with a Yes / No or
// OK / Cancel pair: the push button that has the keyboard focus, and the
// dialog's default button while the focus is on any other control (or has
// not been moved). A therapist who tabs to No and presses Enter answers No.

#include <initializer_list>

class QPushButton;

// `defaultButton` answers Enter unless another of the dialog's push buttons,
// all listed in `otherButtons`, has the focus. Return and the keypad's Enter
// alike; Space presses the focused button as always.
void SetDialogButtons(QPushButton* defaultButton, std::initializer_list<QPushButton*> otherButtons);
