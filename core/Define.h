#pragma once
// The configuration module: what the whole program shares. Every value here
// is written and read on the user-interface thread only.

#include <QDate>
#include <QFileDevice>
#include <QStringList>
#include <QLocale>
#include <QString>
#include <QTime>
#include <cstdint>

// Game types as stored in the TYPE column of the level and trial tables.
namespace GameType {
inline constexpr int PingPong = 0;
inline constexpr int Clock = 1;
inline constexpr int Target = 2;
inline constexpr int HulaHoop = 3;
inline constexpr int PacMan = 4;
inline constexpr int Count = 5;
} // namespace GameType

// A Windows colour: red in the low byte, green in the next, blue in the third.
using TColor = std::uint32_t;

// Trial dates and times are stored as text in one fixed shape: month, day and
// four-digit year, and 24-hour hh:mm:ss, joined by the separators of the
// user's locale as it was at program start.
struct TDateTimeSettings
{
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("mm/dd/yyyy");
    QString LongDateFormat = QStringLiteral("mm/dd/yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:mm:ss");
    QString LongTimeFormat = QStringLiteral("hh:mm:ss");

    QString formatDate(const QDate& date) const;
    QString formatTime(const QTime& time) const;
    QDate parseDate(const QString& text) const; // invalid date when the text does not fit
    QTime parseTime(const QString& text) const; // invalid time when the text does not fit
};

// The installation folder holds everything the program writes (INI files,
// the start-up log, DATA/, labyrinth files, the trial queue); the program
// folder holds the binaries and the read-only resources. They are one folder
// for an installation laid out beside the program.
extern QString ExePath;           // the installation folder, with a trailing '/'
extern QString ConfigPath;        // ExePath + "Config/"
extern QString ProgramPath;       // folder of the program's binaries, with a trailing '/'
extern QString ProgramConfigPath; // ProgramPath + "Config/"
extern int CurrentGameType;
extern int CurrentPatient;
// The key of the user who logged in (Users.PK_USE); 0 before a login.
extern int CurrentUser;
extern int SurfaceX;
extern int SurfaceY;
extern TDateTimeSettings DateTimeSettings;
extern TColor BackGround_Color;
extern int MargeHHoopX;
extern int MargeHHoopY;
extern int DeltaX;
extern int DeltaY;
extern int PacManCoefX;
extern int PacManCoefY;
extern int refresh;
extern int Language;
extern bool CreateAlias;
extern QString AliasName;
extern bool MiradoBranding;
extern int PlateNbCapX;
extern bool DeviceReady;

// File names the program uses, each spelled once.
namespace FileName {
inline constexpr auto ProgramIni = "Balvoro.ini";
inline constexpr auto SiblingIniOstrav = "ostrav.ini";
inline constexpr auto SiblingIniHarvo = "harvo.ini";
inline constexpr auto DeviceIni = "Steplink.ini";
inline constexpr auto Log = "_mirado.log";
inline constexpr auto ConfigFolder = "Config";
inline constexpr auto DataFolder = "DATA";
} // namespace FileName

// INI keys and their defaults, each spelled once.
struct IniKey
{
    const char* section;
    const char* key;
    int defaultValue;
};
namespace Key {
inline constexpr IniKey BackGroundColor{"General", "BackGround_Color", 0};
inline constexpr IniKey MargeHHoopX{"Sensibilite", "MargeHHoopX", 0};
inline constexpr IniKey MargeHHoopY{"Sensibilite", "MargeHHoopY", 0};
inline constexpr IniKey DeltaX{"Sensibilite", "DeltaX", 0};
inline constexpr IniKey DeltaY{"Sensibilite", "DeltaY", 0};
inline constexpr IniKey PacManCoefX{"Sensibilite", "PacManCoefX", 10};
inline constexpr IniKey PacManCoefY{"Sensibilite", "PacManCoefY", 10};
inline constexpr IniKey Refresh{"General", "refresh", 30};
inline constexpr IniKey ProgramLanguage{"General", "Language", 9}; // written by the language menu
inline constexpr IniKey SiblingLanguage{"Main", "Language", 9};
inline constexpr IniKey SiblingCreateAlias{"Main", "CreateAlias", 1};
inline constexpr IniKey PlateName{"Plate", "Name", 0};     // text key of the device INI
inline constexpr IniKey PlateDriver{"Plate", "Driver", 0}; // text key of the device INI
inline constexpr IniKey LastUser{"Main", "LastUser", 99};  // of the device INI
} // namespace Key

TDateTimeSettings DateTimeSettingsForLocale(const QLocale& locale);

// Module start: paths, a new log, date formats, INI files, interface
// language. `installDir` is the installation folder (tests pass a temporary
// installation), `programDir` the folder of the running program: the same
// folder when empty.
void DefineModuleStart(const QString& installDir, const QString& programDir = QString());
// Sets every shared value back to its value before module start.
void DefineReset();

void ReadProgramIni();
void LogStart();
void WriteLog(const QString& text);
QString LogFilePath();
QString ColorToName(TColor color);

// The program INI's full path, the device INI's full path (found without
// regard to case).
QString ProgramIniPath();
QString DeviceIniPath();

// A read-only resource of Config/ (a picture, a sound, a translation): the
// installation's file when it has one, else the program folder's (found
// without regard to case either way).
QString ConfigResource(const QString& fileName);
// The same for a file named relative to the installation folder (for
// example "Config\\Points.wav" or the report template).
QString ProgramResource(const QString& fileName);
// The folder the translation modules are read from.
QString LanguageFolder();

// Where the installation folder is, decided the same way by the program and
// balvoro-admin, first match wins:
//   1. `explicitDir` (--dir DIR or BALVORO_DIR), whatever it holds;
//   2. `programDir` when it is an installation (IsInstallationFolder);
//   3. `machineDir` (/var/lib/velunor) when it is a folder this account may
//      write;
//   4. `userDir` (the XDG data folder + "/velunor"), made when missing
//      (private to the account).
// Returns the absolute path without a trailing '/'; empty when the per-user
// folder cannot be made.
struct InstallationSearch
{
    QString explicitDir;
    QString programDir;
    QString machineDir = QStringLiteral("/var/lib/velunor");
    QString userDir; // empty: QStandardPaths::GenericDataLocation + "/velunor"
};
QString FindInstallationFolder(const InstallationSearch& search);
// The explicit folder of a command line (--dir DIR or --dir=DIR), else of
// BALVORO_DIR; empty when neither names one.
QString ExplicitInstallationFolder(const QStringList& arguments);
// True when `dir` holds an installation: its device INI, its program INI or
// its DATA/ folder.
bool IsInstallationFolder(const QString& dir);

// Files and folders this process creates from now on are for the owner
// alone (umask 077), or for owner and group (umask 007) when `installDir`
// is a folder shared by a group: group-writable, as the set-up of a
// per-machine folder makes it. Returns true for a shared folder.
bool RestrictNewFiles(const QString& installDir);
// The mode patient data is created with in `installDir`: 0600 or 0660 for a
// file, 0700 or 0770 for a folder.
QFileDevice::Permissions PrivateFileMode(const QString& installDir, bool folder);
// Paths in `installDir` that hold patient data (DATA/ and what it holds, the
// trial queue, the start-up log, CSV exports at its top) and that others
// may read, write or enter more than PrivateFileMode allows, each with its
// mode as "path (0644)".
QStringList TooOpenFiles(const QString& installDir);
