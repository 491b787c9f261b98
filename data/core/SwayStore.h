#pragma once
// The rows of the Sway table: the samples of one trial each, keyed by the
// trial (SWAY_FORMAT.md). They are read and written by key, one at a time,
// and never through a dataset: a dataset reads every row of its view, and a
// row here holds some 135 kB for a five-minute trial.
//
// A trial's row in Jeu and its samples come and go together: the functions
// that append or delete a trial do both in one transaction of the trial
// table's connection.

#include "SwayTrace.h"

#include <QString>
#include <optional>

class TDatabase;
class TTable;

// The scale a trial's samples were recorded in (SWAY_FORMAT.md,
// CM_PER_UNIT): centimetres per sensor unit, 0 for sensor units. None for
// samples stored before the scale was kept: they take the device INI's
// scale when they are read, as they always did.

// A scale as a trial keeps it: a positive number stays, anything else is 0.
double KeptSwayScale(double cmPerUnit);

// Writes the positions of trial `trialKey` (a read that is not one is left
// out, SWAY_FORMAT.md) with the scale they were recorded in (anything but a
// positive number is 0: sensor units), replacing a row the key may have
// left behind; a trace without positions writes nothing. Throws
// EDBEngineError.
void StoreSway(TDatabase& db, int trialKey, const SwayTrace& trace,
               std::optional<double> cmPerUnit);

// The samples of trial `trialKey`; empty when the trial has none. The scale
// they were recorded in goes to `cmPerUnit` when given: 0 or a positive
// number, none when the row kept none or there is no row. Throws
// EDBEngineError when the row's samples are damaged (SWAY_FORMAT.md, Reading).
SwayTrace LoadSway(const TDatabase& db, int trialKey, std::optional<double>* cmPerUnit = nullptr);

// Whether trial `trialKey` has samples, without reading them.
bool HasSway(const TDatabase& db, int trialKey);

// Removes the samples of trial `trialKey`, if any. Throws EDBEngineError.
void DeleteSway(TDatabase& db, int trialKey);

// Posts the row being appended to `trials` (a table of Jeu in Insert state)
// and stores `trace` with the scale it was recorded in under the row's new
// key, in one transaction: both are written, or neither. Returns the new
// key. When the patient already has a trial at the row's date and time
// (another workstation ended one in the same second), the row's TIME moves
// on to the next free second, at most MaxTrialSecondsMoved times, and the
// log says so. On failure the error goes on; the table has then dropped
// the row from its view, or is still in Insert state when the row itself
// was refused.
int PostTrialWithSway(TTable& trials, const SwayTrace& trace, std::optional<double> cmPerUnit);
inline constexpr int MaxTrialSecondsMoved = 60;

// The second after `time` (hh:mm:ss with any separator, kept); none when
// `time` is no time of day or is the day's last second.
std::optional<QString> NextTrialSecond(const QString& time);

// Deletes the current row of `trials` (a table of Jeu) and its samples in
// one transaction.
void DeleteTrialWithSway(TTable& trials);
