// The sway exports as a spreadsheet or a script reads them: RFC 4180 fields
// and records, the samples and the trials, read back by a strict reader of
// ours and, where Python is at hand, by its csv module.

#include "SwayCsv.h"
#include "SwayTraces.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// Checks the sway CSV exports by writing them with CsvField, CsvRecord, SwaySamplesCsv and
// SwayTrialsCsv and parsing the bytes back with the strict readCsv below, so each test compares
// parsed cells rather than raw text. The trial tests check the figures against ComputeSwayOutcomes
// on the same trace and scale, and iterate SwayOutcomeFields in column order. The metatype
// declarations let QFETCH carry traces and lists of optional scales in data-driven rows. cleanup
// restores the C locale after every test, because one test switches to a French default locale.
Q_DECLARE_METATYPE(SwayTrace)
Q_DECLARE_METATYPE(QList<std::optional<double>>)

namespace {

// A strict RFC 4180 reader: records end with CRLF, quoted fields may hold
// anything with quotes doubled. Anything else (a bare LF ending a record, a
// quote inside an unquoted field, text after a closing quote) is an error.
bool readCsv(const QByteArray& bytes, QList<QStringList>* records, QString* why)
{
    // The whole input is decoded first, so the positions reported in `why` are QChar indices into
    // the text, not byte offsets.
    const QString text = QString::fromUtf8(bytes);
    QStringList record;
    QString field;
    qsizetype i = 0;
    while (i < text.size()) {
        // Only a field whose first character is a quote is read as quoted; a quote anywhere later
        // in a field is caught by the unquoted branch.
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    *why = QStringLiteral("unterminated quote");
                    return false;
                }
                if (text[i] == '"') {
                    // A doubled quote inside a quoted field is one literal quote: `"say ""hi"""`
                    // reads as say "hi".
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    // A single quote closes the field; the separator check below then rejects any
                    // text that follows it before a comma or CRLF.
                    ++i;
                    break;
                }
                // Inside quotes, commas, CR and LF are ordinary content, so "two\r\nlines" stays
                // one field rather than ending the record.
                field += text[i++];
            }
        } else {
            // An unquoted field stops at a comma, CR or LF; a lone CR or a bare LF then fails the
            // CRLF test below.
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"') {
                    *why = QStringLiteral("quote in an unquoted field at %1").arg(i);
                    return false;
                }
                field += text[i++];
            }
        }
        // A comma ends only the field; a comma just before CRLF leaves an empty last field, as in
        // "a,\r\n" giving {"a", ""}.
        if (i < text.size() && text[i] == ',') {
            record.append(field);
            field.clear();
            ++i;
        } else if (text.mid(i, 2) == QLatin1String("\r\n")) {
            record.append(field);
            field.clear();
            records->append(record);
            record.clear();
            i += 2;
        } else {
            *why = QStringLiteral("no CRLF or comma after a field at %1").arg(i);
            return false;
        }
    }
    // Input that ends after a comma leaves a non-empty record pending and is rejected. Empty input
    // yields no records and succeeds.
    if (!record.isEmpty() || !field.isEmpty()) {
        *why = QStringLiteral("last record without CRLF");
        return false;
    }
    return true;
}

// On a parse error this only warns and returns the records completed before the error, so the
// callers' size and cell comparisons are what fail the test.
QList<QStringList> records(const QByteArray& bytes)
{
    QList<QStringList> result;
    QString why;
    if (!readCsv(bytes, &result, &why))
        qWarning("not RFC 4180: %s", qPrintable(why));
    return result;
}

// Every row gets the same date, time and score "87" so tests can compare the first five cells
// directly; the last member is left as std::nullopt.
SwayTrialRow trialRow(const QString& game, const QString& level, const SwayTrace& trace)
{
    return {QStringLiteral("03/14/2026"),
            QStringLiteral("10:42"),
            game,
            level,
            QStringLiteral("87"),
            trace,
            std::nullopt};
}

} // namespace

class TestSwayCsv : public QObject
{
    Q_OBJECT

private slots:
    // cleanup runs after every test function, even one that failed midway, so a French default
    // locale cannot leak into the tests that follow.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void field_data();
    void field();
    void formulaNeutralised_data();
    void formulaNeutralised();
    void trialsOfALevelNamedLikeAFormula();
    void recordJoinsAndEnds();
    void samples_data();
    void samples();
    void samplesKeepDotDecimalsInAFrenchLocale();
    void trials();
    void eachTrialInTheUnitItWasRecordedIn_data();
    void eachTrialInTheUnitItWasRecordedIn();
    void trialWithoutSamplesHasEmptyCells();
    void pythonReadsTheSameRecords();
};

// Quoting happens only when a comma, quote, CR or LF is present. Surrounding spaces and accented
// letters alone stay unquoted; the accented row is quoted because of its comma.
void TestSwayCsv::field_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");

    QTest::newRow("plain") << "Clock"
                           << "Clock";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("spaces kept unquoted") << " a b "
                                          << " a b ";
    QTest::newRow("accents") << "Équilibre, niveau 2"
                             << "\"Équilibre, niveau 2\"";
    QTest::newRow("comma") << "1,5"
                           << "\"1,5\"";
    QTest::newRow("quote") << "say \"hi\""
                           << "\"say \"\"hi\"\"\"";
    QTest::newRow("only a quote") << "\""
                                  << "\"\"\"\"";
    QTest::newRow("LF") << "two\nlines"
                        << "\"two\nlines\"";
    QTest::newRow("CR") << "two\rlines"
                        << "\"two\rlines\"";
    QTest::newRow("CRLF") << "two\r\nlines"
                          << "\"two\r\nlines\"";
}

void TestSwayCsv::field()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QCOMPARE(CsvField(text), written);
    // Read back as the only field of a record, it is the text again.
    QList<QStringList> read;
    QString why;
    QVERIFY2(readCsv(CsvRecord({text}), &read, &why), qPrintable(why));
    QCOMPARE(read, QList<QStringList>{{text}});
}

// A leading =, +, -, @, tab or CR makes the field start with an apostrophe and get quoted, unless
// the whole text reads as a number. "-1,5" is not a number with a dot decimal, so it is
// neutralised too.
void TestSwayCsv::formulaNeutralised_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");

    QTest::newRow("equals") << "=1+1"
                            << "\"'=1+1\"";
    QTest::newRow("plus") << "+33 6 12 34 56 78"
                          << "\"'+33 6 12 34 56 78\"";
    QTest::newRow("minus, not a number") << "-2+3"
                                         << "\"'-2+3\"";
    QTest::newRow("a lone minus") << "-"
                                  << "\"'-\"";
    QTest::newRow("at") << "@SUM(A1:A9)"
                        << "\"'@SUM(A1:A9)\"";
    QTest::newRow("tab") << "\t=cmd"
                         << "\"'\t=cmd\"";
    QTest::newRow("carriage return") << "\r=cmd"
                                     << "\"'\r=cmd\"";
    QTest::newRow("with quotes and a comma") << "=HYPERLINK(\"http://x\",\"go\")"
                                             << "\"'=HYPERLINK(\"\"http://x\"\",\"\"go\"\")\"";
    QTest::newRow("a signed number with text after it") << "-3 points"
                                                        << "\"'-3 points\"";
    QTest::newRow("a French decimal comma") << "-1,5"
                                            << "\"'-1,5\"";
    // Numbers are no formulas: they stay numbers, unquoted.
    QTest::newRow("negative score") << "-3"
                                    << "-3";
    QTest::newRow("negative decimal") << "-0.125"
                                      << "-0.125";
    QTest::newRow("plus sign") << "+5"
                               << "+5";
    QTest::newRow("exponent") << "-1.5e-3"
                              << "-1.5e-3";
    QTest::newRow("a formula sign inside a text") << "a=1+1"
                                                  << "a=1+1";
    QTest::newRow("a space before it") << " =1"
                                       << " =1";
}

void TestSwayCsv::formulaNeutralised()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QCOMPARE(CsvField(text), written);
    // Read back, a neutralised text is the text behind its single quote,
    // which a spreadsheet shows as text; any other is the text itself.
    QList<QStringList> read;
    QString why;
    QVERIFY2(readCsv(CsvRecord({text}), &read, &why), qPrintable(why));
    // Neutralised output is recognised by its opening quote followed by the apostrophe; plain
    // numbers such as "-3" never start that way.
    const bool neutralised = written.startsWith(QLatin1String("\"'"));
    QCOMPARE(read, QList<QStringList>{{neutralised ? QLatin1Char('\'') + text : text}});
}

void TestSwayCsv::trialsOfALevelNamedLikeAFormula()
{
    // A two-lap circle of 40 samples a lap, radius 2 around (24, 24), gives the outcome columns
    // non-trivial values.
    SwayTrialRow row = trialRow(QStringLiteral("Clock"), QStringLiteral("=1+1"),
                                SwayTraces::circle(24, 24, 2, 40, 2));
    row.Score = QStringLiteral("-3");
    const QByteArray csv = SwayTrialsCsv({row}, 0.5);
    // Splitting on LF is enough here because records end with CRLF; lines[1] keeps its trailing
    // CR, which startsWith ignores.
    const QList<QByteArray> lines = csv.split('\n');
    // The level gets the apostrophe and quotes, while the score "-3" stays an unquoted number.
    QVERIFY2(lines[1].startsWith("03/14/2026,10:42,Clock,\"'=1+1\",-3,"), lines[1].constData());
    // The figures of the outcomes stay numbers too.
    for (const QString& cell : records(csv).value(1).mid(5)) {
        bool ok = false;
        cell.toDouble(&ok);
        QVERIFY2(ok, qPrintable(cell));
    }
}

// Only "b,c" needs quotes. é is written as its UTF-8 bytes C3 A9, and an empty field list still
// produces a CRLF-terminated record.
void TestSwayCsv::recordJoinsAndEnds()
{
    const QByteArray record =
        CsvRecord({QStringLiteral("a"), QString(), QStringLiteral("b,c"), QStringLiteral("é")});
    QCOMPARE(record, QByteArray("a,,\"b,c\",\xc3\xa9\r\n"));
    QCOMPARE(CsvRecord({}), QByteArray("\r\n"));
}

void TestSwayCsv::samples_data()
{
    QTest::addColumn<SwayTrace>("trace");
    QTest::addColumn<double>("cmPerUnit");
    QTest::addColumn<QList<QStringList>>("expected");

    // Times are written relative to the first sample with three decimals: 1000 ms becomes 0.000,
    // and 61020 ms becomes 60.020.
    const SwayTrace trace{{1000, 24.0f, 23.5f}, {1020, 24.25f, -0.125f}, {61020, 1e-5f, 30.0f}};
    // A scale of 0 keeps the sensor values and labels the columns in units; 1e-5 is written in
    // plain notation as 0.00001.
    QTest::newRow("sensor units") << trace << 0.0
                                  << QList<QStringList>{{"time_s", "x_units", "y_units"},
                                                        {"0.000", "24", "23.5"},
                                                        {"0.020", "24.25", "-0.125"},
                                                        {"60.020", "0.00001", "30"}};
    // A scale of 0.5 halves every coordinate, so 24.25 becomes 12.125 and 1e-5 becomes 0.000005,
    // still without an exponent. The column names switch from units to cm.
    QTest::newRow("centimetres") << trace << 0.5
                                 << QList<QStringList>{{"time_s", "x_cm", "y_cm"},
                                                       {"0.000", "12", "11.75"},
                                                       {"0.020", "12.125", "-0.0625"},
                                                       {"60.020", "0.000005", "15"}};
    QTest::newRow("no samples, header only")
        << SwayTrace{} << 0.0 << QList<QStringList>{{"time_s", "x_units", "y_units"}};
    // A recorded float keeps its digits and gains none.
    QTest::newRow("float digits") << SwayTrace{{0, 0.1642f, -0.3671f}} << 1.0
                                  << QList<QStringList>{{"time_s", "x_cm", "y_cm"},
                                                        {"0.000", "0.1642", "-0.3671"}};
}

void TestSwayCsv::samples()
{
    QFETCH(SwayTrace, trace);
    QFETCH(double, cmPerUnit);
    QFETCH(QList<QStringList>, expected);
    const QByteArray csv = SwaySamplesCsv(trace, cmPerUnit);
    QList<QStringList> read;
    QString why;
    QVERIFY2(readCsv(csv, &read, &why), qPrintable(why));
    QCOMPARE(read, expected);
}

void TestSwayCsv::samplesKeepDotDecimalsInAFrenchLocale()
{
    // A French locale uses a decimal comma; if the writer followed it, every coordinate would
    // split into extra fields and fail the size checks below.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const SwayTrace trace =
        SwayTraces::recording(SwayTraces::recordingPath("bds02_young_eo_firm.csv"));
    QVERIFY(trace.size() > 1000);
    const QList<QStringList> read = records(SwaySamplesCsv(trace, 1.0));
    // One row per sample plus the header row.
    QCOMPARE(read.size(), qsizetype(trace.size()) + 1);
    for (qsizetype i = 1; i < read.size(); ++i) {
        QCOMPARE(read[i].size(), 3);
        const SwaySample& sample = trace[std::size_t(i - 1)];
        bool ok = false;
        // Times survive to the millisecond, and x and y read back as the exact same floats.
        QCOMPARE(qRound(read[i][0].toDouble(&ok) * 1000), sample.TimeMs);
        QVERIFY(ok);
        QCOMPARE(read[i][1].toFloat(&ok), sample.X);
        QVERIFY(ok);
        QCOMPARE(read[i][2].toFloat(&ok), sample.Y);
        QVERIFY(ok);
    }

    QList<SwayTrialRow> trials{trialRow(QStringLiteral("Clock"), QStringLiteral("1"), trace)};
    const QList<QStringList> rows = records(SwayTrialsCsv(trials, 1.0));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1].size(), rows[0].size());
    // The trial figures from sample_count on contain no decimal comma and are never empty for a
    // trial with samples.
    for (const QString& cell : rows[1].mid(5))
        QVERIFY2(!cell.contains(QLatin1Char(',')) && !cell.isEmpty(), qPrintable(cell));
}

void TestSwayCsv::trials()
{
    const SwayTrace circle = SwayTraces::circle(24, 24, 2, 40, 2);
    // Ten identical samples at (24, 24) model a patient who stood still, so every length figure is
    // zero.
    const SwayTrace still(10, SwaySample{0, 24, 24});
    const QList<SwayTrialRow> trials{
        trialRow(QStringLiteral("Clock"), QStringLiteral("Level, \"hard\""), circle),
        trialRow(QStringLiteral("Pac-Man"), QStringLiteral("two\r\nlines"), still),
    };

    // Both scales are tried: 0 must name the columns in units, and 0.5 must name them in cm.
    for (double cmPerUnit : {0.0, 0.5}) {
        const QList<QStringList> rows = records(SwayTrialsCsv(trials, cmPerUnit));
        QCOMPARE(rows.size(), 3);
        const QString length = cmPerUnit > 0 ? QStringLiteral("cm") : QStringLiteral("units");
        QStringList header{"date", "time", "game", "level", "score", "sample_count"};
        header << "duration_s"
               << "path_length_" + length << "mean_velocity_" + length + "_per_s"
               << "mean_distance_" + length << "rms_ml_" + length << "rms_ap_" + length
               << "range_ml_" + length << "range_ap_" + length << "ellipse_area_" + length + "2";
        QCOMPARE(rows[0], header);

        QCOMPARE(rows[1].mid(0, 5),
                 QStringList({"03/14/2026", "10:42", "Clock", "Level, \"hard\"", "87"}));
        QCOMPARE(rows[2][3], QStringLiteral("two\r\nlines"));
        for (int row = 1; row <= 2; ++row) {
            // Expected values come from ComputeSwayOutcomes with the same trace and scale, and the
            // cells must match within 1e-6.
            const SwayOutcomes expected = ComputeSwayOutcomes(trials[row - 1].Trace, cmPerUnit);
            QCOMPARE(rows[row].size(), header.size());
            QCOMPARE(rows[row][5].toInt(), expected.SampleCount);
            int column = 6;
            // The outcome fields are read in order starting at column 6, right after sample_count.
            for (const SwayOutcomeField& field : SwayOutcomeFields()) {
                bool ok = false;
                const double value = rows[row][column++].toDouble(&ok);
                QVERIFY2(ok, field.Key);
                QVERIFY2(std::abs(value - expected.*field.Value) <= 1e-6, field.Key);
            }
        }
        // A patient who stood still: zeros, written as zeros.
        QCOMPARE(rows[2][header.indexOf("path_length_" + length)], QStringLiteral("0.000000"));
    }
}

void TestSwayCsv::eachTrialInTheUnitItWasRecordedIn_data()
{
    // Each trial carries its own recorded scale; when it is nullopt, deviceScale is used instead.
    QTest::addColumn<QList<std::optional<double>>>("recorded"); // per trial; none: not kept
    QTest::addColumn<double>("deviceScale");
    QTest::addColumn<QStringList>("suffixes"); // of path_length
    QTest::addColumn<QList<int>>("filled");    // per trial, the suffix it fills; -1 none

    const std::optional<double> none;
    QTest::newRow("recorded in units, the INI in cm now")
        << QList<std::optional<double>>{0.0, 0.0} << 0.5 << QStringList{"_units"}
        << QList<int>{0, 0};
    QTest::newRow("recorded in cm, the INI without a scale now")
        << QList<std::optional<double>>{0.25, 2.0} << 0.0 << QStringList{"_cm"} << QList<int>{0, 0};
    QTest::newRow("kept nothing: the INI's scale") << QList<std::optional<double>>{none, none}
                                                   << 0.5 << QStringList{"_cm"} << QList<int>{0, 0};
    // The scales 0.0, 0.5 and nullopt with a device scale of 0.0 resolve to units, cm and units.
    // Both suffixes appear with _cm first, so the trials fill indices 1, 0 and 1.
    QTest::newRow("both units: both columns, each trial its own")
        << QList<std::optional<double>>{0.0, 0.5, none} << 0.0 << QStringList{"_cm", "_units"}
        << QList<int>{1, 0, 1};
    // The trial without samples has no say in the columns.
    QTest::newRow("without samples: no say") << QList<std::optional<double>>{0.0, 0.5} << 0.5
                                             << QStringList{"_units"} << QList<int>{0, -1};
}

void TestSwayCsv::eachTrialInTheUnitItWasRecordedIn()
{
    QFETCH(QList<std::optional<double>>, recorded);
    QFETCH(double, deviceScale);
    QFETCH(QStringList, suffixes);
    QFETCH(QList<int>, filled);
    QList<SwayTrialRow> trials;
    for (qsizetype i = 0; i < recorded.size(); ++i) {
        SwayTrialRow row =
            trialRow(QStringLiteral("Clock"), QString::number(i),
                     filled[i] < 0 ? SwayTrace{} : SwayTraces::circle(24, 24, 2, 40, 1));
        row.CmPerUnit = recorded[i];
        trials.append(row);
    }
    const QList<QStringList> rows = records(SwayTrialsCsv(trials, deviceScale));
    QCOMPARE(rows.size(), trials.size() + 1);
    const QStringList& header = rows[0];
    // Every figure with a length in each unit, side by side; the others once.
    QStringList lengths;
    for (const QString& column : header) {
        if (column.startsWith(QLatin1String("path_length")))
            lengths << column.mid(int(strlen("path_length")));
    }
    QCOMPARE(lengths, suffixes);
    // Reading first + unit relies on the path_length columns of all units sitting next to each
    // other.
    const qsizetype first = header.indexOf(QLatin1String("path_length") + suffixes[0]);
    QCOMPARE(header.count(QStringLiteral("duration_s")), 1);
    // The count is six leading columns, one duration_s, and eight length figures per unit, so two
    // units give 23 columns.
    QCOMPARE(header.size(), 6 + 1 + 8 * suffixes.size());
    for (qsizetype i = 0; i < trials.size(); ++i) {
        QCOMPARE(rows[i + 1].size(), header.size());
        for (qsizetype unit = 0; unit < suffixes.size(); ++unit) {
            const QString cell = rows[i + 1][first + unit];
            // A trial fills only the columns of its own unit; the cells of the other unit stay
            // empty.
            if (unit != filled[i]) {
                QVERIFY2(cell.isEmpty(), qPrintable(cell));
                continue;
            }
            // The circle's path in the trial's own scale: 4 pi sensor units.
            const double scale = recorded[i].value_or(deviceScale);
            QCOMPARE(suffixes[unit] == QLatin1String("_cm"), scale > 0);
            // The expected path comes from ComputeSwayOutcomes at the trial's resolved scale, so
            // the check does not depend on the exact length of the sampled polygon.
            const double expected = ComputeSwayOutcomes(trials[i].Trace, scale).PathLength;
            QVERIFY2(std::abs(cell.toDouble() - expected) < 1e-6, qPrintable(cell));
        }
    }
}

// A trial without samples writes empty cells rather than zeros, so a spreadsheet can tell "no
// data" apart from "no sway".
void TestSwayCsv::trialWithoutSamplesHasEmptyCells()
{
    const QList<SwayTrialRow> trials{
        trialRow(QStringLiteral("Target"), QStringLiteral("1"), {}),
        trialRow(QStringLiteral("Target"), QStringLiteral("1"), SwayTraces::circle(0, 0, 1, 8, 1)),
    };
    const QList<QStringList> rows = records(SwayTrialsCsv(trials, 0.5));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1].size(), rows[0].size());
    QCOMPARE(rows[1].mid(0, 5), QStringList({"03/14/2026", "10:42", "Target", "1", "87"}));
    for (const QString& cell : rows[1].mid(5))
        QVERIFY(cell.isEmpty());
    // The second trial is one lap of 8 samples, so its sample_count is 8.
    QCOMPARE(rows[2][5], QStringLiteral("8"));

    // No trials at all: the header alone.
    QCOMPARE(records(SwayTrialsCsv({}, 0)).size(), 1);
}

// A second opinion: Python's csv module reads the records ours does.
void TestSwayCsv::pythonReadsTheSameRecords()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Skipped, not failed, when python3 is not installed.
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    const QList<SwayTrialRow> trials{
        trialRow(QStringLiteral("Ping, \"pong\""), QStringLiteral("a\nb"),
                 SwayTraces::circle(24, 24, 2, 40, 2)),
        trialRow(QStringLiteral("Hula-hoop"), QStringLiteral("é\r\n\"x\""), {}),
    };
    const QByteArray csv = SwayTrialsCsv(trials, 0.5);

    QProcess process;
    // newline='' keeps CRLF inside quoted fields intact, and strict=True makes malformed quoting
    // raise, which ends the script with a non-zero exit code.
    process.start(python, {QStringLiteral("-c"),
                           QStringLiteral("import csv, io, json, sys\n"
                                          "data = sys.stdin.buffer.read().decode('utf-8')\n"
                                          "rows = list(csv.reader(io.StringIO(data, newline=''),"
                                          " strict=True))\n"
                                          "sys.stdout.write(json.dumps(rows))\n")});
    QVERIFY(process.waitForStarted());
    process.write(csv);
    // Closing the write channel gives Python end of input; without it, read() would block until
    // the 30-second wait expires.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);

    // Output that is not valid JSON parses to an empty array, which then fails the comparison.
    const QJsonArray rows = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    QList<QStringList> pythonRows;
    for (const QJsonValue& row : rows) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells.append(cell.toString());
        pythonRows.append(cells);
    }
    QCOMPARE(pythonRows, records(csv));
    // The row count guards against both readers agreeing on a wrong result, such as no rows at
    // all.
    QCOMPARE(pythonRows.size(), 3);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSwayCsv)
#include "tst_swaycsv.moc"
