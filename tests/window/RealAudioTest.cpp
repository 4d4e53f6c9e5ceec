// The sound player on a real audio server: a private PulseAudio with a null
// sink whose monitor is recorded. Skipped where PulseAudio is not installed,
// or when the process set up its audio before this test could point it at
// the private server (run it on its own, as ctest does).
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <vector>

#include "window/QtSoundPlayer.h"
#include "window/SoundEffects.h"

namespace zd::test {
namespace {

constexpr int kRate = 8000;  // mono, 16 bits: enough to see where sound is

// Lengths of the runs of sound in a recording, in 20 ms windows; pauses
// shorter than 100 ms belong to the run around them.
std::vector<int> soundRuns(const QByteArray& pcm) {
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
  std::vector<int> runs;
  int quiet = 1000;
  for (const bool l : loud) {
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
    for (const char* tool : {"pulseaudio", "parec", "sox"}) {
      if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed";
    }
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
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 10000);
    qputenv("PULSE_SERVER", "unix:" + socket.toUtf8());
  }
  void TearDown() override {
    for (QProcess* process : {&recorder, &server}) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished();
      }
    }
  }

  QTemporaryDir dir;
  QString socket;
  QProcess server;
  QProcess recorder;
};

TEST_F(RealAudio, TheBonusPlaysToItsEndBeforeTheDiceStart) {
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QStringLiteral(ZD_RUNTIME_DIR)));
  QtSoundPlayer player;
  player.prepare(SoundEffects::allFiles());
  if (QMediaDevices::defaultAudioOutput().isNull()) {
    QDir::setCurrent(before);
    GTEST_SKIP() << "the audio of this process was set up before the private server ran";
  }

  recorder.start(QStringLiteral("parec"), {"--latency-msec=10", "--raw", "-d", "recorded.monitor",
                                           "--format=s16le", "--channels=1",
                                           "--rate=" + QString::number(kRate)});
  ASSERT_TRUE(recorder.waitForStarted());
  // The monitor sends silence as soon as the recording runs.
  QTRY_VERIFY_WITH_TIMEOUT(recorder.bytesAvailable() > 0, 10000);
  QByteArray pcm = recorder.readAll();

  player.playToEnd("bonus.wav");
  player.playAsync("dice.wav");
  QTest::qWait(1500);
  pcm += recorder.readAll();
  QDir::setCurrent(before);

  const auto bonus = soundRuns(pcmOf(QStringLiteral(ZD_RUNTIME_DIR "/bonus.wav")));
  const auto dice = soundRuns(pcmOf(QStringLiteral(ZD_RUNTIME_DIR "/dice.wav")));
  ASSERT_EQ(bonus.size(), 1u);
  ASSERT_FALSE(dice.empty());
  const auto heard = soundRuns(pcm);
  ASSERT_GE(heard.size(), 2u) << "the dice did not follow the bonus after a pause";
  // Cut short by the dice, the first run would be shorter than the bonus.
  EXPECT_GE(heard[0], bonus[0] * 9 / 10);
  EXPECT_LE(heard[0], bonus[0] + 5);
  EXPECT_GE(heard[1], dice[0] * 9 / 10);
}

}  // namespace
}  // namespace zd::test
