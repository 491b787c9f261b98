/*
 * Encodes passwords in the legacy shifted form and checks that a new password holds only ASCII
 * letters and digits; the two functions share no state.
 */
#include "Password.h"

#include "AppError.h"
#include "MessageTable.h"

QString EncodePassword(const QString& password)
{
    QString encoded;
    encoded.reserve(password.size());
    for (qsizetype i = 0; i < password.size(); ++i) {
        const int c = password.at(i).unicode();
        const int shifted = i % 2 == 0 ? c + 50 : c - 30;
        // C++ % keeps the sign, so a negative shift is wrapped twice: c = 10 at an odd position
        // gives -20, -20 % 256 = -20, +256 = 236, % 256 = 236.
        encoded.append(QChar(char16_t(((shifted % 256) + 256) % 256)));
    }
    return encoded;
}

void CheckNewPassword(const QString& password)
{
    if (password.isEmpty())
        throw AppError(Msg::tr(Msg::PasswordEmpty));
    for (const QChar c : password) {
        const bool typable = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                             (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                             (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        if (!typable)
            throw AppError(Msg::tr(Msg::AdminBadPassword));
    }
}
