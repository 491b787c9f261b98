#include "InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kActivate[] = "activate\n";
}

InstanceLock::InstanceLock(const QString& name) : m_name(name) {}

InstanceLock::~InstanceLock()
{
    if (m_server)
        m_server->close();
    if (m_lock)
        m_lock->unlock();
}

QString InstanceLock::runtimeFolder()
{
    QString folder = qEnvironmentVariable("VELUNOR_RUNTIME_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Qt gives no runtime folder when the one it would use is not private;
    // then one of our own in the temporary folder, checked as any other.
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("velunor-%1").arg(geteuid()));
    return folder;
}

bool InstanceLock::makePrivateFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(folder).absolutePath());
    const QByteArray path = QFile::encodeName(folder);
    // Made with its mode at once: there is no moment at which another
    // account could enter it.
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st
    {
    };
    return lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 07777) == 0700;
}

QString InstanceLock::lockFilePath() const
{
    return QDir(runtimeFolder()).filePath(m_name + QStringLiteral(".lock"));
}

QString InstanceLock::serverName(const QString& name)
{
    // One server per runtime folder and name, so tests with folders of their
    // own never meet the instance a person is running.
    const QByteArray folderHash =
        QCryptographicHash::hash(runtimeFolder().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    return QStringLiteral("velunor-%1-%2-%3")
        .arg(getuid())
        .arg(QString::fromLatin1(folderHash), name);
}

bool InstanceLock::acquire()
{
    if (m_held)
        return true;
    m_problem = Problem::None;
    if (!makePrivateFolder(runtimeFolder())) {
        m_problem = Problem::FolderNotPrivate;
        return false;
    }
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // Only a dead holder makes a lock stale, never its age.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() != QLockFile::LockFailedError)
            m_problem = Problem::LockFileFailed;
        return false;
    }
    m_held = true;

    // A crashed holder may have left its socket behind: the lock proves that
    // nobody serves it any more.
    const QString server = serverName(m_name);
    QLocalServer::removeServer(server);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server->listen(server)) {
        QObject::connect(m_server.get(), &QLocalServer::newConnection, [this] {
            while (QLocalSocket* socket = m_server->nextPendingConnection()) {
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                    if (socket->readAll().startsWith("activate") && m_raise)
                        m_raise();
                    socket->disconnectFromServer();
                });
                QObject::connect(socket, &QLocalSocket::disconnected, socket,
                                 &QObject::deleteLater);
            }
        });
    }
    return true;
}

void InstanceLock::onActivationRequest(std::function<void()> raise)
{
    m_raise = std::move(raise);
}

bool InstanceLock::requestActivation(const QString& name, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(name));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(timeoutMs);
    socket.waitForDisconnected(timeoutMs);
    return true;
}
