/*
 * Builds what the results page and the print draw: one statokinesigram per condition, the
 * logarithmic axis for the reference bands, and the translated texts of the tables. StandingMaps
 * picks, for each condition, the completed trial whose ellipse area lies nearest the condition's
 * mean. It then gives every shown map of one unit the widest window's span, so the plots share a
 * scale. StandingBandAxisFor spans every band's range and widens it towards patient values by at
 * most the widest band.
 */
#include "StandingPlot.h"

#include "StandingResults.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

QList<StandingMap> StandingMaps(std::span<const StandingTrial> trials)
{
    QList<StandingMap> maps;
    for (StandingCondition condition : StandingConditions) {
        StandingMap map;
        map.Condition = condition;
        const ConditionFigures figures = ConditionFiguresOf(condition, trials);
        // One real trial is drawn: the one nearest the mean ellipse area. On a tie the earlier
        // trial stays, since only a strictly smaller distance replaces it.
        const StandingTrial* shown = nullptr;
        double nearest = 0;
        for (const StandingTrial& trial : trials) {
            if (trial.Condition != condition || !trial.Completed || trial.Samples.empty())
                continue;
            const double distance =
                std::abs(ComputeSwayOutcomes(trial.Samples, trial.CmPerUnit).EllipseArea -
                         figures.Mean.EllipseArea);
            if (!shown || distance < nearest) {
                shown = &trial;
                nearest = distance;
            }
        }
        // When no trial is shown, Repetition is not set here; the span pass below and MapTitle
        // treat a Repetition that is not above 0 as no trial.
        if (shown) {
            map.Repetition = shown->Repetition;
            map.Data = SwayChartPoints(shown->Samples, shown->CmPerUnit);
            map.Window = SwayStatokinesigramWindow(map.Data.Path, map.Data.Ellipse);
        }
        maps.append(map);
    }

    // The widest window's span for all of one unit, each kept on its centre.
    for (bool centimetres : {true, false}) {
        // Centimetre maps and sensor-unit maps are spanned separately because their numbers are
        // not comparable. A unit with no shown map gets span 0, and its loop changes nothing.
        const auto shares = [centimetres](const StandingMap& map) {
            return map.Repetition > 0 && map.Data.Outcomes.Centimetres == centimetres;
        };
        double span = 0;
        for (const StandingMap& map : std::as_const(maps)) {
            if (shares(map))
                span = std::max(span, map.Window.Ml.Max - map.Window.Ml.Min);
        }
        // The grid step comes from the common span, so every map of the unit gets the same tick
        // spacing.
        const double step = SwayNiceStep(span, 4);
        for (StandingMap& map : maps) {
            if (!shares(map))
                continue;
            // Each window keeps its centre and takes the common span on both axes: ML from -1 to 3
            // (centre 1) with span 6 becomes -2 to 4.
            const double ml = (map.Window.Ml.Min + map.Window.Ml.Max) / 2;
            const double ap = (map.Window.Ap.Min + map.Window.Ap.Max) / 2;
            map.Window.Ml = {ml - span / 2, ml + span / 2, step};
            map.Window.Ap = {ap - span / 2, ap + span / 2, step};
        }
    }
    return maps;
}

double StandingBandAxis::position(double value) const
{
    // Places a value between 0 and 1 along the log axis and clamps it at the ends: with LogMin 0
    // and LogMax 2, the value e gives 0.5. A value that is not positive (or is NaN), or an empty
    // axis, gives 0.
    if (!(value > 0) || !(LogMax > LogMin))
        return 0;
    return std::clamp((std::log(value) - LogMin) / (LogMax - LogMin), 0.0, 1.0);
}

int StandingBandAxis::beyond(double value) const
{
    // Returns -1 below the axis or for a value that is not positive, 1 above it, and 0 within;
    // position clamps the first two cases to the ends.
    if (!(value > 0) || std::log(value) < LogMin)
        return -1;
    return std::log(value) > LogMax ? 1 : 0;
}

StandingBandAxis StandingBandAxisFor(const QList<std::pair<ReferenceScore, double>>& bands)
{
    double low = 0, high = 0, widest = 0;
    bool first = true;
    for (const auto& [score, value] : bands) {
        // Only bands with a positive, non-empty range count; the first such band sets low and high
        // outright.
        if (!(score.Low > 0) || !(score.High > score.Low))
            continue;
        const double l = std::log(score.Low), h = std::log(score.High);
        low = first ? l : std::min(low, l);
        high = first ? h : std::max(high, h);
        widest = std::max(widest, h - l);
        first = false;
    }
    if (first)
        return {};
    double axisLow = low, axisHigh = high;
    for (const auto& [score, value] : bands) {
        if (!(value > 0))
            continue;
        const double v = std::log(value);
        // A patient value widens the axis by no more than the widest band beyond the ranges: with
        // ranges ln 0 to 1 (widest 1), a value of ln 5 stretches high only to 2.
        axisLow = std::min(axisLow, std::max(v, low - widest));
        axisHigh = std::max(axisHigh, std::min(v, high + widest));
    }
    // Adds a margin of 8 % of the span on each side: a span of 2 gets 0.16.
    const double margin = 0.08 * (axisHigh - axisLow);
    return {axisLow - margin, axisHigh + margin};
}

namespace {

bool sameFigures(const StandingAnalysis& a, const StandingAnalysis& b)
{
    // Figures match when the conditions, trial counts, and each measure's key and value are equal
    // in the same order; values are compared exactly.
    if (a.Conditions.size() != b.Conditions.size())
        return false;
    for (qsizetype i = 0; i < a.Conditions.size(); ++i) {
        const ConditionResult &x = a.Conditions[i], &y = b.Conditions[i];
        if (x.Figures.Trials != y.Figures.Trials ||
            x.Figures.CompletedTrials != y.Figures.CompletedTrials ||
            x.Measures.size() != y.Measures.size())
            return false;
        for (qsizetype m = 0; m < x.Measures.size(); ++m) {
            if (x.Measures[m].Measure != y.Measures[m].Measure ||
                x.Measures[m].Value != y.Measures[m].Value)
                return false;
        }
    }
    return true;
}

const SwayOutcomeField* fieldOf(QStringView measure)
{
    for (const SwayOutcomeField& field : SwayOutcomeFields()) {
        if (measure == QLatin1String(field.Key))
            return &field;
    }
    return nullptr;
}

} // namespace

bool SameAssessment(const StandingEarlier& a, const StandingEarlier& b)
{
    return a.Date == b.Date && sameFigures(a.Analysis, b.Analysis);
}

namespace StandingText {

QString Title()
{
    return QCoreApplication::translate("StandingResults", "Balance assessment");
}

QString NotDone()
{
    return QCoreApplication::translate("StandingResults", "Not done");
}

QString Outside()
{
    return QCoreApplication::translate("StandingResults",
                                       "outside the range of 95 % of healthy adults");
}

QString Condition()
{
    return QCoreApplication::translate("StandingResults", "Condition");
}

QString Trials()
{
    return QCoreApplication::translate("StandingResults", "Trials");
}

QString Measure()
{
    return QCoreApplication::translate("StandingResults", "Measure");
}

QString Value()
{
    return QCoreApplication::translate("StandingResults", "Value");
}

QString Unit()
{
    return QCoreApplication::translate("StandingResults", "Unit");
}

QString Range()
{
    return QCoreApplication::translate("StandingResults", "Healthy adults\n2.5 to 97.5 %");
}

QString Band()
{
    return QCoreApplication::translate("StandingResults", "Range, median and patient");
}

QString Percentile()
{
    return QCoreApplication::translate("StandingResults", "Percentile");
}

QString Flag()
{
    return QCoreApplication::translate("StandingResults", "Note");
}

QString Ratio()
{
    return QCoreApplication::translate("StandingResults", "Ratio");
}

QString Change()
{
    return QCoreApplication::translate("StandingResults", "Change");
}

QString Verdict()
{
    return QCoreApplication::translate("StandingResults", "Verdict");
}

QString ThisAssessment()
{
    return QCoreApplication::translate("StandingResults", "This assessment");
}

QString FirstOn(const QString& date)
{
    return QCoreApplication::translate("StandingResults", "First, %1").arg(date);
}

QString PreviousOn(const QString& date)
{
    return QCoreApplication::translate("StandingResults", "Previous, %1").arg(date);
}

QString NoEarlier()
{
    return QCoreApplication::translate(
        "StandingResults", "The patient's first assessment: nothing to compare with yet.");
}

QString ResultsHeading()
{
    return QCoreApplication::translate("StandingResults",
                                       "Results against healthy adults of the same age");
}

QString MapsHeading()
{
    return QCoreApplication::translate("StandingResults",
                                       "Statokinesigrams, one scale for all four");
}

QString RatiosHeading()
{
    return QCoreApplication::translate("StandingResults", "Ratios");
}

QString ComparisonHeading()
{
    return QCoreApplication::translate("StandingResults", "Comparison with earlier assessments");
}

QString MapTitle(const StandingMap& map)
{
    const QString caption = StandingConditionCaption(map.Condition);
    // With a Repetition of 0 or less, no trial is drawn, so the title is the caption alone.
    if (map.Repetition <= 0)
        return caption;
    return QCoreApplication::translate("StandingResults", "%1, trial %2")
        .arg(caption)
        .arg(map.Repetition);
}

QString LegendRange()
{
    return QCoreApplication::translate("StandingResults", "95 % of healthy adults");
}

QString LegendMedian()
{
    return QCoreApplication::translate("StandingResults", "median");
}

QString LegendPatient()
{
    return QCoreApplication::translate("StandingResults", "patient");
}

QString TrialsOf(const ConditionFigures& figures)
{
    // No trial gives "Not done"; otherwise, for example, "2 of 3 completed", where trials that
    // lost balance count in the 3.
    if (figures.Trials == 0)
        return NotDone();
    return QCoreApplication::translate("StandingResults", "%1 of %2 completed")
        .arg(figures.CompletedTrials)
        .arg(figures.Trials);
}

QString HeldOf(StandingCondition condition, std::span<const StandingTrial> trials)
{
    QStringList seconds;
    for (const StandingTrial& trial : trials) {
        // Collects the seconds held by each incomplete trial, one decimal in the locale, for
        // example "lost balance after 12.4, 20.0 s"; the text is empty when every trial was
        // completed.
        if (trial.Condition == condition && !trial.Completed)
            seconds.append(QLocale().toString(trial.SecondsHeld, 'f', 1));
    }
    if (seconds.isEmpty())
        return QString();
    return QCoreApplication::translate("StandingResults", "lost balance after %1 s")
        .arg(seconds.join(QStringLiteral(", ")));
}

QString MeasureCaption(const QString& measure)
{
    const SwayOutcomeField* field = fieldOf(measure);
    // An unknown measure key shows as the key itself; a known one is translated in the
    // "SwayOutcomes" context.
    return field ? QCoreApplication::translate("SwayOutcomes", field->Caption) : measure;
}

QString MeasureUnit(const QString& measure, bool centimetres)
{
    const SwayOutcomeField* field = fieldOf(measure);
    return field ? SwayUnit(*field, centimetres) : QString();
}

QString FormatValue(double value)
{
    return SwayFormatValue(value);
}

QString RangeOf(const ReferenceScore& score)
{
    return QCoreApplication::translate("StandingResults", "%1 to %2")
        .arg(SwayFormatValue(score.Low), SwayFormatValue(score.High));
}

QString PercentileOf(const ReferenceScore& score)
{
    // Percentiles below 1 or above 99 show as bounds: 0.3 shows "< 1", and 42.6 shows 43.
    if (score.Percentile < 1)
        return QStringLiteral("< %1").arg(QLocale().toString(1));
    if (score.Percentile > 99)
        return QStringLiteral("> %1").arg(QLocale().toString(99));
    return QLocale().toString(int(std::lround(score.Percentile)));
}

QString ChangeOf(double before, double after)
{
    if (!(before > 0) || !std::isfinite(after))
        return QString();
    // The relative change in percent, rounded, with a plus sign for an increase: before 2.0 and
    // after 2.5 give "+25 %", and after 1.5 gives "-25 %". There is no text when before is not
    // positive or after is not finite.
    const long percent = std::lround((after / before - 1) * 100);
    const QString number = QLocale().toString(qlonglong(percent));
    return (percent > 0 ? QStringLiteral("+") : QString()) + number + QStringLiteral(" %");
}

QString NoReference(const StandingAnalysis& analysis, bool centimetres)
{
    const StandingReference& reference = StandingReference::Shipped();
    // The reasons are checked in order: no age, then an age outside the covered years, then no
    // centimetre scale; the plain text appears only when none of these applies.
    if (!analysis.Age)
        return QCoreApplication::translate("StandingResults", "No reference: no birth date");
    if (*analysis.Age < reference.MinAge() || *analysis.Age > reference.MaxAge())
        return QCoreApplication::translate("StandingResults",
                                           "No reference: age %1 outside %2 to %3 years")
            .arg(QLocale().toString(int(std::floor(*analysis.Age))))
            .arg(QLocale().toString(int(std::floor(reference.MinAge()))))
            .arg(QLocale().toString(int(std::floor(reference.MaxAge()))));
    if (!centimetres)
        return QCoreApplication::translate("StandingResults", "No reference: no centimetre scale");
    return QCoreApplication::translate("StandingResults", "No reference for this figure");
}

QString RatioCaption(QStringView ratio)
{
    const StandingRatio* found = FindStandingRatio(ratio);
    return found ? QCoreApplication::translate("Assessment", found->Caption) : ratio.toString();
}

QString Protocol(int trialSeconds, double rateHz)
{
    if (!(rateHz > 0))
        return QCoreApplication::translate("StandingResults", "%1 s trials").arg(trialSeconds);
    return QCoreApplication::translate("StandingResults", "%1 s trials at %2 Hz")
        .arg(trialSeconds)
        .arg(QLocale().toString(rateHz, 'g', 4));
}

QString AgeOf(const StandingAnalysis& analysis)
{
    if (!analysis.Age)
        return QString();
    // Whole years only: an age of 40.9 shows as 40.
    return QCoreApplication::translate("StandingResults", "%1 years")
        .arg(QLocale().toString(int(std::floor(*analysis.Age))));
}

} // namespace StandingText
