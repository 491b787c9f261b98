/*
 * Turns a byte stream of input_event records into frames of the four corner loads. feed
 * reassembles records cut across calls, and event stages the values of the corner axes until
 * SYN_REPORT applies them to the state. Each SYN_REPORT then passes the state to the listener,
 * with whether all corners are known. After SYN_DROPPED, events are ignored until the next
 * SYN_REPORT, when the state is reread from the device or marked unknown.
 */
#include "EvdevDecoder.h"

#include <algorithm>
#include <cstring>

namespace steplink::board {

namespace {
// Entry i is the axis of Corner i; CornerOfAxis and AxisOfCorner map both ways through it.
constexpr uint16_t Axes[CornerCount] = {ABS_HAT0X, ABS_HAT0Y, ABS_HAT1X, ABS_HAT1Y};
}

int CornerOfAxis(uint16_t code)
{
    for (int i = 0; i < CornerCount; ++i) {
        if (Axes[i] == code)
            return i;
    }
    // Any other axis code gives -1, which event ignores.
    return -1;
}

uint16_t AxisOfCorner(int corner)
{
    // `corner` must lie in 0..CornerCount-1; it is not checked.
    return Axes[corner];
}

void EvdevDecoder::reset()
{
    m_partialSize = 0;
    m_state = {};
    m_pending = {};
    m_known = 0;
    m_touched = 0;
    m_dropping = false;
}

void EvdevDecoder::setState(const CornerLoads& loads)
{
    m_state = loads;
    m_known = AllCorners;
    // Staged values stop counting, so a SYN_REPORT right after this keeps the given loads.
    m_touched = 0;
}

void EvdevDecoder::feed(const void* bytes, size_t size, Listener& listener)
{
    constexpr size_t record = sizeof(input_event);
    auto p = static_cast<const unsigned char*>(bytes);
    input_event ev;
    // A record begun in an earlier call is finished first. For example, with 24-byte records, 10
    // kept and 30 arriving, 14 bytes complete it and the other 16 become the new partial.
    if (m_partialSize > 0) {
        const size_t take = std::min(size, record - m_partialSize);
        std::memcpy(m_partial + m_partialSize, p, take);
        m_partialSize += take;
        p += take;
        size -= take;
        if (m_partialSize < record)
            return;
        std::memcpy(&ev, m_partial, record);
        m_partialSize = 0;
        event(ev, listener);
    }
    for (; size >= record; p += record, size -= record) {
        std::memcpy(&ev, p, record);
        event(ev, listener);
    }
    // Fewer bytes than a record are left here; they wait for the next call.
    std::memcpy(m_partial, p, size);
    m_partialSize = size;
}

void EvdevDecoder::event(const input_event& ev, Listener& listener)
{
    if (ev.type == EV_SYN && ev.code == SYN_DROPPED) {
        // Staged changes are discarded, and the drop is counted.
        m_touched = 0;
        m_dropping = true;
        ++m_drops;
        return;
    }
    if (ev.type == EV_SYN && ev.code == SYN_REPORT) {
        if (m_dropping) {
            m_dropping = false;
            m_touched = 0;
            CornerLoads now{};
            if (listener.readAxes(now)) {
                m_state = now;
                m_known = AllCorners;
            } else {
                // What changed while events were lost is unknown: each corner
                // counts again only once the device reports it.
                m_known = 0;
            }
        } else {
            // Only corners reported in this frame change, and each of them becomes known.
            for (int i = 0; i < CornerCount; ++i) {
                if (m_touched & (1u << i))
                    m_state[i] = m_pending[i];
            }
            m_known |= m_touched;
            m_touched = 0;
        }
        ++m_frames;
        listener.frame(m_state, complete());
        return;
    }
    if (m_dropping || ev.type != EV_ABS)
        return;
    const int corner = CornerOfAxis(ev.code);
    if (corner < 0)
        return;
    m_pending[corner] = ev.value;
    m_touched |= 1u << corner;
}

} // namespace steplink::board
