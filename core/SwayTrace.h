#pragma once
// The sway of one trial: every centre-of-gravity sample the acquisition
// thread read while the trial ran, with its time. The acquisition thread
// records it, the trial table keeps it beside the trial's row, the sway
// outcomes and exports read it.

#include <cstdint>
#include <vector>

struct SwaySample
{
    std::int32_t TimeMs = 0; // milliseconds since the recording began
    float X = 0.0f;          // CgX, in the platform's units (medio-lateral)
    float Y = 0.0f;          // CgY, in the platform's units (antero-posterior)

    friend bool operator==(const SwaySample&, const SwaySample&) = default;
};

using SwayTrace = std::vector<SwaySample>;
