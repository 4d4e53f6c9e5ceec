/*
 * Looks programs up by probing each PATH folder for an executable entry, and reads CI from the
 * environment, so that ZD_REQUIRE_PROGRAMS can choose between running, skipping and failing a
 * test.
 */
#include "tests/support/RequiredPrograms.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace zd::test {
namespace {

bool onPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "";
  while (true) {
    const auto end = folders.find(':');
    std::string folder(folders.substr(0, end));
    // An empty entry means the current folder, as in a shell: "/bin::/usr/bin" probes "./name"
    // second. An unset PATH is treated as one such entry.
    if (folder.empty()) folder = ".";
    const std::string candidate = folder + "/" + std::string(program);
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    if (end == std::string_view::npos) return false;
    folders.remove_prefix(end + 1);
  }
}

}  // namespace

std::string missingPrograms(std::initializer_list<const char*> programs) {
  std::string missing;
  for (const char* program : programs) {
    if (onPath(program)) continue;
    if (!missing.empty()) missing += ' ';
    missing += program;
  }
  return missing;
}

bool runningOnCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace zd::test
