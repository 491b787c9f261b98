// The PARAM conventions every game's codec shares.

#include "ParamCodec.h"

#include <QtTest>

// Each slot pair below works the same way: the X_data slot adds named rows, and QtTest runs the X
// slot once per row, fetching that row's columns with QFETCH.
class TestParamCodec : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void toInteger_data();
    void toInteger();
    void writerForms();
    void readerKeepsFirstFailure();
    void shorterForm_data();
    void shorterForm();
};

// Every ";" starts a new field, so n separators always give n + 1 fields. The fields can be empty
// at the start, in the middle or at the end.
void TestParamCodec::split_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("three") << "a;b;c" << QStringList{"a", "b", "c"};
    // An empty PARAM still counts as one field. This is why the level tests report an empty row as
    // "1 fields".
    QTest::newRow("empty string is one empty field") << "" << QStringList{""};
    QTest::newRow("empty middle field kept") << "1;;3" << QStringList{"1", "", "3"};
    QTest::newRow("trailing separator gives an empty last field")
        << "1;2;" << QStringList{"1", "2", ""};
    QTest::newRow("leading separator gives an empty first field") << ";2" << QStringList{"", "2"};
}

void TestParamCodec::split()
{
    QFETCH(QString, param);
    QFETCH(QStringList, fields);
    // Join must undo Split exactly for each row, so empty fields survive a round trip in both
    // directions.
    QCOMPARE(ParamCodec::Split(param), fields);
    QCOMPARE(ParamCodec::Join(fields), param);
}

// The accepted text is an optional sign followed by ASCII decimal digits that fit a 32-bit int.
// Blanks, points, prefixes and other digit sets are refused, not trimmed or converted.
void TestParamCodec::toInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "60" << true << 60;
    QTest::newRow("leading zero kept as the number") << "05" << true << 5;
    QTest::newRow("flag yes") << "-1" << true << -1;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
    // -16777201 is 0xFF00000F read as a signed 32-bit value: 4278190095 - 4294967296.
    QTest::newRow("system colour") << "-16777201" << true << -16777201;
    QTest::newRow("beyond 32 bits") << "2147483648" << false << 0;
    QTest::newRow("below 32 bits") << "-2147483649" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("leading blank") << " 5" << false << 0;
    QTest::newRow("trailing blank") << "5 " << false << 0;
    QTest::newRow("decimal point") << "1.5" << false << 0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0661") << false << 0;
}

void TestParamCodec::toInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    // 12345 is a sentinel that no row expects, so a refused text that still wrote into the value
    // would show.
    int result = 12345;
    QCOMPARE(ParamCodec::ToInteger(text, result), ok);
    if (ok)
        QCOMPARE(result, value);
    else
        QCOMPARE(result, 12345); // a refused text leaves the value alone
}

void TestParamCodec::writerForms()
{
    // The writer takes one call per field and joins them with ";". Text goes out as given, true
    // and false as -1 and 0, and colours as their signed 32-bit value.
    const QString param = ParamCodec::Writer()
                              .text(QStringLiteral("07"))
                              .integer(-3)
                              .flag(true)
                              .flag(false)
                              .color(TColor(255))
                              .color(TColor(0xFF00000Fu))
                              .result();
    QCOMPARE(param, QStringLiteral("07;-3;-1;0;255;-16777201"));

    // Reader fields are numbered from 1, and the second argument is the field count the row must
    // have. The same field may be read both as text and as an integer, and successful reads keep
    // ok() true.
    ParamCodec::Reader reader(param, 6);
    QVERIFY(reader.ok());
    QCOMPARE(reader.text(1), QStringLiteral("07"));
    QCOMPARE(reader.integer(1), 7);
    QCOMPARE(reader.flag(3), true);
    QCOMPARE(reader.flag(4), false);
    QCOMPARE(reader.color(5), TColor(255));
    QCOMPARE(reader.color(6), TColor(0xFF00000Fu));
    QVERIFY(reader.ok());
}

void TestParamCodec::readerKeepsFirstFailure()
{
    ParamCodec::Reader reader(QStringLiteral("1;x;y"), 3);
    QCOMPARE(reader.integer(1), 1);
    // A field that is not an integer reads as 0 and records an error that names it. The later
    // failure at field 3 must not replace that first message.
    QCOMPARE(reader.integer(2), 0);
    reader.integer(3);
    QVERIFY(!reader.ok());
    QVERIFY2(reader.error().contains(QStringLiteral("field 2")), qPrintable(reader.error()));
    QVERIFY(!reader.error().contains(QStringLiteral("field 3")));

    // A wrong field count already fails at construction, before any field is read.
    ParamCodec::Reader shortRow(QStringLiteral("1;2"), 3);
    QVERIFY(!shortRow.ok());
    QVERIFY2(shortRow.error().contains(QStringLiteral("2 fields instead of 3")),
             qPrintable(shortRow.error()));
}

void TestParamCodec::shorterForm_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("hasLast");

    QTest::newRow("full form") << QStringLiteral("1;2;3;4") << true << true;
    QTest::newRow("shorter form") << QStringLiteral("1;2;3") << true << false;
    QTest::newRow("between the forms") << QStringLiteral("1;2") << false << false;
    QTest::newRow("longer than both") << QStringLiteral("1;2;3;4;5") << false << true;
    QTest::newRow("empty") << QString() << false << false;
}

// A layout with an older, shorter form reads both and nothing else; the
// single-count reader of the other layouts stays as strict as before.
void TestParamCodec::shorterForm()
{
    QFETCH(QString, param);
    QFETCH(bool, ok);
    QFETCH(bool, hasLast);

    // Given two counts, the reader accepts four or three fields. has(4) reports whether a fourth
    // field exists, even when a five-field row is refused.
    ParamCodec::Reader reader(param, 4, 3);
    QCOMPARE(reader.ok(), ok);
    QCOMPARE(reader.has(4), hasLast);
    if (!ok) {
        QVERIFY2(reader.error().contains(QStringLiteral("instead of 4 or 3")),
                 qPrintable(reader.error()));
    }
    // With a single count the reader is ok only for exactly four fields, that is, exactly three
    // separators.
    QCOMPARE(ParamCodec::Reader(param, 4).ok(), param.count(QLatin1Char(';')) == 3);
}

QTEST_GUILESS_MAIN(TestParamCodec)
#include "tst_paramcodec.moc"
