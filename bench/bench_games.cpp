// The games at the size they are played at, one line each:
//
//   clock: step_ns=.. paint_ms=.. period_mean_ms=.. period_p99_dev_ms=.. cpu_pct=.. LATENCY
//   target: step_ns=.. paint_ms=.. period_mean_ms=.. period_p99_dev_ms=.. cpu_pct=.. LATENCY
//   hoop: step_ns=.. score_us=.. paint_ms=.. cpu_pct=.. LATENCY
//   pingpong: step_ns=.. paint_ms=.. period_mean_ms=.. period_p99_dev_ms=..
//             cpu_pct=.. balls_lost=.. LATENCY
//   pacman: step_ns=.. paint_ms=.. period_mean_ms=.. period_p99_dev_ms=.. cpu_pct=.. LATENCY
//           (PacManBench.cpp)
//
// where LATENCY is latency_ms_p50=.. latency_ms_p99=.. limit_ms=..
//
// step_ns: the mean cost of one GameStep of the game's rules on a 1920 x
//   1080 playfield, over whole trials steered by a scripted cursor (blocks
//   of steps are timed, so the clock readings stay out of the figure).
// paint_ms: the mean cost of painting the window's playfield at 1920 x 1080
//   into an image: panel, cross, the balls or the target with their
//   numbers, the character and its trail.
// period_mean_ms, period_p99_dev_ms: the step timer of a running trial in
//   the window over 10 seconds, the window at that size repainting on every
//   step and the CoG coming through a real acquisition thread: the mean
//   period, and the 99th percentile of its distance from the timer's
//   interval.
// cpu_pct: over those 10 seconds, the process's CPU time (user and system,
//   every thread: the trial, its painting, the acquisition) as a share of
//   one core.
//
// latency_ms_p50, latency_ms_p99: what the patient feels, the delay from a
//   lean to the picture (GameLatency.h). In a trial of its own on the
//   program's AcqThread, the simulated platform of the build receives a
//   datagram that moves the CoG, as steplink-pad sends it, 240 times at
//   random phases of the acquisition and step clocks, a third of the range
//   left and right of the rest position by turns; each delay runs to the
//   end of the first paint that shows the element the patient moves where
//   the program's mapping puts that sample: the character (clock, target;
//   absolute movement), the end of the newest ray (hula-hoop), the bat's X
//   (ping-pong). limit_ms: the design limit of that delay, the acquisition
//   period (20 ms) + the window's step period (its Timer's interval) + one
//   60 Hz frame.
//
// hoop step_ns: the mean cost of one HoopGame::GameStep on a 1920 x 1080
//   playfield, over 35-second trials of samples going round the middle.
// hoop score_us: the end of a trial of 350 samples (35 s): the sort by
//   angle and the score.
// hoop paint_ms: the mean cost of painting TfmHoolaHoop's playfield at
//   1920 x 1080 holding 350 rays and their outline.
// hoop cpu_pct: the process's CPU time over at least 10 s of a running
//   hula-hoop trial (rays painted on every step, the CoG going round through
//   a real acquisition thread), in percent of one core.
//
// pingpong: the same figures for PingPongGame::GameStep and TfmPingPong
//   (28 bricks, the step clock at refresh = 30 ms), and cpu_pct: the
//   process's CPU time over the wall time of a game running for 12 seconds,
//   in percent of one core, acquisition thread included. The CoG follows
//   the ball so that the bat meets it; balls_lost counts those it missed
//   all the same (each pause is left out of the periods).
//
// Run it offscreen (QT_QPA_PLATFORM=offscreen, as scripts/bench does);
// "--picture FILE" saves the painted clock playfield ("--target-picture
// FILE" the target's, "--hoop-picture FILE" the hula-hoop's,
// "--pingpong-picture FILE" the ping-pong's), "--verbose" names the steps
// that came more than 3 ms off the interval.

#include "AcqCgPodo.h"
#include "Define.h"
#include "GameFrame.h"
#include "GameLatency.h"
#include "SteplinkDriver.h"
#include "clock/ClockGame.h"
#include "clock/ClockLevel.h"
#include "clock/TfmClock.h"
#include "hoop/HoopGame.h"
#include "hoop/HoopLevel.h"
#include "hoop/TfmHoolaHoop.h"
#include "pingpong/PingPongGame.h"
#include "pingpong/PingPongLevel.h"
#include "pingpong/TfmPingPong.h"
#include "target/TargetGame.h"
#include "target/TargetLevel.h"
#include "target/TfmTarget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include <sys/resource.h>

// The pac-man line (PacManBench.cpp); false when it could not be measured.
bool BenchPacMan(const LatencyPlate& plate);

namespace {

using SteadyClock = std::chrono::steady_clock;

const QSize Playfield(1920, 1080);
// The plate's middle, and the CoG range that reaches the playfield's edge.
constexpr double Rest = 24.0;
constexpr int Range = 12;

constexpr TColor Red = 255;
constexpr TColor Fuchsia = 16711935;

Clock::TConfig benchLevel(Clock::Movement movement, Clock::Layout layout, int balls, bool random,
                          bool center)
{
    Clock::TConfig level;
    level.Name = QStringLiteral("Bench");
    level.Numbers = Clock::IdentityNumbers();
    level.Movement = movement;
    level.TypeJeu = layout;
    level.BallNb = balls;
    level.Random = random;
    level.Center = center;
    level.ShowGrid = true;
    level.BallSize = 40;
    level.Dist = 80;
    level.Speed = 10;
    level.BallColor = Red;
    level.TargetColor = Fuchsia;
    return level;
}

// From `from` to `to` in steps of at most `step` pixels, `to` included.
void walk(std::vector<QPoint>& path, QPoint from, QPoint to, int step)
{
    const int n =
        std::max(1, int(std::ceil(std::hypot(to.x() - from.x(), to.y() - from.y()) / step)));
    for (int i = 1; i <= n; ++i)
        path.push_back(from + (to - from) * i / n);
}

// Out from the centre marker to each ball in turn and back: every lap
// touches the next ball at least once, and returns to the marker between
// balls. The cursor stands off the marker's middle so that the character's
// corner, not its middle, lies on the marker.
std::vector<QPoint> spokes(const ClockGame& game)
{
    const QPoint home = game.Cross() + QPoint(ClockGame::CharacterSize.width() / 2,
                                              ClockGame::CharacterSize.height() / 2);
    std::vector<QPoint> path;
    for (int k = 1; k <= game.BallCount(); ++k) {
        walk(path, home, game.Ball(k).Bounds.center(), 15);
        walk(path, game.Ball(k).Bounds.center(), home, 15);
    }
    return path;
}

double clockStepNs()
{
    PlateNbCapX = 48;
    InitX = InitY = Rest;
    ClockGame game;
    game.SetPictureCheck([](const QString&) { return true; });
    game.SeedRandom(7);

    struct Variant
    {
        Clock::TConfig level;
        long cap; // steps at most; the differential character never reaches the ring this way
    };
    const Variant variants[] = {
        {benchLevel(Clock::Absolute, Clock::Circle, 16, false, true), 1'000'000},
        {benchLevel(Clock::AbsoluteTrailing, Clock::Circle, 8, false, true), 1'000'000},
        {benchLevel(Clock::Absolute, Clock::Front, 5, true, false), 1'000'000},
        {benchLevel(Clock::DifferentialTrailing, Clock::Circle, 12, false, false), 4'000},
    };

    long steps = 0;
    double ns = 0.0;
    for (int trial = 0; trial < 400; ++trial) {
        const Variant& variant = variants[trial % std::size(variants)];
        game.LoadLevel(variant.level, Playfield);
        const std::vector<QPoint> path = spokes(game);
        std::size_t at = 0;
        long n = 0;
        bool over = false;
        const auto begin = SteadyClock::now();
        while (!over && n < variant.cap) {
            over = game.GameStep(path[at].x(), path[at].y());
            if (++at == path.size())
                at = 0;
            ++n;
        }
        ns += std::chrono::duration<double, std::nano>(SteadyClock::now() - begin).count();
        steps += n;
        if (!over && variant.cap == 1'000'000) {
            std::fprintf(stderr, "bench_games: a trial did not end\n");
            return -1.0;
        }
    }
    return ns / double(steps);
}

// Eighteen targets over the whole grid, the first in the upper left
// corner, far from where the character goes round in the running trial.
const QList<int> TargetCells{0, 7, 63, 56, 3, 31, 60, 24, 18, 21, 45, 42, 9, 14, 54, 49, 36, 27};

Target::TConfig targetLevel(std::int32_t movement, int targets, bool center)
{
    std::map<int, QString> codes;
    for (int n = 1; n <= targets; ++n)
        codes[TargetCells[n - 1]] = Target::CodeOf(n);
    Target::TConfig level;
    level.Name = QStringLiteral("Bench");
    for (int cell = 0; cell < Target::CellCount; ++cell) {
        const auto found = codes.find(cell);
        level.Grid += found == codes.end() ? QStringLiteral("xx") : found->second;
    }
    level.Movement = movement;
    level.Center = center ? 255 : 0;
    level.ShowGrid = 255;
    level.Speed = 10;
    level.BallTime = 2;
    level.BallSize = 50;
    level.TargetColor = Fuchsia;
    return level;
}

double targetStepNs()
{
    PlateNbCapX = 48;
    InitX = InitY = Rest; // the reference of the differential modes is the centre
    TargetGame game;
    game.SetPictureCheck([](const QString&) { return true; });
    const Target::TConfig variants[] = {
        targetLevel(Runner::AbsoluteTrailing, 18, true),
        targetLevel(Runner::Absolute, 8, false),
        targetLevel(Runner::DifferentialTrailing, 12, true),
    };

    long steps = 0;
    double ns = 0.0;
    for (int trial = 0; trial < 300; ++trial) {
        const Target::TConfig& level = variants[trial % std::size(variants)];
        const bool differential = level.Movement == Runner::DifferentialTrailing;
        game.LoadLevel(level, Playfield);
        QPoint cursor = game.Cross();
        long n = 0;
        bool over = false;
        const auto begin = SteadyClock::now();
        while (!over && n < 1'000'000) {
            // The delay is over at once: time is the window's.
            if (game.PendingTarget() != 0)
                game.TimerTargetTimer();
            const QPoint goal = game.ReturnPending()
                                    ? game.Cross()
                                    : game.Ball(game.NextTarget() + 1).Bounds.center();
            if (differential) {
                const QPoint at = game.Player().Bounds().center();
                const auto lean = [](int d) { return d > 0 ? 50 : d < 0 ? -50 : 0; };
                cursor = game.Cross() + QPoint(lean(goal.x() - at.x()), lean(goal.y() - at.y()));
            } else {
                cursor = QPoint(cursor.x() + std::clamp(goal.x() - cursor.x(), -15, 15),
                                cursor.y() + std::clamp(goal.y() - cursor.y(), -15, 15));
            }
            over = game.GameStep(cursor.x(), cursor.y()).TrialOver;
            ++n;
        }
        ns += std::chrono::duration<double, std::nano>(SteadyClock::now() - begin).count();
        steps += n;
        if (!over) {
            std::fprintf(stderr, "bench_games: a target trial did not end\n");
            return -1.0;
        }
    }
    return ns / double(steps);
}

// The plate the acquisition thread reads: the CoG goes round a circle about
// the rest position, one turn every 2 seconds. For the clock a small one, so
// the character moves on every step and never reaches a ball; for the
// hula-hoop one as a patient turns the hoop.
QElapsedTimer plateClock;
std::atomic<double> plateRadius{1.5};

std::int32_t plateStart()
{
    return 0;
}
std::int32_t plateStop()
{
    return 0;
}
std::int32_t plateRead(float* x, float* y, float* third, float* fourth)
{
    const double turn = double(plateClock.elapsed()) / 2000.0 * 2.0 * M_PI;
    *x = float(Rest + plateRadius * std::cos(turn));
    *y = float(Rest + plateRadius * std::sin(turn));
    *third = 0.0f;
    *fourth = 0.0f;
    return 0;
}

template <class T> T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        std::fprintf(stderr, "bench_games: no %s\n", name);
    return found;
}

void processEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU time of the whole process, every thread, in milliseconds.
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct WindowFigures
{
    double paintMs = 0.0;
    double periodMeanMs = 0.0;
    double periodP99DevMs = 0.0;
    double cpuPct = 0.0;
};

// Paints the window's playfield, then runs a trial in it for 10 seconds.
// `laidOut` tells whether the window's game has its level. False when the
// window could not be measured (the reason is on stderr).
bool measureWindow(TfmGame& window, const std::function<bool()>& laidOut,
                   const char* pictureOption, WindowFigures& figures)
{
    window.show();
    processEventsFor(200);
    // The frame keeps 46 pixels beside the playfield and 146 around it.
    window.resize(Playfield.width() + 46, Playfield.height() + 146);
    processEventsFor(200);
    QFrame* field = child<QFrame>(&window, "pSurface");
    QTimer* timer = child<QTimer>(&window, "Timer");
    QPushButton* start = child<QPushButton>(&window, "btStart");
    QPushButton* stop = child<QPushButton>(&window, "btStop");
    if (!field || !timer || !start || !stop)
        return false;
    if (field->size() != Playfield || !laidOut()) {
        std::fprintf(stderr, "bench_games: playfield %dx%d, level %s\n", field->width(),
                     field->height(), laidOut() ? "laid out" : "missing");
        return false;
    }

    QImage image(Playfield, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 5; ++i)
        field->render(&image);
    constexpr int paints = 200;
    QElapsedTimer painting;
    painting.start();
    for (int i = 0; i < paints; ++i)
        field->render(&image);
    figures.paintMs = double(painting.nsecsElapsed()) / 1e6 / paints;
    // The picture option keeps what was painted, to see that it is the game.
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype pictureArg = arguments.indexOf(QLatin1String(pictureOption));
    if (pictureArg > 0 && pictureArg + 1 < arguments.size())
        image.save(arguments.at(pictureArg + 1));

    // A running trial for 10 seconds.
    std::vector<qint64> ticks;
    ticks.reserve(400);
    QElapsedTimer clock;
    clock.start();
    const QMetaObject::Connection counting = QObject::connect(
        timer, &QTimer::timeout, [&] { ticks.push_back(clock.nsecsElapsed()); });
    start->click();
    if (window.FrameState().Phase() != FramePhase::Running) {
        std::fprintf(stderr, "bench_games: the trial did not start\n");
        return false;
    }
    const double cpuBefore = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    processEventsFor(10'000);
    figures.cpuPct = 100.0 * (processCpuMs() - cpuBefore) / double(wall.elapsed());
    const bool stillRunning = window.FrameState().Phase() == FramePhase::Running;
    stop->click();
    QObject::disconnect(counting);
    window.hide();
    if (!stillRunning || ticks.size() < 3) {
        std::fprintf(stderr, "bench_games: the trial ended early (%zu steps)\n", ticks.size());
        return false;
    }

    const double interval = timer->interval();
    const bool verbose = arguments.contains(QStringLiteral("--verbose"));
    std::vector<double> periods, deviations;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        periods.push_back(double(ticks[i] - ticks[i - 1]) / 1e6);
        deviations.push_back(std::abs(periods.back() - interval));
        // A late step and the early one that catches up show a stall.
        if (verbose && deviations.back() > 3.0)
            std::fprintf(stderr, "bench_games: step %zu at %.0f ms came after %.2f ms\n", i,
                         double(ticks[i]) / 1e6, periods.back());
    }
    double sum = 0.0;
    for (const double p : periods)
        sum += p;
    std::sort(deviations.begin(), deviations.end());
    figures.periodMeanMs = sum / double(periods.size());
    figures.periodP99DevMs = deviations[std::min(
        deviations.size() - 1, std::size_t(std::ceil(deviations.size() * 0.99)) - 1)];
    return true;
}

// Where the latency trials put the CoG, by turns: a third of the range to
// either side of the rest position, 320 pixels either side of the middle
// of a playfield 1920 pixels wide.
const QPointF LeanLeft(Rest - Range / 3.0, Rest);
const QPointF LeanRight(Rest + Range / 3.0, Rest);

// The latency in `window`, a window of its own on the program's AcqThread,
// at the size it is played at: `margin` is what the frame keeps around the
// playfield.
bool latencyAtPlayingSize(TfmGame& window, QSize margin, const LatencyPlate& plate,
                          const ShowsSample& shows, const char* name, LatencyFigures& figures)
{
    window.show();
    processEventsFor(200);
    window.setWindowState(Qt::WindowNoState);
    window.resize(Playfield + margin);
    processEventsFor(200);
    QFrame* field = child<QFrame>(&window, "pSurface");
    if (!field || field->size() != Playfield) {
        std::fprintf(stderr, "bench_games: %s latency playfield %dx%d\n", name,
                     field ? field->width() : 0, field ? field->height() : 0);
        return false;
    }
    const bool measured = MeasureLatency(window, plate, LeanLeft, LeanRight, shows, name, figures);
    window.hide();
    return measured;
}

// ---------------------------------------------------------------- hula-hoop

constexpr int HoopSeconds = 35;
constexpr int HoopSamples = HoopSeconds * HoopGame::SamplesPerSecond;

HulaHoop::TConfig hoopLevel()
{
    HulaHoop::TConfig level;
    level.Name = QStringLiteral("Bench");
    level.AcqTime = HoopSeconds;
    level.ShowGrid = 255;
    level.SurfaceColor = Red;
    return level;
}

// Sample k of a trial: round the middle, one turn every 23.3 ticks (so the
// angles do not repeat from turn to turn), the radius going from a third of
// the half height to all of it and back.
struct HoopTick
{
    QPoint cursor;
    float cgX;
    float cgY;
};

std::vector<HoopTick> hoopTicks(QSize field)
{
    std::vector<HoopTick> ticks;
    const double half = field.height() / 2.0;
    for (int k = 0; k < HoopSamples; ++k) {
        const double turn = k * 2.0 * M_PI / 23.3;
        const double radius = half * (0.66 + 0.33 * std::sin(k * 2.0 * M_PI / 90.0));
        const QPoint cursor(field.width() / 2 + int(std::lround(radius * std::cos(turn))),
                            field.height() / 2 - int(std::lround(radius * std::sin(turn))));
        const float cgX =
            float(Rest + (cursor.x() - field.width() / 2.0) * Range / (field.width() / 2.0));
        const float cgY = float(Rest + (cursor.y() - half) * Range / half);
        ticks.push_back({cursor, cgX, cgY});
    }
    return ticks;
}

// A trial's ticks into `game`, a seconds tick after every tenth.
void playHoopTrial(HoopGame& game, const std::vector<HoopTick>& ticks, QSize field)
{
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        game.GameStep(ticks[k].cursor.x(), ticks[k].cursor.y(), ticks[k].cgX, ticks[k].cgY, field);
        if (k % 10 == 9)
            game.SecondsTick();
    }
}

double hoopStepNs()
{
    const std::vector<HoopTick> ticks = hoopTicks(Playfield);
    HoopGame game;
    constexpr int trials = 2000;
    double ns = 0.0;
    for (int trial = 0; trial < trials; ++trial) {
        game.LoadLevel(hoopLevel());
        const auto begin = SteadyClock::now();
        playHoopTrial(game, ticks, Playfield);
        ns += std::chrono::duration<double, std::nano>(SteadyClock::now() - begin).count();
        if (game.SampleCount() != HoopSamples)
            return -1.0;
    }
    return ns / double(trials) / double(HoopSamples);
}

double hoopScoreUs()
{
    HoopGame game;
    game.LoadLevel(hoopLevel());
    playHoopTrial(game, hoopTicks(Playfield), Playfield);
    constexpr int runs = 2000;
    long checksum = 0;
    const auto begin = SteadyClock::now();
    for (int run = 0; run < runs; ++run)
        checksum += HoopGame::HoopScore(game.Samples());
    const double us = std::chrono::duration<double, std::micro>(SteadyClock::now() - begin).count();
    if (checksum != long(runs) * HoopGame::HoopScore(game.Samples()))
        return -1.0;
    return us / runs;
}

// The hula-hoop line; false when the window could not be measured.
bool benchHoop(const QStringList& arguments, const SteplinkApi& plate,
               const LatencyPlate& simulated)
{
    const double step = hoopStepNs();
    const double score = hoopScoreUs();
    if (step < 0 || score < 0) {
        std::fprintf(stderr, "bench_games: a hula-hoop trial did not play as scripted\n");
        return false;
    }

    CurrentGameType = HulaHoop::GameType;
    MargeHHoopX = MargeHHoopY = Range;
    InitX = InitY = Rest;
    HulaHoop::Configs.Rebuild({{QStringLiteral("Bench"), HulaHoop::Encode(hoopLevel()), QString()}},
                              HulaHoop::Decode);
    TAcqCgPodo acquisition(&plate);
    acquisition.SetPeriod(20);

    TfmHoolaHoop window(&acquisition);
    window.show();
    processEventsFor(200);
    window.resize(Playfield.width() + 46, Playfield.height() + 146);
    processEventsFor(200);
    QFrame* field = child<QFrame>(&window, "pSurface");
    QPushButton* start = child<QPushButton>(&window, "btStart");
    QPushButton* stop = child<QPushButton>(&window, "btStop");
    if (!field || !start || !stop)
        return false;
    if (field->size() != Playfield || !window.Game().HasLevel()) {
        std::fprintf(stderr, "bench_games: hula-hoop playfield %dx%d, level %s\n", field->width(),
                     field->height(), window.Game().HasLevel() ? "loaded" : "missing");
        return false;
    }

    // A finished trial: 350 rays and the outline.
    HoopGame& game = window.Game();
    game.LoadLevel(*HulaHoop::Configs.At(0));
    playHoopTrial(game, hoopTicks(Playfield), Playfield);
    game.Finish();
    QImage image(Playfield, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 5; ++i)
        field->render(&image);
    constexpr int paints = 200;
    QElapsedTimer painting;
    painting.start();
    for (int i = 0; i < paints; ++i)
        field->render(&image);
    const double paintMs = double(painting.nsecsElapsed()) / 1e6 / paints;
    const qsizetype pictureArg = arguments.indexOf(QStringLiteral("--hoop-picture"));
    if (pictureArg > 0 && pictureArg + 1 < arguments.size())
        image.save(arguments.at(pictureArg + 1));

    // A running trial, the CoG going round as a patient turns the hoop.
    plateRadius = 0.7 * Range;
    plateClock.restart();
    start->click();
    if (window.FrameState().Phase() != FramePhase::Running) {
        std::fprintf(stderr, "bench_games: the hula-hoop trial did not start\n");
        return false;
    }
    const double cpuBefore = processCpuMs() / 1e3;
    QElapsedTimer wall;
    wall.start();
    processEventsFor(12'000);
    const double cpu = processCpuMs() / 1e3 - cpuBefore;
    const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    const bool stillRunning = window.FrameState().Phase() == FramePhase::Running;
    const int samples = window.Game().SampleCount();
    stop->click();
    window.hide();
    acquisition.Shutdown();
    if (!stillRunning || samples < 100) {
        std::fprintf(stderr, "bench_games: the hula-hoop trial ended early (%d samples)\n",
                     samples);
        return false;
    }

    // The newest ray ends where the latest sample puts the cursor; the
    // level lasts long enough for every change.
    HulaHoop::TConfig lasting = hoopLevel();
    lasting.AcqTime = 600;
    HulaHoop::Configs.Rebuild({{QStringLiteral("Bench"), HulaHoop::Encode(lasting), QString()}},
                              HulaHoop::Decode);
    LatencyFigures latency;
    {
        TfmHoolaHoop latencyWindow;
        if (!latencyAtPlayingSize(latencyWindow, QSize(46, 146), simulated, CentredOnCursor, "hoop",
                                  latency))
            return false;
    }

    std::printf("hoop: step_ns=%.1f score_us=%.1f paint_ms=%.3f cpu_pct=%.2f latency_ms_p50=%.1f "
                "latency_ms_p99=%.1f limit_ms=%.1f\n",
                step, score, paintMs, 100.0 * cpu / wallSeconds, latency.p50Ms, latency.p99Ms,
                latency.limitMs);
    return true;
}

// ---------------------------------------------------------------- ping-pong

struct Periods
{
    double meanMs = 0.0;
    double p99DevMs = 0.0;
    std::size_t count = 0;
};

Periods periodsOf(const std::vector<qint64>& ticks, double interval, double skipAboveMs,
                  bool verbose, const char* game)
{
    std::vector<double> periods, deviations;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        const double period = double(ticks[i] - ticks[i - 1]) / 1e6;
        if (period > skipAboveMs)
            continue;
        periods.push_back(period);
        deviations.push_back(std::abs(period - interval));
        // A late step and the early one that catches up show a stall.
        if (verbose && deviations.back() > 3.0)
            std::fprintf(stderr, "bench_games: %s step %zu at %.0f ms came after %.2f ms\n", game,
                         i, double(ticks[i]) / 1e6, period);
    }
    Periods result;
    if (periods.empty())
        return result;
    double sum = 0.0;
    for (const double p : periods)
        sum += p;
    std::sort(deviations.begin(), deviations.end());
    result.meanMs = sum / double(periods.size());
    result.p99DevMs = deviations[std::min(deviations.size() - 1,
                                          std::size_t(std::ceil(deviations.size() * 0.99)) - 1)];
    result.count = periods.size();
    return result;
}


PingPong::TConfig pingPongLevel()
{
    PingPong::TConfig level;
    level.Name = QStringLiteral("Bench");
    level.NbBricks = 28;
    level.NbBalls = 5;
    level.BallSpeed = 10;
    level.BatWidth = 60;
    level.Slope = 60;
    level.Position = PingPong::Center;
    level.BrickColor = 0xFF0000;
    return level;
}

// Whole games on the rules class: the bat follows the ball, a little to one
// side or the other so that it flies off at every angle of the bat's
// thirds, and now and then misses it.
double pingPongStepNs()
{
    PingPongGame game;
    game.SetPictureCheck([](const QString&) { return true; });
    PingPong::TConfig level = pingPongLevel();
    level.NbBalls = 2;
    game.LoadLevel(level, Playfield);
    constexpr long blocks = 400;
    constexpr int blockSteps = 5000;
    double ns = 0.0;
    long step = 0;
    for (long block = 0; block < blocks; ++block) {
        const auto begin = SteadyClock::now();
        for (int i = 0; i < blockSteps; ++i, ++step) {
            switch (game.GameStep()) {
            case PingPongGame::Step::BallLost:
                game.ShowBall();
                break;
            case PingPongGame::Step::GameOver:
                game.LoadLevel(level, Playfield);
                break;
            case PingPongGame::Step::Playing:
                break;
            }
            const int offset = int(step / 61 % 9 - 4) * 20; // -80..80: off the bat at the ends
            game.MoveBat(game.Ball().Bounds.center().x() + offset, 1.0f);
        }
        ns += std::chrono::duration<double, std::nano>(SteadyClock::now() - begin).count();
    }
    return ns / double(blocks * blockSteps);
}

// The CoG the ping-pong bench's plate reports: set on the user-interface
// thread after every step, read by the acquisition thread.
std::atomic<float> followX{float(Rest)};

std::int32_t followRead(float* x, float* y, float* third, float* fourth)
{
    *x = followX.load();
    *y = float(Rest);
    *third = 0.0f;
    *fourth = 0.0f;
    return 0;
}

int pingPongBench(bool verbose, const QString& picture, const LatencyPlate& simulated)
{
    const double step = pingPongStepNs();

    CurrentGameType = PingPong::GameType;
    refresh = 30;
    PingPong::Configs.Rebuild(
        {{QStringLiteral("Bench"), PingPong::Encode(pingPongLevel()), QString()}},
        PingPong::Decode);

    SteplinkApi plate;
    plate.SLStartAcqContinue = plateStart;
    plate.SLReadPodoCG = followRead;
    plate.SLStopAcqContinue = plateStop;
    TAcqCgPodo acquisition(&plate);
    acquisition.SetPeriod(20); // as the main window sets it

    TfmPingPong window(&acquisition);
    window.show();
    processEventsFor(200);
    window.setWindowState(Qt::WindowNoState);
    // The frame keeps 54 pixels beside the playfield and 138 around it.
    window.resize(Playfield.width() + 54, Playfield.height() + 138);
    processEventsFor(200);
    QFrame* field = child<QFrame>(&window, "pSurface");
    QTimer* timer = child<QTimer>(&window, "Timer");
    QPushButton* start = child<QPushButton>(&window, "btStart");
    QPushButton* stop = child<QPushButton>(&window, "btStop");
    if (!field || !timer || !start || !stop)
        return 1;
    const PingPongGame& game = window.Game();
    if (field->size() != Playfield || !game.HasLevel() || game.BrickCount() != 28) {
        std::fprintf(stderr, "bench_games: ping-pong playfield %dx%d, level %s\n", field->width(),
                     field->height(), game.HasLevel() ? "laid out" : "missing");
        return 1;
    }

    QImage image(Playfield, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 5; ++i)
        field->render(&image);
    constexpr int paints = 200;
    QElapsedTimer painting;
    painting.start();
    for (int i = 0; i < paints; ++i)
        field->render(&image);
    const double paintMs = double(painting.nsecsElapsed()) / 1e6 / paints;
    if (!picture.isEmpty())
        image.save(picture);

    // After each step the plate is put where the bat meets the ball, a
    // little to one side or the other by turns.
    int steps = 0;
    std::vector<qint64> ticks;
    ticks.reserve(600);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, [&] {
        ticks.push_back(clock.nsecsElapsed());
        const double offset = double(++steps / 40 % 5 - 2) * 18.0;
        const double x = game.Ball().Bounds.center().x() + offset;
        followX = float(InitX + (x - Playfield.width() / 2.0) * 2.0 * Range / Playfield.width());
    });
    start->click();
    if (window.FrameState().Phase() != FramePhase::Running) {
        std::fprintf(stderr, "bench_games: the ping-pong game did not start\n");
        return 1;
    }
    const double cpuBegin = processCpuMs() / 1e3;
    QElapsedTimer wall;
    wall.start();
    processEventsFor(12'000);
    const double cpu = processCpuMs() / 1e3 - cpuBegin;
    const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    const bool stillPlaying = window.FrameState().Phase() == FramePhase::Running;
    const int lost = PingPong::MaxBalls - game.NbLives();
    stop->click();
    window.hide();
    acquisition.Shutdown();
    if (!stillPlaying || ticks.size() < 3) {
        std::fprintf(stderr, "bench_games: the ping-pong game ended early (%zu steps)\n",
                     ticks.size());
        return 1;
    }

    const Periods periods = periodsOf(ticks, timer->interval(), 1000.0, verbose, "pingpong");

    // The bat's X follows the latest sample. The ball is sent back up from
    // the middle of the playfield whenever it comes down that far, so that
    // no ball is lost (a lost ball pauses the game) wherever the bat is.
    LatencyFigures latency;
    {
        TfmPingPong latencyWindow;
        PingPongGame& played = latencyWindow.Game();
        QTimer* steps = child<QTimer>(&latencyWindow, "Timer");
        if (!steps)
            return 1;
        QObject::connect(steps, &QTimer::timeout, [&] {
            const QRect ball = played.Ball().Bounds;
            if (ball.top() < Playfield.height() / 2 || played.BallAngle() <= 0)
                return;
            played.PlaceBall(QPoint(ball.left(), Playfield.height() / 3), -60);
            if (QWidget* surface = child<QWidget>(&latencyWindow, "pbSurface"))
                surface->update();
        });
        const auto batShows = [](const QRect& bat, QPoint cursor) {
            return std::abs(bat.center().x() - cursor.x()) <= 2;
        };
        if (!latencyAtPlayingSize(latencyWindow, QSize(54, 138), simulated, batShows, "pingpong",
                                  latency))
            return 1;
    }

    std::printf("pingpong: step_ns=%.1f paint_ms=%.3f period_mean_ms=%.3f period_p99_dev_ms=%.3f "
                "cpu_pct=%.2f balls_lost=%d latency_ms_p50=%.1f latency_ms_p99=%.1f "
                "limit_ms=%.1f\n",
                step, paintMs, periods.meanMs, periods.p99DevMs, 100.0 * cpu / wallSeconds, lost,
                latency.p50Ms, latency.p99Ms, latency.limitMs);
    return 0;
}


} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const double clockStep = clockStepNs();
    const double targetStep = targetStepNs();
    if (clockStep < 0 || targetStep < 0)
        return 1;

    QApplication app(argc, argv);
    DefineReset();
    ExePath = QStringLiteral(VELUNOR_INSTALL_DIR "/");
    ConfigPath = QStringLiteral(VELUNOR_CONFIG_DIR "/");
    BackGround_Color = 0;
    DeltaX = DeltaY = Range;
    InitX = InitY = Rest;
    PlateNbCapX = 48;
    Clock::Configs.Rebuild(
        {{QStringLiteral("Bench"),
          Clock::Encode(benchLevel(Clock::AbsoluteTrailing, Clock::Circle, 16, false, true)),
          QString()}},
        Clock::Decode);
    Target::Configs.Rebuild({{QStringLiteral("Bench"),
                              Target::Encode(targetLevel(Runner::AbsoluteTrailing, 18, true)),
                              QString()}},
                            Target::Decode);

    SteplinkApi plate;
    plate.SLStartAcqContinue = plateStart;
    plate.SLReadPodoCG = plateRead;
    plate.SLStopAcqContinue = plateStop;
    plateClock.start();
    TAcqCgPodo acquisition(&plate);
    acquisition.SetPeriod(20); // as the main window sets it

    // The latency trials read the simulated platform of the build through
    // the program's AcqThread.
    const LatencyPlate simulated;
    if (!simulated.isReady()) {
        std::fprintf(stderr, "bench_games: %s\n", qPrintable(simulated.Error()));
        return 1;
    }

    WindowFigures clock;
    LatencyFigures clockLatency;
    {
        CurrentGameType = Clock::GameType;
        TfmClock window(&acquisition);
        if (!measureWindow(
                window, [&] { return window.Game().HasLevel(); }, "--picture", clock)) {
            acquisition.Shutdown();
            return 1;
        }
        TfmClock latencyWindow;
        if (!latencyAtPlayingSize(latencyWindow, QSize(46, 146), simulated, CentredOnCursor,
                                  "clock", clockLatency)) {
            acquisition.Shutdown();
            return 1;
        }
    }
    std::printf("clock: step_ns=%.1f paint_ms=%.3f period_mean_ms=%.3f period_p99_dev_ms=%.3f "
                "cpu_pct=%.2f latency_ms_p50=%.1f latency_ms_p99=%.1f limit_ms=%.1f\n",
                clockStep, clock.paintMs, clock.periodMeanMs, clock.periodP99DevMs, clock.cpuPct,
                clockLatency.p50Ms, clockLatency.p99Ms, clockLatency.limitMs);
    std::fflush(stdout);

    WindowFigures target;
    LatencyFigures targetLatency;
    {
        CurrentGameType = Target::GameType;
        TfmTarget window(&acquisition);
        if (!measureWindow(
                window, [&] { return window.Game().HasLevel(); }, "--target-picture", target)) {
            acquisition.Shutdown();
            return 1;
        }
        TfmTarget latencyWindow;
        if (!latencyAtPlayingSize(latencyWindow, QSize(46, 146), simulated, CentredOnCursor,
                                  "target", targetLatency)) {
            acquisition.Shutdown();
            return 1;
        }
    }
    acquisition.Shutdown();
    std::printf("target: step_ns=%.1f paint_ms=%.3f period_mean_ms=%.3f period_p99_dev_ms=%.3f "
                "cpu_pct=%.2f latency_ms_p50=%.1f latency_ms_p99=%.1f limit_ms=%.1f\n",
                targetStep, target.paintMs, target.periodMeanMs, target.periodP99DevMs,
                target.cpuPct, targetLatency.p50Ms, targetLatency.p99Ms, targetLatency.limitMs);
    std::fflush(stdout);

    const QStringList arguments = QCoreApplication::arguments();
    if (!benchHoop(arguments, plate, simulated))
        return 1;
    std::fflush(stdout);

    const qsizetype pingPongPictureArg = arguments.indexOf(QStringLiteral("--pingpong-picture"));
    const QString pingPongPicture =
        pingPongPictureArg > 0 && pingPongPictureArg + 1 < arguments.size()
            ? arguments.at(pingPongPictureArg + 1)
            : QString();
    if (pingPongBench(arguments.contains(QStringLiteral("--verbose")), pingPongPicture,
                      simulated) != 0)
        return 1;
    std::fflush(stdout);

    return BenchPacMan(simulated) ? 0 : 1;
}
