/*
 * Tests of the dataset layer against a database that a fresh DataFixture builds for each test:
 * init registers it under the alias TESTDB and opens a TDatabase on it, and cleanup drops both
 * again. Most tests seed rows through the fixture, build an unopened TTable on that database with
 * the table helper, open it and compare what the column helper reads walking from First to Eof.
 * The fixture also serves as an independent reader, through exec and count, to check what a Post,
 * Cancel or Delete really left in the stored rows.
 */
#include "DataFixture.h"
#include "DataSet.h"
#include "Database.h"
#include "DbError.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

// The dataset layer against a real database file: browse order, cursor,
// filters, editing, key violations, master-detail.
class TestDataSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateAliasRegistry(m_home); }
    // Builds the fixture before the database, because the alias TESTDB that Open looks up is
    // registered by the fixture.
    void init();
    void cleanup();

    void browseOrder_data();
    void browseOrder();
    void cursorAtEnds();
    void emptyTable();

    void filter_data();
    void filter();
    void badFilter_data();
    void badFilter();
    void badFilterLeavesOpenTableAsItWas_data() { badFilter_data(); }
    void badFilterLeavesOpenTableAsItWas();
    void filterChangeMovesToFirst();

    void appendPostAndCancel();
    void levelNameUniqueness_data();
    void levelNameUniqueness();
    void keyViolationKeepsRowPending();
    void requiredLevelName_data();
    void requiredLevelName();
    void fieldValueChecks_data();
    void fieldValueChecks();
    void editOnEmptyTableInserts();
    void editPostAndCancel();
    void deleteMovesCursor();
    void trialKeyPerPatientAndSecond();

    void masterDetail();
    void controlsDisabled();
    void queryParameterIsOnlyAValue();
    void missingTableOrField_data();
    void missingTableOrField();

private:
    std::unique_ptr<TTable> table(const char* name, const char* index = nullptr);
    QStringList column(TDataSet& dataSet, const QString& field);

    QTemporaryDir m_home;
    std::unique_ptr<DataFixture> m_fx;
    std::unique_ptr<TDatabase> m_db;
};

void TestDataSet::init()
{
    m_fx = std::make_unique<DataFixture>();
    m_fx->registerAlias(QStringLiteral("TESTDB"));
    m_db = std::make_unique<TDatabase>();
    m_db->SetAliasName(QStringLiteral("TESTDB"));
    m_db->Open();
}

// Resets the database before the fixture, so its connection is gone before the fixture it was
// opened on is torn down.
void TestDataSet::cleanup()
{
    m_db.reset();
    m_fx.reset();
}

// Returns the table closed, so callers can still set a filter or master link before Open; a null
// index leaves the index unset and the table browses in its default order.
std::unique_ptr<TTable> TestDataSet::table(const char* name, const char* index)
{
    auto t = std::make_unique<TTable>();
    t->SetDatabase(m_db.get());
    t->SetTableName(QLatin1String(name));
    if (index)
        t->SetIndexName(QLatin1String(index));
    return t;
}

// Walks the dataset from its first row the way the windows do.
QStringList TestDataSet::column(TDataSet& dataSet, const QString& field)
{
    // Starts from First, so wherever the cursor was does not matter; it leaves the dataset at Eof,
    // and callers that read a current row afterwards move it themselves.
    QStringList values;
    dataSet.First();
    while (!dataSet.Eof()) {
        values << dataSet.FieldByName(field)->AsString();
        dataSet.Next();
    }
    return values;
}

void TestDataSet::browseOrder_data()
{
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("expected");
    // "adam" before "Bernard" before "zoe" shows the name index ignores case; the key-order row
    // lists the same four in the order they were added.
    QTest::newRow("patients by name, any case")
        << "Patient.DB"
        << "Patient_Existant"
        << "NOM" << QStringList{"adam", "Bernard", "Bernard", "zoe"};
    QTest::newRow("patients in key order")
        << "Patient.DB"
        << ""
        << "NOM" << QStringList{"zoe", "Bernard", "adam", "Bernard"};
    QTest::newRow("levels by name") << "ParamJeu.DB"
                                    << "Niveau_Existant"
                                    << "NIVEAU" << QStringList{"alpha", "Beta", "gamma"};
    // All three trials belong to patient 7, and the expected list is the order they were added,
    // not sorted by TIME or date.
    QTest::newRow("trials of a patient in the order played")
        << "Jeu.DB"
        << "FK_PAT"
        << "TIME" << QStringList{"10:00:02", "10:00:01", "09:00:00"};
    // PLT2020A comes before ALPHA because it was added first, not by name.
    QTest::newRow("plates in storage order") << "Plates.DB"
                                             << ""
                                             << "Name" << QStringList{"PLT2020A", "ALPHA"};
}

void TestDataSet::browseOrder()
{
    QFETCH(QString, tableName);
    QFETCH(QString, index);
    QFETCH(QString, field);
    QFETCH(QStringList, expected);
    // Seeds every table in one go, so each data row only picks the table, index and field to read.
    m_fx->addPatient("zoe");
    m_fx->addPatient("Bernard", "B");
    m_fx->addPatient("adam");
    m_fx->addPatient("Bernard", "A");
    m_fx->addLevel(1, "gamma");
    m_fx->addLevel(1, "alpha");
    m_fx->addLevel(1, "Beta");
    m_fx->addTrial(7, 1, "01/01/2026", "10:00:02");
    m_fx->addTrial(7, 1, "01/01/2026", "10:00:01");
    m_fx->addTrial(7, 1, "01/02/2026", "09:00:00");
    m_fx->addPlate("PLT2020A", 48);
    m_fx->addPlate("ALPHA", 32);

    TTable t;
    t.SetDatabase(m_db.get());
    t.SetTableName(tableName);
    t.SetIndexName(index);
    t.Open();
    QCOMPARE(column(t, field), expected);
    // Only the indexed patient browse has the tie worth checking: the Bernard with first name A
    // was added after B yet comes second.
    if (tableName == QLatin1String("Patient.DB") && !index.isEmpty()) {
        t.First();
        t.Next();
        QCOMPARE(t.FieldByName("PRENOM")->AsString(),
                 QStringLiteral("A")); // same name: by first name
    }
}

void TestDataSet::cursorAtEnds()
{
    m_fx->addLevel(0, "a");
    m_fx->addLevel(0, "b");
    auto t = table(Tables::ParamJeu, Indexes::NiveauExistant);
    t->Open();
    // Just opened on two rows: at the start but not at the end, and RecNo counts from 1.
    QVERIFY(t->Bof());
    QVERIFY(!t->Eof());
    QCOMPARE(t->RecNo(), 1);
    t->Next();
    QVERIFY(!t->Eof());
    t->Next();
    // Past the last row: at the end, but the last row stays readable.
    QVERIFY(t->Eof());
    QCOMPARE(t->FieldByName("NIVEAU")->AsString(), QStringLiteral("b"));
    t->Prior();
    QCOMPARE(t->FieldByName("NIVEAU")->AsString(), QStringLiteral("a"));
    QVERIFY(!t->Eof());
    // Prior from the first row sets Bof instead of moving anywhere.
    t->Prior();
    QVERIFY(t->Bof());
    // Last lands on row 2 and also reports Eof, as the earlier Next past the end did.
    t->Last();
    QVERIFY(t->Eof());
    QCOMPARE(t->RecNo(), 2);
}

void TestDataSet::emptyTable()
{
    auto t = table(Tables::Patient, Indexes::PatientExistant);
    t->Open();
    // An empty table is at both ends with RecNo 0; its fields read as null, 0 and an empty string
    // rather than throwing, but Delete is refused.
    QVERIFY(t->Bof());
    QVERIFY(t->Eof());
    QVERIFY(t->IsEmpty());
    QCOMPARE(t->RecordCount(), 0);
    QCOMPARE(t->RecNo(), 0);
    QVERIFY(t->FieldByName("PK_PAT")->IsNull());
    QCOMPARE(t->FieldByName("PK_PAT")->AsInteger(), 0);
    QCOMPARE(t->FieldByName("NOM")->AsString(), QString());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Delete());
}

void TestDataSet::filter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    // Levels are added as p2, c1, t1, p1, yet TYPE=0 yields p1 then p2, since the view follows the
    // name index.
    QTest::newRow("type 0") << "TYPE=0" << QStringList{"p1", "p2"};
    QTest::newRow("type 2, blanks") << " TYPE = 2 " << QStringList{"t1"};
    QTest::newRow("lower-case field") << "type=1" << QStringList{"c1"};
    QTest::newRow("no such type") << "TYPE=4" << QStringList{};
    QTest::newRow("negative") << "TYPE=-1" << QStringList{};
    // With no filter the order is p1, p2 (type 0), c1 (type 1), t1 (type 2): the NiveauExistant
    // index sorts by type, then by name.
    QTest::newRow("empty filter shows all, by type") << "" << QStringList{"p1", "p2", "c1", "t1"};
}

void TestDataSet::filter()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    m_fx->addLevel(0, "p2");
    m_fx->addLevel(1, "c1");
    m_fx->addLevel(2, "t1");
    m_fx->addLevel(0, "p1");
    auto t = table(Tables::ParamJeu, Indexes::NiveauExistant);
    // The filter is set before Open; switching Filtered off afterwards shows all four rows without
    // reopening.
    t->SetFilter(filter);
    t->SetFiltered(true);
    t->Open();
    QCOMPARE(column(*t, "NIVEAU"), expected);
    QCOMPARE(t->RecordCount(), expected.size());
    t->SetFiltered(false);
    QCOMPARE(t->RecordCount(), 4);
}

void TestDataSet::badFilter_data()
{
    QTest::addColumn<QString>("filter");
    // Every accepted filter in filter_data is one known field, '=', and an integer; text values,
    // unknown fields, other operators, extra clauses and quotes are all refused.
    QTest::newRow("not a number") << "TYPE=abc";
    QTest::newRow("unknown field") << "FOO=1";
    QTest::newRow("other operator") << "TYPE>1";
    QTest::newRow("statement smuggled in") << "TYPE=1 OR 1=1";
    QTest::newRow("quote") << "TYPE='1'";
}

void TestDataSet::badFilter()
{
    QFETCH(QString, filter);
    m_fx->addLevel(1, "c1");
    auto t = table(Tables::ParamJeu);
    t->SetFilter(filter);
    t->SetFiltered(true);
    // The refusal comes at Open, and the table is left closed.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Open());
    QVERIFY(!t->Active());
}

// A refused filter on an open table must not be half taken: the view, the
// current row and the filter stay as they were, so the next reload works.
void TestDataSet::badFilterLeavesOpenTableAsItWas()
{
    QFETCH(QString, filter);
    m_fx->addLevel(1, "a");
    m_fx->addLevel(1, "b");
    m_fx->addLevel(2, "t");
    auto t = table(Tables::ParamJeu, Indexes::NiveauExistant);
    t->SetFilter("TYPE=1");
    t->SetFiltered(true);
    t->Open();
    t->Next();
    // On an open table a refused filter throws at once, and the old filter, current row and view
    // stay as they were.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->SetFilter(filter));
    QCOMPARE(t->Filter(), QStringLiteral("TYPE=1"));
    QCOMPARE(t->RecNo(), 2);
    QCOMPARE(t->FieldByName("NIVEAU")->AsString(), QStringLiteral("b"));
    QCOMPARE(column(*t, "NIVEAU"), (QStringList{"a", "b"}));
    t->Refresh();
    QCOMPARE(t->RecordCount(), 2);

    // Switching a refused filter on is refused the same way.
    t->SetFiltered(false);
    // With Filtered off the bad text is taken without complaint; it is only checked when filtering
    // is switched on.
    t->SetFilter(filter);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->SetFiltered(true));
    QVERIFY(!t->Filtered());
    // Three rows: every level, since filtering stayed off.
    QCOMPARE(t->RecordCount(), 3);
    t->Refresh();
    QCOMPARE(t->RecordCount(), 3);
}

void TestDataSet::filterChangeMovesToFirst()
{
    m_fx->addLevel(1, "a");
    m_fx->addLevel(1, "b");
    auto t = table(Tables::ParamJeu, Indexes::NiveauExistant);
    t->SetFilter("TYPE=1");
    t->SetFiltered(true);
    t->Open();
    // Leaves the cursor past the last row, where the editors leave it.
    while (!t->Eof())
        t->Next();
    // The editors leave the table at its end; setting the filter again (even
    // to the same type) must bring back a current row.
    t->SetFilter("TYPE=1");
    QVERIFY(!t->Eof());
    QCOMPARE(t->FieldByName("NIVEAU")->AsString(), QStringLiteral("a"));
}

void TestDataSet::appendPostAndCancel()
{
    m_fx->addLevel(1, "b");
    auto t = table(Tables::ParamJeu, Indexes::NiveauExistant);
    t->SetFilter("TYPE=1");
    t->SetFiltered(true);
    t->Open();
    // Counts DataSetChanged from the Append onward; the check after Post only bounds it from
    // below.
    QSignalSpy changed(t.get(), &TDataSet::DataSetChanged);

    t->Append();
    QCOMPARE(t->State(), TDataSetState::Insert);
    // One stored row plus the pending one.
    QCOMPARE(t->ViewRowCount(), 2); // the grid shows the pending row
    QVERIFY(t->FieldByName("NIVEAU")->IsNull());
    t->FieldByName("NIVEAU")->SetAsString("a");
    t->FieldByName("TYPE")->SetAsInteger(1);
    t->FieldByName("PARAM")->SetAsString("5;6");
    t->Post();
    QCOMPARE(t->State(), TDataSetState::Browse);
    QVERIFY(changed.count() >= 2);
    // The posted row takes its place in the index and stays current.
    QCOMPARE(t->FieldByName("NIVEAU")->AsString(), QStringLiteral("a"));
    // "a" sorts before the existing "b", so the posted row becomes the first in the index.
    QCOMPARE(t->RecNo(), 1);
    const int key = t->FieldByName("PK_Param")->AsInteger();
    // The key is given on Post, not typed by the caller.
    QVERIFY(key > 0);
    QCOMPARE(m_fx->exec("SELECT PARAM FROM ParamJeu WHERE PK_Param = ?", {key}).toString(),
             QStringLiteral("5;6"));

    // A second append that is cancelled must leave both the view and the stored rows at two.
    t->Append();
    t->FieldByName("NIVEAU")->SetAsString("c");
    t->Cancel();
    QCOMPARE(t->State(), TDataSetState::Browse);
    QCOMPARE(t->RecordCount(), 2);
    QCOMPARE(m_fx->count("ParamJeu"), 2);
}

void TestDataSet::levelNameUniqueness_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("violation");
    // Names are unique per TYPE and compared without case: EASY clashes with Easy of the same
    // type, while another type or another name is accepted.
    QTest::newRow("same type, same name") << 1 << "Easy" << true;
    QTest::newRow("same type, other case") << 1 << "EASY" << true;
    QTest::newRow("other game, same name") << 2 << "Easy" << false;
    QTest::newRow("same type, other name") << 1 << "Easy 2" << false;
}

void TestDataSet::levelNameUniqueness()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(bool, violation);
    m_fx->addLevel(1, "Easy");
    auto t = table(Tables::ParamJeu, Indexes::NiveauExistant);
    t->Open();
    t->Append();
    t->FieldByName("TYPE")->SetAsInteger(type);
    t->FieldByName("NIVEAU")->SetAsString(name);
    // Stays None when Post succeeds, so one comparison covers both outcomes.
    int code = EngineCode::None;
    try {
        t->Post();
    } catch (const EDBEngineError& error) {
        code = error.ErrorCode();
    }
    QCOMPARE(code, violation ? EngineCode::KeyViolation : EngineCode::None);
    QCOMPARE(m_fx->count("ParamJeu"), violation ? 1 : 2);
}

void TestDataSet::keyViolationKeepsRowPending()
{
    m_fx->addLevel(3, "Easy");
    auto t = table(Tables::ParamJeu, Indexes::NiveauExistant);
    t->Open();
    t->Append();
    t->FieldByName("TYPE")->SetAsInteger(3);
    t->FieldByName("PARAM")->SetAsString("10;0;0;255");
    t->FieldByName("NIVEAU")->SetAsString("Easy");
    // Reads the error's raw code and message as well as its type.
    try {
        t->Post();
        QFAIL("a second level of the same name was stored");
    } catch (const EDBEngineError& error) {
        QCOMPARE(error.ErrorCode(), 9729);
        QCOMPARE(error.message(), QStringLiteral("Key violation."));
    }
    // Still pending with everything typed, so the name can be changed.
    QCOMPARE(t->State(), TDataSetState::Insert);
    QCOMPARE(t->FieldByName("PARAM")->AsString(), QStringLiteral("10;0;0;255"));
    t->FieldByName("NIVEAU")->SetAsString("Hard");
    t->Post();
    QCOMPARE(m_fx->count("ParamJeu", "NIVEAU = 'Hard' AND PARAM = '10;0;0;255'"), 1);
}

void TestDataSet::requiredLevelName_data()
{
    QTest::addColumn<QVariant>("name");
    // An unset name, an empty string and blanks are all treated as a missing NIVEAU.
    QTest::newRow("never set") << QVariant();
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("blanks") << QVariant(QStringLiteral("   "));
}

void TestDataSet::requiredLevelName()
{
    QFETCH(QVariant, name);
    auto t = table(Tables::ParamJeu);
    t->Open();
    t->Append();
    t->FieldByName("TYPE")->SetAsInteger(0);
    // An invalid variant means NIVEAU is never touched at all.
    if (name.isValid())
        t->FieldByName("NIVEAU")->SetValue(name);
    try {
        t->Post();
        QFAIL("a level without a name was stored");
    } catch (const EDBEngineError& error) {
        QCOMPARE(error.ErrorCode(), EngineCode::RequiredField);
        QVERIFY(error.message().contains("NIVEAU"));
    }
    // The refused row stays pending in Insert and nothing reaches the table.
    QCOMPARE(t->State(), TDataSetState::Insert);
    QCOMPARE(m_fx->count("ParamJeu"), 0);
}

void TestDataSet::fieldValueChecks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("error"); // "" accepted, "db" EDatabaseError, "convert" EConvertError
    // PARAM holds 255 characters and refuses 256 rather than cutting; NIVEAU refuses 31; TYPE
    // takes the text "2" but not "2.5", refuses 40000 as beyond 16 bits, and the key cannot be
    // set.
    QTest::newRow("PARAM of 255") << "PARAM" << QVariant(QString(255, '1')) << "";
    QTest::newRow("PARAM of 256 is refused, not cut")
        << "PARAM" << QVariant(QString(256, '1')) << "db";
    QTest::newRow("name of 31") << "NIVEAU" << QVariant(QString(31, 'x')) << "db";
    QTest::newRow("type as text") << "TYPE" << QVariant(QStringLiteral("2")) << "";
    QTest::newRow("type not a number") << "TYPE" << QVariant(QStringLiteral("2.5")) << "convert";
    QTest::newRow("type beyond 16 bits") << "TYPE" << QVariant(40000) << "db";
    QTest::newRow("key is read-only") << "PK_Param" << QVariant(5) << "db";
}

void TestDataSet::fieldValueChecks()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, error);
    auto t = table(Tables::ParamJeu);
    t->Open();
    t->Append();
    TField* f = t->FieldByName(field);
    QString raised;
    try {
        // Both error types are caught separately, so the table row can say which of the two a
        // value raised.
        f->SetValue(value);
    } catch (const EConvertError&) {
        raised = "convert";
    } catch (const EDatabaseError&) {
        raised = "db";
    }
    QCOMPARE(raised, error);
    // An accepted value reads back as the variant's text, "2" for TYPE; a refused one leaves the
    // field null, not half set.
    if (error.isEmpty())
        QCOMPARE(f->AsString(), value.toString());
    else
        QVERIFY(f->IsNull());
}

void TestDataSet::editOnEmptyTableInserts()
{
    auto t = table(Tables::ParamJeu);
    t->Open();
    // On an empty table there is no current row, so setting a field in Browse is refused, and Edit
    // falls back to Insert.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->FieldByName("NIVEAU")->SetAsString("x"));
    t->Edit();
    QCOMPARE(t->State(), TDataSetState::Insert);
}

void TestDataSet::editPostAndCancel()
{
    const int key = m_fx->addLevel(2, "Old", "1;1");
    auto t = table(Tables::ParamJeu, Indexes::NiveauExistant);
    t->Open();
    t->Edit();
    t->FieldByName("NIVEAU")->SetAsString("Changed");
    // The change is pending until Post; Cancel brings back "Old" and the stored row never changed.
    QVERIFY(t->Modified());
    t->Cancel();
    QCOMPARE(t->FieldByName("NIVEAU")->AsString(), QStringLiteral("Old"));
    QCOMPARE(m_fx->exec("SELECT NIVEAU FROM ParamJeu WHERE PK_Param = ?", {key}).toString(),
             QStringLiteral("Old"));

    t->Edit();
    t->FieldByName("PARAM")->SetAsString("9;9");
    // Only the edited field is written: PARAM becomes 9;9 while the stored NIVEAU stays Old.
    t->Post();
    QCOMPARE(t->FieldByName("PARAM")->AsString(), QStringLiteral("9;9"));
    QCOMPARE(m_fx->exec("SELECT PARAM FROM ParamJeu WHERE PK_Param = ?", {key}).toString(),
             QStringLiteral("9;9"));
    QCOMPARE(m_fx->exec("SELECT NIVEAU FROM ParamJeu WHERE PK_Param = ?", {key}).toString(),
             QStringLiteral("Old"));

    // Moving on posts a pending change, as the engine does.
    t->Edit();
    t->FieldByName("PARAM")->SetAsString("8;8");
    // First posts the pending PARAM of 8;8 before moving, leaving the table in Browse.
    t->First();
    QCOMPARE(t->State(), TDataSetState::Browse);
    QCOMPARE(m_fx->exec("SELECT PARAM FROM ParamJeu WHERE PK_Param = ?", {key}).toString(),
             QStringLiteral("8;8"));
}

void TestDataSet::deleteMovesCursor()
{
    for (const char* name : {"a", "b", "c"})
        m_fx->addLevel(0, name);
    auto t = table(Tables::ParamJeu, Indexes::NiveauExistant);
    t->Open();
    t->Next(); // on b
    t->Delete();
    QCOMPARE(t->FieldByName("NIVEAU")->AsString(),
             QStringLiteral("c")); // the next row took its place
    t->Delete();
    QCOMPARE(t->FieldByName("NIVEAU")->AsString(),
             QStringLiteral("a")); // the last one gone: previous
    QVERIFY(!t->Eof());
    t->Delete();
    // The last row gone leaves the table empty and at its end.
    QVERIFY(t->Eof());
    QVERIFY(t->IsEmpty());
    QCOMPARE(m_fx->count("ParamJeu"), 0);
}

void TestDataSet::trialKeyPerPatientAndSecond()
{
    // Patient 1 already has a trial at 10:11:12; trials are unique per patient and second, so
    // patient 2 at that second and patient 1 one second later are accepted, and patient 1 again at
    // 10:11:12 is refused.
    m_fx->addTrial(1, 1, "03/07/2026", "10:11:12");
    auto t = table(Tables::Jeu, Indexes::JeuFkPat);
    t->Open();
    auto append = [&](int patient, const char* time) {
        t->Append();
        t->FieldByName("DATE_JEU")->SetAsString("03/07/2026");
        t->FieldByName("TIME")->SetAsString(time);
        t->FieldByName("FK_PAT")->SetAsInteger(patient);
        t->FieldByName("TYPE")->SetAsInteger(1);
        t->FieldByName("NIVEAU")->SetAsString("Easy");
        t->FieldByName("SCORE")->SetAsString(
            "-1234567"); // a hula-hoop score longer than six digits
        t->Post();
    };
    append(2, "10:11:12"); // another patient at the same second
    append(1, "10:11:13");
    try {
        append(1, "10:11:12");
        QFAIL("two trials of one patient at one second");
    } catch (const EDBEngineError& error) {
        QCOMPARE(error.ErrorCode(), EngineCode::KeyViolation);
    }
    // Discards the refused row left pending by the failed Post.
    t->Cancel();
    QCOMPARE(m_fx->count("Jeu"), 3);
    // Three rows: the seeded one plus the two accepted appends, and only those two carry the
    // seven-digit score.
    QCOMPARE(m_fx->count("Jeu", "SCORE = '-1234567'"), 2);
}

void TestDataSet::masterDetail()
{
    const int anna = m_fx->addPatient("Anna");
    const int bob = m_fx->addPatient("Bob");
    m_fx->addTrial(anna, 1, "01/01/2026", "10:00:00");
    m_fx->addTrial(bob, 1, "01/01/2026", "10:00:00");
    m_fx->addTrial(bob, 2, "01/01/2026", "11:00:00");

    auto pat = table(Tables::Patient, Indexes::PatientExistant);
    TDataSource source;
    source.SetDataSet(pat.get());
    auto jeu = table(Tables::Jeu, Indexes::JeuFkPat);
    // Links the master's PK_PAT to the detail's FK_PAT, so the detail shows only the current
    // patient's trials.
    jeu->SetMasterSource(&source, "PK_PAT", "FK_PAT");
    pat->Open();
    jeu->Open();
    // The patient index puts Anna first, so the detail opens on her single trial.
    QCOMPARE(jeu->RecordCount(), 1); // Anna's

    QSignalSpy detailChanged(jeu.get(), &TDataSet::DataSetChanged);
    pat->Next();
    // One move of the master gives the detail exactly one DataSetChanged.
    QCOMPARE(detailChanged.count(), 1);
    QCOMPARE(jeu->RecordCount(), 2); // Bob's

    // The filter and the link apply together.
    jeu->SetFilter(QStringLiteral("FK_PAT=%1").arg(anna));
    jeu->SetFiltered(true);
    // The master is on Bob while the filter asks for Anna: both must hold, so nothing is shown.
    QCOMPARE(jeu->RecordCount(), 0);
    jeu->SetFilter(QStringLiteral("FK_PAT=%1").arg(bob));
    QCOMPARE(jeu->RecordCount(), 2);

    // A new detail row starts with the master's key.
    jeu->Append();
    QCOMPARE(jeu->FieldByName("FK_PAT")->AsInteger(), bob);
    jeu->Cancel();

    // The filter survives closing.
    jeu->Close();
    jeu->Open();
    // After reopening, the filter is still set and still combined with the link to Bob.
    QCOMPARE(jeu->Filter(), QStringLiteral("FK_PAT=%1").arg(bob));
    QCOMPARE(jeu->RecordCount(), 2);
}

void TestDataSet::controlsDisabled()
{
    m_fx->addLevel(0, "a");
    m_fx->addLevel(0, "b");
    auto t = table(Tables::ParamJeu, Indexes::NiveauExistant);
    TDataSource source;
    source.SetDataSet(t.get());
    t->Open();
    QSignalSpy scrolled(&source, &TDataSource::Scrolled);
    QSignalSpy changed(&source, &TDataSource::DataSetChanged);
    // While controls are disabled the source emits neither Scrolled nor DataSetChanged; enabling
    // them sends one DataSetChanged in place of all that was held back.
    t->DisableControls();
    t->Next();
    t->Delete();
    QCOMPARE(scrolled.count(), 0);
    QCOMPARE(changed.count(), 0);
    t->EnableControls();
    QCOMPARE(changed.count(), 1);
    // Deleting b left only a, so Next has nowhere to go.
    t->Next();
    QCOMPARE(scrolled.count(), 0); // already on the last row: no move
    t->First();
    QCOMPARE(scrolled.count(), 1);
}

void TestDataSet::queryParameterIsOnlyAValue()
{
    m_fx->addUser("ADMIN", "secret");
    TQuery query;
    query.SetDatabase(m_db.get());
    query.SetSQL("select PASS_WD from USERS where NOM=:NOM");
    // The quotes travel inside the bound value, so it matches no user name instead of changing the
    // statement.
    query.SetParam("NOM", "X\" or \"1\"=\"1");
    query.Open();
    QVERIFY(query.Eof());
    query.Close();
    query.SetParam("NOM", "ADMIN");
    query.Open();
    QVERIFY(!query.Eof());
    QCOMPARE(query.FieldByName("PASS_WD")->AsString(), QStringLiteral("secret"));
    // The query's rows are read-only: Edit is refused.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, query.Edit());
}

void TestDataSet::missingTableOrField_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("words");
    // The error must name what is missing: the table by its .DB name, or the dropped column.
    QTest::newRow("table dropped") << "DROP TABLE ParamJeu"
                                   << "ParamJeu.DB";
    QTest::newRow("column missing") << "ALTER TABLE ParamJeu DROP COLUMN FICHIER"
                                    << "FICHIER";
}

void TestDataSet::missingTableOrField()
{
    QFETCH(QString, statement);
    QFETCH(QString, words);
    m_db->Close();
    m_fx->exec(statement);
    auto t = table(Tables::ParamJeu);
    try {
        t->Open();
        QFAIL("opened a broken table");
    } catch (const EDBEngineError& error) {
        QVERIFY2(error.message().contains(words), qPrintable(error.message()));
    }
    QVERIFY(!t->Active());
}

VELUNOR_BOTH_BACKENDS_MAIN(TestDataSet)
#include "tst_dataset.moc"
