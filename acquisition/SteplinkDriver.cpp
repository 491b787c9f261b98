#include "SteplinkDriver.h"

#include "Define.h"
#include "MessageTable.h"
#include "Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

SteplinkApi SteplinkDriver;

bool SteplinkApi::isBound() const
{
    return SLGetVersion && SLInit && SLStartAcqContinue && SLReadPodoCG && SLStopAcqContinue &&
           SLExit;
}

namespace {

template <typename Fn> bool bind(QLibrary& library, const char* name, Fn& target, QString& error)
{
    target = reinterpret_cast<Fn>(library.resolve(name));
    if (target)
        return true;
    error = Msg::tr(Msg::DriverFunctionMissing)
                .arg(QDir::toNativeSeparators(library.fileName()), QLatin1String(name));
    return false;
}

} // namespace

bool BindSteplinkLibrary(const QString& libraryPath, SteplinkApi& api, QString& error)
{
    api = SteplinkApi();
    // The library stays loaded for the whole run: the acquisition thread may
    // call into it until program end. A QLibrary that goes away without
    // unload() leaves its library loaded, so none is kept (keeping one was
    // a leak for every run).
    QLibrary library(libraryPath);
    if (!library.load()) {
        error = Msg::tr(Msg::DriverLoadFailed)
                    .arg(QDir::toNativeSeparators(libraryPath), library.errorString());
        return false;
    }
    SteplinkApi bound;
    if (!bind(library, "SLGetVersion", bound.SLGetVersion, error) ||
        !bind(library, "SLInit", bound.SLInit, error) ||
        !bind(library, "SLStartAcqContinue", bound.SLStartAcqContinue, error) ||
        !bind(library, "SLReadPodoCG", bound.SLReadPodoCG, error) ||
        !bind(library, "SLStopAcqContinue", bound.SLStopAcqContinue, error) ||
        !bind(library, "SLExit", bound.SLExit, error)) {
        library.unload();
        return false;
    }
    api = bound;
    return true;
}

bool LoadSteplinkDriver(const QString& exePath)
{
    // The library reads its Steplink.ini, and writes its log, where the
    // program keeps its device INI: the installation folder.
    qputenv("STEPLINK_HOME", QFile::encodeName(QFileInfo(DeviceIniPath()).absolutePath()));
    QString error;
    if (BindSteplinkLibrary(QDir(exePath).filePath(QLatin1String(STEPLINK_LIBRARY_FILE)),
                            SteplinkDriver, error))
        return true;
    ShowMessage(error, MessageKind::Error);
    return false;
}

QString SteplinkVersion(const SteplinkApi& api)
{
    if (!api.SLGetVersion)
        return {};
    char buffer[STEPLINK_VERSION_MAX + 1] = {};
    api.SLGetVersion(buffer, STEPLINK_VERSION_MAX);
    buffer[STEPLINK_VERSION_MAX] = '\0';
    return QString::fromLocal8Bit(buffer);
}
