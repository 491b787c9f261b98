#pragma once
// The kernel's input event stream of a balance board, decoded from bytes.
//
// A device sends struct input_event records; the loads of one moment form a
// frame: the axes that changed (EV_ABS), then SYN_REPORT. The kernel leaves
// out axes whose value did not change, so a frame updates only some corners
// and the others keep their last values. When its buffer overflowed the
// kernel sends SYN_DROPPED: the frame under way is lost, events up to and
// including the next SYN_REPORT are to be ignored, and the device's axes
// read again (EVIOCGABS).
//
// Bytes arrive as the source gives them: a pipe may cut a record anywhere,
// so a partial record waits for its remaining bytes and is never mixed with
// the next.

#include "BoardConfig.h"

#include <cstddef>
#include <cstdint>
#include <linux/input.h>

namespace steplink::board {

// The corner an absolute axis code carries, or -1.
int CornerOfAxis(uint16_t code);
// The axis code of each corner.
uint16_t AxisOfCorner(int corner);

class EvdevDecoder
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // A frame ended. `complete`: every corner is known; otherwise the
        // loads are not to be used.
        virtual void frame(const CornerLoads& loads, bool complete) = 0;
        // After lost events: the device's current axes. False when the
        // source cannot tell (a stream that is no device).
        virtual bool readAxes(CornerLoads& loads) = 0;
    };

    void feed(const void* bytes, size_t size, Listener& listener);
    // A new source: nothing known, nothing pending.
    void reset();
    // Every corner known, as read from the device when it was opened.
    void setState(const CornerLoads& loads);

    bool complete() const { return m_known == AllCorners; }
    const CornerLoads& state() const { return m_state; }
    // Bytes of a record still waiting for the rest.
    size_t partialBytes() const { return m_partialSize; }
    uint64_t frames() const { return m_frames; }
    uint64_t drops() const { return m_drops; }

private:
    static constexpr unsigned AllCorners = (1u << CornerCount) - 1;
    void event(const input_event& ev, Listener& listener);

    unsigned char m_partial[sizeof(input_event)] = {};
    size_t m_partialSize = 0;
    CornerLoads m_state{};
    CornerLoads m_pending{};
    unsigned m_known = 0;   // corners whose value m_state holds
    unsigned m_touched = 0; // corners the frame under way changed
    bool m_dropping = false;
    uint64_t m_frames = 0;
    uint64_t m_drops = 0;
};

} // namespace steplink::board
