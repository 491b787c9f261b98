// Stored password hashes (Users.PASS_HASH, which anyone with a hand on the
// database can change): any bytes are either refused, and then match no
// password without the hashing library seeing them, or read within the
// cost limits, written back exactly as they came (the reader takes only
// what the library itself writes).

#include "FuzzCheck.h"
#include "PasswordHash.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace {

QByteArray written(const StoredPasswordHash& read)
{
    const auto base64 = [](const QByteArray& bytes) {
        return bytes.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals);
    };
    return "$argon2id$v=" + QByteArray::number(read.version) +
           "$m=" + QByteArray::number(read.memoryKiB) + ",t=" + QByteArray::number(read.passes) +
           ",p=" + QByteArray::number(read.lanes) + '$' + base64(read.salt) + '$' +
           base64(read.hash);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<StoredPasswordHash> read = ReadStoredPasswordHash(text);
    if (!read) {
        // Refused before any hashing: cheap, and never a match.
        FUZZ_CHECK(!VerifyPasswordHash(QString::fromLatin1(text), QStringLiteral("password1")));
        return 0;
    }
    using namespace PasswordHashLimits;
    FUZZ_CHECK(text.size() <= MaxLength);
    FUZZ_CHECK(read->version == 19);
    FUZZ_CHECK(read->memoryKiB >= MinMemoryKiB && read->memoryKiB <= MaxMemoryKiB);
    FUZZ_CHECK(read->passes >= MinPasses && read->passes <= MaxPasses);
    FUZZ_CHECK(read->lanes == 1);
    FUZZ_CHECK(read->salt.size() >= MinSaltBytes && read->salt.size() <= MaxSaltBytes);
    FUZZ_CHECK(read->hash.size() >= MinHashBytes && read->hash.size() <= MaxHashBytes);
    FUZZ_CHECK(written(*read) == text);
    return 0;
}
