// The trials' samples: the blob of SWAY_FORMAT.md written and read back bit
// for bit, damaged blobs refused, and the Sway rows of a real database file
// appended and deleted with their trials, all or nothing.

#include "Data.h"
#include "DataFixture.h"
#include "DataSet.h"
#include "Database.h"
#include "DbError.h"
#include "Define.h"
#include "MessageCapture.h"
#include "MessageTable.h"
#include "SwayBlob.h"
#include "SwayStore.h"

#include <QtTest>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

// Lets QTest data columns hold SwayTrace and std::optional<double>.
Q_DECLARE_METATYPE(SwayTrace)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// A five-minute trial at the acquisition's period: 15,000 samples 20 ms
// apart (a read now and then a few milliseconds late), swaying around the
// plate's centre.
SwayTrace fiveMinutes()
{
    // Reserves room for all 15,000 samples up front.
    SwayTrace trace;
    trace.reserve(15000);
    for (int i = 0; i < 15000; ++i) {
        const double t = i * 0.02;
        // Times are 20·i, plus 4 ms when i % 7 is 3, so the deltas are 20, 24 or 16 ms; each fits
        // one byte. X swings 1.5 around 24. Y swings 2.0 around 24, plus a small step of up to
        // 0.1.
        trace.push_back({20 * i + (i % 7 == 3 ? 4 : 0), float(24.0 + 1.5 * std::sin(t * 1.3)),
                         float(24.0 + 2.0 * std::cos(t * 0.7) + 0.01 * (i % 11))});
    }
    return trace;
}

QByteArray blob(std::initializer_list<int> bytes)
{
    // Each int is cut to a char, so 0x80 to 0xFF give the matching byte.
    QByteArray out;
    for (int byte : bytes)
        out.append(char(byte));
    return out;
}

// The header of a version 1 blob of `count` samples.
QByteArray header(quint32 count)
{
    // Magic "SW", version 1, flags 0, then the count least significant byte first; a count of 2,
    // for example, gives 2, 0, 0, 0.
    return blob({'S', 'W', 1, 0, int(count & 0xFF), int((count >> 8) & 0xFF),
                 int((count >> 16) & 0xFF), int(count >> 24)});
}

// A sample of delta 20 ms at (1.0, 2.0).
QByteArray sample20()
{
    // One delta byte, then eight bytes for the two floats.
    return blob({20, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40});
}

// A sample after a pause of 2^28 ms: its delta takes five bytes.
QByteArray longSample()
{
    // mid(1) drops the one-byte delta, so the five delta bytes followed by the same eight float
    // bytes make a 13-byte sample.
    return blob({0x80, 0x80, 0x80, 0x80, 0x01}) + sample20().mid(1);
}

// Compares floats by their bits: 0.0 and -0.0 then differ, and 1e-45f must keep its exact bits.
// Comparing with == would treat the two zeros as equal.
bool sameBits(const SwayTrace& a, const SwayTrace& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].TimeMs != b[i].TimeMs ||
            std::bit_cast<quint32>(a[i].X) != std::bit_cast<quint32>(b[i].X) ||
            std::bit_cast<quint32>(a[i].Y) != std::bit_cast<quint32>(b[i].Y))
            return false;
    }
    return true;
}

} // namespace

// Each test gets a fresh fixture with one patient, MARTIN, and a connection opened through the
// SWAYDB alias. Trials are written through a Jeu table filtered on one patient.
class TestSwayStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateAliasRegistry(m_home); }
    void init();
    void cleanup();

    void blobRoundTrip_data();
    void blobRoundTrip();
    void readsThatAreNoPositionLeftOut_data();
    void readsThatAreNoPositionLeftOut();
    void damagedBlobRefused_data();
    void damagedBlobRefused();

    void storeAndLoadFiveMinutes();
    void trialWithoutSamplesHasNoRow();
    void keyOfRowOutsideTheView();
    void damagedRowRefused_data();
    void damagedRowRefused();
    void failedSampleInsertTakesTheTrialBack();
    void refusedTrialLeavesNoSamples();
    void deleteRemovesBoth();
    void failedDeleteKeepsBoth();
    void databaseWithoutSwayTableGetsIt();
    void scaleKeptWithTheSamples_data();
    void scaleKeptWithTheSamples();
    void swayTableOfAnEarlierVersionGetsTheScale();

private:
    // Jeu, filtered on `patient` and ordered by the JeuFkPat index, opened on m_db.
    std::unique_ptr<TTable> trials(int patient);
    // Makes the engine refuse every `event` (INSERT, DELETE) on `table` with
    // `text`, as a full disk or a lock would; allow() lifts it.
    void refuse(const QString& event, const QString& table, const char* text) const
    {
        if (m_fx->onServer()) {
            m_fx->exec(QStringLiteral("CREATE OR REPLACE FUNCTION refused() RETURNS trigger "
                                      "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION '%1'; END $$")
                           .arg(QLatin1String(text)));
            m_fx->exec(QStringLiteral("CREATE TRIGGER refused BEFORE %1 ON %2 FOR EACH ROW "
                                      "EXECUTE FUNCTION refused()")
                           .arg(event, table));
        } else {
            m_fx->exec(QStringLiteral("CREATE TRIGGER refused BEFORE %1 ON %2 "
                                      "BEGIN SELECT RAISE(ABORT, '%3'); END")
                           .arg(event, table, QLatin1String(text)));
        }
    }
    void allow(const QString& table) const
    {
        // On PostgreSQL a trigger is dropped on its table, so the table's name is needed; SQLite
        // drops it by name alone.
        m_fx->exec(m_fx->onServer() ? QStringLiteral("DROP TRIGGER refused ON ") + table
                                    : QStringLiteral("DROP TRIGGER refused"));
    }
    // Appends a trial of `patient` at `time` through `table` with its samples,
    // recorded in `cmPerUnit`.
    int append(TTable& table, int patient, const QString& time, const SwayTrace& trace,
               std::optional<double> cmPerUnit = 0.0);

    // Holds the private alias registry for every test of the class.
    QTemporaryDir m_home;
    std::unique_ptr<DataFixture> m_fx;
    std::unique_ptr<TDatabase> m_db;
    // The key of MARTIN, the patient most trials belong to.
    int m_patient = 0;
};

void TestSwayStore::init()
{
    m_fx = std::make_unique<DataFixture>();
    m_patient = m_fx->addPatient(QStringLiteral("MARTIN"));
    // The alias must exist before the connection opens through it.
    m_fx->registerAlias(QStringLiteral("SWAYDB"));
    m_db = std::make_unique<TDatabase>();
    m_db->SetAliasName(QStringLiteral("SWAYDB"));
    m_db->Open();
}

void TestSwayStore::cleanup()
{
    // The connection is closed before the fixture that holds its database goes away.
    m_db.reset();
    m_fx.reset();
}

std::unique_ptr<TTable> TestSwayStore::trials(int patient)
{
    auto table = std::make_unique<TTable>();
    table->SetDatabase(m_db.get());
    // Tables::Jeu and Indexes::JeuFkPat give the names the engine uses.
    table->SetTableName(QLatin1String(Tables::Jeu));
    table->SetIndexName(QLatin1String(Indexes::JeuFkPat));
    table->SetFilter(QStringLiteral("FK_PAT=%1").arg(patient));
    // SetFiltered(true) applies the filter set just above, so only this patient's trials are
    // shown.
    table->SetFiltered(true);
    table->Open();
    return table;
}

int TestSwayStore::append(TTable& table, int patient, const QString& time, const SwayTrace& trace,
                          std::optional<double> cmPerUnit)
{
    // Append puts the table in insert state; the fields below fill the new row.
    table.Append();
    table.FieldByName(QStringLiteral("DATE_JEU"))->SetAsString(QStringLiteral("03/05/2024"));
    // Trials of one patient need different times, because IDJeu is a unique index (see
    // refusedTrialLeavesNoSamples).
    table.FieldByName(QStringLiteral("TIME"))->SetAsString(time);
    table.FieldByName(QStringLiteral("FK_PAT"))->SetAsInteger(patient);
    table.FieldByName(QStringLiteral("TYPE"))->SetAsInteger(1);
    table.FieldByName(QStringLiteral("NIVEAU"))->SetAsString(QStringLiteral("Front 3"));
    table.FieldByName(QStringLiteral("SCORE"))->SetAsString(QStringLiteral("12"));
    // Posts the row and its samples together and returns the trial's key.
    return PostTrialWithSway(table, trace, cmPerUnit);
}

void TestSwayStore::blobRoundTrip_data()
{
    QTest::addColumn<SwayTrace>("trace");
    QTest::addColumn<int>("size");
    // An empty trace still gets the full 8-byte header.
    QTest::newRow("no sample") << SwayTrace{} << 8;
    // The first sample's delta is measured from 0, so time 0 gives a one-byte delta.
    QTest::newRow("one sample at 0 ms") << SwayTrace{{0, 24.5f, 23.25f}} << 8 + 9;
    QTest::newRow("five minutes: one byte a delta") << fiveMinutes() << 8 + 15000 * 9;
    // 127 fits one byte, 128 takes two; a pause of a minute three.
    QTest::newRow("deltas at the byte limits")
        << SwayTrace{{127, 1, 1}, {255, 2, 2}, {60255, 3, 3}} << 8 + 9 + 10 + 11;
    // The first delta, 40, takes one byte. The expected size gives each of the other four deltas
    // five bytes (13 per sample); these are deltas that go back in time or span the whole int32
    // range.
    QTest::newRow("times going back and negative")
        << SwayTrace{{40, 1, 1},
                     {20, 1, 1},
                     {-5, 1, 1},
                     {std::numeric_limits<std::int32_t>::min(), 0, 0},
                     {std::numeric_limits<std::int32_t>::max(), 0, 0}}
        << 8 + 9 + 13 + 13 + 13 + 13;
    // Both deltas are 20, one byte each, so the extreme floats change nothing in the size.
    QTest::newRow("extreme positions, kept bit for bit")
        << SwayTrace{{20, -0.0f, 1e-45f}, {40, -3.4e38f, std::numeric_limits<float>::max()}}
        << 8 + 18;
}

void TestSwayStore::blobRoundTrip()
{
    QFETCH(SwayTrace, trace);
    QFETCH(int, size);
    const QByteArray encoded = EncodeSwaySamples(trace);
    QCOMPARE(encoded.size(), size);
    // The magic and the version come first, whatever the trace.
    QCOMPARE(encoded.left(4), blob({'S', 'W', 1, 0}));
    // Prefilled so that the check shows decoding replaces the list instead of appending to it.
    SwayTrace decoded{{1, 1, 1}}; // whatever it held is replaced
    // On success the error text must not be touched.
    QString error = QStringLiteral("untouched");
    QVERIFY(DecodeSwaySamples(encoded, decoded, &error));
    QVERIFY(sameBits(decoded, trace));
    QCOMPARE(error, QStringLiteral("untouched"));
    // Encoding the decoded samples gives the same bytes, so encoding depends only on the samples.
    QCOMPARE(EncodeSwaySamples(decoded), encoded);
}

void TestSwayStore::readsThatAreNoPositionLeftOut_data()
{
    QTest::addColumn<SwayTrace>("trace");
    QTest::addColumn<SwayTrace>("kept");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("NaN X in the middle")
        << SwayTrace{{20, 1, 2}, {40, nan, 2}, {60, 3, 4}} << SwayTrace{{20, 1, 2}, {60, 3, 4}};
    QTest::newRow("infinite Y first") << SwayTrace{{20, 1, inf}, {40, 5, 6}}
                                      << SwayTrace{{40, 5, 6}};
    QTest::newRow("minus infinity last") << SwayTrace{{20, 1, 2}, {40, -inf, 0}}
                                         << SwayTrace{{20, 1, 2}};
    // A NaN of another payload and sign is no more a position.
    QTest::newRow("negative signalling NaN")
        << SwayTrace{{20, -std::numeric_limits<float>::signaling_NaN(), 1}, {1000, 7, 8}}
        << SwayTrace{{1000, 7, 8}};
    // When nothing is kept, the result equals an empty trace: the header alone.
    QTest::newRow("none is a position") << SwayTrace{{20, nan, nan}, {40, inf, -inf}}
                                        << SwayTrace{};
}

void TestSwayStore::readsThatAreNoPositionLeftOut()
{
    QFETCH(SwayTrace, trace);
    QFETCH(SwayTrace, kept);
    // 99 is overwritten with the number actually written; a count left unset would show.
    std::uint32_t written = 99;
    const QByteArray encoded = EncodeSwaySamples(trace, &written);
    QCOMPARE(qsizetype(written), qsizetype(kept.size()));
    // The result equals the encoding of the kept samples alone, so a dropped sample leaves no
    // trace, not even in the following sample's delta.
    QCOMPARE(encoded, EncodeSwaySamples(kept));
    SwayTrace decoded;
    QString error;
    QVERIFY2(DecodeSwaySamples(encoded, decoded, &error), qPrintable(error));
    QVERIFY(sameBits(decoded, kept));

    // Stored with its trial: the row counts what it holds, and a trial
    // without a position has no samples, as one the plate sent nothing for.
    auto table = trials(m_patient);
    const int key = append(*table, m_patient, QStringLiteral("14:07:09"), trace);
    QCOMPARE(m_fx->count(QStringLiteral("Jeu"), QStringLiteral("PK_JEU=%1").arg(key)), 1);
    // A trial whose samples were all dropped has no Sway row at all.
    QCOMPARE(HasSway(*m_db, key), !kept.empty());
    if (!kept.empty())
        QCOMPARE(m_fx->exec(QStringLiteral("SELECT NB FROM Sway WHERE FK_JEU = ?"), {key}).toInt(),
                 int(kept.size()));
    QVERIFY(sameBits(LoadSway(*m_db, key), kept));
}

void TestSwayStore::damagedBlobRefused_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("reason");
    const QString notSamples = Msg::tr(Msg::SwayNotSamples);
    // Anything shorter than a header is SwayNotSamples.
    QTest::newRow("empty") << QByteArray() << notSamples;
    // Seven bytes, one short of a header.
    QTest::newRow("header cut short") << header(1).left(7) << notSamples;
    QTest::newRow("another magic") << blob({'S', 'X', 1, 0, 0, 0, 0, 0}) << notSamples;
    // The message gives the version and then the flags byte.
    QTest::newRow("version 2") << blob({'S', 'W', 2, 0, 0, 0, 0, 0})
                               << Msg::tr(Msg::SwayUnknownVersion).arg(2).arg(0);
    QTest::newRow("a flag set") << blob({'S', 'W', 1, 4, 0, 0, 0, 0})
                                << Msg::tr(Msg::SwayUnknownVersion).arg(1).arg(4);
    // Four thousand million samples announced in 17 bytes: refused before
    // anything is reserved for them.
    QTest::newRow("count beyond the length")
        << header(0xFFFFFFFFu) + sample20() << Msg::tr(Msg::SwayTruncated).arg(2).arg(4294967295u);
    QTest::newRow("ends inside the floats of the second sample")
        << header(2) + longSample() + sample20().left(5)
        << Msg::tr(Msg::SwayTruncated).arg(2).arg(2);
    // After two 13-byte samples, the third ends on a delta byte that announces another, which
    // never comes.
    QTest::newRow("ends inside a delta") << header(3) + longSample() + longSample() + blob({0x80})
                                         << Msg::tr(Msg::SwayTruncated).arg(3).arg(3);
    QTest::newRow("delta of more than five bytes")
        << header(1) + blob({0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80})
        << Msg::tr(Msg::SwayBadTime).arg(1);
    QTest::newRow("delta beyond 32 bits")
        << header(1) + blob({0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 0, 0, 0, 0, 0, 0, 0, 0})
        << Msg::tr(Msg::SwayBadTime).arg(1);
    QTest::newRow("delta not in its shortest form")
        << header(1) + blob({0x94, 0x00, 0, 0, 0, 0, 0, 0, 0, 0})
        << Msg::tr(Msg::SwayBadTime).arg(1);
    // The floats of sample20() with X or Y changed to what is no position.
    QTest::newRow("NaN X") << header(1) + blob({20, 0x00, 0x00, 0xC0, 0x7F, 0x00, 0x00, 0x00, 0x40})
                           << Msg::tr(Msg::SwayNotPosition).arg(1);
    QTest::newRow("NaN Y with a payload, second sample")
        << header(2) + sample20() + blob({20, 0x00, 0x00, 0x80, 0x3F, 0x01, 0x00, 0x80, 0xFF})
        << Msg::tr(Msg::SwayNotPosition).arg(2);
    QTest::newRow("infinite X")
        << header(1) + blob({20, 0x00, 0x00, 0x80, 0x7F, 0x00, 0x00, 0x00, 0x40})
        << Msg::tr(Msg::SwayNotPosition).arg(1);
    QTest::newRow("minus infinity Y, after a long pause")
        << header(2) + longSample() + blob({20, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0xFF})
        << Msg::tr(Msg::SwayNotPosition).arg(2);
    QTest::newRow("bytes after the last sample")
        << header(1) + sample20() + blob({0}) << Msg::tr(Msg::SwayTrailingBytes).arg(1);
    QTest::newRow("count below the samples held")
        << header(1) + sample20() + sample20() << Msg::tr(Msg::SwayTrailingBytes).arg(9);
}

void TestSwayStore::damagedBlobRefused()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, reason);
    // A copy of exactly the blob's bytes, so that a read past its end is
    // one the address sanitizer sees.
    const std::unique_ptr<char[]> exact(new char[std::max<qsizetype>(data.size(), 1)]);
    std::memcpy(exact.get(), data.constData(), size_t(data.size()));
    // Prefilled so that the check below shows a failed decode leaves the trace empty.
    SwayTrace trace{{1, 1, 1}};
    QString error;
    // The view spans exactly the copied bytes, with nothing readable beyond them.
    QVERIFY(!DecodeSwaySamples(QByteArrayView(exact.get(), data.size()), trace, &error));
    QVERIFY(trace.empty());
    QCOMPARE(error, reason);
}

void TestSwayStore::storeAndLoadFiveMinutes()
{
    const SwayTrace trace = fiveMinutes();
    auto table = trials(m_patient);
    const int key = append(*table, m_patient, QStringLiteral("14:07:09"), trace);

    // Keys are positive.
    QVERIFY(key > 0);
    // After the post, the cursor stands on the new row.
    QCOMPARE(table->FieldByName(QStringLiteral("PK_JEU"))->AsInteger(), key);
    QCOMPARE(m_fx->count(QStringLiteral("Jeu")), 1);
    QCOMPARE(m_fx->exec(QStringLiteral("SELECT NB FROM Sway WHERE FK_JEU = ?"), {key}).toInt(),
             15000);
    // The post's transaction is closed, whether it committed or rolled back.
    QVERIFY(!m_db->InTransaction());
    QVERIFY(HasSway(*m_db, key));
    QVERIFY(sameBits(LoadSway(*m_db, key), trace));
    // Another connection, as the next start of the program, reads the same.
    TDatabase other;
    other.SetAliasName(QStringLiteral("SWAYDB"));
    other.Open();
    QVERIFY(sameBits(LoadSway(other, key), trace));
}

void TestSwayStore::trialWithoutSamplesHasNoRow()
{
    auto table = trials(m_patient);
    // An empty trace posts the trial but writes no Sway row.
    const int key = append(*table, m_patient, QStringLiteral("14:07:09"), {});
    QCOMPARE(m_fx->count(QStringLiteral("Jeu"), QStringLiteral("PK_JEU=%1").arg(key)), 1);
    QCOMPARE(m_fx->count(QStringLiteral("Sway")), 0);
    QVERIFY(!HasSway(*m_db, key));
    QVERIFY(LoadSway(*m_db, key).empty());
}

void TestSwayStore::keyOfRowOutsideTheView()
{
    // The table shows another patient's trials, as when the patient table
    // moved on while a game ran: the posted row is not in the view, and the
    // cursor stands on another trial after the post.
    const int other = m_fx->addPatient(QStringLiteral("DURAND"));
    const int shown =
        m_fx->addTrial(other, 1, QStringLiteral("01/02/2024"), QStringLiteral("10:00:00"));
    // The view is filtered on DURAND, while the new trial belongs to MARTIN.
    auto table = trials(other);
    const SwayTrace trace{{0, 1, 2}, {20, 3, 4}};
    const int key = append(*table, m_patient, QStringLiteral("14:07:09"), trace);

    // The key returned is the posted row's, not the one the cursor stands on.
    QVERIFY(key != shown);
    QCOMPARE(m_fx->exec(QStringLiteral("SELECT FK_PAT FROM Jeu WHERE PK_JEU = ?"), {key}).toInt(),
             m_patient);
    QVERIFY(sameBits(LoadSway(*m_db, key), trace));
    // The trial shown in the view gets no samples.
    QVERIFY(!HasSway(*m_db, shown));
}

void TestSwayStore::damagedRowRefused_data()
{
    QTest::addColumn<int>("nb");
    QTest::addColumn<QByteArray>("samples");
    QTest::addColumn<QString>("reason");
    // 8 + 9 + 3 bytes: the second sample breaks off.
    QTest::newRow("truncated blob") << 2 << header(2) + sample20() + sample20().left(3)
                                    << Msg::tr(Msg::SwayTruncated).arg(2).arg(2);
    // A blob holding one sample in a row that says 3. The message gives the blob's count, then the
    // row's.
    QTest::newRow("count of the row differs")
        << 3 << header(1) + sample20() << Msg::tr(Msg::SwayCountMismatch).arg(1).arg(3);
    // An empty blob in the row.
    QTest::newRow("no blob at all") << 0 << QByteArray("") << Msg::tr(Msg::SwayNotSamples);
}

void TestSwayStore::damagedRowRefused()
{
    QFETCH(int, nb);
    QFETCH(QByteArray, samples);
    QFETCH(QString, reason);
    const int key =
        m_fx->addTrial(m_patient, 1, QStringLiteral("03/05/2024"), QStringLiteral("14:07:09"));
    // Written directly, bypassing the encoder, so the row holds the damage as given.
    m_fx->exec(QStringLiteral("INSERT INTO Sway (FK_JEU, NB, SAMPLES) VALUES (?, ?, ?)"),
               {key, nb, samples});
    try {
        LoadSway(*m_db, key);
        QFAIL("damaged samples were read");
    } catch (const EDBEngineError& error) {
        // SwayDamaged carries the trial's key and the blob-level reason.
        QCOMPARE(error.message(), Msg::tr(Msg::SwayDamaged).arg(key).arg(reason));
    }
    // HasSway only checks that the row exists; a damaged row still counts.
    QVERIFY(HasSway(*m_db, key));
}

void TestSwayStore::failedSampleInsertTakesTheTrialBack()
{
    // The disk is full, say, when the samples are written after the row.
    refuse(QStringLiteral("INSERT"), QStringLiteral("Sway"), "database or disk is full");
    const int before =
        m_fx->addTrial(m_patient, 1, QStringLiteral("01/02/2024"), QStringLiteral("10:00:00"));
    auto table = trials(m_patient);
    // The error reaches the caller, and the Jeu row is taken back with the samples.
    QVERIFY_THROWS_EXCEPTION(EDBEngineError,
                             append(*table, m_patient, QStringLiteral("14:07:09"), fiveMinutes()));

    QCOMPARE(m_fx->count(QStringLiteral("Jeu")), 1);
    QCOMPARE(m_fx->count(QStringLiteral("Sway")), 0);
    // The failed post leaves no transaction open.
    QVERIFY(!m_db->InTransaction());
    // The table no longer shows the row that was taken back.
    QCOMPARE(table->State(), TDataSetState::Browse);
    QCOMPARE(table->RecordCount(), 1);
    QCOMPARE(table->FieldByName(QStringLiteral("PK_JEU"))->AsInteger(), before);

    // Once the disk has room the same trial is stored whole.
    allow(QStringLiteral("Sway"));
    const int key = append(*table, m_patient, QStringLiteral("14:07:09"), fiveMinutes());
    QCOMPARE(m_fx->count(QStringLiteral("Jeu")), 2);
    QCOMPARE(LoadSway(*m_db, key).size(), size_t(15000));
}

void TestSwayStore::refusedTrialLeavesNoSamples()
{
    // A trial of this patient at the same second breaks the unique index
    // IDJeu; at the day's last second there is no later one to move to:
    // the row is refused, and no samples are stored for it.
    m_fx->addTrial(m_patient, 1, QStringLiteral("03/05/2024"), QStringLiteral("23:59:59"));
    auto table = trials(m_patient);
    try {
        append(*table, m_patient, QStringLiteral("23:59:59"), fiveMinutes());
        QFAIL("the row was stored");
    } catch (const EDBEngineError& error) {
        // The unique index violation comes out as EngineCode::KeyViolation.
        QCOMPARE(error.ErrorCode(), EngineCode::KeyViolation);
    }
    // The table stays in insert state with the refused row, so the caller can change it or cancel.
    QCOMPARE(table->State(), TDataSetState::Insert);
    QVERIFY(!m_db->InTransaction());
    // Cancel discards the refused row from the table; nothing of it was stored.
    table->Cancel();
    QCOMPARE(m_fx->count(QStringLiteral("Jeu")), 1);
    QCOMPARE(m_fx->count(QStringLiteral("Sway")), 0);
}

void TestSwayStore::deleteRemovesBoth()
{
    auto table = trials(m_patient);
    const int first = append(*table, m_patient, QStringLiteral("10:00:00"), {{0, 1, 1}});
    const int second = append(*table, m_patient, QStringLiteral("11:00:00"), {{0, 2, 2}});
    // Moves the cursor to the first trial; DeleteTrialWithSway deletes the row under the cursor.
    QVERIFY(table->Locate(QStringLiteral("PK_JEU"), first));
    DeleteTrialWithSway(*table);

    QCOMPARE(m_fx->count(QStringLiteral("Jeu")), 1);
    // The remaining Sway row is the second trial's.
    QCOMPARE(m_fx->count(QStringLiteral("Sway")), 1);
    QVERIFY(!HasSway(*m_db, first));
    QCOMPARE(LoadSway(*m_db, second), (SwayTrace{{0, 2, 2}}));
    QCOMPARE(table->RecordCount(), 1);
    QVERIFY(!m_db->InTransaction());
}

void TestSwayStore::failedDeleteKeepsBoth()
{
    auto table = trials(m_patient);
    const int key = append(*table, m_patient, QStringLiteral("10:00:00"), {{0, 1, 1}});
    // The Sway row is deleted together with the trial, so refusing the Jeu delete must take the
    // Sway delete back too.
    refuse(QStringLiteral("DELETE"), QStringLiteral("Jeu"), "locked");
    QVERIFY_THROWS_EXCEPTION(EDBEngineError, DeleteTrialWithSway(*table));
    QCOMPARE(m_fx->count(QStringLiteral("Jeu")), 1);
    // The samples are still readable, so the Sway row was not deleted, or its delete was rolled
    // back.
    QCOMPARE(LoadSway(*m_db, key), (SwayTrace{{0, 1, 1}}));
    QVERIFY(!m_db->InTransaction());
}

void TestSwayStore::databaseWithoutSwayTableGetsIt()
{
    // The database as the previous version of the program left it, with a
    // trial already stored.
    m_db.reset();
    m_fx->exec(QStringLiteral("DROP TABLE Sway"));
    const int old =
        m_fx->addTrial(m_patient, 1, QStringLiteral("01/02/2024"), QStringLiteral("10:00:00"));
    DefineReset();
    ExePath = m_fx->inst.path() + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String("Config/");
    AliasName = QStringLiteral("QXDATA");
    // A local workstation creates its alias itself; on the server, the registered alias is used
    // instead.
    CreateAlias = !m_fx->onServer();
    m_fx->makeWorkstation();
    // The plate's name the program reads at start.
    m_fx->inst.write("Steplink.ini", "[Plate]\r\nName=PLT2020A\r\n");
    // Opens the log that the data module writes to; the checks below read it back.
    LogStart();

    // Two starts of the program: the first creates the table and stores a trial; the second finds
    // both there.
    for (const bool first : {true, false}) {
        MessageCapture messages;
        {
            TF_Data data;
            QVERIFY(!data.EndRequested());
            QCOMPARE(messages.texts(), QStringList());
            QVERIFY(data.DB->TableExists(QStringLiteral("Sway")));
            QVERIFY(!HasSway(*data.DB, old));
            if (first) {
                data.tJeu->Open();
                append(*data.tJeu, m_patient, QStringLiteral("14:07:09"), {{0, 5, 6}});
                data.tJeu->Close();
            }
        }
        const QStringList log =
            QString::fromUtf8(m_fx->inst.read("_mirado.log")).split(QStringLiteral("\r\n"));
        // The log holds the line once after both starts: the second start did not create the table
        // again.
        QCOMPARE(log.count(QStringLiteral("sway table created")), 1);
    }
    // The column set is the schema's, with the trial's key as primary key.
    QCOMPARE(m_fx->count(QStringLiteral("Sway")), 1);
    if (m_fx->onServer()) {
        // The server folds unquoted names to lower case, so the catalogue is queried with
        // lower-case names.
        QCOMPARE(m_fx->column(QStringLiteral(
                     "SELECT k.column_name FROM information_schema.table_constraints c "
                     "JOIN information_schema.key_column_usage k USING (constraint_name) "
                     "WHERE c.table_name = 'sway' AND c.constraint_type = 'PRIMARY KEY'")),
                 QVariantList{QStringLiteral("fk_jeu")});
        QCOMPARE(m_fx->column(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                             "WHERE table_name = 'sway' ORDER BY column_name")),
                 (QVariantList{QStringLiteral("cm_per_unit"), QStringLiteral("fk_jeu"),
                               QStringLiteral("nb"), QStringLiteral("samples")}));
    } else {
        // Four matching columns: FK_JEU as the primary key, and the three others outside it.
        QCOMPARE(m_fx->exec(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('Sway') "
                                           "WHERE (name = 'FK_JEU' AND pk = 1) OR "
                                           "(name IN ('NB', 'SAMPLES', 'CM_PER_UNIT') AND pk = 0)"))
                     .toInt(),
                 4);
    }
}

void TestSwayStore::scaleKeptWithTheSamples_data()
{
    QTest::addColumn<std::optional<double>>("recorded");
    QTest::addColumn<std::optional<double>>("read");
    QTest::newRow("centimetres") << std::optional<double>(0.25) << std::optional<double>(0.25);
    QTest::newRow("sensor units") << std::optional<double>(0.0) << std::optional<double>(0.0);
    // Anything but a positive number is no scale: sensor units.
    QTest::newRow("negative") << std::optional<double>(-1.0) << std::optional<double>(0.0);
    QTest::newRow("NaN") << std::optional<double>(std::numeric_limits<double>::quiet_NaN())
                         << std::optional<double>(0.0);
    QTest::newRow("infinite") << std::optional<double>(std::numeric_limits<double>::infinity())
                              << std::optional<double>(0.0);
    // A queued trial of an earlier version: none kept, none read.
    QTest::newRow("none") << std::optional<double>() << std::optional<double>();
}

void TestSwayStore::scaleKeptWithTheSamples()
{
    QFETCH(std::optional<double>, recorded);
    QFETCH(std::optional<double>, read);
    auto table = trials(m_patient);
    const int key = append(*table, m_patient, QStringLiteral("14:07:09"), {{0, 1, 2}}, recorded);
    // Prefilled so that the check shows LoadSway replaces the value.
    std::optional<double> scale = 99.0;
    QCOMPARE(LoadSway(*m_db, key, &scale).size(), std::size_t(1));
    QCOMPARE(scale, read);
    // A trial without samples has no scale either.
    const int without = append(*table, m_patient, QStringLiteral("14:08:09"), {}, 0.5);
    scale = 99.0;
    QVERIFY(LoadSway(*m_db, without, &scale).empty());
    QCOMPARE(scale, std::optional<double>());
}

void TestSwayStore::swayTableOfAnEarlierVersionGetsTheScale()
{
    // The samples table as the previous version left it, with a trial's
    // samples in it.
    m_db.reset();
    const int old =
        m_fx->addTrial(m_patient, 1, QStringLiteral("01/02/2024"), QStringLiteral("10:00:00"));
    const SwayTrace oldTrace{{0, 24, 23}, {20, 25, 22}};
    m_fx->exec(QStringLiteral("DROP TABLE Sway"));
    // The earlier schema: the same table, without the CM_PER_UNIT column.
    m_fx->exec(QStringLiteral("CREATE TABLE Sway (FK_JEU INTEGER NOT NULL, NB INTEGER NOT NULL, "
                              "SAMPLES %1 NOT NULL, PRIMARY KEY (FK_JEU))")
                   .arg(m_fx->onServer() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")));
    // NB of 2 matches the two samples encoded.
    m_fx->exec(QStringLiteral("INSERT INTO Sway (FK_JEU, NB, SAMPLES) VALUES (?, ?, ?)"),
               {old, 2, EncodeSwaySamples(oldTrace)});
    DefineReset();
    ExePath = m_fx->inst.path() + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String("Config/");
    AliasName = QStringLiteral("QXDATA");
    CreateAlias = !m_fx->onServer();
    m_fx->makeWorkstation();
    m_fx->inst.write("Steplink.ini", "[Plate]\r\nName=PLT2020A\r\n");
    LogStart();

    for (const bool first : {true, false}) {
        MessageCapture messages;
        {
            TF_Data data;
            QVERIFY(!data.EndRequested());
            QCOMPARE(messages.texts(), QStringList());
            // The earlier trial's samples as they were, without a scale.
            std::optional<double> scale = 99.0;
            // The old row keeps its samples; its new column holds no scale, read as an empty
            // optional.
            QVERIFY(sameBits(LoadSway(*data.DB, old, &scale), oldTrace));
            QCOMPARE(scale, std::optional<double>());
            if (first) {
                data.tJeu->Open();
                const int key =
                    append(*data.tJeu, m_patient, QStringLiteral("14:07:09"), {{0, 5, 6}}, 0.5);
                data.tJeu->Close();
                // The new trial's scale of 0.5 is kept in the added column.
                QVERIFY(sameBits(LoadSway(*data.DB, key, &scale), {{0, 5, 6}}));
                QCOMPARE(scale, std::optional<double>(0.5));
            }
        }
        const QStringList log =
            QString::fromUtf8(m_fx->inst.read("_mirado.log")).split(QStringLiteral("\r\n"));
        // Once across both starts: the second start finds the column already there.
        QCOMPARE(log.count(QStringLiteral("sway table given the column CM_PER_UNIT")), 1);
    }
    // The old trial's row and the new trial's row.
    QCOMPARE(m_fx->count(QStringLiteral("Sway")), 2);
}

VELUNOR_BOTH_BACKENDS_MAIN(TestSwayStore)
#include "tst_swaystore.moc"
