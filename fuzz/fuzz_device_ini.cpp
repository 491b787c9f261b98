// The device INI (Steplink.ini) as the driver library reads and writes it:
// any text reads without fault into settings in their ranges; setting one
// key reads back as set and leaves every other key reading as before and
// every other line as it was; a file is written only when it has no
// section header without its closing bracket, and then holds exactly what
// the writer made of it, else it is left alone.
//
// Input: one byte that chooses the section and key written, four bytes of
// the value (an integer, as the tare is), then the file.

#include "BoardConfig.h"
#include "DeviceIni.h"
#include "FuzzCheck.h"
#include "SimConfig.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

using steplink::IniDocument;

namespace {

const char* const Sections[] = {"BalanceBoard", "Simulator", "Plate", "Main"};
const char* const Keys[] = {"TareTR", "TareBL", "Device",      "UdpPort",
                            "Driver", "Name",   "CmPerSensor", "LastUser"};

// The INI the writer replaces, in memory where there is such a file system;
// removed when the run ends.
const char* iniPath()
{
    static char path[64] = "/tmp/velunor-fuzz-ini-XXXXXX";
    static const bool made = [] {
        if (access("/dev/shm", W_OK) == 0)
            std::snprintf(path, sizeof path, "/dev/shm/velunor-fuzz-ini-XXXXXX");
        const int fd = mkstemp(path);
        if (fd < 0)
            std::abort();
        close(fd);
        std::atexit([] { std::remove(path); });
        return true;
    }();
    (void)made;
    return path;
}

std::string fileText(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines' texts, split as the library splits them.
std::vector<std::string_view> lineTexts(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto stop = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, stop));
        if (stop == std::string_view::npos)
            break;
        text.remove_prefix(
            stop +
            ((text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') ? 2 : 1));
    }
    return lines;
}

bool same(std::string_view a, std::string_view b)
{
    return steplink::EqualNoCase(a, b);
}

void checkSettings(const IniDocument& ini)
{
    const steplink::board::BoardSettings board = steplink::board::BoardSettingsFromIni(ini);
    for (const int32_t tare : board.tare)
        FUZZ_CHECK(tare >= -15000 && tare <= 15000);
    FUZZ_CHECK(board.sensorsX > 0 && board.sensorsY > 0);
    FUZZ_CHECK(std::isfinite(board.cmPerSensor) && board.cmPerSensor > 0);
    FUZZ_CHECK(std::isfinite(board.minLoadKg) && board.minLoadKg >= 0);
    const steplink::sim::SimConfig sim = steplink::sim::ConfigFromIni(ini);
    FUZZ_CHECK(sim.udpPort > 0 && sim.udpPort <= 65535);
    FUZZ_CHECK(sim.sensorsX > 0 && sim.sensorsY > 0);
    FUZZ_CHECK(std::isfinite(sim.cmPerSensor) && sim.cmPerSensor > 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    const std::uint8_t choice = data[0];
    const std::string section = Sections[choice & 0x03];
    const std::string key = Keys[(choice >> 2) & 0x07];
    int32_t number = 0;
    std::memcpy(&number, data + 1, sizeof number);
    const std::string value = std::to_string(number);
    const std::string_view text(reinterpret_cast<const char*>(data + 5), size - 5);

    const IniDocument before = IniDocument::parse(text);
    checkSettings(before);

    // In memory.
    const std::string written = steplink::SetIniValue(text, section, key, value);
    const IniDocument after = IniDocument::parse(written);
    checkSettings(after);
    FUZZ_CHECK(after.value(section, key) == value);
    FUZZ_CHECK(after.problem().empty() == before.problem().empty());
    for (const IniDocument::Entry& e : before.entries()) {
        if (same(e.section, section) && same(e.key, key))
            continue;
        FUZZ_CHECK(after.value(e.section, e.key) == before.value(e.section, e.key));
    }
    for (const IniDocument::Entry& e : after.entries()) {
        if (!(same(e.section, section) && same(e.key, key)))
            FUZZ_CHECK(before.value(e.section, e.key).has_value());
    }
    // Every line is kept: the key's line rewritten in place, or the others
    // in order with the entry, or a blank line, a header and the entry, new.
    const std::vector<std::string_view> old = lineTexts(text);
    const std::vector<std::string_view> now = lineTexts(written);
    if (now.size() == old.size()) {
        size_t changed = 0;
        for (size_t i = 0; i < old.size(); ++i)
            changed += now[i] != old[i];
        FUZZ_CHECK(changed <= 1);
    } else {
        FUZZ_CHECK(now.size() > old.size() && now.size() <= old.size() + 3);
        size_t kept = 0;
        for (size_t i = 0; i < now.size() && kept < old.size(); ++i)
            kept += now[i] == old[kept];
        FUZZ_CHECK(kept == old.size());
    }

    // On disk.
    {
        std::ofstream out(iniPath(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
        FUZZ_CHECK(out.good());
    }
    std::string error;
    const bool ok = steplink::WriteIniValues(iniPath(), section, {{key, value}}, error);
    FUZZ_CHECK(ok == before.problem().empty());
    FUZZ_CHECK(ok == error.empty());
    FUZZ_CHECK(fileText(iniPath()) == (ok ? written : std::string(text)));
    FUZZ_CHECK(steplink::ReadIni(iniPath()).value(section, key) ==
               (ok ? std::optional<std::string>(value) : before.value(section, key)));
    return 0;
}
