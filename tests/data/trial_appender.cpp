// Helper of tst_crash: stores trials one after another exactly as a game
// window does at the end of a trial (open tJeu, append, post, flush, close)
// through the data module, and prints each trial's key on its own line once
// its post has returned. Tests kill it at random moments, or run two at
// once as two workstations on one database.
//
//   trial_appender INSTALLATION_DIR FIRST_SECOND [COUNT [PATIENT]]
//
// FIRST_SECOND offsets the trial times, so that several runs on one
// patient never store two trials at the same second. COUNT trials are
// stored (without it, until killed), for PATIENT (without it, the data
// module's current patient).

#include "Data.h"
#include "Define.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3 || args.size() > 5)
        return 2;
    DefineReset();
    ExePath = args[1] + QLatin1Char('/');
    ConfigPath = ExePath + QLatin1String("Config/");
    ReadProgramIni(); // the alias: recreated for DATA/, or a server's kept
    const qint64 firstSecond = args[2].toLongLong();

    const qint64 count = args.size() > 3 ? args[3].toLongLong() : 1000000;

    TF_Data data;
    if (data.EndRequested()) {
        std::fprintf(stderr, "trial_appender: the data module did not open\n");
        return 1;
    }
    if (args.size() > 4) {
        // The trial table shows the trials of the patient the patient
        // table stands on, as in the main window.
        CurrentPatient = args[4].toInt();
        TField* key = data.tPat->FieldByName(QStringLiteral("PK_PAT"));
        for (data.tPat->First(); !data.tPat->Eof() && key->AsInteger() != CurrentPatient;)
            data.tPat->Next();
        if (key->AsInteger() != CurrentPatient)
            return 1;
        data.tJeu->SetFilter(QStringLiteral("FK_PAT=") + QString::number(CurrentPatient));
    }
    TTable* trials = data.tJeu;
    const QDateTime origin(QDate(2024, 1, 1), QTime(0, 0));
    for (qint64 i = 0; i < count; ++i) {
        const QDateTime when = origin.addSecs(firstSecond + i);
        trials->Open();
        trials->Append();
        trials->FieldByName(QStringLiteral("DATE_JEU"))
            ->SetAsString(DateTimeSettings.formatDate(when.date()));
        trials->FieldByName(QStringLiteral("TIME"))
            ->SetAsString(DateTimeSettings.formatTime(when.time()));
        trials->FieldByName(QStringLiteral("FK_PAT"))->SetAsInteger(CurrentPatient);
        trials->FieldByName(QStringLiteral("TYPE"))->SetAsInteger(int(i % 5));
        trials->FieldByName(QStringLiteral("NIVEAU"))->SetAsString(QStringLiteral("Crash"));
        trials->FieldByName(QStringLiteral("SCORE"))->SetAsString(QString::number(i));
        trials->Post();
        trials->FlushBuffers();
        const int key = trials->FieldByName(QStringLiteral("PK_JEU"))->AsInteger();
        trials->Close();
        std::printf("%d\n", key);
        std::fflush(stdout);
    }
    return 0;
}
