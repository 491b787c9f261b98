#pragma once
// The device INI (Steplink.ini) as the driver library reads and writes it,
// with Windows profile rules: section and key names without regard to case,
// whole-line '#' and ';' comments, the first occurrence of a key wins, and a
// missing or unusable value falls back to its default. Plain C++: the driver
// library must not depend on anything of the program.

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
    // around it and one pair of surrounding double quotes removed.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::optional<int> integer(std::string_view section, std::string_view key) const;
    std::optional<double> real(std::string_view section, std::string_view key) const;

private:
    struct Entry
    {
        std::string section; // lower case
        std::string key;     // lower case
        std::string value;
    };
    std::vector<Entry> m_entries;
};

// The text of the file, at most a megabyte (a device INI is a few hundred
// bytes; a bigger file is not one). Empty when missing or unreadable.
std::string ReadIniText(const std::string& path);
IniDocument ReadIni(const std::string& path);

// `text` with `key` of `section` set to `value`, the rest kept as it was:
// the first occurrence of the key is rewritten in place, a missing key goes
// after the section's last entry, a missing section at the end. The file's
// line ends (CR LF or LF) are kept.
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);
// Sets several keys of one section and replaces the file in one step (a
// temporary file renamed over it), so that a crash never leaves half an INI.
// False, with the reason in `error`, when it cannot be written.
bool WriteIniValues(const std::string& path, std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& values,
                    std::string& error);

bool EqualNoCase(std::string_view a, std::string_view b);

// The entry of `dir` called `name` without regard to case (an exact match
// first); empty when there is none.
std::string FindFileNoCase(const std::string& dir, const std::string& name);

// `path` relative to `baseDir` unless it is absolute.
std::string ResolvePath(const std::string& baseDir, const std::string& path);

} // namespace steplink
