/*
 * Keeps every user-facing text as a constant source string, marked by QT_TRANSLATE_NOOP under the
 * Msg context. The macro only marks the literal for the translation tools and leaves the constant
 * as the untranslated text itself. At run time Msg::tr looks a constant up in the installed
 * translators and gives back the source text when no module holds it. The %1, %2 ... in the texts
 * are QString::arg markers. A translation may move them but must keep each number. Because the
 * lookup is keyed on the exact source text, editing a constant leaves it untranslated until the
 * modules are made again.
 */
#pragma once
// The message table: every text the user sees in a message box, spelled once.
// Each is translated through the "Msg" context of the translation modules.

#include <QCoreApplication>

namespace Msg {
// The context passed here must stay identical to the one in every QT_TRANSLATE_NOOP below.
// Translate keys on context and text together, so a mismatch makes every lookup fall back to the
// source text.
inline QString tr(const char* text)
{
    return QCoreApplication::translate("Msg", text);
}

// Configuration and start-up
inline constexpr const char* ConfigProblems = QT_TRANSLATE_NOOP("Msg", "Problems with the configuration : ");
// FileMissing and the ConfigProblems prefix above it carry no marker and end in a separator and a
// blank, so a detail can only be joined after them. A translation must keep that trailing blank,
// or the detail runs into the separator.
inline constexpr const char* FileMissing = QT_TRANSLATE_NOOP("Msg", "File missing - ");
// This differs from the line above only in case and punctuation, yet it is a separate entry with
// its own translation, because the lookup compares the exact text.
inline constexpr const char* FileMissingLower = QT_TRANSLATE_NOOP("Msg", "file missing ");
inline constexpr const char* CloseOtherApplications = QT_TRANSLATE_NOOP("Msg", "Please close the other Ardentis applications !");
inline constexpr const char* SetLanguageFail = QT_TRANSLATE_NOOP("Msg", "Set language resource fail !");
inline constexpr const char* RuntimeFolderNotPrivate = QT_TRANSLATE_NOOP("Msg", "The folder %1, which keeps the program from running twice, is not private to this account: it must belong to the account and be closed to others (mode 0700). The program ends.");
inline constexpr const char* InstanceLockFailed = QT_TRANSLATE_NOOP("Msg", "The lock file %1, which keeps the program from running twice, cannot be created. The program ends.");

// Platform driver library
inline constexpr const char* DriverLoadFailed = QT_TRANSLATE_NOOP("Msg", "The platform driver library %1 cannot be loaded: %2");
// As in DriverLoadFailed above, chained arg calls fill the library path into %1 and then the
// second value into %2. Should the path itself contain "%2", the second call would replace that
// instead; the multi-argument form arg(a, b) fills both at once.
inline constexpr const char* DriverFunctionMissing = QT_TRANSLATE_NOOP("Msg", "The platform driver library %1 lacks the function %2.");

// Initial-position check
inline constexpr const char* InitPosInstruction = QT_TRANSLATE_NOOP("Msg", "Put the patient on the plateform and click on \"Save\" to save the initial position.");
inline constexpr const char* InitPosNotCorrect = QT_TRANSLATE_NOOP("Msg", "Initial Position is not correct");

// Main window and patient picker
inline constexpr const char* PlateDisconnected = QT_TRANSLATE_NOOP("Msg", "Plate disconnected or defective !");
inline constexpr const char* SteplinkErrorCode = QT_TRANSLATE_NOOP("Msg", "Erreur DLL Steplink code : ");
inline constexpr const char* DeleteTrialQuestion = QT_TRANSLATE_NOOP("Msg", "Do you want to delete the selected trial ?");
inline constexpr const char* NoDictionaryFiles = QT_TRANSLATE_NOOP("Msg", "No dictionary files");
inline constexpr const char* LevelEditorMissing = QT_TRANSLATE_NOOP("Msg", "The level editor of the game %1 is not part of this installation.");
inline constexpr const char* GameWindowMissing = QT_TRANSLATE_NOOP("Msg", "The game %1 is not part of this installation.");

// Reports
inline constexpr const char* ReportFileMissing = QT_TRANSLATE_NOOP("Msg", "The report project file %1 does not exist.");
inline constexpr const char* ReportFileUnreadable = QT_TRANSLATE_NOOP("Msg", "The report project file %1 cannot be read: %2");
inline constexpr const char* ReportFileMalformed = QT_TRANSLATE_NOOP("Msg", "The report project file %1 is not valid (line %2, column %3): %4");
inline constexpr const char* ReportXmlUnexpectedElement = QT_TRANSLATE_NOOP("Msg", "unexpected element <%1> inside <%2>");
inline constexpr const char* ReportXmlUnknownAttribute = QT_TRANSLATE_NOOP("Msg", "unknown attribute \"%1\" on <%2>");
inline constexpr const char* ReportXmlMissingAttribute = QT_TRANSLATE_NOOP("Msg", "the attribute \"%1\" is missing on <%2>");
inline constexpr const char* ReportXmlBadValue = QT_TRANSLATE_NOOP("Msg", "the attribute \"%1\" of <%2> has the invalid value \"%3\"");
// The six markers are filled in order: name, owner, value, lower bound, upper bound, then the word
// after the upper bound. For example "width", <list>, 900, 1, 600 and mm give "it must lie between
// 1 and 600 mm".
inline constexpr const char* ReportXmlOutOfRange = QT_TRANSLATE_NOOP("Msg", "the attribute \"%1\" of %2 is %3; it must lie between %4 and %5 %6");
// Unlike the texts around it, %1 here is a name that occurs twice and %2 the element holding both.
inline constexpr const char* ReportXmlDuplicateName = QT_TRANSLATE_NOOP("Msg", "the name \"%1\" is used twice in <%2>");
inline constexpr const char* ReportXmlSecondList = QT_TRANSLATE_NOOP("Msg", "the page \"%1\" holds more than one list");
inline constexpr const char* ReportXmlWrongRoot = QT_TRANSLATE_NOOP("Msg", "the document is no report project (root element <%1>)");
inline constexpr const char* ReportNotOpen = QT_TRANSLATE_NOOP("Msg", "No report project is open.");
inline constexpr const char* ReportUnknownReport = QT_TRANSLATE_NOOP("Msg", "The report \"%1\" does not exist in the report project %2.");
inline constexpr const char* ReportUnknownPage = QT_TRANSLATE_NOOP("Msg", "The page \"%1\" does not exist in the report \"%2\".");
// Names run from inner to outer: the item, then its page, then its report fill %1, %2 and %3.
inline constexpr const char* ReportUnknownItem = QT_TRANSLATE_NOOP("Msg", "The item \"%1\" does not exist on the page \"%2\" of the report \"%3\".");
inline constexpr const char* ReportItemNotText = QT_TRANSLATE_NOOP("Msg", "The item \"%1\" on the page \"%2\" is no text item.");
inline constexpr const char* ReportUnknownConnection = QT_TRANSLATE_NOOP("Msg", "The list \"%1\" reads the data connection \"%2\", which does not exist.");
// %1 is the list, %2 the field it shows and %3 the connection that lacks it; the same connection
// name in ReportUnknownConnection is its %2.
inline constexpr const char* ReportUnknownField = QT_TRANSLATE_NOOP("Msg", "The list \"%1\" shows the field \"%2\", which the data connection \"%3\" does not declare.");
// The connection name is the only marker, and the text states no count of values or fields.
inline constexpr const char* ReportTooManyValues = QT_TRANSLATE_NOOP("Msg", "The data connection \"%1\" delivers more values than the fields it declares.");
inline constexpr const char* ReportNoEndOfData = QT_TRANSLATE_NOOP("Msg", "The data connection \"%1\" never reports the end of its data.");
inline constexpr const char* ReportListNoRoom = QT_TRANSLATE_NOOP("Msg", "The list \"%1\" on the page \"%2\" has no room for a single row.");
inline constexpr const char* ReportPictureMissing = QT_TRANSLATE_NOOP("Msg", "The picture file %1 of the report item \"%2\" does not exist.");
inline constexpr const char* ReportPictureUnreadable = QT_TRANSLATE_NOOP("Msg", "The picture file %1 of the report item \"%2\" cannot be read.");
inline constexpr const char* ReportPdfNotWritten = QT_TRANSLATE_NOOP("Msg", "The PDF file %1 cannot be written.");
inline constexpr const char* ReportPrinterFailed = QT_TRANSLATE_NOOP("Msg", "The printer %1 cannot print the report.");
inline constexpr const char* ReportChartNotSaved = QT_TRANSLATE_NOOP("Msg", "The chart picture %1 cannot be written.");

// Database and login
inline constexpr const char* AliasNotFound = QT_TRANSLATE_NOOP("Msg", "BDE information : alias not found !");
inline constexpr const char* AliasUnknown = QT_TRANSLATE_NOOP("Msg", "The database alias %1 does not exist.");
inline constexpr const char* AliasExists = QT_TRANSLATE_NOOP("Msg", "The database alias %1 exists already.");
inline constexpr const char* AliasServerEmpty = QT_TRANSLATE_NOOP("Msg", "No PostgreSQL server is named: give its connection keywords, e.g. \"host=db.clinic.lan dbname=velunor user=velunor\" or \"service=velunor\".");
inline constexpr const char* AliasServerWord = QT_TRANSLATE_NOOP("Msg", "\"%1\" is no connection keyword: write keyword=value, without blanks around the equals sign.");
// The keywords an alias keeps are spelled out inside the literal. A change to that set needs a new
// text. Translators must keep the keywords as written, since users type them that way.
inline constexpr const char* AliasServerKeyRefused = QT_TRANSLATE_NOOP("Msg", "The connection keyword \"%1\" is refused: a database alias keeps only host, port, dbname, user, service, sslmode and sslrootcert.");
// %1 is the refused keyword as given. The password file and service file are named in the text
// because the alias itself keeps no password.
inline constexpr const char* AliasServerPasswordRefused = QT_TRANSLATE_NOOP("Msg", "The connection keyword \"%1\" is refused: a database alias never keeps a password, which belongs in the PostgreSQL password file (~/.pgpass) or service file.");
inline constexpr const char* AliasServiceNameRefused = QT_TRANSLATE_NOOP("Msg", "The value of the connection keyword \"%1\" is refused: a service name holds only letters, digits, \"_\", \"-\" and \".\".");
// A literal line break separates the reason in %1 from the advice that follows it.
inline constexpr const char* DatabaseServerLost = QT_TRANSLATE_NOOP("Msg", "The database server cannot be reached: %1\nCheck the network and the server; the program connects again at the next action.");
inline constexpr const char* AliasDriverUnknown = QT_TRANSLATE_NOOP("Msg", "The database alias %1 uses the driver \"%2\", which this program does not know.");
inline constexpr const char* AliasRegistryNotWritable = QT_TRANSLATE_NOOP("Msg", "The alias registry %1 cannot be written.");
inline constexpr const char* DatabaseMissing = QT_TRANSLATE_NOOP("Msg", "The database file %1 does not exist.");
inline constexpr const char* DatabaseExists = QT_TRANSLATE_NOOP("Msg", "The database file %1 exists already.");
inline constexpr const char* DatabaseFolderFailed = QT_TRANSLATE_NOOP("Msg", "The database folder %1 cannot be created.");
inline constexpr const char* DatabaseConnected = QT_TRANSLATE_NOOP("Msg", "Cannot change the alias of a connected database.");
inline constexpr const char* DatabaseError = QT_TRANSLATE_NOOP("Msg", "Database error: %1");

// Database upgrade, TLS to the server and the workstation role
inline constexpr const char* DatabaseUpgradeNotPermitted = QT_TRANSLATE_NOOP("Msg", "The database lacks tables or columns of this version of the program, and this login may not add them. The database's owner must first run: balvoro-admin init --server \"CONNINFO\" (see the README, section on the server).\n%1");
// %1 is the value given and %2 the keyword. The six values listed are the sslmode settings
// PostgreSQL's client library accepts; translators keep them unchanged.
inline constexpr const char* AliasSslModeUnknown = QT_TRANSLATE_NOOP("Msg", "\"%1\" is no value of the connection keyword \"%2\": it is one of disable, allow, prefer, require, verify-ca, verify-full.");
// The characters listed are the only ones the text rules out of the certificate path. %1 is the
// keyword, not the path.
inline constexpr const char* AliasSslRootCertRefused = QT_TRANSLATE_NOOP("Msg", "The value of the connection keyword \"%1\" is refused: the path of the certificate authority file holds no blank, quote, backslash or semicolon.");
inline constexpr const char* ServerCaFileUnreadable = QT_TRANSLATE_NOOP("Msg", "The certificate authority file %1 named by the database alias is missing or cannot be read: the database server cannot be verified.");
// %1 names the server. %2, after the line break, carries further detail under the refusal.
inline constexpr const char* ServerNameNotInCertificate = QT_TRANSLATE_NOOP("Msg", "The database server %1 presents a certificate made out to another name: the connection is refused. Name the server in the alias as its certificate does.\n%2");
inline constexpr const char* ServerCertificateNotTrusted = QT_TRANSLATE_NOOP("Msg", "The certificate of the database server %1 is not signed by the certificate authority of the alias: the connection is refused.\n%2");
// %1 appears twice. QString::arg replaces every occurrence of the lowest marker, so one call puts
// the role name both in the sentence and in the CREATE ROLE statement shown to the administrator.
inline constexpr const char* AdminRoleMissing = QT_TRANSLATE_NOOP("Msg", "The role %1 does not exist on the server: the database administrator creates it first (CREATE ROLE %1 LOGIN). Nothing was changed.");
inline constexpr const char* AdminRoleTooStrong = QT_TRANSLATE_NOOP("Msg", "The role %1 is the database's owner or a superuser: workstations log in as a role that may only read and write the program's tables. Nothing was changed.");
// This follows the same layout as the two certificate messages before it: server name first, then
// detail after the line break.
inline constexpr const char* ServerWithoutTls = QT_TRANSLATE_NOOP("Msg", "The database server %1 offers no encrypted connection, which the database alias requires: the connection is refused.\n%2");

inline constexpr const char* NotConnected = QT_TRANSLATE_NOOP("Msg", "The database is not connected.");
inline constexpr const char* TableMissing = QT_TRANSLATE_NOOP("Msg", "Table does not exist: %1");
inline constexpr const char* TableFieldMissing = QT_TRANSLATE_NOOP("Msg", "The table %1 has no field %2.");
inline constexpr const char* IndexNotFound = QT_TRANSLATE_NOOP("Msg", "Index not found: %1");
inline constexpr const char* KeyViolation = QT_TRANSLATE_NOOP("Msg", "Key violation.");
// The field messages quote the field name in single quotes around its marker.
inline constexpr const char* FieldRequired = QT_TRANSLATE_NOOP("Msg", "Field '%1' must have a value.");
// %2 is the character limit; e.g. field 'City' and 40 give "is longer than 40 characters".
inline constexpr const char* FieldTooLong = QT_TRANSLATE_NOOP("Msg", "The value of field '%1' is longer than %2 characters.");
// The order is reversed: the value fills %1 and the field name %2, e.g. "-3 is not a valid value
// for field 'Age'.".
inline constexpr const char* FieldOutOfRange = QT_TRANSLATE_NOOP("Msg", "%1 is not a valid value for field '%2'.");
inline constexpr const char* FieldReadOnly = QT_TRANSLATE_NOOP("Msg", "Field '%1' cannot be modified.");
inline constexpr const char* FieldNotFound = QT_TRANSLATE_NOOP("Msg", "Field '%1' not found.");
inline constexpr const char* NotAnInteger = QT_TRANSLATE_NOOP("Msg", "'%1' is not a valid integer value.");
inline constexpr const char* NotEditing = QT_TRANSLATE_NOOP("Msg", "Dataset not in edit or insert mode.");
inline constexpr const char* DataSetClosed = QT_TRANSLATE_NOOP("Msg", "Cannot perform this operation on a closed dataset.");
inline constexpr const char* EmptyDataSet = QT_TRANSLATE_NOOP("Msg", "Cannot perform this operation on an empty dataset.");
inline constexpr const char* ReadOnlyDataSet = QT_TRANSLATE_NOOP("Msg", "Cannot modify a read-only dataset.");
// %1 is the filter expression that was refused, placed after the colon.
inline constexpr const char* BadFilter = QT_TRANSLATE_NOOP("Msg", "Invalid filter expression: %1");
inline constexpr const char* AssessmentNoPlatform = QT_TRANSLATE_NOOP("Msg", "The platform is not ready: the assessment cannot record.");
// %1 is a whole earlier message placed above a blank line (two line breaks), so that message keeps
// its own closing punctuation.
inline constexpr const char* AssessmentTrialNotStored = QT_TRANSLATE_NOOP("Msg", "%1\n\nThe trial is kept in the assessment window and will be stored with the next trial or at the end of the test.");
// %1 is a number of trials, not a list of them.
inline constexpr const char* AssessmentCloseUnsaved = QT_TRANSLATE_NOOP("Msg", "%1 trials of this assessment could not be stored and will be lost. Close anyway ?");
inline constexpr const char* DeleteAssessmentQuestion = QT_TRANSLATE_NOOP("Msg", "Do you want to delete the selected assessment and its trials ?");
inline constexpr const char* TrialKept = QT_TRANSLATE_NOOP("Msg", "%1\n\nThe trial is kept on this computer and will be stored when the database server can be reached again.");
// Two reasons are stacked: %1 is the first message and %2 why keeping the trial on this computer
// failed too.
inline constexpr const char* TrialNotKept = QT_TRANSLATE_NOOP("Msg", "%1\n\nThe trial could not be kept on this computer either: %2");
// %1 is the count of trials waiting.
inline constexpr const char* TrialsWaiting = QT_TRANSLATE_NOOP("Msg", "Trials waiting for the database server: %1");
inline constexpr const char* TrialQueueUnusable = QT_TRANSLATE_NOOP("Msg", "The file of waiting trials %1 cannot be used: %2");
inline constexpr const char* LoginRefused = QT_TRANSLATE_NOOP("Msg", "Utilisateur ou mot de passe incorrect !");

// Passwords and the login
inline constexpr const char* PasswordEmpty = QT_TRANSLATE_NOOP("Msg", "The password is empty: give the user a password of letters and digits.");
// LoginWait states the whole wait once. LoginWaitCountdown is its short form with the unit
// shortened to "s", e.g. "Next attempt in 29 s.".
inline constexpr const char* LoginWait = QT_TRANSLATE_NOOP("Msg", "Too many wrong passwords for this user: the next attempt is taken in %1 seconds.");
inline constexpr const char* LoginWaitCountdown = QT_TRANSLATE_NOOP("Msg", "Next attempt in %1 s.");
inline constexpr const char* LoginUserDisabled = QT_TRANSLATE_NOOP("Msg", "The user %1 is disabled and may not log in. Ask the administrator of the program.");
inline constexpr const char* AdminUserRemoved = QT_TRANSLATE_NOOP("Msg", "User %1 removed.");
inline constexpr const char* AdminUserDisabled = QT_TRANSLATE_NOOP("Msg", "User %1 disabled: the login refuses it.");
// The two guards differ by their wording. AdminLastUser counts every user, while
// AdminLastEnabledUser counts only users still allowed to log in, so it can apply while disabled
// users remain.
inline constexpr const char* AdminLastUser = QT_TRANSLATE_NOOP("Msg", "%1 is the last user: without a user nobody can log in. Nothing was changed.");
inline constexpr const char* AdminLastEnabledUser = QT_TRANSLATE_NOOP("Msg", "%1 is the last user who may log in. Nothing was changed.");
// A bare word with no marker, used as the state mark on a user in a list.
inline constexpr const char* AdminUserDisabledMark = QT_TRANSLATE_NOOP("Msg", "disabled");
inline constexpr const char* PasswordHashFailed = QT_TRANSLATE_NOOP("Msg", "The password could not be hashed: the computer is short of memory.");

// Sway samples of the trials
inline constexpr const char* SwayDamaged = QT_TRANSLATE_NOOP("Msg", "The sway samples of trial %1 cannot be read: %2.");
// SwayDamaged above takes the trial as %1 and, as %2, this reason or one of those after it. Each
// is lowercase with no period, because SwayDamaged ends the sentence itself.
inline constexpr const char* SwayNotSamples = QT_TRANSLATE_NOOP("Msg", "they are not in the format of sway samples");
// %1 is the format version and %2 the flags read with it; both are numbers.
inline constexpr const char* SwayUnknownVersion = QT_TRANSLATE_NOOP("Msg", "their format version %1 (flags %2) is not one this program reads");
// %1 is the sample that could not be read and %2 the number expected, e.g. "they end before sample
// 101 of 500".
inline constexpr const char* SwayTruncated = QT_TRANSLATE_NOOP("Msg", "they end before sample %1 of %2");
inline constexpr const char* SwayBadTime = QT_TRANSLATE_NOOP("Msg", "the time of sample %1 is not valid");
inline constexpr const char* SwayNotPosition = QT_TRANSLATE_NOOP("Msg", "sample %1 is not a position: its X or Y is not a finite number");
inline constexpr const char* SwayTrailingBytes = QT_TRANSLATE_NOOP("Msg", "%1 bytes follow the last sample");
// %1 is the number of samples found and %2 the count the row states.
inline constexpr const char* SwayCountMismatch = QT_TRANSLATE_NOOP("Msg", "they hold %1 samples where the row counts %2");
inline constexpr const char* ExportNoPatient = QT_TRANSLATE_NOOP("Msg", "There is no patient with the key %1.");
inline constexpr const char* ExportNoTrial = QT_TRANSLATE_NOOP("Msg", "There is no trial with the key %1.");
// %1 is the trial key, as in ExportNoTrial.
inline constexpr const char* ExportNoSamples = QT_TRANSLATE_NOOP("Msg", "The trial %1 has no sway samples.");

// Balance assessments in the database
inline constexpr const char* AssessmentGone = QT_TRANSLATE_NOOP("Msg", "The assessment %1 is no longer in the database: it was deleted, perhaps on another workstation. Nothing was stored.");
// Like SwayDamaged, %3 takes one of the lowercase Sway reasons; %1 and %2 name the trial and the
// assessment.
inline constexpr const char* AssessmentTrialDamaged = QT_TRANSLATE_NOOP("Msg", "The samples of trial %1 of the assessment %2 cannot be read: %3.");

// Setup tool
inline constexpr const char* AdminUsage = QT_TRANSLATE_NOOP("Msg", "Usage: balvoro-admin [--dir DIR] COMMAND [ARGUMENTS]\n"
    "Commands:\n"
    "  init [DIR]       create the DATA folder with its empty tables, Config/Balvoro.ini and Steplink.ini\n"
    "  demo [DIR]       lay out a demo installation: demo therapist, patients, trials, levels\n"
    "  init|demo [DIR] --server \"host=HOST port=PORT dbname=NAME user=USER\" (or \"service=NAME\")\n"
    "                   the same with the tables on a PostgreSQL server that several workstations\n"
    "                   share (created by the first, used by the others); the password comes from\n"
    "                   ~/.pgpass or the service file; sslmode=verify-full sslrootcert=CA-FILE\n"
    "                   require TLS to the server the certificate names\n"
    "  init [DIR] --server CONNINFO --workstation-role ROLE\n"
    "                   as the database's owner: create or upgrade the tables and grant ROLE reading\n"
    "                   and writing them only; this workstation's alias logs in as ROLE\n"
    "  add-user NAME    add a user; the password is read without echo, or from standard input\n"
    "  passwd NAME      give a user a new password, read the same way (never empty)\n"
    "  remove-user NAME remove a user (not the last one)\n"
    "  disable-user NAME\n"
    "                   keep a user from logging in (not the last one who may)\n"
    "  add-patient --last-name NAME [--first-name NAME] [--birth-date MM/DD/YYYY] [--sex M|F]\n"
    "              [--foot-size SIZE] [--address TEXT] [--postal-code CODE] [--city CITY] [--note TEXT]\n"
    "  list-patients    list the patients\n"
    "  list-users       list the user names, each marked when disabled\n"
    "  export trials PATIENT_KEY [FILE] [--bom]\n"
    "                   the patient's trials as CSV, one row a trial with its sway outcomes\n"
    "  export samples TRIAL_KEY [FILE] [--bom]\n"
    "                   a trial's sway samples as CSV: time, X and Y\n"
    "                   (to standard output without FILE; an existing FILE is replaced)\n"
    "                   in plain UTF-8; with --bom behind a UTF-8 byte-order mark, for a spreadsheet\n"
    "  export patient PATIENT_KEY DIR\n"
    "                   everything the database holds about the patient, as CSV files with a README,\n"
    "                   into the new or empty folder DIR\n"
    "  delete patient PATIENT_KEY [--yes]\n"
    "                   delete the patient with all their trials and assessments, once their name is\n"
    "                   typed to confirm (--yes: without asking, for scripts)\n"
    "  log [--since YYYY-MM-DD]\n"
    "                   the access log: logins, changes to patients, deletions and exports\n"
    "  queue [send]     list the trials kept on this workstation while the database server could\n"
    "                   not be reached, or send them to it now\n"
    "  analyse [--age YEARS --condition eo-firm|ec-firm|eo-foam|ec-foam] FILE...\n"
    "                   the sway outcomes of recordings made elsewhere (a header line t_s,x_cm,y_cm,\n"
    "                   then the time in seconds and the position in centimetres, at any rate) as\n"
    "                   CSV to standard output, one row a file; given the age and the condition of\n"
    "                   the standing test, also the z-score and percentile of the mean velocity and\n"
    "                   the ellipse area among healthy adults of that age\n"
    "  check            name the files of patient data that others may read (exit 1 when there are)\n"
    "DIR is the installation folder: --dir or the environment variable BALVORO_DIR when they name one,\n"
    "else the folder of balvoro-admin when it holds an installation, else /var/lib/velunor when this\n"
    "account may write it, else the folder velunor in the user's data folder (~/.local/share).");
// The usage text above is made of adjacent literals, which join into one string at compile time.
// Translators therefore see the whole usage as one entry, and it holds no marker.
inline constexpr const char* AdminNoCommand = QT_TRANSLATE_NOOP("Msg", "No command given.");
inline constexpr const char* AdminUnknownCommand = QT_TRANSLATE_NOOP("Msg", "Unknown command \"%1\".");
inline constexpr const char* AdminUnknownOption = QT_TRANSLATE_NOOP("Msg", "Unknown option \"%1\".");
// %1 is the option and %2 the command, both as written on the command line.
inline constexpr const char* AdminOptionNotForCommand = QT_TRANSLATE_NOOP("Msg", "The option %1 does not belong to the command %2.");
inline constexpr const char* AdminOptionValueMissing = QT_TRANSLATE_NOOP("Msg", "The option %1 needs a value.");
inline constexpr const char* AdminOptionTwice = QT_TRANSLATE_NOOP("Msg", "The option %1 is given twice.");
inline constexpr const char* AdminArgumentCount = QT_TRANSLATE_NOOP("Msg", "Wrong number of arguments for the command %1.");
inline constexpr const char* AdminDirTwice = QT_TRANSLATE_NOOP("Msg", "The installation folder is given twice.");
// %1 is the installation folder. The command to run is written into the text and is typed as
// shown.
inline constexpr const char* AdminNoDatabase = QT_TRANSLATE_NOOP("Msg", "%1 holds no database. Create it first with: balvoro-admin init");
inline constexpr const char* AdminCreated = QT_TRANSLATE_NOOP("Msg", "Created %1");
inline constexpr const char* AdminKept = QT_TRANSLATE_NOOP("Msg", "Kept %1 as it was.");
inline constexpr const char* AdminNotWritten = QT_TRANSLATE_NOOP("Msg", "%1 cannot be written.");
inline constexpr const char* AdminFileExists = QT_TRANSLATE_NOOP("Msg", "%1 exists already and is not overwritten.");
// Four markers filled in order: folder, patients, levels, trials.
inline constexpr const char* AdminDemoAdded = QT_TRANSLATE_NOOP("Msg", "Demo installation laid out in %1: %2 patients, %3 levels, %4 trials.");
inline constexpr const char* AdminDemoTherapist = QT_TRANSLATE_NOOP("Msg", "Demo therapist: user name %1, password %2");
// This text has no %2, because an existing account's password is left as it was.
inline constexpr const char* AdminDemoTherapistKept = QT_TRANSLATE_NOOP("Msg", "Demo therapist: user name %1 (an existing account: its password is unchanged)");
// %1 is the folder and %2 the patients already there. The demo is refused whenever that count is
// above zero.
inline constexpr const char* AdminDemoRefused = QT_TRANSLATE_NOOP("Msg", "The database in %1 holds %2 patients already: a demo installation is laid out only where there are no patients. Nothing was changed.");
inline constexpr const char* AdminServerHasTables = QT_TRANSLATE_NOOP("Msg", "The database %1 holds tables of the program already (%2). Nothing was changed.");
inline constexpr const char* AdminServerTablesCreated = QT_TRANSLATE_NOOP("Msg", "Created the program's tables in the database %1; this workstation uses it.");
inline constexpr const char* AdminServerJoined = QT_TRANSLATE_NOOP("Msg", "The database %1 holds the program's tables already: this workstation uses them.");
inline constexpr const char* AdminUserAdded = QT_TRANSLATE_NOOP("Msg", "User %1 added.");
inline constexpr const char* AdminUserExists = QT_TRANSLATE_NOOP("Msg", "A user named %1 exists already.");
inline constexpr const char* AdminUserUnknown = QT_TRANSLATE_NOOP("Msg", "There is no user named %1.");
inline constexpr const char* AdminPasswordChanged = QT_TRANSLATE_NOOP("Msg", "Password of %1 changed.");
// Both prompts end in a colon and a blank, so the typed answer can follow on the same line.
inline constexpr const char* AdminPasswordPrompt = QT_TRANSLATE_NOOP("Msg", "Password for %1: ");
inline constexpr const char* AdminPasswordRepeat = QT_TRANSLATE_NOOP("Msg", "Repeat the password: ");
inline constexpr const char* AdminPasswordMismatch = QT_TRANSLATE_NOOP("Msg", "The two passwords differ. Nothing was changed.");
inline constexpr const char* AdminNoPassword = QT_TRANSLATE_NOOP("Msg", "No password was given on standard input.");
inline constexpr const char* AdminBadUser = QT_TRANSLATE_NOOP("Msg", "The user name is empty.");
// The letters A to Z, a to z and the ten digits give 62 allowed characters in all.
inline constexpr const char* AdminBadPassword = QT_TRANSLATE_NOOP("Msg", "A password may hold only the letters A to Z and a to z and the digits: the login takes no other key.");
inline constexpr const char* AdminPatientAdded = QT_TRANSLATE_NOOP("Msg", "Patient %1 %2 added with the key %3.");
inline constexpr const char* AdminLastNameMissing = QT_TRANSLATE_NOOP("Msg", "The last name (--last-name) is required.");
inline constexpr const char* AdminBadSex = QT_TRANSLATE_NOOP("Msg", "The sex \"%1\" is neither M nor F.");
// %1 is the date as typed and %2 an expected date form. The year-month-day example is fixed in the
// literal.
inline constexpr const char* AdminBadBirthDate = QT_TRANSLATE_NOOP("Msg", "The birth date \"%1\" is not a valid past date; write it as %2 or as 1950-12-31.");
// Headers are one line with semicolons between the names, six here. A translation must keep every
// semicolon so the names still line up with the columns.
inline constexpr const char* AdminPatientListHeader = QT_TRANSLATE_NOOP("Msg", "Key;Last name;First name;Birth date;Sex;City");
inline constexpr const char* AdminUserListHeader = QT_TRANSLATE_NOOP("Msg", "Key;Name;State");
inline constexpr const char* AdminBadKey = QT_TRANSLATE_NOOP("Msg", "The key \"%1\" is not a whole number.");
inline constexpr const char* AdminUnknownExport = QT_TRANSLATE_NOOP("Msg", "Unknown export \"%1\": trials, samples or patient.");
// Eight names, so a translation keeps seven semicolons.
inline constexpr const char* AdminQueueListHeader = QT_TRANSLATE_NOOP("Msg", "Queued at;Patient;Date;Time;Game;Level;Score;Samples");
// %1 is the trials stored and %2 those still waiting.
inline constexpr const char* AdminQueueSent = QT_TRANSLATE_NOOP("Msg", "Trials stored: %1; still waiting: %2.");
inline constexpr const char* AdminQueueUnknown = QT_TRANSLATE_NOOP("Msg", "Unknown queue action \"%1\": give none to list the waiting trials, or send.");
inline constexpr const char* AdminExported = QT_TRANSLATE_NOOP("Msg", "Exported to %1");
inline constexpr const char* AdminAnalyseOptionsPaired = QT_TRANSLATE_NOOP("Msg", "The options --age and --condition go together: give both or neither.");
inline constexpr const char* AdminBadAge = QT_TRANSLATE_NOOP("Msg", "The age \"%1\" is not a number of years.");
inline constexpr const char* AdminBadCondition = QT_TRANSLATE_NOOP("Msg", "Unknown condition \"%1\": eo-firm, ec-firm, eo-foam or ec-foam.");
// %1 and %2 are the youngest and oldest ages of the reference, and %3 the age given.
inline constexpr const char* AdminAgeOutsideReference = QT_TRANSLATE_NOOP("Msg", "The reference covers the ages %1 to %2: no z-scores or percentiles for %3 years.");
// %1 is the file, %2 the line number and %3 one of the Recording reasons below. Those reasons are
// lowercase without a period because this text supplies it.
inline constexpr const char* AdminRecordingRefused = QT_TRANSLATE_NOOP("Msg", "%1, line %2: %3. The file is not a sway recording; nothing is written for it.");
inline constexpr const char* AdminRecordingUnreadable = QT_TRANSLATE_NOOP("Msg", "%1 cannot be read; nothing is written for it.");

// Sway recordings made elsewhere (t_s,x_cm,y_cm), as balvoro-admin analyse reads them
inline constexpr const char* RecordingNoHeader = QT_TRANSLATE_NOOP("Msg", "the first line is not the header t_s,x_cm,y_cm");
// The header named in the text is literal and must reach the user unchanged, since files are
// checked against it.
inline constexpr const char* RecordingBadSample = QT_TRANSLATE_NOOP("Msg", "the line is not a sample: three numbers separated by commas, the time in seconds and the two positions in centimetres");
inline constexpr const char* RecordingBlankLine = QT_TRANSLATE_NOOP("Msg", "a blank line lies between samples");
// A day is 86400 seconds, so the time runs from 0 to 86400.
inline constexpr const char* RecordingTimeOutOfRange = QT_TRANSLATE_NOOP("Msg", "the time is negative or longer than a day");
// A millisecond is 0.001 s; e.g. 0.0100 after 0.0095 is too close.
inline constexpr const char* RecordingTimeNotAfter = QT_TRANSLATE_NOOP("Msg", "the time is not at least a millisecond after the previous sample's");
// 10 m is 1000 cm, the unit of the x_cm and y_cm columns.
inline constexpr const char* RecordingPositionOutOfRange = QT_TRANSLATE_NOOP("Msg", "a position lies more than 10 m from the origin");
// A file needs at least two samples to pass.
inline constexpr const char* RecordingTooFewSamples = QT_TRANSLATE_NOOP("Msg", "the file ends before its second sample");
// %1 is the largest sample count accepted.
inline constexpr const char* RecordingTooManySamples = QT_TRANSLATE_NOOP("Msg", "the file holds more than %1 samples");

// Level lists and games
inline constexpr const char* LevelUnreadable = QT_TRANSLATE_NOOP("Msg", "The level \"%1\" cannot be read: %2.");
// LevelUnreadable ends with its own period, and this text is a second sentence that can follow it.
// Its %2 takes a Param or Clock reason.
inline constexpr const char* LevelLeftOut = QT_TRANSLATE_NOOP("Msg", "It is left out of the level list.");
inline constexpr const char* ParamFieldCount = QT_TRANSLATE_NOOP("Msg", "its parameters hold %1 fields instead of %2");
// %1 is the count found, and %2 and %3 the two counts accepted, e.g. "hold 5 fields instead of 7
// or 8".
inline constexpr const char* ParamFieldCountEither = QT_TRANSLATE_NOOP("Msg", "its parameters hold %1 fields instead of %2 or %3");
// %1 is the field's position and %2 its text.
inline constexpr const char* ParamNotWholeNumber = QT_TRANSLATE_NOOP("Msg", "field %1 (\"%2\") is not a whole number");
// %2 is the ball count n, and every number from 1 to n must appear once in any order. With 4
// balls, a number appearing twice fails.
inline constexpr const char* ClockNumbersInvalid = QT_TRANSLATE_NOOP("Msg", "its ball numbers \"%1\" do not give each of the numbers 1 to %2 exactly once");
// %1 is the level limit and %2 the levels left out.
inline constexpr const char* LevelListFull = QT_TRANSLATE_NOOP("Msg", "A game offers at most %1 levels; these levels are left out: %2");
inline constexpr const char* TooManyLevels = QT_TRANSLATE_NOOP("Msg", "A game holds at most %1 levels. Delete a level before creating another one.");
// %2 takes one of the lowercase Maze reasons or LevelValueOutOfRange, and the sentence's period
// closes it.
inline constexpr const char* LevelUnplayable = QT_TRANSLATE_NOOP("Msg", "The level \"%1\" cannot be played: %2.");
inline constexpr const char* MazeFileNameRefused = QT_TRANSLATE_NOOP("Msg", "its labyrinth file name \"%1\" is not the name of a labyrinth file (.lab) in the configuration folder");
inline constexpr const char* MazeFileNone = QT_TRANSLATE_NOOP("Msg", "it has no labyrinth file");
inline constexpr const char* MazeFileMissing = QT_TRANSLATE_NOOP("Msg", "its labyrinth file %1 does not exist");
inline constexpr const char* MazeFileUnreadable = QT_TRANSLATE_NOOP("Msg", "its labyrinth file %1 cannot be read: %2");
// The 14 is fixed in the text. %2 is the count of lines actually found.
inline constexpr const char* MazeFileShort = QT_TRANSLATE_NOOP("Msg", "its labyrinth file %1 holds %2 lines instead of 14");
inline constexpr const char* MazeNoStartCell = QT_TRANSLATE_NOOP("Msg", "its labyrinth has no dot between the top row and the bottom row for the pac-man to start on");
// A level value outside the range its game can play: %1 one of the names
// below, %2 the value, %3 and %4 the range.
inline constexpr const char* LevelValueOutOfRange = QT_TRANSLATE_NOOP("Msg", "its %1 %2 is not between %3 and %4");
// These names fill %1 of LevelValueOutOfRange. For example RangeSpeed with 12, 1 and 10 gives "its
// speed 12 is not between 1 and 10". Each name is translated on its own and must fit that sentence
// in the target language.
inline constexpr const char* RangeDistance = QT_TRANSLATE_NOOP("Msg", "distance");
inline constexpr const char* RangeBallSize = QT_TRANSLATE_NOOP("Msg", "ball size");
inline constexpr const char* RangeSpeed = QT_TRANSLATE_NOOP("Msg", "speed");
inline constexpr const char* RangeTargetDelay = QT_TRANSLATE_NOOP("Msg", "delay before the next target in seconds");
// The two trial-length names carry their unit, so %3 and %4 are read in seconds here and in
// minutes for the next name.
inline constexpr const char* RangeTrialSeconds = QT_TRANSLATE_NOOP("Msg", "trial length in seconds");
inline constexpr const char* RangeTrialMinutes = QT_TRANSLATE_NOOP("Msg", "trial length in minutes");
inline constexpr const char* RangeBricks = QT_TRANSLATE_NOOP("Msg", "number of bricks");
inline constexpr const char* RangeBalls = QT_TRANSLATE_NOOP("Msg", "number of balls");
inline constexpr const char* RangeBallSpeed = QT_TRANSLATE_NOOP("Msg", "ball speed");
inline constexpr const char* RangeBatWidth = QT_TRANSLATE_NOOP("Msg", "bat width");
inline constexpr const char* RangeSlope = QT_TRANSLATE_NOOP("Msg", "slope");
inline constexpr const char* MazeFileNotWritten = QT_TRANSLATE_NOOP("Msg", "The labyrinth file %1 cannot be written: %2");
// %1 is the labyrinth file and %2 the reason, as in MazeFileNotWritten.
inline constexpr const char* MazeFileNotDeleted = QT_TRANSLATE_NOOP("Msg", "The labyrinth file %1 cannot be deleted: %2");

// Level editors
inline constexpr const char* FillAllParameters = QT_TRANSLATE_NOOP("Msg", "Please fill all parameters !");
// Editor messages ending in " !" and " ?" keep the blank before the mark, and a translation may
// follow its own language's rule.
inline constexpr const char* CodeAlreadyUsed = QT_TRANSLATE_NOOP("Msg", "This code is already used ! Please modify it.");
inline constexpr const char* EditionModeActive = QT_TRANSLATE_NOOP("Msg", "Edition mode activate ... You must cancel or validate !");
inline constexpr const char* DeleteLevelQuestion = QT_TRANSLATE_NOOP("Msg", "Do you really want to delete %1 ?");
inline constexpr const char* WholeNumbersOnly = QT_TRANSLATE_NOOP("Msg", "Please enter whole numbers only: \"%1\" is not one.");
inline constexpr const char* FillAllBallNumbers = QT_TRANSLATE_NOOP("Msg", "Please fill all ball numbers !");
// Each Unplayable text opens with a field label and its value (%1 %2) and closes with the accepted
// range %3 to %4.
inline constexpr const char* BallSizeUnplayable = QT_TRANSLATE_NOOP("Msg", "%1 %2 cannot be played: no ball of this size can be shown whole on the game's playfield. Please enter a value from %3 to %4.");
inline constexpr const char* DistanceUnplayable = QT_TRANSLATE_NOOP("Msg", "%1 %2 cannot be played: at this distance balls leave the game's playfield. Please enter a value from %3 to %4.");
// The bound is stated twice: as %4 and, in the parenthesis, as the ball size.
inline constexpr const char* SpeedUnplayable = QT_TRANSLATE_NOOP("Msg", "%1 %2 cannot be played: at this speed the character cannot reach every ball. Please enter a value from %3 to %4 (at most the ball size).");
inline constexpr const char* TargetDelayUnplayable = QT_TRANSLATE_NOOP("Msg", "%1 %2 cannot be played: the targets of a level would not all show within a day. Please enter a value from %3 to %4.");
inline constexpr const char* DurationUnplayable = QT_TRANSLATE_NOOP("Msg", "%1 %2 cannot be played: the trial would end at once or not within a day. Please enter a value from %3 to %4.");
// %4 appears twice. One arg call fills both, so the reason and the range name the same upper
// bound.
inline constexpr const char* PacManSpeedUnplayable = QT_TRANSLATE_NOOP("Msg", "%1 %2 cannot be played: at speed 0 the pac-man never moves, and beyond %4 its steps follow one another without a pause. Please enter a value from %3 to %4.");
// %4 is both the upper bound and the number of brick places on the playfield; e.g. 1 to 40 says
// there are 40 places.
inline constexpr const char* BricksUnplayable = QT_TRANSLATE_NOOP("Msg", "%1 %2 cannot be played: a level needs a brick to hit, and the playfield has places for %4. Please enter a value from %3 to %4.");
inline constexpr const char* BallsUnplayable = QT_TRANSLATE_NOOP("Msg", "%1 %2 cannot be played: the playfield shows at most %4 spare balls. Please enter a value from %3 to %4.");
inline constexpr const char* BallSpeedUnplayable = QT_TRANSLATE_NOOP("Msg", "%1 %2 cannot be played: at speed 0 the ball never moves, and beyond %4 it jumps past the bat. Please enter a value from %3 to %4.");
inline constexpr const char* BatWidthUnplayable = QT_TRANSLATE_NOOP("Msg", "%1 %2 cannot be played: the bat must be there and leave the ball room to pass beside it on the game's playfield. Please enter a value from %3 to %4.");
inline constexpr const char* SlopeUnplayable = QT_TRANSLATE_NOOP("Msg", "%1 %2 cannot be played: at this slope and ball speed the ball only moves sideways and never comes down to the bat. Please enter a value from %3 to %4.");
// There is no marker; the text asks for at least one dot.
inline constexpr const char* MazeNeedsStartDot = QT_TRANSLATE_NOOP("Msg", "Please put at least one dot between the top row and the bottom row of the labyrinth: the pac-man starts on the first one.");

// A patient's data: the access log, the patient's copy and erasure
inline constexpr const char* PatientCopyFolderNotEmpty = QT_TRANSLATE_NOOP("Msg", "%1 is not empty: the patient's data is written only into a new or empty folder.");
// %1 is the patient key, %2 the date, %3 the trial count and %4 the assessment count. The file
// names in the left column are literal. A translation keeps them as written, since they name the
// files in the folder.
inline constexpr const char* PatientCopyReadme = QT_TRANSLATE_NOOP("Msg", "Everything the Velunor database held about the patient with the key %1 on %2.\n"
    "\n"
    "patient.csv            the patient's record\n"
    "trials.csv             the %3 trials, one row each: date, time, game, level, score and the sway outcomes\n"
    "trial-rows.csv         the same trials as the database keeps them (binary fields in base64)\n"
    "samples/trial-N.csv    the centre-of-gravity samples of trial N: time in seconds, X and Y\n"
    "assessments.csv        the %4 balance assessments\n"
    "assessment-trials.csv  the trials of the assessments (their samples are in samples/assessment-trial-N.csv)\n"
    "access-log.csv         who looked at, changed or exported the patient's data, and when\n"
    "\n"
    "The files are CSV in UTF-8, with comma separators; dates are year-month-day.\n");
// Four markers filled in order: patient, trials, assessments, folder.
inline constexpr const char* AdminPatientCopied = QT_TRANSLATE_NOOP("Msg", "The data of %1 (%2 trials, %3 assessments) is in %4");
inline constexpr const char* AdminPatientErased = QT_TRANSLATE_NOOP("Msg", "%1 is deleted, with %2 trials and %3 assessments.");
// %1 appears twice, and one arg call fills both, so the name asked for is the one shown.
inline constexpr const char* AdminConfirmPatientName = QT_TRANSLATE_NOOP("Msg", "This deletes %1 and all their trials and assessments for good. Type the patient's name (%1) to confirm: ");
inline constexpr const char* AdminPatientNameNotConfirmed = QT_TRANSLATE_NOOP("Msg", "The name typed is not the patient's. Nothing was deleted.");
inline constexpr const char* AdminUnknownDelete = QT_TRANSLATE_NOOP("Msg", "Unknown thing to delete \"%1\": only a patient can be deleted.");
// The expected date form is spelled into the text, not passed as a marker.
inline constexpr const char* AdminBadSince = QT_TRANSLATE_NOOP("Msg", "\"%1\" is not a date: give it as YYYY-MM-DD.");
// Seven names, so a translation keeps six semicolons.
inline constexpr const char* AdminAccessLogHeader = QT_TRANSLATE_NOOP("Msg", "date;time;user;action;patient;detail;workstation");

// Installation folder and file modes
inline constexpr const char* FileTooOpen = QT_TRANSLATE_NOOP("Msg", "Patient data readable by others than the installation's users: %1");
// %1 is the installation folder. FileTooOpen above takes a file path as its %1.
inline constexpr const char* AdminCheckClean = QT_TRANSLATE_NOOP("Msg", "%1: no file of patient data is open to others.");
// The option and the environment variable are named in the text and are typed as shown.
inline constexpr const char* NoInstallationFolder = QT_TRANSLATE_NOOP("Msg", "No folder for the program's data can be made. Start the program with --dir DIR or set BALVORO_DIR to a folder it may write.");

// Game windows
inline constexpr const char* PlayAgain = QT_TRANSLATE_NOOP("Msg", "Do you want to play again ?");
// This is a separate entry from PlayAgain above and is not built from it, so each has its own
// translation.
inline constexpr const char* GameOverPlayAgain = QT_TRANSLATE_NOOP("Msg", "Game over ! Do you want to play again ?");
} // namespace Msg
