#include "BoardConfig.h"

#include <algorithm>
#include <cmath>

namespace steplink::board {

BoardSettings BoardSettingsFromIni(const IniDocument& ini)
{
    BoardSettings c;
    const std::string_view s = BoardKey::Section;
    constexpr int maxSensors = 4096;
    // The board carries at most 150 kg; a tare beyond it is no empty board.
    constexpr int maxTareUnits = 15000;

    c.device = ini.value(s, BoardKey::Device).value_or(std::string{});
    if (auto v = ini.value(s, BoardKey::DeviceName); v && !v->empty())
        c.deviceName = *v;
    if (auto v = ini.integer(s, BoardKey::SensorsX); v && *v > 0 && *v <= maxSensors)
        c.sensorsX = *v;
    if (auto v = ini.integer(s, BoardKey::SensorsY); v && *v > 0 && *v <= maxSensors)
        c.sensorsY = *v;
    if (auto v = ini.real(s, BoardKey::CmPerSensor); v && *v > 0)
        c.cmPerSensor = *v;
    if (auto v = ini.real(s, BoardKey::MinLoadKg); v && *v >= 0)
        c.minLoadKg = *v;
    for (int i = 0; i < CornerCount; ++i) {
        // Compared on both sides: the magnitude of INT_MIN is no int.
        if (auto v = ini.integer(s, BoardKey::Tare[i]);
            v && *v >= -maxTareUnits && *v <= maxTareUnits)
            c.tare[i] = *v;
    }
    if (auto v = ini.integer(s, BoardKey::InvertX))
        c.invertX = *v != 0;
    if (auto v = ini.integer(s, BoardKey::InvertY))
        c.invertY = *v != 0;
    return c;
}

CogSample ComputeCog(const CornerLoads& raw, const BoardSettings& settings)
{
    double load[CornerCount];
    double total = 0;
    for (int i = 0; i < CornerCount; ++i) {
        load[i] = double(raw[i]) - double(settings.tare[i]);
        total += load[i];
    }
    CogSample sample;
    sample.loadKg = static_cast<float>(total * KgPerUnit);
    // The minimum also keeps the division away from a total near 0, where
    // the loads of an empty board would throw the CoP anywhere.
    if (total * KgPerUnit < std::max(settings.minLoadKg, 0.1))
        return sample;

    const double right = load[TopRight] + load[BottomRight];
    const double left = load[TopLeft] + load[BottomLeft];
    const double front = load[TopRight] + load[TopLeft];
    const double back = load[BottomRight] + load[BottomLeft];
    double xMm = (SensorSpanXMm / 2) * (right - left) / total;
    double forwardMm = (SensorSpanYMm / 2) * (front - back) / total;
    if (settings.invertX)
        xMm = -xMm;
    if (settings.invertY)
        forwardMm = -forwardMm;

    const double mmPerSensor = settings.cmPerSensor * 10;
    const double sx = settings.sensorsX;
    const double sy = settings.sensorsY;
    // As any plate, the board reports nothing outside its sensor range.
    sample.x = static_cast<float>(std::clamp(sx / 2 + xMm / mmPerSensor, 0.0, sx));
    sample.y = static_cast<float>(std::clamp(sy / 2 - forwardMm / mmPerSensor, 0.0, sy));
    return sample;
}

} // namespace steplink::board
