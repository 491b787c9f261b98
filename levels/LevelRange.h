#pragma once
// The values a level's numbers may take so that its game can show and play
// it on the smallest playfield and a trial of it ends within a day. Each
// game's level module gives its table (Ranges(level)): the level editor
// refuses a box outside its range at Validate, naming the box, the value and
// the range, and the game reports a stored level outside its ranges when it
// is chosen, keeping Start disabled. Both read the same table, so that what
// the editor takes the game plays.

#include <QList>
#include <QString>

struct LevelRange
{
    int Field = 0;    // the PARAM field the range bounds
    qint64 Value = 0; // the level's value of that field
    int Min = 0;
    int Max = -1; // below Min when no value can be played at all
    // What the value is, in the game's report (a Msg text, e.g. "distance").
    const char* Name = nullptr;
    // The editor's refusal (a Msg text): %1 the box's caption, %2 the value
    // as the box shows it, %3 Min, %4 Max.
    const char* Refusal = nullptr;

    bool Contains(qint64 value) const { return Min <= value && value <= Max; }
    bool Holds() const { return Contains(Value); }
};

// A game's ranges, in the order of its editor's form: the first value out of
// range is the one reported.
using LevelRanges = QList<LevelRange>;

// The first range whose value lies outside it; null when every one holds.
const LevelRange* FirstOutOfRange(const LevelRanges& ranges);

// Why a level of these values cannot be played, for Msg::LevelUnplayable
// (translated), naming the first value out of range and its range; empty
// when the level can be played.
QString RangeProblem(const LevelRanges& ranges);

// A whole day, the longest a trial may last.
inline constexpr int SecondsPerDay = 24 * 60 * 60;
