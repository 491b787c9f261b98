#pragma once
// The analysis of a whole standing test: each condition's figures, where
// they lie among healthy adults of the patient's age, the ratios, and the
// comparison of two assessments. What the results page, the print, the
// export and `balvoro-admin analyse` show. Plain Qt Core.

#include "StandingReference.h"
#include "StandingTest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct MeasureResult
{
    QString Measure; // ReferenceMeasures key
    double Value = 0.0;
    std::optional<ReferenceScore> Score; // none: no age, out of range, no scale
};

struct ConditionResult
{
    ConditionFigures Figures;
    QList<MeasureResult> Measures; // one per ReferencedMeasures(), when it has figures
    bool Done() const { return Figures.CompletedTrials > 0; }
};

struct RatioResult
{
    QString Ratio;   // StandingRatios key
    QString Measure; // ReferenceMeasures key
    double Value = 0.0;
    std::optional<ReferenceScore> Score;
};

struct StandingAnalysis
{
    std::optional<double> Age; // none: assessed without reference
    QList<ConditionResult> Conditions; // in StandingConditions order, all four
    QList<RatioResult> Ratios;         // those whose two conditions were done
    const ConditionResult& Of(StandingCondition condition) const;
};

// `age` none (no birth date) or outside the reference's ages: figures
// without scores. Trials in sensor units get no scores either.
StandingAnalysis AnalyseStanding(std::span<const StandingTrial> trials, std::optional<double> age,
                                 const StandingReference& reference = StandingReference::Shipped());

// A change of one figure between two assessments.
struct MeasureChange
{
    StandingCondition Condition;
    QString Measure;
    double Before = 0.0;
    double After = 0.0;
    ChangeVerdict Verdict = ChangeVerdict::WithinVariation;
};
// Every figure both assessments have.
QList<MeasureChange> CompareStanding(const StandingAnalysis& before, const StandingAnalysis& after,
                                     const StandingReference& reference = StandingReference::Shipped());

// One assessment as the export lists it.
struct StandingExportRow
{
    QString Date; // as shown to the user
    QString Time;
    int TrialSeconds = 0;
    double RateHz = 0.0;
    StandingAnalysis Analysis;
};
// A patient's assessments to CSV (the sway exports' conventions, SwayCsv.h):
// one row a condition and assessment: date, time, condition key, trials,
// completed trials, every sway outcome under the column names of the trials
// export, and `<measure>_z`, `<measure>_percentile`, `<measure>_outside` for
// each measure with a reference.
QByteArray StandingAssessmentsCsv(const QList<StandingExportRow>& assessments);
