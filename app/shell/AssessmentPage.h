#pragma once
// The main window's page of the current patient's balance assessments:
// the list, a new assessment, taking an interrupted one up again, the
// results of one, its deletion (with the usual confirmation) and the
// export of them all to CSV.

#include <QWidget>
#include <functional>

class QTableWidget;
class QToolBar;
class QToolButton;
class TDatabase;
class TAcqCgPodo;
struct AssessedPatient;
struct AssessmentRecord;

class TAssessmentPage : public QWidget
{
    Q_OBJECT
public:
    explicit TAssessmentPage(QWidget* parent = nullptr);

    // The current patient's assessments again, the newest selected (or
    // the one of `selectKey`).
    void Reload(int selectKey = 0);
    // The keys of the listed assessments, in list order (oldest first).
    QList<int> ListedKeys() const;
    int SelectedKey() const;

    // False while no platform is connected: no assessment can record.
    void SetPlateConnected(bool connected);

    // Controls, named for tests.
    QToolBar* TB_Assess;
    QToolButton* btAssessNew;
    QToolButton* btAssessResume;
    QToolButton* btAssessResults;
    QToolButton* btAssessDelete;
    QToolButton* btAssessExport;
    QTableWidget* sgAssessments;

public slots:
    void btAssessNewClick();
    void btAssessResumeClick();
    void btAssessResultsClick();
    void btAssessDeleteClick();
    void btAssessExportClick();

private:
    void updateButtons();
    TDatabase* database() const;
    AssessedPatient currentPatient() const;
    bool m_plateConnected = true;
    QList<int> m_keys;
    QList<bool> m_finished;
};

// The patient's assessments to CSV: one row a condition and assessment.
QByteArray PatientAssessmentsCsv(TDatabase& db, int patientKey);
