/*
 * Copies the built test library into a temporary folder, loads it with QLibrary and resolves its
 * exports into SimLibrary's function pointers, with small wrappers for init, read and version. The
 * free functions probe and use UDP ports on localhost and build a simulator INI. load must succeed
 * before init, read or version, since they call the resolved pointers without checking them.
 */
#include "SimHarness.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QUdpSocket>

#include <cstring>

SimInstallation::SimInstallation()
{
    m_ok = m_dir.isValid() && QFile::copy(QStringLiteral(STEPLINK_TEST_LIBRARY), libraryPath());
}

bool SimInstallation::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile f(m_dir.filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

SimLibrary::SimLibrary(const QString& path) : m_library(path) {}

SimLibrary::~SimLibrary()
{
    unload();
}

bool SimLibrary::load()
{
    if (!m_library.load()) {
        m_error = m_library.errorString();
        return false;
    }
    // Each missing export is appended to m_error rather than stopping, so one failed load names
    // every missing symbol.
    auto resolve = [this](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(m_library.resolve(name));
        if (!fn)
            m_error += QStringLiteral("missing export %1; ").arg(QLatin1String(name));
    };
    resolve(getVersion, "SLGetVersion");
    resolve(slInit, "SLInit");
    resolve(startAcq, "SLStartAcqContinue");
    resolve(readCog, "SLReadPodoCG");
    resolve(stopAcq, "SLStopAcqContinue");
    resolve(slExit, "SLExit");
    resolve(malformedDatagrams, "SimMalformedDatagrams");
    resolve(malformedTraceLines, "SimMalformedTraceLines");
    resolve(boardSearchRoot, "BoardSetSearchRoot");
    return m_error.isEmpty();
}

bool SimLibrary::unload()
{
    // A library that is not loaded counts as unloaded successfully.
    return !m_library.isLoaded() || m_library.unload();
}

int32_t SimLibrary::init() const
{
    static char alias[] = "VELUNOR";
    return slInit(nullptr, nullptr, alias, STEPLINK_CLIENT_CODE);
}

QPointF SimLibrary::read() const
{
    float x = -1, y = -1, third = -1, fourth = -1;
    // Any non-zero result is returned as (-1000, -1000), not the -1 defaults.
    if (readCog(&x, &y, &third, &fourth) != 0)
        return {-1000, -1000};
    return {x, y};
}

QString SimLibrary::version(int32_t size) const
{
    char buffer[STEPLINK_VERSION_MAX + 8];
    // The '#' fill shows any bytes getVersion leaves unwritten, and the final NUL bounds the
    // string even if it writes no terminator.
    memset(buffer, '#', sizeof buffer);
    getVersion(buffer, size);
    buffer[sizeof buffer - 1] = '\0';
    return QString::fromLatin1(buffer);
}

quint16 FreeUdpPort()
{
    QUdpSocket probe;
    probe.setProxy(QNetworkProxy::NoProxy);
    // Port 0 lets the system choose; the socket closes on return, so the port is only likely to
    // stay free.
    if (!probe.bind(QHostAddress::LocalHost, 0))
        return 0;
    return probe.localPort();
}

bool UdpPortFree(quint16 port)
{
    QUdpSocket probe;
    probe.setProxy(QNetworkProxy::NoProxy);
    // DontShareAddress makes the bind fail while anyone else holds the port.
    return probe.bind(QHostAddress::LocalHost, port, QUdpSocket::DontShareAddress);
}

bool SendDatagram(quint16 port, const QByteArray& datagram)
{
    QUdpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    return socket.writeDatagram(datagram, QHostAddress::LocalHost, port) == datagram.size();
}

QByteArray SimIni(quint16 port, const QByteArray& extra)
{
    // For port 5000 this gives "UdpPort=5000\n", with extra appended as is.
    return "[Plate]\nName=Simulated plate\n\n[Simulator]\nUdpPort=" + QByteArray::number(port) +
           "\n" + extra;
}
