// The driver library's exports: SLInit starts the platform that Steplink.ini
// names, the other functions go to the platform started last (the simulator
// until then).

// The driver functions are the library's interface: give their declarations
// default visibility, everything else stays hidden.
#pragma GCC visibility push(default)
#include "steplink.h"
#pragma GCC visibility pop
#include "steplink_board.h"
#include "steplink_sim.h"

#include "DeviceIni.h"
#include "DriverLog.h"
#include "Platform.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <mutex>

namespace steplink {

std::optional<PlatformKind> PlatformFromIni(const IniDocument& ini, std::string& name)
{
    name = ini.value(PlatformSection, PlatformKey).value_or(std::string{});
    if (name.empty() || EqualNoCase(name, "Simulator"))
        return PlatformKind::Simulator;
    if (EqualNoCase(name, "BalanceBoard"))
        return PlatformKind::BalanceBoard;
    return std::nullopt;
}

} // namespace steplink

namespace {

using steplink::Platform;

// Without a platform of its own, "2.8.0".
constexpr const char* LibraryVersion = "2.8.0";

// What a library reads when Steplink.ini names no platform we know: no
// plate, no patient.
class NoPlatform : public Platform
{
public:
    const char* version() const override { return LibraryVersion; }
    int32_t init(const std::string&, const steplink::IniDocument&) override
    {
        return SL_PLATE_ABSENT;
    }
    int32_t exit() override { return 0; }
    void startAcquisition() override {}
    void read(float* x, float* y, float* third, float* fourth) const noexcept override
    {
        for (float* cell : {x, y, third, fourth}) {
            if (cell)
                *cell = 0.0f;
        }
    }
};

NoPlatform g_none;
std::mutex g_control;
std::atomic<Platform*> g_active{nullptr};

Platform& active()
{
    Platform* p = g_active.load(std::memory_order_acquire);
    return p ? *p : steplink::SimulatorPlatform();
}

std::string libraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&SLInit), &info) == 0 || info.dli_fname == nullptr)
        return ".";
    const std::filesystem::path dir = std::filesystem::path(info.dli_fname).parent_path();
    return dir.empty() ? std::string(".") : dir.string();
}

// The folder of Steplink.ini and of the driver's log: the library's own when
// Steplink.ini lies beside it, as a vendor's driver keeps it; else the one
// STEPLINK_HOME names (the program's installation folder, when its program
// files are apart and read-only); else the library's own.
std::string settingsFolder()
{
    const std::string own = libraryFolder();
    if (!steplink::FindFileNoCase(own, STEPLINK_SIM_INI_FILE).empty())
        return own;
    const char* home = std::getenv("STEPLINK_HOME");
    return home && *home ? std::string(home) : own;
}

steplink::IniDocument deviceIni(const std::string& folder)
{
    return steplink::ReadIni(steplink::FindFileNoCase(folder, STEPLINK_SIM_INI_FILE));
}

Platform* platformOf(const steplink::IniDocument& ini, std::string& name)
{
    const auto kind = steplink::PlatformFromIni(ini, name);
    if (!kind)
        return nullptr;
    return *kind == steplink::PlatformKind::BalanceBoard ? &steplink::BalanceBoardPlatform()
                                                         : &steplink::SimulatorPlatform();
}

} // namespace

extern "C" {

void SLGetVersion(char* version, int32_t size)
{
    if (version == nullptr || size <= 0)
        return;
    // Called before SLInit: the splash names the platform the INI chose.
    std::string name;
    const Platform* p = platformOf(deviceIni(settingsFolder()), name);
    const char* text = p ? p->version() : LibraryVersion;
    const size_t n = std::min(std::strlen(text), static_cast<size_t>(size) - 1);
    std::memcpy(version, text, n);
    version[n] = '\0';
}

int32_t SLInit(void* /*instance*/, void* /*window*/, const char* /*alias*/, int32_t /*code*/)
{
    std::lock_guard lock(g_control);
    const std::string folder = settingsFolder();
    steplink::SetLogFolder(folder);
    const steplink::IniDocument ini = deviceIni(folder);
    if (!ini.problem().empty())
        steplink::LogLine(std::string("Steplink: ") + STEPLINK_SIM_INI_FILE + ", " + ini.problem() +
                          "; the lines under it belong to no section");
    std::string name;
    Platform* chosen = platformOf(ini, name);
    if (!chosen) {
        steplink::LogLine("Steplink: unknown platform \"" + name + "\" in [" +
                          steplink::PlatformSection + "] " + steplink::PlatformKey + " of " +
                          STEPLINK_SIM_INI_FILE + " (Simulator or BalanceBoard)");
        chosen = &g_none;
    }
    Platform* previous = g_active.load(std::memory_order_relaxed);
    if (previous && previous != chosen)
        previous->exit();
    g_active.store(chosen, std::memory_order_release);
    return chosen->init(folder, ini);
}

int32_t SLStartAcqContinue(void)
{
    active().startAcquisition();
    return 0;
}

int32_t SLReadPodoCG(float* x, float* y, float* third, float* fourth)
{
    active().read(x, y, third, fourth);
    return 0;
}

int32_t SLStopAcqContinue(void)
{
    return 0;
}

int32_t SLExit(void)
{
    std::lock_guard lock(g_control);
    return active().exit();
}

int32_t SimMalformedDatagrams(void)
{
    return steplink::SimulatorMalformedDatagrams();
}

int32_t SimMalformedTraceLines(void)
{
    return steplink::SimulatorMalformedTraceLines();
}

void BoardSetSearchRoot(const char* root)
{
    steplink::SetBoardSearchRoot(root);
}

} // extern "C"
