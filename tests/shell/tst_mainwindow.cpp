// The main window on a real database: driver start, game choice, the trial
// history and its chart, deleting trials, the patient choice, the patient
// page, the menus.

#include "Application.h"
#include "AssessmentPage.h"
#include "AssessmentStore.h"
#include "DBControls.h"
#include "GameModules.h"
#include "IniFile.h"
#include "Language.h"
#include "MessageCapture.h"
#include "AccessLog.h"
#include "TfmErasePatient.h"
#include "MessageTable.h"
#include "ModalDriver.h"
#include "Playfields.h"
#include "PrintModule.h"
#include "ReportPreview.h"
#include "ShellFixture.h"
#include "SwayExport.h"
#include "SwayView.h"
#include "TF_Confirm.h"
#include "TfmInitPos.h"
#include "TfmLanguage.h"
#include "TfmLoad.h"
#include "TrialQueue.h"

#include <QChart>
#include <QChartView>
#include <QColorDialog>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <QtTest>
#include <cmath>

using Points = QList<QPointF>;

namespace {

// Maps a game type to the tool button that chooses it. The table's position is the type, so type 2
// finds btTarget; gameButtonsExclusive checks this pairing through each button's "tag" property.
// Every caller here passes a type from 0 to 4.
QToolButton* gameButton(TfmBalvoroMain* window, int type)
{
    static const char* names[] = {"btPingPong", "btClock", "btTarget", "btHoolaHoop", "btPacMan"};
    return window->findChild<QToolButton*>(QLatin1String(names[type]));
}

// Reads the trial grid as text through TrialRowCount and TrialCell. It starts at row 1 because row
// 0 holds the headers "Date", "Time", "Level" and "Score", as driverStart checks. Each row becomes
// its four cells joined by '|', for example "01/01/2024|10:00:01|Easy|10". When only the header
// row exists, the list is empty.
QStringList gridRows(TfmBalvoroMain* window)
{
    QStringList rows;
    for (int row = 1; row < window->TrialRowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells.append(window->TrialCell(row, column));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

// The checked state of the five game buttons in type order. A result of {false, false, true,
// false, false} therefore means that only the Target button (type 2) is down.
QList<bool> checkedButtons(TfmBalvoroMain* window)
{
    QList<bool> checked;
    for (int type = 0; type < 5; ++type)
        checked.append(gameButton(window, type)->isChecked());
    return checked;
}

// A trial's sway: `count` samples 20 ms apart, swaying around (24, 24) as
// far as `reach`.
SwayTrace sway(int count, float reach)
{
    // A trial of `count` samples. The first field is the time in milliseconds, so 400 samples span
    // 7980 ms, which the stabilogram rows call "8 s".
    SwayTrace trace;
    // i % 5 - 2 runs from -2 to 2, so x steps by reach / 2 between 24 - reach and 24 + reach. i %
    // 3 - 1 runs from -1 to 1, so y takes 24 + reach, 24 and 24 - reach. With reach 1, sample 0 is
    // (23, 25) and sample 7 is (24, 24).
    for (int i = 0; i < count; ++i)
        trace.push_back(
            {20 * i, 24.0f + reach * float(i % 5 - 2) / 2, 24.0f - reach * float(i % 3 - 1)});
    return trace;
}

// The path of the statokinesigram the sway view draws.
QLineSeries* swayPath(TfmBalvoroMain* window)
{
    // The chart view is found by object name among the children of svSway. A missing view or
    // series gives nullptr, which the callers turn into a failure with QVERIFY.
    auto* view = window->svSway->findChild<QChartView*>(QStringLiteral("grStatokinesigram"));
    if (!view)
        return nullptr;
    // The path is the series named "seriesPath". qobject_cast yields null if that series is not a
    // QLineSeries.
    for (QAbstractSeries* series : view->chart()->series()) {
        if (series->objectName() == QLatin1String("seriesPath"))
            return qobject_cast<QLineSeries*>(series);
    }
    return nullptr;
}

// The item of cbHistoryFigure that shows the outcome `key`.
int figureIndex(const char* key)
{
    // Item 0 of cbHistoryFigure is "Score", as historyOfAnOutcome checks, so the outcome at
    // position i of SwayOutcomeFields sits at item i + 1. An unknown key gives -1, which
    // QComboBox::setCurrentIndex takes as no selection.
    const auto fields = SwayOutcomeFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (qstrcmp(fields[i].Key, key) == 0)
            return int(i) + 1;
    }
    return -1;
}

// The log lives in the temporary installation and its lines end in CRLF.
QStringList logLines(const ShellFixture& shell)
{
    QStringList lines =
        QString::fromUtf8(shell.db.inst.read(QStringLiteral("_mirado.log"))).split("\r\n");
    // Empty entries are dropped, so a trailing line end or a blank line adds nothing to the lines
    // that driverStart compares.
    lines.removeAll(QString());
    return lines;
}

// A game window that records how it was opened and closes at once; it may
// store a trial as a real game does.
class FakeGameWindow : public QDialog
{
public:
    // onShow may be empty; showEvent calls it only when it is set.
    FakeGameWindow(QWidget* parent, std::function<void()> onShow)
        : QDialog(parent), m_onShow(std::move(onShow))
    {
    }

protected:
    // The callback runs while the dialog is on screen, which is the point where a real game or
    // editor would read the data module's tables or store a trial.
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        if (m_onShow)
            m_onShow();
        // A zero-delay timer closes the dialog on the next pass of its event loop, once the show
        // has finished. Whoever opened the window then gets control back with an accepted result.
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    // Set once by the constructor and called on every show.
    std::function<void()> m_onShow;
};

} // namespace

// Qt Test runs each private slot as a test. A slot with a _data twin runs once per row that the
// twin adds, and init and cleanup run around every one of those runs.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test.
    void initTestCase();
    void init();
    void cleanup();
    // Ends the acquisition module that initTestCase started, after the last test.
    void cleanupTestCase() { AcqThreadModuleEnd(); }

    void driverStart_data();
    void driverStart();
    void plateAbsentNeverEnablesStart();
    void windowsCreatedInTypeOrder();
    void closeReleasesDriverOnce_data();
    void closeReleasesDriverOnce();

    void chosenGameButtonStaysDown();
    void gameButtonsExclusive();
    void trialsOfPatientAndGame_data();
    void trialsOfPatientAndGame();
    void chart_data();
    void chart();
    void chartFollowsSelectedRow();
    void chartOfNonNumericScore();
    void emptyHistory_data();
    void emptyHistory();

    void deleteTrial_data();
    void deleteTrial();
    void deleteWithoutTrialAsksNothing();
    void deleteKeepsTrialsChangedElsewhere();
    void waitingTrialsShownAndSent();
    void assessmentsOfThePatient_data();
    void assessmentsOfThePatient();
    void patientDataHandedOverAndErased_data();
    void patientDataHandedOverAndErased();

    void choosePatient_data();
    void choosePatient();
    void patientFieldsVisible_data();
    void patientFieldsVisible();
    void sexFollowsPatient_data();
    void sexFollowsPatient();
    void sexRefusesTypedCharacters_data();
    void sexRefusesTypedCharacters();

    void startGame_data();
    void startGame();
    void trialJustPlayedSelected_data();
    void trialJustPlayedSelected();
    void levelEditor_data();
    void levelEditor();
    void print_data();
    void print();

    void stabilogramsReadable_data();
    void stabilogramsReadable();
    void swayOfSelectedTrial_data();
    void swayOfSelectedTrial();
    void historyOfAnOutcome_data();
    void historyOfAnOutcome();
    void trialKeepsTheUnitItWasRecordedIn();
    void exportToCsv_data();
    void exportToCsv();
    void printSway();
    void backgroundColor();
    void language_data();
    void language();
    void frenchTexts();
    void quitAndAbout();

private:
    // A temporary folder that lives as long as the test object. It holds the private alias
    // registry that initTestCase sets up, and QTemporaryDir removes it when the object is
    // destroyed.
    QTemporaryDir m_home;
};

// Settings that every test shares and that no ShellFixture resets.
void TestMainWindow::initTestCase()
{
    UsePrivateAliasRegistry(m_home);
    // driverStart expects this application name as the window title once the device is ready.
    QGuiApplication::setApplicationName(QStringLiteral("Velunor"));
    // The acquisition thread is started once for all tests; init resets only its period.
    AcqThreadModuleStart();
}

// Clears the process-wide state that a previous test or data row may have left: the define
// globals, the registered game modules and any queued confirmation answers.
void TestMainWindow::init()
{
    DefineReset();
    ClearGameModules();
    TF_Confirm::ClearQueuedAnswers();
    // 100 is a baseline distinct from the period of 20 that driverStart expects once the device is
    // ready. A fatal driver error must leave it at 100.
    AcqThread->SetPeriod(100);
}

// Game modules are cleared again after each test because their factories capture references to
// locals of the finished test, such as editorsCreated or levelsShown.
void TestMainWindow::cleanup()
{
    ClearGameModules();
    TF_Confirm::ClearQueuedAnswers();
}

// ---------------------------------------------------------------- driver start

void TestMainWindow::driverStart_data()
{
    // The value the fake driver's init returns, then the messages shown while the window starts,
    // then the expected DeviceReady and PlateConnected.
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("deviceReady");
    QTest::addColumn<bool>("plateConnected");

    // Results 0 and 3 both count as ready, with no message.
    QTest::newRow("ready 0") << 0 << QStringList{} << true << true;
    QTest::newRow("ready 3") << 3 << QStringList{} << true << true;
    // -5 keeps the device ready but marks the plate as disconnected, with one message.
    QTest::newRow("plate absent -5")
        << -5 << QStringList{"Plate disconnected or defective !"} << true << false;
    // -1 and -4 are fatal. The message gives the code, the device is not ready and the window asks
    // to end.
    QTest::newRow("fatal -1") << -1 << QStringList{"Erreur DLL Steplink code : -1"} << false
                              << true;
    QTest::newRow("fatal -4") << -4 << QStringList{"Erreur DLL Steplink code : -4"} << false
                              << true;
}

// The same start-up under each driver result: what is reported, what the window state becomes, and
// what is skipped after a fatal error.
void TestMainWindow::driverStart()
{
    QFETCH(int, result);
    QFETCH(bool, deviceReady);

    // Counts calls to the level editor factory of type 1. The factory is registered before open,
    // so start-up would create the editor when the device is ready.
    int editorsCreated = 0;
    RegisterGameModule({1,
                        [&](QWidget* parent) {
                            ++editorsCreated;
                            return new QDialog(parent);
                        },
                        {}});

    ShellFixture shell;
    shell.db.addPatient("Anna");
    // Captured from before open, so messages raised during start-up are seen.
    MessageCapture messages;
    TfmBalvoroMain* window = shell.open(result);

    QTEST(messages.texts(), "messages");
    QCOMPARE(DeviceReady, deviceReady);
    // The window asks to end exactly when the device is not ready.
    QCOMPARE(window->EndRequested(), !deviceReady);
    QTEST(window->PlateConnected, "plateConnected");
    // init is called once. It receives the alias set by prepareModules, a fixed code and a
    // non-null window.
    QCOMPARE(FakeDriver::initCalls, 1);
    QCOMPARE(FakeDriver::initAlias, QByteArray("QXDATA"));
    QCOMPARE(FakeDriver::initCode, 763);
    QVERIFY(FakeDriver::initWindow != nullptr);
    // From the first "main create" line on, the log holds exactly these two lines, so nothing else
    // is logged after the window's creation under any driver result.
    QCOMPARE(logLines(shell).mid(logLines(shell).indexOf("main create")),
             (QStringList{"main create", "main end creation"}));

    // Nothing of the ready state happens after a fatal driver error.
    QCOMPARE(AcqThread->Period(), deviceReady ? 20 : 100);
    // The editor of the registered game is built once, and only when the device is ready.
    QCOMPARE(editorsCreated, deviceReady ? 1 : 0);
    // The title and the grid headers are set only on the ready path.
    QCOMPARE(window->windowTitle() == QLatin1String("Velunor"), deviceReady);
    QCOMPARE(window->TrialCell(0, 0) == QLatin1String("Date"), deviceReady);
    if (deviceReady) {
        // When ready, the patient page is shown first and the history headers are in place.
        QCOMPARE(window->PC_PAGE->currentWidget(), window->TS_Patient);
        QCOMPARE((QStringList{window->TrialCell(0, 0), window->TrialCell(0, 1),
                              window->TrialCell(0, 2), window->TrialCell(0, 3)}),
                 (QStringList{"Date", "Time", "Level", "Score"}));
        // The print module exists only after a ready start, and this is checked only then.
        QVERIFY(PrintModule != nullptr);
    }
}

// With the plate absent (-5), choosing any game in any order enables the level editor and the
// grid, but never Start.
void TestMainWindow::plateAbsentNeverEnablesStart()
{
    ShellFixture shell;
    shell.db.addPatient("Anna");
    MessageCapture messages;
    TfmBalvoroMain* window = shell.open(-5);
    // The order 1, 0, 4, 2, 3 leaves no game type that happens to be checked first.
    for (int type : {1, 0, 4, 2, 3}) {
        gameButton(window, type)->click();
        QVERIFY(window->btParam->isEnabled());
        QVERIFY(!window->btStart->isEnabled());
        QVERIFY(window->sgTrials->isEnabled());
    }
    // The disconnected message appears once, at start-up, and not again for each of the five game
    // choices.
    QCOMPARE(messages.texts(), QStringList{"Plate disconnected or defective !"});
}

// Factories are called in ascending game type, all editors before all games, whatever order they
// were registered in. Empty factories are skipped.
void TestMainWindow::windowsCreatedInTypeOrder()
{
    QStringList created;
    // Each factory records its label and returns a plain dialog parented to the window.
    auto make = [&created](const QString& what) {
        return [&created, what](QWidget* parent) {
            created.append(what);
            return new QDialog(parent);
        };
    };
    // Registered out of order, one game without editor, one without game.
    RegisterGameModule({4, make("editor 4"), make("game 4")});
    // Registration order is 4, 0, 2, 3, yet creation must follow type order.
    RegisterGameModule({0, make("editor 0"), make("game 0")});
    RegisterGameModule({2, {}, make("game 2")});
    RegisterGameModule({3, make("editor 3"), {}});

    ShellFixture shell;
    TfmBalvoroMain* window = shell.open();
    // Type 2 has no editor and type 3 no game, so neither label appears. Type 1 was never
    // registered.
    QCOMPARE(created,
             (QStringList{"editor 0", "editor 3", "editor 4", "game 0", "game 2", "game 4"}));
    // A game's editor and window are reachable by type; where no factory was registered, both are
    // null.
    QVERIFY(window->LevelEditor(0) && window->GameWindow(0));
    QVERIFY(!window->LevelEditor(2) && window->GameWindow(2));
    QVERIFY(!window->LevelEditor(1) && !window->GameWindow(1));
    // Editors are created as children of the main window.
    QCOMPARE(window->LevelEditor(0)->parent(), window);
}

// The driver's release count expected after closing: once after a ready start or an absent plate,
// never after a fatal init.
void TestMainWindow::closeReleasesDriverOnce_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("exitCalls");
    QTest::newRow("ready") << 0 << 1;
    QTest::newRow("plate absent") << -5 << 1;
    QTest::newRow("fatal") << -2 << 0;
}

// Runs both close paths, close() and then FormClose(). The driver is released at most once and
// Closed is emitted once.
void TestMainWindow::closeReleasesDriverOnce()
{
    QFETCH(int, result);
    ShellFixture shell;
    MessageCapture messages;
    TfmBalvoroMain* window = shell.open(result);
    QSignalSpy closed(window, &TfmBalvoroMain::Closed);
    window->close();
    window->FormClose();
    QTEST(FakeDriver::exitCalls, "exitCalls");
    // One emission even though both close paths ran.
    QCOMPARE(closed.count(), 1);
}

// ---------------------------------------------------------------- games and history

void TestMainWindow::chosenGameButtonStaysDown()
{
    // Choosing a game loads its trials. Choosing it again must neither reload the grid nor release
    // the button.
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    shell.addTrial(anna, 1, 1, "Easy", "10");
    TfmBalvoroMain* window = shell.open();

    gameButton(window, 1)->click();
    QCOMPARE(gridRows(window), QStringList{"01/01/2024|10:00:01|Easy|10"});
    // A trial stored meanwhile shows only at the next reload: clicking the
    // chosen game again reloads nothing.
    shell.addTrial(anna, 1, 2, "Easy", "11");
    // Moves the selection, so a reload that reselected the first row would not go unnoticed.
    window->sgTrials->setCurrentCell(0, 0);
    gameButton(window, 1)->click();
    // A second click on the chosen button leaves it checked rather than toggling it off.
    QVERIFY(gameButton(window, 1)->isChecked());
    QCOMPARE(CurrentGameType, 1);
    QCOMPARE(gridRows(window), QStringList{"01/01/2024|10:00:01|Easy|10"});
}

// Before any choice, all five buttons are up and Start, the level editor and the grid are off.
// Each choice releases the previous button.
void TestMainWindow::gameButtonsExclusive()
{
    ShellFixture shell;
    shell.addPatient("Anna", "A");
    TfmBalvoroMain* window = shell.open();
    QCOMPARE(checkedButtons(window), (QList<bool>{false, false, false, false, false}));
    QVERIFY(!window->btParam->isEnabled());
    QVERIFY(!window->btStart->isEnabled());
    QVERIFY(!window->sgTrials->isEnabled());
    // Each button's "tag" property holds its game type.
    for (int type = 0; type < 5; ++type)
        QCOMPARE(gameButton(window, type)->property("tag").toInt(), type);

    gameButton(window, 2)->click();
    QCOMPARE(checkedButtons(window), (QList<bool>{false, false, true, false, false}));
    // Choosing type 4 after type 2 releases type 2.
    gameButton(window, 4)->click();
    QCOMPARE(checkedButtons(window), (QList<bool>{false, false, false, false, true}));
    QCOMPARE(CurrentGameType, 4);
    QVERIFY(window->btParam->isEnabled());
    QVERIFY(window->btStart->isEnabled());
    QVERIFY(window->sgTrials->isEnabled());
}

// Trial rows of one game for the current patient; selectedRow counts the grid's header as row 0.
void TestMainWindow::trialsOfPatientAndGame_data()
{
    QTest::addColumn<int>("gameType");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selectedRow");
    // Anna's two clock trials on days 1 and 3 appear in date order, without Bob's clock trial of
    // day 4 or Anna's target trial.
    QTest::newRow("clock") << 1
                           << QStringList{"01/01/2024|10:00:01|Easy|30",
                                          "01/03/2024|10:00:03|Hard|45"}
                           << 1;
    QTest::newRow("target") << 2 << QStringList{"01/02/2024|10:00:02|T1|7"} << 1;
    // No trial of Ping Pong for Anna gives no row, so row 0, the header, counts as selected.
    QTest::newRow("no trial of the game: no row") << 0 << QStringList{} << 0;
}

// The grid shows only the current patient's trials of the chosen game, and its first trial row is
// selected.
void TestMainWindow::trialsOfPatientAndGame()
{
    QFETCH(int, gameType);
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    const int bob = shell.addPatient("Bob", "B");
    shell.addTrial(anna, 1, 1, "Easy", "30");
    shell.addTrial(anna, 2, 2, "T1", "7");
    shell.addTrial(bob, 1, 4, "Easy", "99");
    shell.addTrial(bob, 0, 5, "Pong", "3");
    shell.addTrial(anna, 1, 3, "Hard", "45");
    TfmBalvoroMain* window = shell.open();
    // After open, the current patient is Anna, the first one added.
    QCOMPARE(CurrentPatient, anna);

    gameButton(window, gameType)->click();
    QTEST(gridRows(window), "rows");
    QTEST(window->SelectedTrialRow(), "selectedRow");
}

// The history chart for the selected row's level: its title, axis titles, points and left axis
// range.
void TestMainWindow::chart_data()
{
    QTest::addColumn<int>("gameType");
    QTest::addColumn<QStringList>("levels");
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("leftTitle");
    QTest::addColumn<Points>("points");
    // A NaN in leftMin skips the exact range check; chart then checks only that every point lies
    // within the axis.
    QTest::addColumn<double>("leftMin"); // NaN: not checked
    QTest::addColumn<double>("leftMax");

    const double any = qQNaN();
    // A single score gets a fixed range of one unit either side: 12 gives 11 to 13, 7 gives 6 to 8
    // and -3 gives -4 to -2.
    QTest::newRow("one score of 12")
        << 1 << QStringList{"Easy"} << QStringList{"12"} << 1 << "Clock Easy"
        << "Time (s)" << Points{{1, 12}} << 11.0 << 13.0;
    // Levels match by exact case. Selecting row 1 ("Easy") plots only the two "Easy" trials,
    // numbered 1 and 2, with values 5 and 9; the "easy" trial between them is skipped.
    QTest::newRow("Easy apart from easy") << 0 << QStringList{"Easy", "easy", "Easy"}
                                          << QStringList{"5", "7", "9"} << 1 << "Ping Pong Easy"
                                          << "Score" << Points{{1, 5}, {2, 9}} << any << any;
    // Selecting row 2 ("easy") plots its one score, 7, as point 1.
    QTest::newRow("easy apart from Easy") << 4 << QStringList{"Easy", "easy", "Easy"}
                                          << QStringList{"5", "7", "9"} << 2 << "PacMan easy"
                                          << "Score" << Points{{1, 7}} << 6.0 << 8.0;
    QTest::newRow("negative single score")
        << 2 << QStringList{"L"} << QStringList{"-3"} << 1 << "Target L"
        << "Time (s)" << Points{{1, -3}} << -4.0 << -2.0;
    // Selecting row 3 (level A) plots A's scores 100, 300 and 200 as points 1 to 3, skipping level
    // B. HoolaHoop's left axis is "Surface Area".
    QTest::newRow("hula-hoop levels mixed")
        << 3 << QStringList{"A", "B", "A", "A"} << QStringList{"100", "50", "300", "200"} << 3
        << "HoolaHoop A"
        << "Surface Area" << Points{{1, 100}, {2, 300}, {3, 200}} << any << any;
}

// Stores the trials, chooses the game and selects a row. The chart must show only trials of that
// row's level.
void TestMainWindow::chart()
{
    QFETCH(int, gameType);
    QFETCH(QStringList, levels);
    QFETCH(QStringList, scores);
    QFETCH(int, selectedRow);
    QFETCH(Points, points);
    QFETCH(double, leftMin);
    QFETCH(double, leftMax);

    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    // Trial i + 1 is dated day i + 1, so the grid order matches the order in `levels`.
    for (int i = 0; i < levels.size(); ++i)
        shell.addTrial(anna, gameType, i + 1, levels[i], scores[i]);
    TfmBalvoroMain* window = shell.open();
    gameButton(window, gameType)->click();
    // setCurrentCell counts from 0 over the trial rows, while selectedRow counts the header as row
    // 0, hence the -1.
    window->sgTrials->setCurrentCell(selectedRow - 1, 0);

    QTEST(window->chart->title(), "title");
    QTEST(window->axisLeft->titleText(), "leftTitle");
    QCOMPARE(window->axisBottom->titleText(), QStringLiteral("Trial"));
    QCOMPARE(window->Series1->points(), points);
    // An exact range is checked only where the data gives one.
    if (!qIsNaN(leftMin)) {
        QCOMPARE(window->axisLeft->min(), leftMin);
        QCOMPARE(window->axisLeft->max(), leftMax);
    } else {
        // Every point lies inside the scaled axis.
        for (const QPointF& point : points)
            QVERIFY(point.y() >= window->axisLeft->min() && point.y() <= window->axisLeft->max());
    }
    // The chart hides its legend and draws its series in red.
    QVERIFY(!window->chart->legend()->isVisible());
    QCOMPARE(window->Series1->pen().color(), QColor(Qt::red));
    // Point marks only where a line cannot be drawn: a single trial.
    QCOMPARE(window->Series1->pointsVisible(), points.size() == 1);
}

// The chart follows a click on a grid row and empties, keeping only its titles, when another game
// has no trials.
void TestMainWindow::chartFollowsSelectedRow()
{
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    shell.addTrial(anna, 1, 1, "Easy", "12");
    shell.addTrial(anna, 1, 2, "Hard", "40");
    shell.addTrial(anna, 1, 3, "Hard", "35");
    TfmBalvoroMain* window = shell.open();

    gameButton(window, 1)->click(); // the first row is selected by the reload
    QCOMPARE(window->chart->title(), QStringLiteral("Clock Easy"));
    QCOMPARE(window->Series1->points(), (Points{{1, 12}}));

    // A click on a row of the grid, as the user does it.
    const QRect row3 = window->sgTrials->visualRect(window->sgTrials->model()->index(2, 1));
    QTest::mouseClick(window->sgTrials->viewport(), Qt::LeftButton, {}, row3.center());
    // Grid row index 2 is window row 3, the second "Hard" trial. The chart plots both Hard scores,
    // 40 and 35.
    QCOMPARE(window->SelectedTrialRow(), 3);
    QCOMPARE(window->chart->title(), QStringLiteral("Clock Hard"));
    QCOMPARE(window->Series1->points(), (Points{{1, 40}, {2, 35}}));

    // Another game without trials: its title words, no level, no points.
    gameButton(window, 3)->click();
    // The title is the game name and a space followed by the level, which is empty here.
    QCOMPARE(window->chart->title(), QStringLiteral("HoolaHoop "));
    QCOMPARE(window->axisLeft->titleText(), QStringLiteral("Surface Area"));
    QVERIFY(window->Series1->points().isEmpty());
}

// One score that does not read as a number empties the chart but not the rest of the choice.
void TestMainWindow::chartOfNonNumericScore()
{
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    shell.addTrial(anna, 1, 1, "Easy", "12");
    shell.addTrial(anna, 1, 2, "Easy", "1x");
    TfmBalvoroMain* window = shell.open();
    // Captured only after open, so only the messages of the click are seen.
    MessageCapture messages;
    gameButton(window, 1)->click();
    // Reported once; the grid and the buttons still follow the choice.
    QCOMPARE(messages.texts(), QStringList{"'1x' is not a valid integer value."});
    // The valid score 12 is not plotted either: the chart loses every point.
    QVERIFY(window->Series1->points().isEmpty());
    // Header plus both trials.
    QCOMPARE(window->TrialRowCount(), 3);
    QVERIFY(window->btStart->isEnabled());
}

// Two ways of reaching an empty history for the chosen game.
void TestMainWindow::emptyHistory_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("another game without trials") << "game";
    QTest::newRow("the last trial deleted") << "delete";
}

// Both ways must leave the same empty state, and a new trial must bring everything back.
void TestMainWindow::emptyHistory()
{
    QFETCH(QString, way);
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    // One score: the left axis gets a fixed range of its own (11 to 13).
    shell.addTrial(anna, 1, 1, "Easy", "12");
    TfmBalvoroMain* window = shell.open();
    // Replaces printing with a capture, so the test can check whether printing was attempted.
    QList<HistoryPrintInput> printed;
    window->SetHistoryPrinter(
        [&printed](const HistoryPrintInput& input) { printed.append(input); });

    gameButton(window, 1)->click();
    QCOMPARE(window->Series1->points(), (Points{{1, 12}}));
    QVERIFY(window->axisLeft->isVisible() && window->axisBottom->isVisible());
    QVERIFY(window->btPrint->isEnabled() && window->btDelete->isEnabled());

    if (way == QLatin1String("game")) {
        gameButton(window, 3)->click();
    } else {
        // The queued Yes answers the deletion question, so that only trial is removed from Jeu.
        TF_Confirm::QueueAnswer(TF_Confirm::Yes);
        window->btDelete->click();
        QCOMPARE(TF_Confirm::TakeAskedQuestions().size(), 1);
        QCOMPARE(shell.db.count("Jeu"), 0);
    }

    // An empty list: no row, so none selected.
    QCOMPARE(window->sgTrials->rowCount(), 0);
    // sgTrials holds trial rows only, while TrialRowCount also counts the header row, hence 0 and
    // 1.
    QCOMPARE(window->TrialRowCount(), 1);
    QCOMPARE(window->SelectedTrialRow(), 0);
    // An empty chart: its one series without points, no axes left from the
    // chart before.
    QCOMPARE(window->chart->series().size(), 1);
    QVERIFY(window->Series1->points().isEmpty());
    QVERIFY(!window->axisLeft->isVisible());
    QVERIFY(!window->axisBottom->isVisible());
    // Nothing to print or delete: neither is offered.
    QVERIFY(!window->btPrint->isEnabled());
    QVERIFY(!window->btDelete->isEnabled());
    // Yes is queued so a question, if one were asked, would be answered. Clicks on disabled
    // buttons are not delivered in Qt, so nothing is printed and nothing is asked.
    TF_Confirm::QueueAnswer(TF_Confirm::Yes);
    QTest::mouseClick(window->btPrint, Qt::LeftButton);
    QTest::mouseClick(window->btDelete, Qt::LeftButton);
    QVERIFY(printed.isEmpty());
    // The unused queued answer stays behind until cleanup clears it.
    QCOMPARE(TF_Confirm::TakeAskedQuestions(), QStringList{});

    // A trial again: the list, its chart and both buttons come back.
    shell.addTrial(anna, 1, 2, "Hard", "40");
    // After a deletion, game 1 is still chosen and clicking its button again would not reload, so
    // LoadTrials is called directly. Otherwise the click chooses game 1 again.
    if (CurrentGameType == 1)
        window->LoadTrials();
    else
        gameButton(window, 1)->click();
    // The "game" way kept trial 12, so its grid shows header + 12 + 40 = 3 rows; the "delete" way
    // shows header + 40 = 2.
    QCOMPARE(window->TrialRowCount(), way == QLatin1String("game") ? 3 : 2);
    // The first trial row is selected again after the reload.
    QCOMPARE(window->SelectedTrialRow(), 1);
    QVERIFY(!window->Series1->points().isEmpty());
    QVERIFY(window->axisLeft->isVisible() && window->axisBottom->isVisible());
    QVERIFY(window->btPrint->isEnabled() && window->btDelete->isEnabled());
}

// ---------------------------------------------------------------- deleting trials

void TestMainWindow::deleteTrial_data()
{
    // Which grid row is selected, the queued answer, and the levels of Anna's clock trials left
    // afterwards.
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("levelsLeft");
    // Anna's clock trials are A, B and C. Deleting row 2 leaves A and C.
    QTest::newRow("Yes, second row") << 2 << int(TF_Confirm::Yes) << QStringList{"A", "C"};
    QTest::newRow("Yes, first row") << 1 << int(TF_Confirm::Yes) << QStringList{"B", "C"};
    QTest::newRow("Yes, last row") << 3 << int(TF_Confirm::Yes) << QStringList{"A", "B"};
    // No keeps all three.
    QTest::newRow("No") << 2 << int(TF_Confirm::No) << QStringList{"A", "B", "C"};
}

// Deletes the selected trial with its samples and leaves the other game's and the other patient's
// trials alone.
void TestMainWindow::deleteTrial()
{
    QFETCH(int, selectedRow);
    QFETCH(int, answer);
    QFETCH(QStringList, levelsLeft);

    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    const int bob = shell.addPatient("Bob", "B");
    // Each trial stores two samples whose x is its own key, so the Sway rows of different trials
    // differ.
    for (const int trial :
         {shell.addTrial(anna, 1, 1, "A", "1"), shell.addTrial(anna, 2, 2, "other game", "1"),
          shell.addTrial(bob, 1, 3, "other patient", "1"), shell.addTrial(anna, 1, 4, "B", "2"),
          shell.addTrial(anna, 1, 5, "C", "3")})
        shell.db.addSway(trial, {{0, float(trial), 1.0f}, {20, float(trial), 2.0f}});
    TfmBalvoroMain* window = shell.open();
    gameButton(window, 1)->click();
    window->sgTrials->setCurrentCell(selectedRow - 1, 0);

    TF_Confirm::QueueAnswer(answer);
    window->btDelete->click();
    // The same question is asked whatever the answer.
    QCOMPARE(TF_Confirm::TakeAskedQuestions(),
             QStringList{"Do you want to delete the selected trial ?"});

    QStringList levels;
    // Column 2 of the grid is the level.
    for (int row = 1; row < window->TrialRowCount(); ++row)
        levels.append(window->TrialCell(row, 2));
    QCOMPARE(levels, levelsLeft);
    // The two other trials remain beside Anna's remaining clock trials; with Yes on row 2, that
    // makes 2 + 2 = 4.
    QCOMPARE(shell.db.count("Jeu"), 2 + levelsLeft.size());
    QCOMPARE(shell.db.count("Jeu", "NIVEAU IN ('other game', 'other patient')"), 2);
    // The deleted trial's samples went with it; the others' stayed.
    QCOMPARE(shell.db.count("Sway"), 2 + levelsLeft.size());
    // No Sway row points at a trial that no longer exists.
    QCOMPARE(shell.db.count("Sway", "FK_JEU NOT IN (SELECT PK_JEU FROM Jeu)"), 0);
}

// With no trial of the chosen game, Delete is off and the handler does nothing even when called
// directly.
void TestMainWindow::deleteWithoutTrialAsksNothing()
{
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    // Anna's only trial is of game 2, so game 1 shows the header alone.
    shell.addTrial(anna, 2, 1, "T", "1");
    TfmBalvoroMain* window = shell.open();
    gameButton(window, 1)->click();
    QCOMPARE(window->TrialRowCount(), 1);
    QVERIFY(!window->btDelete->isEnabled());

    // Even when called for, the handler has nothing to delete.
    TF_Confirm::QueueAnswer(TF_Confirm::Yes);
    // Calls the handler directly, past the disabled button.
    window->btDeleteClick();
    QCOMPARE(TF_Confirm::TakeAskedQuestions(), QStringList{});
    QCOMPARE(shell.db.count("Jeu"), 1);
}

void TestMainWindow::deleteKeepsTrialsChangedElsewhere()
{
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    const int first = shell.addTrial(anna, 1, 1, "A", "1");
    shell.addTrial(anna, 1, 2, "B", "2");
    shell.addTrial(anna, 1, 3, "C", "3");
    TfmBalvoroMain* window = shell.open();
    gameButton(window, 1)->click();

    // Another workstation removes the first trial while B is selected here:
    // B goes, never C, which now stands second in the table.
    shell.db.exec("DELETE FROM Jeu WHERE PK_JEU = ?", {first});
    // The grid was not reloaded after the outside deletion, so row index 1 still shows B.
    window->sgTrials->setCurrentCell(1, 0);
    TF_Confirm::QueueAnswer(TF_Confirm::Yes);
    window->btDelete->click();
    // Only C remains, so the deletion went by the trial shown in the selected row, not by that
    // row's position in the table as it now stands.
    QCOMPARE(gridRows(window), QStringList{"01/03/2024|10:00:03|C|3"});
    QCOMPARE(shell.db.count("Jeu"), 1);
}

// Trials waiting in the local queue: the status bar counts them, the ones the database accepts
// join the grid, and a retry timer runs while any still wait.
void TestMainWindow::waitingTrialsShownAndSent()
{
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    shell.addTrial(anna, 1, 1, "A", "1");
    TfmBalvoroMain* window = shell.open();
    gameButton(window, 1)->click();
    // Nothing waits at the start, so the queue label is hidden.
    QVERIFY(!window->lbQueue->isVisible());

    // Two trials were kept on this computer while the server was away: the
    // database takes one, and refuses the other (a level name longer than
    // its column), which goes on waiting.
    const auto row = [anna](const QString& time, const QString& level) {
        return QVariantMap{{"DATE_JEU", "01/05/2024"}, {"TIME", time}, {"FK_PAT", anna},
                           {"TYPE", 1},                {"NIVEAU", level}, {"SCORE", "7"}};
    };
    // The queue is opened on the file the data module uses, so both see the same entries.
    TrialQueue queue(F_Data->TrialQueueFile());
    queue.Add(row("10:00:05", "Kept"), SwayTrace{{0, 1, 2}, {20, 2, 3}}, 0.0);
    // A 300-character level is the entry the database refuses.
    queue.Add(row("10:00:06", QString(300, u'x')), SwayTrace(), 0.0);
    // Sends what waits. The label then counts 1, the refused entry, and the accepted trial appears
    // in the grid after the earlier one.
    F_Data->SendQueuedTrials();

    QVERIFY(window->lbQueue->isVisible());
    QCOMPARE(window->lbQueue->text(), Msg::tr(Msg::TrialsWaiting).arg(1));
    QCOMPARE(gridRows(window),
             (QStringList{"01/01/2024|10:00:01|A|1", "01/05/2024|10:00:05|Kept|7"}));
    // The retry timer runs while an entry still waits.
    QVERIFY(window->tmQueue->isActive());

    // Once nothing waits, the status bar says nothing and no retry runs.
    queue.Remove(queue.Entries().first().id);
    F_Data->SendQueuedTrials();
    QVERIFY(!window->lbQueue->isVisible());
    QVERIFY(!window->tmQueue->isActive());
}

// ---------------------------------------------------------------- patient

void TestMainWindow::assessmentsOfThePatient_data()
{
    // selectedRow indexes the assessment table from 0, resumable is whether Resume is offered for
    // it, and left is Anna's count after the deletion.
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("resumable");
    QTest::addColumn<int>("left");
    // Row 0 is Anna's finished assessment, row 1 her interrupted one; only the interrupted one can
    // be resumed.
    QTest::newRow("Yes, the finished one") << 0 << int(TF_Confirm::Yes) << false << 1;
    QTest::newRow("Yes, the interrupted one") << 1 << int(TF_Confirm::Yes) << true << 1;
    QTest::newRow("No") << 1 << int(TF_Confirm::No) << true << 2;
}

// The patient page lists only the current patient's assessments and deletes the selected one after
// confirmation.
void TestMainWindow::assessmentsOfThePatient()
{
    QFETCH(int, selectedRow);
    QFETCH(int, answer);
    QFETCH(bool, resumable);
    QFETCH(int, left);

    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    const int bob = shell.addPatient("Bob", "B");
    TfmBalvoroMain* window = shell.open();
    QCOMPARE(CurrentPatient, anna);

    // Anna: one finished, one interrupted; Bob: one.
    QList<int> annas;
    // Stores, in order, Anna's finished, Bob's and Anna's interrupted assessment, each with one
    // two-sample trial.
    for (const auto& [patient, day, finished] :
         {std::tuple{anna, "2026-01-05", true}, std::tuple{bob, "2026-01-06", true},
          std::tuple{anna, "2026-02-01", false}}) {
        AssessmentRecord record;
        record.PatientKey = patient;
        record.Date = QLatin1String(day);
        record.Time = QStringLiteral("10:00:00");
        record.RateHz = 100;
        record.Finished = finished;
        AssessmentTrialRecord trial;
        trial.Samples = {{0, 1.0f, 1.0f}, {10, 1.5f, 1.0f}};
        trial.CmPerUnit = 1.0;
        StoreAssessmentTrial(*F_Data->DB, record, trial);
        // annas collects the keys read back from the record after it is stored, in storage order.
        if (patient == anna)
            annas.append(record.Key);
    }
    TAssessmentPage* page = window->pgAssess;
    // Reloaded because the assessments were stored after the window opened.
    page->Reload();
    // Listed in the order they were stored, oldest first, so the last key is the newest.
    QCOMPARE(page->ListedKeys(), annas);
    QCOMPARE(page->sgAssessments->rowCount(), 2);
    // The newest is selected at first.
    QCOMPARE(page->SelectedKey(), annas.last());

    page->sgAssessments->selectRow(selectedRow);
    QCOMPARE(page->SelectedKey(), annas.at(selectedRow));
    QCOMPARE(page->btAssessResume->isEnabled(), resumable);
    QVERIFY(page->btAssessResults->isEnabled());
    QVERIFY(page->btAssessExport->isEnabled());

    TF_Confirm::QueueAnswer(answer);
    // Calls the delete handler directly; the queued answer decides it.
    page->btAssessDeleteClick();
    QCOMPARE(TF_Confirm::TakeAskedQuestions(),
             QStringList{"Do you want to delete the selected assessment and its trials ?"});
    QCOMPARE(page->ListedKeys().size(), left);
    // The database agrees with the page, and Bob's assessment is untouched.
    QCOMPARE(ListAssessments(*F_Data->DB, anna).size(), left);
    QCOMPARE(ListAssessments(*F_Data->DB, bob).size(), 1);
    // When one was deleted, it is the selected one.
    if (left == 1)
        QVERIFY(!page->ListedKeys().contains(annas.at(selectedRow)));
}

void TestMainWindow::patientDataHandedOverAndErased_data()
{
    // The name typed into the erasure question and whether Delete is offered for it.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("erased");
    // "anna  a" differs from "Anna A" only in case and spacing and is accepted. Another patient's
    // name and an empty field are not.
    QTest::newRow("the patient's name") << "anna  a" << true;
    QTest::newRow("another patient's name") << "Bob B" << false;
    QTest::newRow("nothing") << "" << false;
}

// Exports the current patient's data to a folder, logs that, then erases the patient only once
// their name is typed.
void TestMainWindow::patientDataHandedOverAndErased()
{
    QFETCH(QString, typed);
    QFETCH(bool, erased);
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    const int bob = shell.addPatient("Bob", "B");
    // Anna's trial has 40 samples and Bob's has none, so the Sway table has one row before the
    // erasure.
    shell.db.addSway(shell.addTrial(anna, 1, 1, "A", "10"), sway(40, 1.0f));
    shell.addTrial(bob, 1, 2, "B", "11");
    TfmBalvoroMain* window = shell.open();
    QCOMPARE(CurrentPatient, anna);
    // The user key that both access log entries must carry.
    CurrentUser = 7;

    // The patient's copy, in the folder the user names, and logged.
    MessageCapture messages;
    const QString folder = shell.db.inst.filePath(QStringLiteral("for Anna"));
    // Answers the next save dialog with this folder.
    ReportFileDialog::setNextSaveFileName(folder);
    window->mnuExportPatient->trigger();
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/patient.csv")));
    // The samples file is named after trial 1, Anna's only trial.
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/samples/trial-1.csv")));
    QCOMPARE(messages.texts().size(), 1);
    // The one message names the folder with the platform's separators.
    QVERIFY(messages.texts().first().contains(QDir::toNativeSeparators(folder)));
    const AccessEntry copied = ReadAccessLog(*F_Data->DB).last();
    QCOMPARE(copied.ActionKey, QStringLiteral("patient-exported"));
    QCOMPARE(copied.PatientKey, anna);
    QCOMPARE(copied.UserKey, 7);

    // The erasure, only once the name is typed.
    bool deleteOffered = true;
    // Handles the erasure question: checks that it names "Anna A", types the name, notes whether
    // Delete became enabled, and presses Delete if so or Cancel otherwise.
    WhenModalShown(window, [&](QWidget* modal) {
        auto* question = qobject_cast<TfmErasePatient*>(modal);
        QVERIFY(question);
        QVERIFY(question->lQuestion->text().contains(QStringLiteral("Anna A")));
        QTest::keyClicks(question->eName, typed);
        deleteOffered = question->B_Delete->isEnabled();
        (deleteOffered ? question->B_Delete : question->B_Cancel)->click();
    });
    window->mnuDeletePatient->trigger();
    QCOMPARE(deleteOffered, erased);
    // After an erasure, Anna's patient row, her trial and its samples are gone; Bob's trial
    // remains either way.
    QCOMPARE(shell.db.count("Patient", QStringLiteral("PK_PAT = %1").arg(anna)), erased ? 0 : 1);
    QCOMPARE(shell.db.count("Jeu", QStringLiteral("FK_PAT = %1").arg(anna)), erased ? 0 : 1);
    QCOMPARE(shell.db.count("Sway"), erased ? 0 : 1);
    QCOMPARE(shell.db.count("Jeu", QStringLiteral("FK_PAT = %1").arg(bob)), 1);
    // The window goes on with the patient left.
    QCOMPARE(CurrentPatient, erased ? bob : anna);
    QCOMPARE(window->T_Nom->text(), erased ? QStringLiteral("Bob") : QStringLiteral("Anna"));
    const AccessEntry last = ReadAccessLog(*F_Data->DB).last();
    // The last access entry is "patient-deleted" only when the patient was erased.
    QCOMPARE(last.ActionKey == QLatin1String("patient-deleted"), erased);
}

void TestMainWindow::choosePatient_data()
{
    // How the patient picker is closed and whether the current patient changes.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("changes");
    // Only OK after clicking Bob changes the patient. Cancel, Escape, or OK without a click keep
    // Anna.
    QTest::newRow("OK after a click on Bob") << "ok Bob" << true;
    QTest::newRow("Cancel after a click on Bob") << "cancel Bob" << false;
    QTest::newRow("OK without a click") << "ok" << false;
    QTest::newRow("Escape after a click on Bob") << "escape Bob" << false;
}

// Choosing another patient resets the game choice, the grid and the chart. Keeping the same
// patient leaves all of them as they were.
void TestMainWindow::choosePatient()
{
    QFETCH(QString, action);
    QFETCH(bool, changes);

    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    const int bob = shell.addPatient("Bob", "B", "M");
    shell.addTrial(anna, 1, 1, "Easy", "12");
    shell.addTrial(bob, 1, 2, "Bobs", "50");
    TfmBalvoroMain* window = shell.open();
    // The picker dialog is built here as a child of the window.
    fmLoad = new TfmLoad(window);
    gameButton(window, 1)->click();
    const QStringList rowsBefore = gridRows(window);

    // Clicks Bob's row, index 1 of the picker's grid, when the action names Bob, then closes with
    // OK, Cancel or Escape.
    WhenModalShown([action](QWidget* modal) {
        auto* picker = qobject_cast<TfmLoad*>(modal);
        QVERIFY(picker);
        if (action.endsWith(QLatin1String("Bob"))) {
            const QRect bobRow =
                picker->dbgPatient->visualRect(picker->dbgPatient->model()->index(1, 0));
            QTest::mouseClick(picker->dbgPatient->viewport(), Qt::LeftButton, {}, bobRow.center());
        }
        if (action.startsWith(QLatin1String("ok")))
            QTest::mouseClick(picker->bOk, Qt::LeftButton);
        else if (action.startsWith(QLatin1String("cancel")))
            QTest::mouseClick(picker->bCancel, Qt::LeftButton);
        else
            QTest::keyClick(picker, Qt::Key_Escape);
    });
    window->btPatient->click();

    // A new patient: their fields and sex are shown, and no game stays chosen.
    if (changes) {
        QCOMPARE(CurrentPatient, bob);
        QCOMPARE(window->T_Nom->text(), QStringLiteral("Bob"));
        QCOMPARE(window->cbSex->currentText(), QStringLiteral("Male"));
        // Only the header row is left, so Print and Delete are off.
        QCOMPARE(window->TrialRowCount(), 1);
        QVERIFY(!window->btPrint->isEnabled());
        QVERIFY(!window->btDelete->isEnabled());
        QCOMPARE(checkedButtons(window), (QList<bool>{false, false, false, false, false}));
        QCOMPARE(CurrentGameType, -1);
        QVERIFY(!window->btParam->isEnabled());
        QVERIFY(!window->btStart->isEnabled());
        QVERIFY(!window->sgTrials->isEnabled());
        QVERIFY(window->Series1->points().isEmpty());
        QVERIFY(!window->axisLeft->isVisible());
        QVERIFY(!window->axisBottom->isVisible());
        // The chart keeps no title or axis titles from the earlier game.
        QVERIFY(window->chart->title().isEmpty());
        QVERIFY(window->axisLeft->titleText().isEmpty());
        QVERIFY(window->axisBottom->titleText().isEmpty());
        // The next choice of a game lists the new patient's trials.
        gameButton(window, 1)->click();
        QCOMPARE(gridRows(window), QStringList{"01/02/2024|10:00:02|Bobs|50"});
    } else {
        // Anna stays current with her game, grid and chart.
        QCOMPARE(CurrentPatient, anna);
        QCOMPARE(window->T_Nom->text(), QStringLiteral("Anna"));
        QCOMPARE(window->cbSex->currentText(), QStringLiteral("Female"));
        QCOMPARE(gridRows(window), rowsBefore);
        QCOMPARE(checkedButtons(window), (QList<bool>{false, true, false, false, false}));
        QCOMPARE(CurrentGameType, 1);
        QVERIFY(window->btStart->isEnabled());
        QCOMPARE(window->chart->title(), QStringLiteral("Clock Easy"));
        // The trial table is still filtered on Anna's key.
        QCOMPARE(F_Data->tJeu->Filter(), QStringLiteral("FK_PAT=%1").arg(anna));
        // The history reads the current patient's trials, as before.
        window->LoadTrials();
        QCOMPARE(gridRows(window), rowsBefore);
    }
    // The trial table is closed after the picker in every case.
    QVERIFY(!F_Data->tJeu->Active());
}

// One row per patient control, by object name.
void TestMainWindow::patientFieldsVisible_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name : {"T_Nom", "T_Prenom", "T_BirthDT", "T_Pointure", "T_Adresse", "T_CP",
                             "T_Ville", "TM_Note", "cbSex"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Patient fields are drawn white on white until btVisible is checked, which turns their text
// black; they are read-only and filled from the database.
void TestMainWindow::patientFieldsVisible()
{
    QFETCH(QString, control);
    ShellFixture shell;
    shell.addPatient("Anna", "A");
    TfmBalvoroMain* window = shell.open();
    QWidget* box = window->findChild<QWidget*>(control);
    QVERIFY(box);
    // A combo box colours its text with ButtonText, the other controls with Text.
    const QPalette::ColorRole textRole =
        qobject_cast<QComboBox*>(box) ? QPalette::ButtonText : QPalette::Text;
    QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
    // White text on a white base hides the value.
    QCOMPARE(box->palette().color(textRole), QColor(Qt::white));
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        QVERIFY(edit->isReadOnly());
        // Every line edit shows a value, because addPatient fills each field.
        QVERIFY(!edit->text().isEmpty());
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) {
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->toPlainText(), QStringLiteral("a note"));
    }

    // btVisible toggles: checked gives black text, unchecked gives white again.
    QVERIFY(window->btVisible->isCheckable());
    window->btVisible->click();
    QVERIFY(window->btVisible->isChecked());
    QCOMPARE(box->palette().color(textRole), QColor(Qt::black));
    window->btVisible->click();
    QVERIFY(!window->btVisible->isChecked());
    QCOMPARE(box->palette().color(textRole), QColor(Qt::white));
}

void TestMainWindow::sexFollowsPatient_data()
{
    // The SEXE values stored, in order, and the sex shown for each patient.
    QTest::addColumn<QStringList>("sexes");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("M and F") << QStringList{"M", "F"} << QStringList{"Male", "Female"};
    // Only an exact "M" shows Male. "m", an empty value and "X" all show Female.
    QTest::newRow("only exactly M is male")
        << QStringList{"m", "", "M", "X"} << QStringList{"Female", "Female", "Male", "Female"};
}

// Walks the patient table and reads the sex box at each record.
void TestMainWindow::sexFollowsPatient()
{
    QFETCH(QStringList, sexes);
    QFETCH(QStringList, shown);
    ShellFixture shell;
    // All of one family: the last name alone never tells them apart.
    for (int i = 0; i < sexes.size(); ++i)
        shell.addPatient("Durand", QStringLiteral("P%1").arg(i), sexes[i]);
    TfmBalvoroMain* window = shell.open();
    QStringList seen;
    // Moving through tPat updates cbSex. The loop stops on Eof or once RecNo reaches RecordCount,
    // whichever comes first.
    for (F_Data->tPat->First(); !F_Data->tPat->Eof(); F_Data->tPat->Next()) {
        seen.append(window->cbSex->currentText());
        if (F_Data->tPat->RecNo() == F_Data->tPat->RecordCount())
            break;
    }
    QCOMPARE(seen, shown);
}

void TestMainWindow::sexRefusesTypedCharacters_data()
{
    // A key and its modifiers sent to the focused sex box, the text shown afterwards, and whether
    // the focus left the box.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");   // the sex shown afterwards
    QTest::addColumn<bool>("focusLeaves"); // the key takes the focus out of the box
    const int none = Qt::NoModifier;
    // A letter would choose an item by its first letter; the patient's sex
    // is Female.
    QTest::newRow("letter m") << int(Qt::Key_M) << none << "Female" << false;
    QTest::newRow("letter M") << int(Qt::Key_M) << int(Qt::ShiftModifier) << "Female" << false;
    QTest::newRow("letter f") << int(Qt::Key_F) << none << "Female" << false;
    QTest::newRow("digit") << int(Qt::Key_1) << none << "Female" << false;
    QTest::newRow("space") << int(Qt::Key_Space) << none << "Female" << false;
    // Tab and Backtab leave the box without changing the sex.
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "Female" << true;
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "Female" << true;
    // The keys that type nothing are the box's own.
    QTest::newRow("Up reaches the box") << int(Qt::Key_Up) << none << "Male" << false;
    // Home goes to the first item, Male.
    QTest::newRow("Home reaches the box") << int(Qt::Key_Home) << none << "Male" << false;
}

// Keys that type characters are ignored by the sex box. Navigation keys reach it, and Tab moves
// the focus on.
void TestMainWindow::sexRefusesTypedCharacters()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    QFETCH(bool, focusLeaves);
    ShellFixture shell;
    shell.addPatient("Anna", "A", "F");
    TfmBalvoroMain* window = shell.open();
    // Two items, Male at index 0 and Female at index 1, with Anna's Female current.
    QCOMPARE(window->cbSex->count(), 2);
    QCOMPARE(window->cbSex->itemText(0), QStringLiteral("Male"));
    QCOMPARE(window->cbSex->itemText(1), QStringLiteral("Female"));
    QCOMPARE(window->cbSex->currentText(), QStringLiteral("Female"));
    // The box is given focus as Tab would, and the test confirms it holds it.
    window->cbSex->setFocus(Qt::TabFocusReason);
    QCOMPARE(window->focusWidget(), window->cbSex);

    QTest::keyClick(window->cbSex, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(window->cbSex->currentText(), shown);
    // No popup list opened for any key.
    QVERIFY(!QApplication::activePopupWidget()); // no list opened either
    QCOMPARE(window->focusWidget() != window->cbSex, focusLeaves);
    // The focus stays on some widget of the window, even after Tab.
    QVERIFY(window->focusWidget());
}

// ---------------------------------------------------------------- start, levels, print

void TestMainWindow::startGame_data()
{
    // Whether a Target game is registered, the button pressed in the position dialog, the
    // messages, and whether the game was shown.
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("initPos"); // "save", "cancel" or "" (not shown)
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("gameShown");

    // Saving the position opens the game; cancelling does not. With no game registered, a message
    // names it and no position dialog appears.
    QTest::newRow("saved position") << true << "save" << QStringList{} << true;
    QTest::newRow("cancelled position") << true << "cancel" << QStringList{} << false;
    QTest::newRow("game missing")
        << false << "" << QStringList{"The game Target is not part of this installation."} << false;
}

// Start runs the position dialog, then the game with the level table filtered on its type, then
// reloads the history.
void TestMainWindow::startGame()
{
    QFETCH(bool, registered);
    QFETCH(QString, initPos);
    QFETCH(bool, gameShown);

    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    // One Target level, so the level table has a row of type 2.
    shell.db.addLevel(2, "T1");
    bool shownWithFilter = false;
    bool shown = false;
    if (registered) {
        // The game window records whether it was shown, whether tParam was filtered on TYPE=2 at
        // that point, and stores a trial of day 9 as a game does.
        RegisterGameModule({2, {}, [&](QWidget* parent) -> QDialog* {
                                return new FakeGameWindow(parent, [&] {
                                    shown = true;
                                    shownWithFilter =
                                        F_Data->tParam->Filter() == QLatin1String("TYPE=2") &&
                                        F_Data->tParam->Filtered();
                                    // The game stores its trial, as a real one does.
                                    shell.addTrial(anna, 2, 9, "T1", "77");
                                });
                            }});
    }
    TfmBalvoroMain* window = shell.open();
    // The position dialog must exist before Start; DestroyInitPosDialog at the end removes it.
    CreateInitPosDialog(nullptr, window);
    MessageCapture messages;
    gameButton(window, 2)->click();

    bool initPosShown = false;
    if (!initPos.isEmpty()) {
        // Checks that the modal shown is the position dialog, then presses BitBtn1 (save) or
        // BitBtn2 (cancel) after 500 ms, as the existing note says.
        WhenModalShown([&initPosShown, initPos](QWidget* modal) {
            initPosShown = modal == fmInitPos;
            const char* button = initPos == QLatin1String("save") ? "BitBtn1" : "BitBtn2";
            // Save after a few ticks of the position timer.
            QTimer::singleShot(500, modal, [modal, button] {
                QTest::mouseClick(modal->findChild<QPushButton*>(QLatin1String(button)),
                                  Qt::LeftButton);
            });
        });
    }
    // Reset here so that only stops caused by Start are counted.
    FakeDriver::stopCalls = 0;
    window->btStart->click();

    QTEST(messages.texts(), "messages");
    QCOMPARE(initPosShown, !initPos.isEmpty());
    QCOMPARE(shown, gameShown);
    QCOMPARE(shownWithFilter, gameShown);
    // Sampling has stopped by the time Start returns.
    QVERIFY(!AcqThread->isSampling());
    // The driver was stopped once after the position dialog.
    if (!initPos.isEmpty())
        QCOMPARE(FakeDriver::stopCalls, 1);
    // The history is read again when the game window closes.
    QCOMPARE(gridRows(window),
             gameShown ? QStringList{"01/09/2024|10:00:09|T1|77"} : QStringList{});
    // Removed so the next test starts without a position dialog.
    DestroyInitPosDialog();
}

void TestMainWindow::trialJustPlayedSelected_data()
{
    // Days of Anna's Target trials before Start and those the game stores, and the day of the
    // trial to be selected afterwards.
    QTest::addColumn<QList<int>>("before"); // the days of the trials listed before
    QTest::addColumn<QList<int>>("played"); // the days of the trials the game stores
    QTest::addColumn<int>("selectedDay");
    QTest::newRow("the first trial of the game") << QList<int>{} << QList<int>{4} << 4;
    QTest::newRow("after two earlier trials") << QList<int>{1, 2} << QList<int>{9} << 9;
    QTest::newRow("played again: the last one") << QList<int>{1, 2} << QList<int>{8, 9} << 9;
    // A new trial dated before the others is still the one selected, so the choice follows the
    // trial just played, not the last row.
    QTest::newRow("dated before the others") << QList<int>{5, 6} << QList<int>{3} << 3;
    // With nothing played, the first row is selected.
    QTest::newRow("nothing played: the first row") << QList<int>{1, 2} << QList<int>{} << 1;
}

// After a game, the selected row is its last stored trial, found by key.
void TestMainWindow::trialJustPlayedSelected()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, played);
    QFETCH(int, selectedDay);
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    shell.db.addLevel(2, "T1");
    // Day to trial key. Days are unique within each row, so every day maps to one trial.
    QMap<int, int> keyOfDay;
    for (int day : before)
        keyOfDay.insert(day, shell.addTrial(anna, 2, day, "T1", QString::number(day)));
    RegisterGameModule({2, {}, [&](QWidget* parent) -> QDialog* {
                            return new FakeGameWindow(parent, [&] {
                                for (int day : played)
                                    keyOfDay.insert(day, shell.addTrial(anna, 2, day, "T1",
                                                                        QString::number(day)));
                            });
                        }});
    TfmBalvoroMain* window = shell.open();
    CreateInitPosDialog(nullptr, window);
    gameButton(window, 2)->click();
    // Saves the position 300 ms after the dialog shows.
    WhenModalShown([](QWidget* modal) {
        QTimer::singleShot(300, modal, [modal] {
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("BitBtn1")),
                              Qt::LeftButton);
        });
    });
    window->btStart->click();
    // Header plus every trial, before and played.
    QCOMPARE(window->TrialRowCount(), 1 + int(before.size() + played.size()));
    QCOMPARE(window->SelectedTrialKey(), keyOfDay.value(selectedDay));
    // The score column holds the day number, so the selected row shows the expected day.
    QCOMPARE(window->TrialCell(window->SelectedTrialRow(), 3), QString::number(selectedDay));
    DestroyInitPosDialog();
}

void TestMainWindow::levelEditor_data()
{
    // The game whose editor is opened, whether it is registered, and the messages expected.
    QTest::addColumn<int>("gameType");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("clock editor") << 1 << true << QStringList{};
    QTest::newRow("pac-man editor") << 4 << true << QStringList{};
    // With no editor registered, a message names the game.
    QTest::newRow("editor missing")
        << 3 << false
        << QStringList{"The level editor of the game HoolaHoop is not part of this installation."};
}

// The level editor opens with the level table filtered on the chosen game, and the filter stays
// set after it closes.
void TestMainWindow::levelEditor()
{
    QFETCH(int, gameType);
    QFETCH(bool, registered);
    ShellFixture shell;
    shell.addPatient("Anna", "A");
    shell.db.addLevel(gameType, "mine");
    // One level of the game and one of another type: 0, or 1 when the game is 0.
    shell.db.addLevel(gameType == 0 ? 1 : 0, "other");
    QStringList levelsShown;
    if (registered) {
        RegisterGameModule(
            {gameType,
             [&](QWidget* parent) -> QDialog* {
                 return new FakeGameWindow(parent, [&] {
                     // While the editor is shown, tParam is walked and its levels recorded; the
                     // loop stops at the last record as in sexFollowsPatient.
                     for (F_Data->tParam->First(); !F_Data->tParam->Eof(); F_Data->tParam->Next()) {
                         levelsShown.append(F_Data->tParamNIVEAU->AsString());
                         if (F_Data->tParam->RecNo() == F_Data->tParam->RecordCount())
                             break;
                     }
                 });
             },
             {}});
    }
    TfmBalvoroMain* window = shell.open();
    MessageCapture messages;
    gameButton(window, gameType)->click();
    window->btParam->click();
    QTEST(messages.texts(), "messages");
    // Only the chosen game's level "mine" is visible to the editor.
    QCOMPARE(levelsShown, registered ? QStringList{"mine"} : QStringList{});
    // The filter stays on the chosen type after the editor closes, and is set even when the editor
    // is missing.
    QCOMPARE(F_Data->tParam->Filter(), QStringLiteral("TYPE=%1").arg(gameType));
}

void TestMainWindow::print_data()
{
    // How many HoolaHoop trials Anna has and the grid row selected before Print.
    QTest::addColumn<int>("trials");
    QTest::addColumn<int>("selectedRow");
    QTest::newRow("no trial: nothing printed") << 0 << 0;
    QTest::newRow("second trial selected") << 3 << 2;
}

// Print hands the grid rows, the selection, the patient, the game and the chart to the history
// printer, and prints nothing without trials.
void TestMainWindow::print()
{
    QFETCH(int, trials);
    QFETCH(int, selectedRow);
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "Alice");
    for (int i = 1; i <= trials; ++i)
        shell.addTrial(anna, 3, i, i == 2 ? "B" : "A", QString::number(i * 10));
    TfmBalvoroMain* window = shell.open();
    QList<HistoryPrintInput> printed;
    window->SetHistoryPrinter(
        [&printed](const HistoryPrintInput& input) { printed.append(input); });
    gameButton(window, 3)->click();
    if (selectedRow > 0)
        window->sgTrials->setCurrentCell(selectedRow - 1, 0);
    window->btPrint->click();

    QCOMPARE(printed.size(), trials > 0 ? 1 : 0);
    if (trials > 0) {
        const HistoryPrintInput& input = printed.first();
        QCOMPARE(input.trialRows.size(), trials);
        // trialRows[1] holds the second trial's four cells.
        QCOMPARE(input.trialRows[1], (QStringList{"01/02/2024", "10:00:02", "B", "20"}));
        // The printer gets the row from 0, so grid row 2 becomes 1.
        QCOMPARE(input.selectedRow, selectedRow - 1);
        QCOMPARE(input.nom, QStringLiteral("Anna"));
        QCOMPARE(input.prenom, QStringLiteral("Alice"));
        QCOMPARE(input.gameType, 3);
        // The printer is given the window's history chart widget.
        QCOMPARE(input.chart, window->grHistory);
    }
}

// ---------------------------------------------------------------- sway

void TestMainWindow::stabilogramsReadable_data()
{
    // Sample counts at 20 ms: 400 is 8 s, 3000 a minute, 15000 five minutes and 180000 an hour.
    QTest::addColumn<int>("samples"); // 20 ms apart
    QTest::addColumn<bool>("smallest"); // the window at its minimum size
    QTest::newRow("8 s") << 400 << false;
    QTest::newRow("a minute") << 3000 << false;
    QTest::newRow("five minutes") << 15000 << false;
    QTest::newRow("an hour") << 180000 << false;
    QTest::newRow("five minutes, smallest window") << 15000 << true;
}

void TestMainWindow::stabilogramsReadable()
{
    // The stabilograms beside the history, in sensor units (the longest
    // titles): every time label and every title in full, none cut to "...".
    QFETCH(int, samples);
    QFETCH(bool, smallest);
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    shell.db.addSway(shell.addTrial(anna, 1, 1, "A", "10"), sway(samples, 1.0f));
    TfmBalvoroMain* window = shell.open();
    // Shrinks the window to its minimum size hint before the charts are laid out.
    if (smallest)
        window->resize(window->minimumSizeHint());
    gameButton(window, 1)->click();
    // Shows the page holding the sway view so its charts are laid out.
    window->PC_PAGE->setCurrentWidget(window->TS_Exos);
    window->sgTrials->setCurrentCell(0, 0);
    // The selected trial carries every stored sample.
    QCOMPARE(int(window->SelectedSway().size()), samples);
    // Each stabilogram by object name, with the title of its value axis in sensor units.
    const struct
    {
        const char* chart;
        QString valueTitle;
    } charts[] = {{"grStabilogramX", QStringLiteral("ML (units)")},
                  {"grStabilogramY", QStringLiteral("AP (units)")}};
    for (const auto& expected : charts) {
        auto* view = window->svSway->findChild<QChartView*>(QLatin1String(expected.chart));
        QVERIFY(view);
        // Waits until the chart is visible with a plot area; processEvents then lets pending
        // layout finish.
        QTRY_VERIFY(view->isVisible() && view->chart()->plotArea().width() > 0);
        QApplication::processEvents();
        QStringList texts;
        // Reads the scene's visible QGraphicsTextItem texts, which this test takes as the chart's
        // labels and titles.
        for (QGraphicsItem* item : view->scene()->items()) {
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                texts << text->toPlainText();
        }
        texts.removeAll(QString());
        // No label or title is elided.
        for (const QString& text : texts)
            QVERIFY2(!text.contains(QStringLiteral("...")), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(expected.valueTitle), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(QStringLiteral("Time (s)")), qPrintable(texts.join('|')));
        // The time axis labelled: its start and at least one more tick.
        int timeLabels = 0;
        // The first horizontal axis, the time axis.
        auto* time = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(time);
        for (const QString& text : texts) {
            bool number = false;
            const double value = text.toDouble(&number);
            // Counts numeric texts inside the time axis that are whole multiples of the tick
            // interval. With an interval of 2, the labels 0, 2 and 4 count, while 3 does not.
            timeLabels += number && value >= time->min() && value <= time->max() &&
                          std::fmod(value, time->tickInterval()) == 0;
        }
        QVERIFY2(timeLabels >= 2, qPrintable(texts.join('|')));
    }
}

void TestMainWindow::swayOfSelectedTrial_data()
{
    // The grid row selected, the sample count shown for it, and the messages.
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<int>("samples"); // shown; 0: the view is empty
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("a trial with samples") << 1 << 40 << QStringList{};
    QTest::newRow("a trial without samples") << 2 << 0 << QStringList{};
    // The expected damage message is built from the same message formats the window uses.
    QTest::newRow("damaged samples")
        << 3 << 0
        << QStringList{
               Msg::tr(Msg::SwayDamaged).arg(3).arg(Msg::tr(Msg::SwayTruncated).arg(2).arg(3))};
    QTest::newRow("another trial with samples") << 4 << 25 << QStringList{};
}

// The sway view, export menu and print menu follow the selected trial: samples shown, an empty
// note, or a damage report.
void TestMainWindow::swayOfSelectedTrial()
{
    QFETCH(int, selectedRow);
    QFETCH(int, samples);
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    // Trials are stored in order with keys 1 to 4, as the test expects, so the selected row equals
    // the trial key.
    shell.db.addSway(shell.addTrial(anna, 1, 1, "A", "10"), sway(40, 1.0f));
    shell.addTrial(anna, 1, 2, "A", "11");
    const int damaged = shell.addTrial(anna, 1, 3, "A", "12");
    // Encodes three samples and removes 10 bytes, so the stored count says 3 while the data is
    // shorter.
    QByteArray cut = EncodeSwaySamples(sway(3, 1.0f));
    cut.chop(10);
    // Inserted directly, past addSway, to store the shortened data.
    shell.db.exec("INSERT INTO Sway (FK_JEU, NB, SAMPLES) VALUES (?, 3, ?)", {damaged, cut});
    shell.db.addSway(shell.addTrial(anna, 1, 4, "B", "13"), sway(25, 2.0f));
    TfmBalvoroMain* window = shell.open();
    gameButton(window, 1)->click();
    // Captured after the click on game 1, so only messages from the selection are seen.
    MessageCapture messages;
    window->sgTrials->setCurrentCell(selectedRow - 1, 0);

    QTEST(messages.texts(), "messages");
    QCOMPARE(window->SelectedTrialKey(), selectedRow);
    QCOMPARE(int(window->SelectedSway().size()), samples);
    QLineSeries* path = swayPath(window);
    QVERIFY(path);
    QCOMPARE(path->count(), samples);
    // The "empty" label shows exactly when no sample is shown.
    QCOMPARE(window->svSway->findChild<QLabel*>("lSwayEmpty")->isVisibleTo(window->svSway),
             samples == 0);
    // What there is to export or print.
    QVERIFY(window->mnuExportTrials->isEnabled());
    // Trials can always be exported; samples can be exported or printed only when there are some.
    QCOMPARE(window->mnuExportSamples->isEnabled(), samples > 0);
    QCOMPARE(window->mnuPrintSway->isEnabled(), samples > 0);

    // A game without trials: no trial selected, no sway.
    gameButton(window, 2)->click();
    QCOMPARE(window->TrialRowCount(), 1);
    QVERIFY(window->SelectedSway().empty());
    QCOMPARE(path->count(), 0);
    QVERIFY(!window->mnuExportSamples->isEnabled());
    QVERIFY(!window->mnuPrintSway->isEnabled());
}

void TestMainWindow::historyOfAnOutcome_data()
{
    // The device INI written before the game is chosen, the scale it gives, and the left axis
    // title for path length.
    QTest::addColumn<QByteArray>("deviceIni");
    QTest::addColumn<double>("cmPerUnit");
    QTest::addColumn<QString>("leftTitle");
    // Without a scale, lengths are in sensor units. The board INI gives 0.5 cm per unit.
    QTest::newRow("sensor units") << QByteArray("[Plate]\r\nName=PLT2020A\r\n") << 0.0
                                  << "Path length (units)";
    QTest::newRow("centimetres of the board")
        << QByteArray("[Plate]\r\nName=PLT2020A\r\nDriver=BalanceBoard\r\n"
                      "[BalanceBoard]\r\nCmPerSensor=0.5\r\n")
        << 0.5 << "Path length (cm)";
}

// An outcome chosen in cbHistoryFigure is computed from each trial's samples, for trials of the
// selected level that have samples.
void TestMainWindow::historyOfAnOutcome()
{
    QFETCH(QByteArray, deviceIni);
    QFETCH(double, cmPerUnit);
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    const SwayTrace first = sway(50, 1.0f);
    const SwayTrace third = sway(30, 3.0f);
    shell.db.addSway(shell.addTrial(anna, 1, 1, "A", "10"), first);
    shell.addTrial(anna, 1, 2, "A", "11"); // no samples: no point
    shell.db.addSway(shell.addTrial(anna, 1, 3, "B", "12"), sway(20, 9.0f));
    shell.db.addSway(shell.addTrial(anna, 1, 4, "A", "13"), third);
    TfmBalvoroMain* window = shell.open();
    // The INI is rewritten after open, and the click on game 1 must see its scale.
    shell.db.inst.write(QStringLiteral("Steplink.ini"), deviceIni);
    gameButton(window, 1)->click();
    // Scores of level A, trials 1, 2 and 4, numbered 1 to 3.
    QCOMPARE(window->Series1->points(), (Points{{1, 10}, {2, 11}, {3, 13}}));

    // "Score" and then every outcome's caption.
    QCOMPARE(window->cbHistoryFigure->count(), int(SwayOutcomeFields().size()) + 1);
    QCOMPARE(window->cbHistoryFigure->itemText(0), QStringLiteral("Score"));
    window->cbHistoryFigure->setCurrentIndex(figureIndex("path_length"));
    QTEST(window->axisLeft->titleText(), "leftTitle");
    QCOMPARE(window->chart->title(), QStringLiteral("Clock A"));
    // Path lengths for A's trials with samples only. They keep their positions 1 and 3 among A's
    // trials, because trial 2 has no samples.
    QCOMPARE(window->Series1->points(),
             (Points{{1, ComputeSwayOutcomes(first, cmPerUnit).PathLength},
                     {3, ComputeSwayOutcomes(third, cmPerUnit).PathLength}}));
    for (const QPointF& point : window->Series1->points())
        QVERIFY(point.y() >= window->axisLeft->min() && point.y() <= window->axisLeft->max());
    // The bottom axis spans all three A trials, even though only two are plotted.
    QCOMPARE(window->axisBottom->max(), 3.0); // the three trials of the level

    // It follows the selected row's level, and goes back to the score.
    window->sgTrials->setCurrentCell(2, 0);
    QCOMPARE(window->chart->title(), QStringLiteral("Clock B"));
    QCOMPARE(window->Series1->points().size(), 1);
    // Back to the score: the clock's "Time (s)" title and B's score of 12.
    window->cbHistoryFigure->setCurrentIndex(0);
    QCOMPARE(window->axisLeft->titleText(), QStringLiteral("Time (s)"));
    QCOMPARE(window->Series1->points(), (Points{{1, 12}}));
}

// Each trial's lengths use the scale stored with its samples. A trial stored without one uses the
// device INI's scale.
void TestMainWindow::trialKeepsTheUnitItWasRecordedIn()
{
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    // Recorded without a scale, then with one; the third stored by an
    // earlier version, which kept none.
    const SwayTrace units = sway(50, 1.0f);
    const SwayTrace centimetres = sway(40, 2.0f);
    const SwayTrace earlier = sway(30, 3.0f);
    // Stored scales: 0.0 for trial 1, 0.5 for trial 2, none for trial 3.
    shell.db.addSway(shell.addTrial(anna, 1, 1, "A", "10"), units, 0.0);
    shell.db.addSway(shell.addTrial(anna, 1, 2, "A", "11"), centimetres, 0.5);
    shell.db.addSway(shell.addTrial(anna, 1, 3, "A", "12"), earlier);
    TfmBalvoroMain* window = shell.open();
    QList<SwayPrintInput> printed;
    window->SetSwayPrinter([&printed](const SwayPrintInput& input) { printed.append(input); });
    // The scale is added to the device INI after the first trial.
    shell.db.inst.write(QStringLiteral("Steplink.ini"),
                        "[Plate]\r\nName=PLT2020A\r\n[Simulator]\r\nCmPerSensor=0.25\r\n");
    gameButton(window, 1)->click();
    window->cbHistoryFigure->setCurrentIndex(figureIndex("path_length"));
    QLabel* unitsNote = window->svSway->findChild<QLabel*>("lSwayUnits");
    QVERIFY(unitsNote);

    // The first stays in sensor units, alone on a chart of lengths in units.
    window->sgTrials->setCurrentCell(0, 0);
    QVERIFY(unitsNote->isVisibleTo(window->svSway));
    QCOMPARE(window->axisLeft->titleText(), QStringLiteral("Path length (units)"));
    QCOMPARE(window->Series1->points(), (Points{{1, ComputeSwayOutcomes(units, 0.0).PathLength}}));
    window->mnuPrintSway->trigger();
    QCOMPARE(printed.last().CmPerUnit, 0.0);

    // The second in its own scale, beside the earlier trial in the INI's.
    window->sgTrials->setCurrentCell(1, 0);
    QVERIFY(!unitsNote->isVisibleTo(window->svSway));
    QCOMPARE(window->axisLeft->titleText(), QStringLiteral("Path length (cm)"));
    QCOMPARE(window->Series1->points(),
             (Points{{2, ComputeSwayOutcomes(centimetres, 0.5).PathLength},
                     {3, ComputeSwayOutcomes(earlier, 0.25).PathLength}}));
    window->mnuPrintSway->trigger();
    QCOMPARE(printed.last().CmPerUnit, 0.5);
    window->sgTrials->setCurrentCell(2, 0);
    window->mnuPrintSway->trigger();
    // The trial without a stored scale prints with the INI's 0.25.
    QCOMPARE(printed.last().CmPerUnit, 0.25);

    // Figures without a length compare across units.
    window->cbHistoryFigure->setCurrentIndex(figureIndex("duration"));
    QCOMPARE(window->Series1->points().size(), 3);
}

void TestMainWindow::exportToCsv_data()
{
    // The menu action triggered, the file name the dialog offers, and the path answered.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("fileName"); // the one offered
    QTest::addColumn<QString>("answer");   // "" cancels; no suffix gets ".csv"
    // The trial export writes to "out/anna.csv"; a sample export answered with "out/trial" writes
    // "out/trial.csv".
    QTest::newRow("trials") << "mnuExportTrials"
                            << "Patient 1 trials.csv"
                            << "out/anna.csv";
    QTest::newRow("samples, name without suffix") << "mnuExportSamples"
                                                  << "Trial 1 samples.csv"
                                                  << "out/trial";
    QTest::newRow("samples, cancelled") << "mnuExportSamples"
                                        << "Trial 1 samples.csv"
                                        << "";
}

// A CSV export goes where the user answers, replaces an existing file with one only its owner can
// read and write, and starts the next export in that folder.
void TestMainWindow::exportToCsv()
{
    QFETCH(QString, action);
    QFETCH(QString, fileName);
    QFETCH(QString, answer);
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    shell.db.addSway(shell.addTrial(anna, 1, 1, "A", "10"), sway(40, 1.0f));
    shell.addTrial(anna, 2, 2, "B", "11");
    TfmBalvoroMain* window = shell.open();
    // A scale of 0.25 in the device INI, which the export must use.
    shell.db.inst.write(QStringLiteral("Steplink.ini"),
                        "[Plate]\r\nName=PLT2020A\r\n[Simulator]\r\nCmPerSensor=0.25\r\n");
    gameButton(window, 1)->click();
    QDir(shell.db.inst.path()).mkpath(QStringLiteral("out"));
    const QString path = answer.isEmpty() ? QString() : shell.db.inst.filePath(answer);
    // The file actually written: ".csv" is appended when the answer has no suffix.
    const QString written = QFileInfo(path).suffix().isEmpty() ? path + ".csv" : path;
    if (!answer.isEmpty()) {
        // A file that anyone could read is replaced by one only its maker can.
        QFile old(written);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old file can be read by group and others, so the replacement's narrower permissions
        // can be seen.
        old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }

    MessageCapture messages;
    // An empty path cancels the dialog.
    ReportFileDialog::setNextSaveFileName(path);
    window->findChild<QAction*>(action)->trigger();
    QCOMPARE(messages.texts(), QStringList());
    // Offered in the documents folder, as the history report's PDF.
    QCOMPARE(ReportFileDialog::lastSuggestion(),
             QDir(ReportFileDialog::pdfFolder()).filePath(fileName));
    // A cancelled export writes nothing into "out".
    if (answer.isEmpty()) {
        QCOMPARE(QDir(shell.db.inst.filePath("out")).entryList(QDir::Files), QStringList());
        return;
    }
    QFile file(written);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(written));
    // ReadUser and WriteUser are masked out, because in Qt they mirror the current user's owner
    // flags. What remains must be owner read and write only.
    QCOMPARE(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The file balvoro-admin writes, in the scale of the device INI, behind
    // the byte-order mark with which a spreadsheet reads it as UTF-8.
    const QByteArray expected = action == "mnuExportTrials"
                                    ? PatientTrialsCsv(*F_Data->DB, anna, 0.25)
                                    : TrialSamplesCsv(*F_Data->DB, 1, 0.25);
    // The file is the BOM followed by the same CSV that the helper builds from the database at
    // scale 0.25.
    QCOMPARE(file.readAll(), "\xEF\xBB\xBF" + expected);
    // The scale produced centimetre columns.
    QVERIFY(expected.contains("_cm"));

    // The next export starts in the folder of this one.
    ReportFileDialog::setNextSaveFileName(QString());
    window->findChild<QAction*>(action)->trigger();
    QCOMPARE(ReportFileDialog::lastSuggestion(),
             QDir(QFileInfo(written).absolutePath()).filePath(fileName));
}

// Printing a trial's sway passes its patient, trial fields, samples and stored scale; a trial
// without samples prints nothing.
void TestMainWindow::printSway()
{
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "Alice");
    shell.addTrial(anna, 1, 1, "A", "10");
    const SwayTrace trace = sway(30, 1.5f);
    shell.db.addSway(shell.addTrial(anna, 1, 2, "B", "17"), trace);
    TfmBalvoroMain* window = shell.open();
    QList<SwayPrintInput> printed;
    window->SetSwayPrinter([&printed](const SwayPrintInput& input) { printed.append(input); });
    gameButton(window, 1)->click();

    // The first trial has no samples: nothing to print.
    QVERIFY(!window->mnuPrintSway->isEnabled());
    // Called directly, past the disabled menu entry: nothing is printed.
    window->mnuPrintSwayClick();
    QVERIFY(printed.isEmpty());

    // Grid row index 1 is trial 2, which has samples.
    window->sgTrials->setCurrentCell(1, 0);
    QVERIFY(window->mnuPrintSway->isEnabled());
    window->mnuPrintSway->trigger();
    QCOMPARE(printed.size(), 1);
    const SwayPrintInput& input = printed.first();
    QCOMPARE(input.Nom, QStringLiteral("Anna"));
    QCOMPARE(input.Prenom, QStringLiteral("Alice"));
    QCOMPARE(input.Date, QStringLiteral("01/02/2024"));
    QCOMPARE(input.Time, QStringLiteral("10:00:02"));
    QCOMPARE(input.Game, QStringLiteral("Clock"));
    QCOMPARE(input.Level, QStringLiteral("B"));
    QCOMPARE(input.Score, QStringLiteral("17"));
    // The printed samples equal those stored.
    QVERIFY(input.Trace == trace);
    QCOMPARE(input.CmPerUnit, 0.0); // the demo plate's INI gives no scale
}

// ---------------------------------------------------------------- menus

void TestMainWindow::backgroundColor()
{
    ShellFixture shell;
    TfmBalvoroMain* window = shell.open();
    // A playfield registered to receive the chosen background colour.
    QWidget playfield;
    RegisterPlayfield(&playfield);
    MessageCapture messages;

    // Arms one handler for the next colour dialog. It records the colour the dialog starts from,
    // sets the choice, and accepts or rejects.
    auto answer = [](QColor* startedFrom, QColor choice, bool accept) {
        WhenModalShown([=](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            QVERIFY(dialog);
            *startedFrom = dialog->currentColor();
            dialog->setCurrentColor(choice);
            accept ? dialog->accept() : dialog->reject();
        });
    };

    QColor startedFrom;
    answer(&startedFrom, Qt::red, true);
    window->mnuColor->trigger();
    // The first opening starts from black.
    QCOMPARE(startedFrom, QColor(Qt::black));
    // The chosen colour is kept in BackGround_Color, shown on the playfield and written to the
    // program INI.
    QCOMPARE(BackGround_Color, TColor(255));
    QCOMPARE(playfield.palette().color(QPalette::Window), QColor(Qt::red));
    QCOMPARE(IniFile(shell.db.inst.filePath("Config/Balvoro.ini"))
                 .readInteger("General", "BackGround_Color", -1),
             255);

    // Cancelled: nothing changes; the next opening still starts from red.
    answer(&startedFrom, Qt::blue, false);
    window->mnuColor->trigger();
    QCOMPARE(startedFrom, QColor(Qt::red));
    QCOMPARE(BackGround_Color, TColor(255));
    // Accepting yellow after the cancel: the dialog still starts from red, and the new value is
    // stored.
    answer(&startedFrom, Qt::yellow, true);
    window->mnuColor->trigger();
    QCOMPARE(startedFrom, QColor(Qt::red));
    QCOMPARE(BackGround_Color, TColor(65535));
    // No message at any step.
    QCOMPARE(messages.texts(), QStringList{});
}

void TestMainWindow::language_data()
{
    // Whether dictionaries are installed, whether the program INI exists, the language picked, the
    // messages, Language afterwards, and the INI value.
    QTest::addColumn<bool>("modules");
    QTest::addColumn<bool>("programIni");
    QTest::addColumn<QString>("choice"); // module name to pick, "" to cancel
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("written"); // -1: the file does not exist

    // Without dictionaries a message appears and the language stays 9. Without a program INI, none
    // is created.
    QTest::newRow("no modules") << false << true << "" << QStringList{"No dictionary files"} << 9
                                << 9;
    QTest::newRow("no modules, no INI")
        << false << false << "" << QStringList{"No dictionary files"} << 9 << -1;
    // Picking "français" sets 12 and writes it. Cancelling keeps 9 and leaves the INI's value at
    // 9.
    QTest::newRow("French chosen") << true << true << "français" << QStringList{} << 12 << 12;
    QTest::newRow("cancelled") << true << true << "" << QStringList{} << 9 << 9;
}

// The language menu lists the installed dictionaries, then sets and saves the choice, or reports
// that there are none.
void TestMainWindow::language()
{
    QFETCH(bool, modules);
    QFETCH(bool, programIni);
    QFETCH(QString, choice);
    QFETCH(int, written);

    ShellFixture shell;
    TfmBalvoroMain* window = shell.open(0, programIni);
    // Set after open so each row starts from language 9.
    Language = 9;
    if (modules)
        shell.db.inst.copyTranslations(QStringLiteral(VELUNOR_CONFIG_DIR));
    // The file was written with another value, to see the write.
    if (programIni)
        IniFile(shell.db.inst.filePath("Config/Balvoro.ini"))
            .writeInteger("General", "Language", 0);
    MessageCapture messages;
    QStringList listed;
    if (modules) {
        // Records the listed languages, then selects the choice and presses OK, or presses Cancel
        // when the choice is empty or not listed.
        WhenModalShown([&listed, choice](QWidget* modal) {
            auto* dialog = qobject_cast<TfmLanguage*>(modal);
            QVERIFY(dialog);
            for (int i = 0; i < dialog->lbLanguage->count(); ++i)
                listed.append(dialog->lbLanguage->item(i)->text());
            const QList<QListWidgetItem*> items =
                dialog->lbLanguage->findItems(choice, Qt::MatchExactly);
            if (!choice.isEmpty() && !items.isEmpty()) {
                dialog->lbLanguage->setCurrentItem(items.first());
                QTest::mouseClick(dialog->btOk, Qt::LeftButton);
            } else {
                QTest::mouseClick(dialog->btCancel, Qt::LeftButton);
            }
        });
    }
    // The menu entry is hidden, yet triggering it runs its handler.
    QVERIFY(!window->Language1->isVisible());
    window->Language1->trigger();

    QTEST(messages.texts(), "messages");
    QTEST(Language, "language");
    if (modules)
        QCOMPARE(listed, (QStringList{"American English", "français"}));
    const IniFile ini(shell.db.inst.filePath("Config/Balvoro.ini"));
    // -1 stands for no file and -2 for a file without the key.
    QCOMPARE(ini.exists() ? ini.readInteger("General", "Language", -2) : -1, written);
    // The language resource is global, so language 9 is restored for the tests that follow.
    SetLanguageResource(ConfigPath, 9);
}

// With the French dictionary loaded before the window is built, the grid header, the axis title,
// the game button and the chart title come out in French.
void TestMainWindow::frenchTexts()
{
    ShellFixture shell;
    const int anna = shell.addPatient("Anna", "A");
    shell.addTrial(anna, 1, 1, "Facile", "10");
    shell.db.inst.copyTranslations(QStringLiteral(VELUNOR_CONFIG_DIR));
    // Loads language 12 from the copied Config folder before open, so the window is created in
    // French.
    QVERIFY(SetLanguageResource(shell.db.inst.filePath(QStringLiteral("Config")) + '/', 12));
    TfmBalvoroMain* window = shell.open();
    gameButton(window, 1)->click();
    QCOMPARE(window->TrialRowCount(), 2);
    // The time of day a trial was played, beside its date; the clock's
    // scores are durations.
    QCOMPARE(window->sgTrials->horizontalHeaderItem(1)->text(), QStringLiteral("Heure"));
    QCOMPARE(window->axisLeft->titleText(), QStringLiteral("Temps (s)"));
    // The chart names the game as its button does.
    QCOMPARE(window->btClock->text(), QStringLiteral("Horloge"));
    QCOMPARE(window->chart->title(), QStringLiteral("Horloge Facile"));
    // Restores language 9 for later tests.
    SetLanguageResource(ConfigPath, 9);
}

// About does nothing until ShowAbout is set. Quit hides the window, emits Closed once and releases
// the driver once.
void TestMainWindow::quitAndAbout()
{
    ShellFixture shell;
    TfmBalvoroMain* window = shell.open();
    int aboutShown = 0;
    // ShowAbout is unset at this point.
    window->mnuAbout->trigger(); // no About window yet: nothing happens
    window->ShowAbout = [&aboutShown] { ++aboutShown; };
    window->mnuAbout->trigger();
    QCOMPARE(aboutShown, 1);

    QSignalSpy closed(window, &TfmBalvoroMain::Closed);
    // Quit goes through the same close path as closeReleasesDriverOnce.
    window->mnuQuit->trigger();
    QVERIFY(!window->isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(FakeDriver::exitCalls, 1);
}

int main(int argc, char* argv[])
{
    // The program's error box, so that an error raised in a handler is
    // reported as the program reports it.
    VelunorApplication app(argc, argv);
    // QTest::qExec runs the private slots in declaration order, each _data row in order, with init
    // and cleanup around each.
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
