#pragma once
// The trials' samples as CSV files, for analysis in a spreadsheet or a
// statistics program: the setup tool's "export" and the main window's export
// actions write the same files. The sway library lays the files out
// (SwayCsv.h); here the rows come from the database.
//
// Dates and times are written as ISO 8601 (2024-03-05, 14:07:09), whatever
// the separators the trial table stores them with; the game is named as the
// printed history names it.

#include "SwayCsv.h"

#include <QByteArray>
#include <QList>

class TDatabase;

// The trials of patient `patientKey` with their samples and the scale these
// were recorded in, in the order of the history (the order they were stored
// in). Throws AppError when there is no such patient, EDBEngineError when
// samples are damaged.
QList<SwayTrialRow> PatientSwayRows(TDatabase& db, int patientKey);

// Lengths are in the unit a trial was recorded in: centimetres when its
// samples were stored with a scale, sensor units when with none. Samples
// stored before the scale was kept take `cmPerUnit`, the device INI's:
// centimetres when > 0, else sensor units.

// One row a trial of the patient: date, time, game, level, score and every
// outcome (empty cells for a trial without samples), as SwayTrialsCsv.
QByteArray PatientTrialsCsv(TDatabase& db, int patientKey, double cmPerUnit);

// The samples of trial `trialKey`: time in seconds from the first sample, X
// and Y. Throws AppError when there is no such trial or it has no samples.
QByteArray TrialSamplesCsv(TDatabase& db, int trialKey, double cmPerUnit);

// The trial date and time of the trial table as ISO 8601; a text of another
// shape is given back as it is.
QString IsoTrialDate(const QString& stored);
QString IsoTrialTime(const QString& stored);
