#pragma once
// The standing test: the patient stands still for a fixed time in four
// conditions that take away vision, a firm surface, or both. Each
// condition is recorded up to three times; its figures are the mean of its
// completed trials, as the reference subjects' were. Plain C++ on Qt Core:
// tests and benchmarks drive it from sample arrays.

#include "SwayOutcomes.h"
#include "SwayTrace.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <span>

// The numbers are stored with each trial: never renumber them.
enum class StandingCondition
{
    EyesOpenFirm = 0,
    EyesClosedFirm = 1,
    EyesOpenFoam = 2,
    EyesClosedFoam = 3,
};
inline constexpr int StandingConditionCount = 4;

// The order the test takes them in.
inline constexpr std::array<StandingCondition, StandingConditionCount> StandingConditions{
    StandingCondition::EyesOpenFirm, StandingCondition::EyesClosedFirm,
    StandingCondition::EyesOpenFoam, StandingCondition::EyesClosedFoam};

// "eo-firm", "ec-firm", "eo-foam", "ec-foam": for files, exports and the
// command line.
const char* StandingConditionKey(StandingCondition condition);
std::optional<StandingCondition> StandingConditionFromKey(QStringView key);
// From a stored number; none for anything else.
std::optional<StandingCondition> StandingConditionFromNumber(int number);
// "Eyes open, firm surface", ... translated (context "Assessment").
QString StandingConditionCaption(StandingCondition condition);
bool EyesClosed(StandingCondition condition);
bool OnFoam(StandingCondition condition);

namespace StandingProtocol {
inline constexpr int DefaultTrialSeconds = 60; // the reference's length
inline constexpr int ShortTrialSeconds = 30;
inline constexpr int MaxRepetitions = 3;
inline constexpr int CountdownSeconds = 3;
// The reference was recorded at 100 Hz.
inline constexpr int ReferenceRateHz = 100;
} // namespace StandingProtocol

// One recorded trial of a condition.
struct StandingTrial
{
    StandingCondition Condition = StandingCondition::EyesOpenFirm;
    int Repetition = 1;        // 1 to StandingProtocol::MaxRepetitions
    bool Completed = true;     // false: the patient lost balance
    double SecondsHeld = 0.0;  // how long the patient stood, seconds
    SwayTrace Samples;
    double CmPerUnit = 0.0;    // the scale of Samples; 0: sensor units
};

// A condition's figures: every sway outcome as the mean of its completed
// trials (trials not completed count in Trials only).
struct ConditionFigures
{
    StandingCondition Condition = StandingCondition::EyesOpenFirm;
    int Trials = 0;
    int CompletedTrials = 0; // 0: no figures
    SwayOutcomes Mean;       // Mean.Centimetres false when any trial lacks a scale
};
ConditionFigures ConditionFiguresOf(StandingCondition condition,
                                    std::span<const StandingTrial> trials);

// The age in years, with its fraction, on `day` of someone born on `birth`;
// none when either date is invalid or the birth lies after the day.
std::optional<double> AgeInYears(const QDate& birth, const QDate& day);
