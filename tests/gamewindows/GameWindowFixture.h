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

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QSet>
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

// Builds a game window while sending it, at every event that reaches the
// window or one of its controls during its construction, what a window
// system or a hurried user may send at any moment: a resize of the window
// and of its playfield, a paint, a press on the playfield, arrow keys and
// Escape to the window and to the control that takes the keys. A handler
// that reads a control before it exists fails here.
class EarlyEvents : public QObject
{
public:
    template <class Make> auto build(Make make)
    {
        for (QWidget* widget : QApplication::allWidgets())
            m_existing.insert(widget);
        qApp->installEventFilter(this);
        m_building = true;
        auto* window = make();
        m_building = false;
        qApp->removeEventFilter(this);
        return window;
    }

    // How many times the events were sent during the construction.
    int rounds = 0;

protected:
    bool eventFilter(QObject* watched, QEvent*) override
    {
        if (!m_building || m_sending)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || m_existing.contains(widget->window()))
            return false;
        // From the frame's set-up on: before it, no handler of ours runs.
        auto* window = qobject_cast<TfmGame*>(widget->window());
        if (!window)
            return false;
        m_sending = true;
        sendAll(window);
        m_sending = false;
        ++rounds;
        return false;
    }

private:
    static void sendKeys(QWidget* to)
    {
        for (const int key : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Escape}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(to, &press);
        }
    }

    static void sendAll(QWidget* window)
    {
        QResizeEvent resized(QSize(900, 700), window->size());
        QCoreApplication::sendEvent(window, &resized);
        if (auto* field = window->findChild<QWidget*>(QStringLiteral("pSurface"))) {
            QResizeEvent fieldResized(QSize(700, 500), field->size());
            QCoreApplication::sendEvent(field, &fieldResized);
            const QPointF at(20, 20);
            QMouseEvent press(QEvent::MouseButtonPress, at, field->mapToGlobal(at),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(field, &press);
        }
        // Paints the playfield's paint boxes made so far (a control is found
        // by its name once its constructor is through).
        for (const char* name : {"pbSurface", "imgWork"}) {
            if (auto* box = window->findChild<QWidget*>(QLatin1String(name))) {
                QImage picture(box->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
                box->render(&picture);
            }
        }
        sendKeys(window);
        if (QWidget* keys = window->findChild<QWidget*>(QStringLiteral("ForKey")))
            sendKeys(keys);
    }

    QSet<QWidget*> m_existing;
    bool m_building = false;
    bool m_sending = false;
};

// A window of `Window` built under EarlyEvents is a window as any other:
// shown, it is ready for a trial of its first level.
template <class Window> void CheckBuiltUnderEarlyEvents(TAcqCgPodo* thread)
{
    EarlyEvents early;
    std::unique_ptr<Window> window(early.build([thread] { return new Window(thread); }));
    QVERIFY(early.rounds > 0);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->FrameState().Phase(), FramePhase::Ready);
    QVERIFY(WindowChild<QPushButton>(window.get(), "btStart")->isEnabled());
    QVERIFY(WindowChild<QPushButton>(window.get(), "btQuit")->isEnabled());
}
