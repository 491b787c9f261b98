/*
 * Runs one thread per reader that decodes the board's evdev records and publishes the latest
 * centre of pressure, total load and raw corner loads in atomics, which other threads read without
 * a lock. start takes an opened device, seeds the values from the current axes and launches run.
 * run polls the device and a wake pipe and feeds what it reads through EvdevDecoder into a Sink;
 * on a loss it publishes 0, 0 and retries BoardLocator::open every reopenMs. start uses m_decoder
 * only before the thread exists, and run only afterwards.
 */
#include "BoardReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace steplink::board {
namespace {

// x goes into the high 32 bits and y into the low, so one atomic store or load moves both. memcpy
// copies the float bit patterns, which cannot be shifted as floats.
uint64_t pack(float x, float y)
{
    uint32_t a = 0, b = 0;
    std::memcpy(&a, &x, sizeof a);
    std::memcpy(&b, &y, sizeof b);
    return uint64_t(a) << 32 | b;
}

void unpack(uint64_t word, float& x, float& y)
{
    const auto a = static_cast<uint32_t>(word >> 32);
    const auto b = static_cast<uint32_t>(word);
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
}

} // namespace

class BoardReader::Sink : public EvdevDecoder::Listener
{
public:
    Sink(BoardReader& reader, int fd) : m_reader(reader), m_fd(fd) {}

    // Every frame is counted. An incomplete one, with some corner still unknown, publishes 0, 0
    // and load 0 rather than a CoP built from missing corners, and the raw loads keep their last
    // complete values.
    void frame(const CornerLoads& loads, bool complete) override
    {
        m_reader.m_frames.fetch_add(1, std::memory_order_relaxed);
        if (complete) {
            m_reader.publishLoads(loads);
            m_reader.publish(ComputeCog(loads, m_reader.m_settings));
        } else {
            m_reader.publish({});
        }
    }

    // The decoder calls this after SYN_DROPPED to reread the current axes from this fd.
    bool readAxes(CornerLoads& loads) override { return ReadBoardAxes(m_fd, loads); }

private:
    BoardReader& m_reader;
    int m_fd;
};

bool BoardReader::start(const BoardSettings& settings, const BoardLocator& locator,
                        OpenedDevice device, Log log, int reopenMs)
{
    // Any earlier thread is ended first; its run closes its device.
    stop();
    if (device.fd < 0)
        return false;
    m_settings = settings;
    m_locator = locator;
    m_locator.remember(device);
    m_log = std::move(log);
    // A period of zero or less falls back to DefaultReopenMs.
    m_reopenMs = reopenMs > 0 ? reopenMs : DefaultReopenMs;
    m_losses.store(0, std::memory_order_relaxed);
    m_frames.store(0, std::memory_order_relaxed);

    // What the board carries right now, before its first change: someone
    // already standing on it reads at once.
    m_decoder.reset();
    CornerLoads now{};
    // When the axes cannot be queried, as on a pipe, the values start at 0, 0 and the decoder
    // waits for each corner to be reported.
    if (ReadBoardAxes(device.fd, now)) {
        m_decoder.setState(now);
        publishLoads(now);
        publish(ComputeCog(now, m_settings));
    } else {
        publish({});
    }
    m_connected.store(true, std::memory_order_relaxed);

    int wake[2];
    if (pipe2(wake, O_CLOEXEC) != 0) {
        if (m_log)
            m_log(std::string("cannot start reading the board: ") + std::strerror(errno));
        // No thread will own the device, so it is closed here.
        close(device.fd);
        m_connected.store(false, std::memory_order_relaxed);
        return false;
    }
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];
    // From here the thread owns fd; path goes along for its log messages.
    m_thread = std::thread([this, fd = device.fd, path = device.path] { run(fd, path); });
    pthread_setname_np(m_thread.native_handle(), "steplink-board");
    return true;
}

void BoardReader::stop()
{
    // One byte on the wake pipe makes run's poll return, and the write is retried if a signal
    // interrupts it. Joining before closing the pipe keeps the thread from polling a closed
    // descriptor.
    if (m_thread.joinable()) {
        const char byte = 0;
        while (write(m_wakeWrite, &byte, 1) < 0 && errno == EINTR) {
        }
        m_thread.join();
    }
    for (int* fd : {&m_wakeRead, &m_wakeWrite}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
    // A board no longer read tells nothing: no reading survives it.
    publish({});
    m_connected.store(false, std::memory_order_relaxed);
}

CogSample BoardReader::latest() const noexcept
{
    CogSample s;
    // The acquire load pairs with publish's release store, so loadKg is at least as recent as this
    // x, y but may come from a later sample.
    unpack(m_cog.load(std::memory_order_acquire), s.x, s.y);
    s.loadKg = m_loadKg.load(std::memory_order_relaxed);
    return s;
}

CornerLoads BoardReader::loads() const noexcept
{
    CornerLoads l{};
    for (int i = 0; i < CornerCount; ++i)
        l[i] = m_raw[i].load(std::memory_order_relaxed);
    return l;
}

void BoardReader::publish(const CogSample& sample) noexcept
{
    // The load is stored before the word with release, so a reader that sees the new x, y also
    // sees this load or a later one.
    m_loadKg.store(sample.loadKg, std::memory_order_relaxed);
    m_cog.store(pack(sample.x, sample.y), std::memory_order_release);
}

void BoardReader::publishLoads(const CornerLoads& loads) noexcept
{
    for (int i = 0; i < CornerCount; ++i)
        m_raw[i].store(loads[i], std::memory_order_relaxed);
}

void BoardReader::run(int fd, std::string path)
{
    // A whole number of records fits, though a pipe may still cut one.
    unsigned char buffer[64 * sizeof(input_event)];
    // The last message logged, so that a failure repeated on each attempt is logged once.
    std::string lastProblem;
    auto log = [this](const std::string& text) {
        if (m_log)
            m_log(text);
    };

    for (;;) {
        if (fd < 0) {
            pollfd wake{m_wakeRead, POLLIN, 0};
            // While the board is lost, the reopen wait is also the wait for stop: any wake byte
            // ends the thread, and a timeout or poll error leads to another attempt.
            const int r = poll(&wake, 1, m_reopenMs);
            if (r > 0)
                break;
            std::string problem;
            OpenedDevice d = m_locator.open(problem);
            if (d.fd < 0) {
                // Said once, not at every attempt.
                if (problem != lastProblem)
                    log(problem);
                lastProblem = problem;
                continue;
            }
            fd = d.fd;
            path = d.path;
            lastProblem.clear();
            // As in start, the decoder starts fresh and is seeded from the current axes.
            // m_connected is set even if the axes cannot be read.
            m_decoder.reset();
            CornerLoads now{};
            if (ReadBoardAxes(fd, now)) {
                m_decoder.setState(now);
                publishLoads(now);
                publish(ComputeCog(now, m_settings));
            }
            m_connected.store(true, std::memory_order_relaxed);
            log("reading " + path + " again");
            continue;
        }

        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
        // EINTR is retried; any other poll error ends the thread, and the device is closed after
        // the loop.
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // A wake byte ends the thread even while board data is waiting.
        if (fds[1].revents != 0)
            break;

        std::string reason;
        if (fds[0].revents & POLLIN) {
            // A short read may cut a record; the decoder keeps that part for the next call.
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) {
                // The Sink is built per read because it carries the current fd for rereading the
                // axes.
                Sink sink(*this, fd);
                m_decoder.feed(buffer, static_cast<size_t>(n), sink);
                continue;
            }
            // EAGAIN means the non-blocking read found nothing after all; EINTR is retried.
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            // A read of 0 is the end of a stream, such as a pipe whose writer closed.
            reason = n == 0 ? "end of the stream" : std::strerror(errno);
        } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            reason = "disconnected";
        } else {
            continue;
        }

        // Lost: a part of a record that came before is not the start of
        // what comes after the reconnection.
        close(fd);
        fd = -1;
        m_decoder.reset();
        publish({});
        m_connected.store(false, std::memory_order_relaxed);
        m_losses.fetch_add(1, std::memory_order_relaxed);
        log("lost " + path + " (" + reason + "); reading 0, 0 until it is back");
    }
    // Reached on stop or on a poll error; fd is already -1 when the device was lost.
    if (fd >= 0)
        close(fd);
}

} // namespace steplink::board
