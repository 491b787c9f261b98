#pragma once
// One platform behind the driver interface: the simulated plate or the Wii
// Balance Board. Steplink.ini chooses which one SLInit starts:
//
//     [Plate]
//     Driver=Simulator        (the default) or BalanceBoard

#include "DeviceIni.h"

#include <cstdint>
#include <optional>
#include <string>

namespace steplink {

class Platform
{
public:
    virtual ~Platform() = default;
    virtual const char* version() const = 0;
    // `folder`: the library's folder, where its INI and the program are.
    virtual int32_t init(const std::string& folder, const IniDocument& ini) = 0;
    virtual int32_t exit() = 0;
    virtual void startAcquisition() = 0;
    // Any thread; never waits.
    virtual void read(float* x, float* y, float* third, float* fourth) const noexcept = 0;
};

enum class PlatformKind
{
    Simulator,
    BalanceBoard
};

inline constexpr const char* PlatformSection = "Plate";
inline constexpr const char* PlatformKey = "Driver";

// The platform the INI names; nothing for a name we do not know, which is
// then in `name`.
std::optional<PlatformKind> PlatformFromIni(const IniDocument& ini, std::string& name);

Platform& SimulatorPlatform();
Platform& BalanceBoardPlatform();

// The simulator's counts of refused inputs since its last SLInit.
int32_t SimulatorMalformedDatagrams();
int32_t SimulatorMalformedTraceLines();
// Where the board is looked for instead of "/" (tests).
void SetBoardSearchRoot(const char* root);

} // namespace steplink
