// The balance board's input event stream, as the driver decodes it from a
// device or a pipe: bytes cut anywhere give the frames of the bytes taken
// whole; every SYN_REPORT ends one frame and every SYN_DROPPED counts one
// drop; a frame reported complete holds only loads the stream (or the
// device after lost events) gave for that corner; the centre of pressure of
// any complete frame is finite and on the board; a reset decoder decodes
// as a new one, its counts running on.
//
// Input: one byte that chooses how the bytes are cut and what the device
// answers after lost events, then the stream.

#include "BoardConfig.h"
#include "EvdevDecoder.h"
#include "FuzzCheck.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

using namespace steplink::board;

namespace {

constexpr size_t RecordSize = sizeof(input_event);
// What the device reads after lost events, when it can tell.
constexpr CornerLoads DeviceAxes = {1000, 1100, 1200, 1300};

struct Frame
{
    CornerLoads loads;
    bool complete;
    bool operator==(const Frame& other) const
    {
        return loads == other.loads && complete == other.complete;
    }
};

class Recorder : public EvdevDecoder::Listener
{
public:
    explicit Recorder(bool deviceAnswers) : m_deviceAnswers(deviceAnswers) {}
    std::vector<Frame> frames;
    int axesReads = 0;

    void frame(const CornerLoads& loads, bool complete) override
    {
        frames.push_back({loads, complete});
    }
    bool readAxes(CornerLoads& loads) override
    {
        ++axesReads;
        if (!m_deviceAnswers)
            return false;
        loads = DeviceAxes;
        return true;
    }

private:
    bool m_deviceAnswers;
};

bool sameDecoder(const EvdevDecoder& a, const EvdevDecoder& b)
{
    return a.frames() == b.frames() && a.drops() == b.drops() &&
           a.partialBytes() == b.partialBytes() && a.complete() == b.complete() &&
           a.state() == b.state();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t choice = data[0];
    const bool deviceAnswers = choice & 0x80;
    const unsigned char* stream = data + 1;
    const size_t length = size - 1;

    // Whole.
    EvdevDecoder whole;
    Recorder wholeFrames(deviceAnswers);
    whole.feed(stream, length, wholeFrames);

    // Cut in pieces of 0 to 50 bytes, as a pipe may hand them over.
    EvdevDecoder cut;
    Recorder cutFrames(deviceAnswers);
    for (size_t at = 0, i = 0; at < length; ++i) {
        const size_t piece = std::min<size_t>(length - at, (choice * 7 + i * 13) % 51);
        cut.feed(stream + at, piece, cutFrames);
        at += piece;
    }
    FUZZ_CHECK(sameDecoder(whole, cut));
    FUZZ_CHECK(wholeFrames.frames == cutFrames.frames);
    FUZZ_CHECK(wholeFrames.axesReads == cutFrames.axesReads);

    // What the records say, read here on their own.
    uint64_t reports = 0;
    uint64_t drops = 0;
    std::array<std::set<int32_t>, CornerCount> given;
    for (int i = 0; i < CornerCount; ++i) {
        if (deviceAnswers)
            given[i].insert(DeviceAxes[i]);
    }
    for (size_t at = 0; at + RecordSize <= length; at += RecordSize) {
        input_event ev;
        std::memcpy(&ev, stream + at, RecordSize);
        if (ev.type == EV_SYN && ev.code == SYN_REPORT)
            ++reports;
        else if (ev.type == EV_SYN && ev.code == SYN_DROPPED)
            ++drops;
        else if (ev.type == EV_ABS && CornerOfAxis(ev.code) >= 0)
            given[CornerOfAxis(ev.code)].insert(ev.value);
    }
    FUZZ_CHECK(whole.frames() == reports);
    FUZZ_CHECK(wholeFrames.frames.size() == reports);
    FUZZ_CHECK(whole.drops() == drops);
    FUZZ_CHECK(whole.partialBytes() == length % RecordSize);
    FUZZ_CHECK(uint64_t(wholeFrames.axesReads) <= drops);

    BoardSettings settings;
    settings.invertX = choice & 0x01;
    settings.invertY = choice & 0x02;
    settings.minLoadKg = (choice >> 2) & 0x0f;
    for (const Frame& f : wholeFrames.frames) {
        if (!f.complete)
            continue;
        for (int i = 0; i < CornerCount; ++i)
            FUZZ_CHECK(given[i].count(f.loads[i]) == 1);
        const CogSample cog = ComputeCog(f.loads, settings);
        FUZZ_CHECK(std::isfinite(cog.x) && std::isfinite(cog.y) && std::isfinite(cog.loadKg));
        FUZZ_CHECK(cog.x >= 0 && cog.x <= settings.sensorsX);
        FUZZ_CHECK(cog.y >= 0 && cog.y <= settings.sensorsY);
    }
    if (!wholeFrames.frames.empty())
        FUZZ_CHECK(whole.complete() == wholeFrames.frames.back().complete);

    // A reset decoder decodes as a new one; its counts run on over sources.
    cut.reset();
    Recorder again(deviceAnswers);
    cut.feed(stream, length, again);
    FUZZ_CHECK(again.frames == wholeFrames.frames);
    FUZZ_CHECK(cut.partialBytes() == whole.partialBytes() && cut.complete() == whole.complete() &&
               cut.state() == whole.state());
    FUZZ_CHECK(cut.frames() == 2 * whole.frames() && cut.drops() == 2 * whole.drops());
    return 0;
}
