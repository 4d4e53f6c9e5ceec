// Faults that only another process state can produce: a file-size limit,
// lost rights and a sudden kill. Each runs the store in a forked child.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <random>
#include <string>

#include "settings/IniDocument.h"
#include "settings/SettingsStore.h"
#include "tests/support/ScratchFolder.h"

namespace zd {
namespace {

using test::folderListing;
using test::readBytes;
using test::writeBytes;

// Runs the body in a child process and returns its exit code (-1 when it
// did not exit normally).
int inChild(const std::function<int()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    int code = 99;
    try {
      code = body();
    } catch (...) {
      code = 98;
    }
    ::_exit(code);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Root passes every permission check, so a child that must be refused gives
// its rights away first.
bool dropRootRights() {
  if (::geteuid() != 0) return true;
  return ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

std::string settingsWithPadding() {
  std::string bytes = "[Options]\r\nsplash=1\r\nsound=1\r\n[Backgrounds]\r\n";
  for (int i = 1; i <= 200; ++i) {
    bytes += "bg" + std::to_string(i) + "=/home/player/zorvane/backgrounds/b" + std::to_string(i) +
             ".zdcs\r\n";
  }
  return bytes;
}

class SettingsFaultTest : public testing::Test {
 protected:
  test::ScratchFolder folder;
  std::string ini = folder.file("ZD.ini");
};

TEST_F(SettingsFaultTest, AFileSizeLimitLeavesTheOldFileAndReturnsFalse) {
  std::string before = settingsWithPadding();
  ASSERT_GT(before.size(), 8000u);
  writeBytes(ini, before);
  int code = inChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    SettingsStore store;
    return store.SetINIValue("Options", "sound", "0", ini) ? 1 : 0;
  });
  EXPECT_EQ(code, 0) << "1: the write claimed success";
  EXPECT_EQ(readBytes(ini), before);
  EXPECT_EQ(folderListing(folder.path()), "ZD.ini\n") << "the temporary file is removed";
}

TEST_F(SettingsFaultTest, AReadOnlyFolderLeavesTheOldFileAndReturnsFalse) {
  std::string before = "[Options]\r\nsound=1\r\n";
  writeBytes(ini, before);
  ASSERT_EQ(::chmod(ini.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
  int code = inChild([&] {
    if (!dropRootRights()) return 2;
    SettingsStore store;
    if (store.GetINIValue("Options", "sound", ini) != "1") return 3;
    return store.SetINIValue("Options", "sound", "0", ini) ? 1 : 0;
  });
  ::chmod(folder.path().c_str(), 0755);
  EXPECT_EQ(code, 0) << "1: the write claimed success";
  EXPECT_EQ(readBytes(ini), before);
  EXPECT_EQ(folderListing(folder.path()), "ZD.ini\n");
}

TEST_F(SettingsFaultTest, AnUnreadableFileIsAnErrorForReadsAndWrites) {
  writeBytes(ini, "[Options]\r\nsound=1\r\n");
  ASSERT_EQ(::chmod(ini.c_str(), 0), 0);
  // Exit codes: bit 0 set when the read was refused, bit 1 for the write.
  int code = inChild([&] {
    if (!dropRootRights()) return 64;
    SettingsStore store;
    int refused = 0;
    try {
      store.GetINIValue("Options", "sound", ini);
    } catch (const SettingsError& e) {
      if (e.code() == EACCES && e.source() == "GetINIValue") refused |= 1;
    }
    try {
      store.SetINIValue("Options", "sound", "0", ini);
    } catch (const SettingsError& e) {
      if (e.code() == EACCES && e.source() == "SetINIValue") refused |= 2;
    }
    return refused;
  });
  ::chmod(ini.c_str(), 0644);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(readBytes(ini), "[Options]\r\nsound=1\r\n");
}

// A writer killed at any moment leaves either the old or the new file, never
// a mixture or a part of one.
TEST_F(SettingsFaultTest, AWriterKilledAtAnyMomentLeavesACompleteFile) {
  const int kKeys = 20;
  std::string before = settingsWithPadding() + "[Keys]\r\n";
  for (int k = 0; k < kKeys; ++k) before += "k" + std::to_string(k) + "=old\r\n";
  writeBytes(ini, before);
  std::mt19937 random(20261221);
  std::uniform_int_distribution<long> delayNs(0, 4'000'000);

  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      SettingsStore store;
      for (long i = 0;; ++i) {
        const char* value = (i / kKeys) % 2 == 0 ? "new" : "old";
        store.SetINIValue("Keys", "k" + std::to_string(i % kKeys), value, ini);
      }
    }
    timespec pause{0, delayNs(random)};
    ::nanosleep(&pause, nullptr);
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);

    std::string after = readBytes(ini);
    // "old" and "new" have one length, so a complete file has the old size.
    ASSERT_EQ(after.size(), before.size());
    IniDocument doc = IniDocument::parse(after);
    ASSERT_EQ(doc.find("Backgrounds", "bg200"), "/home/player/zorvane/backgrounds/b200.zdcs");
    for (int k = 0; k < kKeys; ++k) {
      std::optional<std::string_view> value = doc.find("Keys", "k" + std::to_string(k));
      ASSERT_TRUE(value == "old" || value == "new") << "k" << k;
    }
  }
}

}  // namespace
}  // namespace zd
