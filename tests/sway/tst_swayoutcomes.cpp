// The posturography outcomes against answers known in closed form, against
// an independent computation on two real recordings, and through a change
// of scale.

#include "SwayOutcomes.h"
#include "SwayTraces.h"

#include <QFile>
#include <QSet>
#include <QtTest>
#include <cmath>
#include <limits>
#include <numbers>

using Figures = QMap<QString, double>;
Q_DECLARE_METATYPE(SwayTrace)

namespace {

constexpr double chi2 = SwayChi2_95_2df;
constexpr double pi = std::numbers::pi;

// Every figure of `o` under its export key, the drawing's geometry included.
Figures figures(const SwayOutcomes& o)
{
    Figures all;
    all.insert(QString::fromLatin1(SwaySampleCountKey), o.SampleCount);
    for (const SwayOutcomeField& field : SwayOutcomeFields())
        all.insert(QString::fromLatin1(field.Key), o.*field.Value);
    all.insert(QStringLiteral("mean_x"), o.MeanX);
    all.insert(QStringLiteral("mean_y"), o.MeanY);
    all.insert(QStringLiteral("semi_major"), o.SemiMajor);
    all.insert(QStringLiteral("semi_minor"), o.SemiMinor);
    all.insert(QStringLiteral("angle_rad"), o.AngleRad);
    return all;
}

// Compares the figures `expected` names; `relative` of the expected value,
// and never tighter than `absolute`.
bool near(const Figures& actual, const Figures& expected, double relative, double absolute,
          QString* why)
{
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!actual.contains(it.key())) {
            *why = QStringLiteral("no figure %1").arg(it.key());
            return false;
        }
        const double a = actual[it.key()], e = it.value();
        double difference = std::abs(a - e);
        // An axis at +90 degrees is the axis at -90 degrees.
        if (it.key() == QLatin1String("angle_rad"))
            difference = std::min(difference, std::abs(difference - pi));
        if (!(difference <= std::max(absolute, relative * std::abs(e)))) {
            *why = QStringLiteral("%1: %2, expected %3")
                       .arg(it.key())
                       .arg(a, 0, 'g', 17)
                       .arg(e, 0, 'g', 17);
            return false;
        }
    }
    return true;
}

// Sum of cos^2 over whole turns is half the count, so the sample variance of
// a sampled ellipse's axis of semi-axis a is a^2/2 * m/(m - 1).
double sampledVariance(double a, int m)
{
    return a * a / 2 * m / (m - 1);
}

} // namespace

class TestSwayOutcomes : public QObject
{
    Q_OBJECT

private slots:
    void knownAnswers_data();
    void knownAnswers();
    void flatTracesHaveNoArea_data();
    void flatTracesHaveNoArea();
    void fewerThanTwoSamplesGiveZeros_data();
    void fewerThanTwoSamplesGiveZeros();
    void offsetMovesOnlyTheMean_data();
    void offsetMovesOnlyTheMean();
    void scaleMultipliesByPowerOfLength_data();
    void scaleMultipliesByPowerOfLength();
    void recordingsMatchReference_data();
    void recordingsMatchReference();
    void fieldsAndUnits_data();
    void fieldsAndUnits();
    void ellipseOutline();
};

void TestSwayOutcomes::knownAnswers_data()
{
    QTest::addColumn<SwayTrace>("trace");
    QTest::addColumn<double>("cmPerUnit");
    QTest::addColumn<Figures>("expected");
    QTest::addColumn<double>("tolerance");

    // Three turns of a circle of 5 units around the plate's centre, 40
    // samples a turn every 25 ms: one turn a second. The path is the sum of
    // the chords (2 pi r a turn as the sampling refines); every sample lies
    // at r from the mean.
    {
        const double r = 5;
        const int m = 120;
        const double chord = 2 * r * std::sin(pi / 40);
        const double var = sampledVariance(r, m);
        QTest::newRow("circle, sensor units") << SwayTraces::circle(24, 24, r, 40, 3) << 0.0
                                              << Figures{{"sample_count", m},
                                                         {"duration", (m - 1) * 0.025},
                                                         {"path_length", (m - 1) * chord},
                                                         {"mean_velocity", chord / 0.025},
                                                         {"mean_distance", r},
                                                         {"rms_ml", r / std::sqrt(2.0)},
                                                         {"rms_ap", r / std::sqrt(2.0)},
                                                         {"range_ml", 2 * r},
                                                         {"range_ap", 2 * r},
                                                         {"ellipse_area", pi * chi2 * var},
                                                         {"mean_x", 24},
                                                         {"mean_y", 24},
                                                         {"semi_major", std::sqrt(chi2 * var)},
                                                         {"semi_minor", std::sqrt(chi2 * var)}}
                                              << 1e-6;
        QVERIFY(std::abs((m - 1) * chord / 3 - 2 * pi * r) < 0.02 * 2 * pi * r);
    }
    // The same circle on a plate of 0.5 cm a unit.
    {
        const double r = 5, k = 0.5;
        const int m = 120;
        const double chord = 2 * r * std::sin(pi / 40);
        QTest::newRow("circle, centimetres")
            << SwayTraces::circle(24, 24, r, 40, 3) << k
            << Figures{{"path_length", k * (m - 1) * chord},
                       {"mean_velocity", k * chord / 0.025},
                       {"mean_distance", k * r},
                       {"rms_ml", k * r / std::sqrt(2.0)},
                       {"ellipse_area", k * k * pi * chi2 * sampledVariance(r, m)},
                       {"mean_x", k * 24}}
            << 1e-6;
    }
    // An ellipse of 3 by 1 tilted by 30 degrees: its axes and angle come
    // back from the covariance.
    {
        const double a = 3, b = 1, tilt = pi / 6;
        const int m = 2 * 64;
        const double c = std::cos(tilt), s = std::sin(tilt);
        QTest::newRow("tilted ellipse")
            << SwayTraces::ellipse(20, 28, a, b, tilt, 64, 2) << 0.0
            << Figures{{"rms_ml", std::sqrt((a * a * c * c + b * b * s * s) / 2)},
                       {"rms_ap", std::sqrt((a * a * s * s + b * b * c * c) / 2)},
                       {"ellipse_area", pi * chi2 * a * b / 2 * m / (m - 1)},
                       {"semi_major", std::sqrt(chi2 * sampledVariance(a, m))},
                       {"semi_minor", std::sqrt(chi2 * sampledVariance(b, m))},
                       {"angle_rad", tilt},
                       {"mean_x", 20},
                       {"mean_y", 28}}
            << 1e-6;
    }
    // The same ellipse tilted the other way: the angle keeps its sign.
    QTest::newRow("ellipse tilted by -60 degrees")
        << SwayTraces::ellipse(0, 0, 2, 1, -pi / 3, 64, 1) << 0.0
        << Figures{{"angle_rad", -pi / 3}, {"ellipse_area", pi * chi2 * 2 * 1 / 2 * 64 / 63}}
        << 1e-6;
    // An ellipse standing on the AP axis, without correlation.
    QTest::newRow("upright ellipse")
        << SwayTraces::ellipse(0, 0, 2, 1, pi / 2, 64, 1) << 0.0
        << Figures{{"angle_rad", pi / 2}, {"semi_major", std::sqrt(chi2 * sampledVariance(2, 64))}}
        << 1e-6;
    // Eleven samples on a line of slope 2: its length, ranges and spread
    // along the line, no area.
    {
        const double step = std::sqrt(1.25); // |(0.5, 1)|
        QTest::newRow("line") << SwayTraces::line(20, 30, 0.5f, 1.0f, 11) << 0.0
                              << Figures{{"sample_count", 11},
                                         {"duration", 0.2},
                                         {"path_length", 10 * step},
                                         {"mean_velocity", 10 * step / 0.2},
                                         {"mean_distance", 30.0 / 11 * step},
                                         {"rms_ml", 0.5 * std::sqrt(10.0)},
                                         {"rms_ap", std::sqrt(10.0)},
                                         {"range_ml", 5},
                                         {"range_ap", 10},
                                         {"ellipse_area", 0},
                                         {"semi_major", std::sqrt(chi2 * 1.25 * 11)},
                                         {"semi_minor", 0},
                                         {"angle_rad", std::atan(2.0)},
                                         {"mean_x", 22.5},
                                         {"mean_y", 35}}
                              << 1e-12;
    }
    // The same line a million units from the origin, still exact in float:
    // sums of raw squares would lose the spread to the offset's square.
    QTest::newRow("line far from the origin")
        << SwayTraces::line(1e6f, -2e6f, 1.0f, 2.0f, 11) << 0.0
        << Figures{{"rms_ml", std::sqrt(10.0)},
                   {"rms_ap", 2 * std::sqrt(10.0)},
                   {"semi_major", std::sqrt(chi2 * 5 * 11)},
                   {"mean_x", 1e6 + 5},
                   {"mean_y", -2e6 + 10}}
        << 1e-12;
    // A patient who does not move: every figure of sway is zero, the time
    // still runs.
    QTest::newRow("constant point")
        << SwayTrace(50, SwaySample{0, 24.25f, 23.5f}) << 0.5
        << Figures{{"sample_count", 50},  {"path_length", 0},  {"mean_velocity", 0},
                   {"mean_distance", 0},  {"rms_ml", 0},       {"rms_ap", 0},
                   {"range_ml", 0},       {"range_ap", 0},     {"ellipse_area", 0},
                   {"semi_major", 0},     {"semi_minor", 0},   {"angle_rad", 0},
                   {"mean_x", 24.25 / 2}, {"mean_y", 23.5 / 2}}
        << 0.0;
    // Times are those of the samples, not of their count: a recording that
    // starts late, with a gap.
    QTest::newRow("times from the samples")
        << SwayTrace{{1000, 0, 0}, {1020, 3, 4}, {1500, 3, 4}, {3000, 0, 0}} << 0.0
        << Figures{{"duration", 2.0}, {"path_length", 10}, {"mean_velocity", 5}} << 1e-12;
    // A trace of the same instant twice: no duration, no velocity.
    QTest::newRow("no duration") << SwayTrace{{40, 0, 0}, {40, 3, 4}} << 0.0
                                 << Figures{{"duration", 0},
                                            {"mean_velocity", 0},
                                            {"path_length", 5}}
                                 << 0.0;
}

void TestSwayOutcomes::knownAnswers()
{
    QFETCH(SwayTrace, trace);
    QFETCH(double, cmPerUnit);
    QFETCH(Figures, expected);
    QFETCH(double, tolerance);

    const SwayOutcomes outcomes = ComputeSwayOutcomes(trace, cmPerUnit);
    QString why;
    QVERIFY2(near(figures(outcomes), expected, tolerance, tolerance == 0 ? 0 : 1e-12, &why),
             qPrintable(why));
    QCOMPARE(outcomes.Centimetres, cmPerUnit > 0);
    const Figures all = figures(outcomes);
    for (auto [key, value] : all.asKeyValueRange())
        QVERIFY2(std::isfinite(value), qPrintable(key));
}

void TestSwayOutcomes::flatTracesHaveNoArea_data()
{
    QTest::addColumn<SwayTrace>("trace");

    QTest::newRow("constant point") << SwayTrace(10, SwaySample{0, 1.5f, -7.25f});
    QTest::newRow("two equal samples") << SwayTrace{{0, 24, 24}, {20, 24, 24}};
    QTest::newRow("along X") << SwayTraces::line(10, 24, 0.25f, 0, 200);
    QTest::newRow("along Y") << SwayTraces::line(24, 10, 0, 0.25f, 200);
    QTest::newRow("slope 4/3") << SwayTraces::line(0, 10, 3, 4, 1000);
    // Steps of a tenth are not exact in float: these samples lie on the line
    // only to the float's precision, as recorded ones do.
    QTest::newRow("slope 4/3, rounded") << SwayTraces::line(24, 24, 0.3f, 0.4f, 500);
    QTest::newRow("slope -2, rounded") << SwayTraces::line(7.1f, 40.3f, 0.01f, -0.02f, 3000);
    QTest::newRow("slope -1/3, off centre") << SwayTraces::line(30, 20, -0.75f, 0.25f, 97);
    QTest::newRow("back and forth")
        << SwayTrace{{0, 20, 20}, {20, 22, 23}, {40, 20, 20}, {60, 24, 26}, {80, 21, 21.5}};
}

// A flat ellipse is an area of 0, not rounding noise nor the NaN of the root
// of a slightly negative determinant.
void TestSwayOutcomes::flatTracesHaveNoArea()
{
    QFETCH(SwayTrace, trace);
    for (double scale : {0.0, 0.5}) {
        const SwayOutcomes outcomes = ComputeSwayOutcomes(trace, scale);
        // Exactly: QCOMPARE would take anything below 1e-12 for 0.
        QVERIFY2(outcomes.EllipseArea == 0.0, qPrintable(QString::number(outcomes.EllipseArea)));
        QVERIFY2(outcomes.SemiMinor == 0.0, qPrintable(QString::number(outcomes.SemiMinor)));
        const Figures all = figures(outcomes);
        for (auto [key, value] : all.asKeyValueRange())
            QVERIFY2(std::isfinite(value), qPrintable(key));
    }
}

void TestSwayOutcomes::fewerThanTwoSamplesGiveZeros_data()
{
    QTest::addColumn<SwayTrace>("trace");
    QTest::addColumn<double>("cmPerUnit");

    QTest::newRow("none, units") << SwayTrace{} << 0.0;
    QTest::newRow("none, cm") << SwayTrace{} << 0.5;
    QTest::newRow("one, units") << SwayTrace{{500, 24, 30}} << 0.0;
    QTest::newRow("one, cm") << SwayTrace{{500, 24, 30}} << 0.5;
}

void TestSwayOutcomes::fewerThanTwoSamplesGiveZeros()
{
    QFETCH(SwayTrace, trace);
    QFETCH(double, cmPerUnit);

    const SwayOutcomes outcomes = ComputeSwayOutcomes(trace, cmPerUnit);
    QCOMPARE(outcomes.SampleCount, int(trace.size()));
    QCOMPARE(outcomes.Centimetres, cmPerUnit > 0);
    Figures all = figures(outcomes);
    all.remove(QString::fromLatin1(SwaySampleCountKey));
    for (auto [key, value] : all.asKeyValueRange())
        QVERIFY2(value == 0.0, qPrintable(key));
}

void TestSwayOutcomes::offsetMovesOnlyTheMean_data()
{
    QTest::addColumn<double>("offset");
    QTest::newRow("plate centre") << 24.0;
    QTest::newRow("2^12") << 4096.0;
    QTest::newRow("2^17") << 131072.0;
    QTest::newRow("-2^17") << -131072.0;
}

// Where the plate puts its origin changes nothing but the mean. The walk
// moves by 64ths within +-8 units, so that every offset sample is still
// exact in float; the sums must not lose the sway to the offset's square.
void TestSwayOutcomes::offsetMovesOnlyTheMean()
{
    QFETCH(double, offset);
    SwayTrace walk, moved;
    std::uint32_t state = 12345;
    int x = 0, y = 0;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1664525u + 1013904223u;
        x = std::clamp(x + int(state >> 29) - 3, -512, 512);
        y = std::clamp(y + int((state >> 26) & 7) - 3, -512, 512);
        walk.push_back({i * 20, x / 64.0f, y / 64.0f});
        moved.push_back({i * 20, float(offset + x / 64.0), float(offset + y / 64.0)});
        QCOMPARE(double(moved.back().X), offset + x / 64.0);
    }
    Figures expected = figures(ComputeSwayOutcomes(walk, 0));
    QVERIFY(expected[QStringLiteral("ellipse_area")] > 1);
    expected[QStringLiteral("mean_x")] += offset;
    expected[QStringLiteral("mean_y")] += offset;
    // The mean itself holds the offset's digits, so a deviation from it is
    // good to about 1e-16 of the offset; sums of raw squares lose 1e-6.
    QString why;
    QVERIFY2(near(figures(ComputeSwayOutcomes(moved, 0)), expected, 1e-10, 1e-10, &why),
             qPrintable(why));
}

void TestSwayOutcomes::scaleMultipliesByPowerOfLength_data()
{
    QTest::addColumn<double>("k");
    QTest::newRow("0.5 cm a unit") << 0.5;
    QTest::newRow("2.5 cm a unit") << 2.5;
    QTest::newRow("0.0125 cm a unit") << 0.0125;
}

// Lengths scale by k, velocities by k, areas by k^2, times not at all: each
// field's LengthPower says which, so this also checks the table.
void TestSwayOutcomes::scaleMultipliesByPowerOfLength()
{
    QFETCH(double, k);
    const SwayTrace trace =
        SwayTraces::recording(SwayTraces::recordingPath("bds14_old_ec_foam.csv"));
    QVERIFY(trace.size() > 1000);
    const SwayOutcomes units = ComputeSwayOutcomes(trace, 0);
    const SwayOutcomes cm = ComputeSwayOutcomes(trace, k);
    QVERIFY(!units.Centimetres);
    QVERIFY(cm.Centimetres);
    QCOMPARE(cm.SampleCount, units.SampleCount);

    for (const SwayOutcomeField& field : SwayOutcomeFields()) {
        double factor = 1;
        switch (field.LengthPower) {
        case SwayPower::Length:
        case SwayPower::LengthPerSecond:
            factor = k;
            break;
        case SwayPower::Area:
            factor = k * k;
            break;
        default:
            break;
        }
        QVERIFY(units.*field.Value != 0);
        QVERIFY2(std::abs(cm.*field.Value - factor * (units.*field.Value)) <=
                     1e-12 * std::abs(factor * (units.*field.Value)),
                 field.Key);
    }
    QVERIFY(std::abs(cm.SemiMajor - k * units.SemiMajor) <= 1e-12 * k * units.SemiMajor);
    QVERIFY(std::abs(cm.SemiMinor - k * units.SemiMinor) <= 1e-12 * k * units.SemiMinor);
    QVERIFY(std::abs(cm.AngleRad - units.AngleRad) <= 1e-12);

    // No usable scale keeps the sensor units.
    for (double none : {-1.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()}) {
        const SwayOutcomes kept = ComputeSwayOutcomes(trace, none);
        QVERIFY(!kept.Centimetres);
        QCOMPARE(kept.PathLength, units.PathLength);
        QCOMPARE(kept.EllipseArea, units.EllipseArea);
    }
}

void TestSwayOutcomes::recordingsMatchReference_data()
{
    QTest::addColumn<QString>("recording");
    QTest::addColumn<Figures>("expected");

    // tests/sway/data/reference_outcomes.py wrote these from the recordings,
    // in Python with exact fractions.
    QFile file(QStringLiteral(VELUNOR_SWAY_TESTDATA "/reference_outcomes.csv"));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
    QMap<QString, Figures> byRecording;
    file.readLine();
    while (!file.atEnd()) {
        const QStringList cells = QString::fromUtf8(file.readLine()).trimmed().split(',');
        if (cells.size() == 3)
            byRecording[cells[0]].insert(cells[1], cells[2].toDouble());
    }
    QCOMPARE(byRecording.size(), 2);
    for (auto [name, expected] : byRecording.asKeyValueRange())
        QTest::newRow(qPrintable(name)) << name << expected;
}

void TestSwayOutcomes::recordingsMatchReference()
{
    QFETCH(QString, recording);
    QFETCH(Figures, expected);

    const SwayTrace trace = SwayTraces::recording(SwayTraces::recordingPath(qPrintable(recording)));
    const Figures actual = figures(ComputeSwayOutcomes(trace, 1.0));
    // The reference covers every figure the program exports.
    for (const QString& key : actual.keys())
        QVERIFY2(expected.contains(key), qPrintable(key));

    // The recordings are centred on their mean: those figures are near 0,
    // where only an absolute tolerance means anything.
    Figures centre, rest = expected;
    centre.insert(QStringLiteral("mean_x"), rest.take(QStringLiteral("mean_x")));
    centre.insert(QStringLiteral("mean_y"), rest.take(QStringLiteral("mean_y")));
    QString why;
    QVERIFY2(near(actual, rest, 1e-9, 0, &why), qPrintable(why));
    QVERIFY2(near(actual, centre, 0, 1e-12, &why), qPrintable(why));
}

void TestSwayOutcomes::fieldsAndUnits_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("cmUnit");
    QTest::addColumn<QString>("sensorUnit");

    const auto row = [](const char* key, const char* cm, const char* units) {
        QTest::newRow(key) << QString::fromUtf8(key) << QString::fromUtf8(cm)
                           << QString::fromUtf8(units);
    };
    row("duration", "s", "s");
    row("path_length", "cm", "units");
    row("mean_velocity", "cm/s", "units/s");
    row("mean_distance", "cm", "units");
    row("rms_ml", "cm", "units");
    row("rms_ap", "cm", "units");
    row("range_ml", "cm", "units");
    row("range_ap", "cm", "units");
    row("ellipse_area", "cm²", "units²");
}

void TestSwayOutcomes::fieldsAndUnits()
{
    QFETCH(QString, key);
    QFETCH(QString, cmUnit);
    QFETCH(QString, sensorUnit);

    QSet<QString> keys;
    const SwayOutcomeField* found = nullptr;
    for (const SwayOutcomeField& field : SwayOutcomeFields()) {
        QVERIFY2(!keys.contains(QLatin1String(field.Key)), field.Key);
        keys.insert(QLatin1String(field.Key));
        QVERIFY(field.Value != nullptr);
        QVERIFY(!QByteArray(field.Caption).isEmpty());
        if (key == QLatin1String(field.Key))
            found = &field;
    }
    QVERIFY2(found, qPrintable(key));
    QCOMPARE(SwayUnit(*found, true), cmUnit);
    QCOMPARE(SwayUnit(*found, false), sensorUnit);
}

void TestSwayOutcomes::ellipseOutline()
{
    const SwayOutcomes outcomes =
        ComputeSwayOutcomes(SwayTraces::ellipse(20, 28, 3, 1, pi / 6, 64, 2), 0.5);
    const QList<QPointF> outline = SwayEllipseOutline(outcomes, 36);
    QCOMPARE(outline.size(), 37);
    QCOMPARE(outline.first(), outline.last());
    // Every point lies on the ellipse: in its own axes, (u/a)^2 + (v/b)^2 = 1.
    const double c = std::cos(outcomes.AngleRad), s = std::sin(outcomes.AngleRad);
    for (const QPointF& p : outline) {
        const double dx = p.x() - outcomes.MeanX, dy = p.y() - outcomes.MeanY;
        const double u = dx * c + dy * s, v = -dx * s + dy * c;
        const double r = std::pow(u / outcomes.SemiMajor, 2) + std::pow(v / outcomes.SemiMinor, 2);
        QVERIFY(std::abs(r - 1) < 1e-9);
    }
    // Its first point is the end of the major axis.
    QVERIFY(std::abs(outline.first().x() - (outcomes.MeanX + outcomes.SemiMajor * c)) < 1e-9);
}

QTEST_GUILESS_MAIN(TestSwayOutcomes)
#include "tst_swayoutcomes.moc"
