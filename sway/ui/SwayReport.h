#pragma once
// The printed sway of one trial: the patient block (name, first name, date,
// time, game, level, score), the statokinesigram with its ellipse, the two
// stabilograms and the outcome table, to the preview, the printer or a PDF
// file like the history report.

#include "ReportDocument.h"
#include "ReportSystem.h"
#include "SwayTrace.h"

#include <QString>

class QWidget;

struct SwayPrintInput
{
    QString Nom;
    QString Prenom;
    QString Date;
    QString Time;
    QString Game;
    QString Level;
    QString Score;
    SwayTrace Trace;
    double CmPerUnit = 0.0; // <= 0: sensor units
};

// The report's one A4 sheet, painted in code with the report layer's
// drawing operations: the charts are vector lines, the same on the preview,
// the paper and in the PDF. Items are named for tests: "Nom", "Prenom",
// "Date", "Time", "Game", "Level", "Score"; the charts' lines "Path",
// "Ellipse", "StabilogramX", "StabilogramY"; their frames "PathFrame",
// "StabilogramXFrame", "StabilogramYFrame"; the table's cells "Outcomes"
// with the field key in `field`.
ReportDocument SwayReportDocument(const SwayPrintInput& input);

// False, doing nothing, when the trace is empty. Throws AppError on a
// failed output (a PDF that cannot be written, ...).
bool PrintSway(const SwayPrintInput& input, const ReportOutput& output = ReportOutput::preview(),
               QWidget* parent = nullptr);
