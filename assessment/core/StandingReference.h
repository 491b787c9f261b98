#pragma once
// Reference ranges of the standing test from healthy adults, and whether a
// change between two assessments exceeds the test's own variation.
//
// The ranges are read from a data file derived in the repository from a
// public table of quiet-standing trials (reference/METHOD.md says how):
// for each condition and each measure, a model of the logarithm of the
// figure in age with its residual spread; the same for the ratios
// clinicians read (eyes closed over eyes open, foam over firm); and each
// figure's standard error of measurement and minimal detectable change,
// from the subjects' repeated trials, on the log scale. Plain Qt Core.

#include "StandingTest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <span>

// The measures with a reference: keys of SwayOutcomeFields().
namespace ReferenceMeasures {
inline constexpr auto MeanVelocity = "mean_velocity"; // cm/s
inline constexpr auto EllipseArea = "ellipse_area";   // cm²
} // namespace ReferenceMeasures
// Both, in the order tables show them.
std::span<const char* const> ReferencedMeasures();
// The figure of `measure` in `outcomes`; none for a measure without one.
std::optional<double> MeasureValue(const SwayOutcomes& outcomes, QStringView measure);

// A ratio of one condition's figure over another's.
struct StandingRatio
{
    const char* Key;     // "romberg-firm", ...
    const char* Caption; // English, translated in the context "Assessment"
    StandingCondition Numerator;
    StandingCondition Denominator;
};
// Eyes closed over eyes open on the firm surface (the Romberg quotient),
// and foam over firm with the eyes open; maybe more, in the order tables
// show them.
std::span<const StandingRatio> StandingRatios();
const StandingRatio* FindStandingRatio(QStringView key);

// Where a patient's figure lies among healthy adults of the same age.
struct ReferenceScore
{
    double Z = 0.0;          // on the log scale, age-adjusted
    double Percentile = 50;  // 0 to 100
    bool Outside = false;    // outside the central range of 95 % of them
    // That range and its middle at the patient's age, in the figure's unit.
    double Low = 0.0;
    double Median = 0.0;
    double High = 0.0;
};

enum class ChangeVerdict
{
    RealImprovement, // less sway, beyond the minimal detectable change
    RealWorsening,   // more sway, beyond it
    WithinVariation,
};
// "real improvement", "real worsening", "within the test's variation",
// translated (context "Assessment").
QString ChangeVerdictText(ChangeVerdict verdict);

class StandingReference
{
public:
    // The reference the program ships (a resource of this library); loaded
    // once. Never fails: the build checks the file.
    static const StandingReference& Shipped();
    // Reads a reference file; none with the reason in `error` when it is not one.
    static std::optional<StandingReference> FromJson(const QByteArray& json, QString* error);
    QByteArray ToJson() const;

    // The ages the reference covers (the youngest and oldest subject).
    double MinAge() const;
    double MaxAge() const;

    // A figure of `condition` (a measure of ReferencedMeasures) at `age`
    // years; none outside the covered ages, for a figure that is not
    // positive or finite, or an unknown measure.
    std::optional<ReferenceScore> Score(StandingCondition condition, QStringView measure,
                                        double age, double value) const;
    // The same for a ratio (a key of StandingRatios) of a measure.
    std::optional<ReferenceScore> ScoreRatio(QStringView ratio, QStringView measure, double age,
                                             double value) const;

    // The measure's standard error of measurement and minimal detectable
    // change at 95 % confidence, on the log scale (natural logarithm).
    std::optional<double> Sem(StandingCondition condition, QStringView measure) const;
    std::optional<double> Mdc95(StandingCondition condition, QStringView measure) const;
    // The verdict on a change of a figure from `before` to `after`; none when
    // either is not positive or the measure has no reference.
    std::optional<ChangeVerdict> Compare(StandingCondition condition, QStringView measure,
                                         double before, double after) const;

    // One line naming the reference data, its licence and its limits, for
    // the results page and the print (translated, context "Assessment").
    static QString AttributionLine();

    // The derivation: reads the reference table (tab-separated, with a
    // header; the columns its README names) and builds the reference from
    // it. None with the reason in `error` when the table is unusable.
    static std::optional<StandingReference> Derive(const QByteArray& table, QString* error);

    // What the file holds, for the method document and tests.
    struct Model
    {
        QString Key; // "eo-firm/mean_velocity", "romberg-firm/ellipse_area"
        // ln(figure) = Intercept + Slope * (age - CentreAge) (+ Quadratic * (age - CentreAge)^2)
        double CentreAge = 0.0;
        double Intercept = 0.0;
        double Slope = 0.0;
        double Quadratic = 0.0;
        double ResidualSd = 0.0;
        int Subjects = 0;
        double Sem = 0.0;   // conditions only; 0 for ratios
        double Mdc95 = 0.0; // conditions only; 0 for ratios
        friend bool operator==(const Model&, const Model&) = default;
    };
    const QList<Model>& Models() const { return m_models; }

    friend bool operator==(const StandingReference&, const StandingReference&) = default;

private:
    const Model* find(const QString& key) const;
    double m_minAge = 0.0;
    double m_maxAge = 0.0;
    QList<Model> m_models;
};
