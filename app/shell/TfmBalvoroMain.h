#pragma once
// The main window: the current patient, the choice of a game, the patient's
// trials of that game with the history chart of the selected level (its
// scores, or one sway outcome), the sway of the selected trial, the exports
// and the print of the sway, and the way to the level editor and to the
// game. Created once at start-up; at its
// creation it initialises the platform driver library and creates the level
// editors, the game windows and the report module, which then live as long.
//
// The trial grid shows its column titles in its header, so the grid's first
// row holds the first trial. The operations below count rows as the history
// always has: row 0 is the title row, trials start at row 1.

#include "PrintHistory.h"
#include "SwayOutcomes.h"
#include "SwayReport.h"

#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QTimer;
class QChart;
class QChartView;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineSeries;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;
class QValueAxis;
class TDBEdit;
class TDBMemo;
class TSwayView;
class TAssessmentPage;

class TfmBalvoroMain : public QMainWindow
{
    Q_OBJECT
public:
    // Builds the window and runs FormCreate. Needs the data module (F_Data)
    // and the driver table (SteplinkDriver).
    explicit TfmBalvoroMain(QWidget* parent = nullptr);
    ~TfmBalvoroMain() override;

    // False when the driver library reported a disconnected plate: no game
    // can be started, everything else works.
    bool PlateConnected = true;
    // True when the driver library failed at creation: start-up must end
    // without running the message loop.
    bool EndRequested() const { return m_endRequested; }

    // The history grid, its first trial selected; with `listedBefore` (the
    // keys listed before a game was played), the newest trial not among
    // them instead, when there is one: the trial just played.
    void LoadTrials(const QList<int>* listedBefore = nullptr);
    // The keys of the trials the grid lists, in grid order.
    QList<int> ListedTrialKeys() const;
    // Deletes the trial listed in grid row n (1 = first trial) with its samples.
    void DeleteTrial(int n);
    // The scores of the listed trials whose level is exactly `level`, in
    // grid order.
    QList<int> ScoresOfLevel(const QString& level) const;
    // Number of grid rows, the title row included (1 for an empty history,
    // which lists no row).
    int TrialRowCount() const;
    // Row 0 gives the column titles.
    QString TrialCell(int row, int column) const;
    // The selected grid row, 1 for the first trial; 0 without a selection
    // (always so for an empty history).
    int SelectedTrialRow() const;

    // The windows created from the game modules; null when a game type has
    // none in this installation.
    QDialog* LevelEditor(int type) const { return m_editors.value(type); }
    QDialog* GameWindow(int type) const { return m_games.value(type); }

    // The chart's title word and left axis title of a game type.
    static QString GameWord(int type);
    static QString LeftAxisTitle(int type);

    // Print of the history. The default prints the report with a preview;
    // tests take the input instead.
    using HistoryPrinter = std::function<void(const HistoryPrintInput& input)>;
    void SetHistoryPrinter(HistoryPrinter printer) { m_printHistory = std::move(printer); }

    // Print of the selected trial's sway. The default shows the report's
    // preview; tests take the input instead.
    using SwayPrinter = std::function<void(const SwayPrintInput& input)>;
    void SetSwayPrinter(SwayPrinter printer) { m_printSway = std::move(printer); }

    // The key of the trial of the selected grid row, 0 without a selection;
    // its samples as svSway shows them, empty when it has none.
    int SelectedTrialKey() const;
    const SwayTrace& SelectedSway() const { return m_selectedSway; }

    // What the About item shows; start-up sets it to its splash window.
    std::function<void()> ShowAbout;

    // Controls, named as the program's other windows and the tests know them.
    QTabWidget* PC_PAGE;
    QWidget* TS_Patient;
    QWidget* TS_Exos;
    // The current patient's balance assessments.
    TAssessmentPage* pgAssess = nullptr;
    QToolBar* TB_Patient;
    QToolButton* btPatient;
    QToolButton* btVisible;
    QGroupBox* gbPatients;
    TDBEdit* T_Nom;
    TDBEdit* T_Prenom;
    TDBEdit* T_BirthDT;
    TDBEdit* T_Pointure;
    QComboBox* cbSex;
    QGroupBox* gbPatAdresse;
    TDBEdit* T_Adresse;
    TDBEdit* T_CP;
    TDBEdit* T_Ville;
    QGroupBox* gbPatNote;
    TDBMemo* TM_Note;
    QToolBar* TB_Exo;
    QToolButton* btPingPong;
    QToolButton* btClock;
    QToolButton* btTarget;
    QToolButton* btHoolaHoop;
    QToolButton* btPacMan;
    QToolButton* btParam;
    QToolButton* btStart;
    QGroupBox* gbTrials;
    QTableWidget* sgTrials;
    QToolButton* btPrint;
    QToolButton* btDelete;
    QChartView* grHistory;
    QChart* chart;
    QLineSeries* Series1;
    QValueAxis* axisLeft;
    QValueAxis* axisBottom;
    // What the history chart shows: "Score" (item 0), or one sway outcome
    // of SwayOutcomeFields (item i + 1).
    QComboBox* cbHistoryFigure = nullptr;
    // The sway of the selected trial, beside the history chart.
    TSwayView* svSway = nullptr;
    QAction* mnuExportTrials = nullptr;  // the current patient's trials, one row each
    QAction* mnuExportSamples = nullptr; // the selected trial's samples
    QAction* mnuPrintSway = nullptr;     // the selected trial's sway on paper
    QAction* mnuExportPatient = nullptr; // everything held about the patient, for them
    QAction* mnuDeletePatient = nullptr; // the patient and all of theirs, for good
    QAction* mnuQuit;
    QAction* mnuColor;
    QAction* N1; // the hidden separator above the language item
    QAction* Language1;
    QAction* mnuAbout;
    QColorDialog* ColorDialog;
    // In the status bar while trials wait on this computer for the
    // database server; tmQueue tries to send them meanwhile.
    QLabel* lbQueue = nullptr;
    QTimer* tmQueue = nullptr;

signals:
    // The window closed: the program ends.
    void Closed();

public slots:
    void FormClose();
    void mnuQuitClick();
    void mnuAboutClick();
    void btPatientClick();
    void T_NomChange();
    void btVisibleClick();
    void btExerciseClick(QToolButton* button);
    void btParamClick();
    void btStartClick();
    void btDeleteClick();
    void btPrintClick();
    // The history chart of the selected row's level; runs whenever the
    // selected row changes and after every reload of the grid.
    void sgTrialsDrawCell();
    void mnuColorClick();
    void Language1Click();
    void mnuExportTrialsClick();
    void mnuExportSamplesClick();
    void mnuPrintSwayClick();
    void mnuExportPatientClick();
    void mnuDeletePatientClick();

public:
    // Discards the characters typed into cbSex (returns true: consumed);
    // the keys that type nothing, Tab and Backtab among them, pass.
    bool cbSexKeyPress(QKeyEvent* event);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void BuildTrialQueueStatus();
    void ShowTrialQueue(int waiting);
    void BuildPatientPage();
    void BuildExercisesPage();
    void BuildAssessmentPage();
    void BuildMenus();
    void CreateGameWindows();
    void ClearTrialGrid();
    // Print and Delete are offered only while a trial is listed; the sway
    // exports and print while there is something to export or print.
    void UpdateTrialButtons();
    // svSway and the sway actions follow the selected row.
    void ShowSelectedSway();
    // The outcomes of a listed trial's samples, none when it has none;
    // read once per listing of the grid.
    std::optional<SwayOutcomes> OutcomesOfTrial(int key);
    // The history chart's values of the trials of `level`, in grid order,
    // one point each (x: 1 for the first); a trial without the figure
    // (no samples) has no point. Throws EConvertError for a score that is
    // no number.
    QList<QPointF> HistoryPoints(const QString& level);
    // Asks where to save a CSV file (starting from `fileName` in the
    // folder of the last export, or the documents folder) and writes it.
    void SaveCsv(const QString& fileName, const std::function<QByteArray()>& csv);
    // The patient page and the game choice start again for CurrentPatient.
    void ShowCurrentPatient();
    void SetChartAxesVisible(bool visible);
    void SetPatientTextColor(const QColor& color);
    QList<QToolButton*> GameButtons() const;
    QDialog* WindowOfType(const QMap<int, QDialog*>& windows, int type,
                          const char* missingMessage) const;

    bool m_endRequested = false;
    bool m_driverStarted = false;
    bool m_driverReleased = false;
    bool m_loadingTrials = false;
    QColor m_lastChosenColor = Qt::black;
    QMap<int, QDialog*> m_editors;
    QMap<int, QDialog*> m_games;
    HistoryPrinter m_printHistory;
    SwayPrinter m_printSway;
    int m_selectedSwayKey = 0;
    SwayTrace m_selectedSway;
    double m_selectedScale = 0.0; // the selected trial's centimetres per sensor unit; 0: units
    double m_deviceScale = 0.0;   // the device INI's, for samples stored without theirs
    QHash<int, std::optional<SwayOutcomes>> m_outcomes;
    QString m_exportFolder;
};

extern TfmBalvoroMain* fmBalvoroMain;
