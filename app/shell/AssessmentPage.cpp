/*
 * Lists the current patient's standing assessments in a table and offers actions on them: new,
 * resume, results, delete and CSV export. Reload fills the table and two lists, m_keys and
 * m_finished, that hold the key and finished flag of each row at the same index. SelectedKey maps
 * the current row back to a key, and updateButtons enables each button from that key, the current
 * patient and whether the plate is connected. New and Resume run a modal TfmAssessment and then
 * reload, so the list shows what the dialog saved.
 */
#include "AssessmentPage.h"

#include "AccessLog.h"
#include "AppError.h"
#include "AssessmentStore.h"
#include "CsvSave.h"
#include "Data.h"
#include "Define.h"
#include "MessageTable.h"
#include "ReportPreview.h"
#include "StandingAnalysis.h"
#include "SwayCsv.h"
#include "TF_Confirm.h"
#include "TfmAssessment.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text,
                        QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setAutoRaise(true);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return button;
}

// How far the test went: "4 of 4 conditions", "2 of 4 conditions (interrupted)".
QString progressText(const AssessmentRecord& record, const QList<AssessmentTrialRecord>& trials)
{
    // Counts conditions, not trials: a condition counts once if any of its trials is completed.
    // With completed trials for conditions 0, 0 and 2, done is 2. Trials whose condition lies
    // outside 0 to StandingConditionCount - 1 are never counted.
    int done = 0;
    for (int c = 0; c < StandingConditionCount; ++c) {
        for (const AssessmentTrialRecord& t : trials) {
            if (t.Condition == c && t.Completed) {
                ++done;
                break;
            }
        }
    }
    QString text = TAssessmentPage::tr("%1 of %2 conditions").arg(done).arg(StandingConditionCount);
    if (!record.Finished)
        text += QLatin1Char(' ') + TAssessmentPage::tr("(interrupted)");
    return text;
}

QList<AssessmentTrialRecord> trialsWithoutSamples(TDatabase& db, int key)
{
    // Any AppError while reading gives an empty list, so that row shows 0 conditions done instead
    // of the error ending the whole listing.
    try {
        return LoadAssessmentTrials(db, key, false);
    } catch (const AppError&) {
        return {};
    }
}

} // namespace

QByteArray PatientAssessmentsCsv(TDatabase& db, int patientKey)
{
    // Builds one export row per assessment, in the order ListAssessments returns them. Each row is
    // analysed from that assessment's trials and the age recorded with it. An AppError from the
    // listing or a trial load is not caught here, so it reaches the caller.
    QList<StandingExportRow> rows;
    for (const AssessmentRecord& record : ListAssessments(db, patientKey)) {
        StandingExportRow row;
        row.Date = ShownDate(record.Date);
        row.Time = record.Time;
        row.TrialSeconds = record.TrialSeconds;
        row.RateHz = record.RateHz;
        row.Analysis = AnalyseStanding(StandingTrialsOf(LoadAssessmentTrials(db, record.Key)),
                                       record.AgeYears);
        rows.append(std::move(row));
    }
    return StandingAssessmentsCsv(rows);
}

TAssessmentPage::TAssessmentPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_Assess"));
    TB_Assess = new QToolBar(tr("Assessments"), this);
    TB_Assess->setObjectName(QStringLiteral("TB_Assess"));
    TB_Assess->setMovable(false);
    btAssessNew = toolButton(this, "btAssessNew", tr("&New assessment"), QStyle::SP_FileIcon);
    btAssessResume = toolButton(this, "btAssessResume", tr("Res&ume"), QStyle::SP_MediaPlay);
    btAssessResults =
        toolButton(this, "btAssessResults", tr("&Results"), QStyle::SP_FileDialogDetailedView);
    btAssessDelete = toolButton(this, "btAssessDelete", tr("&Delete"), QStyle::SP_TrashIcon);
    btAssessExport = toolButton(this, "btAssessExport", tr("E&xport to CSV..."), QStyle::SP_DialogSaveButton);
    for (QToolButton* b : {btAssessNew, btAssessResume, btAssessResults, btAssessDelete, btAssessExport})
        TB_Assess->addWidget(b);

    // Five columns, one for each of the five cells Reload builds per row; a new column needs both
    // places changed.
    sgAssessments = new QTableWidget(0, 5, this);
    sgAssessments->setObjectName(QStringLiteral("sgAssessments"));
    sgAssessments->setHorizontalHeaderLabels({tr("Date"), tr("Time", "time of day"),
                                              tr("Trial length"), tr("Rate"), tr("Conditions")});
    sgAssessments->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgAssessments->setSelectionMode(QAbstractItemView::SingleSelection);
    sgAssessments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgAssessments->verticalHeader()->hide();
    sgAssessments->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TB_Assess);
    layout->addWidget(sgAssessments, 1);

    connect(btAssessNew, &QToolButton::clicked, this, &TAssessmentPage::btAssessNewClick);
    connect(btAssessResume, &QToolButton::clicked, this, &TAssessmentPage::btAssessResumeClick);
    connect(btAssessResults, &QToolButton::clicked, this, &TAssessmentPage::btAssessResultsClick);
    connect(btAssessDelete, &QToolButton::clicked, this, &TAssessmentPage::btAssessDeleteClick);
    connect(btAssessExport, &QToolButton::clicked, this, &TAssessmentPage::btAssessExportClick);
    connect(sgAssessments, &QTableWidget::itemSelectionChanged, this, &TAssessmentPage::updateButtons);
    // A double-click runs the same handler as Results, which checks the selection itself, so a
    // click on an empty table does nothing.
    connect(sgAssessments, &QTableWidget::cellDoubleClicked, this,
            [this] { btAssessResultsClick(); });
    updateButtons();
}

TDatabase* TAssessmentPage::database() const
{
    return F_Data ? F_Data->DB : nullptr;
}

AssessedPatient TAssessmentPage::currentPatient() const
{
    AssessedPatient patient;
    patient.Key = CurrentPatient;
    // Names and birth date are filled only when the patient table is open and has a record;
    // otherwise only the key is set.
    if (F_Data && F_Data->tPat->Active() && !F_Data->tPat->IsEmpty()) {
        patient.Nom = F_Data->tPat->FieldByName(QStringLiteral("NOM"))->AsString();
        patient.Prenom = F_Data->tPat->FieldByName(QStringLiteral("PRENOM"))->AsString();
        patient.BirthDate = F_Data->tPat->FieldByName(QStringLiteral("BIRTHDT"))->AsString();
    }
    return patient;
}

void TAssessmentPage::SetPlateConnected(bool connected)
{
    m_plateConnected = connected;
    updateButtons();
}

void TAssessmentPage::Reload(int selectKey)
{
    // Emptying the table and both lists together keeps row i matched to m_keys[i] and
    // m_finished[i].
    sgAssessments->setRowCount(0);
    m_keys.clear();
    m_finished.clear();
    TDatabase* db = database();
    QList<AssessmentRecord> records;
    if (db && CurrentPatient > 0) {
        // The list follows the patient from a signal of the patient table:
        // a database that cannot be read leaves it empty, and the log says
        // why, instead of an error crossing the table's signal.
        try {
            records = ListAssessments(*db, CurrentPatient);
        } catch (const AppError& error) {
            WriteLog(QStringLiteral("assessments not listed: ") + error.message());
            records.clear();
        }
    }
    {
        sgAssessments->setRowCount(int(records.size()));
        for (int row = 0; row < records.size(); ++row) {
            const AssessmentRecord& r = records.at(row);
            const QStringList cells{
                ShownDate(r.Date), r.Time, tr("%1 s").arg(r.TrialSeconds),
                tr("%1 Hz").arg(QLocale().toString(r.RateHz, 'f', 0)),
                progressText(r, trialsWithoutSamples(*db, r.Key))};
            for (int column = 0; column < cells.size(); ++column)
                sgAssessments->setItem(row, column, new QTableWidgetItem(cells.at(column)));
            m_keys.append(r.Key);
            m_finished.append(r.Finished);
        }
    }
    // Selects the last row unless selectKey is listed. For example, with 3 rows and selectKey 0 or
    // unknown, row 2 is selected; with no rows, row is -1 and nothing is selected.
    int row = int(m_keys.size()) - 1;
    if (selectKey > 0 && m_keys.contains(selectKey))
        row = int(m_keys.indexOf(selectKey));
    if (row >= 0)
        sgAssessments->selectRow(row);
    updateButtons();
}

QList<int> TAssessmentPage::ListedKeys() const
{
    return m_keys;
}

int TAssessmentPage::SelectedKey() const
{
    const int row = sgAssessments->currentRow();
    const QList<QTableWidgetItem*> selected = sgAssessments->selectedItems();
    // The current row can stay set while nothing is selected, so both the selection and the row
    // range are checked before m_keys is indexed.
    if (selected.isEmpty() || row < 0 || row >= m_keys.size())
        return 0;
    return m_keys.at(row);
}

void TAssessmentPage::updateButtons()
{
    const int key = SelectedKey();
    const bool patient = CurrentPatient > 0 && database();
    btAssessNew->setEnabled(patient && m_plateConnected);
    // An unknown key gives index -1, and value() then falls back to true, so Resume stays
    // disabled. Only a listed assessment that is not finished can be resumed.
    btAssessResume->setEnabled(key > 0 && m_plateConnected &&
                               !m_finished.value(int(m_keys.indexOf(key)), true));
    btAssessResults->setEnabled(key > 0);
    btAssessDelete->setEnabled(key > 0);
    btAssessExport->setEnabled(patient && !m_keys.isEmpty());
}

void TAssessmentPage::btAssessNewClick()
{
    if (CurrentPatient <= 0 || !database() || !m_plateConnected)
        return;
    TfmAssessment assessment(nullptr, nullptr, window());
    assessment.NewAssessment(currentPatient());
    assessment.exec();
    // Reload selects the dialog's record by its key when that key is listed, else the last row.
    Reload(assessment.Record().Key);
}

void TAssessmentPage::btAssessResumeClick()
{
    const int key = SelectedKey();
    TDatabase* db = database();
    if (key <= 0 || !db || !m_plateConnected)
        return;
    // An assessment that can no longer be loaded, for example one deleted elsewhere, ends the
    // click without opening the dialog.
    const auto record = LoadAssessment(*db, key);
    if (!record)
        return;
    TfmAssessment assessment(nullptr, nullptr, window());
    assessment.ResumeAssessment(currentPatient(), *record);
    assessment.exec();
    Reload(key);
}

void TAssessmentPage::btAssessResultsClick()
{
    const int key = SelectedKey();
    TDatabase* db = database();
    // Viewing results needs no plate connection, unlike New and Resume.
    if (key <= 0 || !db)
        return;
    const auto record = LoadAssessment(*db, key);
    if (!record)
        return;
    TfmAssessment assessment(nullptr, nullptr, window());
    assessment.ShowResults(currentPatient(), *record);
    assessment.exec();
}

void TAssessmentPage::btAssessDeleteClick()
{
    const int key = SelectedKey();
    TDatabase* db = database();
    if (key <= 0 || !db)
        return;
    // Nothing is deleted unless the user confirms with Yes. The access log then names the deleted
    // key together with the current user and patient.
    if (Confirm()->ShowModal(Msg::tr(Msg::DeleteAssessmentQuestion)) != TF_Confirm::Yes)
        return;
    DeleteAssessment(*db, key);
    RecordAccess(*db, AccessAction::AssessmentDeleted, QString(), CurrentUser, CurrentPatient,
                 QStringLiteral("assessment %1").arg(key));
    Reload();
}

void TAssessmentPage::btAssessExportClick()
{
    TDatabase* db = database();
    if (CurrentPatient <= 0 || !db)
        return;
    // The patient key is copied, so the CSV generator builds the export for the patient shown at
    // the click even if CurrentPatient changes before it runs.
    const int patient = CurrentPatient;
    // Named by the patient's key, as the trials' export is.
    SaveCsvAs(this, ReportFileDialog::pdfFolder(), tr("Patient %1 assessments.csv").arg(patient),
              patient, [db, patient] { return PatientAssessmentsCsv(*db, patient); });
}
