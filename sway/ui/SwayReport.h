#pragma once
// The printed sway of one trial: the patient block (name, first name, date,
// time, game, level, score), the statokinesigram with its ellipse, the two
// stabilograms and the outcome table, to the preview, the printer or a PDF
// file like the history report.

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

// False, doing nothing, when the trace is empty. Throws AppError on a
// failed output (a PDF that cannot be written, ...).
bool PrintSway(const SwayPrintInput& input, const ReportOutput& output = ReportOutput::preview(),
               QWidget* parent = nullptr);
