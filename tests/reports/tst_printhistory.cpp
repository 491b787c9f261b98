// Print of the trial history in a temporary installation with the shipped
// template, read back from the PDF as a person reads the paper.

#include "AppError.h"
#include "Define.h"
#include "MessageCapture.h"
#include "PdfText.h"
#include "PrintHistory.h"
#include "PrintModule.h"
#include "ReportPreview.h"
#include "ReportSystem.h"
#include "TestInstallation.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QLabel>
#include <QLineSeries>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Builds one grid row in the column order date, time, level, score; longListContinues reads these
// back as source[0], source[1], source[2] and source[3], so this order must match the grid the
// print reads.
QStringList trial(const QString& date, const QString& time, const QString& level,
                  const QString& score)
{
    return {date, time, level, score};
}

// A history chart like the main window's: one red line of the level's scores.
std::unique_ptr<QChartView> makeChart(const QList<int>& scores, const QString& title, QSize size)
{
    // The series goes to the chart through addSeries and the chart goes to the view, so Qt's
    // ownership makes the returned view free all three.
    auto* series = new QLineSeries;
    series->setPen(QPen(Qt::red, 2));
    // X values start at 1, so the scores {30, 28, 25} are plotted at x = 1, 2 and 3.
    for (int k = 0; k < scores.size(); ++k)
        series->append(k + 1, scores[k]);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->createDefaultAxes();
    chart->setTitle(title);
    chart->legend()->hide();
    auto view = std::make_unique<QChartView>(chart);
    // This size becomes the size of the picture written for the print. chartOverwrittenEachPrint
    // expects 600x260 after init and 700x300 after its second chart.
    view->resize(size);
    return view;
}

// The value printed right of a label in the header block.
QString valueAfter(const QString& pageText, const QString& label)
{
    // The label must be followed by two or more spaces, and the match then takes the next run of
    // non-space characters. For example, "Level    B" gives "B". A value with a space yields only
    // its first word, and no match yields an empty string, so the caller's QCOMPARE fails instead
    // of crashing. The label is escaped so text such as "No." is matched literally.
    const QRegularExpression pattern(
        QStringLiteral("%1 {2,}(\\S+)").arg(QRegularExpression::escape(label)));
    return pattern.match(pageText).captured(1);
}

// Runs `check` on the next modal window once it shows, then closes it; a
// window that never shows leaves `check` unrun.
void onNextModal(std::function<void(QWidget*)> check)
{
    // The timer has no parent, so it outlives this call. Its 20 ms poll runs inside the modal's
    // own event loop, because the code under test blocks while the window is open.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The timer is stopped before `check` runs. A check that triggers actions may open dialogs
        // and spin the event loop again, and stopping first keeps this lambda from running a
        // second time.
        timer->stop();
        timer->deleteLater();
        check(modal);
        // Only a QDialog that is still visible is rejected. A check that already accepted its
        // dialog, as in printerDialog, is left alone, and a modal that is not a QDialog stays
        // open.
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
            dialog->reject();
    });
    timer->start();
}

} // namespace

// Each private slot is a Qt Test function. Qt calls init before each run and cleanup after it, so
// every run gets a fresh installation, message capture and chart.
class TestPrintHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void selectedLevelOnly_data();
    void selectedLevelOnly();
    void exerciseFollowsGame_data();
    void exerciseFollowsGame();
    void headerFields();
    void chartOverwrittenEachPrint();
    void emptyHistoryPrintsNothing_data();
    void emptyHistoryPrintsNothing();
    void templateErrors_data();
    void templateErrors();
    void chartNotWritable();
    void longListContinues();
    void inputFromGrid_data();
    void inputFromGrid();
    void statusWindowFollowsPages();
    void previewWindow();
    void pdfOwnersOnlyAndAnnounced();
    void pdfOfferedInDocuments_data();
    void pdfOfferedInDocuments();
    void printerDialog();

private:
    // init copies the shipped template to this path, and templateErrors edits or deletes it there
    // before printing.
    QString templatePath() const
    {
        return m_installation->filePath(QStringLiteral("RptMirado.rav"));
    }
    // PrintHistory writes the chart picture to this path. Several tests check whether it exists,
    // along with its size or pixels.
    QString chartPath() const { return m_installation->filePath(QStringLiteral("chart.bmp")); }
    QString pdfPath() const { return m_installation->filePath(QStringLiteral("history.pdf")); }
    // Fills in a fixed patient, Durand Camille. The default gameType of 1 prints as "Clock",
    // according to exerciseFollowsGame_data.
    HistoryPrintInput input(const QList<QStringList>& rows, int selected, int gameType = 1);

    std::unique_ptr<TestInstallation> m_installation;
    std::unique_ptr<MessageCapture> m_messages;
    // `input` stores a raw pointer to this view, so an input must be built while the view it
    // should show is the current one.
    std::unique_ptr<QChartView> m_chart;
};

void TestPrintHistory::init()
{
    // Clears global definitions before the module start, so nothing a previous test set up carries
    // over.
    DefineReset();
    m_installation = std::make_unique<TestInstallation>();
    m_messages = std::make_unique<MessageCapture>();
    // QFile::copy does not overwrite, and the installation is new for each run, so the copy only
    // fails if the template is missing.
    QVERIFY(QFile::copy(QStringLiteral(VELUNOR_REPORT_TEMPLATE), templatePath()));
    DefineModuleStart(m_installation->path());
    m_messages->clear(); // the installation has no program INI; not our concern here
    // This is the chart that every input points at unless a test replaces it.
    m_chart = makeChart({30, 28, 25}, QStringLiteral("Clock Easy"), QSize(600, 260));
}

void TestPrintHistory::cleanup()
{
    // Objects are released in reverse order of creation. The installation goes last of the three,
    // and the global reset comes after it, mirroring init.
    m_chart.reset();
    m_messages.reset();
    m_installation.reset();
    DefineReset();
}

HistoryPrintInput TestPrintHistory::input(const QList<QStringList>& rows, int selected,
                                          int gameType)
{
    HistoryPrintInput in;
    in.trialRows = rows;
    in.selectedRow = selected;
    in.nom = QStringLiteral("Durand");
    in.prenom = QStringLiteral("Camille");
    in.gameType = gameType;
    // The pointer is not owned. Replacing m_chart after this call would leave `in.chart` dangling.
    in.chart = m_chart.get();
    return in;
}

void TestPrintHistory::selectedLevelOnly_data()
{
    // `selected` is a 0-based grid row. Its level decides which trials print, and `expected` lists
    // the printed rows as number, date, time and score.
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QList<QStringList>>("expected");
    // Grid of the fixture in selectedLevelOnly(): A, B, A, B, b, A.
    QTest::newRow("level B") << 3 << "B"
                             << QList<QStringList>{{"1", "02/02/2025", "09:02:00", "22"},
                                                   {"2", "02/04/2025", "09:04:00", "24"}};
    // Row 0 has level A, which picks grid rows 0, 2 and 5. They are renumbered 1 to 3 and keep
    // grid order.
    QTest::newRow("level A") << 0 << "A"
                             << QList<QStringList>{{"1", "02/01/2025", "09:01:00", "11"},
                                                   {"2", "02/03/2025", "09:03:00", "13"},
                                                   {"3", "02/06/2025", "09:06:00", "16"}};
    // Level matching is case-sensitive: the lowercase "b" of row 4 matches only itself, not rows 1
    // and 3.
    QTest::newRow("level b is not B")
        << 4 << "b" << QList<QStringList>{{"1", "02/05/2025", "09:05:00", "25"}};
}

void TestPrintHistory::selectedLevelOnly()
{
    QFETCH(int, selected);
    QFETCH(QString, level);
    QFETCH(QList<QStringList>, expected);
    const QList<QStringList> grid = {
        trial("02/01/2025", "09:01:00", "A", "11"), trial("02/02/2025", "09:02:00", "B", "22"),
        trial("02/03/2025", "09:03:00", "A", "13"), trial("02/04/2025", "09:04:00", "B", "24"),
        trial("02/05/2025", "09:05:00", "b", "25"), trial("02/06/2025", "09:06:00", "A", "16"),
    };
    QVERIFY(PrintHistory(input(grid, selected), ReportOutput::pdfFile(pdfPath())));
    // Six trials or fewer fit one sheet.
    QCOMPARE(PdfText::pageCount(pdfPath()), 1);
    const QString text = PdfText::text(pdfPath());
    QCOMPARE(valueAfter(text, QStringLiteral("Level")), level);
    QCOMPARE(PdfText::numberedRows(text), expected);
}

void TestPrintHistory::exerciseFollowsGame_data()
{
    QTest::addColumn<int>("gameType");
    QTest::addColumn<QString>("exercise");
    // The gameType number picks the exercise name printed in the header: 0 is PingPong, and so on
    // up to 4, PacMan.
    QTest::newRow("ping-pong") << 0 << "PingPong";
    QTest::newRow("clock") << 1 << "Clock";
    QTest::newRow("target") << 2 << "Target";
    QTest::newRow("hula-hoop") << 3 << "HoolaHoop";
    QTest::newRow("pac-man") << 4 << "PacMan";
}

void TestPrintHistory::exerciseFollowsGame()
{
    QFETCH(int, gameType);
    QFETCH(QString, exercise);
    // The chart's title names another game: the print follows the game chosen.
    QVERIFY(PrintHistory(input({trial("03/01/2025", "10:00:00", "Easy", "5")}, 0, gameType),
                         ReportOutput::pdfFile(pdfPath())));
    QCOMPARE(valueAfter(PdfText::text(pdfPath()), QStringLiteral("Exercise")), exercise);
}

void TestPrintHistory::headerFields()
{
    // The print time must fall between these two readings of the clock.
    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(PrintHistory(input({trial("03/01/2025", "10:00:00", "Easy", "5")}, 0),
                         ReportOutput::pdfFile(pdfPath())));
    const QDateTime after = QDateTime::currentDateTime();
    const QString text = PdfText::text(pdfPath());
    QCOMPARE(valueAfter(text, QStringLiteral("Last name")), QStringLiteral("Durand"));
    QCOMPARE(valueAfter(text, QStringLiteral("First name")), QStringLiteral("Camille"));
    // The date and time are read back with the program's own formats, so this test does not assume
    // any particular format.
    const QDate date = DateTimeSettings.parseDate(valueAfter(text, QStringLiteral("Printed on")));
    const QTime time = DateTimeSettings.parseTime(valueAfter(text, QStringLiteral("Printed at")));
    QVERIFY(date.isValid() && time.isValid());
    const QDateTime printed(date, time);
    // One second of slack is needed because the printed time may drop sub-seconds. For example,
    // with before at 10:00:00.700, a printed 10:00:00 is earlier than before yet still correct.
    QVERIFY2(printed >= before.addSecs(-1) && printed <= after, qPrintable(printed.toString()));
}

void TestPrintHistory::chartOverwrittenEachPrint()
{
    const QList<QStringList> grid = {trial("03/01/2025", "10:00:00", "Easy", "30")};
    QVERIFY(PrintHistory(input(grid, 0), ReportOutput::pdfFile(pdfPath())));
    // The first picture is kept so the second print can be shown to rewrite the file instead of
    // reusing it.
    const QByteArray first = m_installation->read(QStringLiteral("chart.bmp"));
    QCOMPARE(QImage(chartPath()).size(), QSize(600, 260));

    // The chart is replaced before building the next input, so `input` points at the new view.
    m_chart = makeChart({30, 28, 25, 21, 18}, QStringLiteral("Clock Hard"), QSize(700, 300));
    QVERIFY(PrintHistory(input(grid, 0), ReportOutput::pdfFile(pdfPath())));
    const QByteArray second = m_installation->read(QStringLiteral("chart.bmp"));
    QVERIFY(second != first);
    const QImage written(chartPath());
    QCOMPARE(written.size(), QSize(700, 300));
    // The picture is the chart as it is shown now.
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
             m_chart->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

void TestPrintHistory::emptyHistoryPrintsNothing_data()
{
    QTest::addColumn<QList<QStringList>>("grid");
    QTest::newRow("no row") << QList<QStringList>{};
    // An empty first cell counts as no history, the same as an empty grid.
    QTest::newRow("first trial cell empty") << QList<QStringList>{{"", "", "", ""}};
}

void TestPrintHistory::emptyHistoryPrintsNothing()
{
    QFETCH(QList<QStringList>, grid);
    // An empty history makes PrintHistory return false without an error. No PDF or picture is
    // written and no message is shown.
    QVERIFY(!PrintHistory(input(grid, 0), ReportOutput::pdfFile(pdfPath())));
    QVERIFY(!QFile::exists(pdfPath()));
    QVERIFY(!QFile::exists(chartPath()));
    QVERIFY(m_messages->texts().isEmpty());
}

void TestPrintHistory::templateErrors_data()
{
    // `fragments` are substrings expected in the AppError message. `chartWritten` tells whether
    // the picture exists afterwards: the template, report, page and item errors come before it is
    // written, while the connection and picture errors come after.
    QTest::addColumn<QString>("from"); // text replaced in the shipped template;
    QTest::addColumn<QString>("to");   // "from" empty: the template is removed
    QTest::addColumn<QStringList>("fragments");
    QTest::addColumn<bool>("chartWritten");
    QTest::newRow("missing template")
        << ""
        << "" << QStringList{"RptMirado.rav", "does not exist"} << false;
    // Removing the closing tag leaves the template as invalid markup.
    QTest::newRow("malformed template") << "</reportProject>"
                                        << "" << QStringList{"RptMirado.rav", "not valid"} << false;
    QTest::newRow("unknown report")
        << "name=\"History_Report\""
        << "name=\"History\"" << QStringList{"\"History_Report\"", "RptMirado.rav"} << false;
    QTest::newRow("unknown page") << "name=\"Page1\""
                                  << "name=\"Page 1\"" << QStringList{"\"Page1\""} << false;
    QTest::newRow("unknown item") << "name=\"Heure\""
                                  << "name=\"Time\"" << QStringList{"\"Heure\"", "\"Page1\""}
                                  << false;
    QTest::newRow("unknown connection")
        << "connection=\"RvCustomConnection1\""
        << "connection=\"Trials\"" << QStringList{"\"Trials\""} << true;
    QTest::newRow("missing picture") << "file=\"chart.bmp\""
                                     << "file=\"graph.bmp\"" << QStringList{"graph.bmp"} << true;
}

void TestPrintHistory::templateErrors()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, fragments);
    QFETCH(bool, chartWritten);
    // An empty `from` means the template file is deleted instead of edited.
    if (from.isEmpty()) {
        QVERIFY(QFile::remove(templatePath()));
    } else {
        QString content = QString::fromUtf8(m_installation->read(QStringLiteral("RptMirado.rav")));
        // The text must be present; otherwise the replacement would change nothing and the row
        // would test the shipped template.
        QVERIFY(content.contains(from));
        content.replace(from, to);
        m_installation->write(QStringLiteral("RptMirado.rav"), content.toUtf8());
    }
    QString message;
    // If no AppError is thrown, `message` stays empty and every fragment check below fails.
    try {
        PrintHistory(input({trial("03/01/2025", "10:00:00", "Easy", "5")}, 0),
                     ReportOutput::pdfFile(pdfPath()));
    } catch (const AppError& error) {
        message = error.message();
    }
    for (const QString& fragment : fragments)
        QVERIFY2(message.contains(fragment), qPrintable(message + " lacks " + fragment));
    QVERIFY(!QFile::exists(pdfPath()));
    QCOMPARE(QFile::exists(chartPath()), chartWritten);
}

void TestPrintHistory::chartNotWritable()
{
    // A folder where the picture should go: the old picture must not be
    // printed as if it were the current chart.
    QVERIFY(QDir(m_installation->path()).mkdir(QStringLiteral("chart.bmp")));
    QString message;
    try {
        PrintHistory(input({trial("03/01/2025", "10:00:00", "Easy", "5")}, 0),
                     ReportOutput::pdfFile(pdfPath()));
    } catch (const AppError& error) {
        message = error.message();
    }
    // The error must name the picture's full path.
    QVERIFY2(message.contains(chartPath()), qPrintable(message));
    QVERIFY(!QFile::exists(pdfPath()));
}

void TestPrintHistory::longListContinues()
{
    QList<QStringList> grid;
    // 45 trials in all. Rows with i % 9 == 0 (i = 9, 18, 27, 36, 45) get "Other", which leaves 40
    // "Long" trials. The day is i % 28 + 1, so i = 27 gives 28 and i = 28 gives 01, and the score
    // is 100 + i.
    for (int i = 1; i <= 45; ++i) {
        grid.append(trial(QStringLiteral("05/%1/2025").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                          QStringLiteral("08:%1:00").arg(i, 2, 10, QLatin1Char('0')),
                          i % 9 == 0 ? QStringLiteral("Other") : QStringLiteral("Long"),
                          QString::number(100 + i)));
    }
    // Selected row 0 is i = 1, which has level "Long".
    QVERIFY(PrintHistory(input(grid, 0), ReportOutput::pdfFile(pdfPath())));
    // The 40 trials of the level need exactly two sheets.
    QCOMPARE(PdfText::pageCount(pdfPath()), 2);

    QList<QStringList> printed;
    for (int page = 1; page <= 2; ++page) {
        const QString text = PdfText::text(pdfPath(), page);
        // Every sheet carries the patient, the list header and its number.
        QCOMPARE(valueAfter(text, QStringLiteral("Last name")), QStringLiteral("Durand"));
        QCOMPARE(valueAfter(text, QStringLiteral("Level")), QStringLiteral("Long"));
        QVERIFY(text.contains(QStringLiteral("No.")) && text.contains(QStringLiteral("Score")));
        QVERIFY(text.contains(QStringLiteral("Page %1 of 2").arg(page)));
        // The continuation heading appears on page 2 only.
        QCOMPARE(text.contains(QStringLiteral("Trials (continued)")), page == 2);
        const QList<QStringList> rows = PdfText::numberedRows(text);
        QVERIFY(!rows.isEmpty());
        printed += rows;
    }
    // 40 trials of the level, numbered on across the break, in grid order.
    QCOMPARE(printed.size(), 40);
    int n = 0;
    for (const QStringList& source : grid) {
        if (source[2] != QLatin1String("Long"))
            continue;
        // Each printed row must be the next "Long" trial, numbered n + 1 and without its level
        // column.
        QCOMPARE(printed[n],
                 (QStringList{QString::number(n + 1), source[0], source[1], source[3]}));
        ++n;
    }
}

void TestPrintHistory::inputFromGrid_data()
{
    // `titleRows` is 1 when row 0 holds column titles. `selected` is then `current` minus the
    // title rows: 2 becomes 1, and -1 stays -1.
    QTest::addColumn<int>("titleRows");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("selected");
    QTest::newRow("titles in the header") << 0 << 2 << 2;
    QTest::newRow("titles in row 0") << 1 << 2 << 1;
    QTest::newRow("no current row") << 0 << -1 << -1;
}

void TestPrintHistory::inputFromGrid()
{
    QFETCH(int, titleRows);
    QFETCH(int, current);
    QFETCH(int, selected);
    // The grid has three trial rows below any title row.
    QTableWidget grid(titleRows + 3, 4);
    const QStringList titles{"Date", "Time", "Level", "Score"};
    // The loop body never runs when `titleRows` is 0.
    for (int c = 0; c < 4 && titleRows; ++c)
        grid.setItem(0, c, new QTableWidgetItem(titles[c]));
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Cell (2, 1) never gets an item, and row 400 expects it to read back as an empty
            // string.
            if (!(r == 2 && c == 1)) // one cell never filled
                grid.setItem(titleRows + r, c,
                             new QTableWidgetItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        }
    }
    // Passing -1 for both row and column clears the current cell.
    grid.setCurrentCell(current, current < 0 ? -1 : 0);
    const HistoryPrintInput in = HistoryPrintInput::fromWindow(
        grid, QStringLiteral("N"), QStringLiteral("P"), 3, m_chart.get(), titleRows);
    QCOMPARE(in.trialRows.size(), 3);
    QCOMPARE(in.trialRows[0], (QStringList{"r0c0", "r0c1", "r0c2", "r0c3"}));
    QCOMPARE(in.trialRows[2], (QStringList{"r2c0", "", "r2c2", "r2c3"}));
    QCOMPARE(in.selectedRow, current < 0 ? -1 : selected);
    QCOMPARE(in.nom, QStringLiteral("N"));
    QCOMPARE(in.gameType, 3);
    QCOMPARE(in.chart, static_cast<QWidget*>(m_chart.get()));
}

void TestPrintHistory::statusWindowFollowsPages()
{
    QStringList seen;
    // The status window lets timers run while it paints: look at it then.
    QTimer probe;
    // An interval of 0 fires on each pass of the event loop, so brief status states are still
    // sampled.
    probe.setInterval(0);
    connect(&probe, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("ReportStatus") && window->isVisible()) {
                // Each entry is the window title and the status label text joined by "|". Repeats
                // are dropped, so `seen` keeps each state once, in the order first seen.
                const QString entry = window->windowTitle() + QLatin1Char('|') +
                                      window->findChild<QLabel*>(QStringLiteral("lStatus"))->text();
                if (!seen.contains(entry))
                    seen.append(entry);
            }
        }
    });
    probe.start();
    QList<QStringList> grid;
    // Twenty trials take two sheets, as the expected entries show.
    for (int i = 1; i <= 20; ++i)
        grid.append(trial("06/01/2025", "10:00:00", "L", QString::number(i)));
    QVERIFY(PrintHistory(input(grid, 0), ReportOutput::pdfFile(pdfPath())));
    probe.stop();
    // All pages are generated before any page is printed.
    QCOMPARE(seen, (QStringList{"Status|Generating page 1", "Status|Generating page 2",
                                "Status|Printing page 1", "Status|Printing page 2"}));
}

void TestPrintHistory::previewWindow()
{
    // The name has no suffix, so saving appends ".pdf", as `pdf` below expects.
    const QString saved = m_installation->filePath(QStringLiteral("saved")); // no suffix given
    bool checked = false;
    // The check is set up before printing, because the preview is modal and PrintHistory does not
    // return until it closes.
    onNextModal([&](QWidget* modal) {
        auto* preview = qobject_cast<ReportPreviewWindow*>(modal);
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle(), QStringLiteral("Preview"));
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        QCOMPARE(preview->canvas()->zoom(), 70.0);
        QCOMPARE(preview->canvas()->marginPercent(), 2.5);
        QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("lPage"))->text(),
                 QStringLiteral("Page 1 of 1"));
        QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("lZoom"))->text(),
                 QStringLiteral("70 %"));
        auto* savePdf = preview->findChild<QAction*>(QStringLiteral("actSavePdf"));
        QVERIFY(savePdf);
        QCOMPARE(savePdf->text(), QStringLiteral("Save as PDF..."));
        // The next file dialog returns this name, so the trigger writes the PDF there.
        ReportFileDialog::setNextSaveFileName(saved);
        savePdf->trigger();
        // A cancelled dialog writes nothing.
        ReportFileDialog::setNextSaveFileName(QString());
        // This second save is cancelled. It must not overwrite the first file or produce a
        // message.
        savePdf->trigger();
        // Setting the flag proves the check ran, because onNextModal skips it silently if no modal
        // window appears.
        checked = true;
    });
    // With no output argument, PrintHistory opens the preview.
    QVERIFY(PrintHistory(input({trial("07/01/2025", "11:00:00", "Easy", "42")}, 0)));
    QVERIFY(checked);
    QVERIFY(m_messages->texts().isEmpty());
    const QString pdf = saved + QStringLiteral(".pdf");
    QCOMPARE(PdfText::pageCount(pdf), 1);
    QCOMPARE(PdfText::numberedRows(PdfText::text(pdf)),
             (QList<QStringList>{{"1", "07/01/2025", "11:00:00", "42"}}));
}

void TestPrintHistory::pdfOwnersOnlyAndAnnounced()
{
    // A report replacing a PDF anyone could read is its owner's only, and
    // the program hears of it once it is whole.
    {
        // Creates an empty PDF that the group and others can read, so the print must replace it
        // and narrow its permissions.
        QFile old(pdfPath());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    QStringList announced;
    // The hook receives the path and checks at that moment that the file already holds a full
    // page.
    ReportSystem::PdfWritten = [&](const QString& path) {
        announced << path;
        QVERIFY(PdfText::pageCount(path) >= 1);
    };
    const QList<QStringList> grid = {trial("02/01/2025", "09:01:00", "A", "11")};
    const bool printed = PrintHistory(input(grid, 0), ReportOutput::pdfFile(pdfPath()));
    // The hook is cleared before any assertion can return early, so it never outlives this test.
    ReportSystem::PdfWritten = nullptr;
    QVERIFY(printed);
    QCOMPARE(announced, QStringList{pdfPath()});
    // The User bits mirror the owner's bits for the current user and are masked out. Group and
    // other read must be gone.
    QCOMPARE(QFile(pdfPath()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestPrintHistory::pdfOfferedInDocuments_data()
{
    // This text becomes user-dirs.dirs under the test's own settings folder.
    QTest::addColumn<QString>("userDirs");    // the user's folder settings, "" for none
    QTest::addColumn<QStringList>("folders"); // made under the home folder
    QTest::addColumn<QString>("offered");     // relative to the home folder

    QTest::newRow("documents folder") << "" << QStringList{"Documents"} << "Documents";
    QTest::newRow("no documents folder: home") << "" << QStringList{} << "";
    // When the settings name a documents folder, it is offered even though Documents also exists.
    QTest::newRow("documents folder of the user's settings")
        << "XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n"
        << QStringList{"Documents", "Papiers"} << "Papiers";
    // When the named folder is missing, the home is offered, not Documents.
    QTest::newRow("documents folder of the settings missing: home")
        << "XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n"
        << QStringList{"Documents"} << "";
}

void TestPrintHistory::pdfOfferedInDocuments()
{
    QFETCH(QString, userDirs);
    QFETCH(QStringList, folders);
    QFETCH(QString, offered);

    // A home and settings folder of the test's own, given back afterwards.
    QTemporaryDir home;
    QTemporaryDir settings;
    const QByteArray previousHome = qgetenv("HOME");
    const QByteArray previousSettings = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", previousHome);
        // The variable is unset when it was absent before, keeping "unset" apart from "set but
        // empty".
        previousSettings.isNull() ? qunsetenv("XDG_CONFIG_HOME")
                                  : qputenv("XDG_CONFIG_HOME", previousSettings);
    });
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    for (const QString& folder : folders)
        QVERIFY(QDir(home.path()).mkpath(folder));
    if (!userDirs.isEmpty()) {
        // user-dirs.dirs is read from the folder named by XDG_CONFIG_HOME, set just above.
        QFile file(QDir(settings.path()).filePath(QStringLiteral("user-dirs.dirs")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(userDirs.toUtf8());
    }

    const QString expected = QDir(home.path()).filePath(offered);
    const QString saved = QDir(home.path()).filePath(QStringLiteral("kept.pdf"));
    QStringList suggestions;
    // Three saves are run: a cancelled one records the first suggestion, the second writes
    // kept.pdf, and a third cancelled one records the suggestion after that save.
    onNextModal([&](QWidget* modal) {
        auto* savePdf = modal->findChild<QAction*>(QStringLiteral("actSavePdf"));
        QVERIFY(savePdf);
        ReportFileDialog::setNextSaveFileName(QString()); // cancelled
        savePdf->trigger();
        suggestions.append(ReportFileDialog::lastSuggestion());
        ReportFileDialog::setNextSaveFileName(saved);
        savePdf->trigger();
        ReportFileDialog::setNextSaveFileName(QString());
        savePdf->trigger();
        suggestions.append(ReportFileDialog::lastSuggestion());
    });
    QVERIFY(PrintHistory(input({trial("07/01/2025", "11:00:00", "Easy", "42")}, 0)));
    QVERIFY(m_messages->texts().isEmpty());
    QCOMPARE(suggestions.size(), 2);
    // Never in the program's folder: the user's documents, or the home.
    QCOMPARE(QFileInfo(suggestions[0]).absolutePath(), QFileInfo(expected).absoluteFilePath());
    QCOMPARE(QFileInfo(suggestions[0]).fileName(), QStringLiteral("Trial history.pdf"));
    QCOMPARE(ReportFileDialog::pdfFolder(), QFileInfo(expected).absoluteFilePath());
    // Once a PDF is saved, the next one starts from it.
    QCOMPARE(suggestions[1], saved);
    QVERIFY(QFileInfo(saved).isFile());
}

void TestPrintHistory::printerDialog()
{
    // The set-up dialog and the printer, with the printer writing a PDF file
    // so that the page can be read back.
    ReportProject project;
    // The template is opened directly, bypassing PrintHistory, so the set-up dialog can be reached
    // through ReportSystem.
    project.setProjectFile(templatePath());
    project.open();
    // The picture the template names is written by hand here, because PrintHistory would normally
    // write it.
    QVERIFY(m_chart->grab().save(chartPath(), "BMP"));
    TPrintModule module;
    module.setTrialGrid({trial("08/01/2025", "12:00:00", "Easy", "7")}, 0);
    ReportSystem system;
    // The document is generated from the History_Report report, with the module's connections
    // feeding the single trial row.
    const ReportDocument document =
        system.generate(project.findReport(QStringLiteral("History_Report")), module.connections());

    QPrinter printer(QPrinter::HighResolution);
    // Printing to a PDF file lets the printed page be read back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath());
    QString title;
    // The dialog is accepted, not cancelled. onNextModal then leaves it alone because it is no
    // longer visible.
    onNextModal([&](QWidget* modal) {
        title = modal->windowTitle();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->accept();
    });
    QVERIFY(system.printWithDialog(document, printer, nullptr));
    QCOMPARE(title, QStringLiteral("Print"));
    // The printer's document name is also written as the PDF title, checked below.
    QCOMPARE(printer.docName(), QStringLiteral("ReportPrinter Report"));
    QCOMPARE(PdfText::pageCount(pdfPath()), 1);
    QCOMPARE(PdfText::info(pdfPath(), QStringLiteral("Title")),
             QStringLiteral("ReportPrinter Report"));
    QVERIFY(PdfText::text(pdfPath()).contains(QStringLiteral("08/01/2025")));
}

// QTEST_MAIN creates the QApplication the widgets and modal windows need, then runs every slot in
// order.
QTEST_MAIN(TestPrintHistory)
#include "tst_printhistory.moc"
