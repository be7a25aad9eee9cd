#pragma once

#include <optional>
#include <string>
#include <vector>

// Reads a desktop entry with GLib's own desktop-entry reader and launches
// it the way a GLib-based session starts an autostart entry, returning the
// arguments the started program received (its $0 first). Nothing when GLib
// refuses the entry or the launch. `program` must be a shell script that
// writes "$0" and "$@", one per line, to the file named by the environment
// variable ZORVIK_EXEC_OUT (see writeArgumentRecorder).
std::optional<std::vector<std::string>> glibLaunchArguments(const std::string &entryPath);

// Writes such a script at `path` (made executable).
bool writeArgumentRecorder(const std::string &path);
