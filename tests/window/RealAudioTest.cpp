// The sound player on a real audio server: a private PulseAudio with a null
// sink whose monitor is recorded. Skipped where PulseAudio or sox is not
// installed (failed on CI, which installs them).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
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

// A WAV file as the recording would hear it, through sox.
QByteArray pcmOf(const QString& wav) {
  QProcess sox;
  sox.start(QStringLiteral("sox"), {wav, "-t", "raw", "-r", QString::number(kRate), "-e", "signed",
                                    "-b", "16", "-c", "1", "-"});
  sox.waitForFinished(10000);
  return sox.readAllStandardOutput();
}

class RealAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    ZD_REQUIRE_PROGRAMS("pulseaudio", "parec", "sox");
    ASSERT_TRUE(dir.isValid());
    socket = dir.filePath(QStringLiteral("native"));
    QFile config(dir.filePath(QStringLiteral("server.pa")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("load-module module-null-sink sink_name=recorded\n"
                 "set-default-sink recorded\n"
                 "load-module module-native-protocol-unix auth-anonymous=1 socket=" +
                 socket.toUtf8() + "\n");
    config.close();
    server.start(QStringLiteral("pulseaudio"),
                 {"-n", "-F", config.fileName(), "--exit-idle-time=-1", "--daemonize=no",
                  "--use-pid-file=no", "--disable-shm=yes"});
    ASSERT_TRUE(server.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(socket); }, 10000))
        << "the audio server did not open its socket";
    qputenv("PULSE_SERVER", "unix:" + socket.toUtf8());

    previousFolder = QDir::currentPath();
    // The player reads the installed sounds by bare name, as the program does.
    makePlayer(QStringLiteral(ZD_RUNTIME_DIR), SoundEffects::allFiles());

    recorder.start(QStringLiteral("parec"), {"--latency-msec=10", "--raw", "-d", "recorded.monitor",
                                             "--format=s16le", "--channels=1",
                                             "--rate=" + QString::number(kRate)});
    ASSERT_TRUE(recorder.waitForStarted());
    // The monitor sends silence as soon as the recording runs.
    ASSERT_TRUE(QTest::qWaitFor([this] { return recorder.bytesAvailable() > 0; }, 10000))
        << "nothing was recorded";
    heard = recorder.readAll();

    // The two files' own runs of sound, as the recording hears them.
    bonus = runsOf("bonus.wav");
    dice = runsOf("dice.wav");
    ASSERT_EQ(bonus.size(), 1u);
    ASSERT_FALSE(dice.empty());
  }
  void TearDown() override {
    // The player goes while its server still runs.
    player.reset();
    for (QProcess* process : {&recorder, &server}) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished();
      }
    }
    qunsetenv("PULSE_SERVER");
  }

  // The player of the files in folder, which it finds by the folder it was made in.
  void makePlayer(const QString& folder, std::span<const std::string_view> files) {
    player.reset();
    ASSERT_TRUE(QDir::setCurrent(folder));
    player.emplace(files);
    QDir::setCurrent(previousFolder);
  }

  // The runs of sound recorded until ms from now.
  std::vector<int> runsHeardWithin(int ms) {
    QTest::qWait(ms);
    heard += recorder.readAll();
    return soundRuns(heard);
  }
  static std::vector<int> runsOf(const char* file) {
    return soundRuns(pcmOf(QStringLiteral(ZD_RUNTIME_DIR "/") + QLatin1String(file)));
  }
  static int sum(const std::vector<int>& runs) {
    int total = 0;
    for (const int run : runs) total += run;
    return total;
  }

  QTemporaryDir dir;
  QString socket;
  QProcess server;
  QProcess recorder;
  QString previousFolder;
  std::optional<PulseSoundPlayer> player;
  QByteArray heard;
  std::vector<int> bonus, dice;
};

TEST_F(RealAudio, TheBonusPlaysToItsEndBeforeTheDiceStart) {
  player->playToEnd("bonus.wav");
  player->playAsync("dice.wav");
  const auto runs = runsHeardWithin(1500);

  // The dice follow the bonus at once, so the two may be heard as one run;
  // cut short by the dice, the bonus would leave less sound than the files hold.
  EXPECT_GE(sum(runs), sum(bonus) + sum(dice) - 3) << "the bonus was cut short";
  EXPECT_LE(sum(runs), sum(bonus) + sum(dice) + 8) << "more was heard than the two files hold";
}

TEST_F(RealAudio, ANewSoundStopsTheOnePlaying) {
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

TEST_F(RealAudio, EachClipIsHeardToItsLastSampleAndFilesThatCannotPlayLeaveItAlone) {
  // A tone at full level up to its very last sample, where a cut would show.
  const QString tone = dir.filePath(QStringLiteral("tone.wav"));
  QProcess sox;
  sox.start(QStringLiteral("sox"), {"-n", "-r", "22050", "-b", "16", "-c", "1", tone, "synth",
                                    "0.4", "sine", "440", "vol", "0.5"});
  ASSERT_TRUE(sox.waitForFinished(10000));
  ASSERT_EQ(sox.exitCode(), 0);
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

}  // namespace
}  // namespace zd::test
