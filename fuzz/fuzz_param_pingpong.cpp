// The ping-pong level's PARAM codec on any string, in its eleven- and its
// nine-field form.

#include "ParamChecks.h"
#include "pingpong/PingPongLevel.h"

namespace {

// The encoder's form: eleven plain numbers, the sound "-1" or "0".
bool canonical(const QString& param)
{
    const QStringList f = ParamCodec::Split(param);
    if (f.size() != PingPong::Field::Count)
        return false;
    for (int n = 1; n <= PingPong::Field::Count; ++n) {
        const QString& field = f[n - 1];
        if (n == PingPong::Field::Son ? !Fuzz::IsFlag(field) : !Fuzz::IsPlainInteger(field))
            return false;
    }
    return true;
}

bool decode(const QString& param, PingPong::TConfig& config)
{
    return PingPong::Decode(LevelRow{QStringLiteral("L"), param, QString()}, config);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::StartApplication<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString param = QString::fromUtf8(Fuzz::Bytes(data, size));
    PingPong::TConfig untouched;
    untouched.Name = QStringLiteral("before");
    untouched.NbBricks = 77;
    untouched.BallSize = 3;
    Fuzz::CheckParamCodec<PingPong::TConfig>(
        param,
        [](const LevelRow& row, PingPong::TConfig& c, QString* e) {
            return PingPong::Decode(row, c, e);
        },
        [](const PingPong::TConfig& c) { return PingPong::Encode(c); },
        [](const PingPong::TConfig& c) { return c; }, untouched, canonical(param));

    PingPong::TConfig config;
    if (!decode(param, config))
        return 0;
    // The counts are the row's numbers; the game reaches for bricks and
    // life markers by them only in a level its ranges take, and there they
    // stay within the playfield.
    const QStringList fields = ParamCodec::Split(param);
    int bricks = 0;
    int balls = 0;
    FUZZ_CHECK(ParamCodec::ToInteger(fields[PingPong::Field::NbBricks - 1], bricks));
    FUZZ_CHECK(ParamCodec::ToInteger(fields[PingPong::Field::NbBalls - 1], balls));
    FUZZ_CHECK(config.NbBricks == bricks && config.NbBalls == balls);
    if (PingPong::Problem(config).isEmpty()) {
        FUZZ_CHECK(config.NbBricks >= 1 && config.NbBricks <= PingPong::MaxBricks);
        FUZZ_CHECK(config.NbBalls >= 0 && config.NbBalls <= PingPong::MaxBalls);
        FUZZ_CHECK(config.BallSpeed >= 1 && config.BatWidth >= 1);
    }

    // The older form reads as if it ended with the default ball size and
    // colour.
    if (fields.size() == PingPong::Field::OlderCount) {
        FUZZ_CHECK(config.BallSize == PingPong::DefaultBallSize);
        FUZZ_CHECK(config.BallColor == PingPong::DefaultBallColor);
        PingPong::TConfig longer;
        FUZZ_CHECK(decode(param + QStringLiteral(";20;255"), longer));
        FUZZ_CHECK(longer == config);
    }
    return 0;
}
