#pragma once
// The results of a standing test, on the screen and on paper: per
// condition the figures, the reference range as a band with the patient's
// mark, the percentile and the flags; the four statokinesigrams at one
// common scale; the ratios; the comparison with the patient's first and
// previous assessments with their verdicts; one line naming the reference
// data, its licence and its limits.

#include "ReportDocument.h"
#include "ReportSystem.h"
#include "StandingAnalysis.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

// An earlier assessment to compare with.
struct StandingEarlier
{
    QString Date; // as shown to the user
    StandingAnalysis Analysis;
};

struct StandingResultsInput
{
    QString Nom;
    QString Prenom;
    QString BirthDate; // as stored; empty when unknown
    QString Date;      // as shown to the user
    QString Time;
    int TrialSeconds = 60;
    double RateHz = 0.0;
    QString Platform;
    QList<StandingTrial> Trials; // with their samples
    StandingAnalysis Analysis;   // of Trials
    std::optional<StandingEarlier> First;    // none: this is the first
    std::optional<StandingEarlier> Previous; // none, or the same as First: not shown twice
};

// The results page. Children are named for tests: "Figures" (a
// QTableWidget: one row a condition and measure), "Ratios" (a
// QTableWidget), "Comparison" (a QTableWidget of verdicts), "Maps" (the
// four statokinesigrams), "Attribution" (a QLabel).
class TStandingResults : public QWidget
{
    Q_OBJECT
public:
    explicit TStandingResults(QWidget* parent = nullptr);
    void SetInput(const StandingResultsInput& input);
    const StandingResultsInput& Input() const { return m_input; }

private:
    StandingResultsInput m_input;
    class Private;
    Private* d;
};

// The assessment report: patient, date, protocol, the table with reference
// ranges and verdicts, the four statokinesigrams, the ratios, the
// comparison with the first assessment, and the reference's line. Painted
// in code with the report layer's operations, like the sway report; items
// named for tests.
ReportDocument StandingReportDocument(const StandingResultsInput& input);

// To the preview, the printer or a PDF file. Throws AppError on a failed
// output.
void PrintStandingAssessment(const StandingResultsInput& input,
                             const ReportOutput& output = ReportOutput::preview(),
                             QWidget* parent = nullptr);
