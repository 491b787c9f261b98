/*
 * Measures how long a centre-of-gravity change sent to a simulated platform takes to show up
 * painted in a game window. LatencyPlate lays out a temporary platform installation whose
 * simulator listens on a free UDP port, initialises the driver and starts the acquisition thread;
 * Send puts one position on that port over loopback. MeasureLatency starts the game, works out
 * where each of two samples must appear, then a sender thread alternates them while a paint
 * observer reports through the shared Probe when a matching paint arrives. The UI thread runs an
 * event loop until the sender quits it, and nearest-rank percentiles of the delays fill the
 * figures.
 */
#include "GameLatency.h"

#include "AcqCgPodo.h"
#include "GameFrame.h"
#include "SurfaceMapping.h"
#include "frame/TfmGame.h"
#include "steplink_sim.h"

#include "FreeUdpPort.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <netinet/in.h>
#include <numeric>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

// A change whose paint has not come after this long is lost, not late.
constexpr auto GiveUpAfter = std::chrono::seconds(2);

// The change the sender waits for, shared with the paint observer.
struct Probe
{
    const TfmGame* window = nullptr;
    ShowsSample shows;
    QPoint cursors[2];

    std::mutex mutex;
    std::condition_variable seenChanged;
    int awaited = -1; // the sample sent last, 0 or 1; -1 before the first
    // Reset by the sender under the mutex before each send; set by the observer only for the first
    // matching paint.
    bool seen = false;
    SteadyClock::time_point shownAt;
};

Probe* activeProbe = nullptr; // set and cleared on the UI thread, around the measurement

void observePaint(const TfmGame& window, const QRect& shown)
{
    // The time is read before taking the lock, so waiting on the sender's lock is not counted in
    // the delay.
    const SteadyClock::time_point now = SteadyClock::now();
    Probe* probe = activeProbe;
    if (!probe || &window != probe->window)
        return;
    std::lock_guard lock(probe->mutex);
    // With awaited at -1 no cursor is indexed, and later paints of an already-seen change are
    // ignored.
    if (probe->awaited < 0 || probe->seen || !probe->shows(shown, probe->cursors[probe->awaited]))
        return;
    probe->shownAt = now;
    probe->seen = true;
    probe->seenChanged.notify_all();
}

double percentile(const std::vector<double>& sorted, double share)
{
    // Nearest rank, one-based: with 200 delays and share 0.99 the rank is ceil(198.0) = 198, so
    // sorted[197]; a share of 0 is clamped up to rank 1.
    const std::size_t rank = std::size_t(std::ceil(double(sorted.size()) * share));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

LatencyPlate::LatencyPlate()
{
    m_port = FreeUdpPort();
    const QString library = m_dir.filePath(QStringLiteral(STEPLINK_LIBRARY_FILE));
    const QByteArray ini = "[Simulator]\nUdpPort=" + QByteArray::number(m_port) + "\n";
    QFile iniFile(m_dir.filePath(QStringLiteral(STEPLINK_SIM_INI_FILE)));
    // Any failure here or below returns with m_ready still false and m_error describing it; a port
    // of 0 counts as no port.
    if (!m_dir.isValid() || m_port == 0 ||
        !QFile::copy(QStringLiteral(VELUNOR_INSTALL_DIR "/" STEPLINK_LIBRARY_FILE), library) ||
        !iniFile.open(QIODevice::WriteOnly) || iniFile.write(ini) != ini.size()) {
        m_error = QStringLiteral("cannot lay out the platform's installation");
        return;
    }
    iniFile.close();
    if (!BindSteplinkLibrary(library, SteplinkDriver, m_error))
        return;
    if (SteplinkDriver.SLInit(nullptr, nullptr, "QXDATA", STEPLINK_CLIENT_CODE) < 0) {
        m_error = QStringLiteral("SLInit refused the simulated platform");
        return;
    }
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0) {
        m_error = QStringLiteral("no socket to send the datagrams");
        return;
    }
    // The acquisition starts only once the driver and the socket are both ready.
    AcqThreadModuleStart();
    AcqThread->SetPeriod(20); // as the main window sets it
    m_ready = true;
}

LatencyPlate::~LatencyPlate()
{
    AcqThreadModuleEnd();
    // SLExit is called only when the library was bound far enough to provide it.
    if (SteplinkDriver.SLExit)
        SteplinkDriver.SLExit();
    if (m_socket >= 0)
        ::close(m_socket);
}

bool LatencyPlate::Send(QPointF cog) const
{
    const std::string datagram = steplink::FormatCogDatagram(cog.x(), cog.y());
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(m_port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Success needs a non-empty datagram sent whole.
    return !datagram.empty() && ::sendto(m_socket, datagram.data(), datagram.size(), 0,
                                         reinterpret_cast<const sockaddr*>(&address),
                                         sizeof address) == ssize_t(datagram.size());
}

bool CentredOnCursor(const QRect& shown, QPoint cursor)
{
    const QPoint off = shown.center() - cursor;
    // Up to 2 pixels off on each axis: a centre of (102, 99) matches a cursor at (100, 100), (103,
    // 100) does not.
    return std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2;
}

bool MeasureLatency(TfmGame& window, const LatencyPlate& plate, QPointF first, QPointF second,
                    const ShowsSample& shows, const char* name, LatencyFigures& figures,
                    int changes)
{
    auto* field = window.findChild<QFrame*>(QStringLiteral("pSurface"));
    auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer"));
    auto* start = window.findChild<QPushButton*>(QStringLiteral("btStart"));
    auto* stop = window.findChild<QPushButton*>(QStringLiteral("btStop"));
    if (!field || !timer || !start || !stop || !AcqThread || !plate.isReady()) {
        std::fprintf(stderr, "bench_games: %s: no window or no platform for the latency\n", name);
        return false;
    }
    // The trial must be running before anything is sent, or no paint would follow.
    start->click();
    if (window.FrameState().Phase() != FramePhase::Running) {
        std::fprintf(stderr, "bench_games: %s: the latency trial did not start\n", name);
        return false;
    }

    Probe probe;
    probe.window = &window;
    probe.shows = shows;
    // Where the program's mapping puts each sample, as the datagram carries
    // it and the platform keeps it (single precision).
    const QPointF samples[2] = {first, second};
    // MapCgToSurface writes the shared SurfaceX and SurfaceY, so they are saved and put back to
    // leave the game's own cursor untouched.
    const int keptX = SurfaceX;
    const int keptY = SurfaceY;
    for (int k = 0; k < 2; ++k) {
        MapCgToSurface(field->size(), double(float(samples[k].x())), double(float(samples[k].y())));
        probe.cursors[k] = QPoint(SurfaceX, SurfaceY);
    }
    SurfaceX = keptX;
    SurfaceY = keptY;

    const int stepMs = timer->interval();
    const int acquisitionMs = AcqThread->Period();
    // One acquisition period, one game step and one 60 Hz frame: with 20 ms and 20 ms the limit is
    // 56.67 ms.
    figures.limitMs = acquisitionMs + stepMs + 1000.0 / 60.0;
    // The common cycle of both timers, e.g. lcm(16, 20) = 80 ms; random sleeps within it spread
    // sends over every relative phase of the two.
    const int phaseUs = std::lcm(stepMs, acquisitionMs) * 1000;

    std::vector<double> latencies;
    latencies.reserve(std::size_t(changes));
    int lost = 0;
    QEventLoop loop;
    activeProbe = &probe;
    TfmGame::PaintedObserver = observePaint;
    std::thread sender([&] {
        // A fixed seed makes successive runs send at the same phases.
        std::mt19937 random(20240611);
        std::uniform_int_distribution<int> phase(0, phaseUs - 1);
        // Sends sample k and waits for its paint; the delay in milliseconds,
        // or a negative value when it never came.
        const auto change = [&](int k) {
            std::unique_lock lock(probe.mutex);
            // Both are set under the lock before sending, so the observer cannot credit a paint of
            // the previous sample.
            probe.awaited = k;
            probe.seen = false;
            const SteadyClock::time_point sentAt = SteadyClock::now();
            if (!plate.Send(samples[k]))
                return -1.0;
            // wait_for releases the lock while waiting, which lets the observer record the paint.
            if (!probe.seenChanged.wait_for(lock, GiveUpAfter, [&] { return probe.seen; }))
                return -1.0;
            return std::chrono::duration<double, std::milli>(probe.shownAt - sentAt).count();
        };
        // The second sample first, unmeasured: the first change then moves
        // away from it.
        if (change(1) < 0)
            ++lost;
        // The run stops at the first lost change.
        for (int i = 0; i < changes && lost == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
            // After the warm-up on sample 1, i % 2 starts at 0, so every send is a real move.
            const double ms = change(i % 2);
            if (ms < 0)
                ++lost;
            else
                latencies.push_back(ms);
        }
        // Queued so the quit runs on the UI thread, whose loop keeps painting while the sender
        // waits.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    sender.join();
    // The observer and probe are cleared only after the sender has joined, so no paint can reach a
    // probe about to go out of scope.
    TfmGame::PaintedObserver = nullptr;
    activeProbe = nullptr;
    const bool stillRunning = window.FrameState().Phase() == FramePhase::Running;
    stop->click();

    // A lost change or a trial that ended on its own fails the run and leaves the percentiles
    // unset.
    if (lost != 0 || !stillRunning) {
        std::fprintf(stderr,
                     "bench_games: %s: after %zu changes a sample never reached the picture "
                     "(trial %s)\n",
                     name, latencies.size(), stillRunning ? "running" : "ended");
        return false;
    }
    std::sort(latencies.begin(), latencies.end());
    figures.p50Ms = percentile(latencies, 0.50);
    figures.p99Ms = percentile(latencies, 0.99);
    return true;
}
