#pragma once
// The login dialog: a user of Users.DB and the password stored for it must
// be given before the program goes on; Cancel ends the program. UserLogin
// decides: after five wrong passwords in a row for a name, OK stays off
// until the name's wait is over, which the dialog shows counting down; the
// dialog itself goes on answering meanwhile.

#include "UserLogin.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TF_Data;

class TfmLogin : public QDialog
{
    Q_OBJECT
public:
    // `data` is the data module whose tUser and Query the dialog uses.
    explicit TfmLogin(TF_Data* data, QWidget* parent = nullptr);

    // Pre-fills the user name, clears LoginOk and runs the dialog; returns
    // QDialog::Accepted (OK) or QDialog::Rejected (Cancel).
    int ShowModal();

    // The password as typed; the box shows one asterisk per character.
    QString TypedPassword;
    bool LoginOk = false;

    QLabel* lLogin;
    QLineEdit* eLogin;
    QLabel* lPassWd;
    QLineEdit* ePassWd;
    QPushButton* B_OK;
    QPushButton* B_Cancel;
    // The seconds before the name's next attempt is taken; hidden when none.
    QLabel* lWait;
    // Ticks once a second while a wait runs.
    QTimer* WaitTimer;

    // The clock the waits go by; tests give their own.
    void SetClock(LoginClock clock);
    // Shows the wait of the name typed, and turns OK on once it is over.
    void UpdateWait();

    void PrefillUserName();
    void B_OKClick();
    void B_CancelClick();
    // May the dialog close now? Shows the refusal when not.
    bool FormCloseQuery();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Keys typed into ePassWd; true when the key is consumed.
    bool ParamKeyPress(QKeyEvent* event);
    void ePassWdChange(const QString& text);
    void CloseWith(int result);

    TF_Data* m_data;
    UserLogin m_login;
    // Whether a name had to wait: from then on each name typed is looked up.
    bool m_waitsSeen = false;
    // What FormCloseQuery shows when the login is refused.
    QString m_refusal;
};
