// The target level's PARAM codec on any string, and the reading of its grid.

#include "ParamChecks.h"
#include "target/TargetLevel.h"

namespace {

// Yes/no fields keep the low byte of the number read; written back they are
// "-1" or "0", which read as 255 and 0.
Target::TConfig normalise(Target::TConfig c)
{
    for (std::uint8_t* flag : {&c.ShowGrid, &c.Center, &c.Diag, &c.Cible, &c.Son})
        *flag = *flag ? 255 : 0;
    return c;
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
    Target::TConfig untouched;
    untouched.Name = QStringLiteral("before");
    untouched.BallTime = 77;
    Fuzz::CheckParamCodec<Target::TConfig>(
        param,
        [](const LevelRow& row, Target::TConfig& c, QString* e) {
            return Target::Decode(row, c, e);
        },
        [](const Target::TConfig& c) { return Target::Encode(c); }, normalise, untouched);

    // The grid as the game and the editor read it, whatever its length:
    // every cell's code is found again at that cell or at an earlier one
    // holding the same code.
    const QString grid = ParamCodec::Split(param).first();
    const int targets = Target::CountTargets(grid);
    FUZZ_CHECK(targets >= 0 && targets <= Target::CellCount);
    for (int cell = 0; cell < Target::CellCount; ++cell) {
        const QString code = Target::CellCode(grid, cell);
        FUZZ_CHECK(code.isEmpty() == (2 * cell + 2 > grid.size()));
        if (code.isEmpty())
            continue;
        const int found = Target::FindCell(grid, code);
        FUZZ_CHECK(found >= 0 && found <= cell);
        FUZZ_CHECK(Target::CellCode(grid, found) == code);
    }
    for (int number = 1; number <= Target::MaxTargets; ++number) {
        const int found = Target::FindCell(grid, Target::CodeOf(number));
        FUZZ_CHECK(found >= -1 && found < Target::CellCount);
    }
    return 0;
}
