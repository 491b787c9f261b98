/*
 * A modal login dialog: the password box shows an asterisk for each accepted key while the
 * characters themselves gather in TypedPassword through an event filter, and OK hands the name and
 * TypedPassword to UserLogin::Attempt. Closing is gated by FormCloseQuery on LoginOk: a refusal
 * shows its message and keeps the dialog open, while Cancel sets LoginOk so the dialog closes as
 * rejected. Once an answer has carried a wait, a one-second timer asks SecondsToWait for the typed
 * name and keeps OK disabled until the wait reaches zero.
 */
#include "Login.h"

#include "Data.h"
#include "Define.h"
#include "DialogButtons.h"
#include "FileNames.h"
#include "IniFile.h"
#include "MessageTable.h"
#include "Messages.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The device INI as the login names it; found without regard to case.
constexpr auto DeviceIniUpper = "STEPLINK.INI";

// Only ASCII digits and letters; an accented letter, a space or punctuation is not taken.
bool isPasswordCharacter(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

} // namespace

TfmLogin::TfmLogin(TF_Data* data, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_data(data),
      m_login(*data->DB)
{
    setObjectName(QStringLiteral("fmLogin"));
    setWindowTitle(tr("Droits d'accès"));
    setModal(true);

    lLogin = new QLabel(tr("Utilisateur"), this);
    lLogin->setObjectName(QStringLiteral("lLogin"));
    eLogin = new QLineEdit(this);
    eLogin->setObjectName(QStringLiteral("eLogin"));
    lLogin->setBuddy(eLogin);
    lPassWd = new QLabel(tr("Mot de passe"), this);
    lPassWd->setObjectName(QStringLiteral("lPassWd"));
    ePassWd = new QLineEdit(this);
    ePassWd->setObjectName(QStringLiteral("ePassWd"));
    lPassWd->setBuddy(ePassWd);
    // Only typed keys reach the password: no paste, drop or input method,
    // which would put text in the box that TypedPassword never saw.
    ePassWd->setContextMenuPolicy(Qt::NoContextMenu);
    ePassWd->setAcceptDrops(false);
    ePassWd->setAttribute(Qt::WA_InputMethodEnabled, false);
    ePassWd->installEventFilter(this);
    connect(ePassWd, &QLineEdit::textChanged, this, &TfmLogin::ePassWdChange);

    B_OK = new QPushButton(tr("&Ok"), this);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_Cancel = new QPushButton(tr("&Annuler"), this);
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    SetDialogButtons(B_OK, {B_Cancel});
    // When the attempt is not accepted, FormCloseQuery shows why and the dialog stays open for
    // another try.
    connect(B_OK, &QPushButton::clicked, this, [this] {
        B_OKClick();
        CloseWith(QDialog::Accepted);
    });
    // B_CancelClick sets LoginOk, so the close goes through and the result is Rejected.
    connect(B_Cancel, &QPushButton::clicked, this, [this] {
        B_CancelClick();
        CloseWith(QDialog::Rejected);
    });

    lWait = new QLabel(this);
    lWait->setObjectName(QStringLiteral("lWait"));
    lWait->setWordWrap(true);
    lWait->hide();
    WaitTimer = new QTimer(this);
    // Each tick reads the wait from the database again, so the countdown follows the stored
    // failure time.
    WaitTimer->setInterval(1000);
    connect(WaitTimer, &QTimer::timeout, this, &TfmLogin::UpdateWait);
    // Another name has a wait of its own, or none.
    connect(eLogin, &QLineEdit::textEdited, this, [this] {
        if (m_waitsSeen)
            UpdateWait();
    });

    auto* fields = new QGridLayout;
    fields->addWidget(lLogin, 0, 0);
    fields->addWidget(eLogin, 0, 1);
    fields->addWidget(lPassWd, 1, 0);
    fields->addWidget(ePassWd, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_OK);
    buttons->addWidget(B_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(lWait);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

int TfmLogin::ShowModal()
{
    PrefillUserName();
    // Reset so that an earlier accept or cancel does not let the next close through unchecked.
    LoginOk = false;
    eLogin->setReadOnly(false);
    return exec();
}

void TfmLogin::PrefillUserName()
{
    const QString ini = ResolveFileName(ExePath, QLatin1String(DeviceIniUpper));
    // No prefill without the INI file or an open user table; a stored user key with no row leaves
    // the name as it was.
    if (!QFileInfo(ini).isFile() || !m_data->tUser->Active())
        return;
    const int lastUser = IniFile(ini).readInteger(QLatin1String(Key::LastUser.section),
                                                  QLatin1String(Key::LastUser.key),
                                                  Key::LastUser.defaultValue);
    if (m_data->tUser->Locate(m_data->tUserPK_USE->FieldName(), lastUser))
        eLogin->setText(m_data->tUserNOM->AsString());
}

void TfmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts with an empty box; the textChanged this may emit clears TypedPassword
    // through ePassWdChange.
    ePassWd->clear();
    ePassWd->setFocus();
}

bool TfmLogin::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses only; a true result swallows the key before the box sees it.
    if (watched == ePassWd && event->type() == QEvent::KeyPress)
        return ParamKeyPress(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

bool TfmLogin::ParamKeyPress(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        // The key also goes on to the box, which removes an asterisk.
        TypedPassword.chop(1);
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // the dialog's keys: OK, Cancel, next field
    case Qt::Key_Delete:
        return true; // would take an asterisk without its letter
    default:
        break;
    }
    const QString text = event->text();
    // Any key held with Control, Alt or Meta is swallowed, so shortcuts such as paste never reach
    // the box.
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (text.isEmpty() && !command)
        return false; // caret movement and modifier keys type nothing
    // An accepted character goes into TypedPassword and only an asterisk into the box; any other
    // typed text is swallowed unseen.
    if (!command && text.size() == 1 && isPasswordCharacter(text.at(0))) {
        TypedPassword += text.at(0);
        ePassWd->insert(QStringLiteral("*"));
    }
    return true;
}

void TfmLogin::ePassWdChange(const QString& text)
{
    // Whenever the box becomes empty, for instance by select-all then Backspace, the real password
    // is emptied with it.
    if (text.isEmpty())
        TypedPassword.clear();
}

void TfmLogin::SetClock(LoginClock clock)
{
    m_login.SetClock(std::move(clock));
}

void TfmLogin::UpdateWait()
{
    const qint64 seconds = m_login.SecondsToWait(eLogin->text());
    // OK is enabled again only when the wait is over, and the timer stops then.
    B_OK->setEnabled(seconds == 0);
    lWait->setVisible(seconds > 0);
    if (seconds > 0) {
        lWait->setText(Msg::tr(Msg::LoginWaitCountdown).arg(seconds));
        if (!WaitTimer->isActive())
            WaitTimer->start();
    } else {
        WaitTimer->stop();
    }
}

void TfmLogin::B_OKClick()
{
    const QString name = eLogin->text();
    const LoginAnswer answer = m_login.Attempt(name, TypedPassword);
    // The plain refusal, replaced below for a disabled user or a wait.
    m_refusal = Msg::tr(Msg::LoginRefused);
    switch (answer.result) {
    case LoginResult::Accepted:
        LoginOk = true;
        // Who assesses a patient is kept with the assessment.
        CurrentUser = answer.userKey;
        return;
    case LoginResult::Disabled:
        m_refusal = Msg::tr(Msg::LoginUserDisabled).arg(name.toUpper());
        return;
    case LoginResult::Waiting:
        m_refusal = Msg::tr(Msg::LoginWait).arg(answer.waitSeconds);
        break;
    case LoginResult::Refused:
        // A wrong password that starts a wait, such as the fifth in a row with 30 s, adds the wait
        // to the message.
        if (answer.waitSeconds > 0)
            m_refusal += QLatin1String("\n\n") + Msg::tr(Msg::LoginWait).arg(answer.waitSeconds);
        break;
    }
    // From here on the countdown runs and edits of the name are watched.
    if (answer.waitSeconds > 0) {
        m_waitsSeen = true;
        UpdateWait();
    }
}

void TfmLogin::B_CancelClick()
{
    LoginOk = true;
}

bool TfmLogin::FormCloseQuery()
{
    if (LoginOk)
        return true;
    // The message is used once, so a later close without a new answer falls back to the plain
    // refusal.
    const QString refusal = m_refusal.isEmpty() ? Msg::tr(Msg::LoginRefused) : m_refusal;
    m_refusal.clear();
    ShowMessage(refusal, MessageKind::Warning);
    return false;
}

void TfmLogin::CloseWith(int result)
{
    if (FormCloseQuery())
        done(result);
}

void TfmLogin::reject()
{
    // Escape and other rejections take the Cancel button's path, the same as a click.
    B_Cancel->click();
}

void TfmLogin::closeEvent(QCloseEvent* event)
{
    // A hidden dialog closes without the check.
    if (!isVisible()) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing through the window gives Rejected, as Cancel does.
    done(QDialog::Rejected);
}
