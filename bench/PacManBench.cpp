// The pac-man game's line of bench_games:
//
//   pacman: step_ns=.. paint_ms=.. period_mean_ms=.. period_p99_dev_ms=.. cpu_pct=..
//           latency_ms_p50=.. latency_ms_p99=.. limit_ms=..
//
// step_ns: the mean cost of one PacManGame::GameStep on the demo labyrinth,
//   the cursor leaning another way every few cells (blocks of steps are
//   timed, so the clock readings stay out of the figure).
// paint_ms: the mean cost of painting TfmPacMan's panel into an image: the
//   labyrinth from the memory image and the pac-man on top.
// period_mean_ms, period_p99_dev_ms: the step timer of a running trial at
//   speed factor 10 (a 30 ms period) over 10 seconds, the CoG going round
//   through a real acquisition thread so that the pac-man moves and eats:
//   the mean period, and the 99th percentile of its distance from 30 ms.
// cpu_pct: the process's CPU time over the same 10 seconds of wall time, in
//   percent of one core: what a running trial costs the clinic's computer.
// latency_ms_p50, latency_ms_p99, limit_ms: from a datagram of the
//   simulated platform to the picture (GameLatency.h), the CoG leaning left
//   and right by turns. The painted pac-man cannot show a sample: the lean
//   only sets the direction it wishes, which it takes at the next cell (up
//   to 16 steps later) if no wall is in the way. The delay runs therefore
//   to the first paint after the step that consumed the sample, the step
//   whose cursor is the one the sample maps to. limit_ms is the
//   acquisition period, the step period and one 60 Hz frame.
//
// "--picture-pacman FILE" saves the painted panel.

#include "AcqCgPodo.h"
#include "Define.h"
#include "GameFrame.h"
#include "GameLatency.h"
#include "SteplinkDriver.h"
#include "SurfaceMapping.h"
#include "pacman/PacManGame.h"
#include "pacman/PacManLevel.h"
#include "pacman/TfmPacMan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double Rest = 24.0;
constexpr int Range = 12;
constexpr int Sensors = 48;

const QStringList DemoMaze = {
    "#######################", "#     #    !    #     #", "# ### # ####### # ### #",
    "# #       ###       # #", "# # # ###     ### # # #", "#   #   # # # #   #   #",
    "  # # #   # #   # # #  ", "  # # #   # #   # # #  ", "#   #   # # # #   #   #",
    "# # # ###     ### # # #", "# #       ###       # #", "# ### # ####### # ### #",
    "#     #    !    #     #", "#######################",
};

PacMan::TConfig benchLevel(const QString& mazeFile)
{
    PacMan::TConfig level;
    level.Name = QStringLiteral("Bench");
    level.MazeFile = mazeFile;
    level.AcqTime = 5; // the minute timer stays out of the 10 seconds
    level.Speed = 10;
    return level;
}

double stepNs(const PacMan::CellMap& maze)
{
    PlateNbCapX = Sensors;
    InitX = InitY = Rest;
    PacManCoefX = PacManCoefY = 10;
    PacManGame game;
    game.LoadLevel(benchLevel(QString()), maze);
    const QPoint centre(PacManGame::PanelSize.width() / 2, PacManGame::PanelSize.height() / 2);
    const QPoint leans[] = {{60, 5}, {-3, 60}, {-60, -8}, {4, -60}, {60, 60}, {-45, 10}};
    constexpr long Block = 40'000;
    constexpr int Blocks = 50;
    double ns = 0.0;
    long steps = 0;
    int lean = 0;
    for (int b = 0; b < Blocks; ++b) {
        const auto begin = SteadyClock::now();
        for (long i = 0; i < Block; ++i) {
            if (i % 48 == 0)
                lean = (lean + 1) % int(std::size(leans));
            const QPoint cursor = centre + leans[lean];
            game.GameStep(cursor.x(), cursor.y());
        }
        ns += std::chrono::duration<double, std::nano>(SteadyClock::now() - begin).count();
        steps += Block;
    }
    return ns / double(steps);
}

QElapsedTimer plateClock;

std::int32_t plateStart()
{
    return 0;
}
std::int32_t plateStop()
{
    return 0;
}
// The CoG goes round a circle about the rest position, once in 3 seconds:
// the lean's dominant side changes, and the pac-man turns where it can.
std::int32_t plateRead(float* x, float* y, float* third, float* fourth)
{
    const double turn = double(plateClock.elapsed()) / 3000.0 * 2.0 * M_PI;
    *x = float(Rest + 3.0 * std::cos(turn));
    *y = float(Rest + 3.0 * std::sin(turn));
    *third = 0.0f;
    *fourth = 0.0f;
    return 0;
}

void processEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double processCpuMs()
{
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

bool BenchPacMan(const LatencyPlate& simulated)
{
    QTemporaryDir folder;
    QByteArray text;
    for (const QString& row : DemoMaze)
        text += row.toLatin1() + "\r\n";
    const QString mazeFile = folder.filePath(QStringLiteral("Tab1.lab"));
    {
        QFile file(mazeFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            std::fprintf(stderr, "bench_games: cannot write %s\n", qPrintable(mazeFile));
            return false;
        }
    }
    const double step = stepNs(PacMan::LabyrinthFile::Parse(text));

    CurrentGameType = PacMan::GameType;
    DeltaX = DeltaY = Range;
    InitX = InitY = Rest;
    PlateNbCapX = Sensors;
    PacManCoefX = PacManCoefY = 10;
    // The labyrinth file stays out of the build's installation.
    PacMan::Configs.Rebuild({{QStringLiteral("Bench"), QString(), QString()}},
                            [&](const LevelRow&, PacMan::TConfig& config, QString*) {
                                config = benchLevel(mazeFile);
                                return true;
                            });

    SteplinkApi plate;
    plate.SLStartAcqContinue = plateStart;
    plate.SLReadPodoCG = plateRead;
    plate.SLStopAcqContinue = plateStop;
    plateClock.start();
    TAcqCgPodo acquisition(&plate);
    acquisition.SetPeriod(20); // as the main window sets it

    TfmPacMan window(&acquisition);
    window.show();
    processEventsFor(300);
    auto* panel = window.findChild<QFrame*>(QStringLiteral("pSurface"));
    auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer"));
    auto* start = window.findChild<QPushButton*>(QStringLiteral("btStart"));
    auto* stop = window.findChild<QPushButton*>(QStringLiteral("btStop"));
    if (!panel || !timer || !start || !stop || !window.Game().HasLevel()) {
        std::fprintf(stderr, "bench_games: the pac-man window has no level\n");
        return false;
    }

    start->click();
    if (window.FrameState().Phase() != FramePhase::Running || timer->interval() != 30) {
        std::fprintf(stderr, "bench_games: the pac-man trial did not start at 30 ms\n");
        return false;
    }
    // A few steps so that the pac-man is drawn, then the painting alone.
    processEventsFor(200);
    timer->stop();
    QImage image(panel->size(), QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 5; ++i)
        panel->render(&image);
    constexpr int paints = 300;
    QElapsedTimer painting;
    painting.start();
    for (int i = 0; i < paints; ++i)
        panel->render(&image);
    const double paintMs = double(painting.nsecsElapsed()) / 1e6 / paints;
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype pictureArg = arguments.indexOf(QStringLiteral("--picture-pacman"));
    if (pictureArg > 0 && pictureArg + 1 < arguments.size())
        image.save(arguments.at(pictureArg + 1));

    // The running trial for 10 seconds of wall time.
    std::vector<qint64> ticks;
    ticks.reserve(500);
    QElapsedTimer clock;
    QObject::connect(timer, &QTimer::timeout, [&] { ticks.push_back(clock.nsecsElapsed()); });
    const int pointsBefore = window.Game().Points();
    timer->start();
    clock.start();
    const double cpuStart = processCpuMs();
    processEventsFor(10'000);
    const double cpuMs = processCpuMs() - cpuStart;
    const double wallMs = double(clock.nsecsElapsed()) / 1e6;
    const bool stillRunning = window.FrameState().Phase() == FramePhase::Running;
    const int eaten = window.Game().Points() - pointsBefore;
    stop->click();
    window.hide();
    acquisition.Shutdown();
    if (!stillRunning || ticks.size() < 3 || eaten <= 0) {
        std::fprintf(stderr,
                     "bench_games: the pac-man trial ended or stood still (%zu steps, %d "
                     "points)\n",
                     ticks.size(), eaten);
        return false;
    }

    const double interval = timer->interval();
    std::vector<double> periods, deviations;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        periods.push_back(double(ticks[i] - ticks[i - 1]) / 1e6);
        deviations.push_back(std::abs(periods.back() - interval));
    }
    double sum = 0.0;
    for (const double p : periods)
        sum += p;
    std::sort(deviations.begin(), deviations.end());
    const double p99 = deviations[std::min(deviations.size() - 1,
                                           std::size_t(std::ceil(deviations.size() * 0.99)) - 1)];


    // The step that consumed the sample has the cursor the sample maps to.
    LatencyFigures latency;
    {
        TfmPacMan latencyWindow;
        latencyWindow.show();
        processEventsFor(300);
        const auto stepped = [](const QRect&, QPoint cursor) {
            return SurfaceX == cursor.x() && SurfaceY == cursor.y();
        };
        const bool measured =
            MeasureLatency(latencyWindow, simulated, QPointF(Rest - Range / 3.0, Rest),
                           QPointF(Rest + Range / 3.0, Rest), stepped, "pacman", latency);
        latencyWindow.hide();
        if (!measured)
            return false;
    }

    std::printf("pacman: step_ns=%.1f paint_ms=%.3f period_mean_ms=%.3f period_p99_dev_ms=%.3f "
                "cpu_pct=%.2f latency_ms_p50=%.1f latency_ms_p99=%.1f limit_ms=%.1f\n",
                step, paintMs, sum / double(periods.size()), p99, 100.0 * cpuMs / wallMs,
                latency.p50Ms, latency.p99Ms, latency.limitMs);
    PacMan::Configs.Clear();
    return true;
}
