#pragma once
class VelunorApplication;

// The program's entry sequence, after the module start-up: single instance,
// sibling products, splash, data module, login, main window and shared
// dialogs, then the message loop when the device is ready. Returns the exit
// code: 1 when an error raised while the windows were created or the driver
// failed fatally as the main window initialised it (either has been shown
// by then), otherwise the message loop's code, or 0 without a loop.
int RunEntrySequence(VelunorApplication& app);
