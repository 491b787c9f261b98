// steplink-board: finds the Wii Balance Board, shows what the driver library
// reads from it, and records the loads of the empty board (the tare) in
// Steplink.ini. Plain C++, so that it runs wherever the library runs.

#include "BoardConfig.h"
#include "BoardDevice.h"
#include "BoardReader.h"
#include "DeviceIni.h"
#include "EvdevDecoder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace steplink::board;
using Clock = std::chrono::steady_clock;

constexpr const char* IniFile = "Steplink.ini";
// An empty board reads within a few hundred grams of nothing; this much is
// someone, or something, on it.
constexpr double MaxTareKg = 5.0;

// Set to 1 by the SIGINT and SIGTERM handlers that main installs. The loops of watch and tare
// check it between reads so that Ctrl+C ends them cleanly. It is volatile sig_atomic_t so that a
// handler may write it.
volatile std::sig_atomic_t g_interrupted = 0;

void usage(std::FILE* out)
{
    std::fprintf(out, "steplink-board [--ini FILE] [--device PATH] [--seconds N] COMMAND\n"
                      "  list    the input devices named like the board, and whether they can be "
                      "read\n"
                      "  watch   the corner loads, the total and the CoG the driver reports, ten "
                      "times a second\n"
                      "          (for N seconds, or until Ctrl+C)\n"
                      "  tare    records the loads of the empty board (for N seconds, 3 unless "
                      "told) in the INI\n"
                      "--ini     the device INI; Steplink.ini beside steplink-board unless told\n"
                      "--device  the board's device or a stream of its input events, instead of "
                      "the INI's\n");
}

// Reads the /proc/self/exe link to find the folder of the running program, where Steplink.ini is
// looked for by default. Falls back to "." when the link cannot be read.
std::string exeFolder()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// Converts the board's raw units to kilograms with the factor from the board headers.
double kg(int32_t units)
{
    return units * KgPerUnit;
}

// Scans the kernel's list of input devices for entries whose name equals the configured device
// name exactly. Prints each of their event nodes and whether this user may read it. Returns 1 when
// nothing matched, so a script can tell that the board is absent.
int list(const BoardSettings& settings)
{
    const std::string text = steplink::ReadIniText("/proc/bus/input/devices");
    int found = 0;
    for (const InputDeviceEntry& d : ParseInputDevices(text)) {
        if (d.name != settings.deviceName)
            continue;
        for (const std::string& h : d.handlers) {
            // This is a prefix test: only "eventN" handlers have a /dev/input node that the driver
            // reads, and other handlers are skipped.
            if (h.rfind("event", 0) != 0)
                continue;
            const std::string path = "/dev/input/" + h;
            const bool readable = access(path.c_str(), R_OK) == 0;
            std::printf("%s  \"%s\"  %s\n", path.c_str(), d.name.c_str(),
                        readable ? "readable"
                                 : "not readable: install the udev rule " STEPLINK_BOARD_UDEV_RULE);
            ++found;
        }
    }
    if (found == 0) {
        std::printf("No \"%s\": pair the board with bluetoothctl and press its power button.\n",
                    settings.deviceName.c_str());
        return 1;
    }
    return 0;
}

// Opens the board through the locator and lets a BoardReader decode it in the background. The
// foreground polls the reader's latest loads and CoG every 100 ms.
int watch(const BoardSettings& settings, const BoardLocator& locator, double seconds)
{
    std::string problem;
    OpenedDevice device = locator.open(problem);
    if (device.fd < 0) {
        std::fprintf(stderr, "steplink-board: %s\n", problem.c_str());
        return 1;
    }
    std::printf("%s \"%s\"; centre %g, %g\n", device.path.c_str(), device.name.c_str(),
                settings.sensorsX / 2.0, settings.sensorsY / 2.0);
    BoardReader reader;
    if (!reader.start(settings, locator, std::move(device), [](const std::string& text) {
            std::fprintf(stderr, "steplink-board: %s\n", text.c_str());
        }))
        return 1;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    // A value of zero or less for seconds (main passes -1 when --seconds is absent) means to run
    // until interrupted.
    while (!g_interrupted && (seconds <= 0 || Clock::now() < end)) {
        const CornerLoads l = reader.loads();
        const CogSample s = reader.latest();
        std::printf("TR %6.2f  BR %6.2f  TL %6.2f  BL %6.2f kg   total %6.2f kg   CoG %6.2f "
                    "%6.2f%s\n",
                    kg(l[TopRight]), kg(l[BottomRight]), kg(l[TopLeft]), kg(l[BottomLeft]),
                    double(s.loadKg), double(s.x), double(s.y),
                    reader.connected() ? "" : "   (board lost)");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Stops the reader before returning, on both the timeout path and the interrupt path.
    reader.stop();
    return 0;
}

// Sums the complete frames of the device until `seconds` passed or the
// stream ended.
class TareCollector : public EvdevDecoder::Listener
{
public:
    explicit TareCollector(int fd) : m_fd(fd) {}

    // Only complete frames are counted, so a frame that lacks a corner's update cannot pull the
    // mean toward its stale values.
    void frame(const CornerLoads& loads, bool complete) override
    {
        if (complete)
            add(loads);
    }
    // The decoder calls this when it needs the current axis values again. They are read from the
    // same descriptor.
    bool readAxes(CornerLoads& loads) override { return ReadBoardAxes(m_fd, loads); }

    void add(const CornerLoads& loads)
    {
        for (int i = 0; i < CornerCount; ++i)
            m_sum[i] += loads[i];
        ++m_count;
    }
    long count() const { return m_count; }
    // Dividing by zero readings would give NaN, so tare checks count() before it calls this.
    double mean(int corner) const { return m_sum[corner] / double(m_count); }

private:
    int m_fd;
    // The sums are kept as doubles so that many seconds of readings can accumulate without
    // overflowing an integer.
    double m_sum[CornerCount] = {};
    long m_count = 0;
};

// Collects frames for the given time and averages them per corner. It writes the rounded means to
// the INI only when the run ended by timeout or by end of stream and the board was nearly empty.
int tare(const BoardLocator& locator, const std::string& iniPath, double seconds)
{
    std::string problem;
    OpenedDevice device = locator.open(problem);
    if (device.fd < 0) {
        std::fprintf(stderr, "steplink-board: %s\n", problem.c_str());
        return 1;
    }
    std::printf("Taring %s: nobody on the board for %g s...\n", device.path.c_str(), seconds);
    std::fflush(stdout);

    TareCollector collector(device.fd);
    EvdevDecoder decoder;
    CornerLoads now{};
    // Seeds the decoder with the device's present axis values so that the first partial events
    // build on real values. This snapshot also counts as one reading.
    if (ReadBoardAxes(device.fd, now)) {
        decoder.setState(now);
        collector.add(now);
    }
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    unsigned char buffer[64 * sizeof(input_event)];
    std::string failure;
    while (!g_interrupted) {
        // The remaining time bounds the poll timeout, clamped to int. A poll that returns 0 or -1
        // (for example, interrupted by a signal) loops back to recheck the flag and the time.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{device.fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(std::min<long long>(left, INT_MAX))) <= 0)
            continue;
        const ssize_t n = read(device.fd, buffer, sizeof buffer);
        if (n > 0) {
            decoder.feed(buffer, static_cast<size_t>(n), collector);
        } else if (n == 0) {
            break; // a recorded stream ended
        } else if (errno != EAGAIN && errno != EINTR) {
            failure = std::strerror(errno);
            break;
        }
    }
    // The descriptor is closed before any verdict, so every exit from here on leaves it closed.
    close(device.fd);

    // The checks run in this order: interrupt, read failure, no readings, too much load. Each of
    // them returns before the INI is touched.
    if (g_interrupted) {
        std::fprintf(stderr, "steplink-board: interrupted; the tare is unchanged\n");
        return 1;
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "steplink-board: lost the board (%s); the tare is unchanged\n",
                     failure.c_str());
        return 1;
    }
    if (collector.count() == 0) {
        std::fprintf(stderr, "steplink-board: no reading from the board; the tare is unchanged\n");
        return 1;
    }
    double total = 0;
    std::vector<std::pair<std::string, std::string>> values;
    for (int i = 0; i < CornerCount; ++i) {
        // Each corner's mean is rounded to whole units, half away from zero, so a mean of 12.5
        // becomes 13. The total is summed from these rounded values.
        const auto units = static_cast<long>(std::lround(collector.mean(i)));
        total += kg(static_cast<int32_t>(units));
        values.emplace_back(BoardKey::Tare[i], std::to_string(units));
    }
    // With the 5 kg limit, four corners at 1.3 kg each (5.2 kg in all) are refused.
    if (total >= MaxTareKg) {
        std::fprintf(stderr,
                     "steplink-board: the board carries %.1f kg; clear it and tare again (the "
                     "tare is unchanged)\n",
                     total);
        return 1;
    }
    std::string error;
    // Writes all four tare keys under the board section in one call.
    if (!steplink::WriteIniValues(iniPath, BoardKey::Section, values, error)) {
        std::fprintf(stderr, "steplink-board: %s\n", error.c_str());
        return 1;
    }
    // The printed kilograms come from the unrounded means, so they may differ slightly from the
    // stored integers.
    std::printf("Tare of %ld readings: TR %.2f  BR %.2f  TL %.2f  BL %.2f kg, written to %s\n",
                collector.count(), collector.mean(TopRight) * KgPerUnit,
                collector.mean(BottomRight) * KgPerUnit, collector.mean(TopLeft) * KgPerUnit,
                collector.mean(BottomLeft) * KgPerUnit, iniPath.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string iniPath, device, command;
    // A value of -1 marks that --seconds was not given. watch then runs until interrupted, and
    // tare uses 3 s.
    double seconds = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Consumes the argument that follows an option. It returns false when the option is the
        // last argument.
        auto next = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        std::string number;
        if (a == "-h" || a == "--help") {
            usage(stdout);
            return 0;
        } else if (a == "--ini") {
            if (!next(iniPath))
                return usage(stderr), 2;
        } else if (a == "--device") {
            if (!next(device))
                return usage(stderr), 2;
        } else if (a == "--seconds") {
            char* end = nullptr;
            // The end check refuses trailing text: "2.5s" fails because end points at 's'. An
            // empty value parses as 0, and the range test then rejects it. A NaN fails the range
            // test too.
            if (!next(number) || (seconds = std::strtod(number.c_str(), &end), *end != '\0') ||
                !(seconds > 0 && seconds <= 3600))
                return usage(stderr), 2;
        } else if (command.empty() && (a == "list" || a == "watch" || a == "tare")) {
            // Only the first command is taken. A second command word falls through to "unexpected
            // argument".
            command = a;
        } else {
            std::fprintf(stderr, "steplink-board: unexpected argument %s\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    if (command.empty()) {
        usage(stderr);
        return 2;
    }

    const std::string folder = exeFolder();
    // The lookup ignores case. The path stays empty when no such file lies beside the program.
    if (iniPath.empty())
        iniPath = steplink::FindFileNoCase(folder, IniFile);
    // Tare writes into the INI, so the file must already exist as a regular file. list and watch
    // go on without one.
    if (command == "tare" && (iniPath.empty() || !std::filesystem::is_regular_file(iniPath))) {
        std::fprintf(stderr, "steplink-board: no %s %s; name one with --ini\n", IniFile,
                     iniPath.empty() ? ("beside " + folder).c_str() : ("at " + iniPath).c_str());
        return 1;
    }
    // Before the board is read for seconds: a file the tare cannot be
    // written into is refused at once.
    if (command == "tare") {
        // The write check comes before the board is read, so a file that cannot take the tare is
        // refused before any waiting.
        if (const std::string problem = steplink::IniWriteProblem(iniPath); !problem.empty()) {
            std::fprintf(stderr,
                         "steplink-board: %s; mend it and tare again (the tare is unchanged)\n",
                         problem.c_str());
            return 1;
        }
    }
    BoardSettings settings = BoardSettingsFromIni(steplink::ReadIni(iniPath));
    // A --device option replaces the INI's Device setting.
    if (!device.empty())
        settings.device = device;
    // A relative Device of the INI is taken from the installation folder,
    // as the library takes it; one on the command line from here.
    const std::string base =
        device.empty() ? std::filesystem::path(iniPath).parent_path().string() : std::string(".");
    // An INI path without a folder part gives an empty base, so the program's folder is used
    // instead.
    const BoardLocator locator(settings, base.empty() ? folder : base);

    // The handlers are installed only after setup, so an interrupt during argument checks still
    // ends the process at once.
    std::signal(SIGINT, [](int) { g_interrupted = 1; });
    std::signal(SIGTERM, [](int) { g_interrupted = 1; });
    if (command == "list")
        return list(settings);
    if (command == "watch")
        return watch(settings, locator, seconds);
    return tare(locator, iniPath, seconds > 0 ? seconds : 3.0);
}
