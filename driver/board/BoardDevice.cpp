/*
 * Parses the kernel's input device list into name and handler entries, picks the eventN node of a
 * named device, and opens the board either from that search or from the configured Device path.
 * BoardLocator::open opens the node non-blocking, then uses ioctl to check that it reports the
 * four corner axes and, once remember was called, that it still has the remembered name. A node
 * with no name from InputDeviceName skips both checks and is handed back open. On every failure fd
 * is -1 and `problem` holds the message.
 */
#include "BoardDevice.h"

#include "EvdevDecoder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace steplink::board {
namespace {

constexpr const char* DeviceList = "/proc/bus/input/devices";
constexpr const char* DeviceFolder = "/dev/input/";

// Strips blanks and tabs at both ends and a trailing carriage return, so a line ending in CRLF
// compares like a plain one.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    // substr stops at the end of `s`, so an `s` shorter than the prefix just compares unequal.
    return s.substr(0, prefix.size()) == prefix;
}

std::string quoted(std::string_view name)
{
    return "\"" + std::string(name) + "\"";
}

bool testBit(const unsigned long* bits, unsigned bit)
{
    // Bit n lies in word n / bits-per-long at position n % bits-per-long; with 64-bit longs, bit
    // 70 is bit 6 of word 1.
    constexpr unsigned perLong = 8 * sizeof(unsigned long);
    return (bits[bit / perLong] >> (bit % perLong)) & 1ul;
}

} // namespace

std::vector<InputDeviceEntry> ParseInputDevices(std::string_view text)
{
    std::vector<InputDeviceEntry> devices;
    // A blank line ends a block, and the next non-blank line starts a new entry. Lines other than
    // N: and H: are ignored.
    bool open = false; // a block is under way
    while (!text.empty()) {
        const auto eol = text.find('\n');
        const std::string_view line = trim(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        if (line.empty()) {
            open = false;
            continue;
        }
        if (!open) {
            devices.emplace_back();
            open = true;
        }
        InputDeviceEntry& d = devices.back();
        if (startsWith(line, "N: Name=")) {
            // 8 is the length of "N: Name=".
            std::string_view name = line.substr(8);
            // The kernel quotes the name; a quote inside it stays as it is.
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
                name = name.substr(1, name.size() - 2);
            d.name = std::string(name);
        } else if (startsWith(line, "H: Handlers=")) {
            // 12 is the length of "H: Handlers=". The words are split at single spaces, and the
            // empty words left by runs of blanks are skipped.
            std::string_view rest = line.substr(12);
            while (!rest.empty()) {
                const auto blank = rest.find(' ');
                const std::string_view word = rest.substr(0, blank);
                if (!word.empty())
                    d.handlers.emplace_back(word);
                rest =
                    blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
            }
        }
    }
    return devices;
}

std::string FindEventHandler(std::string_view text, std::string_view name)
{
    // Entries are scanned in list order; a same-named device without an eventN handler is passed
    // over for the next.
    for (const InputDeviceEntry& d : ParseInputDevices(text)) {
        if (d.name != name)
            continue;
        for (const std::string& h : d.handlers) {
            // "event" and digits only: a handler name is no path.
            if (h.size() > 5 && startsWith(h, "event") &&
                h.find_first_not_of("0123456789", 5) == std::string::npos)
                return h;
        }
    }
    return {};
}

std::string InputDeviceName(int fd)
{
    // The buffer is zeroed and the kernel is offered one byte less, so the name ends in a null
    // even when it is cut short.
    char name[256] = {};
    if (ioctl(fd, EVIOCGNAME(sizeof name - 1), name) < 0)
        return {};
    return name;
}

bool HasBoardAxes(int fd)
{
    constexpr unsigned perLong = 8 * sizeof(unsigned long);
    // One bit for each axis code from 0 up to and including ABS_MAX, rounded up to whole longs.
    unsigned long bits[(ABS_MAX + perLong) / perLong] = {};
    if (ioctl(fd, EVIOCGBIT(EV_ABS, sizeof bits), bits) < 0)
        return false;
    for (int i = 0; i < CornerCount; ++i) {
        if (!testBit(bits, AxisOfCorner(i)))
            return false;
    }
    return true;
}

bool ReadBoardAxes(int fd, CornerLoads& loads)
{
    // The values go into a local copy that is assigned only after all four queries succeed, so a
    // failure part way leaves `loads` untouched.
    CornerLoads read{};
    for (int i = 0; i < CornerCount; ++i) {
        input_absinfo info{};
        if (ioctl(fd, EVIOCGABS(AxisOfCorner(i)), &info) < 0)
            return false;
        read[i] = info.value;
    }
    loads = read;
    return true;
}

BoardLocator::BoardLocator(const BoardSettings& settings, std::string baseDir, std::string root)
    : m_device(settings.device), m_deviceName(settings.deviceName), m_baseDir(std::move(baseDir)),
      m_root(std::move(root))
{
    // Trailing slashes go, so that root + "/proc/..." has no double slash; "/" and an empty root
    // both leave the system paths as they are.
    while (!m_root.empty() && m_root.back() == '/')
        m_root.pop_back();
}

OpenedDevice BoardLocator::open(std::string& problem) const
{
    OpenedDevice d;
    // With no Device configured, the node is found by name through the device list under root.
    if (m_device.empty()) {
        const std::string list = m_root + DeviceList;
        const std::string handler = FindEventHandler(ReadIniText(list), m_deviceName);
        if (handler.empty()) {
            problem = "no input device " + quoted(m_deviceName) +
                      " (is the board paired, switched on and connected?)";
            return d;
        }
        d.path = m_root + DeviceFolder + handler;
    } else {
        d.path = ResolvePath(m_baseDir, m_device);
    }

    // O_NONBLOCK makes the reading thread's read return EAGAIN rather than wait; O_NOCTTY keeps a
    // terminal path from becoming the controlling terminal.
    d.fd = ::open(d.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (d.fd < 0) {
        // errno is saved at once, before building the message strings can change it.
        const int err = errno;
        const std::string what =
            d.path + (m_device.empty() ? " (" + quoted(m_deviceName) + ")"
                                       : std::string(" (Device in [") + BoardKey::Section + "])");
        // A permission error gets the udev hint instead of the bare system message.
        if (err == EACCES || err == EPERM)
            problem = "no permission to read " + what + ": install the udev rule " +
                      STEPLINK_BOARD_UDEV_RULE + " (see the README) and reconnect the board";
        else
            problem = "cannot open " + what + ": " + std::strerror(err);
        return d;
    }

    d.name = InputDeviceName(d.fd);
    if (!d.name.empty()) {
        // This check applies only after remember: a node now held by another device is refused.
        if (!m_openedName.empty() && d.name != m_openedName) {
            problem =
                d.path + " is now " + quoted(d.name) + ", not the board " + quoted(m_openedName);
        } else if (!HasBoardAxes(d.fd)) {
            problem = d.path + " is " + quoted(d.name) + ", which reports no balance board loads";
        } else {
            return d;
        }
        ::close(d.fd);
        // The entry still carries path and name for the caller's message.
        d.fd = -1;
    }
    // Reached with fd open for a node with no name, e.g. a pipe of recorded events; no axis check
    // is made then.
    return d;
}

} // namespace steplink::board
