/*
 * Keeps the alias registry as an INI file. read() parses it into an ordered list of name and
 * parameter pairs. Every change goes through modify(): it takes a lock file beside the INI, reads
 * the file afresh, lets a lambda edit the list, and writes the whole file back only when the
 * lambda reports a change. Server parameters are checked one keyword at a time by checkServerParam
 * before the lock is taken, so a refused keyword leaves the file untouched. Lookups read the file
 * at each call; the object holds nothing but the path.
 */
#include "AliasRegistry.h"

#include "DbError.h"
#include "IniFile.h"
#include "MessageTable.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

bool same(const QString& a, const QString& b)
{
    // Alias names match without regard to case, so "qxdata" finds the section [QXDATA].
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

[[noreturn]] void throwNotWritable(const QString& path)
{
    throw EDBEngineError(
        EngineCode::None,
        Msg::tr(Msg::AliasRegistryNotWritable).arg(QDir::toNativeSeparators(path)));
}

// What a PostgreSQL alias may keep: where the server is, who logs in and
// how the server proves who it is, never how the user does (the password
// stays in libpq's password or service file).
const QStringList& serverKeys()
{
    // Given keys are upper-cased before they are compared, so "host", "Host" and "HOST" are all
    // accepted. DRIVER is not in this list, so a server alias cannot set its own driver.
    static const QStringList keys{
        QLatin1String(AliasParam::Host),    QLatin1String(AliasParam::Port),
        QLatin1String(AliasParam::DbName),  QLatin1String(AliasParam::User),
        QLatin1String(AliasParam::Service), QLatin1String(AliasParam::SslMode),
        QLatin1String(AliasParam::SslRootCert)};
    return keys;
}

// libpq's values of sslmode.
const QStringList& sslModes()
{
    // Compared with case: "Require" is refused.
    static const QStringList modes{QStringLiteral("disable"),   QStringLiteral("allow"),
                                   QStringLiteral("prefer"),    QStringLiteral("require"),
                                   QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes;
}

// A file path handed to libpq among other options: what would end it or
// start another keyword there is refused.
bool isPlainPath(const QString& path)
{
    // Example: "/etc/ca.crt" passes, while "/etc/my ca.crt" fails at the blank.
    for (const QChar c : path) {
        if (c.isSpace() || c == QLatin1Char(';') || c == QLatin1Char('\'') ||
            c == QLatin1Char('"') || c == QLatin1Char('\\'))
            return false;
    }
    // An empty path is refused too, but checkServerParam only calls this for a non-empty value.
    return !path.isEmpty();
}

// Throws when a server alias cannot keep the libpq keyword `given` with
// `value`: a keyword it does not keep, named in the message, a password
// with a word on where it belongs, or a service name that is not plain.
// The service name is handed to libpq among other options, so anything
// more than a name could smuggle further options (a password among them)
// to the server.
void checkServerParam(const QString& given, const QString& value)
{
    const QString key = given.toUpper();
    // PASSWORD is tested before the list of kept keys, so a password gets its own message instead
    // of the general refusal.
    if (key == QLatin1String("PASSWORD"))
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::AliasServerPasswordRefused).arg(given));
    if (!serverKeys().contains(key))
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::AliasServerKeyRefused).arg(given));
    // An empty value passes these three checks. AddServerAlias then leaves that keyword out, and
    // ServerAliasParams never gets here with one because it refuses "key=" first.
    if (key == QLatin1String(AliasParam::Service) && !value.isEmpty() &&
        !AliasRegistry::IsPlainServiceName(value))
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::AliasServiceNameRefused).arg(given));
    if (key == QLatin1String(AliasParam::SslMode) && !value.isEmpty() &&
        !sslModes().contains(value))
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::AliasSslModeUnknown).arg(value, given));
    if (key == QLatin1String(AliasParam::SslRootCert) && !value.isEmpty() && !isPlainPath(value))
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::AliasSslRootCertRefused).arg(given));
}

} // namespace

bool AliasRegistry::IsPlainServiceName(const QString& name)
{
    if (name.isEmpty())
        return false;
    // Each code unit is tested against ASCII ranges, so "é", "a b" and "svc;x" are all refused.
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                           (u >= '0' && u <= '9') || u == '_' || u == '-' || u == '.';
        if (!plain)
            return false;
    }
    return true;
}

QString AliasRegistry::DefaultPath()
{
    // A variable that is set but empty counts as unset.
    const QString home = qEnvironmentVariable("VELUNOR_CONFIG_HOME");
    const QString folder =
        !home.isEmpty() ? home
                        : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                              QLatin1String("/Velunor");
    return QDir(folder).filePath(QStringLiteral("aliases.ini"));
}

AliasRegistry::AliasRegistry(const QString& path) : m_path(path) {}

AliasRegistry::Entries AliasRegistry::read() const
{
    const IniFile ini(m_path);
    Entries entries;
    for (const QString& section : ini.sections()) {
        // A section that appears twice, in any case, keeps only its first occurrence. A section
        // with an empty name is skipped.
        bool seen = false;
        for (const auto& entry : entries)
            seen = seen || same(entry.first, section);
        if (seen || section.isEmpty())
            continue;
        QMap<QString, QString> params;
        for (const QString& key : ini.keys(section))
            params.insert(key.toUpper(), ini.readString(section, key));
        entries.append({section, params});
    }
    return entries;
}

void AliasRegistry::write(const Entries& entries) const
{
    QString text;
    for (const auto& [name, params] : entries) {
        // The file is rebuilt entirely from `entries`: sections in list order, keys in QMap's
        // sorted order, and a blank line after each section. Anything read() does not return is
        // not written back.
        text += QLatin1Char('[') + name + QLatin1String("]\n");
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            text += it.key() + QLatin1Char('=') + it.value() + QLatin1Char('\n');
        text += QLatin1Char('\n');
    }
    // QSaveFile writes to a temporary file and replaces the registry only on commit(). A reader
    // therefore never sees a half-written file, and a failed write leaves the old file in place.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throwNotWritable(m_path);
}

// Read, change and write back under a lock, so that two programs changing
// aliases at the same moment do not undo each other's change.
template <typename Change> void AliasRegistry::modify(Change&& change) const
{
    // The folder is created on first use, before the lock file can be placed in it.
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        throwNotWritable(m_path);
    QLockFile lock(m_path + QLatin1String(".lock"));
    // A lock file older than 10 s is treated as left behind and is taken over. tryLock waits up to
    // 10 s for a live holder, then the registry is reported as not writable.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(10000))
        throwNotWritable(m_path);
    // The file is read only once the lock is held, so the change applies to what the last writer
    // left.
    Entries entries = read();
    // The lock is released when `lock` leaves scope, including when `change` throws. A change that
    // returns false leaves the file as it was.
    if (change(entries))
        write(entries);
}

bool AliasRegistry::IsAlias(const QString& name) const
{
    // Reads through IniFile directly instead of read(). A blank or all-space name is never an
    // alias.
    return IniFile(m_path).sectionExists(name) && !name.trimmed().isEmpty();
}

QStringList AliasRegistry::AliasNames() const
{
    QStringList names;
    for (const auto& entry : read())
        names << entry.first;
    return names;
}

QMap<QString, QString> AliasRegistry::GetAliasParams(const QString& name) const
{
    for (const auto& [alias, params] : read()) {
        // Returns the first alias that matches without regard to case.
        if (same(alias, name))
            return params;
    }
    throw EDBEngineError(EngineCode::None, Msg::tr(Msg::AliasUnknown).arg(name));
}

void AliasRegistry::AddStandardAlias(const QString& name, const QString& path,
                                     const QString& driver)
{
    modify([&](Entries& entries) {
        for (const auto& entry : entries) {
            if (same(entry.first, name))
                throw EDBEngineError(EngineCode::None, Msg::tr(Msg::AliasExists).arg(name));
        }
        QMap<QString, QString> params;
        params.insert(QLatin1String(AliasParam::Driver), driver);
        params.insert(QLatin1String(AliasParam::Path), path);
        entries.append({name, params});
        return true;
    });
}

void AliasRegistry::SetStandardAlias(const QString& name, const QString& path)
{
    modify([&](Entries& entries) {
        // Removing every alias of this name and appending the new one happen in one locked change.
        // The alias therefore moves to the end of the file and is never absent between the two
        // steps.
        entries.removeIf([&](const auto& entry) { return same(entry.first, name); });
        QMap<QString, QString> params;
        params.insert(QLatin1String(AliasParam::Driver), QLatin1String(StandardDriver));
        params.insert(QLatin1String(AliasParam::Path), path);
        entries.append({name, params});
        return true;
    });
}

void AliasRegistry::AddServerAlias(const QString& name, const QMap<QString, QString>& params)
{
    QMap<QString, QString> entry;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QString key = it.key().toUpper();
        // Every keyword is checked before the lock is taken. A keyword with an empty value passes
        // the check and is then left out, so {HOST: "db", PORT: ""} keeps only HOST.
        checkServerParam(it.key(), it.value());
        if (!it.value().isEmpty())
            entry.insert(key, it.value());
    }
    // Inserted after the given keywords, so DRIVER always reads POSTGRESQL; checkServerParam has
    // already refused a DRIVER keyword.
    entry.insert(QLatin1String(AliasParam::Driver), QLatin1String(PostgresDriver));
    modify([&](Entries& entries) {
        for (const auto& existing : entries) {
            if (same(existing.first, name))
                throw EDBEngineError(EngineCode::None, Msg::tr(Msg::AliasExists).arg(name));
        }
        entries.append({name, entry});
        return true;
    });
}

QMap<QString, QString> AliasRegistry::ServerAliasParams(const QString& conninfo)
{
    QMap<QString, QString> params;
    // The string is split only on runs of whitespace. A quoted value holding a blank is cut into
    // two words, and the second, having no "=", is refused.
    const QStringList words = conninfo.split(QRegularExpression(QStringLiteral("\\s+")),
                                             Qt::SkipEmptyParts);
    if (words.isEmpty())
        throw EDBEngineError(EngineCode::None, Msg::tr(Msg::AliasServerEmpty));
    for (const QString& word : words) {
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        // Each word must be key=value with both sides non-empty, so "=db" and "port=" are refused.
        // Example: "host=db port=5432" gives {HOST: "db", PORT: "5432"}. A keyword given twice
        // keeps its last value, and "a=b=c" keeps "b=c".
        if (equals <= 0 || equals == word.size() - 1)
            throw EDBEngineError(EngineCode::None, Msg::tr(Msg::AliasServerWord).arg(word));
        const QString value = word.mid(equals + 1);
        checkServerParam(word.left(equals), value);
        params.insert(word.left(equals).toUpper(), value);
    }
    return params;
}

void AliasRegistry::DeleteAlias(const QString& name)
{
    modify([&](Entries& entries) {
        // Reports whether anything was removed, so deleting an unknown alias writes nothing.
        const qsizetype before = entries.size();
        entries.removeIf([&](const auto& entry) { return same(entry.first, name); });
        return entries.size() != before;
    });
}
