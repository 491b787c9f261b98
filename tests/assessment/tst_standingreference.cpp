// The reference ranges of the standing test: the shipped file is what the
// derivation gives from the repository's table; the derivation on a small
// table whose answer is known; where a figure lies among the reference's
// subjects; and the verdict on a change.

#include "StandingAnalysis.h"
#include "StandingRecordings.h"
#include "StandingReference.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <cmath>
#include <functional>

namespace {

// Reads the JSON reference at the path fixed at build time. qFatal ends the whole run if the file
// cannot be opened.
QByteArray shippedFile()
{
    QFile file(QStringLiteral(VELUNOR_REFERENCE_FILE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s cannot be read", VELUNOR_REFERENCE_FILE);
    return file.readAll();
}

// A linear search by key. qFatal ends the run when the key is absent, so the function never
// returns without a model.
const StandingReference::Model& model(const StandingReference& reference, const QString& key)
{
    for (const StandingReference::Model& one : reference.Models()) {
        if (one.Key == key)
            return one;
    }
    qFatal("No model %s", qPrintable(key));
}

// The model's log-scale centre is a quadratic in age minus CentreAge. For example, CentreAge 40,
// Intercept 0.2, Slope 0.01 and Quadratic 0 give 0.2 + 0.01 × 10 = 0.3 at age 50.
double centre(const StandingReference::Model& model, double age)
{
    const double offset = age - model.CentreAge;
    return model.Intercept + model.Slope * offset + model.Quadratic * offset * offset;
}

// A small table in the layout of the public one, whose reference is known
// in closed form. Four subjects without disability, two aged 20.5 and two
// aged 59.5; in every condition the logarithm of a subject's figure (the
// mean of its three trials) is
//     ln(figure) = Base[c] + Slope * age + Spread * sign(subject, c)
// where the signs, (+,-,+,-), (-,+,+,-), (+,-,-,+) and (-,+,-,+) in the
// order of the conditions, cancel within each age, so that the line is
// exactly Base + Slope * age; its residuals are all +-Spread, so its
// residual spread is Spread * sqrt(4 / (4 - 2)). Each subject's three trials are its
// figure times e^TrialSpread, e^-TrialSpread and 1, rescaled to keep the
// mean: their logarithms spread by exactly TrialSpread around their own
// mean. A fifth subject, with a disability, sways a hundred times more and
// must be left out.
namespace Known {
// One base per condition, in StandingConditions order: eo-firm, ec-firm, eo-foam, ec-foam. The
// ratio rows in derivationOfAKnownTable_data index it in this order.
constexpr double Base[StandingConditionCount] = {-0.2, 0.1, 0.9, 1.3};
constexpr double AreaOffset = 1.5; // ln(area) = ln(velocity) + AreaOffset
constexpr double Slope = 0.01;
constexpr double Spread = 0.1;
constexpr double TrialSpread = 0.2;
// Subjects 0 to 3 form pairs at 20.5 and 59.5, whose mean is the centre age of 40 that the test
// expects.
constexpr double Ages[5] = {20.5, 20.5, 59.5, 59.5, 40.0};

// Rows are conditions and columns are subjects 0 to 3 only; logFigure never asks for subject 4.
double sign(int subject, StandingCondition condition)
{
    static const double signs[StandingConditionCount][4] = {
        {1, -1, 1, -1}, {-1, 1, 1, -1}, {1, -1, -1, 1}, {-1, 1, -1, 1}};
    return signs[int(condition)][subject];
}

// For example, subject 0 in eo-firm gives -0.2 + 0.01 × 20.5 + 0.1 = 0.105. The disabled subject
// gets no spread but ln 100, so in eo-firm it gives -0.2 + 0.4 + 4.605 = 4.805.
double logFigure(int subject, StandingCondition condition)
{
    const double disabled = subject == 4 ? std::log(100.0) : 0.0;
    return Base[int(condition)] + Slope * Ages[subject] +
           (subject < 4 ? Spread * sign(subject, condition) : 0.0) + disabled;
}

// Writes 5 subjects × 4 conditions × 3 trials = 60 CRLF-ended rows, T1 to T60. Figures use 17
// significant digits, so the derivation reads back the intended values.
QByteArray table()
{
    QByteArray text = "Trial\tSubject\tVision\tSurface\tAge\tIllness\tDisability\tCOParea\tCOPvelo\r\n";
    int trial = 0;
    for (int subject = 0; subject < 5; ++subject) {
        for (const StandingCondition condition : StandingConditions) {
            const double figure = std::exp(logFigure(subject, condition));
            // 1 + e^0.2 + e^-0.2 ≈ 1 + 1.2214 + 0.8187 = 3.0401, so unit ≈ 0.9868 × figure, and
            // the three trials' arithmetic mean is the figure.
            const double unit = figure * 3 / (1 + std::exp(TrialSpread) + std::exp(-TrialSpread));
            for (const double factor : {std::exp(TrialSpread), std::exp(-TrialSpread), 1.0}) {
                const double velocity = unit * factor;
                text += QStringLiteral("T%1\t%2\t%3\t%4\t%5\tYes\t%6\t%7\t%8\r\n")
                            .arg(++trial)
                            .arg(subject + 1)
                            .arg(QLatin1String(EyesClosed(condition) ? "Closed" : "Open"))
                            .arg(QLatin1String(OnFoam(condition) ? "Foam" : "Firm"))
                            .arg(Ages[subject])
                            .arg(QLatin1String(subject == 4 ? "Yes" : "No"))
                            .arg(velocity * std::exp(AreaOffset), 0, 'g', 17)
                            .arg(velocity, 0, 'g', 17)
                            .toLatin1();
            }
        }
    }
    return text;
}
} // namespace Known

} // namespace

class TestStandingReference : public QObject
{
    Q_OBJECT

private slots:
    void shippedFileIsTheDerivation();
    void derivationOfAKnownTable_data();
    void derivationOfAKnownTable();
    void unusableTable_data();
    void unusableTable();
    void unusableFile_data();
    void unusableFile();

    void centreOfTheModel_data();
    void centreOfTheModel();
    void largerFigureNeverSmallerZ_data();
    void largerFigureNeverSmallerZ();
    void noScore_data();
    void noScore();

    void verdicts_data();
    void verdicts();
    void compareAssessments();
};

// ToJson must match the committed file byte for byte. A change in the JSON's formatting or order
// fails here just as a change in the figures does.
void TestStandingReference::shippedFileIsTheDerivation()
{
    QString error;
    const std::optional<StandingReference> derived =
        StandingReference::Derive(StandingRecordings::referenceTable(), &error);
    QVERIFY2(derived, qPrintable(error));
    const QByteArray file = shippedFile();
    const char* rerun =
        "assessment/reference/standing_reference.json is not what the derivation gives from "
        "assessment/reference/bds/BDSinfoCOP.txt: rerun derive-reference "
        "(cmake --build build --target update_standing_reference) and commit the file";
    QVERIFY2(derived->ToJson() == file, rerun);
    const std::optional<StandingReference> read = StandingReference::FromJson(file, &error);
    QVERIFY2(read, qPrintable(error));
    // The file parsed back, and the resource copy behind Shipped(), must both equal the
    // derivation.
    QVERIFY2(*read == *derived, rerun);
    // The program reads the same file, from its resources.
    QVERIFY2(StandingReference::Shipped() == *derived, rerun);

    // What the method document says of it.
    QCOMPARE(derived->MinAge(), 18.0);
    QCOMPARE(derived->MaxAge(), 86.0);
    QCOMPARE(model(*derived, QStringLiteral("eo-firm/mean_velocity")).Subjects, 147);
    // One model per measure for each condition and for each ratio, hence (conditions + ratios) ×
    // measures.
    QCOMPARE(derived->Models().size(),
             qsizetype((StandingConditionCount + StandingRatios().size()) *
                       ReferencedMeasures().size()));
}

// The intercept at age 40 is Base + 0.01 × 40. For example, eo-firm gives -0.2 + 0.4 = 0.2 for
// velocity, and its area adds 1.5 for 1.7.
void TestStandingReference::derivationOfAKnownTable_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("intercept"); // at the centre age, 40
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("residualSd");
    QTest::addColumn<double>("sem");

    // Four residuals of ±0.1 give a sum of squares of 0.04. Over 4 - 2 degrees of freedom that is
    // 0.02, whose square root is 0.1414 = 0.1 × √2.
    const double lineSd = Known::Spread * std::sqrt(2.0);
    for (const StandingCondition condition : StandingConditions) {
        const double base = Known::Base[int(condition)] + Known::Slope * 40;
        const QString key = QLatin1String(StandingConditionKey(condition));
        QTest::addRow("%s velocity", StandingConditionKey(condition))
            << key + QStringLiteral("/mean_velocity") << base << Known::Slope << lineSd
            << Known::TrialSpread;
        QTest::addRow("%s area", StandingConditionKey(condition))
            << key + QStringLiteral("/ellipse_area") << base + Known::AreaOffset << Known::Slope
            << lineSd << Known::TrialSpread;
    }
    // Ratios: the bases' difference, no slope; the signs of the two
    // conditions differ by (-2, 2, 0, 0) or (0, 0, -2, 2) times Spread, a
    // residual spread of sqrt(8 / 2) * Spread.
    QTest::newRow("romberg-firm velocity")
        << QStringLiteral("romberg-firm/mean_velocity") << Known::Base[1] - Known::Base[0] << 0.0
        << 2 * Known::Spread << 0.0;
    QTest::newRow("foam-firm area") << QStringLiteral("foam-firm/ellipse_area")
                                    << Known::Base[2] - Known::Base[0] << 0.0
                                    << 2 * Known::Spread << 0.0;
    QTest::newRow("romberg-foam area") << QStringLiteral("romberg-foam/ellipse_area")
                                       << Known::Base[3] - Known::Base[2] << 0.0
                                       << 2 * Known::Spread << 0.0;
}

void TestStandingReference::derivationOfAKnownTable()
{
    QFETCH(QString, key);
    QFETCH(double, intercept);
    QFETCH(double, slope);
    QFETCH(double, residualSd);
    QFETCH(double, sem);

    QString error;
    const std::optional<StandingReference> derived =
        StandingReference::Derive(Known::table(), &error);
    QVERIFY2(derived, qPrintable(error));
    // Whole years around the subjects' ages.
    QCOMPARE(derived->MinAge(), 20.0);
    QCOMPARE(derived->MaxAge(), 60.0);

    const StandingReference::Model& found = model(*derived, key);
    QCOMPARE(found.Subjects, 4); // not the subject with a disability
    QCOMPARE(found.CentreAge, 40.0);
    // An absolute tolerance on the log scale; the 17-digit table leaves only parsing and fitting
    // rounding.
    const double tolerance = 1e-8;
    QVERIFY2(std::abs(found.Intercept - intercept) < tolerance,
             qPrintable(QStringLiteral("intercept %1").arg(found.Intercept)));
    QVERIFY2(std::abs(found.Slope - slope) < tolerance,
             qPrintable(QStringLiteral("slope %1").arg(found.Slope)));
    QCOMPARE(found.Quadratic, 0.0);
    QVERIFY2(std::abs(found.ResidualSd - residualSd) < tolerance,
             qPrintable(QStringLiteral("residual sd %1").arg(found.ResidualSd)));
    QVERIFY2(std::abs(found.Sem - sem) < tolerance,
             qPrintable(QStringLiteral("SEM %1").arg(found.Sem)));
    // With sem 0.2, the minimal detectable change is 1.96 × 1.4142 × 0.2 ≈ 0.554 on the log scale.
    QVERIFY(std::abs(found.Mdc95 - 1.96 * std::sqrt(2.0) * sem) < tolerance);

    // What it writes reads back the same.
    const std::optional<StandingReference> read =
        StandingReference::FromJson(derived->ToJson(), &error);
    QVERIFY2(read, qPrintable(error));
    QVERIFY(*read == *derived);
}

// Each row breaks the good table in one way and gives a fragment the error must contain.
void TestStandingReference::unusableTable_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("reason");

    const QByteArray good = Known::table();
    QTest::newRow("empty") << QByteArray() << QStringLiteral("empty");
    QTest::newRow("no velocity column")
        << QByteArray(good).replace("COPvelo", "COPspeed") << QStringLiteral("COPvelo");
    QTest::newRow("an age that is no number")
        << QByteArray(good).replace("\t20.5\t", "\tabc\t") << QStringLiteral("line 2");
    // The first trial's cells, with one of them changed.
    const auto firstTrialWith = [&](int column, const QByteArray& value) {
        QList<QByteArray> lines = good.split('\n');
        QList<QByteArray> cells = lines[1].split('\t');
        cells[column] = value;
        lines[1] = cells.join('\t');
        return lines.join('\n');
    };
    // Column 7 is COParea; a zero area must be refused.
    QTest::newRow("a zero area") << firstTrialWith(7, "0") << QStringLiteral("line 2");
    QTest::newRow("a velocity that is no number")
        << firstTrialWith(8, "fast\r") << QStringLiteral("line 2");
    // Subject 1's first trial says 21 while its other rows say 20.5.
    QTest::newRow("a subject of two ages")
        << firstTrialWith(4, "21") << QStringLiteral("another age");
    // Every firm row becomes "Grass"; the header contains no "Firm".
    QTest::newRow("an unknown surface")
        << QByteArray(good).replace("Firm", "Grass") << QStringLiteral("condition");
    // Appends a row with three cells where the header has nine.
    QTest::newRow("a row cut short") << good + "T99\t1\tOpen\r\n" << QStringLiteral("cells");
    // Each "No" in the Disability column lies between tabs, so every subject becomes disabled and
    // none is left to fit.
    QTest::newRow("every subject disabled")
        << QByteArray(good).replace("\tNo\t", "\tYes\t") << QStringLiteral("disability");
}

void TestStandingReference::unusableTable()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, reason);
    QString error;
    QVERIFY(!StandingReference::Derive(table, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// Each row edits a copy of the shipped JSON. changedModel takes one entry out of "models", edits
// it and writes the array back, since QJsonObject and QJsonArray values are copies.
void TestStandingReference::unusableFile_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");

    const QJsonObject shipped = QJsonDocument::fromJson(shippedFile()).object();
    const auto changed = [&](const std::function<void(QJsonObject&)>& change) {
        QJsonObject root = shipped;
        change(root);
        return QJsonDocument(root).toJson();
    };
    const auto changedModel = [&](int index, const std::function<void(QJsonObject&)>& change) {
        return changed([&](QJsonObject& root) {
            QJsonArray models = root.value(QLatin1String("models")).toArray();
            QJsonObject one = models[index].toObject();
            change(one);
            models[index] = one;
            root.insert(QLatin1String("models"), models);
        });
    };

    // The empty reason matches any message; unusableFile separately requires the error to be
    // non-empty.
    QTest::newRow("not JSON") << QByteArray("t_s,x_cm,y_cm\n") << QString();
    QTest::newRow("another format")
        << changed([](QJsonObject& root) { root.insert(QLatin1String("format"), 2); })
        << QStringLiteral("format");
    QTest::newRow("no age range")
        << changed([](QJsonObject& root) { root.insert(QLatin1String("max_age"), 10); })
        << QStringLiteral("ages");
    // The removed entry must be reported by its key, so the shipped file's fourth model is
    // ec-firm/ellipse_area. Reordering ToJson's models changes the key this row expects.
    QTest::newRow("a model missing") << changed([](QJsonObject& root) {
        QJsonArray models = root.value(QLatin1String("models")).toArray();
        models.removeAt(3);
        root.insert(QLatin1String("models"), models);
    }) << QStringLiteral("ec-firm/ellipse_area");
    QTest::newRow("a model twice") << changed([](QJsonObject& root) {
        QJsonArray models = root.value(QLatin1String("models")).toArray();
        models.append(models[0]);
        root.insert(QLatin1String("models"), models);
    }) << QStringLiteral("twice");
    QTest::newRow("no residual spread")
        << changedModel(0, [](QJsonObject& one) { one.insert(QLatin1String("residual_sd"), 0); })
        << QStringLiteral("spread");
    QTest::newRow("a slope that is text")
        << changedModel(1, [](QJsonObject& one) { one.insert(QLatin1String("slope"), "0.1"); })
        << QStringLiteral("slope");
    QTest::newRow("half a subject")
        << changedModel(2, [](QJsonObject& one) { one.insert(QLatin1String("subjects"), 14.5); })
        << QStringLiteral("subjects");
    QTest::newRow("a condition without measurement error")
        << changedModel(2, [](QJsonObject& one) { one.insert(QLatin1String("mdc95"), 0); })
        << QStringLiteral("measurement error");
}

void TestStandingReference::unusableFile()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    QString error;
    QVERIFY(!StandingReference::FromJson(json, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// Every model of the shipped reference, conditions and ratios.
void TestStandingReference::centreOfTheModel_data()
{
    QTest::addColumn<QString>("key");
    // One data row per model of the shipped reference, named by its key.
    for (const StandingReference::Model& one : StandingReference::Shipped().Models())
        QTest::newRow(qPrintable(one.Key)) << one.Key;
}

void TestStandingReference::centreOfTheModel()
{
    QFETCH(QString, key);
    const StandingReference& reference = StandingReference::Shipped();
    const StandingReference::Model& found = model(reference, key);
    // A key is "subject/measure". The first part is a condition key, or, when
    // StandingConditionFromKey does not parse it, a ratio name scored through ScoreRatio.
    const QString subject = key.section(QLatin1Char('/'), 0, 0);
    const QString measure = key.section(QLatin1Char('/'), 1);
    const auto score = [&](double age, double value) {
        const std::optional<StandingCondition> condition = StandingConditionFromKey(subject);
        return condition ? reference.Score(*condition, measure, age, value)
                         : reference.ScoreRatio(subject, measure, age, value);
    };

    // A subject at the model's centre: the middle of the healthy adults.
    const double median = std::exp(found.Intercept);
    const std::optional<ReferenceScore> middle = score(found.CentreAge, median);
    QVERIFY(middle);
    QVERIFY2(std::abs(middle->Z) < 1e-12, qPrintable(QString::number(middle->Z)));
    QVERIFY(std::abs(middle->Percentile - 50) < 1e-9);
    QVERIFY(!middle->Outside);
    QVERIFY(std::abs(middle->Median / median - 1) < 1e-12);
    QVERIFY(middle->Low < median && median < middle->High);

    // The range's ends are 1.96 residual spreads away, at any covered age.
    for (const double age : {reference.MinAge(), 50.0, reference.MaxAge()}) {
        // The value 1.0 only serves to read the median and range, which depend on age alone.
        const std::optional<ReferenceScore> at = score(age, 1.0);
        QVERIFY(at);
        QVERIFY(std::abs(std::log(at->Median) - centre(found, age)) < 1e-12);
        // High = Median × e^(1.96 × ResidualSd). For example, ResidualSd 0.3 gives High / Median =
        // e^0.588 ≈ 1.80.
        QVERIFY(std::abs(std::log(at->High / at->Median) - 1.96 * found.ResidualSd) < 1e-12);
        QVERIFY(std::abs(std::log(at->Median / at->Low) - 1.96 * found.ResidualSd) < 1e-12);
        // A value 0.1 % beyond either end must be Outside, with a percentile above 97.5 or below
        // 2.5; just inside must not be.
        const std::optional<ReferenceScore> high = score(age, at->High * 1.001);
        const std::optional<ReferenceScore> inside = score(age, at->High * 0.999);
        const std::optional<ReferenceScore> low = score(age, at->Low * 0.999);
        QVERIFY(high && high->Outside && high->Percentile > 97.5);
        QVERIFY(inside && !inside->Outside);
        QVERIFY(low && low->Outside && low->Percentile < 2.5);
    }
}

void TestStandingReference::largerFigureNeverSmallerZ_data()
{
    QTest::addColumn<double>("age");
    // Both ends of the covered range, 18 and 86, and a non-whole age.
    for (const double age : {18.0, 25.0, 46.6, 50.0, 75.0, 86.0})
        QTest::addRow("%g years", age) << age;
}

// For every condition and measure, z rises strictly from 1e-6 up to 1e9. The percentile never
// falls and stays within 0 to 100, even at these extremes.
void TestStandingReference::largerFigureNeverSmallerZ()
{
    QFETCH(double, age);
    const StandingReference& reference = StandingReference::Shipped();
    const QList<double> values{1e-6, 0.01, 0.2, 0.5, 0.9, 1.0, 1.1, 2.0,
                               5.0,  12.0, 40.0, 150.0, 1e4, 1e9};
    for (const StandingCondition condition : StandingConditions) {
        for (const char* measure : ReferencedMeasures()) {
            // Starting at -HUGE_VAL and -1 lets the first value always pass.
            double lastZ = -HUGE_VAL;
            double lastPercentile = -1;
            for (const double value : values) {
                const std::optional<ReferenceScore> score =
                    reference.Score(condition, QString::fromLatin1(measure), age, value);
                QVERIFY(score);
                QVERIFY2(score->Z > lastZ, qPrintable(QStringLiteral("%1 %2 at %3")
                                                           .arg(QLatin1String(StandingConditionKey(condition)),
                                                                QLatin1String(measure))
                                                           .arg(value)));
                QVERIFY(score->Percentile >= lastPercentile);
                QVERIFY(score->Percentile >= 0 && score->Percentile <= 100);
                lastZ = score->Z;
                lastPercentile = score->Percentile;
            }
        }
    }
}

void TestStandingReference::noScore_data()
{
    QTest::addColumn<double>("age");
    QTest::addColumn<QString>("measure");
    QTest::addColumn<double>("value");

    const QString velocity = QLatin1String(ReferenceMeasures::MeanVelocity);
    // 17.9 and 86.1 lie just outside the 18 to 86 range that shippedFileIsTheDerivation expects.
    QTest::newRow("younger than the reference") << 17.9 << velocity << 1.0;
    QTest::newRow("older than the reference") << 86.1 << velocity << 1.0;
    QTest::newRow("age not a number") << std::nan("") << velocity << 1.0;
    QTest::newRow("zero") << 40.0 << velocity << 0.0;
    QTest::newRow("negative") << 40.0 << velocity << -1.0;
    QTest::newRow("infinite") << 40.0 << velocity << HUGE_VAL;
    QTest::newRow("not a number") << 40.0 << velocity << std::nan("");
    QTest::newRow("a measure without reference") << 40.0 << QStringLiteral("path_length") << 30.0;
}

void TestStandingReference::noScore()
{
    QFETCH(double, age);
    QFETCH(QString, measure);
    QFETCH(double, value);
    const StandingReference& reference = StandingReference::Shipped();
    // Each case must give no score, both for a condition and for the romberg-firm ratio.
    QVERIFY(!reference.Score(StandingCondition::EyesOpenFirm, measure, age, value));
    QVERIFY(!reference.ScoreRatio(QStringLiteral("romberg-firm"), measure, age, value));
    const QString velocity = QString::fromLatin1(ReferenceMeasures::MeanVelocity);
    // Both ends of the covered ages are in.
    QVERIFY(reference.Score(StandingCondition::EyesOpenFirm, velocity, 18.0, 1.0));
    QVERIFY(reference.Score(StandingCondition::EyesOpenFirm, velocity, 86.0, 1.0));
    QVERIFY(!reference.ScoreRatio(QStringLiteral("no-such-ratio"), velocity,
                                  40.0, 1.0));
}

void TestStandingReference::verdicts_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("measure");
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");
    // -1 stands for Compare returning no verdict.
    QTest::addColumn<int>("verdict"); // -1: none

    const auto row = [](const char* name, const char* condition, const char* measure,
                        double before, double after, int verdict) {
        QTest::newRow(name) << QString::fromLatin1(condition) << QString::fromLatin1(measure)
                            << before << after << verdict;
    };
    const int better = int(ChangeVerdict::RealImprovement);
    const int worse = int(ChangeVerdict::RealWorsening);
    const int within = int(ChangeVerdict::WithinVariation);
    // The shipped minimal detectable changes: eyes open firm velocity 0.40
    // on the log scale (x0.67 or x1.50), its area 0.96 (x0.38 or x2.61),
    // eyes open foam velocity 0.25 (x0.78 or x1.29).
    row("velocity doubled", "eo-firm", "mean_velocity", 1.0, 2.0, worse);
    row("velocity halved", "eo-firm", "mean_velocity", 2.0, 1.0, better);
    row("velocity up a third", "eo-firm", "mean_velocity", 0.9, 1.2, within);
    row("velocity down a quarter", "eo-firm", "mean_velocity", 1.2, 0.9, within);
    row("velocity unchanged", "eo-firm", "mean_velocity", 1.2, 1.2, within);
    // ln 2 = 0.69 is under the area's 0.96, so doubling is within; tripling is ln 3 = 1.10, beyond
    // it.
    row("area doubled: within its wider variation", "eo-firm", "ellipse_area", 2.0, 4.0, within);
    row("area tripled", "eo-firm", "ellipse_area", 2.0, 6.0, worse);
    row("area to a third", "eo-firm", "ellipse_area", 6.0, 2.0, better);
    // ln 1.4 = 0.34 exceeds 0.25, so worse; ln 0.75 = -0.29 lies beyond -0.25, so better.
    row("foam velocity up 40 %", "eo-foam", "mean_velocity", 2.5, 3.5, worse);
    row("foam velocity down 25 %", "eo-foam", "mean_velocity", 4.0, 3.0, better);
    row("before zero", "eo-firm", "mean_velocity", 0.0, 1.0, -1);
    row("after negative", "eo-firm", "mean_velocity", 1.0, -1.0, -1);
    row("after not a number", "eo-firm", "mean_velocity", 1.0, std::nan(""), -1);
    row("a measure without reference", "eo-firm", "path_length", 10.0, 100.0, -1);
}

void TestStandingReference::verdicts()
{
    QFETCH(QString, condition);
    QFETCH(QString, measure);
    QFETCH(double, before);
    QFETCH(double, after);
    QFETCH(int, verdict);
    const StandingReference& reference = StandingReference::Shipped();
    const std::optional<ChangeVerdict> found =
        reference.Compare(*StandingConditionFromKey(condition), measure, before, after);
    QCOMPARE(found ? int(*found) : -1, verdict);

    // Just beyond the minimal detectable change either way, and just within.
    const std::optional<double> mdc = reference.Mdc95(*StandingConditionFromKey(condition), measure);
    // Rows without a verdict, or measures without an MDC, skip the boundary probes.
    if (verdict < 0 || !mdc)
        return;
    const StandingCondition at = *StandingConditionFromKey(condition);
    // The MDC boundary is symmetric on the log scale: 0.1 % beyond it up is worsening, 0.1 %
    // beyond it down is improvement, and 0.1 % short of it either way is within variation.
    QCOMPARE(reference.Compare(at, measure, before, before * std::exp(*mdc * 1.001)),
             ChangeVerdict::RealWorsening);
    QCOMPARE(reference.Compare(at, measure, before, before * std::exp(*mdc * 0.999)),
             ChangeVerdict::WithinVariation);
    QCOMPARE(reference.Compare(at, measure, before, before * std::exp(-*mdc * 1.001)),
             ChangeVerdict::RealImprovement);
    QCOMPARE(reference.Compare(at, measure, before, before * std::exp(-*mdc * 0.999)),
             ChangeVerdict::WithinVariation);
}

// Two assessments of the same patient: one verdict a figure both have.
void TestStandingReference::compareAssessments()
{
    // Builds a trial from a real recording; CmPerUnit scales its trace by `scale`.
    const auto trial = [](StandingCondition condition, const char* file, double scale,
                          bool completed = true) {
        StandingTrial one;
        one.Condition = condition;
        one.Completed = completed;
        one.Samples = StandingRecordings::read(QString::fromLatin1(file));
        // A trace scaled down or up sways less or more by the same factor.
        one.CmPerUnit = scale;
        return one;
    };
    // Before: the young subject's firm trials at twice their size, eyes
    // closed on foam lost. After: the same trials as recorded, and the foam
    // condition done.
    const QList<StandingTrial> before{
        trial(StandingCondition::EyesOpenFirm, "bds02_young_eo_firm.csv", 2.0),
        trial(StandingCondition::EyesClosedFirm, "bds02_young_ec_firm.csv", 1.1),
        trial(StandingCondition::EyesClosedFoam, "bds02_young_ec_foam.csv", 1.0, false),
    };
    const QList<StandingTrial> after{
        trial(StandingCondition::EyesOpenFirm, "bds02_young_eo_firm.csv", 1.0),
        trial(StandingCondition::EyesClosedFirm, "bds02_young_ec_firm.csv", 1.0),
        trial(StandingCondition::EyesClosedFoam, "bds02_young_ec_foam.csv", 1.0),
    };
    // The ages 27.6 and 28.1 differ between the two analyses.
    const QList<MeasureChange> changes =
        CompareStanding(AnalyseStanding(before, 27.6), AnalyseStanding(after, 28.1));
    // Eyes open: the velocity halves, beyond its MDC (x0.67), and the area
    // falls to a quarter, beyond its x0.38. Eyes closed: ten per cent less,
    // within both. Eyes closed on foam was not completed before: no verdict.
    QCOMPARE(changes.size(), 4);
    QCOMPARE(changes[0].Condition, StandingCondition::EyesOpenFirm);
    QCOMPARE(changes[0].Measure, QLatin1String(ReferenceMeasures::MeanVelocity));
    // Velocity scales with the trace, so the ratio is exactly 2. Area scales with its square, 4,
    // checked with the looser 1e-6.
    QVERIFY(std::abs(changes[0].Before / changes[0].After - 2.0) < 1e-9);
    QCOMPARE(changes[0].Verdict, ChangeVerdict::RealImprovement);
    QCOMPARE(changes[1].Measure, QLatin1String(ReferenceMeasures::EllipseArea));
    QVERIFY(std::abs(changes[1].Before / changes[1].After - 4.0) < 1e-6);
    QCOMPARE(changes[1].Verdict, ChangeVerdict::RealImprovement);
    QCOMPARE(changes[2].Condition, StandingCondition::EyesClosedFirm);
    // At scale 1.1, velocity falls by a ratio of 1.1 (ln 0.095) and area by 1.21 (ln 0.19); both
    // are within variation.
    QCOMPARE(changes[2].Verdict, ChangeVerdict::WithinVariation);
    QCOMPARE(changes[3].Verdict, ChangeVerdict::WithinVariation);
}

QTEST_GUILESS_MAIN(TestStandingReference)
#include "tst_standingreference.moc"
