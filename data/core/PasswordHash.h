#pragma once
// Passwords kept as Argon2id hashes (libsodium), in the string form the
// library writes and verifies:
//   $argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$<salt>$<hash>
// with salt and hash in base64 without padding. A stored string is read and
// its cost checked before the library sees it: a row changed by hand must
// not make a login take gigabytes of memory or minutes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// What a stored hash string says, as far as its cost and shape go.
struct StoredPasswordHash
{
    int version = 0;          // v=
    quint32 memoryKiB = 0;    // m=
    quint32 passes = 0;       // t=
    quint32 lanes = 0;        // p=
    QByteArray salt;          // decoded
    QByteArray hash;          // decoded
};

namespace PasswordHashLimits {
// The largest cost a stored hash may ask for: four times the memory and
// five times the passes of what this program writes.
inline constexpr quint32 MaxMemoryKiB = 256 * 1024;
inline constexpr quint32 MinMemoryKiB = 8;
inline constexpr quint32 MaxPasses = 10;
inline constexpr quint32 MinPasses = 1;
inline constexpr int MinSaltBytes = 8;
inline constexpr int MaxSaltBytes = 64;
inline constexpr int MinHashBytes = 16;
inline constexpr int MaxHashBytes = 64;
// The whole string, as the library's fixed buffer takes it.
inline constexpr int MaxLength = 127;
} // namespace PasswordHashLimits

// The stored string read and checked: none when it is not an Argon2id hash
// of version 19 within the limits above, or not written exactly as the
// library writes one (no padding, no signs, no leading zeros, nothing after
// the hash).
std::optional<StoredPasswordHash> ReadStoredPasswordHash(QByteArrayView text);

// A new salted Argon2id hash of `password` (its UTF-8 bytes), at the
// library's interactive cost. Throws AppError when the library fails (no
// memory).
QString HashPassword(const QString& password);

// Whether `password` is the one `stored` was made from. A stored string the
// reader refuses never matches.
bool VerifyPasswordHash(const QString& stored, const QString& password);
