#pragma once
// The standard posturography outcomes of one trial's sway, computed from its
// centre-of-gravity samples. Plain C++ on Qt Core: no widgets.
//
// X is the medio-lateral (ML) axis, Y the antero-posterior (AP) axis. Every
// length is in centimetres when a scale is known (`cmPerUnit` > 0: the
// device INI's sensor pitch), else in the platform's sensor units.

#include "SwayTrace.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <span>

struct SwayOutcomes
{
    int SampleCount = 0;
    double DurationS = 0.0;    // time of the last sample minus the first, seconds
    bool Centimetres = false;  // false: every length below is in sensor units
    double PathLength = 0.0;   // sum of the distances between consecutive samples
    double MeanVelocity = 0.0; // PathLength / DurationS (0 when DurationS is 0), per second
    double MeanDistance = 0.0; // mean distance from the mean position
    double RmsMl = 0.0;        // RMS distance from the mean, X
    double RmsAp = 0.0;        // RMS distance from the mean, Y
    double RangeMl = 0.0;      // max X - min X
    double RangeAp = 0.0;      // max Y - min Y
    double EllipseArea = 0.0;  // area of the 95 % confidence ellipse (chi-square, 2 d.f.), length^2

    // The ellipse, to draw it: its centre (the mean position, in the unit of
    // the lengths: the sensor position times `cmPerUnit` when scaled), its
    // semi-axes and the angle of its major axis from the X axis, radians, in
    // (-pi/2, pi/2].
    double MeanX = 0.0;
    double MeanY = 0.0;
    double SemiMajor = 0.0;
    double SemiMinor = 0.0;
    double AngleRad = 0.0;
};

// The outcomes of `trace`; `cmPerUnit` <= 0 (or not finite) keeps sensor
// units. Fewer than two samples give zeros for every figure (SampleCount says
// how many). The ellipse is that of the sample covariance (divided by n - 1);
// the RMS figures divide by n.
SwayOutcomes ComputeSwayOutcomes(const SwayTrace& trace, double cmPerUnit);

// The 0.95 quantile of the chi-square distribution with 2 degrees of
// freedom, -2 ln 0.05: the 95 % ellipse is the covariance's ellipse scaled by
// its square root.
inline constexpr double SwayChi2_95_2df = 5.991464547107979;

// The ellipse's outline, `segments` + 1 points (the last closes it), in the
// unit of the outcomes: for charts and the printed report.
QList<QPointF> SwayEllipseOutline(const SwayOutcomes& outcomes, int segments = 72);

// One row per figure that tables, charts and exports show, in the order they
// show them: the one place that names and scales a figure.
struct SwayOutcomeField
{
    const char* Key;     // stable, for CSV headers and settings: "path_length"
    const char* Caption; // English, translated in the context "SwayOutcomes"
    int LengthPower;     // 0 none, 1 length, 2 area, -1 length per second...: picks the unit
    double SwayOutcomes::*Value;
};
// The values LengthPower takes.
namespace SwayPower {
inline constexpr int None = 0;
inline constexpr int Length = 1;
inline constexpr int Area = 2;
inline constexpr int LengthPerSecond = -1;
inline constexpr int Seconds = -2;
} // namespace SwayPower
std::span<const SwayOutcomeField> SwayOutcomeFields();

// SampleCount is a count, not a double figure, so it stands beside the
// table: its key and caption (context "SwayOutcomes") for the same tables and
// exports, which show it first.
inline constexpr const char* SwaySampleCountKey = "sample_count";
extern const char* const SwaySampleCountCaption;

// Whether the figure of `field` is a length, an area or a speed: one whose
// value and unit depend on the scale, so that figures of trials recorded in
// centimetres and in sensor units cannot be compared.
bool SwayHasLength(const SwayOutcomeField& field);

// The unit of a field for outcomes in centimetres or sensor units, e.g.
// "cm", "cm²", "cm/s", "units", "units²", "units/s", "s", "" (translated).
QString SwayUnit(const SwayOutcomeField& field, bool centimetres);
// The unit of a length or position: "cm" or "units" (translated).
QString SwayLengthUnit(bool centimetres);

// A figure as the view and the report show it, in the user's locale: about
// four significant digits for the sizes sway takes.
QString SwayFormatValue(double value);
