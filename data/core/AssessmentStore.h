#pragma once
// The program's tables of balance assessments, beside the five shared
// tables and Sway: Assessment (one row a test a patient took) and
// AssessmentTrial (one row a trial of it, with its samples in the Sway
// table's sample format, SWAY_FORMAT.md). Created at opening on both
// engines when a database lacks them; other programs sharing the five
// tables know nothing of them. This layer knows nothing of what a
// condition means: it keeps its number.

#include "SwayTrace.h"

#include <QList>
#include <QString>
#include <optional>

class TDatabase;
struct TableDef;

namespace Tables {
inline constexpr auto Assessment = "Assessment.DB";
inline constexpr auto AssessmentTrial = "AssessmentTrial.DB";
} // namespace Tables

const TableDef& AssessmentTable();
const TableDef& AssessmentTrialTable();

// Creates the two tables when the database lacks them, in a transaction
// of its own; another workstation creating them at the same moment is no
// error. Inside the caller's transaction when one is open (the setup tool's):
// a failure is then the caller's to take back. Returns what it did, for the
// log: "" when nothing. Throws EDBEngineError.
QString CreateAssessmentTablesIfMissing(TDatabase& db);

struct AssessmentRecord
{
    int Key = 0; // 0: not stored yet
    int PatientKey = 0;
    QString Date; // yyyy-MM-dd
    QString Time; // hh:mm:ss
    int UserKey = 0;
    int TrialSeconds = 60;
    QString Platform; // the platform model, as the device INI names it
    double RateHz = 0.0;
    std::optional<double> AgeYears; // none: no birth date
    int SkippedConditions = 0;      // bit n: condition n was skipped
    bool Finished = false;          // false: interrupted, can be resumed
};

struct AssessmentTrialRecord
{
    int Key = 0;
    int AssessmentKey = 0;
    int Condition = 0; // 0 to 3
    int Repetition = 1;
    bool Completed = true;
    double SecondsHeld = 0.0;
    SwayTrace Samples; // empty when listed without samples
    double CmPerUnit = 0.0;
};

// Stores one ended trial in one transaction. When `assessment` has no key
// yet, its row is written first in the same transaction and its new key
// set in `assessment`; else its row is updated (skipped conditions,
// finished), and refused (Msg::AssessmentGone) when it is no longer there.
// The trial is stored under `assessment`'s key, whatever its own
// AssessmentKey says. A trial of the same assessment, condition and
// repetition is replaced. Returns the trial's key. Throws EDBEngineError;
// nothing is written then and `assessment` keeps the key it had.
int StoreAssessmentTrial(TDatabase& db, AssessmentRecord& assessment,
                         const AssessmentTrialRecord& trial);
// Writes the assessment's own row (a new one when it has no key yet, which
// is then set; one no longer there is refused, Msg::AssessmentGone). Throws
// EDBEngineError; `assessment` then keeps the key it had.
void StoreAssessment(TDatabase& db, AssessmentRecord& assessment);

// The patient's assessments, oldest first.
QList<AssessmentRecord> ListAssessments(const TDatabase& db, int patientKey);
std::optional<AssessmentRecord> LoadAssessment(const TDatabase& db, int assessmentKey);
// Its trials by condition and repetition; with their samples or without.
// Throws EDBEngineError, with samples that cannot be read
// (Msg::AssessmentTrialDamaged).
QList<AssessmentTrialRecord> LoadAssessmentTrials(const TDatabase& db, int assessmentKey,
                                                  bool withSamples = true);

// Deletes the assessment and its trials in one transaction. Throws
// EDBEngineError.
void DeleteAssessment(TDatabase& db, int assessmentKey);
