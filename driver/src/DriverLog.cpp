#include "DriverLog.h"

#include "DeviceIni.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace steplink {
namespace {

// The program's start-up log, recreated at every start before the driver
// is initialised.
constexpr const char* ProgramLogFile = "_mirado.log";

std::mutex g_mutex;
std::string g_folder;

} // namespace

void SetLogFolder(const std::string& folder)
{
    std::lock_guard lock(g_mutex);
    g_folder = folder;
}

void LogLine(const std::string& text)
{
    std::lock_guard lock(g_mutex);
    std::fprintf(stderr, "%s\n", text.c_str());
    if (g_folder.empty())
        return;
    // Appended only to a log the program started; the library creates none.
    const std::string path = FindFileNoCase(g_folder, ProgramLogFile);
    if (path.empty())
        return;
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    const std::string line = text + "\r\n";
    // One write: O_APPEND keeps a line whole beside the program's own.
    while (write(fd, line.data(), line.size()) < 0 && errno == EINTR) {
    }
    close(fd);
}

} // namespace steplink
