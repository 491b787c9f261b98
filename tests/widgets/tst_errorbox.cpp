/*
 * Checks that an exception thrown inside a click handler is caught and shown as one message
 * instead of ending the program. An AppError or a std::exception is shown with its own text, and
 * any other thrown value with a fixed text. A second click must be handled and shown as well. The
 * application object is made in main, since the catching is expected of it.
 */
#include "AppError.h"
#include "Application.h"
#include "MessageCapture.h"

#include <QPushButton>
#include <QtTest>
#include <stdexcept>

class TestErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void errorInHandlerIsShown_data();
    void errorInHandlerIsShown();
};

void TestErrorBox::errorInHandlerIsShown_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // The kind chooses what the handler throws: 0 an AppError, 1 a std::runtime_error, 2 an int.
    // The text is the message that must appear.
    QTest::newRow("application error") << 0 << "Key violation";
    QTest::newRow("standard exception") << 1 << "file not found";
    QTest::newRow("anything else") << 2 << "Unknown error";
}

void TestErrorBox::errorInHandlerIsShown()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    MessageCapture messages;
    QPushButton button(QStringLiteral("Go"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        if (kind == 0)
            throw AppError(text);
        if (kind == 1)
            throw std::runtime_error(text.toStdString());
        throw 42;
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{text});
    // The event loop survives: the next click is handled again.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 2);
    // The second throw adds a second message, so each throw is reported.
    QCOMPARE(messages.texts().size(), 2);
}

int main(int argc, char** argv)
{
    VelunorApplication app(argc, argv);
    TestErrorBox test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_errorbox.moc"
