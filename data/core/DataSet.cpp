/*
 * Implements an in-memory dataset layer over QtSql. TDataSet fetches all rows at open, keeps a
 * current row, an edit buffer and a state (Inactive, Browse, Edit, Insert), and leaves fetching
 * and writing to its subclasses. TTable builds its SELECT from a table definition, the master's
 * current value and a NAME=integer filter. TQuery runs given SQL with named parameters. Every
 * write goes straight to the database, and then all rows are fetched again and the written row is
 * found by its key. TField reads and writes through its dataset. Notifications are held while
 * controls are disabled, and TDataSource forwards a dataset's signals.
 */
#include "DataSet.h"

#include "Database.h"
#include "DbError.h"
#include "MessageTable.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>
#include <utility>

namespace {

// Field and parameter names are matched without regard to case.
bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isIntegerType(TFieldType type)
{
    return type == TFieldType::AutoInc || type == TFieldType::SmallInt ||
           type == TFieldType::Integer;
}

bool isTextType(TFieldType type)
{
    return type == TFieldType::String || type == TFieldType::Memo;
}

// A value as the database returned it, in the type of its field. Reading
// never refuses: a value written by another program is shown as it is.
QVariant fromStorage(const FieldDef& def, const QVariant& value)
{
    // Null stays null for every type.
    if (value.isNull())
        return {};
    // An integer column whose value does not read as a number keeps its text, e.g. "12a" stays
    // "12a" instead of failing.
    if (isIntegerType(def.type)) {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        return ok ? QVariant(int(number)) : QVariant(value.toString());
    }
    if (def.type == TFieldType::Blob)
        return value.toByteArray();
    return value.toString();
}

// Null equals only null. Two values that both read as integers compare as numbers, so int 5 equals
// "5". Anything else compares as text, with the given case rule.
bool valuesEqual(const QVariant& a, const QVariant& b, Qt::CaseSensitivity cs)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool okA = false, okB = false;
    const qlonglong numberA = a.toLongLong(&okA);
    const qlonglong numberB = b.toLongLong(&okB);
    if (okA && okB)
        return numberA == numberB;
    return a.toString().compare(b.toString(), cs) == 0;
}

// Binding is positional, so the values must be in the same order as the ? marks in the statement.
void bindAll(QSqlQuery& query, const QVariantList& values)
{
    for (const QVariant& value : values)
        query.addBindValue(value);
}

} // namespace

// ---------------------------------------------------------------- TField

QVariant TField::Value() const
{
    // While editing, this is the edit buffer's value, not the stored row's.
    return m_dataSet->CurrentValue(m_index);
}

bool TField::IsNull() const
{
    return Value().isNull();
}

QString TField::AsString() const
{
    const QVariant value = Value();
    return value.isNull() ? QString() : value.toString();
}

// Null gives 0. A stored Int is returned as it is. Anything else is trimmed and parsed in base 10:
// " 42 " gives 42, while "4.5" or "abc" throws EConvertError.
int TField::AsInteger() const
{
    const QVariant value = Value();
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::Int)
        return value.toInt();
    const QString text = value.toString();
    bool ok = false;
    const int number = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(Msg::tr(Msg::NotAnInteger).arg(text));
    return number;
}

void TField::SetValue(const QVariant& value)
{
    // Only works in Edit or Insert state; the value is converted and checked for the field's type
    // there.
    m_dataSet->SetBufferValue(this, value);
}

// ---------------------------------------------------------------- TDataSet

TDataSet::TDataSet(QObject* parent) : QObject(parent) {}

TDataSet::~TDataSet()
{
    if (m_database)
        m_database->detach(this);
    // The dataset owns its TField objects.
    qDeleteAll(m_fields);
}

void TDataSet::SetDatabase(TDatabase* database)
{
    if (database == m_database)
        return;
    // Changing the connection closes the dataset, so no rows from the old connection remain.
    Close();
    if (m_database)
        m_database->detach(this);
    m_database = database;
    if (m_database)
        m_database->attach(this);
}

void TDataSet::SetFieldDefs(const QList<FieldDef>& defs)
{
    // The previous TField objects are deleted, so any pointer obtained from FieldByName before
    // this no longer points at a field. Each field's index is its position in a row's values.
    qDeleteAll(m_fields);
    m_fields.clear();
    for (int i = 0; i < defs.size(); ++i)
        m_fields.append(new TField(this, defs[i], i));
}

void TDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(Msg::tr(Msg::DataSetClosed));
}

void TDataSet::Open()
{
    if (Active())
        return;
    if (!m_database)
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::NotConnected));
    // Opening a dataset also opens its connection when needed.
    if (!m_database->Connected())
        m_database->Open();
    // The subclass's checks run before any rows are fetched, so a missing table or column fails
    // before the dataset becomes active.
    PrepareOpen();
    m_rows = FetchRows();
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    SetState(TDataSetState::Browse);
    NotifyDataSetChanged();
}

void TDataSet::Close()
{
    if (!Active())
        return;
    // Closing drops a pending edit or insert without posting it.
    m_buffer.clear();
    m_modified.clear();
    m_rows.clear();
    m_current = -1;
    m_bof = m_eof = true;
    SetState(TDataSetState::Inactive);
    NotifyDataSetChanged();
}

void TDataSet::SetState(TDataSetState state)
{
    // Nothing is emitted when the state does not change; while controls are disabled, the change
    // is only recorded.
    if (m_state == state)
        return;
    m_state = state;
    if (m_disableCount > 0)
        m_changedWhileDisabled = true;
    else
        emit StateChanged();
}

void TDataSet::NotifyDataSetChanged()
{
    if (m_disableCount > 0)
        m_changedWhileDisabled = true;
    else
        emit DataSetChanged();
}

void TDataSet::NotifyScrolled()
{
    if (m_disableCount > 0)
        m_changedWhileDisabled = true;
    else
        emit Scrolled();
}

void TDataSet::DisableControls()
{
    ++m_disableCount;
}

// The calls nest: controls come back at the last EnableControls. An extra call at zero does
// nothing.
void TDataSet::EnableControls()
{
    if (m_disableCount == 0)
        return;
    // Any held change, of whatever kind, is replayed as one StateChanged followed by one
    // DataSetChanged.
    if (--m_disableCount == 0 && m_changedWhileDisabled) {
        m_changedWhileDisabled = false;
        emit StateChanged();
        emit DataSetChanged();
    }
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    // Moving the cursor ends any edit: a modified buffer is posted, and an unmodified one is
    // cancelled.
    if (!Editing())
        return;
    if (Modified())
        Post();
    else
        Cancel();
}

void TDataSet::First()
{
    CheckBrowseMode();
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    NotifyScrolled();
}

void TDataSet::Last()
{
    CheckBrowseMode();
    // On an empty dataset this leaves the current row at -1 with both bof and eof set.
    m_current = int(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.isEmpty();
    NotifyScrolled();
}

void TDataSet::Next()
{
    CheckBrowseMode();
    // At the last row only eof is set, and no Scrolled is emitted.
    if (m_current + 1 < m_rows.size()) {
        ++m_current;
        m_bof = m_eof = false;
        NotifyScrolled();
    } else {
        m_eof = true;
    }
}

void TDataSet::Prior()
{
    CheckBrowseMode();
    if (m_current > 0) {
        --m_current;
        m_bof = m_eof = false;
        NotifyScrolled();
    } else {
        m_bof = true;
    }
}

void TDataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    if (m_rows.isEmpty())
        return;
    // Row numbers start at 1 and are clamped: 0 goes to the first row, and 9 on three rows goes to
    // the third.
    m_current = std::clamp(recNo, 1, int(m_rows.size())) - 1;
    m_bof = m_eof = false;
    NotifyScrolled();
}

bool TDataSet::Locate(const QString& fieldName, const QVariant& value, Qt::CaseSensitivity cs)
{
    CheckBrowseMode();
    // An unknown field name throws before the search starts.
    const int index = FieldByName(fieldName)->Index();
    // A linear search over the fetched rows that stops at the first match; when nothing matches,
    // the current row stays where it was.
    for (int row = 0; row < m_rows.size(); ++row) {
        if (valuesEqual(m_rows[row].values[index], value, cs)) {
            m_current = row;
            m_bof = m_eof = false;
            NotifyScrolled();
            return true;
        }
    }
    return false;
}

void TDataSet::Refresh()
{
    CheckBrowseMode();
    // The current row is kept by its key after the fetch; if that key is gone, the same position
    // is used instead.
    Reload(m_current >= 0 ? m_rows[m_current].key : QVariant(), m_current);
    NotifyDataSetChanged();
}

// Fetches every row again. The row with the given key becomes current, with keys compared
// case-sensitively. Without a key or a match, the fallback position is clamped to the new row
// count.
void TDataSet::Reload(const QVariant& key, int fallback)
{
    m_rows = FetchRows();
    m_current = -1;
    if (!key.isNull()) {
        for (int row = 0; row < m_rows.size(); ++row) {
            if (valuesEqual(m_rows[row].key, key, Qt::CaseSensitive)) {
                m_current = row;
                break;
            }
        }
    }
    if (m_current < 0 && !m_rows.isEmpty())
        m_current = std::clamp(fallback, 0, int(m_rows.size()) - 1);
    // bof is set when the current row is the first row or there are no rows.
    m_bof = m_current <= 0;
    m_eof = m_rows.isEmpty();
}

TField* TDataSet::FindField(const QString& fieldName) const
{
    for (TField* field : m_fields) {
        if (same(field->FieldName(), fieldName))
            return field;
    }
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& fieldName) const
{
    TField* field = FindField(fieldName);
    if (!field)
        throw EDatabaseError(Msg::tr(Msg::FieldNotFound).arg(fieldName));
    return field;
}

QVariant TDataSet::CurrentValue(int fieldIndex) const
{
    if (Editing())
        return m_buffer.value(fieldIndex);
    // A current row outside the fetched rows reads as null.
    if (m_current >= 0 && m_current < m_rows.size())
        return m_rows[m_current].values.value(fieldIndex);
    return {};
}

QVariant TDataSet::ConvertForField(const FieldDef& def, const QVariant& value) const
{
    // Null converts to null for every type.
    if (value.isNull())
        return {};
    if (isIntegerType(def.type)) {
        qlonglong number = 0;
        bool ok = false;
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            // Blank text in an integer field is stored as null, not refused.
            if (text.isEmpty())
                return {};
            number = text.toLongLong(&ok, 10);
            if (!ok)
                throw EConvertError(Msg::tr(Msg::NotAnInteger).arg(value.toString()));
        } else {
            number = value.toLongLong(&ok);
            if (!ok)
                throw EConvertError(Msg::tr(Msg::NotAnInteger).arg(value.toString()));
        }
        // SmallInt allows -32768 to 32767; the other integer types allow the int range. For
        // example, 40000 in a SmallInt field throws FieldOutOfRange.
        const qlonglong low =
            def.type == TFieldType::SmallInt ? -32768 : std::numeric_limits<int>::min();
        const qlonglong high =
            def.type == TFieldType::SmallInt ? 32767 : std::numeric_limits<int>::max();
        if (number < low || number > high)
            throw EDatabaseError(
                Msg::tr(Msg::FieldOutOfRange).arg(QString::number(number), def.name));
        return int(number);
    }
    if (def.type == TFieldType::Blob)
        return value.toByteArray();
    const QString text = value.toString();
    // A text that does not fit is refused rather than cut: a cut level
    // parameter or score would be stored as if it were right.
    if (def.type == TFieldType::String && def.size > 0 && text.size() > def.size)
        throw EDatabaseError(Msg::tr(Msg::FieldTooLong).arg(def.name).arg(def.size));
    return text;
}

void TDataSet::SetBufferValue(TField* field, const QVariant& value)
{
    if (!Editing())
        throw EDatabaseError(Msg::tr(Msg::NotEditing));
    if (field->ReadOnly())
        throw EDatabaseError(Msg::tr(Msg::FieldReadOnly).arg(field->FieldName()));
    const QVariant converted = ConvertForField(field->m_def, value);
    QVariant& slot = m_buffer[field->Index()];
    // Setting the value a field already holds neither marks the field modified nor emits
    // FieldChanged. The null check first keeps a null and a non-null value from ever counting as
    // equal.
    if (slot.isNull() == converted.isNull() && slot == converted)
        return;
    slot = converted;
    m_modified[field->Index()] = true;
    if (m_disableCount > 0)
        m_changedWhileDisabled = true;
    else
        emit FieldChanged(field);
}

bool TDataSet::Modified() const
{
    // Modified when any one field has been set to a new value since the edit began.
    return m_modified.contains(true);
}

void TDataSet::Edit()
{
    CheckActive();
    if (Editing())
        return;
    if (!CanModify())
        throw EDatabaseError(Msg::tr(Msg::ReadOnlyDataSet));
    // Editing an empty dataset starts an insert instead, since there is no row to copy.
    if (m_rows.isEmpty()) {
        Insert();
        return;
    }
    m_buffer = m_rows[m_current].values;
    m_modified = QVector<bool>(m_fields.size(), false);
    SetState(TDataSetState::Edit);
}

void TDataSet::Append()
{
    CheckBrowseMode();
    // Cancel returns to the row that was last before the append.
    m_restoreRow = int(m_rows.size()) - 1;
    StartInsert(int(m_rows.size()));
}

void TDataSet::Insert()
{
    CheckBrowseMode();
    m_restoreRow = m_current;
    // The new row takes the current row's place in views, or the first place when there is no
    // current row.
    StartInsert(std::max(m_current, 0));
}

void TDataSet::StartInsert(int position)
{
    if (!CanModify())
        throw EDatabaseError(Msg::tr(Msg::ReadOnlyDataSet));
    // A new row starts with every field null, then the subclass fills in its defaults.
    m_buffer = QVector<QVariant>(m_fields.size());
    m_modified = QVector<bool>(m_fields.size(), false);
    InitNewRow(m_buffer);
    m_insertPosition = position;
    m_bof = m_eof = false;
    SetState(TDataSetState::Insert);
    NotifyDataSetChanged();
}

void TDataSet::Post()
{
    CheckActive();
    if (!Editing())
        return;
    // Required fields are checked before any write. Read-only fields are skipped, and text made
    // only of spaces counts as empty. A failure keeps the edit and its buffer.
    for (TField* field : m_fields) {
        if (!field->Required() || field->ReadOnly())
            continue;
        const QVariant& value = m_buffer[field->Index()];
        if (value.isNull() ||
            (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
            throw EDBEngineError(EngineCode::RequiredField,
                                 Msg::tr(Msg::FieldRequired).arg(field->FieldName()));
    }
    if (m_state == TDataSetState::Insert) {
        // If the insert throws, the dataset stays in Insert state with its buffer, so the caller
        // can correct the row or cancel.
        const QVariant key = InsertRow(m_buffer);
        m_lastInsertKey = key;
        m_buffer.clear();
        m_modified.clear();
        // The state is set directly so that StateChanged is emitted once, after the rows are
        // fetched again.
        m_state = TDataSetState::Browse;
        // The new row is found by the key the subclass returned. Without a key, the insert
        // position is used, clamped.
        Reload(key, m_insertPosition);
    } else {
        const QVariant key = m_rows[m_current].key;
        // An edit without changes still ends and fetches the rows again, but writes nothing.
        if (Modified())
            UpdateRow(key, m_buffer, m_modified);
        m_buffer.clear();
        m_modified.clear();
        m_state = TDataSetState::Browse;
        Reload(key, m_current);
    }
    if (m_disableCount > 0)
        m_changedWhileDisabled = true;
    else
        emit StateChanged();
    NotifyDataSetChanged();
}

void TDataSet::Cancel()
{
    if (!Editing())
        return;
    if (m_state == TDataSetState::Insert) {
        // Cancelling an insert returns to the row that was current before it, clamped to the rows
        // that exist.
        m_current = m_rows.isEmpty() ? -1 : std::clamp(m_restoreRow, 0, int(m_rows.size()) - 1);
        m_bof = m_current <= 0;
        m_eof = m_rows.isEmpty();
    }
    m_buffer.clear();
    m_modified.clear();
    SetState(TDataSetState::Browse);
    NotifyDataSetChanged();
}

void TDataSet::Delete()
{
    CheckActive();
    // Deleting a row that was never posted only cancels it; nothing reaches the database.
    if (m_state == TDataSetState::Insert) {
        Cancel();
        return;
    }
    if (m_rows.isEmpty())
        throw EDatabaseError(Msg::tr(Msg::EmptyDataSet));
    if (!CanModify())
        throw EDatabaseError(Msg::tr(Msg::ReadOnlyDataSet));
    DeleteRow(m_rows[m_current].key);
    if (m_state == TDataSetState::Edit) {
        m_buffer.clear();
        m_modified.clear();
        SetState(TDataSetState::Browse);
    }
    // The current position is kept. For example, deleting the last of five rows leaves four, and
    // position 4 is clamped to 3.
    const int position = m_current;
    Reload(QVariant(), position);
    NotifyDataSetChanged();
}

QVariant TDataSet::InsertRow(const QVector<QVariant>&)
{
    // Writing through the base class throws ReadOnlyDataSet. TTable overrides these three methods
    // and TQuery does not.
    throw EDatabaseError(Msg::tr(Msg::ReadOnlyDataSet));
}

void TDataSet::UpdateRow(const QVariant&, const QVector<QVariant>&, const QVector<bool>&)
{
    throw EDatabaseError(Msg::tr(Msg::ReadOnlyDataSet));
}

void TDataSet::DeleteRow(const QVariant&)
{
    throw EDatabaseError(Msg::tr(Msg::ReadOnlyDataSet));
}

// A filter the engine refuses is not taken: the open dataset keeps its
// filter, its rows and its current row, and goes on working. Taking it would
// leave a view that no longer matches its filter and fails at every reload.
void TDataSet::SetFilter(const QString& filter)
{
    // The previous filter is kept so it can be put back if the reload fails. On a closed or
    // unfiltered dataset, the new filter is only stored and applies at the next open or
    // SetFiltered(true).
    const QString previous = std::exchange(m_filter, filter);
    if (Active() && m_filtered) {
        try {
            CheckBrowseMode();
            Reload(QVariant(), 0);
        } catch (...) {
            m_filter = previous;
            throw;
        }
        // After a new filter, the current row is the first row.
        m_bof = true;
        NotifyDataSetChanged();
    }
}

void TDataSet::SetFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    m_filtered = filtered;
    if (Active()) {
        try {
            CheckBrowseMode();
            Reload(QVariant(), 0);
        } catch (...) {
            // The old setting comes back if the reload fails.
            m_filtered = !filtered;
            throw;
        }
        m_bof = true;
        NotifyDataSetChanged();
    }
}

std::optional<TDataSet::FilterTerm> TDataSet::ActiveFilter() const
{
    // No filter at all, or blank text, means no condition.
    if (!m_filtered || m_filter.trimmed().isEmpty())
        return std::nullopt;
    // Only the form NAME=integer is accepted: "TYPE=0" and "TYPE = -2" work, while "TYPE<3" or
    // "NOM='x'" throws BadFilter. The name must be one of the dataset's fields, so no filter text
    // is ever put into SQL; the value is bound.
    static const QRegularExpression form(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*([+-]?[0-9]+)\\s*$"));
    const QRegularExpressionMatch match = form.match(m_filter);
    bool ok = false;
    const qlonglong value = match.hasMatch() ? match.captured(2).toLongLong(&ok) : 0;
    TField* field = match.hasMatch() ? FindField(match.captured(1)) : nullptr;
    if (!ok || !field)
        throw EDatabaseError(Msg::tr(Msg::BadFilter).arg(m_filter));
    // The field's own spelling is returned, whatever case the filter used.
    return FilterTerm{field->FieldName(), value};
}

int TDataSet::ViewRowCount() const
{
    // A pending insert counts as one more row in the view.
    return int(m_rows.size()) + (m_state == TDataSetState::Insert ? 1 : 0);
}

int TDataSet::ViewCurrentRow() const
{
    return m_state == TDataSetState::Insert ? m_insertPosition : m_current;
}

// During an insert, the buffer sits at the insert position and the rows from there on shift down
// by one. For example, with position 2, view row 3 shows stored row 2.
QVariant TDataSet::ViewValue(int viewRow, int fieldIndex) const
{
    if (m_state == TDataSetState::Insert) {
        if (viewRow == m_insertPosition)
            return m_buffer.value(fieldIndex);
        if (viewRow > m_insertPosition)
            --viewRow;
    } else if (m_state == TDataSetState::Edit && viewRow == m_current) {
        return m_buffer.value(fieldIndex);
    }
    if (viewRow < 0 || viewRow >= m_rows.size())
        return {};
    return m_rows[viewRow].values.value(fieldIndex);
}

void TDataSet::MoveToViewRow(int viewRow)
{
    if (!Active())
        return;
    if (m_state == TDataSetState::Insert) {
        // Selecting the pending insert row in a view does nothing.
        if (viewRow == m_insertPosition)
            return;
        if (viewRow > m_insertPosition)
            --viewRow;
    }
    if (viewRow == m_current && !Editing())
        return;
    // Moving goes through SetRecNo, so a pending edit or insert is posted or cancelled first, even
    // when the view row is the current one.
    SetRecNo(viewRow + 1);
}

// ---------------------------------------------------------------- TTable

TTable::TTable(QObject* parent) : TDataSet(parent) {}

void TTable::SetTableName(const QString& tableName)
{
    Close();
    m_tableName = tableName;
    // An unknown table name leaves no definition and no fields; Open then fails with TableMissing.
    m_def = FindTable(tableName);
    SetFieldDefs(m_def ? m_def->fields : QList<FieldDef>());
}

void TTable::SetIndexName(const QString& indexName)
{
    // An open table is fetched again in the new index's order. An unknown index is refused only by
    // PrepareOpen; fetching just orders by the key column.
    m_indexName = indexName;
    if (Active())
        Refresh();
}

void TTable::SetMasterSource(TDataSource* master, const QString& masterField,
                             const QString& detailField)
{
    // Only one master at a time: the previous master's signals are disconnected.
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterField = masterField;
    m_detailField = detailField;
    if (m_master) {
        connect(m_master, &TDataSource::DataSetChanged, this, &TTable::MasterChanged);
        connect(m_master, &TDataSource::Scrolled, this, &TTable::MasterChanged);
    }
}

QVariant TTable::MasterValue() const
{
    TDataSet* master = m_master ? m_master->DataSet() : nullptr;
    // A master that is missing, closed, or lacks the field gives null.
    if (!master || !master->Active())
        return {};
    TField* field = master->FindField(m_masterField);
    return field ? field->Value() : QVariant();
}

void TTable::MasterChanged()
{
    // A detail being edited keeps its rows; it follows at its next move.
    if (!Active() || Editing())
        return;
    const QVariant value = MasterValue();
    // The rows are fetched again only when the master's value differs from the one used by the
    // last fetch.
    if (value.isNull() == m_lastMasterValue.isNull() && value == m_lastMasterValue)
        return;
    Reload(QVariant(), 0);
    NotifyDataSetChanged();
}

QString TTable::KeyColumn() const
{
    // Plates has no key of its own: the engine's row address stands in for
    // it (SQLite's row id, PostgreSQL's tuple id).
    const FieldDef* key = m_def ? m_def->keyField() : nullptr;
    if (key)
        return key->name;
    // Without a key field of its own, a row's address is read as its key column.
    return m_database && IsPostgres(m_database->Sql()) ? QStringLiteral("ctid")
                                                       : QStringLiteral("rowid");
}

void TTable::PrepareOpen()
{
    if (!m_def || !m_database->TableExists(m_def->name))
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::TableMissing).arg(m_tableName));
    // The server folds unquoted names to lower case, and its driver looks
    // a table up by the name exactly as given.
    const QSqlDatabase sql = m_database->Sql();
    const QSqlRecord record =
        sql.record(IsPostgres(sql) ? m_def->name.toLower() : m_def->name);
    // Every defined column must exist in the database table; extra columns are allowed.
    for (const FieldDef& field : m_def->fields) {
        if (record.indexOf(field.name) < 0)
            throw EDBEngineError(EngineCode::None,
                                 Msg::tr(Msg::TableFieldMissing).arg(m_tableName, field.name));
    }
    if (!m_indexName.isEmpty() && !m_def->index(m_indexName))
        throw EDatabaseError(Msg::tr(Msg::IndexNotFound).arg(m_indexName));
}

QVector<TDataSet::Row> TTable::FetchRows()
{
    if (!m_def || !m_database || !m_database->Connected())
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::NotConnected));

    // Column 0 is the key, and the fields follow in definition order, so field i is read from
    // query column i + 1.
    QStringList columns{KeyColumn()};
    for (const TField* field : Fields())
        columns << field->FieldName();

    QStringList conditions;
    QVariantList values;
    m_lastMasterValue = QVariant();
    // With an active master, a null master value adds "1=0", giving no rows instead of all rows.
    // Without a master, or with a closed one, there is no condition. For example, master 12 and
    // filter TYPE=0 give "WHERE FK_PAT = ? AND TYPE = ?" bound to 12 and 0.
    if (m_master && m_master->DataSet() && m_master->DataSet()->Active()) {
        m_lastMasterValue = MasterValue();
        if (m_lastMasterValue.isNull()) {
            conditions << QStringLiteral("1=0");
        } else {
            conditions << FieldByName(m_detailField)->FieldName() + QLatin1String(" = ?");
            values << m_lastMasterValue;
        }
    }
    if (const auto filter = ActiveFilter()) {
        conditions << filter->field + QLatin1String(" = ?");
        values << filter->value;
    }

    QStringList order;
    const SqlDialect dialect = DialectOf(m_database->Sql());
    // The order follows the index's fields, case-insensitively for text when the index says so.
    // The key is always last, so rows with equal index values keep one order from fetch to fetch,
    // and position fallbacks land on the same row.
    if (const IndexDef* index = m_def->index(m_indexName)) {
        for (const QString& fieldName : index->fields) {
            const FieldDef* field = m_def->field(fieldName);
            const bool text = field && isTextType(field->type);
            order << (index->caseInsensitive && text ? CaseInsensitiveTerm(fieldName, dialect)
                                                     : fieldName);
        }
    }
    order << KeyColumn();

    QString sql =
        QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1String(", ")), m_def->name);
    if (!conditions.isEmpty())
        sql += QLatin1String(" WHERE ") + conditions.join(QLatin1String(" AND "));
    sql += QLatin1String(" ORDER BY ") + order.join(QLatin1String(", "));

    QSqlQuery query = m_database->Execute(sql, [&](QSqlQuery& q) { bindAll(q, values); });

    QVector<Row> rows;
    while (query.next()) {
        Row row;
        row.key = query.value(0);
        row.values.reserve(Fields().size());
        for (int i = 0; i < Fields().size(); ++i)
            row.values.append(fromStorage(m_def->fields[i], query.value(i + 1)));
        rows.append(std::move(row));
    }
    m_database->CheckRowsRead(query);
    return rows;
}

QVariant TTable::InsertRow(const QVector<QVariant>& values)
{
    QStringList columns;
    QStringList marks;
    QVariantList bound;
    for (int i = 0; i < Fields().size(); ++i) {
        // Read-only and null fields are left out of the insert, so those columns take the
        // database's defaults. When every field is left out, the table's own defaults give the
        // row.
        if (Fields()[i]->ReadOnly() || values[i].isNull())
            continue;
        columns << Fields()[i]->FieldName();
        marks << QStringLiteral("?");
        bound << values[i];
    }
    QString sql = columns.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_def->name)
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(m_def->name, columns.join(QLatin1String(", ")),
                                 marks.join(QLatin1String(", ")));
    // The server hands out the key: it says which in its answer. A table
    // without a key of its own has no address worth keeping there.
    const bool server = IsPostgres(m_database->Sql());
    const FieldDef* key = m_def->keyField();
    // On PostgreSQL the key comes from RETURNING. Elsewhere it comes from the driver's last insert
    // id. A keyless table on the server returns null, so the row is found again by its position.
    if (server && key)
        sql += QLatin1String(" RETURNING ") + key->name;
    QSqlQuery query = m_database->Execute(sql, [&](QSqlQuery& q) { bindAll(q, bound); });
    if (server) {
        if (!key)
            return QVariant();
        // An insert that returns no row is handed to CheckRowsRead.
        if (!query.next())
            m_database->CheckRowsRead(query);
        return query.value(0);
    }
    return query.lastInsertId();
}

void TTable::UpdateRow(const QVariant& key, const QVector<QVariant>& values,
                       const QVector<bool>& modified)
{
    QStringList assignments;
    QVariantList bound;
    // Only modified, writable fields are written; an update with none of them sends no statement.
    for (int i = 0; i < Fields().size(); ++i) {
        if (!modified[i] || Fields()[i]->ReadOnly())
            continue;
        assignments << Fields()[i]->FieldName() + QLatin1String(" = ?");
        bound << values[i];
    }
    if (assignments.isEmpty())
        return;
    // The key is bound last, matching the ? after WHERE that follows the SET marks.
    bound << key;
    m_database->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(m_def->name, assignments.join(QLatin1String(", ")), KeyColumn()),
                        [&](QSqlQuery& q) { bindAll(q, bound); });
}

void TTable::DeleteRow(const QVariant& key)
{
    m_database->Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_def->name, KeyColumn()),
                        [&](QSqlQuery& q) { q.addBindValue(key); });
}

void TTable::InitNewRow(QVector<QVariant>& values)
{
    // A new row of a detail table belongs to the master's current row.
    if (!m_master)
        return;
    // The master's current value is copied into the detail field, so a new trial row gets the
    // current patient's key; a null master leaves the field null.
    if (TField* field = FindField(m_detailField)) {
        const QVariant master = MasterValue();
        if (!master.isNull())
            values[field->Index()] = master;
    }
}

// ---------------------------------------------------------------- TQuery

TQuery::TQuery(QObject* parent) : TDataSet(parent) {}

void TQuery::SetSQL(const QString& sql)
{
    // A new statement closes the dataset and drops every parameter.
    Close();
    m_sql = sql;
    m_params.clear();
}

void TQuery::SetParam(const QString& name, const QVariant& value)
{
    // The leading colon is optional and names match without regard to case, so "id" and ":ID" set
    // the same parameter.
    const QString key = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    for (auto& param : m_params) {
        if (same(param.first, key)) {
            param.second = value;
            return;
        }
    }
    m_params.append({key, value});
}

QVector<TDataSet::Row> TQuery::FetchRows()
{
    if (!m_database || !m_database->Connected())
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::NotConnected));
    QSqlQuery query = m_database->Execute(m_sql, [&](QSqlQuery& q) {
        for (const auto& [name, value] : m_params)
            q.bindValue(name, value);
    });

    // Fields come from the result's columns: integer types become Integer, byte arrays become
    // Blob, and everything else becomes Memo, with no size.
    const QSqlRecord record = query.record();
    QList<FieldDef> defs;
    for (int i = 0; i < record.count(); ++i) {
        const int type = record.field(i).metaType().id();
        TFieldType fieldType = TFieldType::Memo;
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
            type == QMetaType::ULongLong)
            fieldType = TFieldType::Integer;
        else if (type == QMetaType::QByteArray)
            fieldType = TFieldType::Blob;
        defs.append({record.fieldName(i), fieldType, 0, false});
    }
    // The fields are replaced only when the column names change, so TField pointers survive
    // running the same statement again.
    bool sameFields = defs.size() == Fields().size();
    for (int i = 0; sameFields && i < defs.size(); ++i)
        sameFields = same(defs[i].name, Fields()[i]->FieldName());
    if (!sameFields)
        SetFieldDefs(defs);

    QVector<Row> rows;
    int number = 0;
    while (query.next()) {
        Row row;
        // The key is the row's ordinal, 0, 1, 2, and so on, so Refresh keeps the same position
        // rather than the same record.
        row.key = number++;
        for (int i = 0; i < defs.size(); ++i)
            row.values.append(fromStorage(defs[i], query.value(i)));
        rows.append(std::move(row));
    }
    m_database->CheckRowsRead(query);
    return rows;
}

// ---------------------------------------------------------------- TDataSource

TDataSource::TDataSource(QObject* parent) : QObject(parent) {}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (m_dataSet) {
        connect(m_dataSet, &TDataSet::DataSetChanged, this, &TDataSource::DataSetChanged);
        connect(m_dataSet, &TDataSet::Scrolled, this, &TDataSource::Scrolled);
        connect(m_dataSet, &TDataSet::FieldChanged, this, &TDataSource::FieldChanged);
        connect(m_dataSet, &TDataSet::StateChanged, this, &TDataSource::StateChanged);
    }
    // Views attached to the source are told to redraw, even when the new dataset is null.
    emit DataSetChanged();
}
