#pragma once
// CSV exports of the sway, RFC 4180: a header row, comma separators, CRLF
// line ends, fields quoted when they hold a comma, a quote or a line end
// (quotes doubled), numbers with a dot and no thousands separator, UTF-8.
//
// A spreadsheet runs a cell that begins with "=", "+", "-", "@", a tab or a
// carriage return as a formula: such a text (a level named "=1+1") is
// written quoted behind a single quote, "'=1+1", which spreadsheets show as
// text. A plain number ("-3", "-0.125") is no formula and stays a number.

#include "SwayOutcomes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One field as RFC 4180 writes it, a text that a spreadsheet would run as a
// formula neutralised.
QString CsvField(const QString& text);
// Whether `text` is a plain decimal number: an optional sign, digits with
// at most one decimal point, an optional exponent; nothing around it.
bool IsCsvNumber(const QString& text);

// The UTF-8 byte-order mark. A spreadsheet opens a CSV file that starts with
// it as UTF-8, French accents intact; without it, in the locale's code page.
// The program's own exports start with it; the setup tool's, read by
// scripts, only when asked.
inline constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";
QByteArray WithByteOrderMark(const QByteArray& csv);
// One record: the fields joined by commas, ended by CRLF.
QByteArray CsvRecord(const QStringList& fields);

// A figure as exports write it: `decimals` after a dot, no thousands
// separator, never "-0.000"; empty when it is not finite.
QString CsvNumber(double value, int decimals);

// The outcome columns of an export (those of SwayTrialsCsv): a figure
// without a length once, one with a length in each unit the rows hold,
// "path_length_cm" beside "path_length_units", in SwayOutcomeFields order.
struct SwayOutcomeColumn
{
    const SwayOutcomeField* Field;
    bool Centimetres;
    QString Name;
};
QList<SwayOutcomeColumn> SwayOutcomeColumns(bool inCentimetres, bool inUnits);
// One row's cells under those columns: the figures of its own unit, the
// other unit's columns left empty.
QStringList SwayOutcomeCells(const QList<SwayOutcomeColumn>& columns, const SwayOutcomes& outcomes);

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
    // The scale Trace was recorded in (centimetres per sensor unit, 0 for
    // sensor units); none for samples stored before the scale was kept,
    // which take the `cmPerUnit` of SwayTrialsCsv.
    std::optional<double> CmPerUnit;
};
// Each trial's lengths are in the unit it was recorded in, and the columns
// say which: "path_length_cm" or "path_length_units". When the patient's
// trials were recorded in both, every length has both columns, side by
// side, and a trial fills those of its own unit, the others left empty: a
// column never mixes units. The rows with samples decide which columns
// there are; without any, `cmPerUnit` does.
QByteArray SwayTrialsCsv(const QList<SwayTrialRow>& trials, double cmPerUnit);
