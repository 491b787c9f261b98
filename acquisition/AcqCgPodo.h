#pragma once
// The acquisition thread: polls the platform driver for the centre of
// gravity at a fixed period while sampling, and keeps the latest value in
// CgX, CgY for the user-interface thread to read at any time.
//
//   UI thread                          worker (run)
//   ---------                          ------------
//   StartAcq  -> SLStartAcqContinue    wait for "sampling"
//                sampling = true  -->  note tick; sleep until Period passed
//                                      (a pause or the shutdown wakes it)
//                                      read under "reading" (SLReadPodoCG);
//                                      while recording, keep (time, x, y)
//   StopAcq   -> sampling = false      a read in progress finishes first;
//                wait for the read,    no read starts afterwards
//                30 ms, SLStopAcqContinue
//   Shutdown  -> quit = true           ends at once when paused, else after
//                                      the read in progress

#include "SteplinkDriver.h"
#include "SwayTrace.h"

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class TAcqCgPodo : public QThread
{
    Q_OBJECT
public:
    using TickFn = std::uint32_t (*)();

    // Starts the worker paused, Period 500, CgX and CgY 0. `api` is the
    // driver table read at every call (it may be bound after creation).
    explicit TAcqCgPodo(const SteplinkApi* api, TickFn tick = SteadyTickMs);
    ~TAcqCgPodo() override;

    // Accepts 11 to 499 ms: stores it and returns 0; anything else gives -2.
    int SetPeriod(int milliseconds);
    // The same from 10 ms on: the assessment records at 100 Hz where the
    // platform delivers it; the games keep the range above.
    int SetRecordingPeriod(int milliseconds);
    static constexpr int FastestPeriodMs = 10;
    int Period() const { return m_period.load(); }

    void StartAcq();
    void StopAcq();
    // Asks the loop to end and waits for it.
    void Shutdown();

    bool isSampling() const;

    // The sway of a trial: from BeginRecording on, every read is kept with
    // its time since BeginRecording, whether or not anyone reads CgX, CgY;
    // EndRecording stops keeping and hands the samples over. Both run on the
    // user-interface thread and take the lock only for a swap; the worker
    // appends under the lock it already takes after each read. Beginning
    // again drops what was kept.
    void BeginRecording();
    SwayTrace EndRecording();
    bool isRecording() const;
    static constexpr std::size_t RecordReserve = 5 * 60 * 50 + 500;

    std::atomic<float> CgX{0.0f};
    std::atomic<float> CgY{0.0f};

    // Milliseconds from `from` to `to` on a 32-bit tick clock that may wrap.
    static std::uint32_t ElapsedMs(std::uint32_t from, std::uint32_t to) { return to - from; }
    static std::uint32_t SteadyTickMs();

    static constexpr int StopSettleMs = 30;

protected:
    void run() override; // the sampling loop

private:
    const SteplinkApi* m_api;
    TickFn m_tick;
    std::atomic<int> m_period{500};
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_sampling = false;
    bool m_reading = false;
    bool m_quit = false;
    float m_third = 0.0f;
    float m_fourth = 0.0f;
    std::int32_t m_readResult = 0;
    bool m_recording = false;
    std::uint32_t m_recordStart = 0;
    SwayTrace m_record;
};

static_assert(std::atomic<float>::is_always_lock_free, "CgX and CgY are read without a lock");

// The program's single acquisition thread, from module start to module end.
extern TAcqCgPodo* AcqThread;
void AcqThreadModuleStart();
void AcqThreadModuleEnd();
