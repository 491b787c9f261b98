/*
 * Builds and runs the main window: a patient page bound to the patient data source, an exercises
 * page and an assessments page, then the menus. FormCreate then starts the platform driver and,
 * only if it starts, the game windows and the trial queue status. Choosing a game sets
 * CurrentGameType, and LoadTrials fills sgTrials from the trial table, with each row's first cell
 * keeping its trial key. Moving to a row runs sgTrialsDrawCell, which loads that trial's sway and
 * charts the score or a sway outcome over the trials of the same level. Grid rows are addressed
 * 1-based, with row 0 as the header, through TrialRowCount, SelectedTrialRow and TrialCell.
 * m_loadingTrials silences row-change redraws while the grid is filled, and m_outcomes caches
 * outcomes per trial key until trials are reloaded or the device scale changes.
 */
#include "TfmBalvoroMain.h"

#include "AssessmentPage.h"
#include "AcqCgPodo.h"
#include "AppError.h"
#include "DBControls.h"
#include "Data.h"
#include "DbError.h"
#include "Define.h"
#include "FileNames.h"
#include "GameModules.h"
#include "IniFile.h"
#include "Language.h"
#include "MessageTable.h"
#include "Messages.h"
#include "Playfields.h"
#include "PrintModule.h"
#include "ReportPreview.h"
#include "ReportSystem.h"
#include "SensorScale.h"
#include "SteplinkDriver.h"
#include "SwayExport.h"
#include "SwayStore.h"
#include "SwayView.h"
#include "TF_Confirm.h"
#include "TfmColor.h"
#include "TfmErasePatient.h"
#include "AccessLog.h"
#include "CsvSave.h"
#include "PatientCopy.h"
#include "TfmInitPos.h"
#include "TfmLanguage.h"
#include "TfmLoad.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMenuBar>
#include <QSaveFile>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QApplication>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

// Set by the first window constructed, and cleared by that window's destructor or by its
// constructor when it throws.
TfmBalvoroMain* fmBalvoroMain = nullptr;

namespace {

// Date, time, level and score, in the order of both FormCreate's header labels and the field list
// LoadTrials reads; LevelColumn and ScoreColumn index into it.
constexpr int TrialColumns = 4;
constexpr int LevelColumn = 2;
constexpr int ScoreColumn = 3;
// The key of the trial a grid row lists, kept with its first cell.
constexpr int TrialKeyRole = Qt::UserRole + 1;

// SP_CustomBase serves as "no icon": such a button shows its text alone. Any other pixmap is taken
// from the parent's style and drawn above the text, so parent must not be null.
QToolButton* makeToolButton(QWidget* parent, const char* name, const QString& text,
                            const QString& hint,
                            QStyle::StandardPixmap icon = QStyle::SP_CustomBase)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    if (icon != QStyle::SP_CustomBase) {
        button->setIcon(parent->style()->standardIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    return button;
}

// Without the data module the edit keeps its field name but has no source, and so shows nothing.
TDBEdit* makeFieldEdit(QWidget* parent, const char* name, const char* field)
{
    auto* edit = new TDBEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    if (F_Data)
        edit->SetDataSource(F_Data->sPat);
    edit->SetDataField(QLatin1String(field));
    return edit;
}

// The caption is padded with two spaces each side and followed by a separator, after which callers
// add their buttons.
QToolBar* makeTitleBar(QWidget* parent, const char* name, const QString& caption)
{
    auto* bar = new QToolBar(caption, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    auto* title = new QLabel(QStringLiteral("  ") + caption + QStringLiteral("  "), bar);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    bar->addWidget(title);
    bar->addSeparator();
    return bar;
}

} // namespace

TfmBalvoroMain::TfmBalvoroMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fmBalvoroMain"));
    if (!fmBalvoroMain)
        fmBalvoroMain = this;

    // The pages come before BuildMenus, and FormCreate comes last, because it uses PC_PAGE,
    // TS_Patient, sgTrials and pgAssess as built here.
    try {
        PC_PAGE = new QTabWidget(this);
        PC_PAGE->setObjectName(QStringLiteral("PC_PAGE"));
        setCentralWidget(PC_PAGE);
        BuildPatientPage();
        BuildExercisesPage();
        BuildAssessmentPage();
        BuildMenus();

        ColorDialog = new QColorDialog(this);
        ColorDialog->setObjectName(QStringLiteral("ColorDialog"));
        ColorDialog->setOption(QColorDialog::DontUseNativeDialog);

        // Every PDF of a report names a patient: the access log keeps it.
        ReportSystem::PdfWritten = [](const QString& path) {
            if (F_Data)
                RecordAccess(*F_Data->DB, AccessAction::Exported, QString(), CurrentUser,
                             CurrentPatient, QDir::toNativeSeparators(path));
        };
        // btPrintClick and mnuPrintSwayClick call through these members rather than the print
        // functions, so what they do is whatever is stored here: a preview owned by this window.
        m_printHistory = [this](const HistoryPrintInput& input) {
            PrintHistory(input, ReportOutput::preview(), this);
        };
        m_printSway = [this](const SwayPrintInput& input) {
            PrintSway(input, ReportOutput::preview(), this);
        };

        // Room for the trials, their chart and the sway side by side.
        resize(1100, 640);
        // The window is centred on the primary screen when there is one; without one it keeps its
        // default position.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());

        FormCreate();
    } catch (...) {
        // No destructor runs for a window whose constructor raised: what it
        // would undo is undone here. Left pointing at the freed window, the
        // global would be used and deleted again by start-up; the driver was
        // initialised with this window and is released with it.
        if (fmBalvoroMain == this)
            fmBalvoroMain = nullptr;
        if (m_driverStarted) {
            FormClose();
            DeviceReady = false;
        }
        throw;
    }
}

TfmBalvoroMain::~TfmBalvoroMain()
{
    // The PDF hook set by the constructor is removed, so a report written after this window is
    // gone logs nothing through it.
    ReportSystem::PdfWritten = nullptr;
    if (fmBalvoroMain == this)
        fmBalvoroMain = nullptr;
}

// ---------------------------------------------------------------- building

void TfmBalvoroMain::BuildPatientPage()
{
    TS_Patient = new QWidget(PC_PAGE);
    TS_Patient->setObjectName(QStringLiteral("TS_Patient"));
    PC_PAGE->addTab(TS_Patient, tr("Patient"));

    TB_Patient = makeTitleBar(TS_Patient, "TB_Patient", tr("Patient"));
    btPatient = makeToolButton(TS_Patient, "btPatient", tr("Search"), tr("Search"),
                               QStyle::SP_FileDialogContentsView);
    btVisible = makeToolButton(TS_Patient, "btVisible", tr("Visible"), tr("Visible data"),
                               QStyle::SP_FileDialogInfoView);
    // The button is checkable: btVisibleClick reads its checked state to choose between hidden and
    // readable patient text.
    btVisible->setCheckable(true);
    TB_Patient->addWidget(btPatient);
    TB_Patient->addWidget(btVisible);
    connect(btPatient, &QToolButton::clicked, this, &TfmBalvoroMain::btPatientClick);
    connect(btVisible, &QToolButton::clicked, this, &TfmBalvoroMain::btVisibleClick);

    gbPatients = new QGroupBox(tr("Patient"), TS_Patient);
    gbPatients->setObjectName(QStringLiteral("gbPatients"));
    T_Nom = makeFieldEdit(gbPatients, "T_Nom", "NOM");
    T_Prenom = makeFieldEdit(gbPatients, "T_Prenom", "PRENOM");
    T_BirthDT = makeFieldEdit(gbPatients, "T_BirthDT", "BIRTHDT");
    T_Pointure = makeFieldEdit(gbPatients, "T_Pointure", "POINTURE");
    cbSex = new QComboBox(gbPatients);
    cbSex->setObjectName(QStringLiteral("cbSex"));
    cbSex->addItems({tr("Male"), tr("Female")});
    // Starts as female until T_NomChange, called at the end of this method, reads the patient's
    // sex.
    cbSex->setCurrentIndex(1);
    // Key presses on the box reach cbSexKeyPress through eventFilter.
    cbSex->installEventFilter(this);
    auto* patientForm = new QFormLayout(gbPatients);
    patientForm->addRow(tr("Last Name"), T_Nom);
    patientForm->addRow(tr("First Name"), T_Prenom);
    patientForm->addRow(tr("Date of Birth"), T_BirthDT);
    patientForm->addRow(tr("Foot Size"), T_Pointure);
    patientForm->addRow(tr("Sex"), cbSex);

    gbPatAdresse = new QGroupBox(tr("Address"), TS_Patient);
    gbPatAdresse->setObjectName(QStringLiteral("gbPatAdresse"));
    T_Adresse = makeFieldEdit(gbPatAdresse, "T_Adresse", "ADRESSE");
    T_CP = makeFieldEdit(gbPatAdresse, "T_CP", "CP");
    T_Ville = makeFieldEdit(gbPatAdresse, "T_Ville", "VILLE");
    auto* addressForm = new QFormLayout(gbPatAdresse);
    addressForm->addRow(T_Adresse);
    addressForm->addRow(tr("City Code"), T_CP);
    addressForm->addRow(tr("City"), T_Ville);

    gbPatNote = new QGroupBox(tr("Note"), TS_Patient);
    gbPatNote->setObjectName(QStringLiteral("gbPatNote"));
    TM_Note = new TDBMemo(gbPatNote);
    TM_Note->setObjectName(QStringLiteral("TM_Note"));
    TM_Note->setReadOnly(true);
    if (F_Data)
        TM_Note->SetDataSource(F_Data->sPat);
    TM_Note->SetDataField(QStringLiteral("NOTE"));
    auto* noteLayout = new QVBoxLayout(gbPatNote);
    noteLayout->addWidget(TM_Note);

    auto* groups = new QGridLayout;
    groups->addWidget(gbPatients, 0, 0);
    groups->addWidget(gbPatAdresse, 0, 1);
    groups->addWidget(gbPatNote, 1, 0, 1, 2);
    // The note row takes all extra height; the two field groups keep their natural size.
    groups->setRowStretch(1, 1);
    auto* layout = new QVBoxLayout(TS_Patient);
    layout->addWidget(TB_Patient);
    layout->addLayout(groups, 1);

    // The data stays unreadable until btVisible is pressed.
    SetPatientTextColor(Qt::white);

    // T_NomChange follows the patient table itself: two patients in a row
    // may share a last name, and the sex must still follow.
    if (F_Data) {
        connect(F_Data->sPat, &TDataSource::Scrolled, this, &TfmBalvoroMain::T_NomChange);
        connect(F_Data->sPat, &TDataSource::DataSetChanged, this, &TfmBalvoroMain::T_NomChange);
    }
    connect(T_Nom, &QLineEdit::textChanged, this, &TfmBalvoroMain::T_NomChange);
    // Run once here so the sex matches the patient already current at start.
    T_NomChange();
}

void TfmBalvoroMain::BuildExercisesPage()
{
    TS_Exos = new QWidget(PC_PAGE);
    TS_Exos->setObjectName(QStringLiteral("TS_Exos"));
    PC_PAGE->addTab(TS_Exos, tr("Exercises"));

    TB_Exo = makeTitleBar(TS_Exos, "TB_Exo", tr("Exercises"));
    btPingPong = makeToolButton(TS_Exos, "btPingPong", tr("Ping Pong"), tr("Ping Pong"));
    btClock = makeToolButton(TS_Exos, "btClock", tr("Clock"), tr("Clock"));
    btTarget = makeToolButton(TS_Exos, "btTarget", tr("Target"), tr("Target"));
    btHoolaHoop = makeToolButton(TS_Exos, "btHoolaHoop", tr("HoolaHoop"), tr("HoolaHoop"));
    btPacMan = makeToolButton(TS_Exos, "btPacMan", tr("PacMan"), tr("PacMan"));
    // A button's tag is its index in GameButtons, which is also its game type; btExerciseClick
    // compares it with CurrentGameType.
    const QList<QToolButton*> games = GameButtons();
    for (int tag = 0; tag < games.size(); ++tag) {
        QToolButton* button = games[tag];
        button->setProperty("tag", tag);
        button->setCheckable(true);
        TB_Exo->addWidget(button);
        // The button is captured, so one slot serves all five and can tell which was clicked.
        connect(button, &QToolButton::clicked, this, [this, button] { btExerciseClick(button); });
    }
    TB_Exo->addSeparator();
    btParam = makeToolButton(TS_Exos, "btParam", tr("Parameters"), tr("Parameters"),
                             QStyle::SP_FileDialogDetailedView);
    btStart = makeToolButton(TS_Exos, "btStart", tr("Start"), tr("Start"), QStyle::SP_MediaPlay);
    // Parameters and Start stay disabled until btExerciseClick chooses a game.
    btParam->setEnabled(false);
    btStart->setEnabled(false);
    TB_Exo->addWidget(btParam);
    TB_Exo->addWidget(btStart);
    connect(btParam, &QToolButton::clicked, this, &TfmBalvoroMain::btParamClick);
    connect(btStart, &QToolButton::clicked, this, &TfmBalvoroMain::btStartClick);

    gbTrials = new QGroupBox(tr("Trials"), TS_Exos);
    gbTrials->setObjectName(QStringLiteral("gbTrials"));
    sgTrials = new QTableWidget(0, TrialColumns, gbTrials);
    sgTrials->setObjectName(QStringLiteral("sgTrials"));
    sgTrials->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgTrials->setSelectionMode(QAbstractItemView::SingleSelection);
    sgTrials->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgTrials->verticalHeader()->setVisible(false);
    sgTrials->horizontalHeader()->setHighlightSections(false);
    sgTrials->horizontalHeader()->setStretchLastSection(true);
    sgTrials->setColumnWidth(0, 80);
    sgTrials->setColumnWidth(1, 64);
    sgTrials->setColumnWidth(2, 100);
    // Disabled until a game is chosen, as ShowCurrentPatient leaves it again.
    sgTrials->setEnabled(false);
    // Only a move to another row redraws. Moves made while LoadTrials or ClearTrialGrid refill the
    // grid are ignored, and LoadTrials draws once when it is done.
    connect(sgTrials, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (!m_loadingTrials && row != previousRow)
                    sgTrialsDrawCell();
            });

    btPrint = makeToolButton(gbTrials, "btPrint", tr("Print"), tr("Print"), QStyle::SP_FileIcon);
    btDelete =
        makeToolButton(gbTrials, "btDelete", tr("Delete"), tr("Delete"), QStyle::SP_TrashIcon);
    connect(btPrint, &QToolButton::clicked, this, &TfmBalvoroMain::btPrintClick);
    connect(btDelete, &QToolButton::clicked, this, &TfmBalvoroMain::btDeleteClick);
    // Runs after btPrint and btDelete exist, since it sets their state. mnuExportTrials is still
    // null here, so UpdateTrialButtons stops after the two buttons.
    ClearTrialGrid();
    auto* trialButtons = new QHBoxLayout;
    trialButtons->addWidget(btPrint);
    trialButtons->addWidget(btDelete);
    trialButtons->addStretch();
    auto* trialLayout = new QVBoxLayout(gbTrials);
    trialLayout->addWidget(sgTrials);
    trialLayout->addLayout(trialButtons);

    chart = new QChart;
    chart->setObjectName(QStringLiteral("chart"));
    chart->setTitle(tr("History of Performance"));
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    Series1 = new QLineSeries;
    Series1->setObjectName(QStringLiteral("Series1"));
    Series1->setPen(QPen(Qt::red, 2));
    Series1->setPointsVisible(false);
    chart->addSeries(Series1);
    axisBottom = new QValueAxis;
    axisBottom->setObjectName(QStringLiteral("axisBottom"));
    axisBottom->setLabelFormat(QStringLiteral("%d"));
    // Trials are counted: a tick on every whole number (fewer on a long
    // history), never a fraction shown rounded.
    axisBottom->setTickType(QValueAxis::TicksDynamic);
    axisBottom->setTickAnchor(0);
    axisBottom->setTickInterval(1);
    axisLeft = new QValueAxis;
    axisLeft->setObjectName(QStringLiteral("axisLeft"));
    axisLeft->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(axisBottom, Qt::AlignBottom);
    chart->addAxis(axisLeft, Qt::AlignLeft);
    Series1->attachAxis(axisBottom);
    Series1->attachAxis(axisLeft);
    // No axes until there is a score to chart.
    SetChartAxesVisible(false);
    grHistory = new QChartView(chart, TS_Exos);
    grHistory->setObjectName(QStringLiteral("grHistory"));
    grHistory->setRenderHint(QPainter::Antialiasing);

    // The score, or one sway outcome across the trials of the level.
    cbHistoryFigure = new QComboBox(TS_Exos);
    cbHistoryFigure->setObjectName(QStringLiteral("cbHistoryFigure"));
    cbHistoryFigure->addItem(tr("Score"));
    // Item 0 is the score, and item i + 1 is SwayOutcomeFields()[i]; HistoryPoints and
    // sgTrialsDrawCell undo the offset with currentIndex() - 1.
    for (const SwayOutcomeField& field : SwayOutcomeFields())
        cbHistoryFigure->addItem(QCoreApplication::translate("SwayOutcomes", field.Caption));
    // Changing the figure redraws through sgTrialsDrawCell, which also reloads the selected
    // trial's sway.
    connect(cbHistoryFigure, &QComboBox::currentIndexChanged, this,
            &TfmBalvoroMain::sgTrialsDrawCell);
    auto* figureLabel = new QLabel(tr("Chart of"), TS_Exos);
    figureLabel->setBuddy(cbHistoryFigure);
    auto* figureRow = new QHBoxLayout;
    figureRow->addWidget(figureLabel);
    figureRow->addWidget(cbHistoryFigure, 1);
    auto* history = new QVBoxLayout;
    history->addLayout(figureRow);
    history->addWidget(grHistory, 1);

    svSway = new TSwayView(TS_Exos);
    svSway->setObjectName(QStringLiteral("svSway"));
    svSway->Clear();

    // The trial grid keeps room for its four columns beside the charts.
    gbTrials->setMinimumWidth(360);
    auto* body = new QHBoxLayout;
    body->addWidget(gbTrials, 1);
    body->addLayout(history, 1);
    body->addWidget(svSway, 1);
    auto* layout = new QVBoxLayout(TS_Exos);
    layout->addWidget(TB_Exo);
    layout->addLayout(body, 1);
}

void TfmBalvoroMain::BuildAssessmentPage()
{
    pgAssess = new TAssessmentPage(PC_PAGE);
    PC_PAGE->addTab(pgAssess, tr("Assessments"));
    // The list follows the patient table, as the patient page does.
    if (F_Data) {
        connect(F_Data->sPat, &TDataSource::Scrolled, pgAssess, [this] { pgAssess->Reload(); });
        connect(F_Data->sPat, &TDataSource::DataSetChanged, pgAssess, [this] { pgAssess->Reload(); });
    }
    // A first load for the patient current at start, before any scroll signal arrives.
    pgAssess->Reload();
}

void TfmBalvoroMain::BuildMenus()
{
    QMenu* files = menuBar()->addMenu(tr("&Files"));
    files->setObjectName(QStringLiteral("mnuFiles"));
    mnuExportTrials = files->addAction(tr("Export &trials to CSV..."));
    mnuExportTrials->setObjectName(QStringLiteral("mnuExportTrials"));
    connect(mnuExportTrials, &QAction::triggered, this, &TfmBalvoroMain::mnuExportTrialsClick);
    mnuExportSamples = files->addAction(tr("Export trial &samples to CSV..."));
    mnuExportSamples->setObjectName(QStringLiteral("mnuExportSamples"));
    connect(mnuExportSamples, &QAction::triggered, this, &TfmBalvoroMain::mnuExportSamplesClick);
    mnuPrintSway = files->addAction(tr("Print s&way"));
    mnuPrintSway->setObjectName(QStringLiteral("mnuPrintSway"));
    connect(mnuPrintSway, &QAction::triggered, this, &TfmBalvoroMain::mnuPrintSwayClick);
    files->addSeparator();
    mnuExportPatient = files->addAction(tr("Export all of the patient's &data..."));
    mnuExportPatient->setObjectName(QStringLiteral("mnuExportPatient"));
    connect(mnuExportPatient, &QAction::triggered, this, &TfmBalvoroMain::mnuExportPatientClick);
    mnuDeletePatient = files->addAction(tr("Delete the &patient..."));
    mnuDeletePatient->setObjectName(QStringLiteral("mnuDeletePatient"));
    connect(mnuDeletePatient, &QAction::triggered, this, &TfmBalvoroMain::mnuDeletePatientClick);
    files->addSeparator();
    mnuQuit = files->addAction(tr("&Quit"));
    mnuQuit->setObjectName(QStringLiteral("mnuQuit"));
    connect(mnuQuit, &QAction::triggered, this, &TfmBalvoroMain::mnuQuitClick);

    QMenu* parameters = menuBar()->addMenu(tr("&Parameters"));
    parameters->setObjectName(QStringLiteral("mnuParameters"));
    mnuColor = parameters->addAction(tr("&Background Color"));
    mnuColor->setObjectName(QStringLiteral("mnuColor"));
    connect(mnuColor, &QAction::triggered, this, &TfmBalvoroMain::mnuColorClick);
    // The separator is hidden together with Language1, so the hidden item leaves no stray line in
    // the menu.
    N1 = parameters->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    N1->setVisible(false);
    // Created hidden: nothing in the program shows it.
    Language1 = parameters->addAction(tr("&Language"));
    Language1->setObjectName(QStringLiteral("Language1"));
    Language1->setVisible(false);
    connect(Language1, &QAction::triggered, this, &TfmBalvoroMain::Language1Click);
    parameters->addSeparator();
    mnuAbout = parameters->addAction(tr("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuAbout, &QAction::triggered, this, &TfmBalvoroMain::mnuAboutClick);
    // The menu actions exist now, so this call also sets their enabled state, which the earlier
    // call from ClearTrialGrid skipped.
    UpdateTrialButtons();
}

QList<QToolButton*> TfmBalvoroMain::GameButtons() const
{
    // In the order of their tags, the game types.
    return {btPingPong, btClock, btTarget, btHoolaHoop, btPacMan};
}

// ---------------------------------------------------------------- creation

void TfmBalvoroMain::FormCreate()
{
    WriteLog(QStringLiteral("main create"));
    // The plate is taken as connected unless the driver reports it absent below.
    PlateConnected = true;

    // -1 stands for a driver whose SLInit is not bound; it takes the error branch below without a
    // second message.
    int result = -1;
    if (SteplinkDriver.SLInit) {
        // alias holds the bytes for the whole call, since constData() points into it.
        const QByteArray alias = AliasName.toLocal8Bit();
        result = SteplinkDriver.SLInit(nullptr, reinterpret_cast<void*>(winId()), alias.constData(),
                                       STEPLINK_CLIENT_CODE);
    }

    // An absent plate still lets the window run, with recording refused: btExerciseClick leaves
    // Start disabled and the assessment page is told here.
    if (result == SL_PLATE_ABSENT) {
        ShowMessage(Msg::tr(Msg::PlateDisconnected), MessageKind::Warning);
        PlateConnected = false;
        pgAssess->SetPlateConnected(false);
    } else if (result < 0) {
        // An unbound driver was reported by its loader already.
        if (SteplinkDriver.SLInit)
            ShowMessage(Msg::tr(Msg::SteplinkErrorCode) + QString::number(result),
                        MessageKind::Error);
        // Any other negative result marks the window to end; m_endRequested then skips the rest of
        // the setup.
        DeviceReady = false;
        m_endRequested = true;
    }

    // Reached for SL_PLATE_ABSENT as well as for any non-negative result.
    if (!m_endRequested) {
        DeviceReady = true;
        // Tells the constructor's catch that FormClose must release the driver if a later step
        // throws.
        m_driverStarted = true;
        PC_PAGE->setCurrentWidget(TS_Patient);
        // "Time" here is the time of day a trial was played, not a duration.
        sgTrials->setHorizontalHeaderLabels(
            {tr("Date"), tr("Time", "time of day"), tr("Level"), tr("Score")});
        if (AcqThread)
            AcqThread->SetPeriod(20);
        setWindowTitle(QGuiApplication::applicationName());
        CreateGameWindows();
        new TPrintModule(this);
        BuildTrialQueueStatus();
    }

    WriteLog(QStringLiteral("main end creation"));
}

void TfmBalvoroMain::BuildTrialQueueStatus()
{
    lbQueue = new QLabel(this);
    lbQueue->setObjectName(QStringLiteral("lbQueue"));
    statusBar()->addPermanentWidget(lbQueue);
    lbQueue->hide();
    tmQueue = new QTimer(this);
    tmQueue->setObjectName(QStringLiteral("tmQueue"));
    // A send is tried every 30 s while trials wait; ShowTrialQueue starts and stops the timer.
    tmQueue->setInterval(30000);
    connect(tmQueue, &QTimer::timeout, this, [] {
        // Not under a running game: a server that does not answer may hold
        // the attempt for a few seconds.
        if (F_Data && !QApplication::activeModalWidget())
            F_Data->SendQueuedTrials();
    });
    // Without the data module the label stays hidden and the timer never starts.
    if (!F_Data)
        return;
    connect(F_Data, &TF_Data::QueueChanged, this, &TfmBalvoroMain::ShowTrialQueue);
    ShowTrialQueue(F_Data->QueuedTrials());
}

void TfmBalvoroMain::ShowTrialQueue(int waiting)
{
    // The count last shown is kept on the label itself. It reads 0 before the first call, so a
    // first call with nothing waiting reloads nothing.
    const int before = lbQueue->property("waiting").toInt();
    lbQueue->setProperty("waiting", waiting);
    lbQueue->setText(Msg::tr(Msg::TrialsWaiting).arg(waiting));
    lbQueue->setVisible(waiting > 0);
    if (waiting > 0)
        tmQueue->start();
    else
        tmQueue->stop();
    // Trials that reached the database join the history shown.
    if (waiting != before && F_Data && F_Data->DB->Connected() && CurrentGameType >= 0)
        LoadTrials();
}

void TfmBalvoroMain::CreateGameWindows()
{
    // Editors first, then games, each in the order of the game types.
    for (int type = 0; type < GameType::Count; ++type) {
        const std::optional<GameModule> module = FindGameModule(type);
        // A type without a module, or a module without that window, gets no map entry;
        // WindowOfType warns when it is asked for.
        if (module && module->createEditor)
            m_editors.insert(type, module->createEditor(this));
    }
    for (int type = 0; type < GameType::Count; ++type) {
        const std::optional<GameModule> module = FindGameModule(type);
        if (module && module->createGame)
            m_games.insert(type, module->createGame(this));
    }
}

void TfmBalvoroMain::closeEvent(QCloseEvent* event)
{
    // The driver is released before the base handler decides, and Closed is emitted only for a
    // close that was accepted.
    FormClose();
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}

void TfmBalvoroMain::FormClose()
{
    // m_driverReleased makes the release happen at most once, whether it comes from closeEvent or
    // from the constructor's catch.
    if (DeviceReady && !m_driverReleased && SteplinkDriver.SLExit) {
        m_driverReleased = true;
        SteplinkDriver.SLExit();
    }
}

void TfmBalvoroMain::mnuQuitClick()
{
    close();
}

void TfmBalvoroMain::mnuAboutClick()
{
    if (ShowAbout)
        ShowAbout();
}

// ---------------------------------------------------------------- patient page

void TfmBalvoroMain::btPatientClick()
{
    TfmLoad* picker = PatientPicker(this);
    // A cancelled picker, or one that returns -1, leaves the current patient and every page as
    // they were.
    if (picker->exec() != QDialog::Accepted || picker->PickedPatient == -1)
        return;

    CurrentPatient = picker->PickedPatient;
    ShowCurrentPatient();
}

void TfmBalvoroMain::ShowCurrentPatient()
{
    // Resets the exercises page to "no game chosen": unchecked game buttons, an empty grid and
    // chart, and Parameters, Start and the grid disabled.
    pgAssess->Reload();
    ClearTrialGrid();
    for (QToolButton* button : GameButtons())
        button->setChecked(false);
    Series1->clear();
    SetChartAxesVisible(false);
    chart->setTitle(QString());
    axisLeft->setTitleText(QString());
    axisBottom->setTitleText(QString());
    CurrentGameType = -1;
    btParam->setEnabled(false);
    btStart->setEnabled(false);
    sgTrials->setEnabled(false);
}

void TfmBalvoroMain::T_NomChange()
{
    // Any SEXE other than exactly "M" shows as female, as does an inactive or empty table.
    bool male = false;
    if (F_Data && F_Data->tPat->Active() && !F_Data->tPat->IsEmpty())
        male = F_Data->tPat->FieldByName(QStringLiteral("SEXE"))->AsString() == QLatin1String("M");
    cbSex->setCurrentIndex(male ? 0 : 1);
}

bool TfmBalvoroMain::cbSexKeyPress(QKeyEvent* event)
{
    // The sex follows the patient: a typed letter would pick an item by its
    // first letter. Keys that type nothing (Tab, Backtab, the arrows) and
    // command keys with Ctrl, Alt or Meta are the window's and pass, so
    // that the focus can leave the box.
    const QString text = event->text();
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Returning true swallows the key. For example, "a" with no modifier is swallowed; Tab has
    // empty text and passes; Ctrl+C passes as a command.
    return !command && !text.isEmpty() && text.at(0).isPrint();
}

bool TfmBalvoroMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cbSex && event->type() == QEvent::KeyPress)
        return cbSexKeyPress(static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

void TfmBalvoroMain::SetPatientTextColor(const QColor& color)
{
    // Every TDBEdit below the window is taken, not only those of the patient page, plus the sex
    // box and the note.
    QList<QWidget*> boxes;
    for (TDBEdit* edit : findChildren<TDBEdit*>())
        boxes.append(edit);
    boxes.append(cbSex);
    boxes.append(TM_Note);
    for (QWidget* box : boxes) {
        QPalette palette = box->palette();
        // Base and Button are forced to white, so text drawn in white cannot be seen until black
        // is chosen.
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Button, Qt::white);
        palette.setColor(QPalette::Text, color);
        palette.setColor(QPalette::ButtonText, color);
        box->setPalette(palette);
    }
}

void TfmBalvoroMain::btVisibleClick()
{
    SetPatientTextColor(btVisible->isChecked() ? Qt::black : Qt::white);
    cbSex->setCurrentIndex(cbSex->currentIndex());
    cbSex->update();
}

// ---------------------------------------------------------------- exercises page

void TfmBalvoroMain::btExerciseClick(QToolButton* button)
{
    // The tag set in BuildExercisesPage, which is the game type.
    const int tag = button->property("tag").toInt();
    if (tag == CurrentGameType) {
        // A game button cannot be raised by clicking it.
        button->setChecked(true);
        return;
    }
    // Exactly one game button stays checked: the one clicked.
    for (QToolButton* other : GameButtons())
        other->setChecked(other == button);
    // Set before LoadTrials, which lists only trials of CurrentGameType.
    CurrentGameType = tag;
    LoadTrials();
    btParam->setEnabled(true);
    // Start needs the plate connected at start-up; Parameters needs nothing more than a chosen
    // game.
    btStart->setEnabled(PlateConnected);
    sgTrials->setEnabled(true);
}

void TfmBalvoroMain::ClearTrialGrid()
{
    // An empty history lists no row at all: a blank row would be selected
    // and offered to Print and Delete as if it were a trial.
    m_loadingTrials = true;
    sgTrials->clearContents();
    sgTrials->setRowCount(0);
    m_loadingTrials = false;
    m_selectedSwayKey = 0;
    m_selectedSway.clear();
    if (svSway)
        svSway->Clear();
    UpdateTrialButtons();
}

void TfmBalvoroMain::UpdateTrialButtons()
{
    // TrialRowCount counts the header as well, so more than 1 means at least one trial is listed.
    const bool trialListed = TrialRowCount() > 1;
    btPrint->setEnabled(trialListed);
    btDelete->setEnabled(trialListed);
    if (!mnuExportTrials)
        return; // the menus come after the pages
    // Exporting trials needs only a patient; exporting samples and printing the sway need the
    // selected trial's samples loaded.
    mnuExportTrials->setEnabled(CurrentPatient > 0);
    mnuExportSamples->setEnabled(!m_selectedSway.empty());
    mnuPrintSway->setEnabled(!m_selectedSway.empty());
}

int TfmBalvoroMain::SelectedTrialKey() const
{
    const int row = SelectedTrialRow();
    // Row 1 is the grid's row 0. With no current row, SelectedTrialRow gives 0 and the key is 0.
    const QTableWidgetItem* first = row >= 1 ? sgTrials->item(row - 1, 0) : nullptr;
    return first ? first->data(TrialKeyRole).toInt() : 0;
}

void TfmBalvoroMain::ShowSelectedSway()
{
    const int key = SelectedTrialKey();
    m_selectedSwayKey = key;
    m_selectedSway.clear();
    // A trial's sway shows in the unit it was recorded in. Samples stored
    // before the scale was kept take the device INI's: their outcomes
    // worked out in another scale are worked out again.
    const double deviceScale = CmPerSensorUnit();
    // Cached outcomes are dropped when the device scale changed since the last call, because those
    // worked out in the old scale would no longer match.
    if (deviceScale != m_deviceScale)
        m_outcomes.clear();
    m_deviceScale = deviceScale;
    // Kept for a key of 0 and when loading fails; both then show no sway.
    m_selectedScale = deviceScale;
    try {
        if (key > 0 && F_Data) {
            std::optional<double> recorded;
            // recorded is set only when the trial's own scale was stored.
            m_selectedSway = LoadSway(*F_Data->DB, key, &recorded);
            m_selectedScale = recorded.value_or(deviceScale);
        }
    } catch (const AppError& error) {
        // Damaged samples show as none; the grid and the chart still work.
        m_selectedSway.clear();
        ShowMessage(error.message(), MessageKind::Error);
    }
    // A trial with no samples, or none selected, shows an empty view.
    if (m_selectedSway.empty())
        svSway->Clear();
    else
        svSway->SetTrial(m_selectedSway, m_selectedScale);
    UpdateTrialButtons();
}

std::optional<SwayOutcomes> TfmBalvoroMain::OutcomesOfTrial(int key)
{
    // "No outcomes", for a trial without samples, is cached too, so such a trial is not read again
    // until the cache is cleared.
    const auto cached = m_outcomes.constFind(key);
    if (cached != m_outcomes.cend())
        return *cached;
    std::optional<SwayOutcomes> outcomes;
    std::optional<double> recorded;
    // The selected trial reuses the sway and scale ShowSelectedSway loaded; any other trial is
    // read from the database. A LoadSway failure caches nothing and goes on to the caller.
    const SwayTrace trace =
        key == m_selectedSwayKey ? m_selectedSway : LoadSway(*F_Data->DB, key, &recorded);
    const double scale =
        key == m_selectedSwayKey ? m_selectedScale : recorded.value_or(m_deviceScale);
    if (!trace.empty())
        outcomes = ComputeSwayOutcomes(trace, scale);
    m_outcomes.insert(key, outcomes);
    return outcomes;
}

void TfmBalvoroMain::SetChartAxesVisible(bool visible)
{
    // Hidden rather than emptied: the ranges and ticks of the last chart
    // would otherwise stay on an empty one.
    axisLeft->setVisible(visible);
    axisBottom->setVisible(visible);
}

QList<int> TfmBalvoroMain::ListedTrialKeys() const
{
    QList<int> keys;
    // LoadTrials sets a key on the first item of every row, so item(row, 0) exists for each row.
    for (int row = 0; row < sgTrials->rowCount(); ++row)
        keys.append(sgTrials->item(row, 0)->data(TrialKeyRole).toInt());
    return keys;
}

void TfmBalvoroMain::LoadTrials(const QList<int>* listedBefore)
{
    // Also clears the selected sway and the view; sgTrialsDrawCell at the end loads them again for
    // the row selected.
    ClearTrialGrid();
    // Trials may have come or gone, and the scale may have changed.
    m_outcomes.clear();
    TTable* trials = F_Data->tJeu;
    // The table is closed again only if this call opened it, both on success and when reading
    // throws.
    const bool wasOpen = trials->Active();
    // Keeps the row changes made while filling from drawing once per row.
    m_loadingTrials = true;
    try {
        trials->Open();
        TField* key = trials->FieldByName(QStringLiteral("PK_JEU"));
        TField* type = trials->FieldByName(QStringLiteral("TYPE"));
        const QList<TField*> shown{trials->FieldByName(QStringLiteral("DATE_JEU")),
                                   trials->FieldByName(QStringLiteral("TIME")),
                                   trials->FieldByName(QStringLiteral("NIVEAU")),
                                   trials->FieldByName(QStringLiteral("SCORE"))};
        int row = 0;
        trials->First();
        while (!trials->Eof()) {
            // Every trial in the table is read, and only those of the chosen game are listed, in
            // table order.
            if (type->AsInteger() == CurrentGameType) {
                sgTrials->setRowCount(row + 1);
                for (int column = 0; column < TrialColumns; ++column)
                    sgTrials->setItem(row, column, new QTableWidgetItem(shown[column]->AsString()));
                // The key stays with the row and is how DeleteTrial, the outcomes and the sway
                // exports find the trial.
                sgTrials->item(row, 0)->setData(TrialKeyRole, key->AsInteger());
                ++row;
            }
            trials->Next();
        }
    } catch (...) {
        if (!wasOpen)
            trials->Close();
        // The flag must come down on failure too, or every later row change would be ignored.
        m_loadingTrials = false;
        UpdateTrialButtons();
        throw;
    }
    if (!wasOpen)
        trials->Close();
    // With no listedBefore the first row is selected. After a game, the new key that is greatest
    // wins: listed before {4, 7} and now {4, 7, 9, 11} selects 11's row. With no new key, row 0 is
    // selected.
    if (sgTrials->rowCount() > 0) {
        int selected = 0;
        if (listedBefore) {
            // Keys grow with every trial stored: the greatest new one is
            // the trial played last.
            int newest = 0;
            const QList<int> keys = ListedTrialKeys();
            for (int row = 0; row < keys.size(); ++row) {
                if (keys[row] > newest && !listedBefore->contains(keys[row])) {
                    newest = keys[row];
                    selected = row;
                }
            }
        }
        sgTrials->setCurrentCell(selected, 0);
    }
    // Lowered before drawing: sgTrialsDrawCell returns at once while the flag is set.
    m_loadingTrials = false;
    UpdateTrialButtons();
    sgTrialsDrawCell();
}

void TfmBalvoroMain::DeleteTrial(int n)
{
    // n is a 1-based trial row. The header row 0 and any n past the last row delete nothing.
    if (n < 1 || n >= TrialRowCount())
        return;
    // The trial is found by the key its row was listed with, not by its
    // position: a trial added or removed by another program since the
    // history was read must never make us delete a different one.
    const QTableWidgetItem* first = sgTrials->item(n - 1, 0);
    const QVariant listedKey = first ? first->data(TrialKeyRole) : QVariant();
    if (!listedKey.isValid())
        return;

    TTable* trials = F_Data->tJeu;
    const bool wasOpen = trials->Active();
    try {
        trials->Open();
        TField* key = trials->FieldByName(QStringLiteral("PK_JEU"));
        TField* type = trials->FieldByName(QStringLiteral("TYPE"));
        trials->First();
        while (!trials->Eof()) {
            // Both the game type and the key must match. The first match is deleted and the scan
            // stops; a key no longer in the table deletes nothing.
            if (type->AsInteger() == CurrentGameType && key->AsInteger() == listedKey.toInt()) {
                // The trial's samples go with it, in the same transaction.
                DeleteTrialWithSway(*trials);
                // Logged only after the deletion returned; if it throws, nothing is logged and the
                // exception passes on.
                RecordAccess(*F_Data->DB, AccessAction::TrialDeleted, QString(), CurrentUser,
                             CurrentPatient, QStringLiteral("trial %1").arg(listedKey.toInt()));
                break;
            }
            trials->Next();
        }
    } catch (...) {
        if (!wasOpen)
            trials->Close();
        throw;
    }
    if (!wasOpen)
        trials->Close();
}

void TfmBalvoroMain::btDeleteClick()
{
    // TrialRowCount includes the header, so under 2 means the grid is empty.
    if (TrialRowCount() < 2)
        return;
    const int row = SelectedTrialRow();
    if (row < 1)
        return;
    if (Confirm()->ShowModal(Msg::tr(Msg::DeleteTrialQuestion)) != TF_Confirm::Yes)
        return;
    DeleteTrial(row);
    // Reloaded whether or not a row matched, so the grid lists what the table holds now, with its
    // first row selected.
    LoadTrials();
}

int TfmBalvoroMain::TrialRowCount() const
{
    // The grid's rows plus the header row, so an empty grid gives 1.
    return sgTrials->rowCount() + 1;
}

QString TfmBalvoroMain::TrialCell(int row, int column) const
{
    // Row 0 returns the header text. Any other row r reads grid row r - 1, and a missing item
    // reads as an empty string.
    if (row == 0) {
        const QTableWidgetItem* title = sgTrials->horizontalHeaderItem(column);
        return title ? title->text() : QString();
    }
    const QTableWidgetItem* item = sgTrials->item(row - 1, column);
    return item ? item->text() : QString();
}

int TfmBalvoroMain::SelectedTrialRow() const
{
    // A grid with no current row gives -1, which becomes 0 here, the header row, which callers
    // treat as "nothing selected".
    return sgTrials->currentRow() + 1;
}

QList<int> TfmBalvoroMain::ScoresOfLevel(const QString& level) const
{
    QList<int> scores;
    // Rows match by the level's text as shown, in grid order.
    for (int row = 1; row < TrialRowCount(); ++row) {
        if (TrialCell(row, LevelColumn) != level)
            continue;
        const QString text = TrialCell(row, ScoreColumn);
        bool ok = false;
        // The text is trimmed first: " 12 " gives 12, while "12.5" or an empty cell throws.
        const int score = text.trimmed().toInt(&ok);
        if (!ok)
            throw EConvertError(Msg::tr(Msg::NotAnInteger).arg(text));
        scores.append(score);
    }
    return scores;
}

QString TfmBalvoroMain::GameWord(int type)
{
    // The game's name as its button shows it, in the user's language.
    switch (type) {
    case GameType::PingPong:
        // The trailing space separates the name from the level in the chart title, as in "Clock
        // 3"; WindowOfType trims it away.
        return tr("Ping Pong") + QLatin1Char(' ');
    case GameType::Clock:
        return tr("Clock") + QLatin1Char(' ');
    case GameType::Target:
        return tr("Target") + QLatin1Char(' ');
    case GameType::HulaHoop:
        return tr("HoolaHoop") + QLatin1Char(' ');
    case GameType::PacMan:
        return tr("PacMan") + QLatin1Char(' ');
    default:
        return QString();
    }
}

QString TfmBalvoroMain::LeftAxisTitle(int type)
{
    switch (type) {
    case GameType::Clock:
    case GameType::Target:
        return tr("Time") + QStringLiteral(" (s)");
    case GameType::HulaHoop:
        return tr("Surface Area");
    case GameType::PingPong:
    case GameType::PacMan:
        return tr("Score");
    default:
        return QString();
    }
}

QList<QPointF> TfmBalvoroMain::HistoryPoints(const QString& level)
{
    QList<QPointF> points;
    // -1 means the score; 0 and up index SwayOutcomeFields.
    const int figure = cbHistoryFigure->currentIndex() - 1;
    if (figure < 0) {
        const QList<int> scores = ScoresOfLevel(level);
        // Scores are numbered 1, 2, 3... along the level's trials in grid order.
        for (int k = 0; k < scores.size(); ++k)
            points.append(QPointF(k + 1, scores[k]));
        return points;
    }
    const SwayOutcomeField& field = SwayOutcomeFields()[std::size_t(figure)];
    // A length is drawn in the unit of the selected trial, which the axis
    // names: a trial recorded in the other unit has no point on it.
    const bool length = SwayHasLength(field);
    // A scale above 0 counts as centimetres. For a length figure, a trial whose outcomes are in
    // the other unit is skipped.
    const bool centimetres = m_selectedScale > 0;
    int k = 0;
    for (int row = 1; row < TrialRowCount(); ++row) {
        if (TrialCell(row, LevelColumn) != level)
            continue;
        // k counts every trial of the level, including those left without a point: with trials 1
        // to 3 and trial 2 lacking samples, the points sit at 1 and 3.
        ++k;
        const int key = sgTrials->item(row - 1, 0)->data(TrialKeyRole).toInt();
        const std::optional<SwayOutcomes> outcomes = OutcomesOfTrial(key);
        if (outcomes && (!length || outcomes->Centimetres == centimetres))
            points.append(QPointF(k, (*outcomes).*field.Value));
    }
    return points;
}

void TfmBalvoroMain::sgTrialsDrawCell()
{
    if (m_loadingTrials)
        return;
    // Runs before the game check, so the sway view follows the row even when no game is chosen.
    ShowSelectedSway();
    if (CurrentGameType < 0)
        return;
    const int row = SelectedTrialRow();
    // With no row selected the level is empty, so only the titles are set below and the chart
    // stays empty.
    const QString level = row >= 1 ? TrialCell(row, LevelColumn) : QString();
    chart->setTitle(GameWord(CurrentGameType) + level);
    const int figure = cbHistoryFigure->currentIndex() - 1;
    if (figure < 0) {
        axisLeft->setTitleText(LeftAxisTitle(CurrentGameType));
    } else {
        const SwayOutcomeField& field = SwayOutcomeFields()[std::size_t(figure)];
        const QString unit = SwayUnit(field, m_selectedScale > 0);
        axisLeft->setTitleText(QCoreApplication::translate("SwayOutcomes", field.Caption) +
                               (unit.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(unit)));
    }
    axisBottom->setTitleText(tr("Trial"));
    Series1->clear();
    // The axes stay hidden unless the points below are drawn, including when loading them fails.
    SetChartAxesVisible(false);
    if (level.isEmpty())
        return;

    QList<QPointF> points;
    try {
        points = HistoryPoints(level);
    } catch (const AppError& error) {
        // A score that is no number, or damaged samples, leave the chart
        // empty; the grid and the buttons still work.
        ShowMessage(error.message(), MessageKind::Error);
        return;
    }
    if (points.isEmpty())
        return;
    // Only y decides the range: x is the trial number, which the bottom axis sets from the count.
    const auto [low, high] =
        std::minmax_element(points.begin(), points.end(),
                            [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    if (low->y() == high->y()) {
        // One value (or one value repeated): a range around it, so that the
        // line does not sit on the axis.
        const double margin = figure < 0 || low->y() == 0 ? 1.0 : std::abs(low->y()) / 2;
        axisLeft->setRange(low->y() - margin, low->y() + margin);
        axisLeft->setTickCount(3);
    } else {
        axisLeft->setRange(low->y(), high->y());
        axisLeft->applyNiceNumbers();
    }
    // The trials of the level are counted along the bottom, those without
    // the figure included.
    int count = 0;
    for (int r = 1; r < TrialRowCount(); ++r)
        count += TrialCell(r, LevelColumn) == level ? 1 : 0;
    // A lone trial gets the range 0 to 2, so its point at 1 sits in the middle. With 25 trials the
    // range is 1 to 25 and the tick interval is (25 + 9) / 10 = 3.
    axisBottom->setRange(count == 1 ? 0 : 1, count == 1 ? 2 : count);
    axisBottom->setTickInterval(std::max(1, (count + 9) / 10));
    // A line of one point draws nothing: a lone value shows as a dot.
    Series1->setPointsVisible(points.size() == 1);
    Series1->replace(points);
    SetChartAxesVisible(true);
}

void TfmBalvoroMain::btPrintClick()
{
    if (TrialRowCount() < 2)
        return;
    // The chart view is passed as it is on screen, with the grid and the patient's names as shown.
    m_printHistory(HistoryPrintInput::fromWindow(*sgTrials, T_Nom->text(), T_Prenom->text(),
                                                 CurrentGameType, grHistory));
}

QDialog* TfmBalvoroMain::WindowOfType(const QMap<int, QDialog*>& windows, int type,
                                      const char* missingMessage) const
{
    // Null when the type got no window; the warning then names the game without GameWord's
    // trailing space.
    QDialog* window = windows.value(type);
    if (!window)
        ShowMessage(Msg::tr(missingMessage).arg(GameWord(type).trimmed()), MessageKind::Warning);
    return window;
}

static void filterLevels(int type)
{
    // Only the chosen game's levels stay visible to the editor and the game; nothing here turns
    // the filter off again.
    F_Data->tParam->SetFilter(QStringLiteral("TYPE=") + QString::number(type));
    F_Data->tParam->SetFiltered(true);
}

void TfmBalvoroMain::btParamClick()
{
    if (CurrentGameType < 0)
        return;
    filterLevels(CurrentGameType);
    if (QDialog* editor = WindowOfType(m_editors, CurrentGameType, Msg::LevelEditorMissing))
        editor->exec();
}

void TfmBalvoroMain::btStartClick()
{
    if (CurrentGameType < 0 || !PlateConnected)
        return;
    // A game this installation lacks is reported before the patient is put
    // through the initial-position check for nothing.
    QDialog* game = WindowOfType(m_games, CurrentGameType, Msg::GameWindowMissing);
    if (!game)
        return;

    // The dialog is created on first use and then kept.
    if (!fmInitPos)
        CreateInitPosDialog(nullptr, this);
    // A refused position check stops acquisition and plays nothing.
    if (fmInitPos->ShowModal() != QDialog::Accepted) {
        if (AcqThread)
            AcqThread->StopAcq();
        return;
    }
    filterLevels(CurrentGameType);
    // Keys listed before the game, so that LoadTrials can select the trial the game added.
    const QList<int> listed = ListedTrialKeys();
    game->exec();
    // The history shows the trial just played.
    LoadTrials(&listed);
}

// ---------------------------------------------------------------- menus

void TfmBalvoroMain::mnuColorClick()
{
    // The dialog starts from the colour last chosen in it, not from the
    // setting read at start.
    ColorDialog->setCurrentColor(m_lastChosenColor);
    if (ColorDialog->exec() != QDialog::Accepted)
        return;
    // Kept only when the dialog is accepted; a cancelled dialog keeps the colour from before.
    m_lastChosenColor = ColorDialog->selectedColor();
    ApplyBackgroundColor(FromQColor(m_lastChosenColor));
}

void TfmBalvoroMain::Language1Click()
{
    const QList<LanguageModule> modules = InstalledLanguageModules(LanguageFolder());
    if (modules.isEmpty()) {
        ShowMessage(Msg::tr(Msg::NoDictionaryFiles), MessageKind::Information);
    } else {
        TfmLanguage dialog(modules, Language, this);
        // The language changes only if the dialog is accepted, a non-zero language is picked and
        // its resource loads; otherwise the current one is kept.
        if (dialog.exec() == QDialog::Accepted && dialog.SelectedLanguage() != 0 &&
            SetLanguageResource(LanguageFolder(), dialog.SelectedLanguage()))
            Language = dialog.SelectedLanguage();
    }

    // Written only into an INI that already exists, and written even when the language did not
    // change.
    const QString iniPath = ResolveFileName(ExePath, QStringLiteral("config\\Balvoro.INI"));
    if (QFileInfo(iniPath).isFile()) {
        IniFile(iniPath).writeInteger(QLatin1String(Key::ProgramLanguage.section),
                                      QLatin1String(Key::ProgramLanguage.key), Language);
    }
}

// ---------------------------------------------------------------- sway

void TfmBalvoroMain::SaveCsv(const QString& fileName, const std::function<QByteArray()>& csv)
{
    // The first export is offered where the history report's PDF is.
    const QString folder =
        m_exportFolder.isEmpty() ? ReportFileDialog::pdfFolder() : m_exportFolder;
    const QString path = SaveCsvAs(this, folder, fileName, CurrentPatient, csv);
    // Later exports start in the folder of the last file saved; a cancelled save keeps the folder
    // as it was.
    if (!path.isEmpty())
        m_exportFolder = QFileInfo(path).absolutePath();
}

void TfmBalvoroMain::mnuExportPatientClick()
{
    if (CurrentPatient <= 0 || !F_Data)
        return;
    // Copied so the folder name and the copy both use the key read here.
    const int patient = CurrentPatient;
    const QString folder =
        m_exportFolder.isEmpty() ? ReportFileDialog::pdfFolder() : m_exportFolder;
    // A new folder, named by the patient's key as the other exports are.
    const QString path = ReportFileDialog::getSaveFileName(
        this, tr("Export all of the patient's data"),
        QDir(folder).filePath(tr("Patient %1 data").arg(patient)), tr("Folders (*)"));
    if (path.isEmpty())
        return;
    const PatientCopyReport report =
        WritePatientCopy(*F_Data->DB, patient, path, CmPerSensorUnit(), QString(), CurrentUser);
    // The next export starts in the folder that holds the new patient folder.
    m_exportFolder = QFileInfo(report.folder).absolutePath();
    ShowMessage(Msg::tr(Msg::AdminPatientCopied)
                    .arg(report.name)
                    .arg(report.trials)
                    .arg(report.assessments)
                    .arg(QDir::toNativeSeparators(report.folder)),
                MessageKind::Information);
}

void TfmBalvoroMain::mnuDeletePatientClick()
{
    if (CurrentPatient <= 0 || !F_Data)
        return;
    const int patient = CurrentPatient;
    TDatabase& db = *F_Data->DB;
    // The name and the counts of trials and assessments are read before asking, so the question
    // can show them.
    const PatientErasure held = PatientToErase(db, patient);
    TfmErasePatient question(held.name, held.trials, held.assessments, this);
    if (question.exec() != QDialog::Accepted)
        return;
    ErasePatient(db, patient, QString(), CurrentUser);
    // The patient table goes on with the first patient left, as at start.
    TTable* patients = F_Data->tPat;
    patients->Refresh();
    patients->First();
    // 0 when no patient is left; every CurrentPatient <= 0 check then refuses the patient exports
    // and deletion.
    CurrentPatient = patients->IsEmpty() ? 0 : patients->FieldByName(QStringLiteral("PK_PAT"))->AsInteger();
    // The trial table follows the new current patient, so LoadTrials lists only that patient's
    // trials.
    F_Data->tJeu->SetFilter(QStringLiteral("FK_PAT=") + QString::number(CurrentPatient));
    ShowCurrentPatient();
}

void TfmBalvoroMain::mnuExportTrialsClick()
{
    if (CurrentPatient <= 0 || !F_Data)
        return;
    // Captured by value: the lambda runs only after the user has chosen a file, inside SaveCsvAs.
    const int patient = CurrentPatient;
    // Named by the patient's key, as balvoro-admin knows it: a file name
    // in a folder listing shows no identity.
    SaveCsv(tr("Patient %1 trials.csv").arg(patient),
            [patient] { return PatientTrialsCsv(*F_Data->DB, patient, CmPerSensorUnit()); });
}

void TfmBalvoroMain::mnuExportSamplesClick()
{
    const int key = SelectedTrialKey();
    // Only a selected trial whose samples are loaded can be exported.
    if (key <= 0 || m_selectedSway.empty() || !F_Data)
        return;
    // The samples are read again from the database with the device's current scale, not with
    // m_selectedScale.
    SaveCsv(tr("Trial %1 samples.csv").arg(key),
            [key] { return TrialSamplesCsv(*F_Data->DB, key, CmPerSensorUnit()); });
}

void TfmBalvoroMain::mnuPrintSwayClick()
{
    const int row = SelectedTrialRow();
    // Needs a selected row and its loaded sway. The print uses that sway and scale as shown, and
    // the row's cells as their text reads.
    if (row < 1 || m_selectedSway.empty())
        return;
    SwayPrintInput input;
    input.Nom = T_Nom->text();
    input.Prenom = T_Prenom->text();
    input.Date = TrialCell(row, 0);
    input.Time = TrialCell(row, 1);
    input.Game = ExerciseName(CurrentGameType);
    input.Level = TrialCell(row, LevelColumn);
    input.Score = TrialCell(row, ScoreColumn);
    input.Trace = m_selectedSway;
    input.CmPerUnit = m_selectedScale;
    m_printSway(input);
}
