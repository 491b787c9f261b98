// The dataset filter, which the level and trial tables take as text: any
// text either gives the rows whose field equals the number, or is refused
// and leaves the open table as it was (its filter, its rows, its current
// row). The table is the level table of a database made for the run.

#include "DataSet.h"
#include "Database.h"
#include "DbError.h"
#include "FuzzSupport.h"
#include "Schema.h"

#include <QDir>
#include <QSqlQuery>
#include <QVariant>

namespace {

struct Fixture
{
    TDatabase database;
    TTable table;
    QVector<QVector<QVariant>> all; // every row, unfiltered, in browse order

    Fixture()
    {
        const QString folder = Fuzz::WorkDir().filePath(QStringLiteral("DATA"));
        CreateDatabase(folder);
        database.OpenDirectory(folder);
        // Levels of several types; names that read as numbers too, since a
        // filter may name any field.
        const QList<QVariantList> rows = {
            {0, "p1", "0;1"}, {1, "05", "x"}, {1, "5", ""},   {2, "-3", "7"},
            {4, "t", "9"},    {0, "0", "0"},  {3, "x", "-1"}, {32767, "big", "2147483648"},
        };
        for (const QVariantList& row : rows) {
            QSqlQuery insert(database.Sql());
            insert.prepare(
                QStringLiteral("INSERT INTO ParamJeu (TYPE, NIVEAU, PARAM) VALUES (?, ?, ?)"));
            for (const QVariant& value : row)
                insert.addBindValue(value);
            if (!insert.exec())
                std::abort();
        }
        table.SetDatabase(&database);
        table.SetTableName(QLatin1String(Tables::ParamJeu));
        table.SetIndexName(QLatin1String(Indexes::NiveauExistant));
        table.Open();
        all = snapshot();
        table.SetFilter(QStringLiteral("TYPE=1"));
        table.SetFiltered(true);
    }

    QVector<QVector<QVariant>> snapshot()
    {
        QVector<QVector<QVariant>> rows;
        for (int r = 0; r < table.ViewRowCount(); ++r) {
            QVector<QVariant> values;
            for (int f = 0; f < table.Fields().size(); ++f)
                values.append(table.ViewValue(r, f));
            rows.append(values);
        }
        return rows;
    }
};

Fixture* fixture = nullptr;

// What the filter "FIELD=value" should show: the number compares as a
// number with the integer fields and as its decimal text with the others.
bool matches(const QVector<QVariant>& row, int field, TFieldType type, qlonglong value)
{
    const QVariant cell = row[field];
    if (cell.isNull())
        return false;
    if (type == TFieldType::String || type == TFieldType::Memo)
        return cell.toString() == QString::number(value);
    return cell.toLongLong() == value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::StartApplication<QCoreApplication>();
    fixture = new Fixture; // kept for the whole run, as the data module keeps its tables
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TTable& table = fixture->table;
    const QString filter = QString::fromUtf8(Fuzz::Bytes(data, size));

    // Somewhere in the view, as a window leaves it.
    table.First();
    if (table.RecordCount() > 1)
        table.Next();
    const QString filterBefore = table.Filter();
    const int recNoBefore = table.RecNo();
    const auto rowsBefore = fixture->snapshot();

    try {
        table.SetFilter(filter);
    } catch (const EDatabaseError&) {
        FUZZ_CHECK(table.Active() && table.Filtered());
        FUZZ_CHECK(table.Filter() == filterBefore);
        FUZZ_CHECK(table.RecNo() == recNoBefore);
        FUZZ_CHECK(fixture->snapshot() == rowsBefore);
        table.Refresh(); // the table goes on working with its filter
        FUZZ_CHECK(fixture->snapshot() == rowsBefore);
        return 0;
    }

    FUZZ_CHECK(table.Filter() == filter);
    const auto shown = fixture->snapshot();
    if (filter.trimmed().isEmpty()) {
        FUZZ_CHECK(shown == fixture->all);
    } else {
        // Accepted, so it is FIELD=number on a field of the table.
        const QStringList parts = filter.split(QLatin1Char('='));
        FUZZ_CHECK(parts.size() == 2);
        TField* field = table.FindField(parts[0].trimmed());
        FUZZ_CHECK(field);
        bool ok = false;
        const qlonglong value = parts[1].trimmed().toLongLong(&ok);
        FUZZ_CHECK(ok);
        QVector<QVector<QVariant>> expected;
        for (const auto& row : fixture->all) {
            if (matches(row, field->Index(), field->DataType(), value))
                expected.append(row);
        }
        FUZZ_CHECK(shown == expected);
    }
    FUZZ_CHECK(table.RecNo() == (shown.isEmpty() ? 0 : 1));

    table.SetFilter(filterBefore);
    return 0;
}
