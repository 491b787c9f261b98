/*
 * Turns sway traces and trial lists into RFC 4180 CSV bytes without going through the locale. Text
 * cells pass through CsvField, which quotes them and neutralises formulas, and CsvRecord joins
 * them with commas, converts to UTF-8 and ends the record with CRLF. Figures come from CsvNumber,
 * and sample coordinates from coordinate. SwayTrialsCsv first decides which units occur, builds
 * the matching columns with SwayOutcomeColumns, then fills each row with SwayOutcomeCells, so a
 * cell under the other unit's column stays empty. SwaySamplesCsv writes one record per sample.
 */
#include "SwayCsv.h"

#include <charconv>
#include <cmath>

namespace {

// A sample coordinate has the float's precision: its shortest decimal that
// reads back as the same float, in plain notation ("0.1642", not
// "0.16419999301433563" nor "1.642e-01").
QString coordinate(double value)
{
    // Narrowing to float first makes to_chars print the float's shortest round-trip digits instead
    // of the double's long expansion.
    float single = float(value);
    // -0.0f compares equal to 0.0f, so this test catches both zeros, and the assignment drops the
    // sign bit.
    if (single == 0.0f)
        single = 0.0f; // no "-0"
    // Infinity or NaN gives an empty cell.
    if (!std::isfinite(single))
        return QString();
    char buffer[64];
    // chars_format::fixed without a precision asks for the shortest representation in plain
    // notation; 64 bytes hold any float's fixed form, whose largest value has 39 digits.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString();
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

// The ASCII suffix of a column of outcomes: "_cm", "_units2", "_cm_per_s".
// CSV headers are read by programs, so they are not translated.
QString unitSuffix(int lengthPower, bool centimetres)
{
    const QString length = centimetres ? QStringLiteral("cm") : QStringLiteral("units");
    // Fields of SwayPower::None fall to the default and get no suffix, so their column name is the
    // bare key.
    switch (lengthPower) {
    case SwayPower::Length:
        return QLatin1Char('_') + length;
    case SwayPower::Area:
        return QLatin1Char('_') + length + QLatin1Char('2');
    case SwayPower::LengthPerSecond:
        return QLatin1Char('_') + length + QStringLiteral("_per_s");
    case SwayPower::Seconds:
        return QStringLiteral("_s");
    default:
        return QString();
    }
}

bool scaled(double cmPerUnit)
{
    // NaN fails both tests, so an invalid scale means sensor units; ComputeSwayOutcomes makes the
    // same test for Centimetres.
    return std::isfinite(cmPerUnit) && cmPerUnit > 0;
}

} // namespace

// Numbers never go through QLocale: a French desktop would write "1,5",
// which splits a CSV record.
QString CsvNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString();
    // -0.000 reads as a negative zero in a spreadsheet; 0.000 it is.
    QString text = QString::number(value, 'f', decimals);
    // Every character but the sign and the dot is a zero: "-0.000000" (size 9, seven zeros) loses
    // its sign, while "-0.000001" has six zeros and keeps it.
    if (text.startsWith(QLatin1Char('-')) && text.count(QLatin1Char('0')) == text.size() - 2)
        text.remove(0, 1);
    return text;
}

QList<SwayOutcomeColumn> SwayOutcomeColumns(bool inCentimetres, bool inUnits)
{
    QList<SwayOutcomeColumn> columns;
    const auto add = [&](const SwayOutcomeField& field, bool centimetres) {
        columns.append({&field, centimetres,
                        QString::fromLatin1(field.Key) +
                            unitSuffix(field.LengthPower, centimetres)});
    };
    // Columns follow SwayOutcomeFields order. A length figure gets its centimetre column before
    // its unit column, and none at all when neither flag is set.
    for (const SwayOutcomeField& field : SwayOutcomeFields()) {
        if (!SwayHasLength(field)) {
            add(field, false);
            continue;
        }
        if (inCentimetres)
            add(field, true);
        if (inUnits)
            add(field, false);
    }
    return columns;
}

QStringList SwayOutcomeCells(const QList<SwayOutcomeColumn>& columns, const SwayOutcomes& outcomes)
{
    QStringList cells;
    cells.reserve(columns.size());
    for (const SwayOutcomeColumn& column : columns) {
        // Value is a pointer to the SwayOutcomes member that holds this field's figure.
        const SwayOutcomeField& field = *column.Field;
        // Only length figures are tested for their unit; duration has one column that every row
        // fills. Durations get 3 decimals (milliseconds), the other figures 6.
        if (SwayHasLength(field) && column.Centimetres != outcomes.Centimetres)
            cells.append(QString()); // the other unit's column
        else
            cells.append(CsvNumber(outcomes.*field.Value,
                                   field.LengthPower == SwayPower::Seconds ? 3 : 6));
    }
    return cells;
}

bool IsCsvNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype size = text.size();
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < size && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
            ++i;
        return i - from;
    };
    // i walks through the sign, the digits, an optional point with more digits and an optional
    // exponent; the text is a number only if the walk ends at its end.
    if (i < size && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    qsizetype mantissa = digits();
    if (i < size && text[i] == QLatin1Char('.')) {
        ++i;
        mantissa += digits();
    }
    // Digits on either side of the point count, so "5." and ".5" pass, while "-", "." and "+e3"
    // fail.
    if (mantissa == 0)
        return false;
    if (i < size && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < size && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
            ++i;
        // An exponent mark needs at least one digit: "1e" and "1e+" fail.
        if (digits() == 0)
            return false;
    }
    return i == size;
}

QString CsvField(const QString& text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    const bool formula =
        !text.isEmpty() && formulaStarts.contains(text.front()) && !IsCsvNumber(text);
    // Quoting is needed only for a formula or for a comma, quote, CR or LF; any other text, the
    // empty one included, is written as it stands.
    if (!formula && !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    // A formula gets the single quote inside the quotes: =1+1 is written as "'=1+1".
    return (formula ? QLatin1String("\"'") : QLatin1String("\"")) + quoted + QLatin1Char('"');
}

QByteArray WithByteOrderMark(const QByteArray& csv)
{
    return QByteArray(Utf8ByteOrderMark) + csv;
}

QByteArray CsvRecord(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += CsvField(fields[i]);
    }
    // An empty list gives a bare CRLF.
    return line.toUtf8() + "\r\n";
}

QByteArray SwaySamplesCsv(const SwayTrace& trace, double cmPerUnit)
{
    // Without a valid scale the coordinates stay in sensor units at scale 1, and the header says
    // so.
    const bool centimetres = scaled(cmPerUnit);
    const double scale = centimetres ? cmPerUnit : 1.0;
    QByteArray csv =
        centimetres
            ? CsvRecord({QStringLiteral("time_s"), QStringLiteral("x_cm"), QStringLiteral("y_cm")})
            : CsvRecord(
                  {QStringLiteral("time_s"), QStringLiteral("x_units"), QStringLiteral("y_units")});
    if (trace.empty())
        return csv;
    // 28 bytes a row is an estimate that saves reallocations, not a limit.
    csv.reserve(csv.size() + qsizetype(trace.size()) * 28);
    // Times count from the first sample: with the first at 5000 ms, a sample at 5040 ms is written
    // "0.040". The difference is taken in 64 bits.
    const std::int64_t first = trace.front().TimeMs;
    for (const SwaySample& sample : trace) {
        csv += CsvRecord({CsvNumber(double(sample.TimeMs - first) / 1000.0, 3),
                          coordinate(sample.X * scale), coordinate(sample.Y * scale)});
    }
    return csv;
}

QByteArray SwayTrialsCsv(const QList<SwayTrialRow>& trials, double cmPerUnit)
{
    // A trial without its own scale takes the export's cmPerUnit.
    const auto scaleOf = [cmPerUnit](const SwayTrialRow& trial) {
        return trial.CmPerUnit.value_or(cmPerUnit);
    };
    bool inCentimetres = false;
    bool inUnits = false;
    // Only trials with samples vote. Each sets the flag of its own unit, so a list recorded in
    // both units gets both sets of columns.
    for (const SwayTrialRow& trial : trials) {
        if (!trial.Trace.empty())
            (scaled(scaleOf(trial)) ? inCentimetres : inUnits) = true;
    }
    // With no samples anywhere, the export's scale chooses one unit, so the length columns still
    // appear.
    if (!inCentimetres && !inUnits)
        (scaled(cmPerUnit) ? inCentimetres : inUnits) = true;

    const QList<SwayOutcomeColumn> columns = SwayOutcomeColumns(inCentimetres, inUnits);
    QStringList header{QStringLiteral("date"),  QStringLiteral("time"),
                       QStringLiteral("game"),  QStringLiteral("level"),
                       QStringLiteral("score"), QString::fromLatin1(SwaySampleCountKey)};
    for (const SwayOutcomeColumn& column : columns)
        header.append(column.Name);
    QByteArray csv = CsvRecord(header);

    for (const SwayTrialRow& trial : trials) {
        QStringList row{trial.Date, trial.Time, trial.Game, trial.Level, trial.Score};
        // The row holds five cells here; padding it to the header's size covers sample_count and
        // every outcome column.
        if (trial.Trace.empty()) {
            // No samples: no figures at all, rather than zeros that would
            // read as a patient who stood perfectly still.
            for (qsizetype i = row.size(); i < header.size(); ++i)
                row.append(QString());
        } else {
            // ComputeSwayOutcomes applies the same scale test as scaled, so outcomes.Centimetres
            // matches the flag this trial set, and SwayOutcomeCells fills its own unit's columns.
            const SwayOutcomes outcomes = ComputeSwayOutcomes(trial.Trace, scaleOf(trial));
            row.append(QString::number(outcomes.SampleCount));
            row.append(SwayOutcomeCells(columns, outcomes));
        }
        csv += CsvRecord(row);
    }
    return csv;
}
