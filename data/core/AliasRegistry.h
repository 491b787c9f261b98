#pragma once
// The database alias registry: alias names mapped to a driver and its
// parameters, kept in one INI file in the user's configuration folder, so
// every program of the platform on this account finds the same databases.
//
//   [QXDATA]                        [QXDATA]
//   DRIVER=PARADOX                  DRIVER=POSTGRESQL
//   PATH=/opt/velunor/DATA          HOST=db.clinic.lan   (or SERVICE=velunor)
//                                   PORT=5432
//                                   DBNAME=velunor
//                                   USER=velunor
//                                   SSLMODE=verify-full
//                                   SSLROOTCERT=/etc/velunor/clinic-ca.crt
//
// A PostgreSQL alias never holds a password: libpq finds it in the user's
// password file (~/.pgpass, or PGPASSFILE) or service file, as PostgreSQL
// administrators expect.
//
// Alias names are compared without regard to case. The registry is read
// anew at every call, so a change by another program is seen at once.

#include <QMap>
#include <QString>
#include <QStringList>

namespace AliasParam {
inline constexpr auto Driver = "DRIVER";
inline constexpr auto Path = "PATH";
// PostgreSQL aliases: libpq's own connection keywords, upper case.
inline constexpr auto Host = "HOST";
inline constexpr auto Port = "PORT";
inline constexpr auto DbName = "DBNAME";
inline constexpr auto User = "USER";
inline constexpr auto Service = "SERVICE";
// TLS to the server: libpq's sslmode (verify-full to require an encrypted
// connection to the server the certificate names) and the file of the
// certificate authority that signed the server's certificate.
inline constexpr auto SslMode = "SSLMODE";
inline constexpr auto SslRootCert = "SSLROOTCERT";
} // namespace AliasParam

// The driver of a standard alias: a folder holding the program's tables.
inline constexpr auto StandardDriver = "PARADOX";
// The driver of an alias naming a PostgreSQL server shared by workstations.
inline constexpr auto PostgresDriver = "POSTGRESQL";

class AliasRegistry
{
public:
    // $VELUNOR_CONFIG_HOME/aliases.ini when the variable is set (tests give
    // each run its own), otherwise aliases.ini in the user's Velunor
    // configuration folder.
    static QString DefaultPath();

    explicit AliasRegistry(const QString& path = DefaultPath());

    const QString& path() const { return m_path; }

    bool IsAlias(const QString& name) const;
    QStringList AliasNames() const;

    // Every parameter of the alias, keys in upper case. Throws
    // EDBEngineError when the alias is unknown.
    QMap<QString, QString> GetAliasParams(const QString& name) const;

    // Adds an alias of the standard driver for the folder `path`. Throws
    // EDBEngineError when the name is taken or the registry cannot be written.
    void AddStandardAlias(const QString& name, const QString& path,
                          const QString& driver = QLatin1String(StandardDriver));
    // Points the alias at the folder `path` with the standard driver,
    // replacing whatever it named, in one change: two programs starting at
    // the same moment never see it missing or refuse it as taken.
    void SetStandardAlias(const QString& name, const QString& path);
    // Adds an alias of the PostgreSQL driver; `params` are libpq keywords
    // (HOST, PORT, DBNAME, USER, SERVICE, SSLMODE, SSLROOTCERT: see
    // ServerAliasParams). Throws
    // EDBEngineError when the name is taken, a keyword or a service name is
    // refused as ServerAliasParams refuses it, or the registry cannot be
    // written.
    void AddServerAlias(const QString& name, const QMap<QString, QString>& params);
    // Removes the alias; nothing happens when it does not exist. Throws
    // EDBEngineError when the registry cannot be written.
    void DeleteAlias(const QString& name);

    // The alias parameters of a libpq connection string such as
    // "host=db port=5432 dbname=velunor user=velunor" or "service=velunor".
    // Throws EDBEngineError for a keyword an alias does not keep (a
    // password among them), named in the message, a service that is no
    // plain name (IsPlainServiceName), an sslmode libpq does not know, a
    // CA file path with a blank, quote, backslash or semicolon (libpq
    // would read the rest as more keywords), or a string libpq would not
    // read.
    static QMap<QString, QString> ServerAliasParams(const QString& conninfo);
    // Whether `name` is a plain libpq service name: ASCII letters, digits,
    // "_", "-" and "." only, at least one of them.
    static bool IsPlainServiceName(const QString& name);

private:
    using Entries = QList<QPair<QString, QMap<QString, QString>>>;
    Entries read() const;
    void write(const Entries& entries) const;
    template <typename Change> void modify(Change&& change) const;
    QString m_path;
};
