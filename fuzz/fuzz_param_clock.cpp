// The clock level's PARAM codec on any string.

#include "ParamChecks.h"
#include "clock/ClockLevel.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::StartApplication<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString param = QString::fromUtf8(Fuzz::Bytes(data, size));
    Clock::TConfig untouched;
    untouched.Name = QStringLiteral("before");
    untouched.Speed = 77;
    Fuzz::CheckParamCodec<Clock::TConfig>(
        param,
        [](const LevelRow& row, Clock::TConfig& c, QString* e) { return Clock::Decode(row, c, e); },
        [](const Clock::TConfig& c) { return Clock::Encode(c); },
        [](const Clock::TConfig& c) { return c; }, untouched);

    Clock::TConfig config;
    if (Clock::Decode(LevelRow{QStringLiteral("L"), param, QString()}, config)) {
        // What the game plays from an accepted level: 1 to 16 balls, and
        // with fixed numbers each of them numbered once.
        const int count = Clock::PlayedBallCount(config.BallNb);
        FUZZ_CHECK(count >= 1 && count <= Clock::MaxBalls);
        FUZZ_CHECK(config.Random || Clock::NumbersUsable(config.Numbers, count));
    }
    return 0;
}
