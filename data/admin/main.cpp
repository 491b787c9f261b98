// balvoro-admin: prepares an installation folder and keeps its users and
// patients, which the program itself never adds.
//
//   balvoro-admin [--dir DIR] COMMAND [ARGUMENTS]      (usage: Msg::AdminUsage)
//
// Exit codes: 0 done, 1 refused or failed (nothing changed; for analyse, a
// file was refused and the others analysed), 2 bad command line (the usage
// is printed).

#include "AppError.h"
#include "Define.h"
#include "MessageTable.h"
#include "PasswordInput.h"
#include "Setup.h"
#include "StandingReference.h"
#include "SwayCsv.h"
#include "SwayRecording.h"
#include "TrialQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QTextStream>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// The environment variable naming the installation folder.
constexpr auto DirVariable = "BALVORO_DIR";

// add-patient's options and the patient fields they fill.
struct PatientOption
{
    // The option's spelling without the leading "--"; parse and checkShape match it exactly and
    // case-sensitively against the parsed option names.
    const char* name;
    // A pointer to a PatientRecord member, so that add-patient can fill every field with one loop
    // instead of one statement per field.
    QString PatientRecord::*field;
};
// Each row does two jobs: parse accepts the option through isPatientOption, and add-patient copies
// its value into the named field. A new row therefore both admits the option and stores it.
const PatientOption patientOptions[] = {
    {"last-name", &PatientRecord::lastName},
    {"first-name", &PatientRecord::firstName},
    {"birth-date", &PatientRecord::birthDate},
    {"sex", &PatientRecord::sex},
    {"foot-size", &PatientRecord::footSize},
    {"address", &PatientRecord::address},
    {"postal-code", &PatientRecord::postalCode},
    {"city", &PatientRecord::city},
    {"note", &PatientRecord::note},
};

// The parsed command line. The first word that is not an option becomes the command, and every
// later such word becomes an argument, kept in order.
struct CommandLine
{
    QString command;
    QStringList arguments;
    QMap<QString, QString> options; // without the leading "--"
};

// A command line that cannot be run; answered with the usage.
struct UsageError
{
    // Thrown by parse, checkShape, installationFolder, keyArgument, analyse and run. main prints
    // the text and then the usage on standard error, and exits with 2.
    QString text;
};

// A linear scan of patientOptions with an exact match, so "--Note" is not accepted.
bool isPatientOption(const QString& name)
{
    for (const PatientOption& option : patientOptions) {
        if (name == QLatin1String(option.name))
            return true;
    }
    return false;
}

// Options are "--name value" or "--name=value" anywhere on the line; "--"
// ends them, so that a name may begin with a dash.
CommandLine parse(const QStringList& args)
{
    CommandLine line;
    bool optionsEnded = false;
    // Starts at 1 to skip args[0], the program's own path.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Once "--" is seen, every later word is a command or an argument, even "--help" or "-x".
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Repeating --help is harmless because insert overwrites. It has effect only if parse
        // finishes; "--help --foo" still throws for the unknown option.
        if (!optionsEnded && (arg == QLatin1String("--help") || arg == QLatin1String("-h"))) {
            line.options.insert(QStringLiteral("help"), QString());
            continue;
        }
        if (!optionsEnded && (arg == QLatin1String("--bom") || arg == QLatin1String("--yes"))) {
            // Switches: they take no value.
            const QString name = arg.mid(2);
            // A switch given twice is a usage error, like any other repeated option.
            if (line.options.contains(name))
                throw UsageError{Msg::tr(Msg::AdminOptionTwice).arg(arg)};
            line.options.insert(name, QString());
            continue;
        }
        if (!optionsEnded && arg.startsWith(QLatin1String("--"))) {
            QString name = arg.mid(2);
            QString value;
            // Only the first '=' splits the word, so "--note=a=b" gives the name "note" and the
            // value "a=b".
            const qsizetype equals = name.indexOf(QLatin1Char('='));
            if (equals >= 0) {
                value = name.mid(equals + 1);
                name.truncate(equals);
            }
            // Unknown names are refused here, before any value is taken. Whether a known option
            // suits the command is checked later, in checkShape.
            if (name != QLatin1String("dir") && name != QLatin1String("server") &&
                name != QLatin1String("workstation-role") &&
                name != QLatin1String("age") && name != QLatin1String("condition") &&
                name != QLatin1String("since") &&
                !isPatientOption(name))
                throw UsageError{Msg::tr(Msg::AdminUnknownOption).arg(arg)};
            // In the "--name value" form, the next word is taken whatever it is. For example
            // "--note --yes" sets note to "--yes" and leaves --yes unset.
            if (equals < 0) {
                if (i + 1 >= args.size())
                    throw UsageError{Msg::tr(Msg::AdminOptionValueMissing).arg(arg)};
                value = args[++i];
            }
            // The check runs on the name without its value, so "--dir=a --dir b" is refused just
            // as "--dir a --dir b" is.
            if (line.options.contains(name))
                throw UsageError{Msg::tr(Msg::AdminOptionTwice).arg(QLatin1String("--") + name)};
            line.options.insert(name, value);
            continue;
        }
        // Single-dash words other than "-h" are refused. A lone "-" has size 1, so it passes as a
        // command or an argument.
        if (!optionsEnded && arg.startsWith(QLatin1Char('-')) && arg.size() > 1)
            throw UsageError{Msg::tr(Msg::AdminUnknownOption).arg(arg)};
        if (line.command.isEmpty())
            line.command = arg;
        else
            line.arguments.append(arg);
    }
    return line;
}

// The accepted range of argument counts for each command, and whether it takes the patient-field
// options.
struct CommandShape
{
    const char* name;
    int minArguments;
    int maxArguments;
    bool patientOptions;
};
// The names are distinct, so at most one row matches. analyse uses INT_MAX as an open upper bound
// for any number of files, and export takes 2 or 3 arguments.
const CommandShape commands[] = {
    {"init", 0, 1, false},       {"demo", 0, 1, false},       {"add-user", 1, 1, false},
    {"passwd", 1, 1, false},     {"add-patient", 0, 0, true}, {"list-patients", 0, 0, false},
    {"list-users", 0, 0, false}, {"export", 2, 3, false},     {"queue", 0, 1, false},
    {"analyse", 1, INT_MAX, false}, {"delete", 2, 2, false},     {"log", 0, 0, false},
    {"check", 0, 0, false},
    {"remove-user", 1, 1, false}, {"disable-user", 1, 1, false},
};

void checkShape(const CommandLine& line)
{
    if (line.command.isEmpty())
        throw UsageError{Msg::tr(Msg::AdminNoCommand)};
    const CommandShape* shape = nullptr;
    // The loop keeps the last match. Because the names are unique, that is also the only match.
    for (const CommandShape& candidate : commands) {
        if (line.command == QLatin1String(candidate.name))
            shape = &candidate;
    }
    if (!shape)
        throw UsageError{Msg::tr(Msg::AdminUnknownCommand).arg(line.command)};
    // For example "export trials 5" has 2 arguments, inside 2..3, while "export trials" has 1 and
    // is refused.
    if (line.arguments.size() < shape->minArguments || line.arguments.size() > shape->maxArguments)
        throw UsageError{Msg::tr(Msg::AdminArgumentCount).arg(line.command)};
    const bool takesServer =
        line.command == QLatin1String("init") || line.command == QLatin1String("demo");
    // Each option given is checked against the command. --dir appears in none of these conditions,
    // so it is accepted with every command.
    for (auto it = line.options.cbegin(); it != line.options.cend(); ++it) {
        // --workstation-role is allowed only with init, and only when --server is also present.
        if ((isPatientOption(it.key()) && !shape->patientOptions) ||
            (it.key() == QLatin1String("server") && !takesServer) ||
            (it.key() == QLatin1String("workstation-role") &&
             (line.command != QLatin1String("init") ||
              !line.options.contains(QStringLiteral("server")))) ||
            (it.key() == QLatin1String("bom") && line.command != QLatin1String("export")) ||
            (it.key() == QLatin1String("yes") && line.command != QLatin1String("delete")) ||
            (it.key() == QLatin1String("since") && line.command != QLatin1String("log")) ||
            ((it.key() == QLatin1String("age") || it.key() == QLatin1String("condition")) &&
             line.command != QLatin1String("analyse")))
            throw UsageError{Msg::tr(Msg::AdminOptionNotForCommand)
                                 .arg(QLatin1String("--") + it.key(), line.command)};
    }
    // --age and --condition must come together or not at all. Only analyse can reach this with
    // either one, because of the loop above.
    if (line.options.contains(QStringLiteral("age")) !=
        line.options.contains(QStringLiteral("condition")))
        throw UsageError{Msg::tr(Msg::AdminAnalyseOptionsPaired)};
}

// The installation folder: the DIR argument of init and demo, --dir, the
// environment, then as the program finds it (FindInstallationFolder: this
// tool's folder when it is an installation, the per-machine folder, the
// per-user folder); naming it twice on the command line is an error.
QString installationFolder(const CommandLine& line)
{
    // init and demo may name the folder as their single argument. Every other command takes it
    // from --dir, then BALVORO_DIR, then the search.
    const bool takesDir =
        line.command == QLatin1String("init") || line.command == QLatin1String("demo");
    QString dir;
    if (takesDir && !line.arguments.isEmpty()) {
        // The folder given both as an argument and as --dir is a usage error, even when both name
        // the same path.
        if (line.options.contains(QStringLiteral("dir")))
            throw UsageError{Msg::tr(Msg::AdminDirTwice)};
        dir = line.arguments.first();
    } else if (line.options.contains(QStringLiteral("dir"))) {
        dir = line.options.value(QStringLiteral("dir"));
    } else {
        // An empty variable counts as unset and falls through to the search.
        dir = qEnvironmentVariable(DirVariable);
        if (dir.isEmpty()) {
            InstallationSearch search;
            search.programDir = QCoreApplication::applicationDirPath();
            dir = FindInstallationFolder(search);
            // When no folder is found, this is an AppError (exit 1), not a usage error.
            if (dir.isEmpty())
                throw AppError(Msg::tr(Msg::NoInstallationFolder));
        }
    }
    // Catches a blank value from any source, including a variable that holds only spaces. It is
    // reported as --dir missing its value.
    if (dir.trimmed().isEmpty())
        throw UsageError{Msg::tr(Msg::AdminOptionValueMissing).arg(QStringLiteral("--dir"))};
    // A relative path is resolved against the current directory, so every later path and printed
    // name is absolute.
    return QDir(dir).absolutePath();
}

void requireDatabase(const QString& dir)
{
    // The folder passes when it holds the database file, or when IsServerWorkstation accepts it.
    // Otherwise the command ends with exit 1 and names the folder.
    if (!QFileInfo::exists(DatabaseFilePath(dir)) && !IsServerWorkstation(dir))
        throw AppError(Msg::tr(Msg::AdminNoDatabase).arg(QDir::toNativeSeparators(dir)));
}

bool userExists(const QString& dir, const QString& name)
{
    // The name is trimmed and upper-cased, then compared exactly with column 1 of each ListUsers
    // row. For example " ann " is looked up as "ANN".
    const QString upper = name.trimmed().toUpper();
    for (const QStringList& user : ListUsers(dir)) {
        if (user.value(1) == upper)
            return true;
    }
    return false;
}

// A new password: typed twice on a terminal, one line otherwise.
QString readNewPassword(const QString& name)
{
    const std::optional<QString> password =
        ReadSecretLine(Msg::tr(Msg::AdminPasswordPrompt).arg(name.trimmed().toUpper()));
    // No line read at all (nullopt) means no password, and the command is refused.
    if (!password)
        throw AppError(Msg::tr(Msg::AdminNoPassword));
    // The second entry is asked only on a terminal. Piped input gives a single line, so a script
    // sends the password once.
    if (StdinIsTerminal()) {
        const std::optional<QString> again = ReadSecretLine(Msg::tr(Msg::AdminPasswordRepeat));
        if (!again || *again != *password)
            throw AppError(Msg::tr(Msg::AdminPasswordMismatch));
    }
    return *password;
}

// A key of the command line: a whole number, else the line cannot be run.
int keyArgument(const QString& text)
{
    bool ok = false;
    // Base 10 after trimming. " 12 " gives 12, while "12a", "0x1F" or a value too large for int
    // leave ok false and are refused.
    const int key = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw UsageError{Msg::tr(Msg::AdminBadKey).arg(text)};
    return key;
}

// The CSV to the file, replaced whole or left as it was, or to standard
// output byte for byte (its CRLF line ends included). Plain UTF-8, as a
// script reads it; with --bom, behind the byte-order mark a spreadsheet
// needs to read it as UTF-8.
void writeExport(QTextStream& out, QByteArray csv, const CommandLine& line)
{
    // --bom can reach this only for "export trials" and "export samples", because "export patient"
    // refuses it.
    if (line.options.contains(QStringLiteral("bom")))
        csv = WithByteOrderMark(csv);
    const QStringList& arguments = line.arguments;
    // With two arguments, "export WHAT KEY", no file is named, so the CSV goes to standard output.
    if (arguments.size() < 3) {
        // Flushes pending text first, so nothing queued in the stream appears after the raw bytes.
        out.flush();
        // fwrite bypasses the QTextStream's encoding, which is what keeps the bytes and CRLF line
        // ends unchanged.
        std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout);
        std::fflush(stdout);
        return;
    }
    const QString path = QFileInfo(arguments[2]).absoluteFilePath();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit. Any failed step
    // leaves the old file in place and gives exit 1.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
        throw AppError(Msg::tr(Msg::AdminNotWritten).arg(QDir::toNativeSeparators(path)));
    // A replaced file keeps its old mode; a patient's data is the
    // installation's users' alone.
    QFile::setPermissions(path, PrivateFileMode(installationFolder(line), false));
    // The confirmation is printed only when writing to a file, so that standard output stays pure
    // CSV when it carries the data.
    out << Msg::tr(Msg::AdminExported).arg(QDir::toNativeSeparators(path)) << '\n';
}

// analyse: each recording's sway outcomes, one CSV row a file, with their
// place among healthy adults of the age given. A file that is not a
// recording is named on standard error with its line and gets no row;
// the others are analysed all the same. Returns the exit code.
int analyse(const CommandLine& line, QTextStream& out)
{
    // Both stay empty unless --age was given; checkShape guarantees that --condition came with it.
    std::optional<double> age;
    std::optional<StandingCondition> condition;
    if (line.options.contains(QStringLiteral("age"))) {
        const QString ageText = line.options.value(QStringLiteral("age"));
        bool ok = false;
        const double years = ageText.trimmed().toDouble(&ok);
        // A negative or non-finite age, or text that is not a number, is a usage error. For
        // example "72.5" passes and "-1" does not.
        if (!ok || !std::isfinite(years) || years < 0)
            throw UsageError{Msg::tr(Msg::AdminBadAge).arg(ageText)};
        const QString key = line.options.value(QStringLiteral("condition"));
        condition = StandingConditionFromKey(key);
        // An unknown condition key is refused before any file is read.
        if (!condition)
            throw UsageError{Msg::tr(Msg::AdminBadCondition).arg(key)};
        age = years;
    }

    // Flushes the text stream before standard error and the raw writes below, so the output keeps
    // its order.
    out.flush();
    QTextStream err(stderr);
    const StandingReference& reference = StandingReference::Shipped();
    // An age outside the reference range only gives a warning; rows are still written, and the
    // scores are whatever Score returns.
    if (age && !(*age >= reference.MinAge() && *age <= reference.MaxAge()))
        err << Msg::tr(Msg::AdminAgeOutsideReference)
                   .arg(reference.MinAge())
                   .arg(reference.MaxAge())
                   .arg(*age)
            << '\n';
    err.flush();

    // The column set is fixed once, so the header and every row line up.
    const QList<SwayOutcomeColumn> columns = SwayOutcomeColumns(true, false);
    QStringList header{QStringLiteral("file"), QString::fromLatin1(SwaySampleCountKey)};
    for (const SwayOutcomeColumn& column : columns)
        header.append(column.Name);
    // Two extra columns per referenced measure, z then percentile, present only when a condition
    // was given.
    if (condition) {
        for (const char* measure : ReferencedMeasures()) {
            header.append(QLatin1String(measure) + QLatin1String("_z"));
            header.append(QLatin1String(measure) + QLatin1String("_percentile"));
        }
    }
    // Each record goes straight to standard output and is flushed, so rows appear as each file is
    // analysed.
    const auto write = [](const QByteArray& bytes) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
    };
    // The header is written even when every file is later refused.
    write(CsvRecord(header));

    int refused = 0;
    for (const QString& name : line.arguments) {
        QFile file(name);
        // An unreadable file is named on standard error and counted, gets no row, and the loop
        // goes on.
        if (!file.open(QIODevice::ReadOnly)) {
            err << Msg::tr(Msg::AdminRecordingUnreadable).arg(QDir::toNativeSeparators(name))
                << '\n';
            err.flush();
            ++refused;
            continue;
        }
        SwayRecordingError error;
        // On failure, error carries the line and reason used in the message below.
        const std::optional<SwayTrace> trace = ReadSwayRecording(file.readAll(), &error);
        if (!trace) {
            err << Msg::tr(Msg::AdminRecordingRefused)
                       .arg(QDir::toNativeSeparators(name))
                       .arg(error.Line)
                       .arg(error.Reason)
                << '\n';
            err.flush();
            ++refused;
            continue;
        }
        const SwayOutcomes outcomes = ComputeSwayOutcomes(*trace, 1.0);
        QStringList row{name, QString::number(outcomes.SampleCount)};
        row.append(SwayOutcomeCells(columns, outcomes));
        if (condition) {
            for (const char* measure : ReferencedMeasures()) {
                const QString key = QString::fromLatin1(measure);
                const std::optional<ReferenceScore> score = reference.Score(
                    *condition, key, *age, MeasureValue(outcomes, key).value_or(0.0));
                // When Score returns nothing, both cells stay empty, so the row keeps the header's
                // column count.
                row << (score ? CsvNumber(score->Z, 3) : QString())
                    << (score ? CsvNumber(score->Percentile, 1) : QString());
            }
        }
        write(CsvRecord(row));
    }
    // Exit 1 if any file was refused, even though rows for the others were written.
    return refused > 0 ? 1 : 0;
}

// The translated header's ';'-separated titles become tab-separated, and each row is joined with
// tabs on its own line. For example "Key;Name" prints as "Key<TAB>Name".
void printTable(QTextStream& out, const char* header, const QList<QStringList>& rows)
{
    out << Msg::tr(header).split(QLatin1Char(';')).join(QLatin1Char('\t')) << '\n';
    for (const QStringList& row : rows)
        out << row.join(QLatin1Char('\t')) << '\n';
}

int run(const CommandLine& line, QTextStream& out)
{
    // Resolved before dispatch, so every command, analyse included, needs an installation folder
    // to be found.
    const QString dir = installationFolder(line);
    const QString& command = line.command;
    const QString native = QDir::toNativeSeparators(dir);
    // Before anything of the installation is written.
    RestrictNewFiles(dir);

    // conninfo is empty without --server and is read only when server is true.
    const bool server = line.options.contains(QStringLiteral("server"));
    const QString conninfo = line.options.value(QStringLiteral("server"));
    // init with --server; checkShape has already allowed --workstation-role only in this case.
    if (command == QLatin1String("init") && server) {
        const ServerSetupReport report = InitServerInstallation(
            dir, conninfo, line.options.value(QStringLiteral("workstation-role")));
        for (const QString& path : report.created)
            out << Msg::tr(Msg::AdminCreated).arg(QDir::toNativeSeparators(path)) << '\n';
        // The message says whether the server's tables were created or an existing database was
        // joined.
        out << Msg::tr(report.tablesCreated ? Msg::AdminServerTablesCreated
                                            : Msg::AdminServerJoined)
                   .arg(report.database)
            << '\n';
    } else if (command == QLatin1String("init")) {
        for (const QString& path : InitInstallation(dir))
            out << Msg::tr(Msg::AdminCreated).arg(QDir::toNativeSeparators(path)) << '\n';
    } else if (command == QLatin1String("demo")) {
        const DemoReport report =
            server ? SetupServerDemoInstallation(dir, conninfo) : SetupDemoInstallation(dir);
        for (const QString& path : report.created)
            out << Msg::tr(Msg::AdminCreated).arg(QDir::toNativeSeparators(path)) << '\n';
        for (const QString& path : report.kept)
            out << Msg::tr(Msg::AdminKept).arg(QDir::toNativeSeparators(path)) << '\n';
        out << Msg::tr(Msg::AdminDemoAdded)
                   .arg(native)
                   .arg(report.patients)
                   .arg(report.levels)
                   .arg(report.trials)
            << '\n';
        // An empty password selects the message that shows no password, instead of printing the
        // therapist's new one.
        if (report.password.isEmpty())
            out << Msg::tr(Msg::AdminDemoTherapistKept).arg(report.therapist) << '\n';
        else
            out << Msg::tr(Msg::AdminDemoTherapist).arg(report.therapist, report.password) << '\n';
    } else if (command == QLatin1String("add-user")) {
        requireDatabase(dir);
        const QString& name = line.arguments.first();
        // Refused before the password is asked for; AddUser checks again
        // inside its transaction.
        if (!name.trimmed().isEmpty() && userExists(dir, name))
            throw AppError(Msg::tr(Msg::AdminUserExists).arg(name.trimmed().toUpper()));
        // A blank name gets no prompt and AddUser receives an empty password, so AddUser decides
        // what a blank name means.
        AddUser(dir, name, name.trimmed().isEmpty() ? QString() : readNewPassword(name));
        out << Msg::tr(Msg::AdminUserAdded).arg(name.trimmed().toUpper()) << '\n';
    } else if (command == QLatin1String("passwd")) {
        requireDatabase(dir);
        const QString& name = line.arguments.first();
        // An unknown user is refused before the password is asked for.
        if (!userExists(dir, name))
            throw AppError(Msg::tr(Msg::AdminUserUnknown).arg(name.trimmed().toUpper()));
        ChangePassword(dir, name, readNewPassword(name));
        out << Msg::tr(Msg::AdminPasswordChanged).arg(name.trimmed().toUpper()) << '\n';
    } else if (command == QLatin1String("remove-user")) {
        requireDatabase(dir);
        // All checks on the name are left to RemoveUser; the message shows the trimmed,
        // upper-cased name.
        RemoveUser(dir, line.arguments.first());
        out << Msg::tr(Msg::AdminUserRemoved).arg(line.arguments.first().trimmed().toUpper())
            << '\n';
    } else if (command == QLatin1String("disable-user")) {
        requireDatabase(dir);
        DisableUser(dir, line.arguments.first());
        out << Msg::tr(Msg::AdminUserDisabled).arg(line.arguments.first().trimmed().toUpper())
            << '\n';
    } else if (command == QLatin1String("add-patient")) {
        requireDatabase(dir);
        PatientRecord patient;
        // Every patient field is assigned. Options not given become empty strings through
        // QMap::value.
        for (const PatientOption& option : patientOptions)
            patient.*option.field = line.options.value(QLatin1String(option.name));
        // The new patient's key is printed, since export and delete take it as their argument.
        const int key = AddPatient(dir, patient);
        out << Msg::tr(Msg::AdminPatientAdded)
                   .arg(patient.lastName.trimmed(), patient.firstName.trimmed())
                   .arg(key)
            << '\n';
    } else if (command == QLatin1String("list-patients")) {
        requireDatabase(dir);
        printTable(out, Msg::AdminPatientListHeader, ListPatients(dir));
    } else if (command == QLatin1String("list-users")) {
        requireDatabase(dir);
        printTable(out, Msg::AdminUserListHeader, ListUsers(dir));
    } else if (command == QLatin1String("export") &&
               line.arguments[0] == QLatin1String("patient")) {
        // "export patient" needs exactly its key and target folder and takes no --bom. This branch
        // must come before the general export branch, which would refuse "patient" as unknown.
        if (line.arguments.size() != 3 || line.options.contains(QStringLiteral("bom")))
            throw UsageError{Msg::tr(Msg::AdminArgumentCount).arg(command)};
        // The key is parsed before the database is checked, so a bad key is a usage error (exit 2)
        // even when there is no database.
        const int key = keyArgument(line.arguments[1]);
        requireDatabase(dir);
        const PatientCopyReport report = CopyPatientData(dir, key, line.arguments[2]);
        out << Msg::tr(Msg::AdminPatientCopied)
                   .arg(report.name)
                   .arg(report.trials)
                   .arg(report.assessments)
                   .arg(QDir::toNativeSeparators(report.folder))
            << '\n';
    } else if (command == QLatin1String("delete")) {
        // "patient" is the only thing delete accepts.
        if (line.arguments[0] != QLatin1String("patient"))
            throw UsageError{Msg::tr(Msg::AdminUnknownDelete).arg(line.arguments[0])};
        const int key = keyArgument(line.arguments[1]);
        requireDatabase(dir);
        // Without --yes, the patient's name must be typed back before anything is erased.
        if (!line.options.contains(QStringLiteral("yes"))) {
            const QString name = PatientNameToConfirm(dir, key);
            out << Msg::tr(Msg::AdminConfirmPatientName).arg(name);
            out.flush();
            const std::optional<QString> typed = ReadLine();
            if (!StdinIsTerminal())
                out << '\n'; // the answer came from a pipe: nothing ended the line
            // End of input, or an answer that does not confirm the name, refuses the deletion and
            // erases nothing.
            if (!typed || !ConfirmsPatientName(*typed, name))
                throw AppError(Msg::tr(Msg::AdminPatientNameNotConfirmed));
        }
        const PatientErasure erased = DeletePatient(dir, key);
        out << Msg::tr(Msg::AdminPatientErased).arg(erased.name).arg(erased.trials).arg(erased.assessments)
            << '\n';
    } else if (command == QLatin1String("log")) {
        // With no --since, every entry is listed.
        std::optional<QDate> since;
        if (line.options.contains(QStringLiteral("since"))) {
            const QString text = line.options.value(QStringLiteral("since"));
            // Only the ISO year-month-day form is accepted. Any other text gives an invalid date,
            // which is refused below.
            since = QDate::fromString(text.trimmed(), Qt::ISODate);
            if (!since->isValid())
                throw UsageError{Msg::tr(Msg::AdminBadSince).arg(text)};
        }
        requireDatabase(dir);
        printTable(out, Msg::AdminAccessLogHeader, AccessLogRows(dir, since));
    } else if (command == QLatin1String("export")) {
        const QString& what = line.arguments[0];
        // Only "trials" and "samples" are valid at this point, since "patient" was taken by the
        // earlier branch.
        const bool trials = what == QLatin1String("trials");
        if (!trials && what != QLatin1String("samples"))
            throw UsageError{Msg::tr(Msg::AdminUnknownExport).arg(what)};
        const int key = keyArgument(line.arguments[1]);
        requireDatabase(dir);
        // The key is validated and the database checked before the CSV is produced and written.
        writeExport(out, trials ? ExportTrials(dir, key) : ExportSamples(dir, key), line);
    } else if (command == QLatin1String("queue")) {
        // value(0) gives an empty string when no action was given, which selects the listing.
        const QString action = line.arguments.value(0);
        if (!action.isEmpty() && action != QLatin1String("send"))
            throw UsageError{Msg::tr(Msg::AdminQueueUnknown).arg(action)};
        if (action.isEmpty()) {
            printTable(out, Msg::AdminQueueListHeader, ListQueuedTrials(dir));
        } else {
            // Sending reports its counts even when it stopped on an error. The counts are printed
            // first, then the error ends the command with exit 1.
            const QueueSendResult result = SendTrialQueue(dir);
            out << Msg::tr(Msg::AdminQueueSent).arg(result.sent).arg(result.left) << '\n';
            if (!result.error.isEmpty())
                throw AppError(result.error);
        }
    } else if (command == QLatin1String("analyse")) {
        // analyse returns its own exit code, 1 when any file was refused.
        return analyse(line, out);
    } else if (command == QLatin1String("check")) {
        // Lists each file that TooOpenFiles reports. The exit code is 1 when any was found and 0
        // when the folder is clean.
        const QStringList tooOpen = TooOpenFiles(dir);
        for (const QString& file : tooOpen)
            out << Msg::tr(Msg::FileTooOpen).arg(file) << '\n';
        if (tooOpen.isEmpty())
            out << Msg::tr(Msg::AdminCheckClean).arg(native) << '\n';
        return tooOpen.isEmpty() ? 0 : 1;
    }
    // Every other command that gets here without throwing has succeeded.
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Needed before QCoreApplication::arguments and applicationDirPath are used.
    QCoreApplication app(argc, argv);
    // Trial and birth dates in the form the program writes them.
    DateTimeSettings = DateTimeSettingsForLocale(QLocale::system());
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        const CommandLine line = parse(QCoreApplication::arguments());
        // --help is checked before checkShape, so it prints the usage even with no command or a
        // bad one.
        if (line.options.contains(QStringLiteral("help"))) {
            out << Msg::tr(Msg::AdminUsage) << '\n';
            return 0;
        }
        checkShape(line);
        return run(line, out);
    } catch (const UsageError& error) {
        // Flushes normal output first so that it comes before the error text. Exit 2 marks a bad
        // command line.
        out.flush();
        err << error.text << '\n' << Msg::tr(Msg::AdminUsage) << '\n';
        return 2;
    } catch (const AppError& error) {
        // An AppError is a refusal or failure, reported without the usage and with exit 1.
        out.flush();
        err << error.message() << '\n';
        return 1;
    }
}
