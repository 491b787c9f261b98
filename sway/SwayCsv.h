#pragma once
// CSV exports of the sway, RFC 4180: a header row, comma separators, CRLF
// line ends, fields quoted when they hold a comma, a quote or a line end
// (quotes doubled), numbers with a dot and no thousands separator, UTF-8.

#include "SwayOutcomes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One field as RFC 4180 writes it.
QString CsvField(const QString& text);
// One record: the fields joined by commas, ended by CRLF.
QByteArray CsvRecord(const QStringList& fields);

// One trial's samples: "time_s,x_cm,y_cm" (or x_units, y_units without a
// scale), time in seconds from the first sample.
QByteArray SwaySamplesCsv(const SwayTrace& trace, double cmPerUnit);

// A patient's trials, one row each: date, time, game, level, score and every
// outcome of SwayOutcomeFields (empty cells for a trial without samples).
struct SwayTrialRow
{
    QString Date;
    QString Time;
    QString Game;
    QString Level;
    QString Score;
    SwayTrace Trace; // empty: the trial has no samples
};
QByteArray SwayTrialsCsv(const QList<SwayTrialRow>& trials, double cmPerUnit);
