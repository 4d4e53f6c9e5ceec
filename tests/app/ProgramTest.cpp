// The program as shipped, started in a folder of its own under the offscreen
// platform, and ended the way a desktop session ends it.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "common/Files.h"
#include "settings/SettingsStore.h"
#include "tests/support/LifecycleFakes.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

const fs::path kInstalled = ZD_RUNTIME_DIR;

class ProgramTest : public ::testing::Test {
 protected:
  ~ProgramTest() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(5000);
    }
  }

  // Traced, the program's phases are read from its standard error.
  void startProgram(bool traced = false, const QStringList& options = {}) {
    QProcessEnvironment env = environment;
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (traced) env.insert("ZD_TRACE", "1");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(traced ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    program.start(QString::fromStdString((kInstalled / "zorvane-dice").string()),
                  QStringList{"--home", QString::fromStdString(home.string())} + options);
    ASSERT_TRUE(program.waitForStarted(10000));
  }

  // Waits until the program has traced the phase; what it traced is kept in `trace`.
  bool waitForPhase(const char* phase) {
    return waitFor([&] {
      program.waitForReadyRead(20);
      trace += program.readAllStandardError();
      return trace.contains(phase);
    });
  }

  // Waits (without timing anything) until the condition holds or the program ends.
  bool waitFor(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
      if (condition()) return true;
      QThread::msleep(20);
    }
    return condition();
  }

  std::string setting(const char* section, const char* key) {
    SettingsStore store;  // a fresh one: what is on disk now
    return store.GetINIValue(section, key, (home / "ZD.ini").string());
  }
  std::string information(const char* section, const char* key) {
    SettingsStore store;
    return store.GetINIValue(section, key, (home / "Current.zdc").string());
  }
  bool startupDone() { return !setting("Path", "bg").empty(); }
  // The counter as the files beside the program hold it, raised by `starts`:
  // a game played from the build folder changes those files.
  std::string counterAfter(int starts) {
    SettingsStore store;
    const std::string installed = store.GetINIValue("Log", "counter", (kInstalled / "ZD.ini").string());
    return std::to_string(std::stoll(installed) + starts);
  }

  // SIGTERM, then the program must end by itself, cleanly.
  void terminate() {
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000)) << "SIGTERM did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
  }

  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(home)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempProgramFolder temp;
  fs::path home = temp.outside() / "home";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  QProcess program;
  QByteArray trace;
};

TEST_F(ProgramTest, InstallsItsDefaultsRaisesTheCounterAndEndsOnSigterm) {
  startProgram();
  ASSERT_TRUE(waitFor([this] { return startupDone(); })) << "start-up did not finish";

  EXPECT_EQ(setting("Log", "counter"), counterAfter(1));
  for (const char* name : {"ZD.ini", "Current.zdc", "global.zdc", "dice.wav", "score.wav"}) {
    EXPECT_TRUE(fs::exists(home / name)) << name;
  }
  EXPECT_FALSE(fs::exists(home / "zorvane-dice")) << "programs are not copied";
  EXPECT_EQ(information("Zorvane Dice", "version"), "4.1");
  // Loading the background may still be writing the settings (a temporary
  // file beside them); whatever SIGTERM interrupts, none is left.
  auto installed = files();
  std::erase_if(installed, [](const std::string& name) { return isTemporaryName(name); });
  terminate();
  EXPECT_EQ(files(), installed) << "no file left half-written beside the settings";
}

TEST_F(ProgramTest, SigtermEndsAsAYesToTheQuitWarningWould) {
  startProgram();
  ASSERT_TRUE(waitFor([this] { return startupDone(); }));
  terminate();

  // The second start finds its folder as it was left, with files to clean up.
  std::ofstream(home / "a.jpg") << "unpacked";
  {
    SettingsStore store;
    store.SetINIValue("Resources", "del1", "a.jpg", (home / "Current.zdc").string());
    store.SetINIValue("Resources", "del", "1", (home / "Current.zdc").string());
  }
  startProgram();
  ASSERT_TRUE(waitFor([this] { return setting("Log", "counter") == counterAfter(2); }));
  ASSERT_TRUE(waitFor([this] { return startupDone(); }));
  terminate();

  EXPECT_TRUE(fs::exists(home / "a.jpg")) << "no clean-up";
  // Start-up's unpacking listed the package's files afresh; a clean-up would
  // have emptied the list and deleted them.
  EXPECT_NE(information("Resources", "del"), "0");
  EXPECT_TRUE(fs::exists(home / information("Resources", "del1")));
}

// What the program maps once its window is painted and its icons are set:
// none of the libraries that nothing at start-up needs or that decoded the
// background and were let go; the sound module and its libraries wait for
// the player's first input.
TEST_F(ProgramTest, StartupLoadsNoLibraryItDoesNotUse) {
  startProgram(true);
  ASSERT_TRUE(waitForPhase("icons set")) << trace.toStdString();
  std::ifstream maps("/proc/" + std::to_string(program.processId()) + "/maps");
  std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  ASSERT_NE(mapped.find("libQt6Widgets"), std::string::npos);
  // Nor is the sound player made, with its thread and connection, before an input.
  EXPECT_FALSE(trace.contains("sound player made"));
  for (const char* unused : {"imageformats/libqjpeg", "libjpeg", "imageformats/libqsvg",
                             "imageformats/libqgif", "imageformats/libqico", "libQt6Svg",
                             "libQt6Network", "libpulse", "libsqlite3", "libQt6Charts",
                             "zorvane-dice-history", "libsndfile", "zorvane-dice-sound.so",
                             "zorvane-dice-network"}) {
    EXPECT_EQ(mapped.find(unused), std::string::npos) << unused;
  }
  terminate();
}

// Two copies on one folder would write their top tens over each other's. A
// second start brings the running copy forward and ends, counting no start;
// a copy that was killed leaves its lock file and socket, and blocks no start.
TEST_F(ProgramTest, ASecondCopyOnTheFolderBringsTheFirstForwardAndEnds) {
  startProgram(true);
  ASSERT_TRUE(waitForPhase("start-up done")) << trace.toStdString();
  // The store writes the raised counter on its worker thread.
  ASSERT_TRUE(waitFor([this] { return setting("Log", "counter") == counterAfter(1); }));
  QProcess second;
  second.setProcessEnvironment(program.processEnvironment());
  second.start(program.program(), program.arguments());
  ASSERT_TRUE(second.waitForFinished(20000)) << "the second copy did not end";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  EXPECT_TRUE(waitForPhase("brought forward")) << trace.toStdString();
  EXPECT_EQ(setting("Log", "counter"), counterAfter(1));

  program.kill();
  ASSERT_TRUE(program.waitForFinished(5000));
  trace.clear();
  startProgram(true);
  EXPECT_TRUE(waitForPhase("start-up done")) << trace.toStdString();
  EXPECT_TRUE(waitFor([this] { return setting("Log", "counter") == counterAfter(2); }));
  terminate();
}

// The lock lies in the folder, so a second start from another environment
// (another runtime folder, or none, as under su or cron) is refused too; it
// cannot reach the running copy's socket and says so on ending.
TEST_F(ProgramTest, ASecondCopyFromAnotherEnvironmentEndsWithoutAWindow) {
  const auto privateFolder = [this](const char* name) {
    const fs::path made = temp.outside() / name;
    fs::create_directories(made);
    fs::permissions(made, fs::perms::owner_all, fs::perm_options::replace);
    return made.string();
  };
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(privateFolder("first-runtime")));
  startProgram(true);
  ASSERT_TRUE(waitForPhase("start-up done")) << trace.toStdString();
  ASSERT_TRUE(waitFor([this] { return setting("Log", "counter") == counterAfter(1); }));
  const std::string otherRuntime = privateFolder("other-runtime");
  struct Case {
    const char* name;
    std::optional<std::string> runtime;
  };
  for (const Case& c : {Case{"another runtime folder", otherRuntime}, Case{"no runtime folder", {}}}) {
    SCOPED_TRACE(c.name);
    QProcessEnvironment env = program.processEnvironment();
    env.remove("XDG_RUNTIME_DIR");
    if (c.runtime) env.insert("XDG_RUNTIME_DIR", QString::fromStdString(*c.runtime));
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program.program(), program.arguments());
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second copy did not end";
    const std::string said = second.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << said;
    EXPECT_NE(said.find("already runs on " + home.string()), std::string::npos) << said;
    EXPECT_EQ(said.find("window built"), std::string::npos) << "a second window was made";
    EXPECT_EQ(setting("Log", "counter"), counterAfter(1));
  }
  terminate();
  EXPECT_TRUE(fs::exists(home / ".zd-running.lock")) << "kept for the next copy to lock";
}

// The desktop entry's action: the game's window and the statistics beside
// it, which load the history module with the chart library; with the game
// already running, the running copy shows them.
TEST_F(ProgramTest, StatisticsOpenBesideTheGame) {
  const auto chartsMapped = [this] {
    std::ifstream maps("/proc/" + std::to_string(program.processId()) + "/maps");
    const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return mapped.find("zorvane-dice-history.so") != std::string::npos &&
           mapped.find("libQt6Charts") != std::string::npos;
  };
  startProgram(true, {"--statistics"});
  ASSERT_TRUE(waitForPhase("icons set")) << trace.toStdString();
  ASSERT_TRUE(waitForPhase("statistics shown")) << trace.toStdString();
  EXPECT_TRUE(chartsMapped());
  terminate();

  trace.clear();
  startProgram(true);
  ASSERT_TRUE(waitForPhase("start-up done")) << trace.toStdString();
  QProcess second;
  second.setProcessEnvironment(program.processEnvironment());
  second.start(program.program(), program.arguments() + QStringList{"--statistics"});
  ASSERT_TRUE(second.waitForFinished(20000)) << "the second copy did not end";
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  EXPECT_TRUE(waitForPhase("statistics shown")) << trace.toStdString();
  EXPECT_TRUE(chartsMapped());
  terminate();
}

// A start-up error box is open, the main loop has not run yet.
TEST_F(ProgramTest, SigtermDuringAStartupErrorEndsTheProgram) {
  fs::create_directories(home);
  {
    std::ofstream(home / "ZD.ini", std::ios::binary) << kInstalledSettings;
    std::ofstream(home / "Current.zdc", std::ios::binary) << kInstalledInformation;
    SettingsStore store;
    store.SetINIValue("Log", "counter", "many", (home / "ZD.ini").string());
  }
  startProgram();
  // Step 5 lies before the failing counter: once it is written the box is about to open.
  ASSERT_TRUE(waitFor([this] { return information("Zorvane Dice", "version") == "4.1"; }));
  terminate();
  EXPECT_EQ(setting("Log", "counter"), "many");
}

}  // namespace
}  // namespace zd::test
