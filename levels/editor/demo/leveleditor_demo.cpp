// Opens the level editor of one game on the database of the installation it
// runs from, as the main window does, and prints that game's level list once
// it is closed:
//
//   leveleditor-demo [clock|target]     (clock when no game is named)
//
// The installation needs its database (balvoro-admin init or demo).

#include "Application.h"
#include "Data.h"
#include "Define.h"
#include "TF_Confirm.h"
#include "TfmColor.h"
#include "clock/TfmClockParam.h"
#include "target/TfmTargetParam.h"

#include <cstdio>
#include <functional>
#include <memory>

namespace {

struct DemoEditor
{
    const char* game;
    int type;
    std::function<TLevelEditor*()> create;
    // The level list as it stands after the editor closed: name and PARAM.
    std::function<void()> printLevels;
};

template <class Config>
void printList(const char* game, const LevelList<Config>& list, QString (*encode)(const Config&))
{
    std::printf("%s levels: %d\n", game, int(list.NbConfigs()));
    for (const Config& level : list.Configs())
        std::printf("  %s: %s\n", qPrintable(level.Name), qPrintable(encode(level)));
}

const DemoEditor editors[] = {
    {"clock", Clock::GameType, [] { return new TfmClockParam; },
     [] { printList("clock", Clock::Configs, Clock::Encode); }},
    {"target", Target::GameType, [] { return new TfmTargetParam; },
     [] { printList("target", Target::Configs, Target::Encode); }},
};

} // namespace

int main(int argc, char* argv[])
{
    VelunorApplication app(argc, argv);
    const QString game = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("clock");
    const DemoEditor* chosen = nullptr;
    for (const DemoEditor& editor : editors) {
        if (game == QLatin1String(editor.game))
            chosen = &editor;
    }
    if (!chosen || argc > 2) {
        std::fprintf(stderr, "usage: leveleditor-demo [clock|target]\n");
        return 2;
    }

    InstallMessageBoxPresenter();
    DefineModuleStart(QCoreApplication::applicationDirPath());
    DataModuleStart();

    int exitCode = 1;
    RunGuarded([&] {
        F_Data = new TF_Data;
        if (F_Data->EndRequested())
            return;
        fmColor = new TfmColor;
        F_Confirm = new TF_Confirm;
        std::unique_ptr<TLevelEditor> editor(chosen->create());
        // What the main window's btParamClick does for the game.
        CurrentGameType = chosen->type;
        F_Data->tParam->SetFilter(QStringLiteral("TYPE=") + QString::number(CurrentGameType));
        editor->exec();
        chosen->printLevels();
        exitCode = 0;
    });
    delete F_Confirm;
    delete fmColor;
    delete F_Data;
    return exitCode;
}
