#include "Setup.h"
#include "TrialQueue.h"

#include "AliasRegistry.h"
#include "AssessmentStore.h"
#include "DataSet.h"
#include "Database.h"
#include "DatabaseUpgrade.h"
#include "DbError.h"
#include "Define.h"
#include "DemoData.h"
#include "FileNames.h"
#include "IniFile.h"
#include "LabyrinthStore.h"
#include "MessageTable.h"
#include "Password.h"
#include "PasswordHash.h"
#include "PatientCopy.h"
#include "AccessLog.h"
#include "Schema.h"
#include "SensorScale.h"
#include "SwayExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <optional>

namespace {

// Folders of an installation copied from Windows may be named in any case.
QString dataFolder(const QString& dir)
{
    return ResolveFileName(dir, QLatin1String(FileName::DataFolder));
}

QString databaseFile(const QString& dir)
{
    return ResolveFileName(dataFolder(dir), QLatin1String(DatabaseFileName));
}

QString configFolder(const QString& dir)
{
    return ResolveFileName(dir, QLatin1String(FileName::ConfigFolder));
}

QString programIni(const QString& dir)
{
    return ResolveFileName(configFolder(dir), QLatin1String(FileName::ProgramIni));
}

QString deviceIni(const QString& dir)
{
    return ResolveFileName(dir, QLatin1String(FileName::DeviceIni));
}

[[noreturn]] void notWritten(const QString& path)
{
    throw AppError(Msg::tr(Msg::AdminNotWritten).arg(QDir::toNativeSeparators(path)));
}

// The files and folders one call creates, and the files it changes.
// Unless the call commits, the created ones are removed again and the
// changed ones get their former bytes back (newest first) when the journal
// goes out of scope, so a failed call leaves the installation as it found
// it.
class FileJournal
{
public:
    FileJournal() = default;
    FileJournal(const FileJournal&) = delete;
    FileJournal& operator=(const FileJournal&) = delete;
    ~FileJournal()
    {
        if (m_committed)
            return;
        for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
            if (it->folder) {
                QDir().rmdir(it->path);
            } else if (it->original) {
                QSaveFile file(it->path);
                if (!file.open(QIODevice::WriteOnly) ||
                    file.write(*it->original) != it->original->size() || !file.commit())
                    std::fprintf(stderr, "%s\n",
                                 qPrintable(Msg::tr(Msg::AdminNotWritten)
                                                .arg(QDir::toNativeSeparators(it->path))));
            } else {
                QFile::remove(it->path);
                // A database leaves its write-ahead log beside it while open.
                for (const char* suffix : {"-wal", "-shm", "-journal"})
                    QFile::remove(it->path + QLatin1String(suffix));
            }
        }
    }

    // Creates the folder and the missing folders above it.
    void makeFolder(const QString& path)
    {
        const QString clean = QDir::cleanPath(QDir(path).absolutePath());
        QStringList missing;
        for (QString p = clean; !QFileInfo::exists(p); p = QFileInfo(p).absolutePath()) {
            missing.prepend(p);
            if (QFileInfo(p).absolutePath() == p)
                break;
        }
        for (const QString& folder : missing) {
            if (!QDir().mkdir(folder))
                notWritten(folder);
            m_entries.append({folder, true, std::nullopt});
        }
        if (!QFileInfo(clean).isDir())
            notWritten(clean);
    }
    void createdFile(const QString& path) { m_entries.append({path, false, std::nullopt}); }
    // Before a file is written that may exist: an existing one is kept
    // byte for byte to be put back, a new one is created.
    void changingFile(const QString& path)
    {
        if (!QFileInfo::exists(path)) {
            createdFile(path);
            return;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            notWritten(path);
        const QByteArray original = file.readAll();
        if (file.error() != QFileDevice::NoError)
            notWritten(path);
        m_entries.append({path, false, original});
    }
    QStringList createdFiles() const
    {
        QStringList files;
        for (const Entry& entry : m_entries) {
            if (!entry.folder && !entry.original)
                files.append(entry.path);
        }
        return files;
    }
    void commit() { m_committed = true; }

private:
    struct Entry
    {
        QString path;
        bool folder;
        std::optional<QByteArray> original; // a changed file's former bytes
    };
    QList<Entry> m_entries;
    bool m_committed = false;
};

// The alias an installation's program opens: its sibling INI names it, and
// says whether the program recreates it for DATA/ at every start.
struct InstallationAlias
{
    QString name = QStringLiteral("QXDATA");
    bool recreated = true;
};

InstallationAlias installationAlias(const QString& dir)
{
    InstallationAlias alias;
    QString sibling = ResolveFileName(dir, QLatin1String(FileName::SiblingIniOstrav));
    if (!QFileInfo(sibling).isFile()) {
        sibling = ResolveFileName(dir, QLatin1String(FileName::SiblingIniHarvo));
        if (!QFileInfo(sibling).isFile())
            return alias;
        alias.name = QStringLiteral("VORNDAT");
    }
    alias.recreated = IniFile(sibling).readInteger(QLatin1String(Key::SiblingCreateAlias.section),
                                                   QLatin1String(Key::SiblingCreateAlias.key),
                                                   Key::SiblingCreateAlias.defaultValue) != 0;
    return alias;
}

// The server of a workstation installation: one whose program keeps an
// alias of the PostgreSQL driver. None for an installation with DATA/.
std::optional<QMap<QString, QString>> serverOf(const QString& dir)
{
    const InstallationAlias alias = installationAlias(dir);
    AliasRegistry registry;
    if (alias.recreated || !registry.IsAlias(alias.name))
        return std::nullopt;
    QMap<QString, QString> params = registry.GetAliasParams(alias.name);
    if (params.value(QLatin1String(AliasParam::Driver))
            .compare(QLatin1String(PostgresDriver), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    params.remove(QLatin1String(AliasParam::Driver));
    return params;
}

// The database of the installation: its DATA/ file, or the server of a
// workstation. One of an earlier version gets the table of trial samples as
// this version keeps it, and the assessments' tables, as the program's
// first start would give them.
void openInstallation(TDatabase& db, const QString& dir)
{
    if (const auto server = serverOf(dir))
        db.OpenServer(*server);
    else
        db.OpenDirectory(dataFolder(dir));
    UpgradeDatabase(db);
}

// The tables of an installation inside one transaction: everything written
// through them reaches the database at commit(), or not at all.
class Store
{
public:
    // The database of the installation `dir`: its DATA/ file, or the
    // server its alias names when it is a workstation of a server.
    explicit Store(const QString& dir)
    {
        openInstallation(m_db, dir);
        begin();
    }
    // A server database named by its alias parameters.
    explicit Store(const QMap<QString, QString>& server)
    {
        m_db.OpenServer(server);
        begin();
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // Leaving without commit() takes everything back. The server may be
    // gone by then: rolling back never throws, so an error on the way out
    // is the one reported, not the end of the process.
    ~Store() { m_db.Rollback(); }

    TTable& open(const char* name, const char* index = nullptr)
    {
        auto* table = new TTable(&m_db);
        table->SetDatabase(&m_db);
        table->SetTableName(QLatin1String(name));
        if (index)
            table->SetIndexName(QLatin1String(index));
        table->Open();
        return *table;
    }

    void commit() { m_db.Commit(); }

    QSqlDatabase sql() const { return m_db.Sql(); }
    TDatabase& db() { return m_db; }

private:
    void begin() { m_db.StartTransaction(); }

    TDatabase m_db;
};

void appendRow(TTable& table, const QList<QPair<const char*, QVariant>>& values)
{
    table.Append();
    for (const auto& [field, value] : values)
        table.FieldByName(QLatin1String(field))->SetValue(value);
    table.Post();
}

void writeKey(IniFile& ini, const IniKey& key, int value)
{
    if (!ini.writeInteger(QLatin1String(key.section), QLatin1String(key.key), value))
        notWritten(ini.path());
}

// Ranges for the simulated 48-sensor plate at rest in 24,24: a shift of a
// quarter of the plate (12 sensors) takes the cursor from the middle of a
// game surface to its edge, a comfortable drag on the pad. The pac-man
// dead zone of 30 pixels (about one sensor) keeps the sway of a replayed
// trace from turning the pac-man at every step.
void writeProgramIni(const QString& path)
{
    IniFile ini(path);
    writeKey(ini, Key::BackGroundColor, 0);
    writeKey(ini, Key::Refresh, Key::Refresh.defaultValue);
    writeKey(ini, Key::DeltaX, 12);
    writeKey(ini, Key::DeltaY, 12);
    writeKey(ini, Key::MargeHHoopX, 12);
    writeKey(ini, Key::MargeHHoopY, 12);
    writeKey(ini, Key::PacManCoefX, 30);
    writeKey(ini, Key::PacManCoefY, 30);
}

// The plate model of Plates.DB that the simulated platform stands in for,
// with the simulator's sensor counts and UDP port agreeing with it.
constexpr auto DemoPlate = "PLT2020A";
constexpr int DemoPlateSensors = 48;
constexpr int SimulatorUdpPort = 47800;

// The demo's simulated plate in centimetres: one sensor unit a centimetre,
// the scale the simulator replays its recorded traces in, so that the demo
// shows its trials' sway in centimetres.
constexpr int DemoCmPerSensor = 1;

// lastUser 0: no LastUser key, the login starts with an empty name. `demo`:
// the simulated plate gets the demo's scale.
void writeDeviceIni(const QString& path, int lastUser, bool demo)
{
    IniFile ini(path);
    bool ok = ini.writeString(QLatin1String(Key::PlateName.section),
                              QLatin1String(Key::PlateName.key), QLatin1String(DemoPlate));
    if (lastUser > 0)
        ok = ok && ini.writeInteger(QLatin1String(Key::LastUser.section),
                                    QLatin1String(Key::LastUser.key), lastUser);
    const QString simulator = QStringLiteral("Simulator");
    ok = ok && ini.writeInteger(simulator, QStringLiteral("SensorsX"), DemoPlateSensors) &&
         ini.writeInteger(simulator, QStringLiteral("SensorsY"), DemoPlateSensors) &&
         ini.writeInteger(simulator, QStringLiteral("UdpPort"), SimulatorUdpPort);
    if (demo)
        ok = ok &&
             ini.writeInteger(simulator, QLatin1String(PlatformKey::CmPerSensor), DemoCmPerSensor);
    if (!ok)
        notWritten(path);
}

// Creates the database when it is missing; true when it did.
bool createDatabase(const QString& dir, FileJournal& journal)
{
    const QString file = databaseFile(dir);
    if (QFileInfo::exists(file))
        return false;
    journal.makeFolder(dataFolder(dir));
    CreateDatabase(dataFolder(dir));
    journal.createdFile(file);
    // SQLite makes the file readable by the group whatever the umask; its
    // journals take the file's mode.
    QFile::setPermissions(file, PrivateFileMode(dir, false));
    return true;
}

void createProgramIni(const QString& dir, FileJournal& journal, QStringList* kept)
{
    journal.makeFolder(configFolder(dir));
    const QString path = programIni(dir);
    if (QFileInfo::exists(path)) {
        if (kept)
            kept->append(path);
        return;
    }
    journal.createdFile(path);
    writeProgramIni(path);
}

void createDeviceIni(const QString& dir, int lastUser, FileJournal& journal, QStringList* kept,
                     bool demo = false)
{
    const QString path = deviceIni(dir);
    if (QFileInfo::exists(path)) {
        if (kept)
            kept->append(path);
        return;
    }
    journal.createdFile(path);
    writeDeviceIni(path, lastUser, demo);
}

// Writes a file that must not exist yet.
void writeNewFile(const QString& path, const QByteArray& content, FileJournal& journal)
{
    if (QFileInfo::exists(path))
        throw AppError(Msg::tr(Msg::AdminFileExists).arg(QDir::toNativeSeparators(path)));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        notWritten(path);
    journal.createdFile(path);
}

QString checkedUserName(const QString& name)
{
    const QString upper = name.trimmed().toUpper();
    if (upper.isEmpty())
        throw AppError(Msg::tr(Msg::AdminBadUser));
    return upper;
}

bool locateUser(TTable& users, const QString& upperName)
{
    return users.Locate(QStringLiteral("NOM"), upperName, Qt::CaseSensitive);
}

// A new password goes in as its hash; PASS_WD gets the marker that no
// older program's login matches (Password.h).
int addUserRow(TTable& users, const QString& upperName, const QString& password)
{
    appendRow(users, {{"NOM", upperName},
                      {"PASS_WD", QString::fromLatin1(LegacyPasswordMarker)},
                      {"PASS_HASH", HashPassword(password)}});
    return users.FieldByName(QStringLiteral("PK_USE"))->AsInteger();
}

bool isDisabled(TTable& users)
{
    return users.FieldByName(QStringLiteral("DISABLED"))->AsInteger() != 0;
}

bool findLevel(TTable& levels, int type, const QString& name)
{
    TField* typeField = levels.FieldByName(QStringLiteral("TYPE"));
    TField* nameField = levels.FieldByName(QStringLiteral("NIVEAU"));
    for (levels.First(); !levels.Eof(); levels.Next()) {
        // Level names are unique per game without regard to case.
        if (typeField->AsInteger() == type &&
            nameField->AsString().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The labyrinth file of a pac-man level: 14 lines of 23 cells, each line
// ended by carriage return and line feed.
QByteArray labyrinthFile(const QStringList& maze)
{
    QByteArray content;
    for (const QString& line : maze)
        content += line.toLatin1() + "\r\n";
    return content;
}

} // namespace

QString DatabaseFilePath(const QString& dir)
{
    return databaseFile(dir);
}

QStringList SetupInstallation(const QString& dir)
{
    FileJournal journal;
    createDatabase(dir, journal);
    createProgramIni(dir, journal, nullptr);
    createDeviceIni(dir, 0, journal, nullptr);
    journal.commit();
    return journal.createdFiles();
}

QStringList InitInstallation(const QString& dir)
{
    const QString file = databaseFile(dir);
    if (QFileInfo::exists(file))
        throw AppError(Msg::tr(Msg::DatabaseExists).arg(QDir::toNativeSeparators(file)));
    return SetupInstallation(dir);
}

// The demo rows in the store's tables and the demo files of `dir`;
// `where` names the database for a refusal. The caller commits.
static void fillDemo(Store& store, const QString& dir, const QString& where, FileJournal& journal,
              DemoReport& report, bool withTherapist = true)
{
    const QDate today = QDate::currentDate();
    {
        TTable& patients = store.open(Tables::Patient, Indexes::PatientExistant);
        if (!patients.IsEmpty())
            throw AppError(Msg::tr(Msg::AdminDemoRefused).arg(where).arg(patients.RecordCount()));

        createProgramIni(dir, journal, &report.kept);

        // The platform models, each added when Plates.DB does not know it.
        TTable& plates = store.open(Tables::Plates);
        const struct
        {
            const char* name;
            int sensors;
        } models[] = {{DemoPlate, DemoPlateSensors}, {"PLT3000", 64}};
        for (const auto& model : models) {
            if (!plates.Locate(QStringLiteral("Name"), QLatin1String(model.name),
                               Qt::CaseInsensitive))
                appendRow(plates, {{"Name", QLatin1String(model.name)},
                                   {"NbCapX", model.sensors},
                                   {"DimCapX", 8}});
        }

        // An account of the therapist's name is kept with its own password.
        TTable& users = store.open(Tables::Users, Indexes::UtilisateurExistant);
        report.therapist = withTherapist ? QLatin1String(DemoTherapist.name) : QString();
        if (!withTherapist) {
            // The clinic's own users only: no account of a known password.
        } else if (locateUser(users, report.therapist)) {
            report.therapistKey = users.FieldByName(QStringLiteral("PK_USE"))->AsInteger();
        } else {
            report.password = QLatin1String(DemoTherapist.password);
            report.therapistKey = addUserRow(users, report.therapist, report.password);
        }

        // Levels first: a pac-man level's labyrinth file is named after its key.
        TTable& levels = store.open(Tables::ParamJeu, Indexes::NiveauExistant);
        for (const Demo::Level& level : Demo::Levels()) {
            // A level the clinic made under the same name stays as it is.
            if (findLevel(levels, level.type, level.name))
                continue;
            appendRow(levels,
                      {{"TYPE", level.type}, {"PARAM", level.param}, {"NIVEAU", level.name}});
            if (!level.maze.isEmpty()) {
                // "Tab" + key + ".lab" in the configuration folder, as the
                // pac-man level editor names it; a server keeps the
                // labyrinth under the level's key for every workstation.
                const int key = levels.FieldByName(QStringLiteral("PK_Param"))->AsInteger();
                const QString file = QStringLiteral("Tab%1.lab").arg(key);
                levels.Edit();
                levels.FieldByName(QStringLiteral("FICHIER"))->SetAsString(file);
                levels.Post();
                if (KeepsLabyrinths(store.db()))
                    StoreLabyrinth(store.db(), key, labyrinthFile(level.maze));
                writeNewFile(QDir(configFolder(dir)).filePath(file), labyrinthFile(level.maze),
                             journal);
            }
            ++report.levels;
        }

        const QList<Demo::Level> demoLevels = Demo::Levels();
        const QList<Demo::Patient> demoPatients = Demo::Patients();
        TTable& trials = store.open(Tables::Jeu);
        for (qsizetype p = 0; p < demoPatients.size(); ++p) {
            const Demo::Patient& patient = demoPatients[p];
            appendRow(patients, {{"NOM", QString::fromUtf8(patient.nom)},
                                 {"PRENOM", QString::fromUtf8(patient.prenom)},
                                 {"BIRTHDT", DateTimeSettings.formatDate(patient.birth)},
                                 {"POINTURE", QString::fromUtf8(patient.pointure)},
                                 {"SEXE", QString::fromUtf8(patient.sexe)},
                                 {"ADRESSE", QString::fromUtf8(patient.adresse)},
                                 {"CP", QString::fromUtf8(patient.cp)},
                                 {"VILLE", QString::fromUtf8(patient.ville)},
                                 {"NOTE", QString::fromUtf8(patient.note)}});
            ++report.patients;
            const int key = patients.FieldByName(QStringLiteral("PK_PAT"))->AsInteger();
            // Filtered on the patient, as a game appends, so that each post
            // reads back only this patient's rows.
            trials.SetFilter(QStringLiteral("FK_PAT=") + QString::number(key));
            trials.SetFiltered(true);
            for (const Demo::Trial& trial : Demo::Trials(int(p), today)) {
                appendRow(trials, {{"DATE_JEU", DateTimeSettings.formatDate(trial.date)},
                                   {"TIME", DateTimeSettings.formatTime(trial.time)},
                                   {"FK_PAT", key},
                                   {"TYPE", demoLevels[trial.level].type},
                                   {"NIVEAU", demoLevels[trial.level].name},
                                   {"SCORE", QString::number(trial.score)}});
                ++report.trials;
            }
        }

        createDeviceIni(dir, report.therapistKey, journal, &report.kept, true);
    }
}

DemoReport SetupDemoInstallation(const QString& dir, bool withTherapist)
{
    DemoReport report;
    FileJournal journal;
    createDatabase(dir, journal);
    {
        Store store(dir);
        fillDemo(store, dir, QDir::toNativeSeparators(dataFolder(dir)), journal, report,
                 withTherapist);
        store.commit();
    }
    journal.commit();
    report.created = journal.createdFiles();
    return report;
}

namespace {

// Makes an installation a workstation of a server database, all or
// nothing: the tables written in one transaction of the server, the files
// of the installation removed again and the alias unregistered when
// anything fails before that transaction commits.
class ServerWorkstation
{
public:
    // `workstationRole`, when given: the role the alias logs in as
    // instead of the one of `conninfo`, who sets up the tables.
    ServerWorkstation(const QString& dir, const QString& conninfo,
                      const QString& workstationRole = QString())
        : m_dir(dir), m_params(AliasRegistry::ServerAliasParams(conninfo)),
          m_aliasParams(m_params), m_alias(installationAlias(dir).name)
    {
        if (!workstationRole.isEmpty())
            m_aliasParams.insert(QLatin1String(AliasParam::User), workstationRole);
        AliasRegistry registry;
        if (registry.IsAlias(m_alias)) {
            QMap<QString, QString> existing = registry.GetAliasParams(m_alias);
            const QString driver = existing.take(QLatin1String(AliasParam::Driver));
            if (driver.compare(QLatin1String(PostgresDriver), Qt::CaseInsensitive) != 0 ||
                existing != m_aliasParams)
                throw AppError(Msg::tr(Msg::AliasExists).arg(m_alias));
            m_aliasKept = true;
        }
        m_store.emplace(m_params);
    }

    Store& store() { return *m_store; }
    // The server database as the messages name it.
    QString where() const
    {
        const QString service = m_params.value(QLatin1String(AliasParam::Service));
        if (!service.isEmpty())
            return QStringLiteral("service=") + service;
        return QStringLiteral("%1@%2")
            .arg(m_params.value(QLatin1String(AliasParam::DbName)),
                 m_params.value(QLatin1String(AliasParam::Host), QStringLiteral("localhost")));
    }

    // The five tables, created where none exists, used as they are where
    // all exist (another workstation created them); refused where only
    // some do. True when they were created.
    bool prepareTables()
    {
        QSqlDatabase sql = m_store->sql();
        const QStringList existing = ExistingTables(sql);
        if (existing.isEmpty()) {
            CreateTables(sql);
            return true;
        }
        if (existing.size() != AllTables().size())
            throw AppError(
                Msg::tr(Msg::AdminServerHasTables).arg(where(), existing.join(QLatin1String(", "))));
        // Tables of an earlier version get what this version keeps, in the
        // setup's transaction.
        UpgradeDatabase(m_store->db());
        return false;
    }

    // The sibling INI that keeps the program on the alias, the alias, and
    // the server's commit.
    void finish(FileJournal& journal)
    {
        QString siblingPath = ResolveFileName(m_dir, QLatin1String(FileName::SiblingIniOstrav));
        const QString harvo = ResolveFileName(m_dir, QLatin1String(FileName::SiblingIniHarvo));
        if (!QFileInfo::exists(siblingPath) && QFileInfo::exists(harvo))
            siblingPath = harvo;
        journal.changingFile(siblingPath);
        IniFile ini(siblingPath);
        writeKey(ini, Key::SiblingCreateAlias, 0);

        AliasRegistry registry;
        if (!m_aliasKept)
            registry.AddServerAlias(m_alias, m_aliasParams);
        try {
            m_store->commit();
        } catch (...) {
            if (!m_aliasKept)
                registry.DeleteAlias(m_alias);
            throw;
        }
    }

private:
    QString m_dir;
    QMap<QString, QString> m_params;
    QMap<QString, QString> m_aliasParams;
    QString m_alias;
    bool m_aliasKept = false;
    std::optional<Store> m_store;
};

} // namespace

namespace {

// A role name as SQL names it, quoted: any name the DBA gave stays one name.
QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Gives `role` what a workstation needs and nothing more, in the setup's
// transaction: connecting to this database, reading and writing the
// program's tables, and taking keys of their sequences. No CREATE in the
// schema; DROP and ALTER stay the owner's, as PostgreSQL keeps them.
void grantWorkstationRole(TDatabase& db, const QString& role)
{
    QSqlQuery found = db.Execute(
        QStringLiteral("SELECT rolsuper, rolname = current_user FROM pg_roles WHERE rolname = ?"),
        [&](QSqlQuery& q) { q.addBindValue(role); });
    if (!found.next())
        throw AppError(Msg::tr(Msg::AdminRoleMissing).arg(role));
    if (found.value(0).toBool() || found.value(1).toBool())
        throw AppError(Msg::tr(Msg::AdminRoleTooStrong).arg(role));
    found = QSqlQuery();
    const QString who = quotedName(role);
    QSqlQuery database = db.Execute(QStringLiteral("SELECT current_database()"));
    database.next();
    const QString name = quotedName(database.value(0).toString());
    database = QSqlQuery();
    QStringList statements{
        QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(name, who),
        QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(who),
        // Before PostgreSQL 15 every role may create in the public schema.
        QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"),
        QStringLiteral("REVOKE CREATE ON SCHEMA public FROM %1").arg(who)};
    for (const TableDef* table : ProgramTables(SqlDialect::PostgreSQL)) {
        if (!db.TableExists(table->name))
            continue;
        statements << QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON TABLE %1 TO %2")
                          .arg(table->name, who);
        if (const FieldDef* key = table->keyField()) {
            QSqlQuery sequence = db.Execute(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"),
                                            [&](QSqlQuery& q) {
                                                q.addBindValue(table->name.toLower());
                                                q.addBindValue(key->name.toLower());
                                            });
            if (sequence.next() && !sequence.value(0).isNull())
                statements << QStringLiteral("GRANT USAGE, SELECT ON SEQUENCE %1 TO %2")
                                  .arg(sequence.value(0).toString(), who);
        }
    }
    // Run as they are: the server prepares no GRANT.
    for (const QString& statement : statements) {
        QSqlQuery query(db.Sql());
        if (!query.exec(statement))
            db.Fail(query.lastError());
    }
}

} // namespace

ServerSetupReport InitServerInstallation(const QString& dir, const QString& conninfo,
                                         const QString& workstationRole)
{
    ServerSetupReport report;
    FileJournal journal;
    ServerWorkstation workstation(dir, conninfo, workstationRole);
    report.tablesCreated = workstation.prepareTables();
    // After the upgrade, so that a table it added is granted too.
    if (!workstationRole.isEmpty())
        grantWorkstationRole(workstation.store().db(), workstationRole);
    report.database = workstation.where();
    createProgramIni(dir, journal, nullptr);
    createDeviceIni(dir, 0, journal, nullptr);
    workstation.finish(journal);
    journal.commit();
    report.created = journal.createdFiles();
    return report;
}

DemoReport SetupServerDemoInstallation(const QString& dir, const QString& conninfo)
{
    DemoReport report;
    FileJournal journal;
    ServerWorkstation workstation(dir, conninfo);
    workstation.prepareTables();
    fillDemo(workstation.store(), dir, workstation.where(), journal, report);
    workstation.finish(journal);
    journal.commit();
    report.created = journal.createdFiles();
    return report;
}

bool IsServerWorkstation(const QString& dir)
{
    return serverOf(dir).has_value();
}

void AddUser(const QString& dir, const QString& name, const QString& password)
{
    const QString upper = checkedUserName(name);
    CheckNewPassword(password);
    Store store(dir);
    TTable& users = store.open(Tables::Users, Indexes::UtilisateurExistant);
    if (locateUser(users, upper))
        throw AppError(Msg::tr(Msg::AdminUserExists).arg(upper));
    addUserRow(users, upper, password);
    RecordAccess(store.db(), AccessAction::UserAdded, AdminToolUser(), 0, 0, upper);
    store.commit();
}

void ChangePassword(const QString& dir, const QString& name, const QString& password)
{
    const QString upper = checkedUserName(name);
    CheckNewPassword(password);
    Store store(dir);
    TTable& users = store.open(Tables::Users, Indexes::UtilisateurExistant);
    TField* nom = users.FieldByName(QStringLiteral("NOM"));
    const QString hash = HashPassword(password);
    bool found = false;
    // Every row of the name: the login takes the first, and a second one
    // must not keep an old password that becomes valid if the first goes.
    for (users.First(); !users.Eof(); users.Next()) {
        if (nom->AsString() != upper)
            continue;
        users.Edit();
        users.FieldByName(QStringLiteral("PASS_WD"))
            ->SetAsString(QString::fromLatin1(LegacyPasswordMarker));
        users.FieldByName(QStringLiteral("PASS_HASH"))->SetAsString(hash);
        // A new password starts with no wrong attempts against it.
        users.FieldByName(QStringLiteral("FAILED_LOGINS"))->SetValue(0);
        users.FieldByName(QStringLiteral("LAST_FAILED"))->SetValue(QVariant());
        users.Post();
        found = true;
    }
    if (!found)
        throw AppError(Msg::tr(Msg::AdminUserUnknown).arg(upper));
    RecordAccess(store.db(), AccessAction::PasswordChanged, AdminToolUser(), 0, 0, upper);
    store.commit();
}

int AddPatient(const QString& dir, const PatientRecord& patient)
{
    const QString lastName = patient.lastName.trimmed();
    if (lastName.isEmpty())
        throw AppError(Msg::tr(Msg::AdminLastNameMissing));
    const QString sex = patient.sex.trimmed().toUpper();
    if (!sex.isEmpty() && sex != QLatin1String("M") && sex != QLatin1String("F"))
        throw AppError(Msg::tr(Msg::AdminBadSex).arg(patient.sex));
    QString birth;
    if (!patient.birthDate.trimmed().isEmpty()) {
        QDate date = DateTimeSettings.parseDate(patient.birthDate);
        if (!date.isValid())
            date = QDate::fromString(patient.birthDate.trimmed(), Qt::ISODate);
        if (!date.isValid() || date > QDate::currentDate())
            throw AppError(
                Msg::tr(Msg::AdminBadBirthDate)
                    .arg(patient.birthDate, DateTimeSettings.formatDate(QDate(1950, 12, 31))));
        birth = DateTimeSettings.formatDate(date);
    }

    Store store(dir);
    TTable& patients = store.open(Tables::Patient, Indexes::PatientExistant);
    appendRow(patients, {{"NOM", lastName},
                         {"PRENOM", patient.firstName.trimmed()},
                         {"BIRTHDT", birth},
                         {"SEXE", sex},
                         {"POINTURE", patient.footSize.trimmed()},
                         {"ADRESSE", patient.address.trimmed()},
                         {"CP", patient.postalCode.trimmed()},
                         {"VILLE", patient.city.trimmed()},
                         {"NOTE", patient.note}});
    const int key = patients.FieldByName(QStringLiteral("PK_PAT"))->AsInteger();
    RecordAccess(store.db(), AccessAction::PatientAdded, AdminToolUser(), 0, key);
    store.commit();
    return key;
}

QList<QStringList> ListPatients(const QString& dir)
{
    Store store(dir);
    TTable& patients = store.open(Tables::Patient, Indexes::PatientExistant);
    QList<QStringList> rows;
    for (patients.First(); !patients.Eof(); patients.Next()) {
        QStringList row;
        for (const char* field : {"PK_PAT", "NOM", "PRENOM", "BIRTHDT", "SEXE", "VILLE"})
            row.append(patients.FieldByName(QLatin1String(field))->AsString());
        rows.append(row);
    }
    return rows;
}

QList<QStringList> ListUsers(const QString& dir)
{
    Store store(dir);
    TTable& users = store.open(Tables::Users, Indexes::UtilisateurExistant);
    QList<QStringList> rows;
    for (users.First(); !users.Eof(); users.Next())
        rows.append({users.FieldByName(QStringLiteral("PK_USE"))->AsString(),
                     users.FieldByName(QStringLiteral("NOM"))->AsString(),
                     isDisabled(users) ? Msg::tr(Msg::AdminUserDisabledMark) : QString()});
    return rows;
}

namespace {

// The rows of user `upper` and how many users, other than those rows, may
// still log in or exist at all.
struct UserCount
{
    bool found = false;
    int others = 0;        // rows of other names
    int othersEnabled = 0; // of them, not disabled
};

UserCount countUsers(TTable& users, const QString& upper)
{
    UserCount count;
    TField* nom = users.FieldByName(QStringLiteral("NOM"));
    for (users.First(); !users.Eof(); users.Next()) {
        if (nom->AsString() == upper) {
            count.found = true;
        } else {
            ++count.others;
            if (!isDisabled(users))
                ++count.othersEnabled;
        }
    }
    if (!count.found)
        throw AppError(Msg::tr(Msg::AdminUserUnknown).arg(upper));
    return count;
}

} // namespace

void RemoveUser(const QString& dir, const QString& name)
{
    const QString upper = checkedUserName(name);
    Store store(dir);
    TTable& users = store.open(Tables::Users, Indexes::UtilisateurExistant);
    const UserCount count = countUsers(users, upper);
    // Nobody could log in any more, nor give a user back but this tool.
    if (count.others == 0)
        throw AppError(Msg::tr(Msg::AdminLastUser).arg(upper));
    store.db().Execute(QStringLiteral("DELETE FROM Users WHERE NOM = ?"),
                       [&](QSqlQuery& q) { q.addBindValue(upper); });
    RecordAccess(store.db(), AccessAction::UserRemoved, AdminToolUser(), 0, 0, upper);
    store.commit();
}

void DisableUser(const QString& dir, const QString& name)
{
    const QString upper = checkedUserName(name);
    Store store(dir);
    TTable& users = store.open(Tables::Users, Indexes::UtilisateurExistant);
    const UserCount count = countUsers(users, upper);
    if (count.othersEnabled == 0)
        throw AppError(Msg::tr(Msg::AdminLastEnabledUser).arg(upper));
    TField* nom = users.FieldByName(QStringLiteral("NOM"));
    for (users.First(); !users.Eof(); users.Next()) {
        if (nom->AsString() != upper)
            continue;
        users.Edit();
        users.FieldByName(QStringLiteral("DISABLED"))->SetValue(1);
        users.Post();
    }
    RecordAccess(store.db(), AccessAction::UserDisabled, AdminToolUser(), 0, 0, upper);
    store.commit();
}


// The patient of trial `trialKey`; 0 when there is none.
static int trialPatient(TDatabase& db, int trialKey)
{
    QSqlQuery query = db.Execute(QStringLiteral("SELECT FK_PAT FROM Jeu WHERE PK_JEU = ?"),
                                 [&](QSqlQuery& q) { q.addBindValue(trialKey); });
    const int patient = query.next() ? query.value(0).toInt() : 0;
    db.CheckRowsRead(query);
    return patient;
}

QByteArray ExportTrials(const QString& dir, int patientKey)
{
    TDatabase db;
    openInstallation(db, dir);
    QByteArray csv = PatientTrialsCsv(db, patientKey, CmPerSensorUnit(deviceIni(dir)));
    RecordAccess(db, AccessAction::Exported, AdminToolUser(), 0, patientKey,
                 QStringLiteral("trials"));
    return csv;
}

QByteArray ExportSamples(const QString& dir, int trialKey)
{
    TDatabase db;
    openInstallation(db, dir);
    QByteArray csv = TrialSamplesCsv(db, trialKey, CmPerSensorUnit(deviceIni(dir)));
    RecordAccess(db, AccessAction::Exported, AdminToolUser(), 0, trialPatient(db, trialKey),
                 QStringLiteral("samples of trial %1").arg(trialKey));
    return csv;
}

QList<QStringList> ListQueuedTrials(const QString& dir)
{
    QList<QStringList> rows;
    for (const QueuedTrial& trial : TrialQueue(QDir(dir).filePath(QLatin1String(TrialQueueFileName))).Entries()) {
        QStringList row{trial.queuedAt.toLocalTime().toString(Qt::ISODate)};
        for (const char* field : {"FK_PAT", "DATE_JEU", "TIME", "TYPE", "NIVEAU", "SCORE"})
            row << trial.row.value(QLatin1String(field)).toString();
        row << QString::number(trial.samples.size());
        rows.append(row);
    }
    return rows;
}

QueueSendResult SendTrialQueue(const QString& dir)
{
    TrialQueue queue(QDir(dir).filePath(QLatin1String(TrialQueueFileName)));
    TDatabase db;
    openInstallation(db, dir);
    return SendQueuedTrials(db, queue);
}

PatientCopyReport CopyPatientData(const QString& dir, int patientKey, const QString& folder)
{
    TDatabase db;
    openInstallation(db, dir);
    return WritePatientCopy(db, patientKey, folder, CmPerSensorUnit(deviceIni(dir)),
                            AdminToolUser(), 0);
}

QString PatientNameToConfirm(const QString& dir, int patientKey)
{
    TDatabase db;
    openInstallation(db, dir);
    return PatientFullName(db, patientKey);
}

PatientErasure DeletePatient(const QString& dir, int patientKey)
{
    TDatabase db;
    openInstallation(db, dir);
    return ErasePatient(db, patientKey, AdminToolUser(), 0);
}

QList<QStringList> AccessLogRows(const QString& dir, std::optional<QDate> since)
{
    TDatabase db;
    openInstallation(db, dir);
    QList<QStringList> rows;
    for (const AccessEntry& entry : ReadAccessLog(db, since))
        rows.append({entry.When.date().toString(Qt::ISODate),
                     entry.When.time().toString(QStringLiteral("hh:mm:ss")), entry.User,
                     entry.ActionKey,
                     entry.PatientKey ? QString::number(entry.PatientKey) : QString(),
                     entry.Detail, entry.Workstation});
    return rows;
}
