// The sound player on real sound servers, each private to the test with its
// own runtime folder: PulseAudio, and PipeWire with its pulse server. Each
// has a null sink whose monitor is recorded, and listens on tcp too.
// Skipped where a server, sox or the recorder is not installed (failed on
// CI, which installs them).
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tests/support/RequiredPrograms.h"
#include "window/PulseSoundPlayer.h"
#include "window/SoundEffects.h"

namespace zd::test {
namespace {

constexpr int kRate = 8000;  // mono, 16 bits: enough to see where sound is

// A server or recorder that outlived a crashed or timed-out test would keep
// ctest's output pipe open, and ctest would wait for it for ever: each dies
// with the test, and writes its messages to a log of its own.
void diesWithTheTest(QProcess& process, const QString& log) {
  process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  process.setStandardErrorFile(log, QIODevice::Append);
}

// Whether each 20 ms window of a recording holds sound.
std::vector<bool> loudWindows(const QByteArray& pcm) {
  constexpr int window = kRate / 50;
  std::vector<bool> loud;
  const auto samples = pcm.size() / 2;
  for (qsizetype start = 0; start + window <= samples; start += window) {
    double sum = 0;
    for (int i = 0; i < window; ++i) {
      const double v = qFromLittleEndian<qint16>(pcm.constData() + 2 * (start + i));
      sum += v * v;
    }
    loud.push_back(sum / window > 200.0 * 200.0);
  }
  return loud;
}

// Lengths of the runs of sound in a recording, in 20 ms windows; pauses
// shorter than 100 ms belong to the run around them.
std::vector<int> soundRuns(const QByteArray& pcm) {
  std::vector<int> runs;
  int quiet = 1000;
  for (const bool l : loudWindows(pcm)) {
    if (l) {
      if (quiet >= 5 || runs.empty()) runs.push_back(0);
      runs.back() += 1 + (quiet < 5 ? quiet : 0);
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  return runs;
}

// The longest silence between two sounds of a recording, in 20 ms windows.
int longestPause(const QByteArray& pcm) {
  int longest = 0;
  int quiet = -1;  // before the first sound
  for (const bool l : loudWindows(pcm)) {
    if (l) {
      longest = std::max(longest, quiet);
      quiet = 0;
    } else if (quiet >= 0) {
      ++quiet;
    }
  }
  return longest;
}

int sum(const std::vector<int>& runs) {
  int total = 0;
  for (const int run : runs) total += run;
  return total;
}

// Runs sox with the arguments; false when it fails.
bool sox(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("sox"), arguments);
  return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

// A sound file as the recording would hear it, through sox.
QByteArray pcmOf(const QString& file) {
  QProcess process;
  process.start(QStringLiteral("sox"), {file, "-t", "raw", "-r", QString::number(kRate), "-e",
                                        "signed", "-b", "16", "-c", "1", "-"});
  process.waitForFinished(10000);
  return process.readAllStandardOutput();
}

// A tcp port on the loopback that nothing listens on now.
int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

enum class ServerKind { PulseAudio, PipeWire };

// A sound server of its own for the test, in `folder`: its runtime folder
// (where a client finds its socket) and a home that keeps it away from the
// user's own settings.
class PrivateServer {
 public:
  PrivateServer(ServerKind kind, const QString& folder) : kind_(kind), folder_(folder) {
    QDir(folder).mkpath(QStringLiteral("run"));
    QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(folder).mkpath(QStringLiteral("home"));
  }
  ~PrivateServer() { stop(); }

  QString runtimeFolder() const { return folder_ + QStringLiteral("/run"); }
  // What the servers and the recorder said, for a failure's message.
  std::string messages() const {
    QFile log(folder_ + QStringLiteral("/servers.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll().right(4000).toStdString() : std::string();
  }
  int tcpPort() const { return tcpPort_; }

  // Starts the server with a null sink, "recorded", as its default, and its
  // native protocol on a tcp port as well; empty, or what went wrong.
  QString start() {
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.remove(QStringLiteral("PULSE_SERVER"));
    environment_.remove(QStringLiteral("DISPLAY"));
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    const QString home = folder_ + QStringLiteral("/home");
    environment_.insert(QStringLiteral("HOME"), home);
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment_.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.state"));
    if (kind_ == ServerKind::PulseAudio) {
      environment_.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
      launch("pulseaudio", {"-n", "--exit-idle-time=-1", "--daemonize=no", "--use-pid-file=no",
                            "--load=module-native-protocol-unix auth-anonymous=1"});
    } else {
      // WirePlumber needs a session bus: one of the server's own.
      QProcess& bus = launch("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
      if (!bus.waitForReadyRead(10000)) return QStringLiteral("the session bus did not start");
      environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                          QString::fromUtf8(bus.readLine().trimmed()));
      // The pulse server and the session manager each need PipeWire itself.
      launch("pipewire", {});
      if (!QTest::qWaitFor([this] { return QFile::exists(runtimeFolder() + "/pipewire-0"); }, 10000)) {
        return QStringLiteral("PipeWire did not start");
      }
      launch("wireplumber", {});
      launch("pipewire-pulse", {});
    }
    // No client may speak before the server's socket is there: a client makes
    // the runtime folder's "pulse" itself, and PipeWire's pulse server then
    // fails to start.
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(runtimeFolder() + QStringLiteral("/pulse/native"))) {
      if (waited.elapsed() > 15000) return QStringLiteral("the server made no socket");
      QTest::qWait(20);
    }
    // A server answers before it is whole: until then it refuses a sink.
    while (!control({"load-module", "module-null-sink", "sink_name=recorded"})) {
      if (waited.elapsed() > 15000) return QStringLiteral("the server does not take a null sink");
      QTest::qWait(50);
    }
    // PipeWire knows a loaded sink a moment later, and a test beside this one
    // may take the free port first: each is tried again until it is taken.
    while (!control({"set-default-sink", "recorded"})) {
      if (waited.elapsed() > 15000) return QStringLiteral("the server refused the default sink");
      QTest::qWait(50);
    }
    do {
      if (waited.elapsed() > 15000) return QStringLiteral("the server refused the tcp protocol");
      tcpPort_ = freePort();
    } while (!control({"load-module", "module-native-protocol-tcp", "listen=127.0.0.1",
                       "port=" + QString::number(tcpPort_), "auth-anonymous=1"}));
    return {};
  }

  void stop() {
    // The last started goes first; each is killed, as a crash would end it.
    while (!processes_.empty()) {
      QProcess& process = *processes_.back();
      ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
      process.kill();
      process.waitForFinished();
      processes_.pop_back();
    }
  }

  // Stops the process that speaks to clients, or lets it go on.
  void freeze(bool frozen) {
    ::kill(static_cast<pid_t>(processes_.back()->processId()), frozen ? SIGSTOP : SIGCONT);
  }

  // A recording of the null sink's monitor, started; none when nothing comes.
  std::unique_ptr<QProcess> record() const {
    auto recorder = std::make_unique<QProcess>();
    recorder->setProcessEnvironment(environment_);
    diesWithTheTest(*recorder, folder_ + QStringLiteral("/servers.log"));
    recorder->start(QStringLiteral("parec"),
                    {"--latency-msec=10", "--raw", "-d", "recorded.monitor", "--format=s16le",
                     "--channels=1", "--rate=" + QString::number(kRate)});
    // The monitor sends silence as soon as the recording runs.
    if (!recorder->waitForStarted() ||
        !QTest::qWaitFor([&] { return recorder->bytesAvailable() > 0; }, 10000)) {
      return nullptr;
    }
    recorder->readAll();
    return recorder;
  }

 private:
  QProcess& launch(const char* program, const QStringList& arguments) {
    processes_.push_back(std::make_unique<QProcess>());
    QProcess& process = *processes_.back();
    process.setProcessEnvironment(environment_);
    diesWithTheTest(process, folder_ + QStringLiteral("/servers.log"));
    process.start(QString::fromLatin1(program), arguments);
    process.waitForStarted();
    return process;
  }

  bool control(const QStringList& arguments) const {
    QProcess pactl;
    pactl.setProcessEnvironment(environment_);
    pactl.start(QStringLiteral("pactl"), arguments);
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit &&
           pactl.exitCode() == 0;
  }

  ServerKind kind_;
  QString folder_;
  QProcessEnvironment environment_;
  std::vector<std::unique_ptr<QProcess>> processes_;
  int tcpPort_ = 0;
};

class RealAudio : public ::testing::TestWithParam<ServerKind> {
 protected:
  void SetUp() override {
    ZD_REQUIRE_PROGRAMS("pactl", "parec", "sox");
    if (GetParam() == ServerKind::PulseAudio) {
      ZD_REQUIRE_PROGRAMS("pulseaudio");
    } else {
      ZD_REQUIRE_PROGRAMS("pipewire", "wireplumber", "pipewire-pulse", "dbus-daemon");
    }
    ASSERT_TRUE(dir.isValid());
    server.emplace(GetParam(), dir.filePath(QStringLiteral("server")));
    // The player finds the server where a desktop session has it: in the runtime folder.
    for (const char* name : {"PULSE_SERVER", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"}) {
      saved.emplace_back(name, qgetenv(name));
    }
    qunsetenv("PULSE_SERVER");
    qputenv("XDG_RUNTIME_DIR", server->runtimeFolder().toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("client-config")).toUtf8());
    previousFolder = QDir::currentPath();
    startServer();

    // The two files' own runs of sound, as the recording hears them.
    bonus = runsOf("bonus.wav");
    dice = runsOf("dice.wav");
    ASSERT_EQ(bonus.size(), 1u);
    ASSERT_FALSE(dice.empty());
  }
  void TearDown() override {
    // The player goes while its server still runs.
    player.reset();
    stopServer();
    for (const auto& [name, value] : saved) {
      if (value.isNull())
        qunsetenv(name);
      else
        qputenv(name, value);
    }
  }

  void startServer() {
    const QString failure = server->start();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString() << "\n" << server->messages();
    recorder = server->record();
    ASSERT_NE(recorder, nullptr) << "nothing was recorded\n" << server->messages();
    heard.clear();
  }
  void stopServer() {
    if (recorder) {
      recorder->kill();
      recorder->waitForFinished();
      recorder.reset();
    }
    if (server) server->stop();
  }

  // The player of the files in folder, which it finds by the folder it was made in.
  void makePlayer(const QString& folder, std::span<const std::string_view> files) {
    player.reset();
    ASSERT_TRUE(QDir::setCurrent(folder));
    player.emplace(files);
    QDir::setCurrent(previousFolder);
  }
  // The player of the installed sounds, by bare name as the program has them.
  void makeGamePlayer() { makePlayer(QStringLiteral(ZD_RUNTIME_DIR), SoundEffects::allFiles()); }

  // The runs of sound recorded until ms from now.
  std::vector<int> runsHeardWithin(int ms) {
    QTest::qWait(ms);
    heard += recorder->readAll();
    return soundRuns(heard);
  }
  static std::vector<int> runsOf(const char* file) {
    return soundRuns(pcmOf(QStringLiteral(ZD_RUNTIME_DIR "/") + QLatin1String(file)));
  }

  QTemporaryDir dir;
  std::optional<PrivateServer> server;
  std::unique_ptr<QProcess> recorder;
  std::vector<std::pair<const char*, QByteArray>> saved;
  QString previousFolder;
  std::optional<PulseSoundPlayer> player;
  QByteArray heard;
  std::vector<int> bonus, dice;
};

TEST_P(RealAudio, TheBonusPlaysToItsEndBeforeTheDiceStart) {
  makeGamePlayer();
  player->playToEnd("bonus.wav");
  player->playAsync("dice.wav");
  const auto runs = runsHeardWithin(1500);

  // The dice follow the bonus at once, so the two may be heard as one run;
  // cut short by the dice, the bonus would leave less sound than the files hold.
  EXPECT_GE(sum(runs), sum(bonus) + sum(dice) - 3) << "the bonus was cut short";
  EXPECT_LE(sum(runs), sum(bonus) + sum(dice) + 8) << "more was heard than the two files hold";
}

TEST_P(RealAudio, ANewSoundStopsTheOnePlaying) {
  makeGamePlayer();
  // The dice rolled while the bonus still sounds: only the dice go on.
  player->playAsync("bonus.wav");
  QTest::qWait(200);
  player->playAsync("dice.wav");
  const auto runs = runsHeardWithin(1800);

  // In 20 ms windows: 200 ms of the bonus, then the dice.
  ASSERT_LT(10 + dice[0], bonus[0]) << "these two files no longer tell the cases apart";
  const int total = sum(runs);
  EXPECT_GE(total, dice[0] * 9 / 10) << "the dice were not heard";
  EXPECT_LE(total, 10 + dice[0] + 5) << "the bonus played on under the dice";
}

TEST_P(RealAudio, EachClipIsHeardToItsLastSampleAndFilesThatCannotPlayLeaveItAlone) {
  // A tone at full level up to its very last sample, where a cut would show.
  const QString tone = dir.filePath(QStringLiteral("tone.wav"));
  ASSERT_TRUE(sox({"-n", "-r", "22050", "-b", "16", "-c", "1", tone, "synth", "0.4", "sine", "440",
                   "vol", "0.5"}));
  QFile broken(dir.filePath(QStringLiteral("broken.wav")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("RIFF but nothing after it");
  broken.close();
  const std::string_view files[] = {"tone.wav", "broken.wav", "missing.wav"};
  makePlayer(dir.path(), files);
  const std::vector<int> once = soundRuns(pcmOf(tone));
  ASSERT_EQ(once.size(), 1u);

  // Had the wait ended early, the second tone would cut the first short;
  // had a file that cannot play stopped the second, it would be missing.
  player->playToEnd("tone.wav");
  player->playAsync("tone.wav");
  player->playAsync("broken.wav");
  player->playAsync("missing.wav");
  const auto runs = runsHeardWithin(1500);

  // The two tones, heard apart or as one run with the moment between them.
  EXPECT_GE(sum(runs), 2 * once[0] - 2) << "a tone was cut short";
  EXPECT_LE(sum(runs), 2 * once[0] + 6);
  // The wait ends with the first tone, well before its bound (half a second on).
  EXPECT_LT(longestPause(heard), 12) << "the wait outlasted its tone";
}

TEST_P(RealAudio, ThePlayersOwnDicePlayInEveryFormThatSoxWrites) {
  const QString shipped = QStringLiteral(ZD_RUNTIME_DIR "/dice.wav");
  const struct {
    const char* name;
    QStringList format;
  } forms[] = {
      {"24 bits, which sox writes with the extensible header", {"-b", "24"}},
      {"stereo at 44.1 kHz", {"-c", "2", "-r", "44100"}},
      {"32-bit float", {"-e", "floating-point", "-b", "32"}},
      {"µ-law", {"-e", "u-law", "-b", "8"}},
  };
  const std::string_view files[] = {"dice.wav"};
  int made = 0;
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    const QString folder = dir.filePath(QStringLiteral("form-") + QString::number(++made));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(sox(QStringList{shipped} + form.format + QStringList{folder + "/dice.wav"}));
    makePlayer(folder, files);
    recorder->readAll();
    heard.clear();
    player->playAsync("dice.wav");
    const auto runs = runsHeardWithin(1200);
    EXPECT_GE(sum(runs), sum(dice) - 3) << "the dice were not heard whole";
    EXPECT_LE(sum(runs), sum(dice) + 5);
  }
}

TEST_P(RealAudio, AWaitForASoundsEndLastsAtMostThreeSecondsWhateverTheClipOrTheServerDoes) {
  // A bonus of ten seconds: the wait ends after three, and the clip plays on.
  const QString longBonus = dir.filePath(QStringLiteral("bonus.wav"));
  ASSERT_TRUE(sox({"-n", "-r", "8000", "-b", "16", "-c", "1", longBonus, "synth", "10", "sine",
                   "440", "vol", "0.5"}));
  const std::string_view files[] = {"bonus.wav"};
  makePlayer(dir.path(), files);
  for (const bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "a server that has stopped answering" : "a server that plays");
    server->freeze(frozen);
    QElapsedTimer waited;
    waited.start();
    player->playToEnd("bonus.wav");
    const qint64 ms = waited.elapsed();
    EXPECT_GE(ms, PulseSoundPlayer::kLongestWaitMs - 200) << "the wait ended before its bound";
    EXPECT_LE(ms, PulseSoundPlayer::kLongestWaitMs + 1000);
    server->freeze(false);
    if (!frozen) {
      heard += recorder->readAll();
      const int before = sum(soundRuns(heard));
      EXPECT_GT(sum(runsHeardWithin(1000)), before + 30) << "the clip stopped with the wait";
    }
  }
}

TEST_P(RealAudio, AServerRestartedMidGameGetsSoundsAgain) {
  makeGamePlayer();
  player->playAsync("dice.wav");
  EXPECT_GE(sum(runsHeardWithin(1200)), sum(dice) - 3);

  stopServer();
  // Without its server the game goes on, silent.
  player->playAsync("dice.wav");
  player->playToEnd("bonus.wav");
  startServer();
  player->playAsync("dice.wav");
  EXPECT_GE(sum(runsHeardWithin(1500)), sum(dice) - 3) << "the restarted server was not found";
}

TEST_P(RealAudio, AServerThatStartsAfterTheProgramIsFoundAtTheNextSound) {
  stopServer();
  makeGamePlayer();
  player->playAsync("dice.wav");
  player->playToEnd("bonus.wav");
  startServer();
  player->playAsync("dice.wav");
  EXPECT_GE(sum(runsHeardWithin(1500)), sum(dice) - 3) << "the server was not found";
}

TEST_P(RealAudio, AServerNamedByATcpAddressPlays) {
  // No socket in the runtime folder to fall back on.
  qputenv("XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("client-config")).toUtf8());
  qputenv("PULSE_SERVER", "tcp:127.0.0.1:" + QByteArray::number(server->tcpPort()));
  makeGamePlayer();
  player->playAsync("dice.wav");
  EXPECT_GE(sum(runsHeardWithin(1500)), sum(dice) - 3);
}

INSTANTIATE_TEST_SUITE_P(Servers, RealAudio,
                         ::testing::Values(ServerKind::PulseAudio, ServerKind::PipeWire),
                         [](const auto& test) {
                           return test.param == ServerKind::PulseAudio ? "PulseAudio" : "PipeWire";
                         });

}  // namespace
}  // namespace zd::test
