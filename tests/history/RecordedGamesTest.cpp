// Games recorded through the controller's recorder, kept in the history and
// played again from what it kept: the same dice and the same decisions give
// the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "history/HistoryCsv.h"
#include "history/RecordingGame.h"
#include "sim/SeededDice.h"
#include "sim/SimpleStrategy.h"
#include "sim/Simulator.h"
#include "tests/history/HistoryFixtures.h"
#include "tests/support/ScratchFolder.h"

namespace zd::test {

// One dice source, one strategy and one recorder serve all the games. The recorder hands over each
// finished record through the callback, which moves it into the vector. The callback holds a
// reference to the vector, so the vector is declared before the recorder and outlives it.
std::vector<history::GameRecord> simulatedGames(int count, std::uint64_t seed) {
  std::vector<history::GameRecord> games;
  history::RecordingGame recorder([&games](history::GameRecord&& game) { games.push_back(std::move(game)); });
  sim::SeededDice dice(seed);
  sim::SimpleStrategy strategy;
  sim::Simulator simulator(dice, strategy);
  simulator.setRecorder(recorder);
  for (int g = 0; g < count; ++g) simulator.playGame();
  return games;
}

// Answers with the first column of the first row as text. A failed open, a failed prepare and a
// query without rows all give "(no answer)", while an SQL NULL gives an empty string, so a test
// can tell the two apart. Opening read-only also means a missing file is not created by the
// question.
std::string queryFile(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string value = "(no answer)";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(statement, 0);
      value = text == nullptr ? "" : reinterpret_cast<const char*>(text);
    }
    // The text belongs to the statement and is gone after this call, so it is copied into value
    // first. When the prepare failed the statement is null, which SQLite accepts here. The
    // statement must go before the close, as a connection with an open statement refuses to close.
    sqlite3_finalize(statement);
  }
  // Runs after a failed open too, since SQLite usually hands out a handle even then.
  sqlite3_close(db);
  return value;
}

namespace {

using history::GameEvent;
using history::GameRecord;

// The faces of every die a recorded roll threw, in the order the game asks for them.
class ReplayedDice final : public DiceRandom {
 public:
  // Held dice are left out because they keep the face of an earlier roll and are not thrown again.
  // With two of six dice held, four faces are added; adding all six would shift every later face
  // of the replay.
  explicit ReplayedDice(const GameRecord& game) {
    for (const GameEvent& event : game.events) {
      if (event.kind != GameEvent::Kind::Roll && event.kind != GameEvent::Kind::AutomaticRoll) continue;
      for (std::size_t d = 0; d < 6; ++d) {
        if (!event.held[d]) faces_.push_back(event.faces[d]);
      }
    }
  }
  // The faces are fixed by the recording, so a reseed must leave the position in them alone.
  void Reseed() override {}
  int RollFace() override {
    if (next_ >= faces_.size()) throw std::logic_error("the replay rolled more dice than the game did");
    return faces_[next_++];
  }

 private:
  std::vector<int> faces_;
  std::size_t next_ = 0;
};

// The recorded decision after each roll: the holds of the next roll, or the booking.
class ReplayedDecisions final : public sim::Strategy {
 public:
  // Keeps a reference to the events of the record, not a copy, so the record must outlive this
  // object.
  explicit ReplayedDecisions(const GameRecord& game) : events_(game.events) {}
  // Ignores the state it is given and walks the events in step with the simulator. For roll, roll,
  // booking, roll, roll, the first call skips event 0 and returns the holds of event 1, the second
  // returns the booking of event 2, and the third skips event 3 and returns the holds of event 4.
  sim::Move nextMove(const GameState&, int) override {
    if (next_ < events_.size() && startsTurn(next_)) ++next_;
    if (next_ >= events_.size()) throw std::logic_error("the replay asked for more decisions than the game made");
    const GameEvent& event = events_[next_++];
    if (event.kind == GameEvent::Kind::Booking) return {true, {}, event.category};
    // A roll books nothing, so Ones only fills the field.
    return {false, event.held, CategoryId::Ones};
  }

 private:
  // The simulator makes a turn's first roll itself: the game's first, or the
  // one after a booking.
  bool startsTurn(std::size_t index) const {
    const bool roll = events_[index].kind == GameEvent::Kind::Roll ||
                      events_[index].kind == GameEvent::Kind::AutomaticRoll;
    // The test for index 0 comes first, so index - 1 cannot wrap around.
    return roll && (index == 0 || events_[index - 1].kind == GameEvent::Kind::Booking);
  }
  const std::vector<GameEvent>& events_;
  std::size_t next_ = 0;
};

TEST(RecordedGamesTest, AHundredGamesKeptInTheHistoryReplayToTheirTotals) {
  const std::vector<GameRecord> played = simulatedGames(100, 26);
  ASSERT_EQ(played.size(), 100u);
  ScratchFolder folder;
  history::OpenReport report;
  {
    // The writing store has a scope of its own, so it is closed before the file is opened again
    // read-only and the games compared below come from that second opening.
    auto store = history::HistoryDatabase::open(folder.path().string(),
                                                history::HistoryDatabase::Access::ReadWrite, report);
    ASSERT_TRUE(store) << report.reason;
    for (const GameRecord& game : played) ASSERT_TRUE(store->save(game)) << store->lastError();
  }
  auto store = history::HistoryDatabase::open(folder.path().string(),
                                              history::HistoryDatabase::Access::ReadOnly, report);
  ASSERT_TRUE(store) << report.reason;
  const std::vector<GameRecord> kept = store->finishedGames(true);
  ASSERT_EQ(kept.size(), played.size());

  // Games are paired by position, so the history must return them in the order they were saved.
  for (std::size_t g = 0; g < kept.size(); ++g) {
    SCOPED_TRACE("game " + std::to_string(g + 1));
    EXPECT_TRUE(kept[g].events == played[g].events);
    ReplayedDice dice(kept[g]);
    ReplayedDecisions decisions(kept[g]);
    sim::Simulator replay(dice, decisions);
    const sim::GameResult result = replay.playGame();
    EXPECT_EQ(result.total, kept[g].figures.total);
    const auto points = kept[g].categoryPoints();
    // The score is added up again from the single categories, which checks the stored bookings
    // against the stored figures independently of the replay.
    int score = 0;
    for (const auto& p : points) {
      ASSERT_TRUE(p.has_value()) << "a category with no booking";
      score += *p;
    }
    EXPECT_EQ(score, kept[g].figures.score());
    EXPECT_EQ(kept[g].figures.total, played[g].figures.total);
  }
}

TEST(RecordedGamesTest, CsvHasAHeaderAndOneRowPerFinishedGame) {
  // The times in the file carry an offset from UTC, so the zone is fixed to make the expected text
  // the same on every machine. The tzset call makes the C library take up the new value.
  setenv("TZ", "UTC", 1);
  tzset();
  GameRecord game = simulatedGames(1, 3).front();
  game.ended = 1'800'000'000;  // 2027-01-15 08:00:00 UTC
  GameRecord analysed = game;
  analysed.pointsLost = 12.345;
  std::ostringstream out;
  history::writeCsv(out, {game, analysed});
  const std::string text = out.str();

  std::string header = "ended,total,score,bonus,yatzy,all_same,rolls";
  for (int c = 1; c <= 20; ++c) header += ",c" + std::to_string(c);
  header += ",points_lost\r\n";
  ASSERT_EQ(text.substr(0, header.size()), header);

  std::string row = "2027-01-15T08:00:00+00:00," + std::to_string(game.figures.total) + "," +
                    std::to_string(game.figures.score()) + "," + std::to_string(game.figures.bonus) + "," +
                    std::to_string(game.figures.yatzy) + "," + std::to_string(game.figures.allSame) + "," +
                    std::to_string(game.figures.rolls);
  for (const auto& points : game.categoryPoints()) row += "," + std::to_string(*points);
  // The two rows differ only in the last field: empty for the game without points lost, and 12.345
  // written with one decimal as 12.3 for the other.
  EXPECT_EQ(text.substr(header.size()), row + ",\r\n" + row + ",12.3\r\n");
}

}  // namespace
}  // namespace zd::test
