// Recordings made elsewhere, read strictly: what is a recording gives its
// samples in centimetres from time 0, and what is not is refused whole,
// naming its first line that is not, with the reason.

#include "MessageTable.h"
#include "SwayCsv.h"
#include "SwayRecording.h"
#include "SwayTraces.h"

#include <QtTest>

// Registering SwayTrace as a metatype lets it be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(SwayTrace)

class TestSwayRecording : public QObject
{
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void samplesExportReadsBack();
};

// Each row pairs a text with the trace it must read as. Times become whole milliseconds from the
// first sample and positions stay as written: "0.01" becomes 10 ms.
void TestSwayRecording::accepted_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<SwayTrace>("samples");

    QTest::newRow("the trace format")
        << QByteArray("t_s,x_cm,y_cm\n0.00,0.1642,-0.3671\n0.01,0.1599,-0.3735\n")
        << SwayTrace{{0, 0.1642f, -0.3671f}, {10, 0.1599f, -0.3735f}};
    // The byte-order mark and the CRLF line ends are dropped, and "time_s" is taken as well as
    // "t_s". So 0.020 s reads as 20 ms.
    QTest::newRow("the samples export: byte-order mark, CRLF, time_s")
        << QByteArray("\xEF\xBB\xBFtime_s,x_cm,y_cm\r\n0.000,1.5,-2\r\n0.020,1.25,-2.5\r\n")
        << SwayTrace{{0, 1.5f, -2.0f}, {20, 1.25f, -2.5f}};
    QTest::newRow("no line end after the last sample")
        << QByteArray("t_s,x_cm,y_cm\n0,0,0\n0.5,1,1")
        << SwayTrace{{0, 0.0f, 0.0f}, {500, 1.0f, 1.0f}};
    // Spaces and tabs around each field, and around the header's names, are ignored. Trailing
    // lines that are empty or hold only whitespace or "\r" are skipped.
    QTest::newRow("blank lines at the end, spaces around fields")
        << QByteArray(" t_s , x_cm,y_cm\t\n 0.00 , 1 ,2\n0.04,\t3,4 \n\n  \n\r\n")
        << SwayTrace{{0, 1.0f, 2.0f}, {40, 3.0f, 4.0f}};
    // Times count from the first sample, not from zero: 12.5, 12.51 and 12.53 s read as 0, 10 and
    // 30 ms.
    QTest::newRow("a recording that starts later: times from its first sample")
        << QByteArray("t_s,x_cm,y_cm\n12.5,0,0\n12.51,0,0\n12.53,0,0\n")
        << SwayTrace{{0, 0.0f, 0.0f}, {10, 0.0f, 0.0f}, {30, 0.0f, 0.0f}};
    // Exponents are read with either case of "e" and with a sign on the exponent. 1e-3 s is 1 ms,
    // the finest step the trace keeps.
    QTest::newRow("1000 Hz, exponents")
        << QByteArray("t_s,x_cm,y_cm\n0,1e-3,-2E1\n1e-3,1.5e+0,0\n")
        << SwayTrace{{0, 0.001f, -20.0f}, {1, 1.5f, 0.0f}};
    // 0.0135 s reads as 14 ms, one after 13. Positions of ±1000 cm and a time of 86400 s are the
    // edges still accepted; the refused rows show 1000.01 and 86400.001 failing.
    QTest::newRow("irregular times, the limits of position")
        << QByteArray("t_s,x_cm,y_cm\n0,-1000,1000\n0.013,0,0\n0.0135,0,0\n86400,1,1\n")
        << SwayTrace{{0, -1000.0f, 1000.0f}, {13, 0.0f, 0.0f}, {14, 0.0f, 0.0f},
                     {86400000, 1.0f, 1.0f}};
}

// A text is accepted when ReadSwayRecording returns a trace equal to the expected one, sample for
// sample.
void TestSwayRecording::accepted()
{
    QFETCH(QByteArray, text);
    QFETCH(SwayTrace, samples);
    SwayRecordingError error;
    const std::optional<SwayTrace> trace = ReadSwayRecording(text, &error);
    // On failure the message gives the line and the reason the reader reported, so a wrongly
    // refused row shows why.
    QVERIFY2(trace, qPrintable(QStringLiteral("line %1: %2").arg(error.Line).arg(error.Reason)));
    QCOMPARE(*trace, samples);
}

// Each row gives a text, the line the error must name (counting from 1) and the reason text. The
// reader stops at the first bad line, so only that line is reported.
void TestSwayRecording::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    // Reasons are fetched through Msg::tr, so the comparison holds under whatever text the message
    // table gives.
    const QString header = Msg::tr(Msg::RecordingNoHeader);
    const QString sample = Msg::tr(Msg::RecordingBadSample);
    const QString time = Msg::tr(Msg::RecordingTimeOutOfRange);
    const QString order = Msg::tr(Msg::RecordingTimeNotAfter);
    const QString position = Msg::tr(Msg::RecordingPositionOutOfRange);
    const QString tooFew = Msg::tr(Msg::RecordingTooFewSamples);
    const QByteArray good = "t_s,x_cm,y_cm\n0.00,0.1,0.2\n0.01,0.1,0.2\n";

    QTest::newRow("empty") << QByteArray() << 1 << header;
    QTest::newRow("another header") << QByteArray("time,x,y\n0,0,0\n1,1,1\n") << 1 << header;
    QTest::newRow("sensor units") << QByteArray("time_s,x_units,y_units\n0,0,0\n1,1,1\n") << 1
                                  << header;
    // The header must have exactly the three names. An extra column refuses the whole text, even
    // though a sample line follows.
    QTest::newRow("a fourth column") << QByteArray("t_s,x_cm,y_cm,fz_n\n0,0,0,700\n") << 1
                                     << header;
    QTest::newRow("no header") << QByteArray("0.00,0.1,0.2\n0.01,0.1,0.2\n") << 1 << header;
    QTest::newRow("a report, not a recording")
        << QByteArray("%PDF-1.4\n\x80\x81\x82\n") << 1 << header;
    QTest::newRow("two fields") << good + "0.02,0.3\n" << 4 << sample;
    QTest::newRow("four fields") << good + "0.02,0.3,0.4,0.5\n" << 4 << sample;
    QTest::newRow("a word") << good + "0.02,left,0.4\n" << 4 << sample;
    // A decimal comma with semicolons does not split into three numeric fields, so the line is a
    // bad sample.
    QTest::newRow("decimal commas and semicolons") << good + "0,02;0,3;0,4\n" << 4 << sample;
    QTest::newRow("a quoted number") << good + "0.02,\"0.3\",0.4\n" << 4 << sample;
    QTest::newRow("an empty field") << good + "0.02,,0.4\n" << 4 << sample;
    QTest::newRow("a plus sign") << good + "+0.02,0.3,0.4\n" << 4 << sample;
    // 300 spaces inside a field make it a bad sample, although spaces around fields are accepted.
    QTest::newRow("a line far too long")
        << good + "0.02," + QByteArray(300, ' ') + "0.3,0.4\n" << 4 << sample;
    QTest::newRow("a negative time") << QByteArray("t_s,x_cm,y_cm\n-0.01,0,0\n0,0,0\n") << 2
                                     << time;
    QTest::newRow("longer than a day") << good + "86400.001,0,0\n" << 4 << time;
    QTest::newRow("a time not a number") << good + "nan,0,0\n" << 4 << time;
    QTest::newRow("a position not a number") << good + "0.02,nan,0\n" << 4 << position;
    QTest::newRow("an infinite position") << good + "0.02,0,inf\n" << 4 << position;
    QTest::newRow("ten metres and more") << good + "0.02,1000.01,0\n" << 4 << position;
    // -1e39 is past what a float holds, so it is a bad sample and not a position out of range as
    // 1000.01 is.
    QTest::newRow("a float's overflow") << good + "0.02,0,-1e39\n" << 4 << sample;
    QTest::newRow("time repeated") << good + "0.01,0.3,0.4\n" << 4 << order;
    QTest::newRow("time going back") << good + "0.005,0.3,0.4\n" << 4 << order;
    // 0.0104 s falls in the same millisecond as 0.01 s (10 ms), so the time is not after the
    // previous one.
    QTest::newRow("within the same millisecond") << good + "0.0104,0.3,0.4\n" << 4 << order;
    QTest::newRow("a blank line between samples")
        << QByteArray("t_s,x_cm,y_cm\n0,0,0\n\n\n0.01,0,0\n") << 3
        << Msg::tr(Msg::RecordingBlankLine);
    // With too few samples the line named is the one after the last line read. That is 2 after a
    // lone header, and 3 after one CRLF sample.
    QTest::newRow("only the header") << QByteArray("t_s,x_cm,y_cm\n") << 2 << tooFew;
    QTest::newRow("one sample") << QByteArray("t_s,x_cm,y_cm\r\n0,0,0\r\n") << 3 << tooFew;
}

// Each text must be refused and must name the expected line and reason. A null error pointer must
// still give a refusal.
void TestSwayRecording::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, reason);
    SwayRecordingError error;
    QVERIFY(!ReadSwayRecording(text, &error));
    QCOMPARE(error.Line, line);
    QCOMPARE(error.Reason, reason);
    // Without a place for the reason it is refused all the same.
    QVERIFY(!ReadSwayRecording(text, nullptr));
}

// What the program exports of a trial is a recording it reads back, sample
// for sample: a trial can be taken out and analysed elsewhere, and the
// other way round.
void TestSwayRecording::samplesExportReadsBack()
{
    // A recording of more than 5000 samples is exported as the program exports it, with a
    // byte-order mark, and read back.
    const SwayTrace recording =
        SwayTraces::recording(SwayTraces::recordingPath("bds14_old_ec_foam.csv"));
    QVERIFY(recording.size() > 5000);
    // With a scale of 1.0 the export must read back equal, sample for sample. Any loss in
    // SwaySamplesCsv's numbers would fail the comparison below.
    const QByteArray exported = WithByteOrderMark(SwaySamplesCsv(recording, 1.0));
    SwayRecordingError error;
    const std::optional<SwayTrace> read = ReadSwayRecording(exported, &error);
    QVERIFY2(read, qPrintable(QStringLiteral("line %1: %2").arg(error.Line).arg(error.Reason)));
    QCOMPARE(*read, recording);

    // The recording file itself.
    QFile file(SwayTraces::recordingPath("bds14_old_ec_foam.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file read directly by ReadSwayRecording must give the same trace that
    // SwayTraces::recording gives for it.
    const std::optional<SwayTrace> direct = ReadSwayRecording(file.readAll(), &error);
    QVERIFY(direct);
    QCOMPARE(*direct, recording);
}

// No widgets are involved, so the guiless main is enough.
QTEST_GUILESS_MAIN(TestSwayRecording)
#include "tst_swayrecording.moc"
