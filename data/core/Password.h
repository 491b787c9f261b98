#pragma once
#include <QString>

// The legacy stored form of a password (PASS_WD of Users.DB): every
// character code c at an even position becomes (c + 50) mod 256, at an odd
// position (c - 30) mod 256. It hides a password from a casual look at the
// table; it is no protection against anyone who knows the rule. This
// program writes passwords as Argon2id hashes (PasswordHash.h) in PASS_HASH
// and reads the legacy form only to convert it at the user's next login.
QString EncodePassword(const QString& password);

// What PASS_WD holds once the password lives in PASS_HASH. Programs that
// share the table compare PASS_WD with the legacy form of the password
// typed into their login, which takes letters and digits only: at an even
// position such a character becomes a code from 98 to 172, never the '*'
// (42) this marker begins with, and an empty password gives the empty
// string. So no password typed into an older program can ever match it,
// and a converted user cannot log in there.
inline constexpr auto LegacyPasswordMarker = "*ARGON2ID*";

// Whether `password` may become a user's password: not empty, and only
// letters A-Z, a-z and digits, the only keys the login takes. Throws
// AppError with the reason when not.
void CheckNewPassword(const QString& password);
