// The data store under a clinic's load of several years: 500 patients and
// 100,000 trials, in a SQLite file and on a PostgreSQL server over loopback.
// Prints
//
//   data: open_ms=.. list_ms=.. append_ms=..
//   data-pg: open_ms=.. list_ms=.. append_ms=.. append_concurrent_per_s=..
//
// open_ms   the data module's opening sequence (TF_Data), alias to plate
//           look-up; median of 11;
// list_ms   the history grid's listing: the patient picker sets tJeu's filter
//           on one patient, the main window opens tJeu (detail of tPat, which
//           stands on that patient), walks it in table order keeping the rows
//           of one game type, and closes it; median of 50;
// append_ms one trial as a game stores it: open tJeu, append, post, flush to
//           disk, close; median of 50.
// append_concurrent_per_s  two workstation processes on the server, each
//           storing 500 trials of its own patient as a game does, started
//           together: trials stored per second by both.
//
// and a line for the trials' samples, in the SQLite file
//
//   sway: store_ms=.. metrics_us=.. export_ms=..
//
// store_ms   a five-minute trial as a game stores it with its samples: open
//            tJeu, append, post the row and its 15,000 samples in one
//            transaction, close; median of 20;
// metrics_us the sway outcomes of a five-minute trial (ComputeSwayOutcomes
//            over 15,000 samples); median of 200;
// export_ms  the CSV of a patient's 500 five-minute trials as the main
//            window and balvoro-admin export it: rows and samples read from
//            the database, outcomes, SwayTrialsCsv; median of 5.
//
// The SQLite database lives in a temporary folder beside the benchmark; the
// server is a throwaway cluster of its own (tests/pg/pg_server.sh), its data
// on the same disk's temporary folder, stopped at the end.

#include "AliasRegistry.h"
#include "Data.h"
#include "Database.h"
#include "Define.h"
#include "IniFile.h"
#include "PgTestServer.h"
#include "Schema.h"
#include "SwayBlob.h"
#include "SwayExport.h"
#include "SwayOutcomes.h"
#include "SwayStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int PatientCount = 500;
constexpr int TrialCount = 100000;
constexpr int Repeats = 50;
constexpr int OpenRepeats = 11;
constexpr int SwayRepeats = 20;
constexpr int MetricsRepeats = 200;
constexpr int ExportRepeats = 5;
constexpr int FiveMinuteSamples = 5 * 60 * 50;
constexpr int ExportTrials = 500;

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

// A trial's sway at the acquisition's period of 20 ms, around the centre of
// a 48-sensor plate; `seed` makes each trial's a little different.
SwayTrace swayTrace(int samples, int seed)
{
    SwayTrace trace;
    trace.reserve(size_t(samples));
    for (int i = 0; i < samples; ++i) {
        const double t = i * 0.02;
        trace.push_back({20 * i + (i % 9 == seed % 9 ? 3 : 0),
                         float(24.0 + 1.2 * std::sin(t * 1.1 + seed) + 0.3 * std::sin(t * 7.0)),
                         float(24.0 + 1.8 * std::cos(t * 0.6 + seed) + 0.2 * std::cos(t * 5.0))});
    }
    return trace;
}

// A trial row of `patient` in the edit buffer of an appending tJeu.
void appendTrial(TTable& trials, int patient, const QDateTime& when)
{
    trials.Append();
    trials.FieldByName(QStringLiteral("DATE_JEU"))
        ->SetAsString(DateTimeSettings.formatDate(when.date()));
    trials.FieldByName(QStringLiteral("TIME"))
        ->SetAsString(DateTimeSettings.formatTime(when.time()));
    trials.FieldByName(QStringLiteral("FK_PAT"))->SetAsInteger(patient);
    trials.FieldByName(QStringLiteral("TYPE"))->SetAsInteger(1);
    trials.FieldByName(QStringLiteral("NIVEAU"))->SetAsString(QStringLiteral("Level 1"));
    trials.FieldByName(QStringLiteral("SCORE"))->SetAsString(QStringLiteral("42"));
}

// Rows written straight through SQL in one transaction: the fill is not what
// is measured. Trials of all patients are interleaved in time, as a clinic
// stores them day after day, so one patient's rows are spread over the file.
bool fill(const std::function<void(QSqlDatabase&)>& connect)
{
    bool ok = true;
    {
        QSqlDatabase db;
        connect(db);
        ok = db.open() && db.transaction();
        QSqlQuery query(db);
        ok = ok && query.prepare(QStringLiteral(
                       "INSERT INTO Patient (NOM, PRENOM, BIRTHDT, SEXE) VALUES (?, ?, ?, ?)"));
        for (int p = 0; ok && p < PatientCount; ++p) {
            query.addBindValue(QStringLiteral("PATIENT%1").arg(p, 3, 10, QLatin1Char('0')));
            query.addBindValue(QStringLiteral("First"));
            query.addBindValue(QStringLiteral("01/01/1950"));
            query.addBindValue(p % 2 ? QStringLiteral("M") : QStringLiteral("F"));
            ok = query.exec();
        }
        ok = ok && query.prepare(QStringLiteral(
                       "INSERT INTO Jeu (DATE_JEU, TIME, FK_PAT, TYPE, NIVEAU, SCORE) "
                       "VALUES (?, ?, ?, ?, ?, ?)"));
        const QDate start(2018, 1, 1);
        for (int t = 0; ok && t < TrialCount; ++t) {
            const int patient = t % PatientCount + 1;
            const int seconds = t / PatientCount * 97; // distinct per patient
            const QDate date = start.addDays(seconds / 86400);
            const QTime time = QTime(0, 0).addSecs(seconds % 86400);
            query.addBindValue(DateTimeSettings.formatDate(date));
            query.addBindValue(DateTimeSettings.formatTime(time));
            query.addBindValue(patient);
            query.addBindValue(t / PatientCount % 5);
            query.addBindValue(QStringLiteral("Level %1").arg(t % 3));
            query.addBindValue(QString::number(t % 97));
            ok = query.exec();
        }
        ok = ok && db.commit();
        query = QSqlQuery(); // its statement is freed before the connection closes
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

// A patient of its own with 500 five-minute trials and their samples,
// written straight through SQL; returns the patient's key, 0 on failure.
int fillSwayPatient(const QString& file)
{
    int patient = 0;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sway"));
        db.setDatabaseName(file);
        bool ok = db.open() && db.transaction();
        QSqlQuery query(db);
        ok = ok && query.exec(QStringLiteral("INSERT INTO Patient (NOM, PRENOM, SEXE) "
                                             "VALUES ('SWAY', 'Export', 'F')"));
        patient = ok ? query.lastInsertId().toInt() : 0;
        QSqlQuery trial(db);
        QSqlQuery samples(db);
        ok = ok &&
             trial.prepare(
                 QStringLiteral("INSERT INTO Jeu (DATE_JEU, TIME, FK_PAT, TYPE, NIVEAU, SCORE) "
                                "VALUES (?, ?, ?, ?, ?, ?)")) &&
             samples.prepare(QStringLiteral("INSERT INTO Sway (FK_JEU, NB, SAMPLES) "
                                            "VALUES (?, ?, ?)"));
        const QDateTime first(QDate(2032, 1, 1), QTime(8, 0));
        for (int t = 0; ok && t < ExportTrials; ++t) {
            const QDateTime when = first.addSecs(qint64(t) * 3600);
            trial.addBindValue(DateTimeSettings.formatDate(when.date()));
            trial.addBindValue(DateTimeSettings.formatTime(when.time()));
            trial.addBindValue(patient);
            trial.addBindValue(t % 5);
            trial.addBindValue(QStringLiteral("Level %1").arg(t % 3));
            trial.addBindValue(QString::number(t % 97));
            ok = trial.exec();
            const SwayTrace trace = swayTrace(FiveMinuteSamples, t);
            samples.addBindValue(trial.lastInsertId());
            samples.addBindValue(FiveMinuteSamples);
            samples.addBindValue(EncodeSwaySamples(trace));
            ok = ok && samples.exec();
        }
        ok = ok && db.commit();
        if (!ok)
            patient = 0;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sway"));
    return patient;
}

struct Figures
{
    double open = 0.0;
    double list = 0.0;
    double append = 0.0;
};

void storeTrial(TF_Data& data, const QDateTime& when, int patient, int gameType)
{
    data.tJeu->Open();
    data.tJeu->Append();
    data.tJeu->FieldByName(QStringLiteral("DATE_JEU"))
        ->SetAsString(DateTimeSettings.formatDate(when.date()));
    data.tJeu->FieldByName(QStringLiteral("TIME"))
        ->SetAsString(DateTimeSettings.formatTime(when.time()));
    data.tJeu->FieldByName(QStringLiteral("FK_PAT"))->SetAsInteger(patient);
    data.tJeu->FieldByName(QStringLiteral("TYPE"))->SetAsInteger(gameType);
    data.tJeu->FieldByName(QStringLiteral("NIVEAU"))->SetAsString(QStringLiteral("Level 1"));
    data.tJeu->FieldByName(QStringLiteral("SCORE"))->SetAsString(QStringLiteral("42"));
    data.tJeu->Post();
    data.tJeu->FlushBuffers();
    data.tJeu->Close();
}

// The data module of the installation at ExePath: opening, listing and
// appending as the windows do.
bool measure(Figures& figures)
{
    // The program opens its data module once per start; a few starts give a
    // steadier figure than one.
    QElapsedTimer timer;
    std::vector<double> open;
    for (int i = 0; i < OpenRepeats; ++i) {
        timer.start();
        TF_Data opened;
        open.push_back(elapsedMs(timer));
        if (opened.EndRequested()) {
            std::fprintf(stderr, "bench_data: the data module did not open\n");
            return false;
        }
    }
    TF_Data data;

    // A patient in the middle of the name order, with 200 trials of which 40
    // are of the listed type.
    const int patient = PatientCount / 2;
    const int gameType = 2;
    int listed = 0;
    std::vector<double> list;
    for (int i = 0; i < Repeats; ++i) {
        timer.restart();
        data.tPat->Locate(QStringLiteral("PK_PAT"), patient);
        data.tJeu->SetFilter(QStringLiteral("FK_PAT=") + QString::number(patient));
        data.tJeu->SetFiltered(true);
        data.tJeu->Open();
        TField* type = data.tJeu->FieldByName(QStringLiteral("TYPE"));
        TField* date = data.tJeu->FieldByName(QStringLiteral("DATE_JEU"));
        TField* score = data.tJeu->FieldByName(QStringLiteral("SCORE"));
        QStringList rows;
        data.tJeu->First();
        while (!data.tJeu->Eof()) {
            if (type->AsInteger() == gameType)
                rows << date->AsString() + score->AsString();
            data.tJeu->Next();
        }
        data.tJeu->Close();
        list.push_back(elapsedMs(timer));
        listed = int(rows.size());
    }
    if (listed != TrialCount / PatientCount / 5) {
        std::fprintf(stderr, "bench_data: listed %d trials instead of %d\n", listed,
                     TrialCount / PatientCount / 5);
        return false;
    }

    std::vector<double> append;
    const QDateTime first(QDate(2030, 1, 1), QTime(8, 0));
    for (int i = 0; i < Repeats; ++i) {
        timer.restart();
        storeTrial(data, first.addSecs(i), patient, gameType);
        append.push_back(elapsedMs(timer));
    }
    figures = {median(open), median(list), median(append)};
    return true;
}

// The samples of a five-minute trial stored, measured and exported, in the
// installation at ExePath.
bool measureSway(const QString& databaseFile)
{
    TF_Data data;
    if (data.EndRequested())
        return false;
    const int patient = PatientCount / 2;
    QElapsedTimer timer;
    // The samples are made before the clock starts: the acquisition thread
    // has them ready when the trial ends.
    const SwayTrace fiveMinutes = swayTrace(FiveMinuteSamples, 1);
    std::vector<double> store;
    const QDateTime swayFirst(QDate(2031, 1, 1), QTime(8, 0));
    for (int i = 0; i < SwayRepeats; ++i) {
        timer.restart();
        data.tJeu->Open();
        appendTrial(*data.tJeu, patient, swayFirst.addSecs(i));
        const int key = PostTrialWithSway(*data.tJeu, fiveMinutes, 0.5);
        data.tJeu->Close();
        store.push_back(elapsedMs(timer));
        if (!HasSway(*data.DB, key)) {
            std::fprintf(stderr, "bench_data: the samples of trial %d were not stored\n", key);
            return false;
        }
    }

    std::vector<double> metrics;
    double pathLength = 0;
    for (int i = 0; i < MetricsRepeats; ++i) {
        timer.restart();
        const SwayOutcomes outcomes = ComputeSwayOutcomes(fiveMinutes, 0.5);
        metrics.push_back(double(timer.nsecsElapsed()) / 1e3);
        pathLength += outcomes.PathLength;
    }
    if (!(pathLength > 0)) {
        std::fprintf(stderr, "bench_data: no sway outcomes\n");
        return 1;
    }

    const int swayPatient =
        fillSwayPatient(databaseFile);
    if (swayPatient == 0) {
        std::fprintf(stderr, "bench_data: the trials with samples cannot be stored\n");
        return 1;
    }
    std::vector<double> exported;
    for (int i = 0; i < ExportRepeats; ++i) {
        timer.restart();
        const QByteArray csv = PatientTrialsCsv(*data.DB, swayPatient, 0.5);
        exported.push_back(elapsedMs(timer));
        if (csv.count('\n') != ExportTrials + 1) {
            std::fprintf(stderr, "bench_data: the export holds %lld lines\n",
                         static_cast<long long>(csv.count('\n')));
            return false;
        }
    }

    std::printf("sway: store_ms=%.2f metrics_us=%.0f export_ms=%.0f\n", median(store),
                median(metrics), median(exported));
    return true;
}

void useInstallation(const QString& dir)
{
    // The program's settings file, empty: its defaults are enough here.
    QDir(dir).mkpath(QLatin1String(FileName::ConfigFolder));
    QFile settings(QDir(dir).filePath(QLatin1String(FileName::ConfigFolder)) + QLatin1Char('/') +
                   QLatin1String(FileName::ProgramIni));
    if (!settings.exists() && settings.open(QIODevice::WriteOnly))
        settings.close();
    DefineReset();
    ExePath = dir + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String(FileName::ConfigFolder) + QLatin1Char('/');
    ReadProgramIni();
}

// One workstation of the concurrent run: opens the data module of DIR,
// says "ready", waits for a line, stores COUNT trials of PATIENT and
// prints the milliseconds they took.
int appendWorker(const QStringList& args)
{
    useInstallation(args.value(2));
    const int patient = args.value(3).toInt();
    const int count = args.value(4).toInt();
    TF_Data data;
    if (data.EndRequested())
        return 1;
    data.tPat->Locate(QStringLiteral("PK_PAT"), patient);
    data.tJeu->SetFilter(QStringLiteral("FK_PAT=") + QString::number(patient));
    data.tJeu->SetFiltered(true);
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 1;
    QElapsedTimer timer;
    timer.start();
    const QDateTime first(QDate(2031, 1, 1), QTime(8, 0));
    for (int i = 0; i < count; ++i)
        storeTrial(data, first.addSecs(i), patient, i % 5);
    std::printf("%.1f\n", elapsedMs(timer));
    return 0;
}

// Two workstations storing at once; trials per second for both.
double concurrentAppends(const QString& dir)
{
    constexpr int PerWriter = 500;
    QProcess writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writers[w].start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--append-worker"), dir, QString::number(w + 1),
                          QString::number(PerWriter)});
    }
    for (QProcess& writer : writers) {
        if (!writer.waitForReadyRead(60000) || !writer.readLine().startsWith("ready"))
            return -1.0;
    }
    for (QProcess& writer : writers)
        writer.write("go\n");
    double slowest = 0.0;
    for (QProcess& writer : writers) {
        if (!writer.waitForFinished(600000) || writer.exitCode() != 0)
            return -1.0;
        slowest = std::max(slowest, writer.readAllStandardOutput().trimmed().toDouble());
    }
    return slowest > 0.0 ? 2 * PerWriter * 1000.0 / slowest : -1.0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.value(1) == QLatin1String("--append-worker"))
        return appendWorker(args);

    QTemporaryDir home;
    // Beside the benchmark, on the build's disk: a memory-backed temporary
    // folder would hide the cost of flushing to disk.
    QTemporaryDir install(QCoreApplication::applicationDirPath() +
                          QStringLiteral("/bench_data-XXXXXX"));
    QTemporaryDir workstation(QCoreApplication::applicationDirPath() +
                              QStringLiteral("/bench_data-XXXXXX"));
    if (!home.isValid() || !install.isValid() || !workstation.isValid()) {
        std::fprintf(stderr, "bench_data: no temporary folder\n");
        return 1;
    }
    qputenv("VELUNOR_CONFIG_HOME", home.path().toUtf8());

    const QString dataDir = install.filePath(QLatin1String(FileName::DataFolder));
    CreateDatabase(dataDir);
    const QString file = QDir(dataDir).filePath(QLatin1String(DatabaseFileName));
    if (!fill([&](QSqlDatabase& db) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            db.setDatabaseName(file);
        })) {
        std::fprintf(stderr, "bench_data: the database cannot be filled\n");
        return 1;
    }
    IniFile(install.filePath(QLatin1String(FileName::DeviceIni)))
        .writeString(QStringLiteral("Plate"), QStringLiteral("Name"), QStringLiteral("PLT2020A"));

    useInstallation(install.path());
    Figures sqlite;
    if (!measure(sqlite))
        return 1;
    std::printf("data: open_ms=%.1f list_ms=%.2f append_ms=%.2f\n", sqlite.open, sqlite.list,
                sqlite.append);
    std::fflush(stdout);
    if (!measureSway(file))
        return 1;
    std::fflush(stdout);

    // The same rows on a server, reached by a workstation through its alias.
    PgOwnServer own(QStringLiteral(PG_SERVER_SCRIPT));
    const std::optional<PgTestServer> server =
        own.run(QStringLiteral("start")) ? own.server() : std::nullopt;
    if (!server) {
        std::fprintf(stderr, "bench_data: no PostgreSQL server could be started\n");
        return 1;
    }
    const QString database = server->createDatabase();
    if (database.isEmpty()) {
        std::fprintf(stderr, "bench_data: the server database cannot be created\n");
        return 1;
    }
    {
        TDatabase db;
        db.OpenServer(server->aliasParams(database));
        QSqlDatabase sql = db.Sql();
        CreateSchema(sql);
    }
    if (!fill([&](QSqlDatabase& db) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("fill"));
            db.setHostName(server->host());
            db.setPort(server->port().toInt());
            db.setUserName(server->user());
            db.setDatabaseName(database);
        })) {
        std::fprintf(stderr, "bench_data: the server database cannot be filled\n");
        return 1;
    }
    server->exec(database, {QStringLiteral("INSERT INTO Plates (Name, NbCapX, DimCapX) VALUES "
                                           "('PLT2020A', 48, 8)"),
                            QStringLiteral("ANALYZE")});
    IniFile(workstation.filePath(QLatin1String(FileName::DeviceIni)))
        .writeString(QStringLiteral("Plate"), QStringLiteral("Name"), QStringLiteral("PLT2020A"));
    IniFile(workstation.filePath(QLatin1String(FileName::SiblingIniOstrav)))
        .writeInteger(QLatin1String(Key::SiblingCreateAlias.section),
                      QLatin1String(Key::SiblingCreateAlias.key), 0);
    AliasRegistry registry;
    registry.DeleteAlias(QStringLiteral("QXDATA")); // the file's, recreated by its run
    registry.AddServerAlias(QStringLiteral("QXDATA"), server->aliasParams(database));

    useInstallation(workstation.path());
    Figures pg;
    if (!measure(pg))
        return 1;
    const double concurrent = concurrentAppends(workstation.path());
    if (concurrent <= 0.0) {
        std::fprintf(stderr, "bench_data: the concurrent writers failed\n");
        return 1;
    }
    std::printf("data-pg: open_ms=%.1f list_ms=%.2f append_ms=%.2f append_concurrent_per_s=%.0f\n",
                pg.open, pg.list, pg.append, concurrent);
    return 0;
}
