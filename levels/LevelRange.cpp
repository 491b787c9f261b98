/*
 * Reports the first level value outside its range as a translated text naming it, its value and
 * bounds, or an empty text when every value holds.
 */
#include "LevelRange.h"

#include "MessageTable.h"

const LevelRange* FirstOutOfRange(const LevelRanges& ranges)
{
    for (const LevelRange& range : ranges) {
        // A range whose Max is below Min fails every value.
        if (!range.Holds())
            return &range;
    }
    return nullptr;
}

QString RangeProblem(const LevelRanges& ranges)
{
    const LevelRange* range = FirstOutOfRange(ranges);
    if (!range)
        return QString();
    return Msg::tr(Msg::LevelValueOutOfRange)
        .arg(Msg::tr(range->Name), QString::number(range->Value), QString::number(range->Min),
             QString::number(range->Max));
}
