#include "SensorScale.h"

#include "Define.h"
#include "IniFile.h"

#include <cmath>

double CmPerSensorUnit(const QString& iniPath)
{
    const IniFile ini(iniPath);
    if (!ini.exists())
        return 0.0;
    const QString driver =
        ini.readString(QLatin1String(Key::PlateDriver.section), QLatin1String(Key::PlateDriver.key))
            .trimmed();
    QString section;
    for (const char* platform : {PlatformKey::Simulator, PlatformKey::BalanceBoard}) {
        if (driver.compare(QLatin1String(platform), Qt::CaseInsensitive) == 0)
            section = QLatin1String(platform);
    }
    if (driver.isEmpty())
        section = QLatin1String(PlatformKey::Simulator);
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
