// The balance assessment's analysis and storage. Prints
//
//   assessment: analyse_ms=.. store_ms=..
//
// analyse_ms a whole standing test analysed with its reference: four
//            conditions of three 60-second trials at 100 Hz (72,000
//            samples, the real recordings of tests/assessment/recordings),
//            each condition's figures, their z-scores and percentiles at
//            the patient's age, the ratios, and the comparison with an
//            earlier assessment; median of 50;
// store_ms   one ended 60-second trial stored as the assessment window
//            stores it (StoreAssessmentTrial: the trial's row and its
//            6,000 samples, the assessment's row updated, one transaction,
//            flushed to disk) in a SQLite file; median of 20.
//
// Goal: 20 ms each. The SQLite file lives in a temporary folder beside the
// benchmark, on the build's disk.

#include "AliasRegistry.h"
#include "AssessmentStore.h"
#include "Database.h"
#include "Schema.h"
#include "StandingAnalysis.h"
#include "SwayRecording.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int AnalyseRepeats = 50;
constexpr int StoreRepeats = 20;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

std::optional<SwayTrace> recording(const char* name)
{
    QFile file(QStringLiteral(VELUNOR_ASSESSMENT_RECORDINGS "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ReadSwayRecording(file.readAll(), nullptr);
}

// Three trials a condition from the seven recordings: the condition's own
// where there is one, else the nearest in sway.
std::optional<QList<StandingTrial>> standingTest()
{
    const char* const files[StandingConditionCount][3] = {
        {"bds02_young_eo_firm.csv", "bds14_old_eo_firm.csv", "bds02_young_eo_firm.csv"},
        {"bds02_young_ec_firm.csv", "bds14_old_ec_firm.csv", "bds02_young_ec_firm.csv"},
        {"bds02_young_eo_foam.csv", "bds02_young_eo_foam.csv", "bds14_old_ec_firm.csv"},
        {"bds02_young_ec_foam.csv", "bds14_old_ec_foam.csv", "bds02_young_ec_foam.csv"},
    };
    QList<StandingTrial> trials;
    for (const StandingCondition condition : StandingConditions) {
        for (int repetition = 1; repetition <= 3; ++repetition) {
            const std::optional<SwayTrace> samples =
                recording(files[int(condition)][repetition - 1]);
            if (!samples)
                return std::nullopt;
            StandingTrial trial;
            trial.Condition = condition;
            trial.Repetition = repetition;
            trial.SecondsHeld = 60;
            trial.Samples = *samples;
            trial.CmPerUnit = 1.0;
            trials.append(trial);
        }
    }
    return trials;
}

bool analyse(const QList<StandingTrial>& trials, double& ms)
{
    const StandingReference& reference = StandingReference::Shipped(); // read once, not measured
    const StandingAnalysis earlier = AnalyseStanding(trials, 70.0, reference);
    size_t samples = 0;
    for (const StandingTrial& trial : trials)
        samples += trial.Samples.size();
    if (samples < 71900) {
        std::fprintf(stderr, "bench_assessment: %zu samples instead of 72,000\n", samples);
        return false;
    }
    std::vector<double> times;
    int verdicts = 0;
    QElapsedTimer timer;
    for (int i = 0; i < AnalyseRepeats; ++i) {
        timer.start();
        const StandingAnalysis analysis = AnalyseStanding(trials, 70.5, reference);
        verdicts += int(CompareStanding(earlier, analysis, reference).size());
        times.push_back(elapsedMs(timer));
        if (analysis.Ratios.isEmpty() || !analysis.Conditions[0].Measures[0].Score) {
            std::fprintf(stderr, "bench_assessment: the analysis has no scores\n");
            return false;
        }
    }
    if (verdicts != AnalyseRepeats * 8) {
        std::fprintf(stderr, "bench_assessment: %d verdicts\n", verdicts);
        return false;
    }
    ms = median(times);
    return true;
}

bool store(const QString& folder, const SwayTrace& samples, double& ms)
{
    const QString dataDir = QDir(folder).filePath(QStringLiteral("DATA"));
    CreateDatabase(dataDir);
    {
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        sql.setDatabaseName(QDir(dataDir).filePath(QLatin1String(DatabaseFileName)));
        QSqlQuery query(sql);
        const bool ok = sql.open() && query.exec(QStringLiteral(
                                          "INSERT INTO Patient (NOM, PRENOM, SEXE) "
                                          "VALUES ('BENCH', 'Standing', 'F')"));
        query = QSqlQuery();
        sql.close();
        if (!ok) {
            QSqlDatabase::removeDatabase(QStringLiteral("fill"));
            return false;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    AliasRegistry().AddStandardAlias(QStringLiteral("BENCHASSESS"), dataDir);

    TDatabase db;
    db.SetAliasName(QStringLiteral("BENCHASSESS"));
    db.Open();
    AssessmentRecord assessment;
    assessment.PatientKey = 1;
    assessment.Date = QStringLiteral("2031-01-01");
    assessment.Time = QStringLiteral("08:00:00");
    assessment.UserKey = 1;
    assessment.Platform = QStringLiteral("PLT2020A");
    assessment.RateHz = 100;
    assessment.AgeYears = 70.5;

    std::vector<double> times;
    QElapsedTimer timer;
    // The first trial also writes the assessment's row; the others, as the
    // test goes on, update it. Twelve trials and then repetitions stored
    // again, which replace theirs.
    for (int i = 0; i <= StoreRepeats; ++i) {
        AssessmentTrialRecord trial;
        trial.Condition = i % StandingConditionCount;
        trial.Repetition = i / StandingConditionCount % 3 + 1;
        trial.SecondsHeld = 60;
        trial.Samples = samples;
        trial.CmPerUnit = 1.0;
        timer.start();
        StoreAssessmentTrial(db, assessment, trial);
        if (i > 0)
            times.push_back(elapsedMs(timer));
    }
    const QList<AssessmentTrialRecord> stored = LoadAssessmentTrials(db, assessment.Key);
    if (stored.size() != 12 || stored.first().Samples != samples) {
        std::fprintf(stderr, "bench_assessment: %lld trials stored\n",
                     static_cast<long long>(stored.size()));
        return false;
    }
    ms = median(times);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<QList<StandingTrial>> trials = standingTest();
    if (!trials) {
        std::fprintf(stderr, "bench_assessment: the recordings cannot be read\n");
        return 1;
    }
    double analyseMs = 0;
    if (!analyse(*trials, analyseMs))
        return 1;

    QTemporaryDir home;
    QTemporaryDir install(QCoreApplication::applicationDirPath() +
                          QStringLiteral("/bench_assessment-XXXXXX"));
    if (!home.isValid() || !install.isValid()) {
        std::fprintf(stderr, "bench_assessment: no temporary folder\n");
        return 1;
    }
    qputenv("VELUNOR_CONFIG_HOME", home.path().toUtf8());
    double storeMs = 0;
    try {
        if (!store(install.path(), trials->first().Samples, storeMs))
            return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_assessment: storing failed: %s\n", error.what());
        return 1;
    }
    std::printf("assessment: analyse_ms=%.2f store_ms=%.2f\n", analyseMs, storeMs);
    return 0;
}
