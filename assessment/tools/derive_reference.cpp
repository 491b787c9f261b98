// derive-reference: reads the public reference table and writes the
// reference file the program ships.
//
//   derive-reference TABLE FILE
//
// and prints what assessment/reference/METHOD.md quotes: the subjects
// each age band has, and for every model its ranges at a few ages, its
// measurement error and how much a curve in age would add to the line.
// Exit codes: 0 written, 1 the table is unusable or the file cannot be
// written, 2 bad command line.

#include "ReferenceTable.h"
#include "StandingReference.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cmath>
#include <cstdio>

namespace {

void printBands(const QList<ReferenceSubject>& subjects)
{
    struct Band
    {
        double From, To;
    };
    const Band bands[] = {{18, 30}, {30, 40}, {40, 50}, {50, 60}, {60, 70}, {70, 80}, {80, 90}};
    std::printf("subjects without disability by age band:");
    for (const Band& band : bands) {
        int count = 0;
        for (const ReferenceSubject& subject : subjects)
            count += subject.Age >= band.From && subject.Age < band.To;
        std::printf(" %g-%g: %d", band.From, band.To - 1, count);
    }
    std::printf("\n");
}

// What a quadratic term in age would add: its F statistic against the line
// (1 and n - 3 degrees of freedom) and the residual spread of both.
void printCurvature(const std::vector<AgePoint>& points)
{
    const std::optional<AgeFit> line = FitInAge(points, 1);
    const std::optional<AgeFit> curve = FitInAge(points, 2);
    if (!line || !curve)
        return;
    const double f = (line->ResidualSum - curve->ResidualSum) /
                     (curve->ResidualSum / double(curve->Points - 3));
    std::printf("    line sd %.3f, with a quadratic term sd %.3f, F(1,%d) = %.2f\n",
                line->ResidualSd, curve->ResidualSd, curve->Points - 3, f);
}

void printModel(const StandingReference::Model& model, bool ratio)
{
    std::printf("%s: n %d, ln = %.4f %+.5f * (age - %.1f), residual sd %.3f", qPrintable(model.Key),
                model.Subjects, model.Intercept, model.Slope, model.CentreAge, model.ResidualSd);
    if (!ratio)
        std::printf(", SEM %.3f, MDC95 %.3f (x%.2f or x%.2f)", model.Sem, model.Mdc95,
                    std::exp(-model.Mdc95), std::exp(model.Mdc95));
    std::printf("\n");
    for (const double age : {25.0, 50.0, 75.0}) {
        const double offset = age - model.CentreAge;
        const double centre = model.Intercept + model.Slope * offset + model.Quadratic * offset * offset;
        std::printf("    age %2.0f: median %.3g, 95 %% range %.3g to %.3g\n", age, std::exp(centre),
                    std::exp(centre - 1.96 * model.ResidualSd),
                    std::exp(centre + 1.96 * model.ResidualSd));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "Usage: derive-reference TABLE FILE\n");
        return 2;
    }
    QFile input(args[1]);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s cannot be read\n", qPrintable(args[1]));
        return 1;
    }
    const QByteArray table = input.readAll();
    QString error;
    const std::optional<StandingReference> reference = StandingReference::Derive(table, &error);
    if (!reference) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(error));
        return 1;
    }
    QSaveFile output(args[2]);
    const QByteArray json = reference->ToJson();
    if (!output.open(QIODevice::WriteOnly) || output.write(json) != json.size() || !output.commit()) {
        std::fprintf(stderr, "%s cannot be written\n", qPrintable(args[2]));
        return 1;
    }

    const QList<ReferenceSubject> all = ReadReferenceTable(table, nullptr).value_or(QList<ReferenceSubject>());
    QList<ReferenceSubject> subjects;
    for (const ReferenceSubject& subject : all) {
        if (InReference(subject))
            subjects.append(subject);
    }
    std::printf("%s written: ages %g to %g\n", qPrintable(args[2]), reference->MinAge(),
                reference->MaxAge());
    printBands(subjects);
    for (const StandingReference::Model& model : reference->Models()) {
        const QString subject = model.Key.section(QLatin1Char('/'), 0, 0);
        const QString measure = model.Key.section(QLatin1Char('/'), 1);
        const StandingRatio* ratio = FindStandingRatio(subject);
        printModel(model, ratio);
        std::vector<AgePoint> points;
        for (const ReferenceSubject& one : subjects) {
            if (ratio) {
                const auto above = SubjectFigure(one, ratio->Numerator, measure);
                const auto below = SubjectFigure(one, ratio->Denominator, measure);
                if (above && below)
                    points.push_back({one.Age, std::log(*above / *below)});
            } else if (const auto figure =
                           SubjectFigure(one, *StandingConditionFromKey(subject), measure)) {
                points.push_back({one.Age, std::log(*figure)});
            }
        }
        printCurvature(points);
    }
    return 0;
}
