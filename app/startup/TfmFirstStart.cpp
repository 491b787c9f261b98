/*
 * Decides whether an installation still needs its first user and offers the dialog that creates
 * one. hasDatabase counts either a database file or a server workstation as a database.
 * NeedsFirstUser asks ListUsers and answers false on AppError. The dialog offers the demo only
 * where no patients were found. B_OKClick checks the entries, then adds the missing setup, the
 * demo if chosen, and the user, in that order. Any AppError is shown in lProblem and the dialog
 * stays open; on success it stores the name in upper case and accepts.
 */
#include "TfmFirstStart.h"

#include "AppError.h"
#include "Password.h"
#include "Setup.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool hasDatabase(const QString& dir)
{
    // A server workstation counts as having a database even without a local file, so
    // SetupInstallation is never run for it.
    return QFileInfo::exists(DatabaseFilePath(dir)) || IsServerWorkstation(dir);
}

} // namespace

bool NeedsFirstUser(const QString& dir)
{
    if (!hasDatabase(dir))
        return true;
    try {
        return ListUsers(dir).isEmpty();
    } catch (const AppError&) {
        return false;
    }
}

TfmFirstStart::TfmFirstStart(const QString& dir, QWidget* parent) : QDialog(parent), m_dir(dir)
{
    setObjectName(QStringLiteral("fmFirstStart"));
    setWindowTitle(tr("First start"));

    auto* intro = new QLabel(tr("This installation has no user yet. Please choose the user name "
                                "and the password of its first therapist."),
                             this);
    intro->setWordWrap(true);

    eUser = new QLineEdit(this);
    eUser->setObjectName(QStringLiteral("eUser"));
    ePassword = new QLineEdit(this);
    ePassword->setObjectName(QStringLiteral("ePassword"));
    ePassword->setEchoMode(QLineEdit::Password);
    eRepeat = new QLineEdit(this);
    eRepeat->setObjectName(QStringLiteral("eRepeat"));
    eRepeat->setEchoMode(QLineEdit::Password);

    cbDemo = new QCheckBox(tr("Lay out the demo patients and levels"), this);
    cbDemo->setObjectName(QStringLiteral("cbDemo"));
    // The demo goes only into a database without patients.
    bool patients = false;
    // An unreadable database counts as holding patients. The demo is offered only where there is
    // no database yet or where the patient list reads as empty.
    if (hasDatabase(dir)) {
        try {
            patients = !ListPatients(dir).isEmpty();
        } catch (const AppError&) {
            patients = true;
        }
    }
    cbDemo->setEnabled(!patients);

    lProblem = new QLabel(this);
    lProblem->setObjectName(QStringLiteral("lProblem"));
    lProblem->setWordWrap(true);
    lProblem->setStyleSheet(QStringLiteral("color: #a00000"));

    auto* buttons = new QDialogButtonBox(this);
    B_OK = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    // OK is the default, so Enter submits the form.
    B_OK->setDefault(true);
    B_Cancel = buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    connect(B_OK, &QPushButton::clicked, this, &TfmFirstStart::B_OKClick);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(tr("User name"), eUser);
    form->addRow(tr("Password"), ePassword);
    form->addRow(tr("Password again"), eRepeat);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(cbDemo);
    layout->addWidget(lProblem);
    layout->addWidget(buttons);
}

void TfmFirstStart::B_OKClick()
{
    // The name is trimmed but the password is not, so spaces typed in a password are kept.
    const QString name = eUser->text().trimmed();
    const QString password = ePassword->text();
    lProblem->clear();
    if (name.isEmpty()) {
        lProblem->setText(tr("Please enter a user name."));
        eUser->setFocus();
        return;
    }
    // Only the repeat field is cleared, so the first password stays for the next try.
    if (password != eRepeat->text()) {
        lProblem->setText(tr("The two passwords differ. Please type the same password twice."));
        eRepeat->clear();
        eRepeat->setFocus();
        return;
    }
    try {
        // Checked first, so a refused password throws before anything is set up.
        CheckNewPassword(password);
        // What exists is kept: both only add what is missing.
        if (!hasDatabase(m_dir))
            SetupInstallation(m_dir);
        // A checked box counts only while enabled, so the demo never goes into a database that
        // holds patients.
        if (cbDemo->isEnabled() && cbDemo->isChecked())
            SetupDemoInstallation(m_dir, false);
        // Runs last, after the setup and demo. If it throws, a later OK skips SetupInstallation
        // once hasDatabase finds the database.
        AddUser(m_dir, name, password);
    } catch (const AppError& error) {
        lProblem->setText(error.message());
        return;
    }
    // Upper case of the trimmed name: " ab " becomes "AB".
    m_createdUser = name.toUpper();
    accept();
}
