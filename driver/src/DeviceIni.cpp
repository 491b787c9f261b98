/*
 * Reads and edits the device INI. Parsing turns the text into a flat list of entries with
 * lower-cased section and key, and lookups return the first match in file order. Editing never
 * parses and re-serialises: SetIniValue works on the lines that splitLines and classify produce,
 * the same ones parse uses, so reading and writing agree on every line and untouched bytes stay as
 * they are. WriteIniValues reads the file, refuses it when IniWriteProblem finds a reason, applies
 * each key in turn, then writes a temporary file and renames it over the original.
 */
#include "DeviceIni.h"

#include <algorithm>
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

// One cap, used both when reading and when deciding whether a file may be rewritten.
constexpr std::streamsize MaxIniBytes = 1 << 20;

char lowerAscii(char c)
{
    // ASCII only: bytes outside A–Z, UTF-8 bytes included, compare as they are.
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
    // A line of blanks only gives an empty view.
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// One line of the file: its text, and the line end after it ("\r\n", "\n",
// "\r", or nothing for a last line without one).
struct Line
{
    std::string_view text;
    std::string_view end;
};

// "a\r\nb\rc" gives ("a","\r\n"), ("b","\r"), ("c",""). A final line end adds no empty line after
// it, and empty text gives no lines.
std::vector<Line> splitLines(std::string_view text)
{
    std::vector<Line> lines;
    while (!text.empty()) {
        const auto stop = text.find_first_of("\r\n");
        if (stop == std::string_view::npos) {
            lines.push_back({text, {}});
            break;
        }
        // CR LF counts as one end; a CR at the very end of the text is a lone CR.
        const size_t endSize =
            (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') ? 2 : 1;
        lines.push_back({text.substr(0, stop), text.substr(stop, endSize)});
        text.remove_prefix(stop + endSize);
    }
    return lines;
}

enum class LineKind
{
    Other, // blank, comment, or text without '=' or without a key
    Section,
    BrokenSection, // '[' without ']': no section
    Entry,
};

struct Parsed
{
    LineKind kind = LineKind::Other;
    std::string_view name; // section or key, trimmed
    std::string_view value;
};

Parsed classify(std::string_view line)
{
    line = trim(line);
    // A comment is a whole line only: a ';' after a value stays part of the value.
    if (line.empty() || line.front() == ';' || line.front() == '#')
        return {};
    if (line.front() == '[') {
        const auto close = line.find(']');
        if (close == std::string_view::npos)
            return {LineKind::BrokenSection, {}, {}};
        // The name lies between '[' and the first ']', and text after ']' is ignored: "[ Plate ]
        // x" names "Plate".
        return {LineKind::Section, trim(line.substr(1, close - 1)), {}};
    }
    const auto eq = line.find('=');
    // Split at the first '=', so "a=b=c" gives key "a" and value "b=c"; "=5" has no key and counts
    // as Other.
    if (eq == std::string_view::npos || trim(line.substr(0, eq)).empty())
        return {};
    return {LineKind::Entry, trim(line.substr(0, eq)), trim(line.substr(eq + 1))};
}

bool isHeader(const Parsed& p)
{
    return p.kind == LineKind::Section || p.kind == LineKind::BrokenSection;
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
    size_t number = 0;
    for (const Line& line : splitLines(text)) {
        ++number;
        const Parsed p = classify(line.text);
        // Only the first broken header is recorded, with its 1-based line number.
        if (p.kind == LineKind::BrokenSection && doc.m_problem.empty())
            doc.m_problem = "line " + std::to_string(number) + ": the section header \"" +
                            std::string(trim(line.text)) + "\" has no closing bracket";
        if (isHeader(p)) {
            // A broken header ends the section before it, and the entries under it are dropped
            // until the next good header.
            inSection = p.kind == LineKind::Section;
            section = lower(p.name);
            continue;
        }
        // Entries before the first header, and lines that are not entries, are skipped.
        if (!inSection || p.kind != LineKind::Entry)
            continue;
        std::string_view value = p.value;
        // Profile functions drop one pair of surrounding quotes.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // Duplicates are all kept; value() returns the first, which makes the first one win.
        doc.m_entries.push_back({section, lower(p.name), std::string(value)});
    }
    return doc;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    // A linear scan; the first match in file order is the answer.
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
    // std::from_chars does not accept '+', so one leading plus is removed first: "+12" gives 12.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number: "12abc" and a value out of int's range both give nothing.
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
    // from_chars accepts "inf" and "nan", which the finiteness test then refuses; "1e400" is out
    // of range and gives nothing.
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
    // In pieces: a file of /proc tells no size, and a megabyte made ready
    // for a file of a few hundred bytes would be a megabyte at every read.
    std::string text;
    char piece[4096];
    // At most MaxIniBytes: the last piece is cut to fit, so a longer file reads as its first
    // megabyte.
    while (text.size() < static_cast<size_t>(MaxIniBytes)) {
        in.read(piece, sizeof piece);
        const auto n = static_cast<size_t>(in.gcount());
        // gcount is 0 at end of file or on an error, which ends the loop.
        if (n == 0)
            break;
        text.append(piece, std::min(n, static_cast<size_t>(MaxIniBytes) - text.size()));
    }
    return text;
}

IniDocument ReadIni(const std::string& path)
{
    return IniDocument::parse(ReadIniText(path));
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value)
{
    const std::vector<Line> lines = splitLines(text);
    // Used only when no line in the text has an end.
    std::string_view fileEnd = "\r\n"; // the program writes its INI files with CR LF
    for (const Line& line : lines) {
        if (!line.end.empty()) {
            fileEnd = line.end;
            break;
        }
    }

    // The line to replace, or the line after which the entry goes (the
    // section's last entry, or its header).
    std::optional<size_t> replace;
    std::optional<size_t> after;
    bool inSection = false;
    for (size_t i = 0; i < lines.size() && !replace; ++i) {
        const Parsed p = classify(lines[i].text);
        if (isHeader(p)) {
            // Only the first section of that name is searched; the key in a later one of the same
            // name is never found.
            if (inSection)
                break; // the first section of that name ended without the key
            // A broken header never matches, even when its text carries the name.
            inSection = p.kind == LineKind::Section && EqualNoCase(p.name, section);
            if (inSection)
                after = i;
            continue;
        }
        if (!inSection || p.kind != LineKind::Entry)
            continue;
        // The key is trimmed both when compared and when written.
        if (EqualNoCase(p.name, trim(key)))
            replace = i;
        else
            after = i;
    }

    const std::string entry = std::string(trim(key)) + "=" + std::string(value);
    // Neither a line to replace nor a place to insert: the section is missing and is appended at
    // the end.
    const bool newSection = !replace && !after;
    std::string out;
    out.reserve(text.size() + entry.size() + section.size() + 8);
    // A new line takes the line end of the line before it; a last line
    // without one gets the file's first.
    std::string_view end = fileEnd;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (replace && *replace == i) {
            // The line is rebuilt from its trimmed key: "  Driver = Simulator" set to BalanceBoard
            // becomes "Driver=BalanceBoard", and the key keeps its spelling.
            out.append(classify(line.text).name);
            out.append("=");
            out.append(value);
        } else {
            out.append(line.text);
        }
        const bool insertHere = !replace && after && *after == i;
        const bool lastBeforeSection = newSection && i + 1 == lines.size();
        // A line without an end gets fileEnd only when something follows it; otherwise the text
        // ends as it did.
        end = line.end.empty() && (insertHere || lastBeforeSection) ? fileEnd : line.end;
        out.append(end);
        if (insertHere) {
            out.append(entry);
            out.append(end);
        }
    }
    if (newSection) {
        // "[A]\nx=1" plus k=v in section B: x=1 takes "\n", then a blank line, then "[B]\nk=v\n".
        // A blank or absent last line gets no separator.
        if (!lines.empty() && !trim(lines.back().text).empty())
            out.append(end);
        // The section name is written as given, not lower-cased.
        out.append("[").append(section).append("]").append(end);
        out.append(entry).append(end);
    }
    return out;
}

std::string IniWriteProblem(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, may be written.
    if (!fs::exists(path, ec))
        return {};
    const auto size = fs::file_size(path, ec);
    // Checked before parsing: ReadIniText would see only the first megabyte, and rewriting it
    // would lose the rest.
    if (!ec && size > static_cast<uintmax_t>(MaxIniBytes))
        return path + " is larger than a device INI can be (1 MB)";
    const std::string problem = ReadIni(path).problem();
    return problem.empty() ? std::string{} : path + ", " + problem;
}

bool WriteIniValues(const std::string& path, std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& values,
                    std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    std::string text;
    // An existing file that cannot be opened is an error rather than being replaced by the new
    // keys alone.
    if (existed) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = std::string("cannot read ") + path;
            return false;
        }
        text = ReadIniText(path);
    }
    if (std::string problem = IniWriteProblem(path); !problem.empty()) {
        error = problem + "; the file is left as it was";
        return false;
    }
    // Each key edits the result of the one before, so a key given twice ends with its last value.
    for (const auto& [key, value] : values)
        text = SetIniValue(text, section, key, value);

    std::string tmp = path + ".XXXXXX";
    // The temporary file sits beside the target, so the rename stays within one file system and
    // replaces the file in one step.
    const int fd = mkstemp(tmp.data());
    if (fd < 0) {
        error = "cannot write beside " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat st
    {
    };
    // The existing file's permission bits are copied; a new file gets 0644 instead of mkstemp's
    // 0600.
    if (existed && stat(path.c_str(), &st) == 0)
        fchmod(fd, st.st_mode & 07777);
    else
        fchmod(fd, 0644);
    const char* p = text.data();
    size_t left = text.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t n = write(fd, p, left);
        // EINTR is retried; a write of 0 bytes counts as failure, so the loop cannot spin.
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok) {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    // The data reaches the disk before the rename makes it the INI.
    ok = ok && fsync(fd) == 0;
    // errno of the write or fsync is saved before close can overwrite it.
    const int err = errno;
    ok = close(fd) == 0 && ok;
    // On any failure the temporary file is removed and the original stays as it was.
    if (!ok || rename(tmp.c_str(), path.c_str()) != 0) {
        // When writing succeeded the reason is the rename's errno; otherwise it is the one saved
        // before close.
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
    // An exact match is taken without reading the directory.
    if (fs::exists(base / name, ec))
        return (base / name).string();
    std::string found;
    // An error while listing ends the search quietly, with whatever was found so far.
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
    // With no base, a relative path is returned as it is, relative to the working directory.
    if (p.is_absolute() || baseDir.empty())
        return p.string();
    return (fs::path(baseDir) / p).string();
}

} // namespace steplink
