#include "SensorScale.h"

#include "Define.h"
#include "IniFile.h"

#include <cmath>

namespace {

// The section of the platform [Plate] Driver= chooses, spelled as the
// library knows it; empty for a platform it does not know.
QString chosenPlatform(const IniFile& ini)
{
    const QString driver =
        ini.readString(QLatin1String(Key::PlateDriver.section), QLatin1String(Key::PlateDriver.key))
            .trimmed();
    if (driver.isEmpty())
        return QLatin1String(PlatformKey::Simulator);
    for (const char* platform : {PlatformKey::Simulator, PlatformKey::BalanceBoard}) {
        if (driver.compare(QLatin1String(platform), Qt::CaseInsensitive) == 0)
            return QLatin1String(platform);
    }
    return {};
}

} // namespace

QString PlatformName(const QString& iniPath)
{
    const IniFile ini(iniPath);
    if (!ini.exists())
        return QLatin1String(PlatformKey::Simulator);
    const QString known = chosenPlatform(ini);
    if (!known.isEmpty())
        return known;
    return ini.readString(QLatin1String(Key::PlateDriver.section), QLatin1String(Key::PlateDriver.key))
        .trimmed();
}

int PlatformRateHz(const QString& iniPath)
{
    // Both platforms of ours answer every read with a new position: the
    // board sends about 100 reports a second, and the simulator replays
    // recordings at their own times and the pad as it moves.
    const IniFile ini(iniPath);
    if (!ini.exists())
        return PlatformFullRateHz;
    return chosenPlatform(ini).isEmpty() ? 0 : PlatformFullRateHz;
}

double CmPerSensorUnit(const QString& iniPath)
{
    const IniFile ini(iniPath);
    if (!ini.exists())
        return 0.0;
    const QString section = chosenPlatform(ini);
    if (section.isEmpty())
        return 0.0; // the library reads no platform either

    // As the library parses it: a plain decimal number, no sign in front.
    const QString text = ini.readString(section, QLatin1String(PlatformKey::CmPerSensor)).trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char('+')))
        return 0.0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) && value > 0.0 ? value : 0.0;
}

double CmPerSensorUnit()
{
    return CmPerSensorUnit(DeviceIniPath());
}
