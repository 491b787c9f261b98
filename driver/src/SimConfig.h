#pragma once
// Settings of the simulated platform, read from its section of the device
// INI. Plain C++: the simulator library must not depend on anything of the
// program.

#include "DeviceIni.h"

#include <string>

namespace steplink::sim {

using steplink::FindFileNoCase;
using steplink::IniDocument;
using steplink::ResolvePath;

struct SimConfig
{
    int initResult = 0; // what SLInit answers; negative values stop the simulation
    int sensorsX = 48;  // sensor counts of the plate: CoG runs 0..sensors
    int sensorsY = 48;
    int udpPort = 47800; // position datagrams, on 127.0.0.1 only
    std::string trace;   // recorded sway to replay; empty: none
    double cmPerSensor = 1.0;
    bool traceLoop = true;
};

SimConfig ConfigFromIni(const IniDocument& ini);
// Defaults when the file is missing or unreadable.
SimConfig ReadSimConfig(const std::string& iniPath);

} // namespace steplink::sim
