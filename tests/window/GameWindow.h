#pragma once

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <vector>

#include "game/GameController.h"
#include "game/StandaloneServices.h"
#include "tests/support/ScriptedDice.h"
#include "tests/window/WindowDoubles.h"
#include "window/ControllerCommands.h"
#include "window/PlayAnnouncements.h"
#include "tests/window/InertCommands.h"
#include "window/advisor/AdvisorHint.h"
#include "window/advisor/HintedGameCommands.h"

namespace zd::test {

// The real game controller playing on the window, with scripted dice and
// boxes and recorded sounds, and the advisor's hint and the announcements
// wired as the program has them.
struct GameWindow {
  RecordingSoundPlayer player;
  SoundEffects sound{player};
  RecordingModalBoxes dialogs;
  OpenBoxes openBoxes;
  Form1 form{sound, openBoxes};

  ScriptedDice dice;
  InMemoryGameSettings settings;
  NoHighScoreTable highScores;
  FixedBackground background;
  Announcer announcer{*form.centralWidget()};
  AnnouncedHighScores announcedHighScores{highScores, form, announcer};
  GameController game{{form, dialogs, dice, settings, announcedHighScores, background, sound}};

  ControllerCommands gameCommands{game};
  AdvisorHint hint{form, *form.centralWidget(), form, game.state()};
  HintedGameCommands hintedCommands{gameCommands, hint};
  AnnouncedGameCommands announcedCommands{hintedCommands, game.state(), form, announcer, hint};
  InertAppearanceCommands appearanceCommands;
  // The high-score and web commands are only recorded: the game's tests
  // need neither the tables nor the desktop.
  RecordingCommands recorded;
  InertLifecycleCommands lifecycleCommands;
  WindowCommands commands{announcedCommands, recorded, appearanceCommands, recorded, lifecycleCommands};

  GameWindow() {
    form.setCommands(commands);
    sound.setSwitch(1);
    form.show();
  }

  template <typename T = QLabel>
  T* find(const std::string& name) const {
    return form.findChild<T*>(QString::fromStdString(name));
  }
  std::string text(const std::string& name) const { return find(name)->text().toStdString(); }

  void click(const std::string& name) {
    QWidget* widget = find<QWidget>(name);
    ASSERT_NE(widget, nullptr) << name;
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
  void queue(const std::vector<int>& faces) {
    for (int face : faces) dice.queue({face});
  }
  // Presses Roll with the faces of the dice that are not held.
  void roll(const std::vector<int>& faces) {
    queue(faces);
    click("Roll");
  }
  // Books by a click on the label or the row's click area, with the faces
  // for the next turn's automatic roll queued.
  void book(const std::string& clicked, const std::vector<int>& nextFaces) {
    queue(nextFaces);
    click(clicked);
  }
  void awaitAutoRoll() {
    auto* timer = form.findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_TRUE(timer->isActive()) << "no turn ended";
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); })) << "the roll never came";
    EXPECT_TRUE(dice.exhausted());
  }
  QColor textColour(const std::string& name) const {
    return find(name)->palette().color(QPalette::Active, QPalette::WindowText);
  }
};

}  // namespace zd::test
