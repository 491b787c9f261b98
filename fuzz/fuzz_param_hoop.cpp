// The hula-hoop level's PARAM codec on any string.

#include "ParamChecks.h"
#include "hoop/HoopLevel.h"

namespace {

// Yes/no fields keep the low byte of the number read; written back they are
// "-1" or "0", which read as 255 and 0.
HulaHoop::TConfig normalise(HulaHoop::TConfig c)
{
    for (std::uint8_t* flag : {&c.ShowGrid, &c.Son})
        *flag = *flag ? 255 : 0;
    return c;
}

// The editor's form: the duration with two digits, the flags "-1" or "0",
// the colour as its signed value.
bool canonical(const QString& param)
{
    const QStringList f = ParamCodec::Split(param);
    return f.size() == HulaHoop::Field::Count && Fuzz::IsTwoDigitInteger(f[0]) &&
           Fuzz::IsFlag(f[1]) && Fuzz::IsFlag(f[2]) && Fuzz::IsPlainInteger(f[3]);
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
    HulaHoop::TConfig untouched;
    untouched.Name = QStringLiteral("before");
    untouched.AcqTime = 77;
    untouched.ShowGrid = 3;
    Fuzz::CheckParamCodec<HulaHoop::TConfig>(
        param,
        [](const LevelRow& row, HulaHoop::TConfig& c, QString* e) {
            return HulaHoop::Decode(row, c, e);
        },
        [](const HulaHoop::TConfig& c) { return HulaHoop::Encode(c); }, normalise, untouched,
        canonical(param));
    return 0;
}
