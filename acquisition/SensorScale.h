#pragma once
// The size of the platform's sensor unit, to show the sway in centimetres.
// The driver library reports the CoG in sensor units; how long a unit is
// depends on the platform the device INI (Steplink.ini) chooses:
//
//   [Plate]
//   Driver=Simulator          (the default) or BalanceBoard
//   [Simulator]               the section of the chosen platform
//   CmPerSensor=1.0
//
// The library reads these keys itself (driver/src/SimConfig.cpp,
// driver/board/BoardConfig.cpp); the program reads the same keys through its
// INI layer, by the same rules: names without regard to case, a value that
// is no positive decimal number counts as missing.

#include <QString>

namespace PlatformKey {
inline constexpr auto Simulator = "Simulator";       // [Plate] Driver= and its section
inline constexpr auto BalanceBoard = "BalanceBoard"; // [Plate] Driver= and its section
inline constexpr auto CmPerSensor = "CmPerSensor";   // key of either section
} // namespace PlatformKey

// Centimetres per sensor unit of the platform the device INI at `iniPath`
// chooses; 0 (sensor units) when the file, the platform's section or its
// CmPerSensor is missing or unusable, or the INI names a platform the
// library does not know.
double CmPerSensorUnit(const QString& iniPath);

// The same for the device INI beside the program (DeviceIniPath()).
double CmPerSensorUnit();

// The platform the device INI at `iniPath` chooses, as [Plate] Driver=
// names it ("Simulator" when it names none), for the records of an
// assessment.
QString PlatformName(const QString& iniPath);

// The rate at which the chosen platform delivers new positions when read
// as fast as the acquisition allows: PlatformFullRateHz for the platforms
// the library knows, 0 when it is not known (a vendor's library): then the
// acquisition's own period decides.
inline constexpr int PlatformFullRateHz = 100;
int PlatformRateHz(const QString& iniPath);
