#pragma once
// The assessment window: the standing test, guided condition by condition
// for the therapist and readable for the patient two metres away, and its
// results.
//
//   Setup:      trial length (60 s, the reference's, or 30 s), the rate; Begin
//   Condition:  the instruction in large text; Check position (the
//               initial-position check); Start; Skip (not done)
//   Recording:  a three-second countdown with a beep each second, then
//               the trial: seconds left, the live CoP path, Lost balance
//               (the trial ends, kept as not completed with the seconds
//               held) and Stop (the trial is dropped)
//   Trial:      its figures; Repeat (up to three trials of a condition)
//               or Next
//   Results:    TStandingResults; Print, PDF
//
// Each trial is stored when it ends, the assessment's row with the first
// one. A window closed before the end leaves the assessment partial; the
// main window takes it up again. The acquisition reads the platform every
// 10 ms while recording when the platform delivers 100 Hz, else at the
// program's period, which it gets back afterwards.

#include "AssessmentStore.h"
#include "StandingResults.h"
#include "StandingSession.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointF>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class TAcqCgPodo;
class TDatabase;

// The live path of the running trial, for the therapist: the positions
// read so far, around the first, at a scale that grows to hold them all.
class TLivePath : public QWidget
{
    Q_OBJECT
public:
    explicit TLivePath(QWidget* parent = nullptr);
    void Clear();
    void Add(QPointF position); // centimetres (or sensor units), +y forward
    int Count() const { return int(m_points.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPointF> m_points;
    double m_span = 1.0; // half the side shown, in the points' unit
};

// The patient an assessment is for, as the patient table holds it.
struct AssessedPatient
{
    int Key = 0;
    QString Nom;
    QString Prenom;
    QString BirthDate; // as stored
};

// Everything the results page and the print need of a stored assessment,
// with the patient's first and previous assessments to compare with.
StandingResultsInput LoadStandingResults(TDatabase& db, const AssessedPatient& patient,
                                         const AssessmentRecord& assessment);
// The trials of a stored assessment as the analysis takes them.
QList<StandingTrial> StandingTrialsOf(const QList<AssessmentTrialRecord>& records);
// The patient's age on the day of an assessment (yyyy-MM-dd); none
// without a readable birth date.
std::optional<double> AgeOn(const QString& birthDate, const QString& isoDay);
// A date kept as yyyy-MM-dd as the user reads dates.
QString ShownDate(const QString& isoDay);

class TfmAssessment : public QDialog
{
    Q_OBJECT
public:
    // `acquisition` null: the program's AcqThread; `db` null: the data
    // module's connection.
    explicit TfmAssessment(TAcqCgPodo* acquisition = nullptr, TDatabase* db = nullptr,
                           QWidget* parent = nullptr);
    ~TfmAssessment() override;

    // A new assessment of `patient`, from the set-up page.
    void NewAssessment(const AssessedPatient& patient);
    // An interrupted one taken up where it stopped.
    void ResumeAssessment(const AssessedPatient& patient, const AssessmentRecord& assessment);
    // The results of a stored one.
    void ShowResults(const AssessedPatient& patient, const AssessmentRecord& assessment);

    const StandingSession& Session() const { return m_session; }
    const AssessmentRecord& Record() const { return m_record; }

    // Print of the results. The default shows the report's preview; tests
    // take the input instead.
    using Printer = std::function<void(const StandingResultsInput& input)>;
    void SetPrinter(Printer printer) { m_print = std::move(printer); }

    // Controls, named for tests.
    QStackedWidget* pages;
    QWidget* TS_Setup;
    QWidget* TS_Condition;
    QWidget* TS_Recording;
    QWidget* TS_Trial;
    QWidget* TS_Results;
    QLabel* lPatient;
    QComboBox* cbTrialLength;
    QLabel* lRate;
    QPushButton* btBegin;
    QLabel* lCondition;
    QLabel* lInstruction;
    QLabel* lProgress;
    QPushButton* btCheckPosition;
    QPushButton* btStartTrial;
    QPushButton* btSkip;
    QLabel* lCountdown;
    QLabel* lSecondsLeft;
    TLivePath* pbPath;
    QPushButton* btLostBalance;
    QPushButton* btStopTrial;
    QLabel* lTrialSummary;
    QPushButton* btRepeat;
    QPushButton* btNext;
    TStandingResults* rsResults;
    QPushButton* btPrint;
    QPushButton* btPdf;
    QPushButton* btClose;
    QTimer* tmTrial;

public slots:
    void btBeginClick();
    void btCheckPositionClick();
    void btStartTrialClick();
    void btSkipClick();
    void btLostBalanceClick();
    void btStopTrialClick();
    void btRepeatClick();
    void btNextClick();
    void btPrintClick();
    void btPdfClick();
    void tmTrialTimer();
    // Refused while a trial runs; Stop or Lost balance end it first.
    void reject() override;

private:
    enum class Phase
    {
        Idle,
        Countdown,
        Recording
    };
    TAcqCgPodo* acquisition() const;
    TDatabase* database() const;
    void showCondition();
    void endTrial(bool completed);
    void storeTrial(const StandingTrial& trial);
    void showTrialSummary(const StandingTrial& trial);
    void showResults();
    void stopSampling();
    int recordingPeriodMs() const;
    void startAssessment(const AssessedPatient& patient);
    // Stores the trials the database refused before, oldest first; throws
    // on the first it refuses again.
    void retryUnsaved(TDatabase& db);

    TAcqCgPodo* m_acquisition;
    TDatabase* m_db;
    AssessedPatient m_patient;
    AssessmentRecord m_record;
    StandingSession m_session;
    Phase m_phase = Phase::Idle;
    int m_countdown = 0;
    QElapsedTimer m_clock;
    int m_restorePeriod = 20;
    double m_cmPerUnit = 0.0;
    QList<StandingTrial> m_unsaved; // recorded, refused by the database
    StandingResultsInput m_results;
    Printer m_print;
};
