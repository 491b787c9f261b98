#pragma once
// The device INI (Steplink.ini) as the driver library reads and writes it,
// with Windows profile rules: section and key names without regard to case,
// whole-line '#' and ';' comments, the first occurrence of a key wins, and a
// missing or unusable value falls back to its default. Plain C++: the driver
// library must not depend on anything of the program.
//
// Reading and writing share one idea of the file, the program's INI layer's:
// a line ends at CR LF, LF or a lone CR; a line whose first non-blank
// character is '[' is a section header, and one without its closing bracket
// ("[Simulator") names no section, so that the lines under it belong to none
// until the next header. Such a file is read that way but never written: the
// person who typed it meant a section, and keys written beside it would land
// where nobody expects them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace steplink {

class IniDocument
{
public:
    static IniDocument parse(std::string_view text);
    // The value of the first `key` in the first matching `section`, blanks
    // around it and one pair of surrounding double or single quotes removed.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::optional<int> integer(std::string_view section, std::string_view key) const;
    std::optional<double> real(std::string_view section, std::string_view key) const;

    struct Entry
    {
        std::string section; // lower case
        std::string key;     // lower case
        std::string value;
    };
    // Every entry of a section, in file order.
    const std::vector<Entry>& entries() const { return m_entries; }
    // Why the file must not be written (a section header without its
    // closing bracket, with its line number); empty when nothing is wrong.
    const std::string& problem() const { return m_problem; }

private:
    std::vector<Entry> m_entries;
    std::string m_problem;
};

// The text of the file, at most a megabyte (a device INI is a few hundred
// bytes; a bigger file is not one). Empty when missing or unreadable.
std::string ReadIniText(const std::string& path);
IniDocument ReadIni(const std::string& path);

// `text` with `key` of `section` set to `value`, every other byte kept: the
// first occurrence of the key is rewritten in place, a missing key goes
// after the section's last entry, a missing section at the end. A new line
// takes the line end of the line before it (CR LF in an empty file).
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);
// Sets several keys of one section and replaces the file in one step (a
// temporary file renamed over it), so that a crash never leaves half an INI.
// False, with the reason in `error`, when it cannot be written, or must not
// be: a section header without its closing bracket, or a file larger than
// the library reads.
bool WriteIniValues(const std::string& path, std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& values,
                    std::string& error);

// Why the INI at `path` must not be written (see WriteIniValues); empty when
// it may, a missing file included.
std::string IniWriteProblem(const std::string& path);

bool EqualNoCase(std::string_view a, std::string_view b);

// The entry of `dir` called `name` without regard to case (an exact match
// first); empty when there is none.
std::string FindFileNoCase(const std::string& dir, const std::string& name);

// `path` relative to `baseDir` unless it is absolute.
std::string ResolvePath(const std::string& baseDir, const std::string& path);

} // namespace steplink
