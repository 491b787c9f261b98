#include "EntrySequence.h"

#include "Application.h"
#include "Data.h"
#include "Define.h"
#include "InstanceLock.h"
#include "Login.h"
#include "MessageTable.h"
#include "Messages.h"
#include "SiblingWindows.h"
#include "TF_About.h"
#include "TF_Confirm.h"
#include "TfmBalvoroMain.h"
#include "TfmColor.h"
#include "TfmFirstStart.h"
#include "TfmInitPos.h"
#include "TfmLoad.h"

#include <QApplication>
#include <QDir>

namespace {

// A lock that cannot be taken: why, in a message box.
void showLockProblem(const InstanceLock& lock)
{
    if (lock.problem() == InstanceLock::Problem::FolderNotPrivate)
        ShowMessage(Msg::tr(Msg::RuntimeFolderNotPrivate)
                        .arg(QDir::toNativeSeparators(InstanceLock::runtimeFolder())),
                    MessageKind::Error);
    else
        ShowMessage(
            Msg::tr(Msg::InstanceLockFailed).arg(QDir::toNativeSeparators(lock.lockFilePath())),
            MessageKind::Error);
}

void bringMainWindowToFront()
{
    if (!fmBalvoroMain)
        return;
    fmBalvoroMain->showNormal();
    fmBalvoroMain->raise();
    fmBalvoroMain->activateWindow();
}

} // namespace

bool InstanceLocks::acquire()
{
    for (InstanceLock* lock : {&m_velunor, &m_mirado}) {
        if (lock->acquire())
            continue;
        if (lock->problem() != InstanceLock::Problem::None) {
            m_failed = true;
            showLockProblem(*lock);
            return false;
        }
        // A second start brings the running instance to the front.
        InstanceLock::requestActivation(QStringLiteral("Velunor")) ||
            InstanceLock::requestActivation(QStringLiteral("Mirado"));
        return false;
    }
    return true;
}

void InstanceLocks::onActivationRequest(const std::function<void()>& raise)
{
    m_velunor.onActivationRequest(raise);
    m_mirado.onActivationRequest(raise);
}

int RunEntrySequence(VelunorApplication& app, InstanceLocks& locks)
{
    // 1, 2: the two named mutexes, whatever this instance's title.
    if (!locks.acquire())
        return locks.failed() ? 1 : 0;
    locks.onActivationRequest(bringMainWindowToFront);

    // 3: a sibling product of the platform must not run beside us.
    if (SiblingProductRunning()) {
        ShowMessage(Msg::tr(Msg::CloseOtherApplications), MessageKind::Warning);
        return 0;
    }

    // 4, 5: the hourglass and the splash window.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    F_About = new TF_About;
    F_About->show();
    F_About->repaint();
    QCoreApplication::processEvents();
    F_About->ProgressStep(10);

    // 6, 7
    WriteLog(QStringLiteral("44"));
    bool loggedIn = false;
    // An error raised on the way (a level table that cannot be read while an
    // editor builds its list, say) has been shown by the error box; the
    // windows made so far are released below and the program ends.
    const bool created = RunGuarded([&] {
        // An installation without a user yet gets its first one here, or
        // no login could ever be passed.
        if (NeedsFirstUser(ExePath)) {
            TfmFirstStart firstStart(ExePath);
            QApplication::restoreOverrideCursor(); // the dialog waits for a person
            const bool userAdded = firstStart.exec() == QDialog::Accepted;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (!userAdded)
                return;
            WriteLog(QStringLiteral("first user ") + firstStart.CreatedUser());
        }
        F_Data = new TF_Data;
        if (F_Data->EndRequested())
            return;

        // 8: the login, then the windows of the run.
        TfmLogin login(F_Data);
        QApplication::restoreOverrideCursor(); // the login waits for a person
        loggedIn = login.ShowModal() == QDialog::Accepted;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!loggedIn)
            return;
        F_About->ProgressStep(20);
        fmBalvoroMain = new TfmBalvoroMain;
        fmBalvoroMain->ShowAbout = [] {
            F_About->show();
            F_About->raise();
        };
        F_About->ProgressStep(20);
        fmLoad = new TfmLoad(fmBalvoroMain);
        F_About->ProgressStep(20);
        fmColor = new TfmColor(fmBalvoroMain);
        F_About->ProgressStep(10);
        CreateInitPosDialog(nullptr, fmBalvoroMain);
        F_About->ProgressStep(10);
        F_Confirm = new TF_Confirm(fmBalvoroMain);
        F_About->ProgressStep(10);
    });

    // 9: loading is over.
    F_About->LoadingDone();
    QApplication::restoreOverrideCursor();

    // 10: the message loop runs only with a ready device and a main window.
    // A fatal driver error (shown by the main window as it was created)
    // ends the program as a failed start.
    const bool driverFailed = created && fmBalvoroMain && fmBalvoroMain->EndRequested();
    int exitCode = created && !driverFailed ? 0 : 1;
    if (created && DeviceReady && fmBalvoroMain && !driverFailed) {
        QObject::connect(fmBalvoroMain, &TfmBalvoroMain::Closed, &app, &QCoreApplication::quit);
        fmBalvoroMain->show();
        F_About->raise();
        exitCode = app.exec();
    }

    // 11: windows before the data module they are bound to; the locks go
    // with their owner's frame. A main window that never ran its loop has not been
    // closed: the driver it initialised is released here.
    if (fmBalvoroMain)
        fmBalvoroMain->FormClose();
    delete fmBalvoroMain; // owns the picker and the shared dialogs
    fmBalvoroMain = nullptr;
    fmLoad = nullptr;
    fmColor = nullptr;
    F_Confirm = nullptr;
    delete F_About;
    F_About = nullptr;
    delete F_Data;
    F_Data = nullptr;
    return exitCode;
}
