/*
 * Plays whole games through the window's own clicks, with chosen dice, and checks the board, the
 * final scoreboard and the exported history against them. Both tests walk through kTurns, where
 * booking one row also supplies the faces for the next row's automatic roll. What a booking shows
 * is read before that roll is awaited, since the last roll ends the game and resets the board. The
 * second test adds a recorder and a history writer, then starts the program as a separate process
 * to read the stored game back.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QProcess>

#include "game/Categories.h"
#include "history/HistoryDatabase.h"
#include "history/HistoryWriter.h"
#include "history/RecordingGame.h"
#include "tests/support/ScratchFolder.h"
#include "tests/window/GameWindow.h"

namespace zd::test {
namespace {

const QColor kLightRed(255, 128, 128);
const QColor kGrey(128, 128, 128);

// A die shows its value as a picture, so the tests read value and hold from the accessible name,
// such as "Die 2: 1, held".
std::string accessibleName(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).toStdString();
}

// One booking of the game. The faces already lie on the board when the row's turn comes, and
// maximum says whether the points are the most the category can give: six sixes for 36 are, five
// fives for 25 are not.
struct Turn {
  CategoryId category;
  std::vector<int> faces;  // of the turn's (automatic) roll
  const char* points;      // shown on the points label
  bool maximum;
};

// One roll a turn, each category in board order; upper section 101 points.
const std::vector<Turn> kTurns = {
    {CategoryId::Ones, {1, 1, 1, 1, 5, 6}, "4", false},
    {CategoryId::Twos, {2, 2, 2, 2, 1, 3}, "8", false},
    {CategoryId::Threes, {3, 3, 3, 3, 1, 2}, "12", false},
    {CategoryId::Fours, {4, 4, 4, 4, 1, 2}, "16", false},
    {CategoryId::Fives, {5, 5, 5, 5, 5, 1}, "25", false},
    {CategoryId::Sixes, {6, 6, 6, 6, 6, 6}, "36", true},
    {CategoryId::OnePair, {6, 6, 1, 2, 3, 4}, "12", true},
    {CategoryId::TwoPairs, {6, 6, 5, 5, 1, 2}, "22", true},
    {CategoryId::ThreePairs, {1, 1, 2, 2, 3, 3}, "12", false},
    {CategoryId::ThreeOfAKind, {6, 6, 6, 1, 2, 3}, "18", true},
    {CategoryId::FourOfAKind, {2, 2, 2, 2, 1, 3}, "8", false},
    {CategoryId::FiveOfAKind, {3, 3, 3, 3, 3, 1}, "15", false},
    {CategoryId::Chance, {1, 2, 3, 4, 5, 6}, "21", false},
    {CategoryId::SmallStraight, {1, 2, 3, 4, 5, 1}, "15", true},
    {CategoryId::LargeStraight, {2, 3, 4, 5, 6, 1}, "20", true},
    {CategoryId::FullStraight, {1, 2, 3, 4, 5, 6}, "21", true},
    {CategoryId::Hut, {6, 6, 6, 5, 5, 1}, "28", true},
    {CategoryId::House, {6, 6, 6, 5, 5, 5}, "33", true},
    {CategoryId::Tower, {6, 6, 6, 6, 5, 5}, "34", true},
    {CategoryId::Yatzy, {4, 4, 4, 4, 4, 4}, "24", false},
};

TEST(GameThroughClicks, AWholeGameEndsInTheScoreboard) {
  GameWindow w;
  w.dialogs.yesNoAnswers.clear();

  // Before the first roll a click on a row books nothing.
  w.click("platta1");
  w.click("but01_ones");
  EXPECT_EQ(w.text("po1"), "");
  EXPECT_EQ(w.text("info"), "Welcome - Roll the dices!");

  // First turn: roll, hold three ones, roll the other three.
  w.roll({1, 1, 1, 2, 3, 4});
  EXPECT_EQ(accessibleName(w.find("Pic4")), "Die 4: 2");
  EXPECT_TRUE(w.find("but01_ones")->isEnabled());
  for (const char* die : {"Pic1", "Pic2", "Pic3"}) w.click(die);
  EXPECT_EQ(accessibleName(w.find("Pic2")), "Die 2: 1, held");
  EXPECT_EQ(w.text("total"), "Selected: 3 p  Total score: 0 p");
  EXPECT_TRUE(w.find("deselect")->isEnabled());
  // Only the three free dice take new faces, so dice 4 to 6 become 1, 5 and 6. The board then
  // shows 1 1 1 1 5 6, the first row of kTurns.
  w.roll({1, 5, 6});
  EXPECT_EQ(accessibleName(w.find("Pic4")), "Die 4: 1");
  EXPECT_EQ(accessibleName(w.find("Pic1")), "Die 1: 1, held");
  // Two of the turn's three rolls are used.
  EXPECT_EQ(w.text("rollsleft"), "1");

  for (std::size_t i = 0; i < kTurns.size(); ++i) {
    const Turn& turn = kTurns[i];
    const CategoryInfo& info = categoryInfo(turn.category);
    const std::string points(info.pointsLabel);
    SCOPED_TRACE(std::string(info.caption));
    for (int d = 1; d <= 6; ++d) {
      QLabel* die = w.find("Pic" + std::to_string(d));
      EXPECT_FALSE(die->pixmap().isNull());
      // Only the first turn has held dice, the three clicked above; the automatic roll after a
      // booking starts with all dice free.
      const bool held = i == 0 && d <= 3;
      EXPECT_EQ(accessibleName(die), "Die " + std::to_string(d) + ": " +
                                         std::to_string(turn.faces[std::size_t(d) - 1]) +
                                         (held ? ", held" : ""));
    }
    // The first five categories give 4 + 8 + 12 + 16 + 25 = 65, and the 36 of Sixes brings the
    // upper section to 101. The bonus tag then takes the place of the subtotal.
    if (turn.category == CategoryId::OnePair) {
      // The roll after the upper section passed 84 gave the bonus.
      EXPECT_TRUE(w.find("bonustag")->isVisible());
      EXPECT_EQ(w.text("bonustag"), "You got Bonus!");
      EXPECT_FALSE(w.find("subtotal")->isVisible());
    }
    EXPECT_EQ(w.text(points), "");

    // Labels and click areas take turns, so both ways of booking are played.
    const std::string clicked(i % 2 == 0 ? info.control : info.clickArea);
    // The last turn has no successor, so its automatic roll gets faces that are not booked
    // anywhere.
    w.book(clicked, i + 1 < kTurns.size() ? kTurns[i + 1].faces
                                          : std::vector<int>{1, 3, 3, 4, 5, 6});
    EXPECT_EQ(w.text(points), turn.points);
    // Light red marks a category filled with its highest score, grey any lower one.
    EXPECT_EQ(w.textColour(points), turn.maximum ? kLightRed : kGrey);
    EXPECT_FALSE(w.find(std::string(info.control))->isEnabled());
    if (turn.category == CategoryId::Tower) {
      // The nineteen categories so far give 360 and the bonus 100. The other 5 are half of the
      // final 10 for "All same", as only the six sixes have been rolled by now and the six fours
      // are still to come.
      EXPECT_EQ(w.text("total"), "Total score: 465 p");
      EXPECT_FALSE(w.find("po20")->isVisible());
    }
    if (turn.category == CategoryId::Yatzy) {
      EXPECT_TRUE(w.find("po20")->isVisible());
      EXPECT_EQ(w.text("po20"), "You got Yatzy!");
      // The 24 is the sum of six fours, and the 100 appears on the scoreboard as its own Yatzy
      // line.
      EXPECT_EQ(w.text("info"), "Yatzy! 100 + 24 p");
    }
    // The checks above see the board between the booking and the next roll; placed after this
    // wait, they would meet the next turn's dice, or a new game after the last turn.
    w.awaitAutoRoll();
  }

  // The last booking's automatic roll ended the game in the scoreboard.
  ASSERT_FALSE(w.dialogs.shown.empty());
  const Box& scoreboard = w.dialogs.shown.back();
  EXPECT_EQ(scoreboard.kind, Box::Kind::Message);
  EXPECT_EQ(scoreboard.title, "Scoreboard");
  // The lines add up: 384 + 100 + 100 + 10 + 39 = 633. The 39 matches the rolls left unused, one
  // in the first turn and two in each of the other nineteen.
  EXPECT_EQ(scoreboard.text,
            "Score:\t384\nBonus:\t100\nYatzy:\t100\nAll same:\t10\nRolls:\t39\n\nTOTAL: \t633");
  EXPECT_EQ(w.player.played.back(), "async score.wav");

  // ... and the next game stands ready.
  EXPECT_EQ(w.text("info"), "Roll the dices!");
  EXPECT_EQ(w.text("total"), "Total score: 0 p");
  EXPECT_EQ(w.text("rollsleft"), "3");
  EXPECT_EQ(w.text("po21"), "");
  EXPECT_FALSE(w.find("Pic1")->isVisible());
  EXPECT_FALSE(w.find("po20")->isVisible());
  EXPECT_FALSE(w.find("bonustag")->isVisible());
  EXPECT_TRUE(w.find("subtotal")->isVisible());
  // Without a roll a die has no value to tell, so the name is only its number.
  EXPECT_EQ(accessibleName(w.find("Pic1")), "Die 1");
  for (const CategoryInfo& info : allCategories()) {
    EXPECT_FALSE(w.find(std::string(info.control))->isEnabled()) << info.control;
  }
}

// A game played through the window reaches the history through the writer the
// program uses, and the program's --history-csv gives back its scoreboard and
// the points of every category as the board showed them.
TEST(GameThroughClicks, AGamePlayedIsInTheHistoryCsv) {
  ScratchFolder home;
  std::vector<std::string> shownPoints;
  std::string scoreboard;
  {
    // The block ends the window, the recorder and the writer before the program opens the same
    // home folder. Locals are destroyed in reverse order, so the writer outlives the recorder,
    // which passes games to it by reference.
    history::HistoryWriter writer(
        [&home](history::OpenReport& report) -> std::unique_ptr<history::HistoryStore> {
          return history::HistoryDatabase::open(home.path().string(), history::HistoryDatabase::Access::ReadWrite,
                                                report);
        },
        [](const std::string& message) { ADD_FAILURE() << message; });
    history::RecordingGame recording([&writer](history::GameRecord&& game) { writer.keep(std::move(game)); });
    GameWindow w;
    // The recorder is set before the first roll, so the whole game passes through it.
    w.game.setRecorder(recording);
    w.roll(kTurns.front().faces);
    for (std::size_t i = 0; i < kTurns.size(); ++i) {
      const CategoryInfo& info = categoryInfo(kTurns[i].category);
      w.book(std::string(info.control), i + 1 < kTurns.size() ? kTurns[i + 1].faces
                                                               : std::vector<int>{1, 3, 3, 4, 5, 6});
      // Read before the wait, because the automatic roll after the last booking clears the points
      // labels for a new game.
      shownPoints.push_back(w.text(std::string(info.pointsLabel)));
      w.awaitAutoRoll();
    }
    ASSERT_FALSE(w.dialogs.shown.empty());
    scoreboard = w.dialogs.shown.back().text;
  }

  QProcess program;
  program.start(QStringLiteral(ZD_RUNTIME_DIR "/zorvane-dice"),
                {"--home", QString::fromStdString(home.path().string()), "--history-csv"});
  // A program that fails to start or runs longer than 20 seconds ends the test here.
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(QStringLiteral("\r\n"));
  // Lines end in CRLF, the last one too, so splitting header and game gives a third, empty piece.
  ASSERT_EQ(lines.size(), 3) << "a header, one game and the end of the last line";
  EXPECT_EQ(lines[2], "");
  const QStringList header = lines[0].split(',');
  const QStringList row = lines[1].split(',');
  ASSERT_EQ(row.size(), header.size());
  // The date and time, twenty categories, six scoreboard values and points_lost make 28 columns.
  ASSERT_EQ(header.size(), 28);
  // Looks a value up by its column name, which has to be in the header.
  const auto field = [&](const char* name) { return row[header.indexOf(QLatin1String(name))].toStdString(); };

  // "Score:\t384\nBonus:\t100\nYatzy:\t100\nAll same:\t10\nRolls:\t39\n\nTOTAL: \t633"
  std::string expected;
  // The columns are named in the order of the scoreboard's lines, since both sides are joined into
  // one string and compared whole.
  for (const char* column : {"score", "bonus", "yatzy", "all_same", "rolls", "total"}) {
    expected += field(column) + ";";
  }
  std::string shown;
  // Skipping empty parts drops the blank line before TOTAL, and the part after the tab is the
  // number: "Bonus:\t100" adds "100;".
  for (const QString& line : QString::fromStdString(scoreboard).split('\n', Qt::SkipEmptyParts)) {
    shown += line.section('\t', 1).toStdString() + ";";
  }
  EXPECT_EQ(expected, shown) << scoreboard;
  for (std::size_t c = 0; c < shownPoints.size(); ++c) {
    SCOPED_TRACE("category " + std::to_string(c + 1));
    // kTurns follows the board order, so its first entry, Ones, belongs to column c1 and its last,
    // Yatzy, to c20.
    EXPECT_EQ(field(("c" + std::to_string(c + 1)).c_str()), shownPoints[c]);
  }
  EXPECT_EQ(field("points_lost"), "");
  EXPECT_TRUE(QDateTime::fromString(row[0], Qt::ISODate).isValid()) << row[0].toStdString();
}

}  // namespace
}  // namespace zd::test
