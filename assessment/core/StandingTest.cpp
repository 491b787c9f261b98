/*
 * Names the four standing conditions, maps them to and from their stored keys and numbers, and
 * averages a condition's trials into its figures. Names is indexed by condition number, so its
 * rows follow the enum's order. ConditionFiguresOf makes two passes: the first counts trials and
 * checks whether every completed one has a scale; the second adds each completed trial's outcomes,
 * divided by the completed count. AgeInYears gives the fractional age the reference's age models
 * take.
 */
#include "StandingTest.h"

#include <QCoreApplication>
#include <cmath>

namespace {

struct ConditionName
{
    const char* Key;
    const char* Caption;
};
// By condition number.
const ConditionName Names[StandingConditionCount] = {
    {"eo-firm", QT_TRANSLATE_NOOP("Assessment", "Eyes open, firm surface")},
    {"ec-firm", QT_TRANSLATE_NOOP("Assessment", "Eyes closed, firm surface")},
    {"eo-foam", QT_TRANSLATE_NOOP("Assessment", "Eyes open, foam surface")},
    {"ec-foam", QT_TRANSLATE_NOOP("Assessment", "Eyes closed, foam surface")},
};

bool scaled(double cmPerUnit)
{
    // A usable scale is finite and above zero; 0, a negative number, NaN or infinity means sensor
    // units.
    return std::isfinite(cmPerUnit) && cmPerUnit > 0;
}

} // namespace

const char* StandingConditionKey(StandingCondition condition)
{
    return Names[int(condition)].Key;
}

std::optional<StandingCondition> StandingConditionFromKey(QStringView key)
{
    for (const StandingCondition condition : StandingConditions) {
        if (key == QLatin1String(StandingConditionKey(condition)))
            return condition;
    }
    return std::nullopt;
}

std::optional<StandingCondition> StandingConditionFromNumber(int number)
{
    if (number < 0 || number >= StandingConditionCount)
        return std::nullopt;
    return StandingCondition(number);
}

QString StandingConditionCaption(StandingCondition condition)
{
    return QCoreApplication::translate("Assessment", Names[int(condition)].Caption);
}

bool EyesClosed(StandingCondition condition)
{
    return condition == StandingCondition::EyesClosedFirm ||
           condition == StandingCondition::EyesClosedFoam;
}

bool OnFoam(StandingCondition condition)
{
    return condition == StandingCondition::EyesOpenFoam ||
           condition == StandingCondition::EyesClosedFoam;
}

ConditionFigures ConditionFiguresOf(StandingCondition condition,
                                    std::span<const StandingTrial> trials)
{
    ConditionFigures figures;
    figures.Condition = condition;
    // Figures in centimetres only when every trial averaged has a scale:
    // a mean of centimetres and sensor units would be neither.
    bool allScaled = true;
    for (const StandingTrial& trial : trials) {
        if (trial.Condition != condition)
            continue;
        ++figures.Trials;
        if (trial.Completed) {
            ++figures.CompletedTrials;
            allScaled = allScaled && scaled(trial.CmPerUnit);
        }
    }
    // With no completed trial, only the counts are filled and Mean keeps its defaults.
    if (figures.CompletedTrials == 0)
        return figures;

    SwayOutcomes& mean = figures.Mean;
    mean.Centimetres = allScaled;
    double sampleCount = 0;
    for (const StandingTrial& trial : trials) {
        if (trial.Condition != condition || !trial.Completed)
            continue;
        const SwayOutcomes outcomes =
            ComputeSwayOutcomes(trial.Samples, allScaled ? trial.CmPerUnit : 0.0);
        sampleCount += outcomes.SampleCount;
        // Each field is added as its share of the mean: two completed trials with mean velocities
        // 1.2 and 1.6 cm/s add 0.6 and 0.8, which gives 1.4.
        for (double SwayOutcomes::*value :
             {&SwayOutcomes::DurationS, &SwayOutcomes::PathLength, &SwayOutcomes::MeanVelocity,
              &SwayOutcomes::MeanDistance, &SwayOutcomes::RmsMl, &SwayOutcomes::RmsAp,
              &SwayOutcomes::RangeMl, &SwayOutcomes::RangeAp, &SwayOutcomes::EllipseArea,
              &SwayOutcomes::MeanX, &SwayOutcomes::MeanY, &SwayOutcomes::SemiMajor,
              &SwayOutcomes::SemiMinor, &SwayOutcomes::AngleRad})
            mean.*value += outcomes.*value / figures.CompletedTrials;
    }
    // The sample count is averaged the same way, then rounded: 6000 and 5999 samples give 5999.5,
    // which lround makes 6000.
    mean.SampleCount = int(std::lround(sampleCount / figures.CompletedTrials));
    return figures;
}

std::optional<double> AgeInYears(const QDate& birth, const QDate& day)
{
    if (!birth.isValid() || !day.isValid() || birth > day)
        return std::nullopt;
    // Whole years up to the last birthday, then the share of the year to
    // the next one. A birthday of 29 February falls on the 28th in other
    // years (QDate::addYears), as it does for most registries.
    int years = day.year() - birth.year();
    // Steps back one year while this year's birthday is still ahead of the day.
    if (birth.addYears(years) > day)
        --years;
    const QDate last = birth.addYears(years);
    const QDate next = birth.addYears(years + 1);
    // The fraction is the days since the last birthday over the days between the last and the next
    // one: 184 of 365 days adds about 0.504 to the whole years.
    return years + double(last.daysTo(day)) / double(last.daysTo(next));
}
