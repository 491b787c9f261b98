#pragma once
// The reading thread of a balance board: keeps the centre of pressure of
// the latest complete frame, for readers on any thread, without a lock.
//
// The board lost (battery, Bluetooth, a stream that ended) reads 0, 0, the
// "nobody on the plate" of the program's readers, and the thread opens it
// again as soon as it is back; a reader never waits for any of this.

#include "BoardConfig.h"
#include "BoardDevice.h"
#include "EvdevDecoder.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace steplink::board {

class BoardReader
{
public:
    using Log = std::function<void(const std::string&)>;
    static constexpr int DefaultReopenMs = 500;

    BoardReader() = default;
    BoardReader(const BoardReader&) = delete;
    BoardReader& operator=(const BoardReader&) = delete;
    ~BoardReader() { stop(); }

    // Takes `device` (opened) over and starts reading it; after a loss,
    // `locator` opens it again every `reopenMs`. False when there is no
    // device or the thread cannot start; the device is closed then.
    bool start(const BoardSettings& settings, const BoardLocator& locator, OpenedDevice device,
               Log log, int reopenMs = DefaultReopenMs);
    // Ends the thread and closes the device; reads 0, 0 afterwards. Harmless
    // when not running.
    void stop();
    bool running() const { return m_thread.joinable(); }

    CogSample latest() const noexcept;
    // The untared loads of the latest complete frame (each corner on its
    // own: two corners may come from consecutive frames).
    CornerLoads loads() const noexcept;
    bool connected() const noexcept { return m_connected.load(std::memory_order_relaxed); }
    uint64_t frames() const noexcept { return m_frames.load(std::memory_order_relaxed); }
    uint64_t losses() const noexcept { return m_losses.load(std::memory_order_relaxed); }

private:
    class Sink;
    void run(int fd, std::string path);
    void publish(const CogSample& sample) noexcept;
    void publishLoads(const CornerLoads& loads) noexcept;

    BoardSettings m_settings;
    BoardLocator m_locator{BoardSettings{}, {}};
    Log m_log;
    int m_reopenMs = DefaultReopenMs;
    EvdevDecoder m_decoder; // the thread's alone once it runs
    std::thread m_thread;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;

    // X and Y of one sample in one word, so that a reader never takes X of
    // one frame and Y of another.
    std::atomic<uint64_t> m_cog{0};
    std::atomic<float> m_loadKg{0};
    std::atomic<int32_t> m_raw[CornerCount] = {};
    std::atomic<bool> m_connected{false};
    std::atomic<uint64_t> m_frames{0};
    std::atomic<uint64_t> m_losses{0};
};

} // namespace steplink::board
