#pragma once
#include "InstanceLock.h"

#include <functional>

class VelunorApplication;

// Steps 1 and 2 of the entry sequence: the named mutexes "Velunor" and
// "Mirado", held by a running instance whatever its title. The program takes
// them before its module start-up, so that a second start under the same
// account ends before it touches anything of the installation: above all
// the running instance's start-up log, which the configuration module
// recreates.
class InstanceLocks
{
public:
    // Takes both (nothing more once held). False when a running instance
    // holds one: it has been asked to bring its main window to the front,
    // and this start ends quietly. False too when no lock can be taken: a
    // message has said why, and failed() is true.
    bool acquire();
    bool failed() const { return m_failed; }
    void onActivationRequest(const std::function<void()>& raise);

private:
    InstanceLock m_velunor{QStringLiteral("Velunor")};
    InstanceLock m_mirado{QStringLiteral("Mirado")};
    bool m_failed = false;
};

// The program's entry sequence, after the module start-up: single instance
// (`locks`, taken here unless already held), sibling products, splash, data
// module, login, main window and shared dialogs, then the message loop when
// the device is ready. Returns the exit code: 1 when an error raised while
// the windows were created or the driver failed fatally as the main window
// initialised it (either has been shown by then), or when no lock could be
// taken; otherwise the message loop's code, or 0 without a loop.
int RunEntrySequence(VelunorApplication& app, InstanceLocks& locks);
