#pragma once
// What the fuzz targets of the program's decoders share: the parts that
// need a Qt application object get one (without a display), and the
// targets that read files get a folder of their own.

#include "FuzzCheck.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Fuzz {

// One application object for the whole run; `App` is QCoreApplication or
// QGuiApplication. The offscreen platform needs no X server.
template <typename App> void StartApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velunor-fuzz";
    static char* argv[] = {name, nullptr};
    static App* app = new App(argc, argv); // lives until the process ends
    (void)app;
}

// A folder that lives as long as the run, removed at its end; in memory
// where there is such a file system, since the INI layer flushes every
// write to the disk.
inline const QTemporaryDir& WorkDir()
{
    static const QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                       ? QStringLiteral("/dev/shm/velunor-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/velunor-fuzz-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        std::abort();
    }
    return dir;
}

inline QString WriteFile(const QString& name, const QByteArray& content)
{
    const QString path = WorkDir().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace Fuzz
