/*
 * Builds the program's data module: one TDatabase connection, five tables, a query and three data
 * sources, all owned by the module and all attached to that one connection. The constructor wires
 * the components, then runs the opening sequence. That sequence sets the alias, opens and upgrades
 * the database, opens the tables, picks the current patient and filters its trials, reads the
 * plate model, and sends trials queued in a file. StoreTrial writes a Jeu row with its samples.
 * When the server is lost, the trial goes to the queue file instead. SendQueuedTrials empties that
 * queue at start-up and, through a queued connection, after each reconnection.
 */
#include "Data.h"

#include "AliasRegistry.h"
#include "AssessmentStore.h"
#include "DatabaseUpgrade.h"
#include "DbError.h"
#include "Define.h"
#include "IniFile.h"
#include "MessageTable.h"
#include "Messages.h"
#include "Schema.h"
#include "SwayStore.h"
#include "TrialQueue.h"

#include <QDir>
#include <QFileInfo>

// Cleared by the destructor only when it still points at the module being destroyed.
TF_Data* F_Data = nullptr;

void DataModuleStart()
{
    WriteLog(QStringLiteral("    initialization - data"));
}

namespace {

// The module owns the table, so Qt deletes it with the module. SetTableName loads the field
// definitions at once, so fields can be looked up before the table is opened. A null index leaves
// the rows ordered by the table's key column alone.
TTable* makeTable(QObject* owner, const char* name, const char* table, const char* index)
{
    auto* t = new TTable(owner);
    t->setObjectName(QLatin1String(name));
    t->SetTableName(QLatin1String(table));
    if (index)
        t->SetIndexName(QLatin1String(index));
    return t;
}

TDataSource* makeSource(QObject* owner, const char* name, TDataSet* dataSet)
{
    auto* s = new TDataSource(owner);
    s->setObjectName(QLatin1String(name));
    s->SetDataSet(dataSet);
    return s;
}

} // namespace

TF_Data::TF_Data(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("F_Data"));
    DB = new TDatabase(QStringLiteral("DB"), this);
    DB->setObjectName(QStringLiteral("DB"));

    tPat = makeTable(this, "tPat", Tables::Patient, Indexes::PatientExistant);
    tJeu = makeTable(this, "tJeu", Tables::Jeu, Indexes::JeuFkPat);
    tPlates = makeTable(this, "tPlates", Tables::Plates, nullptr);
    tParam = makeTable(this, "tParam", Tables::ParamJeu, Indexes::NiveauExistant);
    tUser = makeTable(this, "tUser", Tables::Users, Indexes::UtilisateurExistant);
    Query = new TQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    // Every dataset is attached to the one connection, so they all share its transaction state.
    for (TDataSet* dataSet :
         std::initializer_list<TDataSet*>{tPat, tJeu, tPlates, tParam, tUser, Query})
        dataSet->SetDatabase(DB);

    sPat = makeSource(this, "sPat", tPat);
    sJeu = makeSource(this, "sJeu", tJeu);
    sParam = makeSource(this, "sParam", tParam);

    // Each time tPat changes or scrolls, tJeu reloads the rows whose FK_PAT equals tPat's current
    // PK_PAT.
    tJeu->SetMasterSource(sPat, QStringLiteral("PK_PAT"), QStringLiteral("FK_PAT"));
    // Until the main window chooses a game, the level table shows ping-pong.
    tParam->SetFilter(QStringLiteral("TYPE=0"));
    tParam->SetFiltered(true);

    // These pointers come from the table definitions while the tables are still closed; they stay
    // valid only as long as the tables' field definitions are not replaced.
    tParamPK_Param = tParam->FieldByName(QStringLiteral("PK_Param"));
    tParamTYPE = tParam->FieldByName(QStringLiteral("TYPE"));
    tParamPARAM = tParam->FieldByName(QStringLiteral("PARAM"));
    tParamFICHIER = tParam->FieldByName(QStringLiteral("FICHIER"));
    tParamNIVEAU = tParam->FieldByName(QStringLiteral("NIVEAU"));
    tUserPK_USE = tUser->FieldByName(QStringLiteral("PK_USE"));
    tUserNOM = tUser->FieldByName(QStringLiteral("NOM"));
    tUserPASS_WD = tUser->FieldByName(QStringLiteral("PASS_WD"));

    // A connection that comes back may find trials kept while it was away;
    // they are sent once the statement that reconnected has finished.
    connect(DB, &TDatabase::Reconnected, this, &TF_Data::SendQueuedTrials, Qt::QueuedConnection);

    // The opening sequence's AppError does not leave the constructor: it is shown, and
    // EndRequested() reports it to start-up.
    try {
        F_DataCreate();
    } catch (const AppError& error) {
        ShowMessage(error.message(), MessageKind::Error);
        m_endRequested = true;
    }
}

TF_Data::~TF_Data()
{
    F_DataDestroy();
    if (F_Data == this)
        F_Data = nullptr;
}

void TF_Data::F_DataCreate()
{
    WriteLog(QStringLiteral("db init start"));
    // The connection is closed first, so the alias is always set on a closed connection.
    DB->Close();
    DB->SetAliasName(AliasName);

    WriteLog(QStringLiteral("alias creation"));
    AliasRegistry registry;
    // With CreateAlias the alias is registered pointing at the data folder under ExePath.
    // Otherwise the lookup only checks that the alias exists, because a missing alias throws; the
    // path it reads is discarded.
    if (CreateAlias) {
        registry.SetStandardAlias(AliasName, ExePath + QLatin1String(FileName::DataFolder));
    } else {
        try {
            registry.GetAliasParams(AliasName).value(QLatin1String(AliasParam::Path));
        } catch (const EDBEngineError&) {
            ShowMessage(Msg::tr(Msg::AliasNotFound), MessageKind::Error);
            m_endRequested = true;
            return;
        }
    }

    DB->SetAliasName(AliasName);
    DB->Open();
    // A database of an earlier version, or one made by another program,
    // gets the tables and columns this version keeps at its first opening
    // here; a login that may not add them ends the program with the reason.
    for (const QString& line : UpgradeDatabase(*DB))
        WriteLog(line);

    WriteLog(QStringLiteral("open tables"));
    tPat->Open();
    tParam->Open();
    tUser->Open();

    // The current patient is the first row in the table's index order, or 0 when there are no
    // patients.
    CurrentPatient = tPat->IsEmpty() ? 0 : tPat->FieldByName(QStringLiteral("PK_PAT"))->AsInteger();

    tJeu->Open();
    // The filter stays on the closed table and applies each time it is opened again, e.g.
    // "FK_PAT=12" for patient 12; StoreTrial and other users reopen it.
    tJeu->SetFilter(QStringLiteral("FK_PAT=") + QString::number(CurrentPatient));
    tJeu->SetFiltered(true);
    tJeu->Close();

    ReadPlateConfig();
    // Trials kept while the server was unreachable during an earlier run are sent as soon as the
    // database is open.
    SendQueuedTrials();
    WriteLog(QStringLiteral("db Init end"));
}

void TF_Data::F_DataDestroy()
{
    tPat->Close();
    DB->Close();
}

void TF_Data::ReadPlateConfig()
{
    const QString deviceIni = DeviceIniPath();
    // Without the device INI the name is cleared; the lookup below still runs but matches no row,
    // so PlateNbCapX keeps its previous value.
    if (QFileInfo(deviceIni).isFile()) {
        // A missing key gives " ", which matches no row's name.
        PlateName = IniFile(deviceIni)
                        .readString(QLatin1String(Key::PlateName.section),
                                    QLatin1String(Key::PlateName.key), QStringLiteral(" "))
                        .toUpper();
        // The NELVI plate is the PLT2020A model under its sibling product's name.
        if (PlateName == QLatin1String("NELVI"))
            PlateName = QStringLiteral("PLT2020A");
    } else {
        PlateName.clear();
        ShowMessage(Msg::tr(Msg::ConfigProblems) + Msg::tr(Msg::FileMissing) +
                        QLatin1String(FileName::DeviceIni),
                    MessageKind::Warning);
    }

    // The plate table is open only for this lookup; it is closed on every path, and any error is
    // passed on after closing it.
    tPlates->Open();
    try {
        TField* name = tPlates->FieldByName(QStringLiteral("Name"));
        tPlates->First();
        while (!tPlates->Eof()) {
            // A row without a name is no model: it must not match the empty
            // name of a missing device INI.
            const QString model = name->AsString().toUpper();
            if (!model.isEmpty() && model == PlateName) {
                PlateNbCapX = tPlates->FieldByName(QStringLiteral("NbCapX"))->AsInteger();
                break;
            }
            tPlates->Next();
        }
    } catch (...) {
        tPlates->Close();
        throw;
    }
    tPlates->Close();
}

QString TF_Data::TrialQueueFile() const
{
    return QDir(ExePath).filePath(QLatin1String(TrialQueueFileName));
}

int TF_Data::QueuedTrials() const
{
    try {
        // Any AppError while reading the queue is logged and counted as an empty queue.
        return TrialQueue(TrialQueueFile()).Count();
    } catch (const AppError& error) {
        WriteLog(error.message());
        return 0;
    }
}

void TF_Data::SendQueuedTrials()
{
    // Nothing is sent without a connection, while a transaction is open, or when no queue file
    // exists.
    if (!DB->Connected() || DB->InTransaction() || !QFileInfo::exists(TrialQueueFile()))
        return;
    TrialQueue queue(TrialQueueFile());
    const QueueSendResult result = ::SendQueuedTrials(*DB, queue);
    // The log line is written only when something was sent or the send reported an error.
    if (result.sent > 0 || !result.error.isEmpty())
        WriteLog(QStringLiteral("waiting trials stored: %1, still waiting: %2%3")
                     .arg(result.sent)
                     .arg(result.left)
                     .arg(result.error.isEmpty() ? QString() : QLatin1String(" - ") + result.error));
    // A failed refresh closes tJeu instead of passing the error on.
    if (result.sent > 0) {
        // The trials shown are read again with the ones just stored.
        if (tJeu->Active()) {
            try {
                tJeu->Refresh();
            } catch (const AppError&) {
                tJeu->Close();
            }
        }
    }
    // Emitted on every pass that gets past the early return, even when the count did not change.
    emit QueueChanged(result.left);
}

TF_Data::TrialStored TF_Data::StoreTrial(const QVariantMap& row, const SwayTrace& samples,
                                         double cmPerUnit, QString* why)
{
    // Trials kept earlier go first, so that the history keeps its order.
    if (DB->IsServer() && QFileInfo::exists(TrialQueueFile()))
        SendQueuedTrials();

    TTable* table = tJeu;
    try {
        table->Open();
        // An unknown field name in `row` throws, and the catch-all below closes the table and
        // passes the error on.
        table->Append();
        for (auto field = row.cbegin(); field != row.cend(); ++field)
            table->FieldByName(field.key())->SetValue(field.value());
        PostTrialWithSway(*table, samples, cmPerUnit);
    } catch (const EDBEngineError& error) {
        // Only a lost server, on a server engine, sends the trial to the queue; any other engine
        // error is rethrown with the row dropped.
        table->Close(); // drops the row that could not be written
        if (error.ErrorCode() != EngineCode::ServerLost || !DB->IsServer())
            throw;
        try {
            // When even the queue cannot keep the trial, both messages go out in a ServerLost
            // error, so the caller still sees a lost server.
            TrialQueue(TrialQueueFile()).Add(row, samples, cmPerUnit);
        } catch (const AppError& notKept) {
            throw EDBEngineError(EngineCode::ServerLost, Msg::tr(Msg::TrialNotKept)
                                                             .arg(error.message(), notKept.message()));
        }
        WriteLog(QStringLiteral("trial of patient %1 kept in %2: %3")
                     .arg(row.value(QStringLiteral("FK_PAT")).toString(), TrialQueueFile(),
                          error.message()));
        if (why)
            *why = error.message();
        // The count is read back from the queue file.
        emit QueueChanged(QueuedTrials());
        return TrialStored::Queued;
    } catch (...) {
        table->Close();
        throw;
    }
    // tJeu is left closed after the write, whether it was open before or not.
    table->Close();
    return TrialStored::InDatabase;
}
