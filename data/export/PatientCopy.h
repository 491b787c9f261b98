#pragma once
// A patient's rights over their data: a copy of everything the database
// holds about them, and its erasure. The setup tool and the main window
// offer both; both are written to the access log.

#include <QString>
#include <QStringList>

class TDatabase;

// The patient's name as the confirmation asks for it: "LAST First", each
// part trimmed. Throws AppError when there is no such patient.
QString PatientFullName(TDatabase& db, int patientKey);
// True when `typed` is the patient's name `fullName` as a person would
// type it: any case, any runs of spaces.
bool ConfirmsPatientName(const QString& typed, const QString& fullName);

struct PatientCopyReport
{
    QString name;      // PatientFullName
    QString folder;    // where it was written
    QStringList files; // names inside it
    int trials = 0;
    int assessments = 0;
};

// Writes everything the database holds about patient `patientKey` into the
// new folder `folder` (refused when it exists and is not empty): the
// patient's row, the trials with their outcomes, each trial's samples, the
// assessments with their trials and samples, the access log's rows about the
// patient, and a README that says what each file holds. Lengths of samples
// stored without their scale take `cmPerUnit` (see SwayExport.h). The folder
// appears whole or not at all, readable by its owner only. The
// export is logged under `user`/`userKey` (RecordAccess). Throws AppError,
// EDBEngineError.
PatientCopyReport WritePatientCopy(TDatabase& db, int patientKey, const QString& folder,
                                   double cmPerUnit, const QString& user, int userKey);

struct PatientErasure
{
    QString name; // PatientFullName, as it was
    int trials = 0;
    int assessments = 0;
};

// What ErasePatient would delete, without deleting it: for the question
// before. Throws AppError (no such patient), EDBEngineError.
PatientErasure PatientToErase(TDatabase& db, int patientKey);

// Deletes patient `patientKey` with everything that refers to them (trials
// and their samples, assessments and theirs) in one transaction, logged in
// it: afterwards nothing of theirs is left, or, on failure, all of it.
// The access log keeps its rows about the patient: they carry the key, not
// the name. Throws AppError (no such patient), EDBEngineError.
PatientErasure ErasePatient(TDatabase& db, int patientKey, const QString& user, int userKey);
