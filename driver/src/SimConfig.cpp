/*
 * Fills SimConfig from the INI's Simulator section over its defaults. A value that is missing,
 * does not parse or is out of range leaves its default.
 */
#include "SimConfig.h"

namespace steplink::sim {

SimConfig ConfigFromIni(const IniDocument& ini)
{
    SimConfig c;
    constexpr std::string_view s = "Simulator";
    // A plate with more sensors than this is a typo, not a plate.
    constexpr int maxSensors = 4096;

    // Any integer is taken, negative ones included.
    c.initResult = ini.integer(s, "InitResult").value_or(c.initResult);
    if (auto v = ini.integer(s, "SensorsX"); v && *v > 0 && *v <= maxSensors)
        c.sensorsX = *v;
    if (auto v = ini.integer(s, "SensorsY"); v && *v > 0 && *v <= maxSensors)
        c.sensorsY = *v;
    if (auto v = ini.integer(s, "UdpPort"); v && *v > 0 && *v <= 65535)
        c.udpPort = *v;
    c.trace = ini.value(s, "Trace").value_or(std::string{});
    if (auto v = ini.real(s, "CmPerSensor"); v && *v > 0)
        c.cmPerSensor = *v;
    // Any nonzero integer turns looping on; 0 turns it off.
    if (auto v = ini.integer(s, "TraceLoop"))
        c.traceLoop = *v != 0;
    return c;
}

SimConfig ReadSimConfig(const std::string& iniPath)
{
    // An empty path gives the defaults without touching the file system.
    if (iniPath.empty())
        return {};
    return ConfigFromIni(ReadIni(iniPath));
}

} // namespace steplink::sim
