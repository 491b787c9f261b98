// Runs the acquisition thread at a 20 ms period against the simulated
// platform and prints the interval between reads and the processor use;
// then drives the Wii Balance Board platform with a stream of the kernel's
// input events at the board's 100 Hz and prints how long a frame takes from
// the stream to SLReadPodoCG, and the processor use of the library's
// reading thread.
//
//   acquisition: reads=N mean_ms=.. p50_ms=.. p99_ms=.. max_ms=.. cpu_pct=..
//   board: frames=N missed=N latency_us_p50=.. latency_us_p99=.. latency_us_max=.. cpu_pct=..

#include "AcqCgPodo.h"
#include "SteplinkDriver.h"

#include "FreeUdpPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
SLReadPodoCGFn realRead = nullptr;
std::vector<Clock::time_point> readTimes;

int32_t timedRead(float* x, float* y, float* third, float* fourth)
{
    readTimes.push_back(Clock::now()); // acquisition thread only
    return realRead(x, y, third, fourth);
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A copy of the built driver library in a folder of its own, with `ini`.
bool installLibrary(const QTemporaryDir& dir, const QByteArray& ini)
{
    QFile::copy(QStringLiteral(VELUNOR_INSTALL_DIR "/" STEPLINK_LIBRARY_FILE),
                QDir(dir.path()).filePath(QStringLiteral(STEPLINK_LIBRARY_FILE)));
    QFile file(QDir(dir.path()).filePath(QStringLiteral("Steplink.ini")));
    return file.open(QIODevice::WriteOnly) && file.write(ini) == ini.size();
}

QByteArray boardFrame(double rightMm, double forwardMm)
{
    // 70 kg on the four corners (10 g units): top right, bottom right, top
    // left, bottom left, the kernel's ABS_HAT0X, ABS_HAT0Y, ABS_HAT1X, ABS_HAT1Y.
    const double r = 0.5 + rightMm / 433.0, f = 0.5 + forwardMm / 238.0, total = 7000;
    const double shares[4] = {r * f, r * (1 - f), (1 - r) * f, (1 - r) * (1 - f)};
    const int axes[4] = {ABS_HAT0X, ABS_HAT0Y, ABS_HAT1X, ABS_HAT1Y};
    QByteArray bytes;
    auto add = [&bytes](int type, int code, int value) {
        input_event ev{};
        ev.type = static_cast<__u16>(type);
        ev.code = static_cast<__u16>(code);
        ev.value = value;
        bytes.append(reinterpret_cast<const char*>(&ev), sizeof ev);
    };
    for (int i = 0; i < 4; ++i)
        add(EV_ABS, axes[i], int(std::lround(total * shares[i])));
    add(EV_SYN, SYN_REPORT, 0);
    return bytes;
}

// Processor time of the library's reading thread, in seconds; the thread is
// found by the name the library gives it.
QString boardThreadStat()
{
    QDirIterator it(QStringLiteral("/proc/self/task"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString task = it.next();
        QFile comm(task + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "steplink-board")
            return task + QStringLiteral("/schedstat");
    }
    return {};
}

double threadCpuSeconds(const QString& schedstat)
{
    QFile f(schedstat);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The first field: nanoseconds spent running.
    return f.readAll().split(' ').value(0).toDouble() / 1e9;
}

int benchBoard(int seconds)
{
    QTemporaryDir dir;
    const QString fifo = QDir(dir.path()).filePath(QStringLiteral("board.events"));
    if (mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0 ||
        !installLibrary(dir,
                        "[Plate]\nDriver=BalanceBoard\n[BalanceBoard]\nDevice=board.events\n")) {
        std::fprintf(stderr, "board: cannot lay out the installation\n");
        return 1;
    }
    SteplinkApi api;
    QString error;
    if (!BindSteplinkLibrary(QDir(dir.path()).filePath(QStringLiteral(STEPLINK_LIBRARY_FILE)), api,
                             error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (api.SLInit(nullptr, nullptr, "QXDATA", STEPLINK_CLIENT_CODE) != 0) {
        std::fprintf(stderr, "board: SLInit refused the stream\n");
        return 1;
    }
    api.SLStartAcqContinue();
    const int writer = open(QFile::encodeName(fifo).constData(), O_WRONLY);
    const QString stat = boardThreadStat();
    if (writer < 0 || stat.isEmpty()) {
        std::fprintf(stderr, "board: no stream or no reading thread\n");
        return 1;
    }

    // The board sends a frame every 10 ms; each one moves the CoP on a
    // circle, so every frame brings a new reading.
    const auto period = std::chrono::milliseconds(10);
    const int frames = seconds * 100;
    std::vector<double> latencies;
    latencies.reserve(size_t(frames));
    int missed = 0;
    const double cpuBefore = threadCpuSeconds(stat);
    const auto wallBefore = Clock::now();
    auto next = wallBefore;
    for (int i = 0; i < frames; ++i) {
        const double a = i * 0.05;
        const double right = 40 * std::cos(a), forward = 25 * std::sin(a);
        // 5 mm per sensor around 24, 24.
        const float expectedX = float(24 + right / 5);
        const QByteArray bytes = boardFrame(right, forward);
        const auto written = Clock::now();
        if (write(writer, bytes.constData(), size_t(bytes.size())) != bytes.size())
            break;
        float x = 0, y = 0, third = 0, fourth = 0;
        bool seen = false;
        while (Clock::now() - written < std::chrono::milliseconds(50)) {
            api.SLReadPodoCG(&x, &y, &third, &fourth);
            if (std::fabs(x - expectedX) < 0.02f) {
                seen = true;
                break;
            }
            // On a busy machine the reading thread may need this very core.
            std::this_thread::yield();
        }
        if (seen)
            latencies.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - written).count());
        else
            ++missed;
        next += period;
        std::this_thread::sleep_until(next);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    const double cpu = threadCpuSeconds(stat) - cpuBefore;
    api.SLExit();
    close(writer);

    if (latencies.empty()) {
        std::fprintf(stderr, "board: no frame reported\n");
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    auto pct = [&](double p) {
        return latencies[std::min(latencies.size() - 1, size_t(p * double(latencies.size())))];
    };
    std::printf("board: frames=%zu missed=%d latency_us_p50=%.1f latency_us_p99=%.1f "
                "latency_us_max=%.1f cpu_pct=%.3f\n",
                latencies.size(), missed, pct(0.50), pct(0.99), latencies.back(),
                100.0 * cpu / wall);
    return missed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    // A write to a stream the library closed fails rather than ending us.
    std::signal(SIGPIPE, SIG_IGN);

    // The simulated platform in an installation of its own, with its UDP
    // listener on a free port so that nothing else interferes.
    QTemporaryDir dir;
    installLibrary(dir, "[Simulator]\nUdpPort=" + QByteArray::number(FreeUdpPort()) + "\n");

    SteplinkApi api;
    QString error;
    if (!BindSteplinkLibrary(QDir(dir.path()).filePath(QStringLiteral(STEPLINK_LIBRARY_FILE)), api,
                             error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    api.SLInit(nullptr, nullptr, "QXDATA", STEPLINK_CLIENT_CODE);
    realRead = api.SLReadPodoCG;
    api.SLReadPodoCG = timedRead;
    readTimes.reserve(size_t(seconds) * 100);

    TAcqCgPodo thread(&api);
    thread.SetPeriod(20);
    const double cpuBefore = cpuSeconds();
    const auto wallBefore = Clock::now();
    thread.StartAcq();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    thread.StopAcq();
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    const double cpu = cpuSeconds() - cpuBefore;
    thread.Shutdown();
    api.SLExit();

    std::vector<double> intervals;
    for (size_t i = 1; i < readTimes.size(); ++i)
        intervals.push_back(
            std::chrono::duration<double, std::milli>(readTimes[i] - readTimes[i - 1]).count());
    if (intervals.empty()) {
        std::fprintf(stderr, "no reads\n");
        return 1;
    }
    double sum = 0;
    for (double v : intervals)
        sum += v;
    std::sort(intervals.begin(), intervals.end());
    auto pct = [&](double p) {
        return intervals[std::min(intervals.size() - 1, size_t(p * double(intervals.size())))];
    };
    std::printf("acquisition: reads=%zu mean_ms=%.2f p50_ms=%.2f p99_ms=%.2f max_ms=%.2f "
                "cpu_pct=%.2f\n",
                readTimes.size(), sum / double(intervals.size()), pct(0.50), pct(0.99),
                intervals.back(), 100.0 * cpu / wall);
    std::fflush(stdout);
    return benchBoard(std::max(1, seconds / 2));
}
