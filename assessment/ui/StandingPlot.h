#pragma once
// What the results page and the printed assessment both show, worked out
// once: the trial each condition's statokinesigram shows and the one scale
// the four share, the axis of the reference bands, and the texts of the
// tables (context "StandingResults").

#include "StandingAnalysis.h"
#include "SwayPlot.h"

#include <QList>
#include <QString>
#include <optional>
#include <span>
#include <utility>

struct StandingEarlier;

// One condition's statokinesigram.
struct StandingMap
{
    StandingCondition Condition = StandingCondition::EyesOpenFirm;
    int Repetition = 0; // of the trial shown; 0: no completed trial with samples
    SwayChartData Data;
    SwayMapWindow Window;
};

// The four statokinesigrams in the test's order. Each shows the condition's
// completed trial whose ellipse area is nearest the condition's mean (the
// earliest of equals): the one most like the figures beside it. Each window
// is centred on its own trial with one span and one step for all four, so
// that a larger sway looks larger; maps in sensor units share a span of
// their own, since a unit is no centimetre.
QList<StandingMap> StandingMaps(std::span<const StandingTrial> trials);

// A logarithmic axis across a reference band's cell: the reference is a
// model of the figures' logarithms, so the median sits where the model puts
// it between the band's ends, and a figure twice the median lies as far
// above it as half the median lies below.
struct StandingBandAxis
{
    double LogMin = -1;
    double LogMax = 1;

    // Where `value` lies across the cell, 0 (left) to 1 (right), held to
    // the cell when it lies beyond.
    double position(double value) const;
    // -1 below the axis, +1 above it (drawn at the edge, pointing out), 0 on it.
    int beyond(double value) const;
};

// One axis for the bands of one measure across the conditions (each band
// with the patient's figure): it covers every band and every figure, with a
// margin, except a figure further than the widest band's width beyond the
// bands, which it leaves beyond rather than squeeze the bands to slivers.
StandingBandAxis StandingBandAxisFor(const QList<std::pair<ReferenceScore, double>>& bands);

// Whether `a` and `b` are one assessment: the previous one is not shown
// again when it is the first.
bool SameAssessment(const StandingEarlier& a, const StandingEarlier& b);

namespace StandingText {
QString Title();     // "Balance assessment"
QString NotDone();   // "Not done"
QString Outside();   // the flag of a figure outside the reference range
QString Condition(); // column headers...
QString Trials();
QString Measure();
QString Value();
QString Unit();
QString Range();
QString Band();
QString Percentile();
QString Flag();
QString Ratio();
QString Change();
QString Verdict();
QString ThisAssessment();
QString FirstOn(const QString& date);
QString PreviousOn(const QString& date);
QString NoEarlier();
QString ResultsHeading();
QString MapsHeading();
QString RatiosHeading();
QString ComparisonHeading();
QString MapTitle(const StandingMap& map);
// What a band's parts mean, on paper.
QString LegendRange();
QString LegendMedian();
QString LegendPatient();

// "3 of 3 completed", "0 of 1 completed"; "Not done" without a trial.
QString TrialsOf(const ConditionFigures& figures);
// How long the patient stood in the trials not completed: "lost balance
// after 8.2 s", "... after 8.2 s, 12.0 s"; empty when there is none.
QString HeldOf(StandingCondition condition, std::span<const StandingTrial> trials);
// "Mean velocity", "95 % ellipse area": the sway outcomes' captions.
QString MeasureCaption(const QString& measure);
QString MeasureUnit(const QString& measure, bool centimetres);
QString FormatValue(double value);
// "0.512 to 1.34"
QString RangeOf(const ReferenceScore& score);
// "37", "< 1", "> 99"
QString PercentileOf(const ReferenceScore& score);
// "+12 %", "−8 %"
QString ChangeOf(double before, double after);
// Why a figure has no score: "No reference: no birth date", "... age 12
// outside 18 to 86 years", "... no centimetre scale".
QString NoReference(const StandingAnalysis& analysis, bool centimetres);
// The ratio's caption, translated.
QString RatioCaption(QStringView ratio);
// "60 s trials at 100 Hz"
QString Protocol(int trialSeconds, double rateHz);
// "67 years"
QString AgeOf(const StandingAnalysis& analysis);
} // namespace StandingText
