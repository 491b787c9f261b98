// Helper of tst_serverfaults: a workstation program at the end of a trial.
// It opens the data module of an installation (which sends trials kept
// earlier) and prints "ready"; at a line on its standard input (the trial
// ends) it stores one trial of PATIENT with 200 samples as a game window
// does, and prints "stored" or "kept" once the program would show its
// message. With "hold" it then waits to be killed.
//
//   trial_keeper INSTALLATION_DIR PATIENT SCORE [hold]

#include "Data.h"
#include "AppError.h"
#include "Define.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4 || args.size() > 5)
        return 2;
    DefineReset();
    ExePath = args[1] + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String("Config/");
    ReadProgramIni();
    TF_Data data;
    if (data.EndRequested())
        return 1;
    SwayTrace samples;
    for (int i = 0; i < 200; ++i)
        samples.push_back({std::int32_t(i * 20), float(i) * 0.5f, float(-i) * 0.25f});
    const QVariantMap row{
        {QStringLiteral("DATE_JEU"), QStringLiteral("03/04/2026")},
        {QStringLiteral("TIME"), QStringLiteral("10:11:12")},
        {QStringLiteral("FK_PAT"), args[2].toInt()},
        {QStringLiteral("TYPE"), 1},
        {QStringLiteral("NIVEAU"), QStringLiteral("Kept")},
        {QStringLiteral("SCORE"), args[3]},
    };
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 1;
    try {
        const auto stored = data.StoreTrial(row, samples, 0.0);
        std::printf("%s\n", stored == TF_Data::TrialStored::Queued ? "kept" : "stored");
    } catch (const AppError& error) {
        std::printf("failed: %s\n", qPrintable(error.message()));
        return 1;
    }
    std::fflush(stdout);
    if (args.size() > 4)
        for (;;)
            QThread::sleep(1);
    return 0;
}
