/*
 * Turns a standing test's trials into figures for each condition, reference scores and ratios,
 * compares two such analyses, and writes a patient's analyses out as CSV. AnalyseStanding goes
 * through the conditions in StandingConditions order and asks the reference for a score for each
 * referenced measure. It then builds ratios from the finished conditions, which it finds through
 * Of. CompareStanding and the CSV writer also look conditions up through Of, so an analysis that
 * lacks a condition still works with them. Scores are made only for centimetre figures, and ratios
 * and changes only when both sides share one unit.
 */
#include "StandingAnalysis.h"

#include "SwayCsv.h"

#include <array>
#include <cmath>

// A linear search: AnalyseStanding appends each condition once, so the first match is the only
// one.
const ConditionResult& StandingAnalysis::Of(StandingCondition condition) const
{
    for (const ConditionResult& result : Conditions) {
        if (result.Figures.Condition == condition)
            return result;
    }
    // An analysis that was never made (a default one) has no condition.
    static const std::array<ConditionResult, StandingConditionCount> none = [] {
        // Built once on first use: a default ConditionResult for each condition with only its
        // condition set, so a caller can still read the condition of a result that was never
        // analysed. The returned reference stays valid for the whole program.
        std::array<ConditionResult, StandingConditionCount> results;
        for (const StandingCondition condition : StandingConditions)
            results[size_t(condition)].Figures.Condition = condition;
        return results;
    }();
    return none[size_t(condition)];
}

StandingAnalysis AnalyseStanding(std::span<const StandingTrial> trials, std::optional<double> age,
                                 const StandingReference& reference)
{
    StandingAnalysis analysis;
    // A non-finite age (NaN or an infinity) is dropped as if there were no birth date, so no score
    // is asked for.
    if (age && std::isfinite(*age))
        analysis.Age = age;
    for (const StandingCondition condition : StandingConditions) {
        ConditionResult result;
        result.Figures = ConditionFiguresOf(condition, trials);
        if (result.Done()) {
            // Measures are appended in ReferencedMeasures order, and the ratio loop below relies
            // on that order because it pairs measures by index.
            for (const char* measure : ReferencedMeasures()) {
                MeasureResult figure;
                figure.Measure = QLatin1String(measure);
                // A measure that MeasureValue does not know reads as 0, and the reference gives no
                // score for it because a score needs a positive value.
                figure.Value = MeasureValue(result.Figures.Mean, figure.Measure).value_or(0.0);
                // Sensor units are no centimetres: no place among the
                // reference's subjects.
                if (analysis.Age && result.Figures.Mean.Centimetres)
                    figure.Score = reference.Score(condition, figure.Measure, *analysis.Age,
                                                   figure.Value);
                result.Measures.append(figure);
            }
        }
        analysis.Conditions.append(result);
    }
    for (const StandingRatio& ratio : StandingRatios()) {
        const ConditionResult& numerator = analysis.Of(ratio.Numerator);
        const ConditionResult& denominator = analysis.Of(ratio.Denominator);
        // A ratio is free of the unit, but only of one unit for both.
        if (!numerator.Done() || !denominator.Done() ||
            numerator.Figures.Mean.Centimetres != denominator.Figures.Mean.Centimetres)
            continue;
        // Both conditions are done, so each holds one MeasureResult per referenced measure in the
        // same order, and index i names the same measure on both sides.
        for (qsizetype i = 0; i < numerator.Measures.size(); ++i) {
            const double below = denominator.Measures[i].Value;
            // Written as a negation so that a NaN denominator is skipped along with zero and
            // negative ones; a test of below <= 0 would let NaN through.
            if (!(below > 0))
                continue;
            RatioResult result;
            result.Ratio = QLatin1String(ratio.Key);
            result.Measure = numerator.Measures[i].Measure;
            result.Value = numerator.Measures[i].Value / below;
            if (analysis.Age)
                result.Score =
                    reference.ScoreRatio(result.Ratio, result.Measure, *analysis.Age, result.Value);
            analysis.Ratios.append(result);
        }
    }
    return analysis;
}

QList<MeasureChange> CompareStanding(const StandingAnalysis& before, const StandingAnalysis& after,
                                     const StandingReference& reference)
{
    QList<MeasureChange> changes;
    for (const StandingCondition condition : StandingConditions) {
        const ConditionResult& first = before.Of(condition);
        const ConditionResult& second = after.Of(condition);
        // Figures in two units say nothing of a change.
        if (!first.Done() || !second.Done() ||
            first.Figures.Mean.Centimetres != second.Figures.Mean.Centimetres)
            continue;
        // Measures are paired by key rather than by position. Each measure appears once per
        // condition, so each gives at most one change, and a measure without a verdict from the
        // reference is left out.
        for (const MeasureResult& was : first.Measures) {
            for (const MeasureResult& is : second.Measures) {
                if (is.Measure != was.Measure)
                    continue;
                const std::optional<ChangeVerdict> verdict =
                    reference.Compare(condition, was.Measure, was.Value, is.Value);
                if (verdict)
                    changes.append({condition, was.Measure, was.Value, is.Value, *verdict});
            }
        }
    }
    return changes;
}

QByteArray StandingAssessmentsCsv(const QList<StandingExportRow>& assessments)
{
    // Collects which units occur among the finished conditions, because the export's sway columns
    // depend on them.
    bool inCentimetres = false;
    bool inUnits = false;
    for (const StandingExportRow& assessment : assessments) {
        for (const ConditionResult& condition : assessment.Analysis.Conditions) {
            if (condition.Done())
                (condition.Figures.Mean.Centimetres ? inCentimetres : inUnits) = true;
        }
    }
    // With no finished condition in sensor units, including the case of no finished condition at
    // all, the centimetre columns are asked for.
    if (!inUnits)
        inCentimetres = true;
    const QList<SwayOutcomeColumn> columns = SwayOutcomeColumns(inCentimetres, inUnits);

    QStringList header{QStringLiteral("date"),          QStringLiteral("time"),
                       QStringLiteral("trial_s"),       QStringLiteral("rate_hz"),
                       QStringLiteral("age_years"),     QStringLiteral("condition"),
                       QStringLiteral("trials"),        QStringLiteral("completed_trials"),
                       QString::fromLatin1(SwaySampleCountKey)};
    for (const SwayOutcomeColumn& column : columns)
        header.append(column.Name);
    // Three columns per referenced measure come after the sway columns, so two measures give six.
    // The rows fill them in the same order.
    for (const char* measure : ReferencedMeasures()) {
        for (const char* suffix : {"_z", "_percentile", "_outside"})
            header.append(QLatin1String(measure) + QLatin1String(suffix));
    }
    QByteArray csv = CsvRecord(header);

    for (const StandingExportRow& assessment : assessments) {
        const StandingAnalysis& analysis = assessment.Analysis;
        for (const StandingCondition condition : StandingConditions) {
            const ConditionResult& result = analysis.Of(condition);
            QStringList row{assessment.Date,
                            assessment.Time,
                            QString::number(assessment.TrialSeconds),
                            CsvNumber(assessment.RateHz, 1),
                            analysis.Age ? CsvNumber(*analysis.Age, 2) : QString(),
                            QLatin1String(StandingConditionKey(condition)),
                            QString::number(result.Figures.Trials),
                            QString::number(result.Figures.CompletedTrials)};
            if (!result.Done()) {
                // Not done: no figures, rather than zeros that would read as
                // a patient who stood perfectly still.
                while (row.size() < header.size())
                    row.append(QString());
                csv += CsvRecord(row);
                continue;
            }
            // Fills the sample-count column that follows the eight fixed cells.
            row.append(QString::number(result.Figures.Mean.SampleCount));
            row.append(SwayOutcomeCells(columns, result.Figures.Mean));
            for (const char* measure : ReferencedMeasures()) {
                std::optional<ReferenceScore> score;
                // Finds the measure's score by key. A score can be missing (no age, sensor units,
                // an age outside the reference's range), and then the row gets three empty cells.
                for (const MeasureResult& figure : result.Measures) {
                    if (figure.Measure == QLatin1String(measure))
                        score = figure.Score;
                }
                // Outside is written as 0 or 1.
                if (score)
                    row << CsvNumber(score->Z, 3) << CsvNumber(score->Percentile, 1)
                        << QString::number(int(score->Outside));
                else
                    row << QString() << QString() << QString();
            }
            csv += CsvRecord(row);
        }
    }
    return csv;
}
