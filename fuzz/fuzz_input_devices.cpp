// The kernel's list of input devices (/proc/bus/input/devices), as the
// driver reads it to find the balance board: any text gives blocks whose
// names hold no line end and whose handlers are words; the list printed
// back the kernel's way reads to the same blocks; CR LF line ends read as
// LF; and the board's event handler, when one is found, is a handler
// "event" and digits of the first device of that name that has one.

#include "BoardDevice.h"
#include "FuzzCheck.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using steplink::board::FindEventHandler;
using steplink::board::InputDeviceEntry;
using steplink::board::ParseInputDevices;

namespace {

bool same(const std::vector<InputDeviceEntry>& a, const std::vector<InputDeviceEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].handlers != b[i].handlers)
            return false;
    }
    return true;
}

std::string printed(const std::vector<InputDeviceEntry>& devices)
{
    std::string text;
    for (const InputDeviceEntry& d : devices) {
        text += "I: Bus=0005 Vendor=057e Product=0306 Version=8600\n";
        text += "N: Name=\"" + d.name + "\"\n";
        text += "H: Handlers=";
        for (size_t i = 0; i < d.handlers.size(); ++i)
            text += (i ? " " : "") + d.handlers[i];
        text += "\n\n";
    }
    return text;
}

bool isEventHandler(std::string_view h)
{
    return h.size() > 5 && h.substr(0, 5) == "event" &&
           h.find_first_not_of("0123456789", 5) == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<InputDeviceEntry> devices = ParseInputDevices(text);

    for (const InputDeviceEntry& d : devices) {
        FUZZ_CHECK(d.name.find('\n') == std::string::npos);
        for (const std::string& h : d.handlers) {
            FUZZ_CHECK(!h.empty());
            FUZZ_CHECK(h.find_first_of(" \n") == std::string::npos);
        }
    }
    FUZZ_CHECK(same(ParseInputDevices(printed(devices)), devices));

    std::string crlf;
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    FUZZ_CHECK(same(ParseInputDevices(crlf), devices));

    // The board's handler for every name the text holds, and for one it
    // does not.
    std::vector<std::string> names{"Nintendo Wii Remote Balance Board"};
    for (const InputDeviceEntry& d : devices)
        names.push_back(d.name);
    for (const std::string& name : names) {
        std::string expected;
        for (const InputDeviceEntry& d : devices) {
            if (d.name != name)
                continue;
            for (const std::string& h : d.handlers) {
                if (isEventHandler(h)) {
                    expected = h;
                    break;
                }
            }
            if (!expected.empty())
                break;
        }
        FUZZ_CHECK(FindEventHandler(text, name) == expected);
    }
    return 0;
}
