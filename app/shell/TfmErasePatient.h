#pragma once
// The question before a patient is deleted for good: the user types the
// patient's name, and only that name lets Delete go ahead.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfmErasePatient : public QDialog
{
    Q_OBJECT
public:
    // `fullName` as PatientFullName gives it; `trials` and `assessments`
    // say what goes with the patient.
    TfmErasePatient(const QString& fullName, int trials, int assessments,
                    QWidget* parent = nullptr);

    QLabel* lQuestion;
    QLineEdit* eName;
    QPushButton* B_Delete;
    QPushButton* B_Cancel;

private:
    QString m_fullName;
};
