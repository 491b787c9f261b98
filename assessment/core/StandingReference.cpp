/*
 * Loads, checks, derives and applies the age reference for standing sway. Derive reads the public
 * table and keeps the subjects without a disability. For each condition and each ratio it fits the
 * logarithm of each measure as a straight line in age, taking the within-subject spread of
 * repeated trials as the measurement error. ToJson writes the result; FromJson reads it back and
 * rejects a file that lacks a required model or spread. Shipped loads the bundled file once and
 * stops the program if it is unusable. Score and ScoreRatio place a value against the model at its
 * age, and Compare judges a change against the minimal detectable change.
 */
#include "StandingReference.h"

#include "ReferenceTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The two-sided 95 % quantile of the normal distribution, as the method
// document and the minimal detectable change state it.
constexpr double Z95 = 1.96;

// The two measures that every condition and ratio has a model for. Their order sets the order of
// measures in analyses and of models in the file.
const std::array<const char* const, 2> Measures{ReferenceMeasures::MeanVelocity,
                                               ReferenceMeasures::EllipseArea};

// Each ratio divides the figure of its first condition by that of its second. The descriptions are
// only marked for translation here.
const std::array<StandingRatio, 3> Ratios{{
    {"romberg-firm",
     QT_TRANSLATE_NOOP("Assessment", "Romberg quotient, firm surface (eyes closed / eyes open)"),
     StandingCondition::EyesClosedFirm, StandingCondition::EyesOpenFirm},
    {"foam-firm", QT_TRANSLATE_NOOP("Assessment", "Foam over firm surface, eyes open"),
     StandingCondition::EyesOpenFoam, StandingCondition::EyesOpenFirm},
    {"romberg-foam",
     QT_TRANSLATE_NOOP("Assessment", "Romberg quotient on foam (eyes closed / eyes open)"),
     StandingCondition::EyesClosedFoam, StandingCondition::EyesOpenFoam},
}};

// Keys read "<condition or ratio key>/<measure>", so condition keys and ratio keys share one set
// of names and must not coincide.
QString modelKey(const char* subject, QStringView measure)
{
    return QLatin1String(subject) + QLatin1Char('/') + measure.toString();
}

bool positive(double value)
{
    // Rejects NaN and infinities as well as zero and negatives, so the logarithms taken later are
    // finite.
    return std::isfinite(value) && value > 0;
}

// The file keeps ten significant digits, and the derivation rounds to
// them too: what it derives is then exactly what the file reads back, on
// any compiler, however the last bits of its sums fall.
double stored(double value)
{
    // For example, 0.123456789012 is stored as 0.1234567890.
    return QString::number(value, 'g', 10).toDouble();
}

double normalCdf(double z)
{
    // The standard normal cumulative distribution through erfc: z = 0 gives 0.5, and z = 1.96
    // gives about 0.975.
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// Field names of the file.
namespace Json {
constexpr auto Format = "format";
constexpr auto FormatName = "velunor-standing-reference-1";
constexpr auto Source = "source";
constexpr auto MinAge = "min_age";
constexpr auto MaxAge = "max_age";
constexpr auto Models = "models";
constexpr auto Key = "key";
constexpr auto CentreAge = "centre_age";
constexpr auto Intercept = "intercept";
constexpr auto Slope = "slope";
constexpr auto Quadratic = "quadratic";
constexpr auto ResidualSd = "residual_sd";
constexpr auto Subjects = "subjects";
constexpr auto Sem = "sem";
constexpr auto Mdc95 = "mdc95";
} // namespace Json

// ToJson writes this into every file; FromJson does not read it back.
constexpr auto SourceText =
    "Santos DA, Duarte M. (2016). A public data set of human balance evaluations. PeerJ "
    "4:e2648, table BDSinfoCOP.txt of github.com/BMClab/datasets, CC BY 4.0; derived by "
    "derive-reference as assessment/reference/METHOD.md describes";

// Every model a reference file must hold, in the order the derivation
// writes them.
QStringList requiredKeys()
{
    // Conditions come first, then ratios, each with both measures: four conditions and three
    // ratios with two measures give 8 + 6 = 14 keys.
    QStringList keys;
    for (const StandingCondition condition : StandingConditions) {
        for (const char* measure : Measures)
            keys << modelKey(StandingConditionKey(condition), QString::fromLatin1(measure));
    }
    for (const StandingRatio& ratio : Ratios) {
        for (const char* measure : Measures)
            keys << modelKey(ratio.Key, QString::fromLatin1(measure));
    }
    return keys;
}

bool isMeasure(QStringView measure)
{
    // Score, ScoreRatio, Sem and Mdc95 reject any other measure before they look a model up.
    for (const char* known : Measures) {
        if (measure == QLatin1String(known))
            return true;
    }
    return false;
}

std::optional<ReferenceScore> scoreOf(const StandingReference::Model* model, double age,
                                      double value)
{
    // A missing model or a value that is not positive gives no score, because the model works on
    // the logarithm of the figure.
    if (!model || !positive(value))
        return std::nullopt;
    // Centre is the expected logarithm at this age. For example, with ResidualSd 0.5 and
    // log(value) = centre + 1, Z = 2 and the percentile is about 97.7, and the figure is Outside
    // because 2 > 1.96.
    const double offset = age - model->CentreAge;
    const double centre = model->Intercept + model->Slope * offset + model->Quadratic * offset * offset;
    ReferenceScore score;
    score.Z = (std::log(value) - centre) / model->ResidualSd;
    // The clamp keeps the percentile within 0 to 100.
    score.Percentile = std::clamp(100.0 * normalCdf(score.Z), 0.0, 100.0);
    score.Outside = std::abs(score.Z) > Z95;
    // Median, Low and High are back on the figure's own scale. The band is symmetric in
    // logarithms, so it is lopsided around the median.
    score.Median = std::exp(centre);
    score.Low = std::exp(centre - Z95 * model->ResidualSd);
    score.High = std::exp(centre + Z95 * model->ResidualSd);
    return score;
}

} // namespace

std::span<const char* const> ReferencedMeasures()
{
    return Measures;
}

std::optional<double> MeasureValue(const SwayOutcomes& outcomes, QStringView measure)
{
    // Reads the field through a pointer to member. Any sway outcome key is accepted here, not only
    // the referenced ones.
    for (const SwayOutcomeField& field : SwayOutcomeFields()) {
        if (measure == QLatin1String(field.Key))
            return outcomes.*field.Value;
    }
    return std::nullopt;
}

std::span<const StandingRatio> StandingRatios()
{
    return Ratios;
}

const StandingRatio* FindStandingRatio(QStringView key)
{
    for (const StandingRatio& ratio : Ratios) {
        if (key == QLatin1String(ratio.Key))
            return &ratio;
    }
    return nullptr;
}

QString ChangeVerdictText(ChangeVerdict verdict)
{
    switch (verdict) {
    case ChangeVerdict::RealImprovement:
        return QCoreApplication::translate("Assessment", "real improvement");
    case ChangeVerdict::RealWorsening:
        return QCoreApplication::translate("Assessment", "real worsening");
    case ChangeVerdict::WithinVariation:
        // WithinVariation, and any value outside the enum, falls through to the final return.
        break;
    }
    return QCoreApplication::translate("Assessment", "within the test's variation");
}

const StandingReference& StandingReference::Shipped()
{
    // Initialised once on first use, which C++ makes thread-safe for a function-local static. The
    // error starts as a missing resource so that a failed open reports something.
    static const StandingReference shipped = [] {
        QFile file(QStringLiteral(":/assessment/standing_reference.json"));
        QString error = QStringLiteral("the resource is missing");
        std::optional<StandingReference> reference;
        if (file.open(QIODevice::ReadOnly))
            reference = FromJson(file.readAll(), &error);
        // The derivation test reads the same file: a build that ships a
        // broken one fails its tests before anyone runs it.
        if (!reference)
            qFatal("The shipped standing reference is unusable: %s", qPrintable(error));
        // qFatal does not return, so this line is reached only when there is a reference.
        return *reference;
    }();
    return shipped;
}

std::optional<StandingReference> StandingReference::FromJson(const QByteArray& json, QString* error)
{
    // Sets the reason only when a place for it is given. It returns nullopt, which converts to the
    // function's optional result.
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Invalid JSON gives a null document. A root that is an array passes this check, but object()
    // is then empty and the format check fails.
    if (document.isNull())
        return fail(parseError.errorString());
    const QJsonObject root = document.object();
    if (root.value(QLatin1String(Json::Format)).toString() != QLatin1String(Json::FormatName))
        return fail(QStringLiteral("not a standing reference (%1 is not %2)")
                        .arg(QLatin1String(Json::Format), QLatin1String(Json::FormatName)));

    // Accepts only finite JSON numbers; a number written as a string counts as missing.
    const auto number = [](const QJsonObject& object, const char* name) {
        const QJsonValue value = object.value(QLatin1String(name));
        return value.isDouble() && std::isfinite(value.toDouble())
                   ? std::optional<double>(value.toDouble())
                   : std::nullopt;
    };
    StandingReference reference;
    const std::optional<double> minAge = number(root, Json::MinAge);
    const std::optional<double> maxAge = number(root, Json::MaxAge);
    // The minimum must be at least 0 and strictly below the maximum, so equal ages fail.
    if (!minAge || !maxAge || !(*minAge >= 0 && *minAge < *maxAge))
        return fail(QStringLiteral("the ages it covers are missing or no range"));
    reference.m_minAge = *minAge;
    reference.m_maxAge = *maxAge;

    // A missing or non-array models value reads as an empty array, and the check for required keys
    // then fails.
    for (const QJsonValue& entry : root.value(QLatin1String(Json::Models)).toArray()) {
        const QJsonObject object = entry.toObject();
        Model model;
        // A non-object entry reads as empty: its key is empty and it fails at its first number.
        model.Key = object.value(QLatin1String(Json::Key)).toString();
        const QString where = QStringLiteral("model \"%1\": ").arg(model.Key);
        struct Field
        {
            const char* Name;
            double Model::*Value;
        };
        // Pairs each JSON name with the member it fills, so all seven fields share one check. The
        // first field that is missing or not a number is reported.
        for (const Field& field : {Field{Json::CentreAge, &Model::CentreAge},
                                   Field{Json::Intercept, &Model::Intercept},
                                   Field{Json::Slope, &Model::Slope},
                                   Field{Json::Quadratic, &Model::Quadratic},
                                   Field{Json::ResidualSd, &Model::ResidualSd},
                                   Field{Json::Sem, &Model::Sem}, Field{Json::Mdc95, &Model::Mdc95}}) {
            const std::optional<double> value = number(object, field.Name);
            if (!value)
                return fail(where + QStringLiteral("%1 is not a number").arg(QLatin1String(field.Name)));
            model.*field.Value = *value;
        }
        const std::optional<double> subjects = number(object, Json::Subjects);
        // Subjects must be a whole count from 1 to a million, so the conversion to int cannot
        // overflow.
        if (!subjects || *subjects < 1 || *subjects != std::floor(*subjects) || *subjects > 1e6)
            return fail(where + QStringLiteral("subjects is not a count"));
        model.Subjects = int(*subjects);
        // scoreOf divides by ResidualSd, so it must be positive. Sem and Mdc95 may be zero here
        // because ratio models have none; the conditions' are checked below.
        if (!(model.ResidualSd > 0) || model.Sem < 0 || model.Mdc95 < 0)
            return fail(where + QStringLiteral("a spread is not positive"));
        // Duplicate keys are rejected, so find's first match is the only one.
        if (reference.find(model.Key))
            return fail(where + QStringLiteral("given twice"));
        reference.m_models.append(model);
    }
    // Extra models with unknown keys are kept; only a missing required one fails.
    for (const QString& key : requiredKeys()) {
        if (!reference.find(key))
            return fail(QStringLiteral("the model \"%1\" is missing").arg(key));
    }
    // A condition's figures need their measurement error for the verdict
    // on a change; a ratio has none.
    for (const StandingCondition condition : StandingConditions) {
        for (const char* measure : Measures) {
            const Model* model =
                reference.find(modelKey(StandingConditionKey(condition), QString::fromLatin1(measure)));
            // The model exists here because every required key was found above.
            if (!(model->Sem > 0 && model->Mdc95 > 0))
                return fail(QStringLiteral("model \"%1\": no measurement error").arg(model->Key));
        }
    }
    return reference;
}

// Models are written in their stored order, which for a derived reference is the order of
// requiredKeys.
QByteArray StandingReference::ToJson() const
{
    QJsonArray models;
    for (const Model& model : m_models) {
        models.append(QJsonObject{
            {QLatin1String(Json::Key), model.Key},
            {QLatin1String(Json::CentreAge), model.CentreAge},
            {QLatin1String(Json::Intercept), model.Intercept},
            {QLatin1String(Json::Slope), model.Slope},
            {QLatin1String(Json::Quadratic), model.Quadratic},
            {QLatin1String(Json::ResidualSd), model.ResidualSd},
            {QLatin1String(Json::Subjects), model.Subjects},
            {QLatin1String(Json::Sem), model.Sem},
            {QLatin1String(Json::Mdc95), model.Mdc95},
        });
    }
    const QJsonObject root{
        {QLatin1String(Json::Format), QLatin1String(Json::FormatName)},
        {QLatin1String(Json::Source), QLatin1String(SourceText)},
        {QLatin1String(Json::MinAge), m_minAge},
        {QLatin1String(Json::MaxAge), m_maxAge},
        {QLatin1String(Json::Models), models},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

double StandingReference::MinAge() const
{
    return m_minAge;
}

double StandingReference::MaxAge() const
{
    return m_maxAge;
}

// A linear search over the models, 14 of them for a derived reference.
const StandingReference::Model* StandingReference::find(const QString& key) const
{
    for (const Model& model : m_models) {
        if (model.Key == key)
            return &model;
    }
    return nullptr;
}

std::optional<ReferenceScore> StandingReference::Score(StandingCondition condition,
                                                       QStringView measure, double age,
                                                       double value) const
{
    // The age range includes both ends: with 18 to 86, an age of 86.0 is scored and 86.2 is not. A
    // NaN age fails the test too.
    if (!(age >= m_minAge && age <= m_maxAge) || !isMeasure(measure))
        return std::nullopt;
    return scoreOf(find(modelKey(StandingConditionKey(condition), measure)), age, value);
}

std::optional<ReferenceScore> StandingReference::ScoreRatio(QStringView ratio, QStringView measure,
                                                            double age, double value) const
{
    const StandingRatio* known = FindStandingRatio(ratio);
    // Only the ratios in the table are accepted, and the key built for the lookup is the table's
    // own.
    if (!known || !(age >= m_minAge && age <= m_maxAge) || !isMeasure(measure))
        return std::nullopt;
    return scoreOf(find(modelKey(known->Key, measure)), age, value);
}

std::optional<double> StandingReference::Sem(StandingCondition condition, QStringView measure) const
{
    // Only condition models are looked up here, so a ratio's zero error cannot come through this
    // path.
    const Model* model =
        isMeasure(measure) ? find(modelKey(StandingConditionKey(condition), measure)) : nullptr;
    return model ? std::optional<double>(model->Sem) : std::nullopt;
}

std::optional<double> StandingReference::Mdc95(StandingCondition condition,
                                               QStringView measure) const
{
    const Model* model =
        isMeasure(measure) ? find(modelKey(StandingConditionKey(condition), measure)) : nullptr;
    return model ? std::optional<double>(model->Mdc95) : std::nullopt;
}

std::optional<ChangeVerdict> StandingReference::Compare(StandingCondition condition,
                                                        QStringView measure, double before,
                                                        double after) const
{
    // For example, with mdc 0.2 and before 10: after 7 gives log 0.7 ≈ -0.357 < -0.2, a real
    // improvement; after 11 gives about 0.095, within the variation.
    const std::optional<double> mdc = Mdc95(condition, measure);
    if (!mdc || !positive(before) || !positive(after))
        return std::nullopt;
    // On the log scale, where the measurement error was taken: a change is
    // real when it exceeds the minimal detectable change, and less sway is
    // the better.
    const double change = std::log(after) - std::log(before);
    // The comparisons are strict, so a change of exactly the mdc counts as within the variation.
    if (change < -*mdc)
        return ChangeVerdict::RealImprovement;
    if (change > *mdc)
        return ChangeVerdict::RealWorsening;
    return ChangeVerdict::WithinVariation;
}

QString StandingReference::AttributionLine()
{
    const StandingReference& reference = Shipped();
    int subjects = 0;
    // Reports the largest subject count of any model, because a model has fewer subjects when some
    // lack trials of its condition.
    for (const Model& model : reference.m_models)
        subjects = std::max(subjects, model.Subjects);
    return QCoreApplication::translate(
               "Assessment",
               "Reference: %1 adults without disability aged %2 to %3, 60-second trials on a "
               "laboratory force plate (Santos & Duarte 2016, PeerJ 4:e2648, BMClab public data "
               "set, CC BY 4.0). It does not hold below %2 or above %3 years, for other trial "
               "lengths or on other platforms, and few of its subjects are 40 to 59 years old.")
        .arg(subjects)
        .arg(reference.m_minAge)
        .arg(reference.m_maxAge);
}

std::optional<StandingReference> StandingReference::Derive(const QByteArray& table, QString* error)
{
    // ReadReferenceTable sets the reason itself when it fails.
    const std::optional<QList<ReferenceSubject>> all = ReadReferenceTable(table, error);
    if (!all)
        return std::nullopt;
    QList<ReferenceSubject> subjects;
    for (const ReferenceSubject& subject : *all) {
        if (InReference(subject))
            subjects.append(subject);
    }
    if (subjects.isEmpty()) {
        if (error)
            *error = QStringLiteral("no subject without a disability");
        return std::nullopt;
    }

    StandingReference reference;
    // Both bounds start from the first subject, which exists because the list was checked not to
    // be empty.
    double youngest = subjects.first().Age, oldest = youngest;
    for (const ReferenceSubject& subject : subjects) {
        youngest = std::min(youngest, subject.Age);
        oldest = std::max(oldest, subject.Age);
    }
    // The ages in whole years, as a clinic counts them: the table's 18.3 to
    // 85.8 cover 18 to 86.
    reference.m_minAge = std::floor(youngest);
    reference.m_maxAge = std::ceil(oldest);

    // One model: the logarithm of the figures (sway is skewed; its logarithm
    // is near normal) as a straight line in age, with its residual spread.
    const auto addModel = [&](const QString& key, const std::vector<AgePoint>& points,
                              double sem) {
        // The fit is a straight line, so it needs at least four points. A residual spread at or
        // near zero is refused because scoreOf divides by it.
        const std::optional<AgeFit> fit = FitInAge(points, 1);
        if (!fit || !(fit->ResidualSd > 1e-9)) {
            if (error)
                *error = QStringLiteral("too few subjects, or subjects all alike, for the model %1")
                             .arg(key);
            return false;
        }
        Model model;
        model.Key = key;
        model.CentreAge = stored(fit->CentreAge);
        model.Intercept = stored(fit->Coefficients[0]);
        model.Slope = stored(fit->Coefficients[1]);
        model.ResidualSd = stored(fit->ResidualSd);
        model.Subjects = fit->Points;
        model.Sem = stored(sem);
        // The √2 is there because a change is the difference of two measurements, each carrying
        // the error: sem 0.1 gives 1.96 × 1.414 × 0.1 ≈ 0.2772.
        model.Mdc95 = stored(Z95 * std::sqrt(2.0) * sem);
        reference.m_models.append(model);
        return true;
    };

    for (const StandingCondition condition : StandingConditions) {
        for (const char* measure : Measures) {
            const QString name = QString::fromLatin1(measure);
            std::vector<AgePoint> points;
            // One point per subject with trials of the condition. The logarithms of each subject's
            // trials form their own group, so PooledWithinSd measures the spread within subjects
            // only.
            std::vector<std::vector<double>> repeats;
            for (const ReferenceSubject& subject : subjects) {
                const std::optional<double> figure = SubjectFigure(subject, condition, name);
                if (!figure)
                    continue;
                points.push_back({subject.Age, std::log(*figure)});
                std::vector<double>& logs = repeats.emplace_back();
                for (const ReferenceTrial& trial : subject.Trials[size_t(condition)]) {
                    // There are only two measures, so any measure other than mean velocity is the
                    // ellipse area.
                    logs.push_back(std::log(name == QLatin1String(ReferenceMeasures::MeanVelocity)
                                                ? trial.MeanVelocity
                                                : trial.EllipseArea));
                }
            }
            const double sem = PooledWithinSd(repeats);
            // The spread is zero when no subject has two trials of the condition.
            if (!(sem > 0)) {
                if (error)
                    *error = QStringLiteral("no repeated trials of %1")
                                 .arg(QLatin1String(StandingConditionKey(condition)));
                return std::nullopt;
            }
            if (!addModel(modelKey(StandingConditionKey(condition), name), points, sem))
                return std::nullopt;
        }
    }
    // Each subject gives the logarithm of the ratio of its two figures, and subjects lacking
    // either condition are skipped. The error is passed as 0, so ratio models carry no measurement
    // error, which FromJson allows.
    for (const StandingRatio& ratio : Ratios) {
        for (const char* measure : Measures) {
            const QString name = QString::fromLatin1(measure);
            std::vector<AgePoint> points;
            for (const ReferenceSubject& subject : subjects) {
                const std::optional<double> numerator =
                    SubjectFigure(subject, ratio.Numerator, name);
                const std::optional<double> denominator =
                    SubjectFigure(subject, ratio.Denominator, name);
                if (numerator && denominator)
                    points.push_back({subject.Age, std::log(*numerator / *denominator)});
            }
            if (!addModel(modelKey(ratio.Key, name), points, 0.0))
                return std::nullopt;
        }
    }
    // The models are in the order of requiredKeys, so ToJson's file reads back through FromJson in
    // the same order.
    return reference;
}
