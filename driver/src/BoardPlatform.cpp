// The Wii Balance Board behind the driver interface: SLInit finds and opens
// its input device and starts the reading thread; SLReadPodoCG hands out
// what the thread published last.

#include "Platform.h"

#include "BoardConfig.h"
#include "BoardDevice.h"
#include "BoardReader.h"
#include "DriverLog.h"
#include "steplink.h"

#include <mutex>

namespace {

using namespace steplink::board;

// What version() returns.
constexpr const char* VersionText = "2.8.0-board";

// Every message of this platform carries the prefix; the reader gets the same function as its log.
void boardLog(const std::string& text)
{
    steplink::LogLine("Steplink board: " + text);
}

// m_control orders SLInit, SLExit and unload against each other. The search root has its own
// mutex, so setting it never waits for an init in progress; read() takes neither lock.
class BalanceBoard : public steplink::Platform
{
public:
    ~BalanceBoard() override
    {
        // dlclose without SLExit: the thread's code is about to be unmapped.
        std::lock_guard lock(m_control);
        m_reader.stop();
    }

    const char* version() const override { return VersionText; }

    int32_t init(const std::string& folder, const steplink::IniDocument& ini) override
    {
        std::lock_guard lock(m_control);
        // A second SLInit while reading answers 0 and keeps the device and settings already in
        // use; the INI is not read again.
        if (m_reader.running())
            return 0;

        const BoardSettings settings = BoardSettingsFromIni(ini);
        std::string root;
        {
            // The root is copied under its own lock, so a change takes effect at the next SLInit.
            std::lock_guard rootLock(m_rootMutex);
            root = m_root;
        }
        const BoardLocator locator(settings, folder, root);
        std::string problem;
        OpenedDevice device = locator.open(problem);
        // No descriptor: the locator's reason is logged and SLInit reports the plate absent.
        if (device.fd < 0) {
            boardLog(problem);
            return SL_PLATE_ABSENT;
        }
        // Path and name are copied before the device is moved into the reader.
        const std::string path = device.path;
        // An empty name stands for a source that is no board device, such as a pipe.
        const std::string name = device.name.empty() ? "a stream of input events" : device.name;
        if (!m_reader.start(settings, locator, std::move(device), &boardLog))
            return SL_PLATE_ABSENT;
        boardLog("reading " + path + " (" + name + ")");
        return 0;
    }

    int32_t exit() override
    {
        std::lock_guard lock(m_control);
        m_reader.stop();
        return 0;
    }

    void startAcquisition() override {}

    void read(float* x, float* y, float* third, float* fourth) const noexcept override
    {
        const CogSample s = m_reader.latest();
        if (x)
            *x = s.x;
        if (y)
            *y = s.y;
        if (third)
            *third = s.loadKg;
        // The fourth cell is always 0; the third carries the load in kg.
        if (fourth)
            *fourth = 0.0f;
    }

    void setRoot(const char* root)
    {
        std::lock_guard lock(m_rootMutex);
        // NULL is stored as "", which the locator takes as the real root.
        m_root = root ? root : "";
    }

private:
    std::mutex m_control; // SLInit / SLExit / unload
    std::mutex m_rootMutex;
    std::string m_root;
    BoardReader m_reader;
};

BalanceBoard& theBoard()
{
    // Created on first use and shared by both entry points.
    static BalanceBoard instance;
    return instance;
}

} // namespace

namespace steplink {

Platform& BalanceBoardPlatform()
{
    return theBoard();
}

void SetBoardSearchRoot(const char* root)
{
    theBoard().setRoot(root);
}

} // namespace steplink
