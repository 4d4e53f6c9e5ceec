#pragma once

#include <filesystem>
#include <string_view>

namespace zd {

class SettingsStore;
struct ProgramPaths;

// Deletes the files unpacked at start-up (Resources / del1 … of the
// information file) and empties the background list of the settings file.
// Only plain names inside the program folder are deleted, never one with a
// control character; a name with wildcards deletes the matching regular
// files there. Neither deletes the program's own settings, information and
// table files or the history of games (history.sqlite and its companions),
// nor a file the program ships (paths.installedFolder) unless
// the list names it plainly, as unpacked over the shipped one. Missing files,
// counts that are no number and a file that cannot be read are passed over;
// nothing is reported.
void RunCleanup(SettingsStore& store, const ProgramPaths& paths);

}  // namespace zd
