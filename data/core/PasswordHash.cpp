/*
 * Reads and checks stored Argon2id strings, makes new ones and verifies passwords against them
 * with libsodium. ReadStoredPasswordHash splits the string at '$' and ',' with the helpers below,
 * accepting only canonical numbers and base64 within PasswordHashLimits. VerifyPasswordHash runs
 * that reader first and hands the string to crypto_pwhash_str_verify only when it passes.
 * HashPassword and VerifyPasswordHash both call initSodium before the library and both give it the
 * password's UTF-8 bytes.
 */
#include "PasswordHash.h"

#include "AppError.h"
#include "MessageTable.h"

#include <sodium.h>

namespace {

void initSodium()
{
    // Once per process; the library makes it safe to call from any thread.
    static const int ready = sodium_init();
    if (ready < 0)
        throw AppError(Msg::tr(Msg::PasswordHashFailed));
}

bool isBase64Character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '+' || c == '/';
}

// Base64 without padding, as the library writes salt and hash. A length of
// 1 modulo 4 cannot come from whole bytes; unused low bits must be zero,
// so that each byte string has exactly one spelling.
std::optional<QByteArray> decodeBase64(QByteArrayView text)
{
    if (text.isEmpty() || text.size() % 4 == 1)
        return std::nullopt;
    for (const char c : text) {
        if (!isBase64Character(c))
            return std::nullopt;
    }
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        text.toByteArray(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    // Nonzero unused low bits decode to the same bytes as the zero spelling, but re-encoding
    // writes the zero spelling, so the comparison fails and the text is refused.
    if (decoded.decoded.toBase64(QByteArray::OmitTrailingEquals) != text)
        return std::nullopt;
    return decoded.decoded;
}

// A decimal number without sign or leading zero, at most `max`.
std::optional<quint32> decodeNumber(QByteArrayView text, quint32 max)
{
    // Ten digits at most keep the quint64 accumulation below overflow (9999999999 fits), and the
    // check against `max` comes after. A lone "0" passes; "01" does not.
    if (text.isEmpty() || text.size() > 10 || (text.size() > 1 && text.front() == '0'))
        return std::nullopt;
    quint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + quint64(c - '0');
    }
    if (value > max)
        return std::nullopt;
    return quint32(value);
}

// `text` begins with `prefix`: the number after it, the rest behind.
std::optional<quint32> takeParameter(QByteArrayView& text, QByteArrayView prefix, quint32 max)
{
    if (!text.startsWith(prefix))
        return std::nullopt;
    // The whole rest must be digits, so "v=19x" or "m=8,extra" is refused rather than partly read.
    text = text.sliced(prefix.size());
    return decodeNumber(text, max);
}

// The pieces of `text` between the separators.
QList<QByteArrayView> splitAt(QByteArrayView text, char separator)
{
    QList<QByteArrayView> found;
    qsizetype start = 0;
    // Running to i == size appends the last piece, and empty pieces are kept. "a$$b" gives "a",
    // "", "b", and a trailing separator gives a trailing empty piece, so a stray '$' after the
    // hash makes six parts and fails the count.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            found.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    return found;
}

} // namespace

std::optional<StoredPasswordHash> ReadStoredPasswordHash(QByteArrayView text)
{
    using namespace PasswordHashLimits;
    if (text.size() > MaxLength || !text.startsWith("$argon2id$"))
        return std::nullopt;
    // After the leading '$'.
    const QList<QByteArrayView> parts = splitAt(text.sliced(1), '$');
    // argon2id, v=19, m=..,t=..,p=.., salt, hash
    if (parts.size() != 5)
        return std::nullopt;

    StoredPasswordHash stored;
    QByteArrayView version = parts[1];
    const std::optional<quint32> v = takeParameter(version, "v=", 0xFFFFFFFFu);
    if (!v || *v != 19)
        return std::nullopt;
    stored.version = int(*v);

    const QList<QByteArrayView> costs = splitAt(parts[2], ',');
    if (costs.size() != 3)
        return std::nullopt;
    QByteArrayView m = costs[0], t = costs[1], p = costs[2];
    const std::optional<quint32> memory = takeParameter(m, "m=", MaxMemoryKiB);
    const std::optional<quint32> passes = takeParameter(t, "t=", MaxPasses);
    // A maximum of 1 and the minimum check below together accept exactly one lane.
    const std::optional<quint32> lanes = takeParameter(p, "p=", 1);
    if (!memory || !passes || !lanes || *memory < MinMemoryKiB || *passes < MinPasses ||
        *lanes < 1)
        return std::nullopt;
    stored.memoryKiB = *memory;
    stored.passes = *passes;
    stored.lanes = *lanes;

    const std::optional<QByteArray> salt = decodeBase64(parts[3]);
    const std::optional<QByteArray> hash = decodeBase64(parts[4]);
    if (!salt || !hash || salt->size() < MinSaltBytes || salt->size() > MaxSaltBytes ||
        hash->size() < MinHashBytes || hash->size() > MaxHashBytes)
        return std::nullopt;
    stored.salt = *salt;
    stored.hash = *hash;
    return stored;
}

QString HashPassword(const QString& password)
{
    initSodium();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, bytes.constData(), quint64(bytes.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw AppError(Msg::tr(Msg::PasswordHashFailed));
    // The library writes only ASCII, so Latin-1 reads each byte as the same character.
    return QString::fromLatin1(out);
}

bool VerifyPasswordHash(const QString& stored, const QString& password)
{
    // Refusing every character above 127 makes the toLatin1 below a byte-for-byte copy of the
    // string the reader checks.
    for (const QChar c : stored) {
        if (c.unicode() > 127)
            return false;
    }
    const QByteArray text = stored.toLatin1();
    if (!ReadStoredPasswordHash(text))
        return false;
    initSodium();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(text.constData(), bytes.constData(),
                                    quint64(bytes.size())) == 0;
}
