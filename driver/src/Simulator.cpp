// The simulated Steplink platform: reports a centre of gravity that rests at
// the plate centre, follows position datagrams from steplink-pad, and adds
// the sway of a recorded trace when one is configured.

#include "Platform.h"
#include "steplink_sim.h"

#include "DriverLog.h"
#include "SimConfig.h"
#include "Trace.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using steplink::sim::SimConfig;
using steplink::sim::Trace;

constexpr const char* VersionText = "2.8.0-sim";
// Third cell of SLReadPodoCG: a steady body load, in kg-like units.
constexpr float RestingLoad = 70.0f;

// Steady clock, so replay time never jumps when the wall clock is set.
int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// m_control orders init, exit and unload. read() runs on any thread without a lock, so everything
// it reads is atomic; the listener thread writes the base position and the count of bad datagrams.
class Simulator : public steplink::Platform
{
public:
    ~Simulator() override
    {
        // dlclose without SLExit: the listener's code is about to be unmapped.
        std::lock_guard lock(m_control);
        stopListener();
    }

    const char* version() const override { return VersionText; }

    int32_t init(const std::string& folder, const steplink::IniDocument& ini) override
    {
        std::lock_guard lock(m_control);
        // A repeated SLInit answers the stored result and does not read the INI again.
        if (m_started)
            return m_initResult;

        const SimConfig config = steplink::sim::ConfigFromIni(ini);
        m_initResult = config.initResult;
        // The counts of refused input start again at each successful SLInit.
        m_badDatagrams = 0;
        m_badTraceLines = 0;
        // A negative result starts no listener and leaves m_started false, so the next SLInit
        // reads the INI again.
        if (m_initResult < 0)
            return m_initResult;

        m_sizeX = static_cast<float>(config.sensorsX);
        m_sizeY = static_cast<float>(config.sensorsY);
        // The base starts at the plate centre: 48 × 48 sensors give (24, 24).
        m_baseX = m_sizeX / 2;
        m_baseY = m_sizeY / 2;
        m_loop = config.traceLoop;

        auto trace = std::make_unique<Trace>(
            Trace::load(steplink::sim::ResolvePath(folder, config.trace), config.cmPerSensor));
        m_badTraceLines = trace->malformedLines();
        // The acquisition thread may still hold the previous trace; it is
        // kept until the library goes away.
        if (m_trace)
            m_retired.push_back(std::move(m_trace));
        m_trace = std::move(trace);
        // An empty trace is published as null, so read() adds no offset; release pairs with
        // read()'s acquire, so the loaded trace is complete when it is seen.
        m_publishedTrace.store(m_trace->empty() ? nullptr : m_trace.get(),
                               std::memory_order_release);
        // Replay time counts from SLInit until startAcquisition restarts it.
        m_replayStart = nowNs();

        // A failed bind only logs: SLInit still succeeds, with the platform at the centre.
        startListener(config.udpPort);
        m_started = true;
        return m_initResult;
    }

    int32_t exit() override
    {
        std::lock_guard lock(m_control);
        stopListener();
        m_started = false;
        return 0;
    }

    void startAcquisition() override { m_replayStart = nowNs(); }

    void read(float* x, float* y, float* third, float* fourth) const noexcept override
    {
        float cx = m_baseX.load(std::memory_order_relaxed);
        float cy = m_baseY.load(std::memory_order_relaxed);
        if (const Trace* trace = m_publishedTrace.load(std::memory_order_acquire)) {
            // Seconds since the replay start.
            const double elapsed = static_cast<double>(nowNs() - m_replayStart) * 1e-9;
            float dx = 0, dy = 0;
            trace->offsetAt(elapsed, m_loop.load(std::memory_order_relaxed), dx, dy);
            cx += dx;
            cy += dy;
        }
        // A plate reports nothing outside its sensors.
        if (x)
            *x = std::clamp(cx, 0.0f, m_sizeX.load(std::memory_order_relaxed));
        if (y)
            *y = std::clamp(cy, 0.0f, m_sizeY.load(std::memory_order_relaxed));
        if (third)
            *third = RestingLoad;
        if (fourth)
            *fourth = 0.0f;
    }

    int32_t malformedDatagrams() const { return m_badDatagrams; }
    int32_t malformedTraceLines() const { return m_badTraceLines; }

private:
    // The socket is bound here, before SLInit returns, so datagrams sent
    // right after it are queued rather than lost.
    void startListener(int port)
    {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        // Loopback only, so no other machine can move the plate.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            // errno is saved before close can change it.
            const int err = errno;
            if (fd >= 0)
                close(fd);
            steplink::LogLine(
                "Steplink simulator: cannot listen on UDP 127.0.0.1:" + std::to_string(port) +
                " (" + std::strerror(err) + "); the platform stays at the centre");
            return;
        }
        // The pipe's read end wakes the blocked poll when the listener is stopped.
        int wake[2];
        if (pipe2(wake, O_CLOEXEC) != 0) {
            close(fd);
            steplink::LogLine(std::string("Steplink simulator: cannot start the listener (") +
                              std::strerror(errno) + ")");
            return;
        }
        m_socket = fd;
        m_wakeRead = wake[0];
        m_wakeWrite = wake[1];
        // The thread gets the descriptors by value and never reads the member fields that
        // stopListener resets.
        m_listener = std::thread([this, fd, wakeFd = wake[0]] { listen(fd, wakeFd); });
    }

    void stopListener()
    {
        if (m_listener.joinable()) {
            const char byte = 0;
            // One byte makes the pipe readable, which ends the thread's loop; the write is retried
            // on EINTR.
            while (write(m_wakeWrite, &byte, 1) < 0 && errno == EINTR) {
            }
            m_listener.join();
        }
        // Closed only after the join, so the thread never polls a closed descriptor; -1 makes a
        // second stop harmless.
        for (int* fd : {&m_socket, &m_wakeRead, &m_wakeWrite}) {
            if (*fd >= 0)
                close(*fd);
            *fd = -1;
        }
    }

    void listen(int fd, int wakeFd)
    {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        char buffer[STEPLINK_SIM_DATAGRAM_MAX + 1];
        for (;;) {
            if (poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            // A wake ends the thread even when datagrams are still queued.
            if (fds[1].revents != 0)
                return;
            if (fds[0].revents & (POLLERR | POLLNVAL))
                return;
            // MSG_TRUNC: the datagram's real length, so an oversize one is
            // refused instead of being parsed cut short.
            const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_TRUNC | MSG_DONTWAIT);
            // MSG_DONTWAIT: with nothing to read, recv fails and the loop goes back to poll.
            if (n < 0)
                continue;
            double x = 0, y = 0;
            // A parsed (60, -3) on a 48 × 48 plate stores the base (48, 0).
            if (n <= STEPLINK_SIM_DATAGRAM_MAX &&
                steplink::ParseCogDatagram(std::string_view(buffer, static_cast<size_t>(n)), x,
                                           y)) {
                const double sx = m_sizeX.load(std::memory_order_relaxed);
                const double sy = m_sizeY.load(std::memory_order_relaxed);
                m_baseX.store(static_cast<float>(std::clamp(x, 0.0, sx)),
                              std::memory_order_relaxed);
                m_baseY.store(static_cast<float>(std::clamp(y, 0.0, sy)),
                              std::memory_order_relaxed);
            } else {
                // Counts both datagrams that are too long and those that do not parse.
                ++m_badDatagrams;
            }
        }
    }

    std::mutex m_control; // SLInit / SLExit / unload
    bool m_started = false;
    int32_t m_initResult = 0;

    // The defaults match SimConfig's 48 × 48 plate and its centre until the first SLInit.
    std::atomic<float> m_sizeX{48.0f};
    std::atomic<float> m_sizeY{48.0f};
    std::atomic<float> m_baseX{24.0f};
    std::atomic<float> m_baseY{24.0f};
    std::atomic<bool> m_loop{true};
    // Set at construction, so read() has a start time before any SLInit.
    std::atomic<int64_t> m_replayStart{nowNs()};
    std::atomic<const Trace*> m_publishedTrace{nullptr};
    std::unique_ptr<Trace> m_trace;
    std::vector<std::unique_ptr<Trace>> m_retired;

    std::atomic<int32_t> m_badDatagrams{0};
    std::atomic<int32_t> m_badTraceLines{0};

    // -1: not open.
    int m_socket = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::thread m_listener;
};

} // namespace

namespace steplink {

Platform& SimulatorPlatform()
{
    // Created on first use; the entry points below rely on this being the only Simulator.
    static Simulator simulator;
    return simulator;
}

int32_t SimulatorMalformedDatagrams()
{
    // The cast holds because SimulatorPlatform always returns the Simulator above.
    return static_cast<Simulator&>(SimulatorPlatform()).malformedDatagrams();
}

int32_t SimulatorMalformedTraceLines()
{
    return static_cast<Simulator&>(SimulatorPlatform()).malformedTraceLines();
}

} // namespace steplink
