// Brings a program folder up to the shipped settings files the way every
// start of the program does, for the build tree and the installed folder:
//   install-defaults SHIPPED_FOLDER PROGRAM_FOLDER
// A missing file is copied; a present one keeps its keys and gets the
// shipped keys it lacks; an information file of an older release takes the
// new release's keys but keeps its unpacked-file list.
#include <cstdio>
#include <filesystem>

#include "lifecycle/ShippedFiles.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("Usage: install-defaults SHIPPED_FOLDER PROGRAM_FOLDER\n", stderr);
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[2], ec);
  if (const auto failure = zd::InstallDefaults(argv[1], argv[2])) {
    std::fprintf(stderr, "install-defaults: cannot install %s: %s\n", failure->file.c_str(),
                 failure->reason.message().c_str());
    return 1;
  }
  return 0;
}
