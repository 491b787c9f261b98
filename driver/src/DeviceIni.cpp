#include "DeviceIni.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace steplink {
namespace {

constexpr std::streamsize MaxIniBytes = 1 << 20;

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = lowerAscii(c);
    return out;
}

std::string_view trim(std::string_view s)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// The name of a section header line, or nothing when the line is none.
std::optional<std::string_view> sectionOf(std::string_view line)
{
    line = trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trim(line.substr(1, close - 1));
}

// The key of an entry line, or nothing for blanks, comments and headers.
std::optional<std::string_view> keyOf(std::string_view line)
{
    line = trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#' || line.front() == '[')
        return std::nullopt;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return trim(line.substr(0, eq));
}

} // namespace

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

IniDocument IniDocument::parse(std::string_view text)
{
    IniDocument doc;
    std::string section;
    bool inSection = false; // keys before the first section belong to none
    while (!text.empty()) {
        const auto eol = text.find('\n');
        std::string_view line = trim(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            inSection = close != std::string_view::npos;
            if (inSection)
                section = lower(trim(line.substr(1, close - 1)));
            continue;
        }
        const auto eq = line.find('=');
        if (!inSection || eq == std::string_view::npos)
            continue;
        std::string_view value = trim(line.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        doc.m_entries.push_back({section, lower(trim(line.substr(0, eq))), std::string(value)});
    }
    return doc;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    for (const Entry& e : m_entries) {
        if (EqualNoCase(e.section, section) && EqualNoCase(e.key, key))
            return e.value;
    }
    return std::nullopt;
}

std::optional<int> IniDocument::integer(std::string_view section, std::string_view key) const
{
    const auto text = value(section, key);
    if (!text)
        return std::nullopt;
    std::string_view s = *text;
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc{} || r.ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::optional<double> IniDocument::real(std::string_view section, std::string_view key) const
{
    const auto text = value(section, key);
    if (!text)
        return std::nullopt;
    const std::string& s = *text;
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc{} || r.ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string ReadIniText(const std::string& path)
{
    if (path.empty())
        return {};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string text(static_cast<size_t>(MaxIniBytes), '\0');
    in.read(text.data(), MaxIniBytes);
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

IniDocument ReadIni(const std::string& path)
{
    return IniDocument::parse(ReadIniText(path));
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value)
{
    // The program writes its INI files with CR LF; a file of LF lines stays so.
    const bool crlf = text.empty() || text.find("\r\n") != std::string_view::npos;
    const std::string_view eol = crlf ? "\r\n" : "\n";

    std::vector<std::string> lines;
    for (std::string_view rest = text; !rest.empty();) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }

    const std::string entry = std::string(trim(key)) + "=" + std::string(value);
    bool inSection = false;
    std::optional<size_t> insertAt; // after the last entry of the first such section
    bool done = false;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        if (const auto name = sectionOf(lines[i])) {
            if (inSection && insertAt)
                break; // the first section of that name ended without the key
            inSection = EqualNoCase(*name, section);
            if (inSection && !insertAt)
                insertAt = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (const auto k = keyOf(lines[i])) {
            if (EqualNoCase(*k, trim(key))) {
                lines[i] = std::string(*k) + "=" + std::string(value);
                done = true;
            } else {
                insertAt = i + 1;
            }
        }
    }
    if (!done) {
        if (insertAt) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAt), entry);
        } else {
            if (!lines.empty() && !trim(lines.back()).empty())
                lines.emplace_back();
            lines.push_back("[" + std::string(section) + "]");
            lines.push_back(entry);
        }
    }

    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += eol;
    }
    return out;
}

bool WriteIniValues(const std::string& path, std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& values,
                    std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    std::string text;
    if (existed) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = std::string("cannot read ") + path;
            return false;
        }
        text = ReadIniText(path);
    }
    for (const auto& [key, value] : values)
        text = SetIniValue(text, section, key, value);

    std::string tmp = path + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) {
        error = "cannot write beside " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat st
    {
    };
    if (existed && stat(path.c_str(), &st) == 0)
        fchmod(fd, st.st_mode & 07777);
    else
        fchmod(fd, 0644);
    const char* p = text.data();
    size_t left = text.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok) {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    ok = ok && fsync(fd) == 0;
    const int err = errno;
    ok = close(fd) == 0 && ok;
    if (!ok || rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + " (" + std::strerror(ok ? errno : err) + ")";
        unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::string FindFileNoCase(const std::string& dir, const std::string& name)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = dir.empty() ? fs::path(".") : fs::path(dir);
    if (fs::exists(base / name, ec))
        return (base / name).string();
    std::string found;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // Directory order is arbitrary; take the smallest name so the choice
        // does not change from one run to the next.
        if (EqualNoCase(entry, name) && (found.empty() || entry < found))
            found = entry;
    }
    return found.empty() ? std::string{} : (base / found).string();
}

std::string ResolvePath(const std::string& baseDir, const std::string& path)
{
    namespace fs = std::filesystem;
    if (path.empty())
        return {};
    const fs::path p(path);
    if (p.is_absolute() || baseDir.empty())
        return p.string();
    return (fs::path(baseDir) / p).string();
}

} // namespace steplink
