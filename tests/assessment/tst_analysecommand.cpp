// balvoro-admin analyse run as a process, as a researcher runs it on
// recordings made elsewhere: the seven real trials reproduce the reference
// table, with their place among healthy adults of the subject's age; a
// file that is not a recording is named with its line and gets no row,
// the others are analysed all the same.

#include "AdminTool.h"
#include "MessageTable.h"
#include "StandingRecordings.h"
#include "StandingReference.h"
#include "SwayCsv.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

// The CSV's rows, each split into its cells (no cell of these is quoted).
QList<QStringList> rows(const QString& csv)
{
    // Splits on CRLF and drops empty pieces, so the final line ending adds no empty row. Output
    // with bare LF endings would stay one long row, and every size check below would then fail.
    QList<QStringList> table;
    for (const QString& line : csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        table.append(line.split(QLatin1Char(',')));
    return table;
}

// The tests read these columns by position: column 4 is mean velocity and column 10 is ellipse
// area. Reordering this list means changing those indices and the mid(11) that follows.
const QStringList OutcomeHeader{"file",           "sample_count",
                                "duration_s",     "path_length_cm",
                                "mean_velocity_cm_per_s", "mean_distance_cm",
                                "rms_ml_cm",      "rms_ap_cm",
                                "range_ml_cm",    "range_ap_cm",
                                "ellipse_area_cm2"};
// These columns are appended after the eleven outcome columns only when both --age and --condition
// are given. That is why row.mid(11) picks them out.
const QStringList ScoreHeader{"mean_velocity_z", "mean_velocity_percentile", "ellipse_area_z",
                              "ellipse_area_percentile"};

} // namespace

class TestAnalyseCommand : public QObject
{
    Q_OBJECT

private slots:
    void recordingsGiveTheTable_data();
    void recordingsGiveTheTable();
    void allSevenAtOnce();
    void refusedFile_data();
    void refusedFile();
    void commandLine_data();
    void commandLine();
    void ageOutsideTheReference();
};

// Builds one row per recording, indexed by position in StandingRecordings::all(). The first four
// entries are the 27.6-year subject and the last three the 75.3-year one.
void TestAnalyseCommand::recordingsGiveTheTable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("trial");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("condition");

    // The two subjects' ages in the table: 27.6 and 75.3 years.
    const QStringList conditions{"eo-firm", "ec-firm", "eo-foam", "ec-foam",
                                 "eo-firm", "ec-firm", "ec-foam"};
    // The index i ties three lists together: all()[i], conditions[i] and the age chosen by i < 4.
    // For example, i = 6 gives bds14_old_ec_foam.csv, ec-foam and 75.3, so reordering all() must
    // reorder conditions too.
    for (qsizetype i = 0; i < StandingRecordings::all().size(); ++i) {
        const StandingRecordings::Recording& recording = StandingRecordings::all()[i];
        QTest::newRow(recording.File)
            << QString::fromLatin1(recording.File) << QString::fromLatin1(recording.Trial)
            << QString::fromLatin1(i < 4 ? "27.6" : "75.3") << conditions[i];
    }
}

// Runs the tool on one file with an age and a condition. It expects a clean exit, an empty stderr
// and exactly one data row. Velocity and area are then held against the reference table, and the
// score cells against the program's own scoring of the same file.
void TestAnalyseCommand::recordingsGiveTheTable()
{
    QFETCH(QString, file);
    QFETCH(QString, trial);
    QFETCH(QString, age);
    QFETCH(QString, condition);

    const QString path = StandingRecordings::path(file);
    // "--age" is passed as a separate argument and "--condition=" in the joined form, so one run
    // exercises both option spellings.
    const ToolRun run = runTool({QStringLiteral("analyse"), QStringLiteral("--age"), age,
                                 QStringLiteral("--condition=") + condition, path});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QList<QStringList> table = rows(run.out);
    // A header and exactly one data row; an extra or missing row fails here before any cell is
    // read.
    QCOMPARE(table.size(), 2);
    QCOMPARE(table[0], OutcomeHeader + ScoreHeader);
    const QStringList& row = table[1];
    QCOMPARE(row.size(), table[0].size());
    QCOMPARE(row[0], path);

    const StandingRecordings::TableFigures expected = StandingRecordings::tableFigures(trial);
    // Relative deviation from the table. For example, a row value of 1.005 against a table value
    // of 1.000 gives 0.005, the edge of the 0.5 % tolerance; only bds14_old_ec_foam.csv gets 1 %.
    const double velocity = row[4].toDouble() / expected.MeanVelocity - 1;
    const double area = row[10].toDouble() / expected.EllipseArea - 1;
    QVERIFY2(std::abs(velocity) <= StandingRecordings::velocityTolerance(file),
             qPrintable(QStringLiteral("velocity %1, table %2").arg(row[4]).arg(expected.MeanVelocity)));
    // The area tolerance is 0.5 % for every recording, with no exception such as the one velocity
    // has.
    QVERIFY2(std::abs(area) <= 0.005,
             qPrintable(QStringLiteral("area %1, table %2").arg(row[10]).arg(expected.EllipseArea)));

    // Its place among healthy adults of that age, as the program computes it.
    const SwayOutcomes outcomes = ComputeSwayOutcomes(StandingRecordings::read(file), 1.0);
    // The sample count is compared with the program's own computation on the same file, read
    // through StandingRecordings::read, not with a fixed number.
    QCOMPARE(row[1], QString::number(outcomes.SampleCount));
    const StandingReference& reference = StandingReference::Shipped();
    // Dereferencing assumes every condition key in the _data table parses. The four used are the
    // ones commandLine names as valid.
    const StandingCondition at = *StandingConditionFromKey(condition);
    // The expected scores come from the shipped reference at the same age and outcomes. This part
    // therefore checks how the command formats the library's result, not the scores themselves.
    const std::optional<ReferenceScore> speed = reference.Score(
        at, QString::fromLatin1(ReferenceMeasures::MeanVelocity), age.toDouble(), outcomes.MeanVelocity);
    const std::optional<ReferenceScore> size = reference.Score(
        at, QString::fromLatin1(ReferenceMeasures::EllipseArea), age.toDouble(), outcomes.EllipseArea);
    QVERIFY(speed && size);
    // The comparison is string for string: z with three decimals and percentiles with one, as
    // CsvNumber formats them.
    QCOMPARE(row.mid(11), (QStringList{CsvNumber(speed->Z, 3), CsvNumber(speed->Percentile, 1),
                                       CsvNumber(size->Z, 3), CsvNumber(size->Percentile, 1)}));
}

// Gives all seven files in one run without age or condition. The output must have only the outcome
// columns, one row per file in argument order, and no UTF-8 byte order mark at the start of the
// raw bytes.
void TestAnalyseCommand::allSevenAtOnce()
{
    QStringList files;
    for (const StandingRecordings::Recording& recording : StandingRecordings::all())
        files << StandingRecordings::path(QString::fromLatin1(recording.File));
    const ToolRun run = runTool(QStringList{QStringLiteral("analyse")} + files);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QVERIFY(!run.outBytes.startsWith(Utf8ByteOrderMark));
    const QList<QStringList> table = rows(run.out);
    QCOMPARE(table.size(), 1 + files.size());
    QCOMPARE(table[0], OutcomeHeader); // no age: no scores
    for (qsizetype i = 0; i < files.size(); ++i) {
        QCOMPARE(table[i + 1].size(), OutcomeHeader.size());
        // Rows come back in argument order, so row i + 1 pairs with files[i] and with the trial of
        // all()[i].
        QCOMPARE(table[i + 1][0], files[i]);
        const StandingRecordings::TableFigures expected =
            StandingRecordings::tableFigures(QString::fromLatin1(StandingRecordings::all()[i].Trial));
        QVERIFY(std::abs(table[i + 1][10].toDouble() / expected.EllipseArea - 1) <= 0.005);
    }
}

// Each row gives the bytes written to a temporary file and the expected stderr text, with %1
// standing for that file's path. The content "-" means no file is created at all.
void TestAnalyseCommand::refusedFile_data()
{
    QTest::addColumn<QByteArray>("content"); // "-": no such file
    QTest::addColumn<QString>("message");    // %1 for the file's path

    const QByteArray header = "t_s,x_cm,y_cm\n";
    // Only this row expects the full sentence that nothing is written for the file. The other rows
    // match just the path, line and reason, because refusedFile uses contains().
    QTest::newRow("a PDF") << QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n")
                           << QStringLiteral("%1, line 1: ") + Msg::tr(Msg::RecordingNoHeader) +
                                  QStringLiteral(". The file is not a sway recording; nothing is "
                                                 "written for it.");
    QTest::newRow("a samples export in sensor units")
        << QByteArray("time_s,x_units,y_units\r\n0.000,24.1,23.9\r\n0.020,24.2,23.9\r\n")
        << QStringLiteral("%1, line 1: ") + Msg::tr(Msg::RecordingNoHeader);
    QTest::newRow("a bad sample on line 5")
        << header + "0.00,0,0\n0.01,0,0\n0.02,0,0\n0.03,0.1\n0.04,0,0\n"
        << QStringLiteral("%1, line 5: ") + Msg::tr(Msg::RecordingBadSample);
    QTest::newRow("time going back on line 4")
        << header + "0.00,0,0\n0.01,0,0\n0.00,0,0\n"
        << QStringLiteral("%1, line 4: ") + Msg::tr(Msg::RecordingTimeNotAfter);
    QTest::newRow("only a header") << header
                                   << QStringLiteral("%1, line 2: ") +
                                          Msg::tr(Msg::RecordingTooFewSamples);
    QTest::newRow("no such file")
        << QByteArray("-") << QStringLiteral("%1 cannot be read; nothing is written for it.");
}

// The bad file sits between two good recordings. The run must exit with 1 and print exactly one
// stderr line, without usage text, while still writing rows for the first and last files.
void TestAnalyseCommand::refusedFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    QTemporaryDir dir;
    // The name contains a comma and a space. The later check that "not.csv" is absent from stdout
    // catches the refused file showing up in the CSV, quoted or not.
    const QString bad = dir.filePath(QStringLiteral("recording, not.csv"));
    if (content != "-") {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QString first = StandingRecordings::path(QStringLiteral("bds02_young_eo_firm.csv"));
    const QString last = StandingRecordings::path(QStringLiteral("bds14_old_ec_firm.csv"));
    const ToolRun run = runTool({QStringLiteral("analyse"), QStringLiteral("--age=40"),
                                 QStringLiteral("--condition"), QStringLiteral("eo-firm"), first,
                                 bad, last});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message.arg(bad)), qPrintable(run.err));
    QVERIFY(!run.err.contains(QStringLiteral("Usage:")));
    // Exactly one newline on stderr: a single message for the refused file and nothing for the two
    // good ones.
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);

    // The other two are analysed; the refused one has no row at all.
    const QList<QStringList> table = rows(run.out);
    // A header and the two good files; the refused file gets no row, not even an empty one.
    QCOMPARE(table.size(), 3);
    QCOMPARE(table[1][0], first);
    QCOMPARE(table[2][0], last);
    QVERIFY(!run.out.contains(QStringLiteral("not.csv")));
}

// Each row is an argument list the tool must refuse as a usage error, together with a fragment of
// the expected message.
void TestAnalyseCommand::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    const QString file = StandingRecordings::path(QStringLiteral("bds02_young_eo_firm.csv"));
    QTest::newRow("no file") << QStringList{"analyse"}
                             << "Wrong number of arguments for the command analyse.";
    QTest::newRow("an age without condition")
        << QStringList{"analyse", "--age", "40", file}
        << "The options --age and --condition go together: give both or neither.";
    // Only the first half of the message is matched; it is the same sentence as in the row above.
    QTest::newRow("a condition without age")
        << QStringList{"analyse", "--condition", "ec-foam", file}
        << "The options --age and --condition go together";
    QTest::newRow("an unknown condition")
        << QStringList{"analyse", "--age", "40", "--condition", "eyes-shut", file}
        << "Unknown condition \"eyes-shut\": eo-firm, ec-firm, eo-foam or ec-foam.";
    QTest::newRow("an age in words")
        << QStringList{"analyse", "--age", "forty", "--condition", "eo-firm", file}
        << "The age \"forty\" is not a number of years.";
    // A negative number is refused with the same message as an age given in words.
    QTest::newRow("a negative age")
        << QStringList{"analyse", "--age=-3", "--condition", "eo-firm", file}
        << "The age \"-3\" is not a number of years.";
    // --age is refused on a command that does not take it, even when nothing else is wrong.
    QTest::newRow("an age for another command") << QStringList{"list-users", "--age", "40"}
                                                << "The option --age does not belong to the "
                                                   "command list-users.";
    QTest::newRow("the age twice")
        << QStringList{"analyse", "--age", "40", "--age", "41", "--condition", "eo-firm", file}
        << "The option --age is given twice.";
}

// Usage errors exit with 2, unlike the 1 of a refused file. They print the message and the usage
// text, including the analyse syntax, and write nothing to stdout.
void TestAnalyseCommand::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const ToolRun run = runTool(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.err.contains(QStringLiteral("Usage: balvoro-admin")));
    QVERIFY(run.err.contains(QStringLiteral("analyse [--age YEARS")));
    QCOMPARE(run.out, QString());
}

// A child: figures without a place among the reference's adults, said once.
void TestAnalyseCommand::ageOutsideTheReference()
{
    // The same file is given twice at age 12.5. The run must exit with 0 and write both rows with
    // their outcome cells. The out-of-range notice must appear on stderr exactly once, not once
    // per file.
    const QString file = StandingRecordings::path(QStringLiteral("bds02_young_eo_firm.csv"));
    const ToolRun run = runTool({QStringLiteral("analyse"), QStringLiteral("--age"),
                                 QStringLiteral("12.5"), QStringLiteral("--condition"),
                                 QStringLiteral("eo-firm"), file, file});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QStringLiteral("The reference covers the ages 18 to 86: no z-scores or "
                                     "percentiles for 12.5 years.\n"));
    const QList<QStringList> table = rows(run.out);
    QCOMPARE(table.size(), 3);
    QCOMPARE(table[0], OutcomeHeader + ScoreHeader);
    QCOMPARE(table[1].size(), table[0].size());
    QVERIFY(!table[1][4].isEmpty());
    // Four empty cells: the score columns stay in the header and in each row but carry no values.
    QCOMPARE(table[1].mid(11), QStringList(4, QString()));
}

QTEST_GUILESS_MAIN(TestAnalyseCommand)
#include "tst_analysecommand.moc"
