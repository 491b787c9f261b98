#pragma once
#include "PatientCopy.h"
#include <QDate>
#include <optional>
// The setup of an installation folder: what the program needs beside itself
// before its first start, its users and patients, and the demo data of a
// trial installation. Used by the balvoro-admin tool and by tests that need
// a complete installation.
//
// Every function is all or nothing: the database changes of one call are one
// transaction, and the files a call created are removed again when it fails,
// so an error never leaves an installation half written. Errors are thrown
// as AppError with a text for the user.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct DemoAccount
{
    const char* name;
    const char* password;
};
// The therapist account of the demo installation.
inline constexpr DemoAccount DemoTherapist{"THERAPIST", "balance1"};

// The database file of the installation `dir`, found without regard to the
// case of its folder and file names; it need not exist.
QString DatabaseFilePath(const QString& dir);

// Lays out DATA/ with the empty tables (the five, Sway and the assessments'),
// Config/Balvoro.ini and Steplink.ini in `dir`. What exists already is kept as it is. Returns the
// paths created.
QStringList SetupInstallation(const QString& dir);

// The same for a new installation: refuses to touch a database that exists.
QStringList InitInstallation(const QString& dir);

struct DemoReport
{
    QStringList created; // files written
    QStringList kept;    // files that were there already and were left alone
    int patients = 0;
    int levels = 0;
    int trials = 0;
    QString therapist;    // the demo therapist's user name
    QString password;     // its password; empty when an account of that name was kept
    int therapistKey = 0; // its PK_USE, LastUser of a new device INI
};

// Lays out a demo installation in `dir`: what SetupInstallation creates, the
// platform models, the demo therapist, eight patients with a few months of
// trials, two levels of each game (the pac-man levels with their labyrinth
// files) and a device INI that names the therapist as last user. Refuses a
// database that holds patients; never overwrites an existing file. Without
// `withTherapist` no demo therapist is added (the clinic's first user of a
// first start logs in instead), and therapist stays empty.
DemoReport SetupDemoInstallation(const QString& dir, bool withTherapist = true);

// The same for a workstation of a PostgreSQL server database named by the
// libpq keywords `conninfo` ("host=db dbname=velunor user=velunor", or
// "service=velunor"): the five tables created on the server where none
// exists (used as they are where another workstation created them; refused
// where only some exist; demo refuses patients), Config/Balvoro.ini and
// Steplink.ini laid out in `dir`, the program's alias registered for the
// server and kept ([Main] CreateAlias=0 of ostrav.ini). The password stays
// in libpq's password or service file. Tables of an earlier version get the
// table of pac-man labyrinths, and demo stores its labyrinths there too.
struct ServerSetupReport
{
    QStringList created;       // files written
    bool tablesCreated = false; // false: the tables were there already
    QString database;          // the server database, as messages name it
};
//
// With `workstationRole`, init runs as the database's owner (the user of
// `conninfo`): after creating or upgrading the tables it grants that role,
// which the clinic's DBA created, reading and writing the program's tables
// and their sequences only (no CREATE, no DROP, no ALTER), and the alias of
// `dir` logs in as that role. Refuses a role that does not exist, the
// owner itself and a superuser. `conninfo` may require TLS (sslmode,
// sslrootcert), which the alias keeps.
ServerSetupReport InitServerInstallation(const QString& dir, const QString& conninfo,
                                         const QString& workstationRole = QString());
DemoReport SetupServerDemoInstallation(const QString& dir, const QString& conninfo);

// True when the installation's program works on a server database through
// its alias; the other functions then work on that database too.
bool IsServerWorkstation(const QString& dir);

// Adds a user who logs in with `name` (any case; stored in upper case, as
// the login compares it) and `password`, which must be made of letters and
// digits, the only keys the login takes. Refuses a name that exists.
void AddUser(const QString& dir, const QString& name, const QString& password);
// Gives the user `name` (any case) a new password. Passwords are stored as
// their Argon2id hash; an empty one is refused (CheckNewPassword).
void ChangePassword(const QString& dir, const QString& name, const QString& password);
// Removes every row of the user `name` (any case). Refused for an unknown
// name and when no other user would be left.
void RemoveUser(const QString& dir, const QString& name);
// Marks every row of the user `name` disabled: the login refuses it.
// Refused for an unknown name and when no other user could log in then.
void DisableUser(const QString& dir, const QString& name);

// A patient as the clinic's patient software enters it (Patient.DB).
struct PatientRecord
{
    QString lastName;   // NOM, required
    QString firstName;  // PRENOM
    QString birthDate;  // BIRTHDT: month/day/year in the program's date format, or yyyy-mm-dd
    QString sex;        // SEXE: "M" or "F" (any case), or empty
    QString footSize;   // POINTURE
    QString address;    // ADRESSE
    QString postalCode; // CP
    QString city;       // VILLE
    QString note;       // NOTE
};
// Adds the patient; returns its key PK_PAT.
int AddPatient(const QString& dir, const PatientRecord& patient);

// Rows of text in the order the program browses the tables: patients as key,
// last name, first name, birth date, sex, city; users as key, name (never
// the password) and the mark of a disabled user.
QList<QStringList> ListPatients(const QString& dir);
QList<QStringList> ListUsers(const QString& dir);

// CSV exports of the trials' samples (SwayExport.h), in centimetres when the
// device INI of `dir` gives the platform's scale, else in sensor units. The
// trials of patient `patientKey`, one row each; the samples of trial
// `trialKey`. Refuse an unknown key and a trial without samples.
QByteArray ExportTrials(const QString& dir, int patientKey);
QByteArray ExportSamples(const QString& dir, int trialKey);

// A patient's rights (PatientCopy.h), for the installation `dir`, acting
// as the setup tool's user (AdminToolUser) in the access log.
PatientCopyReport CopyPatientData(const QString& dir, int patientKey, const QString& folder);
// The patient's name to confirm the deletion with; throws AppError for an
// unknown patient.
QString PatientNameToConfirm(const QString& dir, int patientKey);
PatientErasure DeletePatient(const QString& dir, int patientKey);
// The access log's rows as text: date, time, user, action, patient key (empty
// for none), detail, workstation; from the day `since` on when given.
QList<QStringList> AccessLogRows(const QString& dir, std::optional<QDate> since);

// The trials of the installation `dir` that wait for the database server
// (TrialQueue.h), oldest first: when queued (local time), patient key,
// date, time, game type, level, score and sample count.
QList<QStringList> ListQueuedTrials(const QString& dir);
// Sends them to the installation's database.
struct QueueSendResult;
QueueSendResult SendTrialQueue(const QString& dir);
