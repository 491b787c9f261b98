// The Argon2id hashes of the users' passwords, the reader that checks a
// stored hash string before the library sees it, and the rule every new
// password must pass.

#include "AppError.h"
#include "MessageTable.h"
#include "Password.h"
#include "PasswordHash.h"

#include <QtTest>

// Qt Test fixture: each private slot is a test function, and each slot ending in _data fills the
// table that its namesake reads through QFETCH, running it once per row.
class TestPasswordHash : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void saltedAnew();
    void refusedStoredStrings_data();
    void refusedStoredStrings();
    void readsWhatTheLibraryWrites();
    void newPassword_data();
    void newPassword();
    void markerNeverMatchesALegacyPassword();
};

// Each row pairs a password with a near miss that must not verify: one character off, another
// case, the empty string, a prefix, and a 40-character password against its 39-character prefix.
void TestPasswordHash::roundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("other");
    QTest::newRow("letters and digits") << "Secret42" << "Secret43";
    QTest::newRow("case counts") << "abc" << "ABC";
    QTest::newRow("one character") << "a" << "";
    QTest::newRow("prefix is not enough") << "balance1" << "balance";
    QTest::newRow("beyond the legacy width")
        << QString(40, QLatin1Char('x')) << QString(39, QLatin1Char('x'));
}

void TestPasswordHash::roundTrip()
{
    QFETCH(QString, password);
    QFETCH(QString, other);
    // The stored text must carry the argon2id version 19 head, read back through the same reader
    // that guards stored strings, and verify only with the exact password.
    const QString stored = HashPassword(password);
    QVERIFY(stored.startsWith("$argon2id$v=19$"));
    // Not kept in the clear (a short one may show up in base64 by chance).
    if (password.size() > 3)
        QVERIFY(!stored.contains(password));
    QVERIFY(ReadStoredPasswordHash(stored.toLatin1()));
    QVERIFY(VerifyPasswordHash(stored, password));
    QVERIFY(!VerifyPasswordHash(stored, other));
}

void TestPasswordHash::saltedAnew()
{
    // Two hashes of one password differ because each draws its own 16-byte salt, and the later one
    // still verifies.
    const QString first = HashPassword("same1");
    const QString second = HashPassword("same1");
    QVERIFY(first != second);
    QCOMPARE(ReadStoredPasswordHash(first.toLatin1())->salt.size(), 16);
    QVERIFY(ReadStoredPasswordHash(first.toLatin1())->salt !=
            ReadStoredPasswordHash(second.toLatin1())->salt);
    QVERIFY(VerifyPasswordHash(second, "same1"));
}

void TestPasswordHash::refusedStoredStrings_data()
{
    // A good string, then changes to it that must be refused without the
    // library ever running on them.
    const QByteArray salt = "c29tZXNhbHRzb21lc2FsdA";               // 16 bytes
    const QByteArray hash = "aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g"; // 32 bytes
    // Builds head$costs$salt$hash around one fixed salt and hash, so each row below changes a
    // single field of an accepted string.
    const auto make = [&](const QByteArray& head, const QByteArray& costs) {
        return head + "$" + costs + "$" + salt + "$" + hash;
    };
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("read");
    // The costs read as m=65536,t=2,p=1, the same ones readsWhatTheLibraryWrites finds in a fresh
    // hash.
    QTest::newRow("as written") << make("$argon2id$v=19", "m=65536,t=2,p=1") << true;
    // Together these rows bound the costs: 262144 KiB and ten passes are read, while 4194304 KiB,
    // a value past 32 bits, 5000 passes, zero passes and four lanes are refused.
    QTest::newRow("largest cost") << make("$argon2id$v=19", "m=262144,t=10,p=1") << true;
    QTest::newRow("memory of gigabytes")
        << make("$argon2id$v=19", "m=4194304,t=2,p=1") << false;
    QTest::newRow("memory beyond 32 bits")
        << make("$argon2id$v=19", "m=99999999999,t=2,p=1") << false;
    QTest::newRow("minutes of passes") << make("$argon2id$v=19", "m=65536,t=5000,p=1") << false;
    QTest::newRow("no pass") << make("$argon2id$v=19", "m=65536,t=0,p=1") << false;
    QTest::newRow("lanes") << make("$argon2id$v=19", "m=65536,t=2,p=4") << false;
    // Costs must be plain decimal in the order m, t, p with all three present, so a leading zero,
    // a plus sign, a reordering or a missing p each refuse the string.
    QTest::newRow("leading zero") << make("$argon2id$v=19", "m=065536,t=2,p=1") << false;
    QTest::newRow("sign") << make("$argon2id$v=19", "m=+65536,t=2,p=1") << false;
    QTest::newRow("costs reordered") << make("$argon2id$v=19", "t=2,m=65536,p=1") << false;
    QTest::newRow("cost missing") << make("$argon2id$v=19", "m=65536,t=2") << false;
    // Only argon2id at version 19 is read, whatever the rest holds.
    QTest::newRow("other version") << make("$argon2id$v=16", "m=65536,t=2,p=1") << false;
    QTest::newRow("argon2i") << make("$argon2i$v=19", "m=65536,t=2,p=1") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("legacy marker") << QByteArray(LegacyPasswordMarker) << false;
    QTest::newRow("salt too short")
        << QByteArray("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$") + hash << false;
    // Base64 padding after the hash, a character outside base64, an extra trailing field and a
    // 90-character hash all refuse the string.
    QTest::newRow("padding") << make("$argon2id$v=19", "m=65536,t=2,p=1") + "==" << false;
    QTest::newRow("not base64")
        << QByteArray("$argon2id$v=19$m=65536,t=2,p=1$c29tZXNhbHRzb21lc2Fsd!$") + hash << false;
    QTest::newRow("trailing field") << make("$argon2id$v=19", "m=65536,t=2,p=1") + "$" << false;
    QTest::newRow("too long")
        << QByteArray("$argon2id$v=19$m=65536,t=2,p=1$") + salt + "$" + QByteArray(90, 'A')
        << false;
}

void TestPasswordHash::refusedStoredStrings()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    // Whatever the reader refuses must also fail VerifyPasswordHash, so a malformed stored string
    // never verifies.
    QCOMPARE(ReadStoredPasswordHash(text).has_value(), read);
    if (!read)
        QVERIFY(!VerifyPasswordHash(QString::fromLatin1(text), "anything"));
}

void TestPasswordHash::readsWhatTheLibraryWrites()
{
    // A hash fresh from HashPassword parses as version 19, 65536 KiB, two passes, one lane and a
    // 32-byte hash.
    const std::optional<StoredPasswordHash> stored =
        ReadStoredPasswordHash(HashPassword("x1").toLatin1());
    QVERIFY(stored);
    QCOMPARE(stored->version, 19);
    QCOMPARE(stored->memoryKiB, 65536u);
    QCOMPARE(stored->passes, 2u);
    QCOMPARE(stored->lanes, 1u);
    QCOMPARE(stored->hash.size(), 32);
}

void TestPasswordHash::newPassword_data()
{
    QTest::addColumn<QString>("password");
    // For a taken password CheckNewPassword returns without throwing; otherwise the column holds
    // the AppError message expected.
    QTest::addColumn<QString>("refusal"); // empty: taken
    QTest::newRow("letters and digits") << "Secret42" << "";
    QTest::newRow("one digit") << "7" << "";
    // The empty password has its own message, while a blank, an accented letter and a hyphen share
    // AdminBadPassword, so the rows accept letters and digits only.
    QTest::newRow("empty") << "" << Msg::tr(Msg::PasswordEmpty);
    QTest::newRow("blank") << " " << Msg::tr(Msg::AdminBadPassword);
    QTest::newRow("accent") << "caf\u00e9" << Msg::tr(Msg::AdminBadPassword);
    QTest::newRow("punctuation") << "pass-1" << Msg::tr(Msg::AdminBadPassword);
}

void TestPasswordHash::newPassword()
{
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    // Stays empty unless an AppError is thrown, which is what the taken rows expect.
    QString message;
    try {
        CheckNewPassword(password);
    } catch (const AppError& error) {
        message = error.message();
    }
    QCOMPARE(message, refusal);
}

// Every password the old login could take, up to three characters, and
// the empty one: none has the marker as its legacy form.
void TestPasswordHash::markerNeverMatchesALegacyPassword()
{
    // Ten digits, then each letter in upper and lower case: 62 keys, giving 62 one-character and
    // 3844 two-character passwords below.
    QString keys;
    for (char c = '0'; c <= '9'; ++c)
        keys += QLatin1Char(c);
    for (char c = 'A'; c <= 'Z'; ++c)
        keys += QString(QLatin1Char(c)) + QChar(QLatin1Char(c)).toLower();
    const QString marker = QString::fromLatin1(LegacyPasswordMarker);
    QVERIFY(!marker.isEmpty());
    QVERIFY(marker.size() <= 30);
    // The empty password is checked apart from the loops over keys.
    QVERIFY(EncodePassword(QString()) != marker);
    for (const QChar first : keys) {
        // The marker's first character is out of reach whatever follows.
        QVERIFY(EncodePassword(QString(first)).at(0) != marker.at(0));
        for (const QChar second : keys) {
            QVERIFY(EncodePassword(QString(first) + second) != marker);
        }
    }
}

QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
