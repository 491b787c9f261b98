#pragma once
// What the driver library has to tell goes to the standard error and to the
// program's start-up log beside the library, when the program started one:
// the log is where a clinic's technician looks. One line at a time, each
// appended and closed, as the program writes its own.

#include <string>

namespace steplink {

// The folder of the program's log; empty: standard error only.
void SetLogFolder(const std::string& folder);
void LogLine(const std::string& text);

} // namespace steplink
