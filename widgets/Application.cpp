/*
 * Sends every Qt event through RunGuarded, so an exception thrown in a handler becomes an error
 * message instead of leaving the event loop. It also installs the presenter that ShowMessage uses
 * to display each message.
 */
#include "Application.h"

#include "Messages.h"

#include <QMessageBox>
#include <cstdio>

VelunorApplication::VelunorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VelunorApplication::notify(QObject* receiver, QEvent* event)
{
    bool result = false;
    // When the handler throws, result stays false, so Qt treats the event as not handled.
    RunGuarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}

void ReportError(const QString& text)
{
    ShowMessage(text, MessageKind::Error);
}

void InstallMessageBoxPresenter()
{
    SetMessagePresenter([](const QString& text, MessageKind kind) {
        // Every message also goes to the console: a trace for support, and
        // what the end-to-end tests read.
        std::fprintf(stderr, "[message] %s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
        // An open modal dialog comes first, so the box stacks above it. Otherwise the active
        // window is used, and the parent may be null.
        QWidget* parent = QApplication::activeModalWidget();
        if (!parent)
            parent = QApplication::activeWindow();
        const QString title = QApplication::applicationName();
        switch (kind) {
        case MessageKind::Information:
            QMessageBox::information(parent, title, text);
            break;
        case MessageKind::Warning:
            QMessageBox::warning(parent, title, text);
            break;
        case MessageKind::Error:
            QMessageBox::critical(parent, title, text);
            break;
        }
    });
}
