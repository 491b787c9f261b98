// The acquisition thread against a fake driver table that records every call.

#include "AcqCgPodo.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace {

// Each driver entry point the thread calls is logged as one of these values, so tests can check
// how many starts, reads and stops happened and in what order.
enum class Call { Start, Read, Stop };

// Shared by the free driver functions below, which run on the acquisition thread, and by the test
// bodies, which run on the main thread. The call log and read times are guarded by the mutex. The
// values a read returns, and its delay, are atomics that the test writes and the thread reads.
struct FakeDriver
{
    std::mutex mutex;
    std::vector<Call> calls;
    // One steady-clock time per read, appended under the same lock as the Read entry, so these
    // times match the Read entries of calls one for one.
    std::vector<std::chrono::steady_clock::time_point> readTimes;
    std::atomic<float> x{0.0f};
    std::atomic<float> y{0.0f};
    // Milliseconds each read sleeps before it fills its outputs and logs itself; 0 means no delay.
    std::atomic<int> readDelayMs{0};

    // For a read, the time is taken here, after any delay, so it marks the moment the read
    // finished.
    void record(Call call)
    {
        std::lock_guard lock(mutex);
        calls.push_back(call);
        if (call == Call::Read)
            readTimes.push_back(std::chrono::steady_clock::now());
    }
    int count(Call call)
    {
        std::lock_guard lock(mutex);
        return int(std::count(calls.begin(), calls.end(), call));
    }
    // Returns a copy so the caller can walk the order without holding the lock while the thread
    // keeps appending.
    std::vector<Call> snapshot()
    {
        std::lock_guard lock(mutex);
        return calls;
    }
    // init() calls this before every test, because the one global instance outlives each test.
    void reset()
    {
        std::lock_guard lock(mutex);
        calls.clear();
        readTimes.clear();
        x = 0.0f;
        y = 0.0f;
        readDelayMs = 0;
    }
};

// One global instance, because the driver table holds plain function pointers that carry no state
// of their own.
FakeDriver fake;

int32_t fakeStart()
{
    fake.record(Call::Start);
    return 0;
}
int32_t fakeStop()
{
    fake.record(Call::Stop);
    return 0;
}
// The delay comes before the outputs are written and before the read is logged, so a read still in
// progress does not appear in the log yet.
int32_t fakeRead(float* x, float* y, float* third, float* fourth)
{
    if (fake.readDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(fake.readDelayMs.load()));
    *x = fake.x;
    *y = fake.y;
    *third = 1.0f;
    *fourth = 2.0f;
    fake.record(Call::Read);
    return 7;
}

SteplinkApi fakeApi()
{
    SteplinkApi api;
    api.SLStartAcqContinue = fakeStart;
    api.SLReadPodoCG = fakeRead;
    api.SLStopAcqContinue = fakeStop;
    return api;
}

// A tick clock just below the 32-bit wrap, moving with real time.
std::uint32_t wrappingTick()
{
    // The first call fixes the origin, and every later call counts from it. Unsigned arithmetic
    // wraps modulo 2^32, so the returned tick starts at 0xFFFFFFF0, passes 0xFFFFFFFF, and goes on
    // from 0.
    static const std::uint32_t origin = TAcqCgPodo::SteadyTickMs();
    return 0xFFFFFFF0u + (TAcqCgPodo::SteadyTickMs() - origin);
}

} // namespace

// Each slot builds its own thread against the shared fake, and init() clears the fake first so
// that counts from one test do not leak into the next.
class TestAcqThread : public QObject
{
    Q_OBJECT

private slots:
    void init() { fake.reset(); }

    void setPeriod_data();
    void setPeriod();
    void createdPausedWithZeroCg();
    void samplesAndKeepsLastValue();
    void stopStopStartSamples();
    void startTwiceCallsLibraryTwice();
    void stopWaitsAndFollowsLastRead();
    void stopWaitsForReadInProgress();
    void exitWhilePausedMakesNoCall();
    void exitWhileSamplingEnds();
    void elapsedAcrossWrap_data();
    void elapsedAcrossWrap();
    void samplesAcrossTickWrap();
    void periodKeptBetweenReads();
    void recordsEveryReadWithItsTime();
    void recordingStartsAfreshAndStops();

private:
    // Kept as a member so the table each TAcqCgPodo is given stays valid for as long as that
    // thread runs.
    const SteplinkApi api = fakeApi();
};

// The rows mark the accepted range. 11 to 499 are taken and return 0. 10, 500 and negative values
// return -2 and leave the period at its default of 500.
void TestAcqThread::setPeriod_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("period");
    QTest::newRow("10 refused") << 10 << -2 << 500;
    QTest::newRow("11 taken") << 11 << 0 << 11;
    QTest::newRow("20 taken") << 20 << 0 << 20;
    QTest::newRow("499 taken") << 499 << 0 << 499;
    QTest::newRow("500 refused") << 500 << -2 << 500;
    QTest::newRow("negative refused") << -20 << -2 << 500;
}

// The default of 500 is checked first, so the "period" column of a refused row proves that the
// refusal left the period unchanged.
void TestAcqThread::setPeriod()
{
    QFETCH(int, value);
    TAcqCgPodo thread(&api);
    QCOMPARE(thread.Period(), 500);
    QTEST(thread.SetPeriod(value), "result");
    QTEST(thread.Period(), "period");
}

// The fake reports x = 5, yet CgX and CgY stay 0 and no read is logged after 60 ms. This shows
// that construction neither starts sampling nor reads.
void TestAcqThread::createdPausedWithZeroCg()
{
    fake.x = 5.0f;
    TAcqCgPodo thread(&api);
    thread.SetPeriod(11);
    QTest::qWait(60);
    QCOMPARE(thread.CgX.load(), 0.0f);
    QCOMPARE(thread.CgY.load(), 0.0f);
    QVERIFY(!thread.isSampling());
    QCOMPARE(fake.count(Call::Read), 0);
}

// QTRY_COMPARE polls until a read has copied the fake's values. After StopAcq, the read count must
// freeze and CgX must keep 12.5 although the fake now reports 99.
void TestAcqThread::samplesAndKeepsLastValue()
{
    TAcqCgPodo thread(&api);
    thread.SetPeriod(20);
    fake.x = 12.5f;
    fake.y = -3.25f;
    thread.StartAcq();
    QTRY_COMPARE(thread.CgX.load(), 12.5f);
    QCOMPARE(thread.CgY.load(), -3.25f);
    thread.StopAcq();
    // Taken right after StopAcq returns, so any read counted later would have happened after the
    // stop.
    const int reads = fake.count(Call::Read);
    fake.x = 99.0f;
    QTest::qWait(80);
    QCOMPARE(fake.count(Call::Read), reads);
    QCOMPARE(thread.CgX.load(), 12.5f);
}

// Each stop on a paused thread still reaches the driver, as the Stop count of 2 shows, and neither
// stop prevents a later start from sampling.
void TestAcqThread::stopStopStartSamples()
{
    TAcqCgPodo thread(&api);
    thread.SetPeriod(11);
    thread.StopAcq();
    thread.StopAcq();
    QVERIFY(!thread.isSampling());
    thread.StartAcq();
    QVERIFY(thread.isSampling());
    QTRY_VERIFY(fake.count(Call::Read) >= 2);
    QCOMPARE(fake.count(Call::Stop), 2);
    thread.StopAcq();
}

// StartAcq is not deduplicated: both calls reach the driver's start, and the thread still reads
// and stops normally afterwards.
void TestAcqThread::startTwiceCallsLibraryTwice()
{
    TAcqCgPodo thread(&api);
    thread.SetPeriod(11);
    thread.StartAcq();
    thread.StartAcq();
    QCOMPARE(fake.count(Call::Start), 2);
    QTRY_VERIFY(fake.count(Call::Read) >= 3);
    thread.StopAcq();
    QVERIFY(!thread.isSampling());
}

// StopAcq must block for at least 30 ms, and the elapsed time is printed if it does not.
// Afterwards the log must end with a read directly followed by the stop.
void TestAcqThread::stopWaitsAndFollowsLastRead()
{
    TAcqCgPodo thread(&api);
    thread.SetPeriod(11);
    thread.StartAcq();
    QTRY_VERIFY(fake.count(Call::Read) >= 2);
    QElapsedTimer timer;
    timer.start();
    thread.StopAcq();
    QVERIFY2(timer.elapsed() >= 30, qPrintable(QString::number(timer.elapsed())));
    // The extra wait lets any read that slipped past the stop reach the log before the log is
    // inspected.
    QTest::qWait(50);
    const std::vector<Call> calls = fake.snapshot();
    QCOMPARE(calls.back(), Call::Stop);
    QCOMPARE(calls[calls.size() - 2], Call::Read);
}

void TestAcqThread::stopWaitsForReadInProgress()
{
    TAcqCgPodo thread(&api);
    thread.SetPeriod(11);
    fake.readDelayMs = 60; // a slow read is in progress when the stop comes
    thread.StartAcq();
    QTest::qWait(30);
    // Reads take 60 ms here and the stop comes after 30, so a read is still sleeping in fakeRead.
    // The log must still end with Stop, and the read count must not grow later.
    thread.StopAcq();
    const std::vector<Call> calls = fake.snapshot();
    QVERIFY(!calls.empty());
    QCOMPARE(calls.back(), Call::Stop);
    const int reads = fake.count(Call::Read);
    QTest::qWait(100);
    QCOMPARE(fake.count(Call::Read), reads);
}

// Deleting a thread that is already paused must return within a second and add nothing to the log,
// not even a stop.
void TestAcqThread::exitWhilePausedMakesNoCall()
{
    auto* thread = new TAcqCgPodo(&api);
    thread->SetPeriod(11);
    thread->StartAcq();
    QTRY_VERIFY(fake.count(Call::Read) >= 1);
    thread->StopAcq();
    const std::size_t before = fake.snapshot().size();
    QElapsedTimer timer;
    timer.start();
    delete thread;
    QVERIFY(timer.elapsed() < 1000);
    QCOMPARE(fake.snapshot().size(), before);
}

// With a 499 ms period and reads spaced by the period, deleting at once must end the thread before
// its first read is due.
void TestAcqThread::exitWhileSamplingEnds()
{
    auto* thread = new TAcqCgPodo(&api);
    thread->SetPeriod(499);
    thread->StartAcq();
    delete thread; // must not hang or read after the request
    QCOMPARE(fake.count(Call::Read), 0);
}

// ElapsedMs subtracts in 32-bit unsigned arithmetic. From 0xFFFFFFF6 there are 9 ticks to
// 0xFFFFFFFF, 1 more to 0 and 10 more to 10, so the elapsed time is 20.
void TestAcqThread::elapsedAcrossWrap_data()
{
    QTest::addColumn<quint32>("from");
    QTest::addColumn<quint32>("to");
    QTest::addColumn<quint32>("elapsed");
    QTest::newRow("plain") << 100u << 120u << 20u;
    QTest::newRow("across the wrap") << 0xFFFFFFF6u << 10u << 20u;
    QTest::newRow("at the wrap") << 0xFFFFFFFFu << 0u << 1u;
}

void TestAcqThread::elapsedAcrossWrap()
{
    QFETCH(quint32, from);
    QFETCH(quint32, to);
    QTEST(TAcqCgPodo::ElapsedMs(from, to), "elapsed");
}

void TestAcqThread::samplesAcrossTickWrap()
{
    // The second argument replaces the thread's tick source, so the loop's timing runs on
    // wrappingTick.
    TAcqCgPodo thread(&api, wrappingTick);
    thread.SetPeriod(11);
    thread.StartAcq();
    // The clock wraps after 16 ms; the loop must keep reading past it.
    QTRY_VERIFY(fake.count(Call::Read) >= 5);
    thread.StopAcq();
}

// Gaps are measured with the fake's steady-clock times, independent of the tick the thread paces
// itself by.
void TestAcqThread::periodKeptBetweenReads()
{
    TAcqCgPodo thread(&api);
    thread.SetPeriod(20);
    thread.StartAcq();
    QTRY_VERIFY(fake.count(Call::Read) >= 8);
    thread.StopAcq();
    // The thread is stopped, so no read can append while the lock is held and the times are
    // examined.
    std::lock_guard lock(fake.mutex);
    // The tick counts whole milliseconds: 20 ticks are more than 19 ms.
    for (std::size_t i = 1; i < fake.readTimes.size(); ++i) {
        const auto gap = fake.readTimes[i] - fake.readTimes[i - 1];
        // For example, ticks at 100 and 120 may fall at 100.9 ms and 120.0 ms of real time, a gap
        // of only 19.1 ms.
        QVERIFY2(gap > std::chrono::milliseconds(19),
                 qPrintable(QString::number(std::chrono::duration<double, std::milli>(gap).count())));
    }
}

// Recording is begun while the thread is paused. Each read until EndRecording becomes one trace
// sample holding X, Y and the time of the read.
void TestAcqThread::recordsEveryReadWithItsTime()
{
    TAcqCgPodo thread(&api);
    thread.SetPeriod(20);
    fake.x = 31.5f;
    fake.y = -2.0f;
    thread.BeginRecording();
    QVERIFY(thread.isRecording());
    thread.StartAcq();
    QTRY_VERIFY(fake.count(Call::Read) >= 10);
    fake.x = 7.0f;
    QTRY_COMPARE(thread.CgX.load(), 7.0f);
    thread.StopAcq();
    const SwayTrace trace = thread.EndRecording();
    QVERIFY(!thread.isRecording());

    // Equal counts mean that no read was missed or doubled, including the reads made before x
    // changed.
    QCOMPARE(int(trace.size()), fake.count(Call::Read));
    QCOMPARE(trace.front().X, 31.5f);
    QCOMPARE(trace.front().Y, -2.0f);
    QCOMPARE(trace.back().X, 7.0f);
    // Times count from BeginRecording, and the first read comes one period after start, so the
    // first sample is at 20 ms or later.
    QVERIFY(trace.front().TimeMs >= 20);
    for (std::size_t i = 1; i < trace.size(); ++i)
        QVERIFY2(trace[i].TimeMs - trace[i - 1].TimeMs >= 20,
                 qPrintable(QStringLiteral("sample %1").arg(i)));
}

// Covers the recording's lifetime. EndRecording with no recording gives an empty trace. A second
// BeginRecording drops the samples kept so far and restarts the times. Reads made after
// EndRecording are not kept.
void TestAcqThread::recordingStartsAfreshAndStops()
{
    TAcqCgPodo thread(&api);
    thread.SetPeriod(11);
    QVERIFY(thread.EndRecording().empty()); // nothing kept before any recording
    thread.StartAcq();
    QTest::qWait(40); // reads before the recording are not kept
    thread.BeginRecording();
    fake.x = 5.0f;
    QTRY_VERIFY(thread.CgX.load() == 5.0f);
    thread.StopAcq();
    thread.BeginRecording(); // again: what was kept is dropped
    // Taken while the thread is paused, so every read after this point falls inside the second
    // recording.
    const int readsAtBegin = fake.count(Call::Read);
    thread.StartAcq();
    QTRY_VERIFY(fake.count(Call::Read) >= readsAtBegin + 3);
    thread.StopAcq();
    const SwayTrace trace = thread.EndRecording();
    QCOMPARE(int(trace.size()), fake.count(Call::Read) - readsAtBegin);
    QVERIFY(trace.front().TimeMs < 30); // timed from the second beginning

    thread.StartAcq();
    // The threshold adds the reads already recorded, so at least three more reads happen after
    // EndRecording.
    QTRY_VERIFY(fake.count(Call::Read) >= readsAtBegin + int(trace.size()) + 3);
    thread.StopAcq();
    QVERIFY(thread.EndRecording().empty()); // reads after the end are not kept
}

QTEST_GUILESS_MAIN(TestAcqThread)
#include "tst_acqthread.moc"
