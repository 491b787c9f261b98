/*
 * Passes each message to one replaceable presenter, which both functions share through a
 * function-local static; with no presenter, the text goes to standard error.
 */
#include "Messages.h"

#include <cstdio>

namespace {
MessagePresenter& presenter()
{
    static MessagePresenter current;
    return current;
}
} // namespace

void ShowMessage(const QString& text, MessageKind kind)
{
    if (presenter()) {
        presenter()(text, kind);
        return;
    }
    // The kind is dropped here, and the text is written in the local 8-bit encoding.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

MessagePresenter SetMessagePresenter(MessagePresenter next)
{
    MessagePresenter previous = std::move(presenter());
    presenter() = std::move(next);
    return previous;
}
