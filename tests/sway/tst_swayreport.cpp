// The printed sway of a trial: the PDF read back as a person reads the
// paper, the sheet's drawing checked where the eye could be fooled (a round
// circle, lines inside their frames), the preview and the empty trial.

#include "AppError.h"
#include "Define.h"
#include "ModalDriver.h"
#include "PdfText.h"
#include "ReportPreview.h"
#include "SwayOutcomes.h"
#include "SwayReport.h"
#include "SwayTraces.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(SwayTrace)

namespace {

// Builds a print input with fixed identity, trial and score strings that the PDF text is later
// searched for. Only the trace and the scale change between tests.
SwayPrintInput printInput(const SwayTrace& trace, double cmPerUnit)
{
    SwayPrintInput input;
    input.Nom = QStringLiteral("Durand");
    input.Prenom = QStringLiteral("Camille");
    input.Date = QStringLiteral("03/14/2026");
    input.Time = QStringLiteral("10:42:07");
    input.Game = QStringLiteral("Pac-Man");
    input.Level = QStringLiteral("Maze 2");
    input.Score = QStringLiteral("1234");
    input.Trace = trace;
    input.CmPerUnit = cmPerUnit;
    return input;
}

// Collects the draw operations of the first sheet tagged with one item name, in drawing order.
// QList::value(0) gives an empty sheet when there is none, so the result is then an empty list.
QList<ReportDrawOp> opsOf(const ReportDocument& document, const QString& item)
{
    QList<ReportDrawOp> ops;
    for (const ReportDrawOp& op : document.sheets.value(0).ops) {
        if (op.item == item)
            ops.append(op);
    }
    return ops;
}

// Unites the bounding boxes of the segments. Each box is widened by 1e-9 on every side, so a
// segment lying along an axis still adds a box with area.
QRectF extentOf(const QList<ReportDrawOp>& lines)
{
    QRectF extent;
    for (const ReportDrawOp& op : lines)
        extent |=
            QRectF(op.line.p1(), op.line.p2()).normalized().adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
    return extent;
}

// The PDF's text on one line per line, runs of spaces made one.
QString flat(const QString& text)
{
    // simplified() also turns line breaks into single spaces, so a row split across PDF text lines
    // still matches "caption value unit".
    return text.simplified();
}

} // namespace

class TestSwayReport : public QObject
{
    Q_OBJECT

private slots:
    void pdfHoldsTheTrial_data();
    void pdfHoldsTheTrial();
    void emptyTracePrintsNothing_data();
    void emptyTracePrintsNothing();
    void unwritablePdfThrows();
    void circleIsRoundOnPaper();
    void curvesStayInTheirFrames_data();
    void curvesStayInTheirFrames();
    void previewShowsTheSheet();

private:
    // Every PDF is written inside this directory, which lives as long as the test object.
    QTemporaryDir m_dir;
};

void TestSwayReport::pdfHoldsTheTrial_data()
{
    QTest::addColumn<SwayTrace>("trace");
    QTest::addColumn<double>("cmPerUnit");

    // One row is a recording in centimetres. The other is a circle with no scale (0.0), where the
    // report must say "sensor units".
    const SwayTrace recording =
        SwayTraces::recording(SwayTraces::recordingPath("bds02_young_eo_firm.csv"));
    QTest::newRow("recording, cm") << recording << 1.0;
    QTest::newRow("circle, sensor units") << SwayTraces::circle(24, 24, 3, 40, 3) << 0.0;
}

void TestSwayReport::pdfHoldsTheTrial()
{
    QFETCH(SwayTrace, trace);
    QFETCH(double, cmPerUnit);
    const QString pdf = m_dir.filePath(QStringLiteral("sway.pdf"));
    // The file is removed first, so the size check cannot pass on a PDF left by an earlier row.
    QFile::remove(pdf);

    QVERIFY(PrintSway(printInput(trace, cmPerUnit), ReportOutput::pdfFile(pdf)));
    QVERIFY(QFileInfo(pdf).size() > 0);
    QCOMPARE(PdfText::pageCount(pdf), 1);
    QCOMPARE(PdfText::info(pdf, QStringLiteral("Title")), QStringLiteral("Trial sway"));
    QVERIFY(PdfText::info(pdf, QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)")));

    // Each fixed string of the input, and each chart title, must appear in the extracted text.
    const QString text = flat(PdfText::text(pdf));
    for (const char* expected :
         {"Durand", "Camille", "03/14/2026", "10:42:07", "Pac-Man", "Maze 2", "1234",
          "Statokinesigram", "Stabilogram ML (X)", "Stabilogram AP (Y)", "Time (s)"})
        QVERIFY2(text.contains(expected), qPrintable(expected));

    // The outcome table: each figure with its value and unit on one line.
    const SwayOutcomes outcomes = ComputeSwayOutcomes(trace, cmPerUnit);
    // The sample count is formatted by the current QLocale, and the report must print it the same
    // way.
    QVERIFY2(text.contains(QStringLiteral("Samples %1").arg(QLocale().toString(int(trace.size())))),
             qPrintable(text));
    // Each outcome row is built with the report's own formatters. SwayUnit is told whether a
    // centimetre scale is present.
    for (const SwayOutcomeField& field : SwayOutcomeFields()) {
        const QString row =
            QStringLiteral("%1 %2 %3")
                .arg(QLatin1String(field.Caption), SwayFormatValue(outcomes.*field.Value),
                     SwayUnit(field, cmPerUnit > 0));
        QVERIFY2(text.contains(row), qPrintable(row));
    }
    // "sensor units" appears exactly when the scale is zero or less.
    QCOMPARE(text.contains(QStringLiteral("sensor units")), cmPerUnit <= 0);
}

void TestSwayReport::emptyTracePrintsNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("PDF") << int(ReportOutput::Kind::PdfFile);
    QTest::newRow("preview") << int(ReportOutput::Kind::Preview);
    QTest::newRow("printer") << int(ReportOutput::Kind::Printer);
}

void TestSwayReport::emptyTracePrintsNothing()
{
    QFETCH(int, kind);
    const QString pdf = m_dir.filePath(QStringLiteral("empty.pdf"));
    // Each row tries one output kind with the same path. A PDF output would have to create that
    // file.
    const ReportOutput output{ReportOutput::Kind(kind), pdf};
    bool shown = false;
    // Any modal dialog shown during the call is noted and closed, so the test cannot block on it.
    WhenModalShown(
        [&](QWidget* modal) {
            shown = true;
            modal->close();
        },
        10);
    // An empty trace makes PrintSway return false for every output kind.
    QVERIFY(!PrintSway(printInput({}, 0.5), output));
    // After the wait, no dialog may have opened and no file may exist.
    QTest::qWait(150); // long enough for a dialog to have shown
    QVERIFY(!shown);
    QVERIFY(!QFileInfo::exists(pdf));
}

void TestSwayReport::unwritablePdfThrows()
{
    const QString pdf = m_dir.filePath(QStringLiteral("no/such/folder/sway.pdf"));
    // A PDF path in a folder that does not exist throws AppError. An empty trace, by contrast,
    // returns false.
    QVERIFY_THROWS_EXCEPTION(AppError, PrintSway(printInput(SwayTraces::circle(0, 0, 1, 20, 1), 0),
                                                 ReportOutput::pdfFile(pdf)));
}

// The statokinesigram has one scale for both axes on paper too: the ellipse
// of a circle is as wide as it is high, and its frame is square.
void TestSwayReport::circleIsRoundOnPaper()
{
    // The document is built in memory at 0.5 cm per unit; nothing is printed.
    const ReportDocument document =
        SwayReportDocument(printInput(SwayTraces::circle(24, 20, 2, 40, 3), 0.5));
    QCOMPARE(document.pageCount(), 1);
    // The sheet size is in millimetres, A4 upright.
    QCOMPARE(document.sheets[0].size, QSizeF(210, 297));

    const QList<ReportDrawOp> ellipse = opsOf(document, QStringLiteral("Ellipse"));
    // The ellipse is drawn as 72 segments.
    QCOMPARE(ellipse.size(), 72);
    const QRectF extent = extentOf(ellipse);
    // A width above 20 mm makes the 0.01 mm tolerance on width against height a meaningful test of
    // roundness.
    QVERIFY(extent.width() > 20);
    QVERIFY2(std::abs(extent.width() - extent.height()) < 0.01,
             qPrintable(QStringLiteral("%1 x %2 mm").arg(extent.width()).arg(extent.height())));
    const QList<ReportDrawOp> frame = opsOf(document, QStringLiteral("PathFrame"));
    QCOMPARE(frame.size(), 1);
    QCOMPARE(frame[0].rect.width(), frame[0].rect.height());
    // The path runs round the ellipse's centre, the ellipse just outside it.
    const QRectF path = extentOf(opsOf(document, QStringLiteral("Path")));
    // The path's centre must lie within 0.05 mm of the ellipse's centre, and the path must be
    // narrower than the ellipse.
    QVERIFY(std::abs(path.center().x() - extent.center().x()) < 0.05);
    QVERIFY(std::abs(path.center().y() - extent.center().y()) < 0.05);
    QVERIFY(path.width() < extent.width());
}

void TestSwayReport::curvesStayInTheirFrames_data()
{
    QTest::addColumn<SwayTrace>("trace");
    QTest::addColumn<int>("maxLines"); // of each stabilogram

    // Five minutes at 50 Hz: the stabilograms squeeze 15000 samples into
    // 160 mm, drawn with far fewer lines than samples, which would overlap
    // on paper anyway.
    SwayTrace longTrial;
    const SwayTrace recording =
        SwayTraces::recording(SwayTraces::recordingPath("bds14_old_ec_foam.csv"));
    // Five laps over every second sample of the recording. Times are given from the trace's
    // growing size at 20 ms steps, so they keep rising across laps.
    for (int lap = 0; lap < 5; ++lap) {
        for (std::size_t i = 0; i < recording.size(); i += 2)
            longTrial.push_back({int(longTrial.size()) * 20, recording[i].X, recording[i].Y});
    }
    // This long trial allows each stabogram at most a quarter as many lines as samples.
    QTest::newRow("five minutes") << longTrial << int(longTrial.size()) / 4;
    // The plain recording may draw up to one stabilogram line per sample.
    QTest::newRow("recording") << recording << int(recording.size());
    QTest::newRow("still patient") << SwayTraces::line(24, 24, 0, 0, 200) << 200;
}

void TestSwayReport::curvesStayInTheirFrames()
{
    QFETCH(SwayTrace, trace);
    QFETCH(int, maxLines);
    const ReportDocument document = SwayReportDocument(printInput(trace, 1.0));
    // Each curve is paired with the frame it must stay inside. The path and the ellipse share one
    // frame.
    for (auto [curve, frameName] : {std::pair{"Path", "PathFrame"},
                                    {"Ellipse", "PathFrame"},
                                    {"StabilogramX", "StabilogramXFrame"},
                                    {"StabilogramY", "StabilogramYFrame"}}) {
        const QList<ReportDrawOp> frame = opsOf(document, QLatin1String(frameName));
        QCOMPARE(frame.size(), 1);
        // The frame is grown by 1e-6, so endpoints lying exactly on its edge count as inside.
        const QRectF inside = frame[0].rect.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
        const QList<ReportDrawOp> lines = opsOf(document, QLatin1String(curve));
        QVERIFY2(!lines.isEmpty(), curve);
        // The path may draw one line per sample and the ellipse 72. The stabilograms may draw as
        // many as the row allows.
        const qsizetype most = qstrcmp(curve, "Path") == 0      ? qsizetype(trace.size())
                               : qstrcmp(curve, "Ellipse") == 0 ? 72
                                                                : maxLines;
        QVERIFY2(lines.size() <= most, qPrintable(QString::number(lines.size())));
        for (const ReportDrawOp& op : lines) {
            QVERIFY2(inside.contains(op.line.p1()) && inside.contains(op.line.p2()), curve);
            QVERIFY(std::isfinite(op.line.x1()) && std::isfinite(op.line.y2()));
        }
    }
    // The stabilograms begin at the frame's left edge and end at the last
    // sample's time, on one time axis.
    const QList<ReportDrawOp> x = opsOf(document, QStringLiteral("StabilogramX"));
    const QRectF frame = opsOf(document, QStringLiteral("StabilogramXFrame"))[0].rect;
    // The first stabilogram line must start exactly at the frame's left edge.
    QCOMPARE(x.first().line.x1(), frame.left());
    // Both stabilograms must end at the same x, since they share one time axis.
    QCOMPARE(x.last().line.x2(), opsOf(document, QStringLiteral("StabilogramY")).last().line.x2());
}

void TestSwayReport::previewShowsTheSheet()
{
    QString title, page;
    // When the preview window shows, its title and its page label are read. The window is closed
    // in every case, so PrintSway returns.
    WhenModalShown([&](QWidget* modal) {
        if (auto* preview = qobject_cast<ReportPreviewWindow*>(modal)) {
            title = preview->windowTitle();
            page = preview->findChild<QLabel*>(QStringLiteral("lPage"))->text();
        }
        modal->close();
    });
    // Called without an output, PrintSway is expected to open the preview that the handler above
    // reads.
    QVERIFY(PrintSway(printInput(SwayTraces::circle(24, 24, 3, 40, 1), 0)));
    QCOMPARE(title, QStringLiteral("Preview"));
    QCOMPARE(page, QStringLiteral("Page 1 of 1"));
}

// QTEST_MAIN makes a QApplication, which the preview and dialog widgets need.
QTEST_MAIN(TestSwayReport)
#include "tst_swayreport.moc"
