// The pac-man level's PARAM codec and its FICHIER check on any row. The
// input's first line is the PARAM string, the rest (line ends and all) the
// FICHIER.

#include "ParamChecks.h"
#include "pacman/PacManLevel.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Folder = QStringLiteral("/velunor/Config");

// The editor's form: minutes and speed with two digits, the sound "-1" or
// "0", the corner plainly; the three-field form is written with four.
bool canonical(const QString& param)
{
    const QStringList f = ParamCodec::Split(param);
    return f.size() == PacMan::Field::Count && Fuzz::IsTwoDigitInteger(f[0]) &&
           Fuzz::IsFlag(f[1]) && Fuzz::IsTwoDigitInteger(f[2]) && Fuzz::IsPlainInteger(f[3]);
}

// What an accepted name guarantees: the file it names is a labyrinth file
// in the configuration folder itself, however the name is spelt.
void CheckAcceptedName(const QString& fichier)
{
    FUZZ_CHECK(!fichier.isEmpty());
    FUZZ_CHECK(fichier != QLatin1String(".") && fichier != QLatin1String(".."));
    FUZZ_CHECK(!fichier.contains(QLatin1Char('/')) && !fichier.contains(QLatin1Char('\\')));
    FUZZ_CHECK(!fichier.contains(QLatin1Char(':')));
    for (const QChar character : fichier)
        FUZZ_CHECK(character.unicode() >= 0x20 && character.unicode() != 0x7F);
    FUZZ_CHECK(fichier.endsWith(QLatin1String(".lab"), Qt::CaseInsensitive));
    FUZZ_CHECK(fichier.size() > 4);

    const QString path = PacMan::MazeFilePath(fichier);
    FUZZ_CHECK(path == ConfigPath + fichier);
    // Nothing in the name that a path cleans away (".", "..", a doubled
    // separator), and the folder of the path is the configuration folder.
    FUZZ_CHECK(QDir::cleanPath(path) == path);
    const QFileInfo info(path);
    FUZZ_CHECK(info.fileName() == fichier);
    FUZZ_CHECK(info.path() == Folder);
    FUZZ_CHECK(QDir::fromNativeSeparators(path) == path);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::StartApplication<QCoreApplication>();
    ConfigPath = Folder + QLatin1Char('/');
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = QString::fromUtf8(Fuzz::Bytes(data, size));
    const qsizetype lineEnd = input.indexOf(QLatin1Char('\n'));
    const QString param = lineEnd < 0 ? input : input.left(lineEnd);
    const QString fichier = lineEnd < 0 ? QString() : input.mid(lineEnd + 1);

    const bool nameAccepted = PacMan::IsMazeFileName(fichier);
    if (nameAccepted)
        CheckAcceptedName(fichier);

    PacMan::TConfig untouched;
    untouched.Name = QStringLiteral("before");
    untouched.MazeFile = QStringLiteral("before.lab");
    untouched.Speed = 77;
    Fuzz::CheckParamCodec<PacMan::TConfig>(
        param,
        [](const LevelRow& row, PacMan::TConfig& c, QString* e) {
            return PacMan::Decode(row, c, e);
        },
        [](const PacMan::TConfig& c) { return PacMan::Encode(c); },
        [](const PacMan::TConfig& c) { return c; }, untouched, canonical(param), fichier);

    // The FICHIER check alone, with a PARAM that reads: a row is kept exactly
    // when it names no file or a labyrinth file of the folder, and a refused
    // row says which name it refused.
    const LevelRow row{QStringLiteral("Fuzzed level"), QStringLiteral("02;0;05;0"), fichier};
    PacMan::TConfig config = untouched;
    QString error;
    const bool accepted = PacMan::Decode(row, config, &error);
    FUZZ_CHECK(accepted == (fichier.isEmpty() || nameAccepted));
    if (accepted) {
        FUZZ_CHECK(error.isEmpty());
        FUZZ_CHECK(config.MazeFile == (fichier.isEmpty() ? QString() : ConfigPath + fichier));
    } else {
        FUZZ_CHECK(config == untouched);
        FUZZ_CHECK(error.contains(row.Niveau) && error.contains(fichier));
    }

    // What the game plays from an accepted level: a playable level steps
    // at a period of at least a millisecond.
    if (PacMan::Decode(LevelRow{row.Niveau, param, QString()}, config) &&
        PacMan::Problem(config).isEmpty()) {
        FUZZ_CHECK(config.AcqTime >= 1);
        FUZZ_CHECK(PacMan::SpeedPlayable(config.Speed));
        FUZZ_CHECK(PacMan::StepPeriodMs(config.Speed) >= 1);
    }
    return 0;
}
