/*
 * Provides the shared modal Yes/No dialog and a hook for tests. Answers queued through QueueAnswer
 * are used up in order by ShowModal, which records each question instead of showing the dialog.
 * The queue and the recorded questions are function-local statics shared by all instances.
 * Confirm() creates the single instance in F_Confirm on first use.
 */
#include "TF_Confirm.h"

#include "DialogButtons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TF_Confirm* F_Confirm = nullptr;

namespace {
QList<int>& queuedAnswers()
{
    static QList<int> answers;
    return answers;
}
QStringList& askedQuestions()
{
    static QStringList questions;
    return questions;
}
} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the default system
// buttons.
TF_Confirm::TF_Confirm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("F_Confirm"));
    setWindowTitle(tr(" Confirmation..."));
    setModal(true);
    setFixedWidth(360);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Image1->setFixedSize(32, 32);

    labMsg = new QLabel(this);
    labMsg->setObjectName(QStringLiteral("labMsg"));
    labMsg->setWordWrap(true);
    labMsg->setAlignment(Qt::AlignCenter);
    QFont bold = labMsg->font();
    bold.setBold(true);
    labMsg->setFont(bold);
    QPalette palette = labMsg->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    labMsg->setPalette(palette);

    btnOk = new QPushButton(tr("&Yes"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(tr("&No"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    SetDialogButtons(btnOk, {btnCancel});
    connect(btnOk, &QPushButton::clicked, this, [this] { done(Yes); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(No); });

    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addWidget(labMsg, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

int TF_Confirm::ShowModal(const QString& message)
{
    // The text is set on the queued path too, so the label always holds the last question.
    labMsg->setText(message);
    if (!queuedAnswers().isEmpty()) {
        askedQuestions().append(message);
        // The queued value is returned as it is, without being narrowed to Yes or No. For example,
        // QueueAnswer(1) makes the next call return 1 at once.
        return queuedAnswers().takeFirst();
    }
    adjustSize();
    btnOk->setFocus();
    // exec returns the code passed to done(). Escape rejects with 0, which the next line maps to
    // No.
    const int result = exec();
    // Escape and any other way of closing mean No.
    return result == Yes ? Yes : No;
}

void TF_Confirm::QueueAnswer(int answer)
{
    queuedAnswers().append(answer);
}

QStringList TF_Confirm::TakeAskedQuestions()
{
    // The recorded list is handed back and left empty, so each call sees only the questions asked
    // since the previous call.
    return std::exchange(askedQuestions(), {});
}

void TF_Confirm::ClearQueuedAnswers()
{
    // Clears both lists, so answers left over from one test cannot answer questions in the next.
    queuedAnswers().clear();
    askedQuestions().clear();
}

TF_Confirm* Confirm()
{
    if (!F_Confirm)
        F_Confirm = new TF_Confirm;
    return F_Confirm;
}
