#pragma once
// What every game window test stands on for its whole run, as the program
// sets it up once: an installation with the built pictures and sounds in
// Config/, the data module opened on a fresh database whose one patient is
// current, and the acquisition thread reading a fake plate.

#include "AcqCgPodo.h"
#include "Data.h"
#include "DataFixture.h"
#include "Define.h"
#include "GameFrame.h"
#include "TF_Confirm.h"
#include "frame/TfmGame.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class GameWindowFixture
{
public:
    // From initTestCase; a failed check leaves early, so the caller checks
    // `thread` before creating its window. `assets` are the name filters of
    // the built files copied into Config/.
    void open(const SteplinkApi* plate, const QString& patientName,
              const QStringList& assets = {QStringLiteral("*.bmp"), QStringLiteral("*.wav")})
    {
        UsePrivateAliasRegistry(m_home);
        db = std::make_unique<DataFixture>();
        const QDir built(QStringLiteral(VELUNOR_CONFIG_DIR));
        for (const QString& name : built.entryList(assets))
            QVERIFY(QFile::copy(built.filePath(name), db->inst.filePath("Config/" + name)));

        DefineReset();
        ExePath = db->inst.path() + QLatin1Char('/');
        ConfigPath = ExePath + QLatin1String("Config/");
        CreateAlias = true;
        AliasName = QStringLiteral("QXDATA");
        LogStart();
        patient = db->addPatient(patientName);
        F_Data = new TF_Data;
        QVERIFY(!F_Data->EndRequested());
        QCOMPARE(CurrentPatient, patient);

        thread = new TAcqCgPodo(plate);
        QCOMPARE(thread->SetPeriod(11), 0);
    }

    // From cleanupTestCase, once the window is gone.
    void close()
    {
        delete thread;
        thread = nullptr;
        delete F_Data;
        F_Data = nullptr;
    }

    // The questions the confirmation dialog was asked since the last clear.
    QStringList& asked()
    {
        m_asked += TF_Confirm::TakeAskedQuestions();
        return m_asked;
    }
    void clearAsked() { m_asked.clear(); }

    std::unique_ptr<DataFixture> db;
    TAcqCgPodo* thread = nullptr;
    int patient = 0;

private:
    QTemporaryDir m_home;
    QStringList m_asked;
};

// The window's control of that name; a test without it cannot go on.
template <class T> T* WindowChild(const QObject* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// Start pressed as the therapist presses it: the trial runs.
inline void PressStart(TfmGame* window)
{
    QTest::mouseClick(WindowChild<QPushButton>(window, "btStart"), Qt::LeftButton);
    QCOMPARE(window->FrameState().Phase(), FramePhase::Running);
}
