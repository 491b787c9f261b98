#pragma once
// Named mutexes between program instances: a lock file per name in the
// user's runtime folder, held as long as the instance runs (a crashed
// instance's lock is recognised as stale by its process id). The holder also
// listens on a local socket of the same name, through which a second start
// asks it to bring its main window to the front.
//
// The folder must be private to the account: a folder another account owns,
// or may write in, would let it hold or remove our locks. A folder that is
// not is refused, never used.

#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class InstanceLock
{
public:
    explicit InstanceLock(const QString& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock when no running instance holds it; false when one does,
    // or when the lock cannot be taken at all (see problem()).
    bool acquire();
    bool held() const { return m_held; }

    enum class Problem
    {
        None,             // taken, or held by a running instance
        FolderNotPrivate, // the runtime folder is not private to the account
        LockFileFailed,   // the lock file cannot be created in it
    };
    // Why the last acquire() failed, when no running instance was the reason.
    Problem problem() const { return m_problem; }
    // The lock file, in the runtime folder.
    QString lockFilePath() const;

    // While held: `raise` runs when another start asks for the front.
    void onActivationRequest(std::function<void()> raise);

    // Asks the holder of `name` to bring its main window to the front;
    // false when nobody answers within `timeoutMs`.
    static bool requestActivation(const QString& name, int timeoutMs = 1000);

    // The folder of the lock files: $VELUNOR_RUNTIME_DIR, else the user's
    // runtime folder, else velunor-<uid> in the temporary folder.
    static QString runtimeFolder();
    // True when `folder` is private to this account: a folder, not a link,
    // that the account owns, with mode 0700. A missing one is created so.
    static bool makePrivateFolder(const QString& folder);
    static QString serverName(const QString& name);

private:
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_raise;
    bool m_held = false;
    Problem m_problem = Problem::None;
};
