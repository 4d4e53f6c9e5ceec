#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>

#include "tests/window/GameWindow.h"
#include "window/DeferredSoundPlayer.h"
#include "window/QtSoundPlayer.h"
#include "window/SoundModule.h"

namespace zd::test {
namespace {

using Played = std::vector<std::string>;

TEST(SoundEffects, EachCuePlaysItsFileInItsMode) {
  struct Case {
    SoundCue cue;
    std::string played;
  };
  const Case cases[] = {
      {SoundCue::Dice, "async dice.wav"},     {SoundCue::Pop, "async pop.wav"},
      {SoundCue::AllSame, "async all.wav"},   {SoundCue::Bonus, "to end bonus.wav"},
      {SoundCue::Popup, "async popup.wav"},   {SoundCue::TopTen, "async top10.wav"},
      {SoundCue::Points, "async points.wav"},
  };
  RecordingSoundPlayer player;
  SoundEffects effects(player);
  effects.setSwitch(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.played);
    player.played.clear();
    effects.PlaySound(c.cue);
    EXPECT_EQ(player.played, Played{c.played});
  }
  player.played.clear();
  effects.PlaySound(static_cast<SoundCue>(0));
  effects.PlaySound(static_cast<SoundCue>(8));
  EXPECT_EQ(player.played, Played{});
  effects.PlayScoreSound();
  EXPECT_EQ(player.played, Played{"async score.wav"});
}

TEST(SoundEffects, OnlyTheValueOneSwitchesThemOn) {
  for (const int value : {0, 2, -1, 11, 1}) {
    SCOPED_TRACE(value);
    RecordingSoundPlayer player;
    SoundEffects effects(player);
    effects.setSwitch(value);
    effects.PlaySound(SoundCue::Bonus);
    effects.PlaySound(SoundCue::Dice);
    effects.PlayScoreSound();
    EXPECT_EQ(player.played.empty(), value != 1);
  }
}

// Three upper bookings reach the bonus, which the next roll awards.
class BonusRoll : public ::testing::TestWithParam<bool> {
 protected:
  void playToTheBonus() {
    w.roll({4, 4, 4, 4, 4, 4});
    w.click("Pic1");
    w.click("Pic1");
    w.book("but04_fours", {5, 5, 5, 5, 5, 5});
    w.awaitAutoRoll();
    w.book("but05_fives", {6, 6, 6, 6, 6, 6});
    w.awaitAutoRoll();
    w.book("but06_sixes", {1, 2, 3, 4, 5, 6});
    w.awaitAutoRoll();
    ASSERT_TRUE(w.find("bonustag")->isVisible());
  }
  GameWindow w;
};

TEST_P(BonusRoll, PlaysTheBonusToItsEndBeforeTheDiceOnlyWhenSwitchedOn) {
  const bool on = GetParam();
  w.sound.setSwitch(on ? 1 : 0);
  playToTheBonus();
  if (!on) {
    EXPECT_EQ(w.player.played, Played{});
    return;
  }
  const Played& played = w.player.played;
  EXPECT_EQ(std::vector<std::string>(played.begin(), played.begin() + 4),
            (Played{"async dice.wav", "async all.wav", "async pop.wav", "async popup.wav"}));
  const auto bonus = std::find(played.begin(), played.end(), "to end bonus.wav");
  ASSERT_NE(bonus, played.end());
  ASSERT_NE(bonus + 1, played.end());
  EXPECT_EQ(*(bonus + 1), "async dice.wav");
  EXPECT_EQ(std::count(played.begin(), played.end(), "to end bonus.wav"), 1);
}

INSTANTIATE_TEST_SUITE_P(Switch, BonusRoll, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "On" : "Off"; });

// A PCM WAV header for the given format followed by silence.
QByteArray wav(quint32 byteRate, quint32 dataBytes, bool listChunkFirst = false) {
  QByteArray bytes;
  auto u32 = [&](quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    bytes.append(b, 4);
  };
  auto u16 = [&](quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    bytes.append(b, 2);
  };
  bytes.append("RIFF");
  u32(0);
  bytes.append("WAVE");
  if (listChunkFirst) {
    bytes.append("LIST");
    u32(5);
    bytes.append("INFOx\0", 6);  // odd size, padded
  }
  bytes.append("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(byteRate / 2);
  u32(byteRate);
  u16(2);
  u16(16);
  bytes.append("data");
  u32(dataBytes);
  bytes.append(QByteArray(static_cast<qsizetype>(dataBytes), '\0'));
  return bytes;
}

// The bytes with the 32-bit little-endian field at offset replaced.
QByteArray withU32(QByteArray bytes, qsizetype offset, quint32 value) {
  qToLittleEndian(value, bytes.data() + offset);
  return bytes;
}

TEST(QtSoundPlayer, ReadsTheLengthOfAWavFileFromItsHeader) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* name;
    QByteArray bytes;
    int ms;
  };
  const Case cases[] = {
      {"one second", wav(88200, 88200), 1000},
      {"with a chunk before the format", wav(88200, 44100, true), 500},
      {"no format before the data", QByteArray("RIFF\0\0\0\0WAVEdata\4\0\0\0abcd", 24), -1},
      {"cut inside the format", wav(88200, 100).left(30), -1},
      {"data cut short of its stated length", withU32(wav(88200, 44100), 40, 882000), 500},
      {"format stated longer than the file", withU32(wav(88200, 100), 16, 0xFFFFFFF0u), -1},
      {"not a WAV file", QByteArray("ID3 this is no wave at all"), -1},
      {"empty", QByteArray(), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    EXPECT_EQ(QtSoundPlayer::wavDurationMs(path), c.ms);
  }
  EXPECT_EQ(QtSoundPlayer::wavDurationMs(dir.filePath(QStringLiteral("missing.wav"))), -1);
}

TEST(QtSoundPlayer, MissingOrBrokenFilesAreHarmless) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  QFile broken(dir.filePath(QStringLiteral("bonus.wav")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("RIFF but nothing after it");
  broken.close();

  QtSoundPlayer player;
  player.prepare(SoundEffects::allFiles());
  player.playAsync("dice.wav");
  player.playToEnd("bonus.wav");
  player.playToEnd("score.wav");
  player.playAsync("pop.wav");
  QDir::setCurrent(before);
}

TEST(DeferredSoundPlayer, LoadsTheAudioModuleBesideTheProgram) {
  DeferredSoundPlayer player(QStringLiteral(ZD_RUNTIME_DIR "/") + QLatin1String(kSoundModuleFile),
                             SoundEffects::allFiles());
  EXPECT_TRUE(player.load());
  player.playAsync("dice.wav");
  player.playToEnd("bonus.wav");
}

TEST(DeferredSoundPlayer, WithoutTheModuleEverySoundIsSkipped) {
  QTemporaryDir dir;
  DeferredSoundPlayer player(dir.filePath(QLatin1String(kSoundModuleFile)),
                             SoundEffects::allFiles());
  player.playAsync("dice.wav");
  player.playToEnd("bonus.wav");
  EXPECT_FALSE(player.load());
}

}  // namespace
}  // namespace zd::test
