#pragma once
// The pieces of the reference's derivation (StandingReference::Derive):
// the public table of quiet-standing trials read into subjects, which of
// them the reference takes, and the fit of a figure's logarithm in age.
// The derive-reference tool uses them too, to print what the method
// document quotes.

#include "StandingTest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <span>
#include <vector>

struct ReferenceTrial
{
    double MeanVelocity = 0.0; // cm/s (COPvelo)
    double EllipseArea = 0.0;  // cm² (COParea)
};

struct ReferenceSubject
{
    int Number = 0;
    double Age = 0.0;
    bool Disability = false;
    // By condition number; three trials each, fewer for a few subjects.
    std::array<QList<ReferenceTrial>, StandingConditionCount> Trials;
};

// The subjects of the table (tab-separated, a header naming at least
// Subject, Vision, Surface, Age, Disability, COPvelo and COParea), in the
// order of their first row; none with the reason in `error` when a column
// is missing or a cell is not what it must be.
std::optional<QList<ReferenceSubject>> ReadReferenceTable(const QByteArray& table, QString* error);

// The reference is that of adults without a disability: the table's
// subjects who report none. Illness is no reason to leave one out: most
// of the older subjects have one (high blood pressure, diabetes), as most
// patients of their age do.
bool InReference(const ReferenceSubject& subject);

// A subject's figure of a condition: the mean over its trials of the
// measure (a key of ReferenceMeasures), as the patient's is; none without
// trials of the condition.
std::optional<double> SubjectFigure(const ReferenceSubject& subject, StandingCondition condition,
                                    QStringView measure);

// Least squares of y in a polynomial of (age - CentreAge), CentreAge being
// the mean age.
struct AgeFit
{
    double CentreAge = 0.0;
    std::vector<double> Coefficients; // constant, linear, quadratic...
    double ResidualSum = 0.0;         // sum of squared residuals
    double ResidualSd = 0.0;          // sqrt(ResidualSum / (n - degree - 1))
    int Points = 0;
};
struct AgePoint
{
    double Age = 0.0;
    double Value = 0.0;
};
// None with fewer points than degree + 3, or ages that cannot carry the
// degree.
std::optional<AgeFit> FitInAge(std::span<const AgePoint> points, int degree);

// The within-subject spread of repeated figures: the pooled standard
// deviation of each group around its own mean (groups of one count for
// nothing); 0 without any group of two.
double PooledWithinSd(const std::vector<std::vector<double>>& groups);
