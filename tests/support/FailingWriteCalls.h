#pragma once

#include <cerrno>
#include <string>
#include <vector>

#include "common/Files.h"

namespace zd::test {

// The system's calls, recorded in order. The one named in failing ("create",
// "write", "sync file", "rename", "sync folder") fails with the error given
// instead of being made; with onlyFor set, only in the write of a file whose
// temporary name holds that text.
class FailingWriteCalls : public WriteCalls {
 public:
  std::string failing;
  std::string onlyFor;
  int error = EIO;
  // Every write takes no byte and reports no error, as a full device may.
  bool writesNothing = false;
  std::vector<std::string> made;

  int createExclusive(const std::string& path) override {
    armed_ = onlyFor.empty() || path.find(onlyFor) != std::string::npos;
    return fails("create") ? -1 : WriteCalls::createExclusive(path);
  }
  long write(int fd, const char* bytes, std::size_t size) override {
    if (fails("write")) return -1;
    return writesNothing ? 0 : WriteCalls::write(fd, bytes, size);
  }
  int syncFile(int fd) override { return fails("sync file") ? -1 : WriteCalls::syncFile(fd); }
  int rename(const std::string& from, const std::string& to) override {
    return fails("rename") ? -1 : WriteCalls::rename(from, to);
  }
  int syncFolder(const std::string& folder) override {
    return fails("sync folder") ? -1 : WriteCalls::syncFolder(folder);
  }

 private:
  bool armed_ = true;

  bool fails(const char* call) {
    const bool fail = armed_ && failing == call;
    made.push_back(fail ? std::string(call) + " failed" : call);
    if (fail) errno = error;
    return fail;
  }
};

}  // namespace zd::test
