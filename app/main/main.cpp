// Program entry: module start-up, then the entry sequence.

#include "AcqCgPodo.h"
#include "AppError.h"
#include "Application.h"
#include "Data.h"
#include "Define.h"
#include "EntrySequence.h"
#include "GameModules.h"
#include "MessageTable.h"
#include "Messages.h"
#include "Setup.h"
#include "SteplinkDriver.h"
#include "clock/TfmClock.h"
#include "clock/TfmClockParam.h"
#include "hoop/TfmHoolaHoop.h"
#include "hoop/TfmHoolaHoopParam.h"
#include "pacman/TfmPacMan.h"
#include "pacman/TfmPacManParam.h"
#include "pingpong/TfmPingPong.h"
#include "pingpong/TfmPingPongParam.h"
#include "target/TfmTarget.h"
#include "target/TfmTargetParam.h"

#include <QDir>

namespace {

// The games of this installation; the main window creates their windows.
void RegisterGames()
{
    RegisterGameModule({GameType::PingPong,
                        [](QWidget* parent) -> QDialog* { return new TfmPingPongParam(parent); },
                        [](QWidget* parent) -> QDialog* { return CreatePingPongWindow(parent); }});
    RegisterGameModule({GameType::Clock,
                        [](QWidget* parent) -> QDialog* { return new TfmClockParam(parent); },
                        [](QWidget* parent) -> QDialog* { return CreateClockWindow(parent); }});
    RegisterGameModule({GameType::Target,
                        [](QWidget* parent) -> QDialog* { return new TfmTargetParam(parent); },
                        [](QWidget* parent) -> QDialog* { return CreateTargetWindow(parent); }});
    RegisterGameModule({GameType::HulaHoop,
                        [](QWidget* parent) -> QDialog* { return new TfmHoolaHoopParam(parent); },
                        [](QWidget* parent) -> QDialog* { return CreateHoolaHoopWindow(parent); }});
    RegisterGameModule({GameType::PacMan,
                        [](QWidget* parent) -> QDialog* { return new TfmPacManParam(parent); },
                        [](QWidget* parent) -> QDialog* { return CreatePacManWindow(parent); }});
}

} // namespace

int main(int argc, char* argv[])
{
    VelunorApplication app(argc, argv);
    InstallMessageBoxPresenter();

    // One instance per account: a second start hands over to the running one
    // before the module start-up, which would recreate the start-up log the
    // running instance writes.
    InstanceLocks locks;
    if (!locks.acquire())
        return locks.failed() ? 1 : 0;

    // Module start-up, in the order the modules depend on each other: the
    // acquisition thread exists (paused) before the configuration module
    // reads its files.
    AcqThreadModuleStart();
    const QString programDir = QCoreApplication::applicationDirPath();
    InstallationSearch search;
    search.explicitDir = ExplicitInstallationFolder(QCoreApplication::arguments());
    search.programDir = programDir;
    const QString installDir = FindInstallationFolder(search);
    if (installDir.isEmpty()) {
        ShowMessage(Msg::tr(Msg::NoInstallationFolder), MessageKind::Error);
        AcqThreadModuleEnd();
        return 1;
    }
    // Before anything of the installation is written.
    RestrictNewFiles(installDir);
    // A new, empty installation folder gets its INI files and empty tables
    // before they are read; its first user is asked for further on.
    if (!IsInstallationFolder(installDir) &&
        QDir(installDir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        try {
            SetupInstallation(installDir);
        } catch (const AppError& error) {
            ShowMessage(error.message(), MessageKind::Error);
            AcqThreadModuleEnd();
            return 1;
        }
    }
    DefineModuleStart(installDir, programDir);
    DataModuleStart();
    QGuiApplication::setApplicationName(MiradoBranding ? QStringLiteral("Mirado")
                                                       : QStringLiteral("Velunor"));

    int exitCode = 0;
    if (!LoadSteplinkDriver(ProgramPath)) {
        exitCode = 1; // same end as a fatal driver error
    } else {
        RegisterGames();
        exitCode = RunEntrySequence(app, locks);
    }

    // Module shutdown in reverse order: the acquisition thread last.
    AcqThreadModuleEnd();
    return exitCode;
}
