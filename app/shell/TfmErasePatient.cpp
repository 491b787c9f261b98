/*
 * Builds the modal dialog that guards a patient's deletion: the question names the patient and the
 * count of trials and assessments that go with them. Delete is enabled only while the typed text
 * passes ConfirmsPatientName against the full name, and that check runs again on click before
 * accept(). Cancel, which SetDialogButtons makes the default, rejects.
 */
#include "TfmErasePatient.h"

#include "DialogButtons.h"
#include "PatientCopy.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmErasePatient::TfmErasePatient(const QString& fullName, int trials, int assessments,
                                 QWidget* parent)
    : QDialog(parent), m_fullName(fullName)
{
    setObjectName(QStringLiteral("fmErasePatient"));
    setWindowTitle(tr("Delete the patient"));
    setModal(true);

    lQuestion = new QLabel(tr("This deletes %1 with %2 trials and %3 assessments for good. "
                              "Nothing can bring them back.\nType the patient's name to confirm:")
                               .arg(fullName)
                               .arg(trials)
                               .arg(assessments),
                           this);
    lQuestion->setObjectName(QStringLiteral("lQuestion"));
    lQuestion->setWordWrap(true);
    eName = new QLineEdit(this);
    eName->setObjectName(QStringLiteral("eName"));
    // The placeholder shows the exact name the user has to type.
    eName->setPlaceholderText(fullName);
    lQuestion->setBuddy(eName);

    B_Delete = new QPushButton(tr("&Delete"), this);
    B_Delete->setObjectName(QStringLiteral("B_Delete"));
    // Disabled at start because the empty field confirms nothing; the textChanged handler below
    // enables it.
    B_Delete->setEnabled(false);
    B_Cancel = new QPushButton(tr("&Cancel"), this);
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    // Cancel is the default: Enter must not delete a patient by habit.
    SetDialogButtons(B_Cancel, {B_Delete});
    connect(eName, &QLineEdit::textChanged, this, [this](const QString& text) {
        B_Delete->setEnabled(ConfirmsPatientName(text, m_fullName));
    });
    connect(B_Delete, &QPushButton::clicked, this, [this] {
        // Checked again at click time, so accept() happens only with a confirming text in the
        // field.
        if (ConfirmsPatientName(eName->text(), m_fullName))
            accept();
    });
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_Delete);
    buttons->addWidget(B_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lQuestion);
    layout->addWidget(eName);
    layout->addLayout(buttons);
    // Width at least 420 pixels so the wrapped question is not squeezed; the height stays the size
    // hint's, because expandedTo takes the larger of each dimension and 0 never wins.
    resize(sizeHint().expandedTo(QSize(420, 0)));
}
