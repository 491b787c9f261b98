/*
 * Parses a tab-separated reference table into ReferenceSubject records, grouping each subject's
 * trials by standing condition, and provides the statistics built on them. SubjectFigure averages
 * one measure in one condition. FitInAge fits a polynomial of a value over age with its residual
 * SD. PooledWithinSd pools the spread within groups. ReadReferenceTable stops at the first bad
 * line and reports why through error. The statistics return nullopt or 0 when there is too little
 * data, and InReference keeps only subjects without disability.
 */
#include "ReferenceTable.h"

#include "StandingReference.h"

#include <QHash>
#include <cmath>

namespace {

// Rejects NaN and infinities as well as zero and negative values.
bool positive(double value)
{
    return std::isfinite(value) && value > 0;
}

} // namespace

std::optional<QList<ReferenceSubject>> ReadReferenceTable(const QByteArray& table, QString* error)
{
    // Writes the reason only when the caller passed an error pointer; the nullopt it returns
    // converts to the function's return type.
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    // Splitting on '\n' and dropping a trailing '\r' reads CRLF files like LF ones. Trailing empty
    // lines are dropped, but an empty line in the middle fails the cell count below.
    QList<QByteArray> lines = table.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return fail(QStringLiteral("the table is empty"));

    // Columns are found by exact name, in any order, and extra columns are allowed. A duplicated
    // name resolves to its first occurrence.
    const QList<QByteArray> header = lines.first().split('\t');
    const char* const names[] = {"Subject", "Vision",  "Surface", "Age",
                                 "Disability", "COPvelo", "COParea"};
    int column[std::size(names)];
    for (size_t i = 0; i < std::size(names); ++i) {
        column[i] = int(header.indexOf(QByteArray(names[i])));
        if (column[i] < 0)
            return fail(QStringLiteral("the header has no column %1").arg(QLatin1String(names[i])));
    }
    // Must list the columns in the same order as names, since these values index column.
    enum { SubjectColumn, VisionColumn, SurfaceColumn, AgeColumn, DisabilityColumn, VelocityColumn,
           AreaColumn };

    QList<ReferenceSubject> subjects;
    QHash<int, qsizetype> indexOf;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QList<QByteArray> cells = lines[n].split('\t');
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        // Every row needs exactly as many cells as the header, so an empty cell must still be
        // delimited.
        if (cells.size() != header.size())
            return fail(where + QStringLiteral("%1 cells instead of %2")
                                    .arg(cells.size())
                                    .arg(header.size()));
        const auto cell = [&](int which) { return cells[column[which]]; };
        bool ok = false;
        const int number = cell(SubjectColumn).toInt(&ok);
        if (!ok || number <= 0)
            return fail(where + QStringLiteral("the subject is no number"));
        const double age = cell(AgeColumn).toDouble(&ok);
        // The negated test also rejects NaN, which fails every comparison.
        if (!ok || !(age > 0 && age < 150))
            return fail(where + QStringLiteral("the age is no number of years"));
        const QByteArray vision = cell(VisionColumn);
        const QByteArray surface = cell(SurfaceColumn);
        if ((vision != "Open" && vision != "Closed") || (surface != "Firm" && surface != "Foam"))
            return fail(where + QStringLiteral("the condition is neither Open nor Closed, Firm nor Foam"));
        const QByteArray disability = cell(DisabilityColumn);
        if (disability != "Yes" && disability != "No")
            return fail(where + QStringLiteral("Disability is neither Yes nor No"));
        ReferenceTrial trial;
        bool velocityOk = false, areaOk = false;
        trial.MeanVelocity = cell(VelocityColumn).toDouble(&velocityOk);
        trial.EllipseArea = cell(AreaColumn).toDouble(&areaOk);
        if (!velocityOk || !areaOk || !positive(trial.MeanVelocity) || !positive(trial.EllipseArea))
            return fail(where + QStringLiteral("COPvelo or COParea is not a positive number"));

        // The first row of a subject fixes its age and disability, and later rows must repeat both
        // exactly. For example, subject 3 given age 70 and then 71 fails.
        auto found = indexOf.constFind(number);
        if (found == indexOf.cend()) {
            ReferenceSubject subject;
            subject.Number = number;
            subject.Age = age;
            subject.Disability = disability == "Yes";
            // indexOf maps a subject number to its position in subjects, which keeps the order of
            // first appearance.
            found = indexOf.insert(number, subjects.size());
            subjects.append(subject);
        }
        ReferenceSubject& subject = subjects[*found];
        if (subject.Age != age || subject.Disability != (disability == "Yes"))
            return fail(where + QStringLiteral("the subject %1 had another age or disability before")
                                    .arg(number));
        const bool closed = vision == "Closed";
        const bool foam = surface == "Foam";
        const StandingCondition condition =
            foam ? (closed ? StandingCondition::EyesClosedFoam : StandingCondition::EyesOpenFoam)
                 : (closed ? StandingCondition::EyesClosedFirm : StandingCondition::EyesOpenFirm);
        // Trials are indexed by the condition's enum value; several rows of one subject and
        // condition all accumulate.
        subject.Trials[size_t(condition)].append(trial);
    }
    // A header with no data rows is refused here.
    if (subjects.isEmpty())
        return fail(QStringLiteral("the table has no rows"));
    return subjects;
}

bool InReference(const ReferenceSubject& subject)
{
    return !subject.Disability;
}

std::optional<double> SubjectFigure(const ReferenceSubject& subject, StandingCondition condition,
                                    QStringView measure)
{
    const QList<ReferenceTrial>& trials = subject.Trials[size_t(condition)];
    const bool velocity = measure == QLatin1String(ReferenceMeasures::MeanVelocity);
    // nullopt when the condition has no trials or when the measure is neither of the two known
    // names.
    if (trials.isEmpty() || (!velocity && measure != QLatin1String(ReferenceMeasures::EllipseArea)))
        return std::nullopt;
    double sum = 0;
    for (const ReferenceTrial& trial : trials)
        sum += velocity ? trial.MeanVelocity : trial.EllipseArea;
    // Plain mean over the trials: velocities 10 and 14 give 12.
    return sum / double(trials.size());
}

std::optional<AgeFit> FitInAge(std::span<const AgePoint> points, int degree)
{
    const int terms = degree + 1;
    // At least terms + 2 points are needed, for example 4 for a straight line, so the residual SD
    // below divides by at least 2.
    if (degree < 0 || int(points.size()) < terms + 2)
        return std::nullopt;
    AgeFit fit;
    fit.Points = int(points.size());
    for (const AgePoint& point : points)
        fit.CentreAge += point.Age;
    fit.CentreAge /= double(points.size());

    // The normal equations, solved by elimination with partial pivoting:
    // ages centred on their mean keep them well conditioned for the low
    // degrees fitted here.
    std::vector<std::vector<double>> a(size_t(terms), std::vector<double>(size_t(terms + 1), 0.0));
    // Builds the augmented matrix, terms rows by terms + 1 columns. With x = age − CentreAge,
    // entry (i, j) sums x^(i+j) and the last column sums x^i·Value.
    for (const AgePoint& point : points) {
        std::vector<double> powers(size_t(terms), 1.0);
        for (int k = 1; k < terms; ++k)
            powers[size_t(k)] = powers[size_t(k - 1)] * (point.Age - fit.CentreAge);
        for (int i = 0; i < terms; ++i) {
            for (int j = 0; j < terms; ++j)
                a[size_t(i)][size_t(j)] += powers[size_t(i)] * powers[size_t(j)];
            a[size_t(i)][size_t(terms)] += powers[size_t(i)] * point.Value;
        }
    }
    for (int i = 0; i < terms; ++i) {
        int pivot = i;
        for (int r = i + 1; r < terms; ++r) {
            if (std::abs(a[size_t(r)][size_t(i)]) > std::abs(a[size_t(pivot)][size_t(i)]))
                pivot = r;
        }
        std::swap(a[size_t(i)], a[size_t(pivot)]);
        // All ages alike (or too few of them for the degree): no fit.
        if (!(std::abs(a[size_t(i)][size_t(i)]) > 1e-9 * double(points.size())))
            return std::nullopt;
        for (int r = i + 1; r < terms; ++r) {
            const double factor = a[size_t(r)][size_t(i)] / a[size_t(i)][size_t(i)];
            for (int c = i; c <= terms; ++c)
                a[size_t(r)][size_t(c)] -= factor * a[size_t(i)][size_t(c)];
        }
    }
    fit.Coefficients.assign(size_t(terms), 0.0);
    // Back substitution from the last row; the coefficients apply to powers of (age − CentreAge),
    // not of age.
    for (int i = terms - 1; i >= 0; --i) {
        double sum = a[size_t(i)][size_t(terms)];
        for (int c = i + 1; c < terms; ++c)
            sum -= a[size_t(i)][size_t(c)] * fit.Coefficients[size_t(c)];
        fit.Coefficients[size_t(i)] = sum / a[size_t(i)][size_t(i)];
    }
    // Evaluates each point with the fitted polynomial, powers of x built up term by term, and sums
    // the squared residuals.
    for (const AgePoint& point : points) {
        double predicted = 0;
        double power = 1;
        for (int k = 0; k < terms; ++k) {
            predicted += fit.Coefficients[size_t(k)] * power;
            power *= point.Age - fit.CentreAge;
        }
        fit.ResidualSum += (point.Value - predicted) * (point.Value - predicted);
    }
    // Divides by Points − terms: 6 points with degree 1 divide by 4.
    fit.ResidualSd = std::sqrt(fit.ResidualSum / double(fit.Points - terms));
    return fit;
}

double PooledWithinSd(const std::vector<std::vector<double>>& groups)
{
    double squares = 0;
    int freedom = 0;
    for (const std::vector<double>& group : groups) {
        // Groups of fewer than 2 values add neither squares nor degrees of freedom.
        if (group.size() < 2)
            continue;
        double mean = 0;
        for (const double value : group)
            mean += value;
        mean /= double(group.size());
        for (const double value : group)
            squares += (value - mean) * (value - mean);
        freedom += int(group.size()) - 1;
    }
    // Sum of squared deviations over Σ(n − 1). Groups {1, 3} and {2, 4, 6} give (2 + 8) / (1 + 2),
    // and the root is about 1.83. The result is 0 when no group has 2 values.
    return freedom > 0 ? std::sqrt(squares / double(freedom)) : 0.0;
}
