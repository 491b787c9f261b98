#pragma once
// The Wii Balance Board's settings in the device INI, and the centre of
// pressure the driver reports from the four corner loads.

#include "DeviceIni.h"
#include "steplink_board.h"

#include <array>
#include <cstdint>
#include <string>

namespace steplink::board {

// The corners in the order of the kernel's axes ABS_HAT0X, ABS_HAT0Y,
// ABS_HAT1X, ABS_HAT1Y. "Top" is the far edge from the person standing on
// the board the usual way, i.e. forward.
enum Corner
{
    TopRight,
    BottomRight,
    TopLeft,
    BottomLeft,
    CornerCount
};
// Loads in the kernel's units: 10 g.
using CornerLoads = std::array<int32_t, CornerCount>;
inline constexpr double KgPerUnit = 0.01;

// Distances between the load cells' centres, in millimetres.
inline constexpr double SensorSpanXMm = 433.0;
inline constexpr double SensorSpanYMm = 238.0;

// Keys of the board's section of the device INI, each spelled once.
namespace BoardKey {
inline constexpr const char* Section = "BalanceBoard";
inline constexpr const char* Device = "Device";
inline constexpr const char* DeviceName = "DeviceName";
inline constexpr const char* SensorsX = "SensorsX";
inline constexpr const char* SensorsY = "SensorsY";
inline constexpr const char* CmPerSensor = "CmPerSensor";
inline constexpr const char* MinLoadKg = "MinLoadKg";
inline constexpr const char* InvertX = "InvertX";
inline constexpr const char* InvertY = "InvertY";
// Tare of each corner, in the kernel's units, in the order of Corner.
inline constexpr std::array<const char*, CornerCount> Tare = {"TareTR", "TareBR", "TareTL",
                                                              "TareBL"};
} // namespace BoardKey

struct BoardSettings
{
    std::string device;                                  // a path; empty: search by name
    std::string deviceName = STEPLINK_BOARD_DEVICE_NAME; // what the search looks for
    int sensorsX = 48;                                   // the CoG runs 0..sensors, the
    int sensorsY = 48;                                   // board's centre in the middle
    // Half a centimetre per unit: the sensitivity of the demo installation
    // (12 units from the centre to the edge of a game) is then a 6 cm lean.
    double cmPerSensor = 0.5;
    double minLoadKg = 10; // below it nobody stands on the board
    CornerLoads tare{};    // loads of the empty board
    bool invertX = false;  // for a board that reports a mirrored axis
    bool invertY = false;
};

BoardSettings BoardSettingsFromIni(const IniDocument& ini);

struct CogSample
{
    float x = 0; // sensor units; 0, 0: nobody on the board, or no board
    float y = 0;
    float loadKg = 0; // the tared total load
};

// The centre of pressure of tared loads, in sensor units: right of the
// centre is a larger X, forward a smaller Y (a forward lean moves the game
// cursor up). 0, 0 below the minimum load.
CogSample ComputeCog(const CornerLoads& raw, const BoardSettings& settings);

} // namespace steplink::board
