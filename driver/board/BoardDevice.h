#pragma once
// Finding and opening the board's input device.
//
// The kernel lists its input devices in /proc/bus/input/devices, one block
// per device: "N: Name=..." and "H: Handlers=... eventN ...", the device
// node being /dev/input/eventN. The list is readable by everyone, so a
// board that is there but may not be opened is told apart from no board.

#include "BoardConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace steplink::board {

struct InputDeviceEntry
{
    std::string name;
    std::vector<std::string> handlers;
};

std::vector<InputDeviceEntry> ParseInputDevices(std::string_view text);
// The "eventN" handler of the first device called `name`; empty when none.
std::string FindEventHandler(std::string_view text, std::string_view name);

struct OpenedDevice
{
    int fd = -1;
    std::string path;
    // The input device's own name; empty for a stream that is no input
    // device (a pipe of recorded events).
    std::string name;
};

// The device's name (EVIOCGNAME); empty when `fd` is no input device.
std::string InputDeviceName(int fd);
// Whether the input device reports the four corner axes.
bool HasBoardAxes(int fd);
// The current value of the four axes (EVIOCGABS); false when `fd` is no
// input device.
bool ReadBoardAxes(int fd, CornerLoads& loads);

class BoardLocator
{
public:
    // `baseDir`: the folder a relative Device path is taken from; `root`:
    // where the search looks instead of "/" (tests).
    BoardLocator(const BoardSettings& settings, std::string baseDir, std::string root = {});

    // Finds and opens the board, non-blocking. On failure fd is -1 and
    // `problem` says what went wrong, naming the device, for the log.
    OpenedDevice open(std::string& problem) const;

    // Once a board was opened, reopening takes only a device of that name:
    // after a reconnection its node may belong to another device.
    void remember(const OpenedDevice& device) { m_openedName = device.name; }

private:
    std::string m_device;
    std::string m_deviceName;
    std::string m_baseDir;
    std::string m_root;
    std::string m_openedName;
};

} // namespace steplink::board
