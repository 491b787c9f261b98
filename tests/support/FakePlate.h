#pragma once
// The plate of the game window tests: the windows' acquisition thread reads
// through the driver interface the program uses whatever position a test
// puts in `plate`.

#include "SteplinkDriver.h"

#include <atomic>
#include <cstdint>

namespace {

struct FakePlate
{
    std::atomic<float> x{0.0f};
    std::atomic<float> y{0.0f};
};

FakePlate plate;

int32_t fakeStart()
{
    return 0;
}
int32_t fakeStop()
{
    return 0;
}
int32_t fakeRead(float* x, float* y, float* third, float* fourth)
{
    *x = plate.x;
    *y = plate.y;
    *third = 0.0f;
    *fourth = 0.0f;
    return 0;
}

SteplinkApi fakeApi()
{
    SteplinkApi api;
    api.SLStartAcqContinue = fakeStart;
    api.SLReadPodoCG = fakeRead;
    api.SLStopAcqContinue = fakeStop;
    return api;
}

// The range of the mapping and the initial position: CoG (100, 100) puts
// the cursor in the middle of the playfield.
constexpr int Range = 100;
constexpr double Rest = 100.0;

} // namespace
