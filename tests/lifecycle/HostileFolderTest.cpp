// Program folders that a hostile or unlucky player left, each run through a
// whole life of the program: the folder prepared as at every start (stale
// temporaries, the install), start-up, and leaving with the clean-up; then
// what is on disk is checked. Each life runs in a child process under an
// alarm, so that a start that blocks fails instead of hanging the tests.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "lifecycle/Leave.h"
#include "lifecycle/OptionSwitches.h"
#include "lifecycle/ShippedFiles.h"
#include "lifecycle/Startup.h"
#include "common/Files.h"
#include "settings/IniDocument.h"
#include "settings/SettingsStore.h"
#include "tests/support/LifecycleFakes.h"
#include "tests/support/RecordingModalBoxes.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const char* const kSounds[] = {"dice.wav", "pop.wav", "all.wav", "bonus.wav"};
const char* const kPicture = "Zorvanes and swirls II.bmp";

// One life of the program in the folder, as the program runs it; the boxes
// it showed go to the file errors, one a line. Returns the child's exit code
// (0: start-up completed, 1: it failed), or -1 when it did not exit
// normally (killed by the alarm, or by a signal).
int runLife(const fs::path& installed, const fs::path& folder, const fs::path& errors,
            rlim_t fileSizeLimit) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(20);
    if (fileSizeLimit != RLIM_INFINITY) {
      ::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{fileSizeLimit, fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    }
    removeStaleTemporaries(folder, fs::file_time_type::clock::now());
    const std::optional<InstallFailure> failure = InstallDefaults(installed, folder);

    SettingsStore store;
    std::vector<std::string> journal;
    RecordingStartupWindow window{journal};
    RecordingSteps steps{journal};
    RecordingModalBoxes dialogs;
    ProcessWorkingFolder workingFolder;
    FixedCountry country;
    LifecycleState state{ProgramPaths(folder, installed)};
    OptionSwitches options{store, state.paths.settingsFile, window, window};
    StartupServices services{store,   window,  dialogs,
                             steps,   workingFolder, country,
                             options, folder / "no Win.ini", failure};
    const bool started = RunStartup(services, state);
    // The player goes on after a failed start: a switch, then the window closes.
    options.Toggle(OptionSwitch::Sound);
    LeaveProgram(false, dialogs, store, state.paths);

    std::ofstream out(errors, std::ios::binary | std::ios::trunc);
    for (const auto& shown : dialogs.messages()) out << shown.text << "\x1f";
    out.close();
    ::_exit(started ? 0 : 1);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HostileFolderTest : public ::testing::Test {
 protected:
  HostileFolderTest() {
    fs::create_directories(installed);
    for (const char* name : {"ZD.ini", "Current.zdc", "global.zdc"}) {
      fs::copy_file(fs::path(ZD_SOURCE_DIR) / "data" / name, installed / name);
    }
    for (const char* sound : kSounds) putBytes(installed / sound, "RIFF" + std::string(3000, 's'));
    putBytes(installed / kPicture, "JFIF" + std::string(3000, 'p'));
  }

  // Every shipped file is in the folder, whole, or (for the two settings
  // files) holding at least every shipped key; the global table may be empty.
  void expectInstalled() {
    for (const std::string& name : ShippedFileNames(installed)) {
      SCOPED_TRACE(name);
      if (name == "global.zdc" && fs::exists(folder / name) && fs::file_size(folder / name) == 0) continue;
      if (name == "ZD.ini" || name == "Current.zdc") {
        const IniDocument own = IniDocument::parse(fileBytes(folder / name));
        for (const auto& entry : IniDocument::parse(fileBytes(installed / name)).entries()) {
          EXPECT_TRUE(own.find(entry.section, entry.key)) << entry.section << "/" << entry.key;
        }
      } else {
        EXPECT_EQ(fileBytes(folder / name), fileBytes(installed / name));
      }
    }
  }

  // The first start in an empty folder, as every case's starting point.
  void installOnce() {
    fs::create_directories(folder);
    ASSERT_EQ(runLife(installed, folder, errors, RLIM_INFINITY), 0);
  }

  std::vector<std::string> hiddenFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename();
      if (name.front() == '.') names.push_back(name);
    }
    return names;
  }

  std::string errorsShown() { return fileBytes(errors); }

  TempProgramFolder temp;
  fs::path installed = temp.path() / "installed";
  fs::path folder = temp.outside() / "home";
  fs::path errors = temp.outside() / "errors";
};

TEST_F(HostileFolderTest, EachFolderEndsAsTheProgramCanLiveWith) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> prepare;  // after a first start
    int exitCode;                                  // 0: start-up completes
    std::string error;                             // text in the box shown, if any
    std::function<void(const fs::path&)> check;    // what is on disk afterwards
  };
  const std::vector<Case> cases = {
      {"a NUL byte after the settings file's name in the clean-up list",
       [](const fs::path& f) {
         std::string info = fileBytes(f / "Current.zdc");
         info.replace(info.find("del=0"), 5, "del=2\r\ndel1=ZD.ini\0\r\ndel2=Current.zdc\0"s);
         putBytes(f / "Current.zdc", info);
       },
       0, "",
       [](const fs::path& f) {
         EXPECT_EQ(iniValueIn(f / "ZD.ini", "Log", "counter"), "2") << "kept and raised again";
         EXPECT_EQ(iniValueIn(f / "Current.zdc", "Resources", "del"), "0");
         EXPECT_NE(iniValueIn(f / "Current.zdc", "Website", "main"), "(absent)");
       }},
      {"a FIFO as the settings file",
       [](const fs::path& f) {
         fs::remove(f / "ZD.ini");
         ASSERT_EQ(::mkfifo((f / "ZD.ini").c_str(), 0600), 0);
       },
       1, "a FIFO, not a regular file",
       [](const fs::path& f) { EXPECT_EQ(fs::status(f / "ZD.ini").type(), fs::file_type::fifo); }},
      {"a FIFO as the information file",
       [](const fs::path& f) {
         fs::remove(f / "Current.zdc");
         ASSERT_EQ(::mkfifo((f / "Current.zdc").c_str(), 0600), 0);
       },
       1, "a FIFO, not a regular file",
       [](const fs::path& f) { EXPECT_EQ(fs::status(f / "Current.zdc").type(), fs::file_type::fifo); }},
      {"the settings file a link to a device",
       [root](const fs::path& f) {
         fs::remove(f / "ZD.ini");
         // A device node of the test's own (only root can make one), never the system's.
         const fs::path device = root ? f.parent_path() / "null" : fs::path("/dev/null");
         if (root) {
           ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
         }
         fs::create_symlink(device, f / "ZD.ini");
       },
       1, "a device, not a regular file",
       [](const fs::path& f) {
         EXPECT_TRUE(fs::is_symlink(f / "ZD.ini"));
         EXPECT_EQ(fs::status(f / "ZD.ini").type(), fs::file_type::character);
       }},
      {"the settings file a loop of links",
       [](const fs::path& f) {
         fs::remove(f / "ZD.ini");
         fs::create_symlink("ZD.ini", f / "ZD.ini");
       },
       1, "ZD.ini",
       [](const fs::path& f) { EXPECT_EQ(fs::read_symlink(f / "ZD.ini"), "ZD.ini"); }},
      {"a huge sparse settings file",
       [](const fs::path& f) {
         putBytes(f / "ZD.ini", "[Log]\r\ncounter=1\r\n");
         ASSERT_EQ(::truncate((f / "ZD.ini").c_str(), kMaxReadBytes + 1), 0);
       },
       1, "larger than 64 MiB",
       [](const fs::path& f) {
         EXPECT_EQ(fs::file_size(f / "ZD.ini"), static_cast<std::uintmax_t>(kMaxReadBytes) + 1);
       }},
      {"temporaries of killed writers",
       [](const fs::path& f) {
         const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
         for (const char* name : {".ZD.ini.4711-1.tmp", ".Current.zdc.4711-2.tmp", ".dice.wav.install"}) {
           putBytes(f / name, std::string(100000, 'x'));
           fs::last_write_time(f / name, old);
         }
         putBytes(f / ".ZD.ini.4712-3.tmp", "a live write");
       },
       0, "",
       [](const fs::path& f) {
         EXPECT_FALSE(fs::exists(f / ".ZD.ini.4711-1.tmp"));
         EXPECT_FALSE(fs::exists(f / ".Current.zdc.4711-2.tmp"));
         EXPECT_FALSE(fs::exists(f / ".dice.wav.install"));
         EXPECT_TRUE(fs::exists(f / ".ZD.ini.4712-3.tmp"));
         fs::remove(f / ".ZD.ini.4712-3.tmp");
       }},
      {"a wildcard in the clean-up list",
       [](const fs::path& f) {
         putBytes(f / "a.jpg", "unpacked");
         std::string info = fileBytes(f / "Current.zdc");
         info.replace(info.find("del=0"), 5, "del=2\r\ndel1=a.jpg\r\ndel2=*");
         putBytes(f / "Current.zdc", info);
       },
       0, "",
       [](const fs::path& f) {
         EXPECT_FALSE(fs::exists(f / "a.jpg"));
         for (const char* sound : kSounds) EXPECT_TRUE(fs::exists(f / sound)) << sound;
         EXPECT_TRUE(fs::exists(f / kPicture));
       }},
      {"an install cut short, and stubs of a failed start",
       [](const fs::path& f) {
         for (const auto& entry : fs::directory_iterator(f)) fs::remove(entry.path());
         putBytes(f / "ZD.ini", "[Options]\r\nsound=0\r\n[Backgrounds]\r\nantal=0\r\n");
         putBytes(f / "Current.zdc", "[Resources]\r\ndel=0\r\n");
         putBytes(f / "dice.wav", "RIFF" + std::string(3000, 's'));
       },
       0, "",
       [](const fs::path& f) {
         EXPECT_EQ(iniValueIn(f / "ZD.ini", "Options", "sound"), "1") << "0 kept, then toggled";
         EXPECT_EQ(iniValueIn(f / "ZD.ini", "Log", "counter"), "1");
       }},
      {"files emptied by a power cut",
       [](const fs::path& f) {
         for (const char* name : {"Current.zdc", "global.zdc", "dice.wav", kPicture}) putBytes(f / name, "");
       },
       0, "",
       [](const fs::path& f) { EXPECT_EQ(fs::file_size(f / "global.zdc"), 0u) << "the top ten rebuilds it"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    installOnce();
    c.prepare(folder);
    EXPECT_EQ(runLife(installed, folder, errors, RLIM_INFINITY), c.exitCode);
    if (c.error.empty()) {
      EXPECT_EQ(errorsShown(), "");
    } else {
      EXPECT_NE(errorsShown().find(c.error), std::string::npos) << errorsShown();
    }
    c.check(folder);
    if (c.exitCode == 0) expectInstalled();
    EXPECT_EQ(hiddenFiles(), std::vector<std::string>{}) << "no temporary is left";
    for (const char* name : {"ZD.ini", "Current.zdc"}) {
      EXPECT_TRUE(fs::exists(fs::symlink_status(folder / name))) << name << " is never removed";
    }
  }
}

// A disk too full for the first install: each copy that fails is removed and
// named with the system's reason; no start leaves a file of a few keys; the
// start after the space came back completes the install.
TEST_F(HostileFolderTest, AFullDiskFailsTheInstallUntilThereIsSpace) {
  fs::create_directories(folder);
  EXPECT_EQ(runLife(installed, folder, errors, 2000), 1);
  EXPECT_EQ(errorsShown(), "Error number 27\nCannot install Zorvanes and swirls II.bmp: File too large\x1f");
  EXPECT_FALSE(fs::exists(folder / kPicture));
  EXPECT_EQ(fileBytes(folder / "Current.zdc"), fileBytes(installed / "Current.zdc")) << "untouched by the failed start";
  EXPECT_FALSE(fs::exists(folder / "ZD.ini")) << "no stub from the switch or the clean-up";
  EXPECT_EQ(hiddenFiles(), std::vector<std::string>{});

  EXPECT_EQ(runLife(installed, folder, errors, RLIM_INFINITY), 0);
  EXPECT_EQ(errorsShown(), "");
  expectInstalled();
}

}  // namespace
}  // namespace zd::test
