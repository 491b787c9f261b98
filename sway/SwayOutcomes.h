#pragma once
// The standard posturography outcomes of one trial's sway, computed from its
// centre-of-gravity samples. Plain C++ on Qt Core: no widgets.
//
// X is the medio-lateral (ML) axis, Y the antero-posterior (AP) axis. Every
// length is in centimetres when a scale is known (`cmPerUnit` > 0: the
// device INI's sensor pitch), else in the platform's sensor units.

#include "SwayTrace.h"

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

    // The ellipse, to draw it: its centre (the mean position), its semi-axes
    // and the angle of its major axis from the X axis, radians.
    double MeanX = 0.0;
    double MeanY = 0.0;
    double SemiMajor = 0.0;
    double SemiMinor = 0.0;
    double AngleRad = 0.0;
};

// The outcomes of `trace`; `cmPerUnit` <= 0 keeps sensor units. Fewer than
// two samples give zeros for every figure (SampleCount says how many).
SwayOutcomes ComputeSwayOutcomes(const SwayTrace& trace, double cmPerUnit);

// One row per figure that tables, charts and exports show, in the order they
// show them: the one place that names and scales a figure.
struct SwayOutcomeField
{
    const char* Key;     // stable, for CSV headers and settings: "path_length"
    const char* Caption; // English, translated in the context "SwayOutcomes"
    int LengthPower;     // 0 none, 1 length, 2 area, -1 length per second...: picks the unit
    double SwayOutcomes::*Value;
};
std::span<const SwayOutcomeField> SwayOutcomeFields();

// The unit of a field for outcomes in centimetres or sensor units, e.g.
// "cm", "cm²", "cm/s", "units", "units²", "units/s", "s", "" (translated).
QString SwayUnit(const SwayOutcomeField& field, bool centimetres);
