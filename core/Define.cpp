/*
 * Holds the settings the whole program shares, declared in Define.h, and the start-up sequence
 * that fills them. DefineModuleStart derives the installation and program folders, checks the
 * permissions of patient data, recreates the log, takes the date and time separators from the
 * system locale, then reads the INI files and loads the interface language, in that order.
 * Resource lookups prefer the installation's copy and fall back to the program folder's. The
 * permission helpers work on POSIX stat modes, and every path goes through ResolveFileName, so
 * names match files on disk regardless of case.
 */
#include "Define.h"

#include "FileNames.h"
#include "IniFile.h"
#include "Language.h"
#include "MessageTable.h"
#include "Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QDirIterator>
#include <QStandardPaths>

#include <sys/stat.h>

// Empty before DefineModuleStart and after DefineReset; once set, each ends with '/', so callers
// join names onto them directly.
QString ExePath;
QString ConfigPath;
QString ProgramPath;
QString ProgramConfigPath;
int CurrentGameType = 0;
int CurrentPatient = 0;
int CurrentUser = 0;
int SurfaceX = 0;
int SurfaceY = 0;
TDateTimeSettings DateTimeSettings;
TColor BackGround_Color = 0;
int MargeHHoopX = 0;
int MargeHHoopY = 0;
int DeltaX = 0;
int DeltaY = 0;
int PacManCoefX = 0;
int PacManCoefY = 0;
int refresh = 0;
int Language = 0;
// These initial values are the ones DefineReset and ReadProgramIni restore; a change here must be
// made there too.
bool CreateAlias = true;
QString AliasName = QStringLiteral("QXDATA");
bool MiradoBranding = false;
int PlateNbCapX = 0;
bool DeviceReady = false;

namespace {

QString twoDigits(int value)
{
    // Pads with zeros to at least two digits: 7 gives "07", while 100 keeps all three digits.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The first character of a locale's format that is no field letter and no
// quote: its separator.
QChar separatorOf(const QString& format, QChar fallback)
{
    // Skips field letters, quote marks and spaces: "dd.MM.yyyy" yields '.', "M/d/yy" yields '/',
    // and a format made only of letters yields the fallback.
    for (const QChar c : format) {
        if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace())
            return c;
    }
    return fallback;
}

} // namespace

QString TDateTimeSettings::formatDate(const QDate& date) const
{
    // The order is always month, day, year, whatever order the locale uses; only the separator
    // follows the locale, and a three-digit year is padded to four digits.
    return twoDigits(date.month()) + DateSeparator + twoDigits(date.day()) + DateSeparator +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString TDateTimeSettings::formatTime(const QTime& time) const
{
    return twoDigits(time.hour()) + TimeSeparator + twoDigits(time.minute()) + TimeSeparator +
           twoDigits(time.second());
}

QDate TDateTimeSettings::parseDate(const QString& text) const
{
    // Needs exactly three parts split by the current separator; text saved with another separator,
    // or with extra fields, gives an invalid QDate.
    const QStringList parts = text.trimmed().split(DateSeparator);
    if (parts.size() != 3)
        return {};
    bool okM = false, okD = false, okY = false;
    // QDate takes year, month, day, so the stored month/day/year parts are reordered here. A part
    // that is no number clears its flag, and numbers out of range make the QDate invalid on their
    // own.
    const QDate date(parts[2].toInt(&okY), parts[0].toInt(&okM), parts[1].toInt(&okD));
    return okM && okD && okY ? date : QDate();
}

QTime TDateTimeSettings::parseTime(const QString& text) const
{
    const QStringList parts = text.trimmed().split(TimeSeparator);
    if (parts.size() != 3)
        return {};
    bool okH = false, okM = false, okS = false;
    // Hours run 0 to 23, as formatTime writes them; an out-of-range part gives an invalid QTime.
    const QTime time(parts[0].toInt(&okH), parts[1].toInt(&okM), parts[2].toInt(&okS));
    return okH && okM && okS ? time : QTime();
}

TDateTimeSettings DateTimeSettingsForLocale(const QLocale& locale)
{
    TDateTimeSettings settings;
    // Only the separators come from the locale; the four format strings keep their defaults.
    settings.DateSeparator = separatorOf(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
    settings.TimeSeparator = separatorOf(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    return settings;
}

void DefineReset()
{
    ExePath.clear();
    ConfigPath.clear();
    ProgramPath.clear();
    ProgramConfigPath.clear();
    CurrentGameType = 0;
    CurrentPatient = 0;
    CurrentUser = 0;
    SurfaceX = SurfaceY = 0;
    DateTimeSettings = TDateTimeSettings();
    BackGround_Color = 0;
    MargeHHoopX = MargeHHoopY = DeltaX = DeltaY = 0;
    PacManCoefX = PacManCoefY = 0;
    refresh = 0;
    Language = 0;
    CreateAlias = true;
    AliasName = QStringLiteral("QXDATA");
    MiradoBranding = false;
    PlateNbCapX = 0;
    DeviceReady = false;
}

void DefineModuleStart(const QString& installDir, const QString& programDir)
{
    // A relative installDir is made absolute and cleaned, so every later ResolveFileName joins
    // onto the same prefix.
    ExePath = QDir::cleanPath(QFileInfo(installDir).absoluteFilePath()) + QLatin1Char('/');
    ConfigPath = ResolveFileName(ExePath, QLatin1String(FileName::ConfigFolder)) + QLatin1Char('/');
    // An empty programDir makes ProgramPath equal ExePath, and so ProgramConfigPath equal
    // ConfigPath; firstExisting then never falls back.
    ProgramPath = programDir.isEmpty()
                      ? ExePath
                      : QDir::cleanPath(QFileInfo(programDir).absoluteFilePath()) + QLatin1Char('/');
    ProgramConfigPath =
        ResolveFileName(ProgramPath, QLatin1String(FileName::ConfigFolder)) + QLatin1Char('/');
    // -1 lies outside the GameType range of 0 to 4, unlike the 0 that DefineReset restores.
    CurrentGameType = -1;
    // Seen before the log is made again: its own mode counts too.
    const QStringList tooOpen = TooOpenFiles(ExePath);
    // LogStart truncates the log and narrows its mode, so the check above must run first. Its
    // findings are written afterwards because WriteLog only appends to a log that already exists.
    LogStart();
    for (const QString& file : tooOpen)
        WriteLog(Msg::tr(Msg::FileTooOpen).arg(file));
    DateTimeSettings = DateTimeSettingsForLocale(QLocale::system());
    // Runs last because it writes the chosen language to the log and may show warnings.
    ReadProgramIni();
}

QString ProgramIniPath()
{
    // Before DefineModuleStart, ConfigPath is empty, and the name is looked up in the current
    // working folder.
    return ResolveFileName(ConfigPath, QLatin1String(FileName::ProgramIni));
}

QString DeviceIniPath()
{
    return ResolveFileName(ExePath, QLatin1String(FileName::DeviceIni));
}

namespace {

// `fileName` in `dir` when it exists there, else in `fallback`.
QString firstExisting(const QString& dir, const QString& fallback, const QString& fileName)
{
    const QString own = ResolveFileName(dir, fileName);
    // Without a separate fallback, the own path is returned whether or not it exists. When neither
    // copy exists, the fallback's path is returned.
    if (fallback.isEmpty() || fallback == dir || QFileInfo::exists(own))
        return own;
    return ResolveFileName(fallback, fileName);
}

} // namespace

QString ConfigResource(const QString& fileName)
{
    return firstExisting(ConfigPath, ProgramConfigPath, fileName);
}

QString ProgramResource(const QString& fileName)
{
    return firstExisting(ExePath, ProgramPath, fileName);
}

QString LanguageFolder()
{
    // The English module is always built: where it is, the others are.
    return QFileInfo(ConfigResource(QStringLiteral("velunor_en.qm"))).absolutePath() +
           QLatin1Char('/');
}

bool IsInstallationFolder(const QString& dir)
{
    // Any one of the three markers is enough, so a folder holding only DATA/ counts.
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return false;
    const QString config = ResolveFileName(dir, QLatin1String(FileName::ConfigFolder));
    return QFileInfo(ResolveFileName(dir, QLatin1String(FileName::DeviceIni))).isFile() ||
           QFileInfo(ResolveFileName(config, QLatin1String(FileName::ProgramIni))).isFile() ||
           QFileInfo(ResolveFileName(dir, QLatin1String(FileName::DataFolder))).isDir();
}

QString ExplicitInstallationFolder(const QStringList& arguments)
{
    // Index 0 is the program itself. A "--dir" with nothing after it is skipped, and scanning goes
    // on.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--"))
            break;
        if (arg == QLatin1String("--dir") && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arg.startsWith(QLatin1String("--dir=")))
            return arg.mid(6);
    }
    return qEnvironmentVariable("BALVORO_DIR");
}

QString FindInstallationFolder(const InstallationSearch& search)
{
    const auto absolute = [](const QString& dir) {
        return QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    };
    // The explicit folder is used whatever it holds and need not exist; only blank text is
    // ignored.
    if (!search.explicitDir.trimmed().isEmpty())
        return absolute(search.explicitDir);
    if (IsInstallationFolder(search.programDir))
        return absolute(search.programDir);
    const QFileInfo machine(search.machineDir);
    // The machine folder must already exist and be writable by this account; it is never created
    // here.
    if (!search.machineDir.isEmpty() && machine.isDir() && machine.isWritable())
        return absolute(search.machineDir);
    QString user = search.userDir;
    if (user.isEmpty()) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // writableLocation is empty when the platform names no such location; no folder is then
        // found.
        if (data.isEmpty())
            return {};
        user = data + QStringLiteral("/velunor");
    }
    if (!QFileInfo(user).isDir()) {
        // mkpath also creates missing parents. The narrow mode below is set only on a folder
        // created here; an existing folder keeps its mode.
        if (!QDir().mkpath(user))
            return {};
        // Patient data will live here: this account's alone.
        QFile::setPermissions(user, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
    }
    return absolute(user);
}

namespace {

bool sharedByGroup(const QString& installDir)
{
    struct stat info{};
    // stat follows symbolic links, so a linked folder is judged by its target. A path that cannot
    // be examined counts as not shared.
    return ::stat(QFile::encodeName(installDir).constData(), &info) == 0 &&
           S_ISDIR(info.st_mode) && (info.st_mode & S_IWGRP) != 0;
}

// The permission bits of `path` others than the owner (and the group of a
// shared folder) must not have; -1 when the path cannot be read.
int modeOf(const QString& path)
{
    struct stat info{};
    // lstat reports a symbolic link's own mode, not its target's. Masking with 07777 keeps the
    // permission, setuid, setgid and sticky bits and drops the file-type bits.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

} // namespace

bool RestrictNewFiles(const QString& installDir)
{
    const bool shared = sharedByGroup(installDir);
    ::umask(shared ? 007 : 077);
    return shared;
}

QFileDevice::Permissions PrivateFileMode(const QString& installDir, bool folder)
{
    // A file gets 0600, a folder 0700; a shared installation adds the group bits, giving 0660 and
    // 0770.
    QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (folder)
        mode |= QFileDevice::ExeOwner;
    if (sharedByGroup(installDir)) {
        mode |= QFileDevice::ReadGroup | QFileDevice::WriteGroup;
        if (folder)
            mode |= QFileDevice::ExeGroup;
    }
    return mode;
}

QStringList TooOpenFiles(const QString& installDir)
{
    const QString dir = QDir::cleanPath(QFileInfo(installDir).absoluteFilePath());
    // Bits nobody but the owner (and the group of a shared folder) may have.
    const int forbidden = sharedByGroup(dir) ? 0007 : 0077;
    QStringList candidates;
    const QString data = ResolveFileName(dir + QLatin1Char('/'), QLatin1String(FileName::DataFolder));
    if (QFileInfo(data).isDir()) {
        candidates.append(data);
        // Hidden and system entries are included, and the walk goes into every subfolder of DATA.
        QDirIterator it(data, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            candidates.append(it.next());
    }
    const QDir top(dir);
    const QStringList patterns{QStringLiteral("TrialQueue.db*"), QStringLiteral("*.csv"),
                               QString::fromLatin1(FileName::Log)};
    for (const QFileInfo& file : top.entryInfoList(patterns, QDir::Files | QDir::Hidden))
        candidates.append(file.absoluteFilePath());

    QStringList found;
    for (const QString& path : candidates) {
        const int mode = modeOf(path);
        // Symbolic links and unreadable paths are skipped. With forbidden 0077 and mode 0644, the
        // AND gives 044, so the path is listed as "path (0644)", the mode written in octal and
        // padded to four digits.
        if (mode >= 0 && !QFileInfo(path).isSymLink() && (mode & forbidden) != 0)
            found.append(QStringLiteral("%1 (%2)")
                             .arg(QDir::toNativeSeparators(path))
                             .arg(mode, 4, 8, QLatin1Char('0')));
    }
    return found;
}

static int readKey(const IniFile& ini, const IniKey& key)
{
    // The key's default replaces a missing value or one that does not parse as a base-10 integer.
    return ini.readInteger(QLatin1String(key.section), QLatin1String(key.key), key.defaultValue);
}

void ReadProgramIni()
{
    const IniFile program(ProgramIniPath());
    if (program.exists()) {
        // When the file exists, each absent key takes the table's default, for example 30 for
        // refresh and 10 for each PacMan coefficient.
        BackGround_Color = static_cast<TColor>(readKey(program, Key::BackGroundColor));
        MargeHHoopX = readKey(program, Key::MargeHHoopX);
        MargeHHoopY = readKey(program, Key::MargeHHoopY);
        DeltaX = readKey(program, Key::DeltaX);
        DeltaY = readKey(program, Key::DeltaY);
        PacManCoefX = readKey(program, Key::PacManCoefX);
        PacManCoefY = readKey(program, Key::PacManCoefY);
        refresh = readKey(program, Key::Refresh);
    } else {
        // The defaults of the table belong to an existing file; without one
        // every setting stays 0.
        BackGround_Color = 0;
        MargeHHoopX = MargeHHoopY = DeltaX = DeltaY = PacManCoefX = PacManCoefY = refresh = 0;
        ShowMessage(Msg::tr(Msg::ConfigProblems) + Msg::tr(Msg::FileMissing) +
                        QDir::toNativeSeparators(program.path()),
                    MessageKind::Warning);
    }

    // Reset on every call, so a second read does not keep values from a sibling file that has
    // since gone.
    MiradoBranding = false;
    AliasName = QStringLiteral("QXDATA");
    CreateAlias = true;

    QString siblingPath;
    const QString ostrav = ResolveFileName(ExePath, QLatin1String(FileName::SiblingIniOstrav));
    const QString harvo = ResolveFileName(ExePath, QLatin1String(FileName::SiblingIniHarvo));
    // The ostrav file wins when both exist; the harvo file is then ignored, and branding and alias
    // stay at their defaults.
    if (QFileInfo(ostrav).isFile()) {
        siblingPath = ostrav;
    } else if (QFileInfo(harvo).isFile()) {
        siblingPath = harvo;
        MiradoBranding = true;
        AliasName = QStringLiteral("VORNDAT");
    }

    if (!siblingPath.isEmpty()) {
        const IniFile sibling(siblingPath);
        Language = readKey(sibling, Key::SiblingLanguage);
        CreateAlias = readKey(sibling, Key::SiblingCreateAlias) != 0;
    } else {
        // Without a sibling file, Language is 9, the same value the fallback below tries.
        Language = 9;
    }

    WriteLog(QStringLiteral("lang ") + QString::number(Language));

    // A failed load of the chosen language retries with 9, and the warning appears only when both
    // fail. When Language is already 9, the same module is tried twice.
    if (!SetLanguageResource(LanguageFolder(), Language) &&
        !SetLanguageResource(LanguageFolder(), 9))
        ShowMessage(Msg::tr(Msg::SetLanguageFail), MessageKind::Warning);
}

QString LogFilePath()
{
    return ResolveFileName(ExePath, QLatin1String(FileName::Log));
}

void LogStart()
{
    QFile file(LogFilePath());
    // A log that cannot be written must not stop a clinic from working: the
    // program goes on without it.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // The log names patients; a file made wider by hand is narrowed.
        file.setPermissions(PrivateFileMode(ExePath, false));
        // Runs on every start, so a shared installation's log gets group read and write, and a
        // private one only owner bits.
        file.write("Mirado \r\n");
    }
}

void WriteLog(const QString& text)
{
    QFile file(LogFilePath());
    // WriteLog never creates the file: when LogStart could not create it, lines are dropped. Each
    // call reopens and closes the file, so each written line is on disk when the call returns.
    if (!file.exists())
        return;
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(text.toUtf8() + "\r\n");
}

QString ColorToName(TColor color)
{
    // Any value not listed, including the default 0, gives "Bleu".
    switch (color) {
    case 128:
        return QStringLiteral("Marron");
    case 255:
        return QStringLiteral("Rouge");
    case 32768:
        return QStringLiteral("Vert");
    case 65535:
        return QStringLiteral("Jaune");
    case 16711935:
        return QStringLiteral("Rose");
    default:
        return QStringLiteral("Bleu");
    }
}
