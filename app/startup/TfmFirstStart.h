#pragma once
// The first start of an installation that has no user yet: instead of a
// login nobody can pass, the clinic's first therapist is asked for a user
// name and a password typed twice. The dialog lays out what the
// installation still lacks (its tables and INI files), optionally the demo
// patients and levels, and adds the user the way balvoro-admin add-user
// does. Nothing that exists is overwritten.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// True when the installation `dir` has no user yet: no database at all, or
// an empty table of users. False when the database cannot be read (the data
// module says why as it opens it).
bool NeedsFirstUser(const QString& dir);

class TfmFirstStart : public QDialog
{
    Q_OBJECT
public:
    // `dir` is the installation folder.
    explicit TfmFirstStart(const QString& dir, QWidget* parent = nullptr);

    // The user name as stored (upper case), once the dialog was accepted.
    const QString& CreatedUser() const { return m_createdUser; }

    QLineEdit* eUser;
    QLineEdit* ePassword;
    QLineEdit* eRepeat;
    QCheckBox* cbDemo;   // disabled where the database holds patients already
    QLabel* lProblem;    // why the last OK was refused; empty otherwise
    QPushButton* B_OK;
    QPushButton* B_Cancel;

    // Checks the entries, lays out the installation and adds the user;
    // accepts the dialog when all went well, else says why in lProblem.
    void B_OKClick();

private:
    QString m_dir;
    QString m_createdUser;
};
