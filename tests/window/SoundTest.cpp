/*
 * Follows a sound from the cue down to the player: which file and mode SoundEffects asks for, what
 * a game played in the window asks for, and how the real players behave when sound is not to be
 * had. The tests of SoundEffects and the BonusRoll fixture read a recording player, which notes
 * each request as the mode followed by the file name, so that order and repetition can be compared
 * as plain strings. The tests of PulseSoundPlayer and DeferredSoundPlayer have no such record and
 * check that the calls return and what load() reports.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "tests/window/GameWindow.h"
#include "window/DeferredSoundPlayer.h"
#include "window/PulseSoundPlayer.h"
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
    // Emptied for each cue, so the comparison also fails if one cue plays two sounds.
    player.played.clear();
    effects.PlaySound(c.cue);
    EXPECT_EQ(player.played, Played{c.played});
  }
  player.played.clear();
  // Numbers on either side of the cues must be ignored without a sound.
  effects.PlaySound(static_cast<SoundCue>(0));
  effects.PlaySound(static_cast<SoundCue>(8));
  EXPECT_EQ(player.played, Played{});
  effects.PlayScoreSound();
  EXPECT_EQ(player.played, Played{"async score.wav"});
}

TEST(SoundEffects, OnlyTheValueOneSwitchesThemOn) {
  // 2, -1 and 11 would pass a plain test for non-zero, and 1 proves that the silence of the others
  // comes from the switch.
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
  // The dice handed to book() are those of the automatic roll after it, so each booking finds six
  // of its own face: fives come with the booking of the fours, sixes with that of the fives. The
  // last roll, 1 to 6, is mixed and adds no all-same sound.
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
  // The entry after the bonus is read next, so it must exist first.
  ASSERT_NE(bonus + 1, played.end());
  EXPECT_EQ(*(bonus + 1), "async dice.wav");
  EXPECT_EQ(std::count(played.begin(), played.end(), "to end bonus.wav"), 1);
}

INSTANTIATE_TEST_SUITE_P(Switch, BonusRoll, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "On" : "Off"; });

TEST(PulseSoundPlayer, WithoutAServerOrWithBrokenFilesEverySoundIsSkipped) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  QFile broken(dir.filePath(QStringLiteral("bonus.wav")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("RIFF but nothing after it");
  broken.close();
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZD_RUNTIME_DIR "/score.wav"),
                          dir.filePath(QStringLiteral("score.wav"))));
  // A server named where none listens, as when the desktop has no sound.
  const QByteArray server = qgetenv("PULSE_SERVER");
  qputenv("PULSE_SERVER", "unix:" + dir.filePath(QStringLiteral("no-server")).toUtf8());
  {
    PulseSoundPlayer player(SoundEffects::allFiles());
    // The sound files lie in the temporary directory, which is current only while the player is
    // constructed. Of the files played below, dice.wav is missing, bonus.wav is broken and
    // score.wav is whole.
    QDir::setCurrent(before);
    QElapsedTimer played;
    played.start();
    player.playAsync("dice.wav");
    player.playToEnd("bonus.wav");
    player.playToEnd("score.wav");
    player.playAsync("score.wav");
    // Without a server the sound to its end is over at once: the game is never held.
    EXPECT_LT(played.elapsed(), 1000);
  }
  // A null value means the variable was not set at all, so it is removed rather than left behind
  // empty for later tests in this process.
  if (server.isNull())
    qunsetenv("PULSE_SERVER");
  else
    qputenv("PULSE_SERVER", server);
}

TEST(DeferredSoundPlayer, LoadsTheSoundModuleBesideTheProgram) {
  DeferredSoundPlayer player(QStringLiteral(ZD_RUNTIME_DIR "/") + QLatin1String(kSoundModuleFile),
                             SoundEffects::allFiles());
  player.loadSoon();
  // Asked straight after loadSoon(), load() must still give the final answer.
  EXPECT_TRUE(player.load());
  player.playAsync("dice.wav");
  player.playToEnd("bonus.wav");
}

TEST(DeferredSoundPlayer, WithoutTheModuleEverySoundIsSkipped) {
  QTemporaryDir dir;
  DeferredSoundPlayer player(dir.filePath(QLatin1String(kSoundModuleFile)),
                             SoundEffects::allFiles());
  // Played before load() is ever asked, so a sound itself has to cope with the absent module.
  player.playAsync("dice.wav");
  player.playToEnd("bonus.wav");
  EXPECT_FALSE(player.load());
}

}  // namespace
}  // namespace zd::test
