#include "SwayOutcomes.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

const std::array<SwayOutcomeField, 9> Fields{{
    {"duration", QT_TRANSLATE_NOOP("SwayOutcomes", "Duration"), SwayPower::Seconds,
     &SwayOutcomes::DurationS},
    {"path_length", QT_TRANSLATE_NOOP("SwayOutcomes", "Path length"), SwayPower::Length,
     &SwayOutcomes::PathLength},
    {"mean_velocity", QT_TRANSLATE_NOOP("SwayOutcomes", "Mean velocity"),
     SwayPower::LengthPerSecond, &SwayOutcomes::MeanVelocity},
    {"mean_distance", QT_TRANSLATE_NOOP("SwayOutcomes", "Mean distance"), SwayPower::Length,
     &SwayOutcomes::MeanDistance},
    {"rms_ml", QT_TRANSLATE_NOOP("SwayOutcomes", "RMS distance ML"), SwayPower::Length,
     &SwayOutcomes::RmsMl},
    {"rms_ap", QT_TRANSLATE_NOOP("SwayOutcomes", "RMS distance AP"), SwayPower::Length,
     &SwayOutcomes::RmsAp},
    {"range_ml", QT_TRANSLATE_NOOP("SwayOutcomes", "Range ML"), SwayPower::Length,
     &SwayOutcomes::RangeMl},
    {"range_ap", QT_TRANSLATE_NOOP("SwayOutcomes", "Range AP"), SwayPower::Length,
     &SwayOutcomes::RangeAp},
    {"ellipse_area", QT_TRANSLATE_NOOP("SwayOutcomes", "95 % ellipse area"), SwayPower::Area,
     &SwayOutcomes::EllipseArea},
}};

} // namespace

const char* const SwaySampleCountCaption = QT_TRANSLATE_NOOP("SwayOutcomes", "Samples");

std::span<const SwayOutcomeField> SwayOutcomeFields()
{
    return Fields;
}

QString SwayLengthUnit(bool centimetres)
{
    return SwayUnit({"", "", SwayPower::Length, &SwayOutcomes::PathLength}, centimetres);
}

QString SwayFormatValue(double value)
{
    const double size = std::abs(value);
    return QLocale().toString(value, 'f', size >= 100 ? 1 : size >= 10 ? 2 : 3);
}

bool SwayHasLength(const SwayOutcomeField& field)
{
    return field.LengthPower == SwayPower::Length || field.LengthPower == SwayPower::Area ||
           field.LengthPower == SwayPower::LengthPerSecond;
}

QString SwayUnit(const SwayOutcomeField& field, bool centimetres)
{
    const char* unit = "";
    switch (field.LengthPower) {
    case SwayPower::Length:
        unit = centimetres ? QT_TRANSLATE_NOOP("SwayOutcomes", "cm")
                           : QT_TRANSLATE_NOOP("SwayOutcomes", "units");
        break;
    case SwayPower::Area:
        unit = centimetres ? QT_TRANSLATE_NOOP("SwayOutcomes", "cm²")
                           : QT_TRANSLATE_NOOP("SwayOutcomes", "units²");
        break;
    case SwayPower::LengthPerSecond:
        unit = centimetres ? QT_TRANSLATE_NOOP("SwayOutcomes", "cm/s")
                           : QT_TRANSLATE_NOOP("SwayOutcomes", "units/s");
        break;
    case SwayPower::Seconds:
        unit = QT_TRANSLATE_NOOP("SwayOutcomes", "s");
        break;
    default:
        return QString();
    }
    return QCoreApplication::translate("SwayOutcomes", unit);
}

// Every sum runs over deviations from a centre near the data (first the
// first sample, then the mean): the platform reports positions around the
// plate's centre, 24 units away from zero, while a steady patient sways by a
// few hundredths of that, and sums of raw squares would lose those digits.
SwayOutcomes ComputeSwayOutcomes(const SwayTrace& trace, double cmPerUnit)
{
    SwayOutcomes out;
    out.SampleCount = int(trace.size());
    out.Centimetres = std::isfinite(cmPerUnit) && cmPerUnit > 0;
    if (trace.size() < 2)
        return out;
    const double scale = out.Centimetres ? cmPerUnit : 1.0;
    const double n = double(trace.size());

    const double x0 = trace.front().X;
    const double y0 = trace.front().Y;
    double sumX = 0, sumY = 0;
    double minX = x0, maxX = x0, minY = y0, maxY = y0;
    double path = 0;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const double x = trace[i].X, y = trace[i].Y;
        sumX += x - x0;
        sumY += y - y0;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        if (i > 0)
            path += std::hypot(x - double(trace[i - 1].X), y - double(trace[i - 1].Y));
    }
    const double meanX = x0 + sumX / n;
    const double meanY = y0 + sumY / n;

    double sxx = 0, syy = 0, sxy = 0, distance = 0;
    for (const SwaySample& sample : trace) {
        const double dx = double(sample.X) - meanX;
        const double dy = double(sample.Y) - meanY;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
        distance += std::hypot(dx, dy);
    }

    // Times are 32-bit milliseconds; their difference may not be.
    out.DurationS = double(std::int64_t(trace.back().TimeMs) - trace.front().TimeMs) / 1000.0;
    out.PathLength = path * scale;
    out.MeanVelocity = out.DurationS > 0 ? out.PathLength / out.DurationS : 0.0;
    out.MeanDistance = distance / n * scale;
    // RMS: the root of the mean square deviation over all n samples.
    out.RmsMl = std::sqrt(sxx / n) * scale;
    out.RmsAp = std::sqrt(syy / n) * scale;
    out.RangeMl = (maxX - minX) * scale;
    out.RangeAp = (maxY - minY) * scale;
    out.MeanX = meanX * scale;
    out.MeanY = meanY * scale;

    // The ellipse is that of the sample covariance, divided by n - 1: the
    // trial is a sample of the patient's sway, and the 95 % prediction region
    // estimated from it uses the unbiased estimate.
    const double square = scale * scale;
    const double cxx = sxx / (n - 1) * square;
    const double cyy = syy / (n - 1) * square;
    const double cxy = sxy / (n - 1) * square;
    double det = cxx * cyy - cxy * cxy;
    // A trace on a line (or a single point) has a determinant of zero, but
    // rounding in the sums leaves a residue of either sign, of the order of
    // n rounding errors of the product; below that the ellipse is flat.
    if (det <= double(trace.size() + 8) * std::numeric_limits<double>::epsilon() * cxx * cyy)
        det = 0;
    const double half = (cxx + cyy) / 2;
    const double major = half + std::hypot((cxx - cyy) / 2, cxy);
    // The smaller eigenvalue from the determinant, not as half - hypot(...),
    // which cancels for a long thin ellipse.
    const double minor = major > 0 ? det / major : 0.0;
    out.EllipseArea = std::numbers::pi * SwayChi2_95_2df * std::sqrt(det);
    out.SemiMajor = std::sqrt(SwayChi2_95_2df * major);
    out.SemiMinor = std::sqrt(SwayChi2_95_2df * minor);
    // Half the angle of (cxx - cyy, 2 cxy), in (-pi/2, pi/2]; without a
    // correlation, the axis of the larger variance (a circle: the X axis).
    if (cxy == 0)
        out.AngleRad = cxx >= cyy ? 0.0 : std::numbers::pi / 2;
    else
        out.AngleRad = 0.5 * std::atan2(2 * cxy, cxx - cyy);
    return out;
}

QList<QPointF> SwayEllipseOutline(const SwayOutcomes& outcomes, int segments)
{
    segments = std::max(segments, 4);
    QList<QPointF> points;
    points.reserve(segments + 1);
    const double c = std::cos(outcomes.AngleRad), s = std::sin(outcomes.AngleRad);
    for (int k = 0; k <= segments; ++k) {
        // The last point is the first again, exactly, so the outline closes.
        const double t = 2 * std::numbers::pi * (k % segments) / segments;
        const double u = outcomes.SemiMajor * std::cos(t);
        const double v = outcomes.SemiMinor * std::sin(t);
        points.append(QPointF(outcomes.MeanX + u * c - v * s, outcomes.MeanY + u * s + v * c));
    }
    return points;
}
