// The history's file under the faults a player's folder can hold: every case
// inspects the folder afterwards, and the settings beside it stay untouched.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "history/HistoryDatabase.h"
#include "tests/history/HistoryFixtures.h"
#include "tests/support/ScratchFolder.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;
using history::GameRecord;
using history::HistoryDatabase;
using history::OpenReport;
using Access = HistoryDatabase::Access;

// Stands for the player's settings in the same folder; the fixture compares it byte for byte after
// each test.
const std::string kSettings = "[Warnings]\r\nzero=1\r\n";

// Lists the copies that opening a damaged history has set aside, recognised by the prefix of their
// names. The order is that of the directory, so callers rely on the number of copies or on there
// being just one.
std::vector<fs::path> brokenFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("history.sqlite.broken-")) found.push_back(entry.path());
  }
  return found;
}

// Gives each test a scratch folder with a settings file beside the place of the history. The
// constructor writes that file and the destructor checks it, so every test using the fixture also
// proves that the settings were left alone. The members are public because the preparation
// functions in the table of cases work on the fixture from outside.
class HistoryDatabaseTest : public ::testing::Test {
 public:
  HistoryDatabaseTest() { writeBytes(folder.file("ZD.ini"), kSettings); }
  ~HistoryDatabaseTest() override { EXPECT_EQ(readBytes(folder.file("ZD.ini")), kSettings); }

  std::unique_ptr<HistoryDatabase> open(OpenReport& report, Access access = Access::ReadWrite) {
    return HistoryDatabase::open(folder.path().string(), access, report, 200);
  }
  // A history of `count` games on disk, closed.
  void writeGames(int count) {
    OpenReport report;
    // The store is local, so it is closed on return and callers may alter the file directly. A
    // failed `ASSERT` in here leaves only this helper, not the test that called it.
    auto store = open(report);
    ASSERT_TRUE(store) << report.reason;
    for (const GameRecord& game : simulatedGames(count, 7)) ASSERT_TRUE(store->save(game));
  }
  std::string path() const { return folder.file("history.sqlite"); }

  ScratchFolder folder;
};

TEST_F(HistoryDatabaseTest, ANewHistoryIsWriteAheadLoggedAndVersioned) {
  writeGames(3);
  EXPECT_EQ(queryFile(path(), "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(queryFile(path(), "PRAGMA user_version"), std::to_string(HistoryDatabase::schemaVersion()));
  EXPECT_EQ(queryFile(path(), "SELECT count(*) FROM games WHERE outcome = 'finished'"), "3");
  // Each game stores its number of decisions, which must equal its rows in `events`. Counting the
  // games where the two differ gives 0 when all are whole.
  EXPECT_EQ(queryFile(path(), "SELECT count(*) FROM games g WHERE decisions != "
                              "(SELECT count(*) FROM events e WHERE e.game = g.id)"),
            "0");
}

// What lies where the history should be, and what becomes of it.
TEST_F(HistoryDatabaseTest, WhatLiesInThePlaceOfTheHistory) {
  struct Case {
    const char* name;
    std::function<void(HistoryDatabaseTest&)> prepare;
    OpenReport::Status status;
  };
  const Case cases[] = {
      {"no file", [](HistoryDatabaseTest&) {}, OpenReport::Status::Opened},
      {"an empty file", [](HistoryDatabaseTest& t) { writeBytes(t.path(), ""); }, OpenReport::Status::Opened},
      {"text that is no database",
       [](HistoryDatabaseTest& t) { writeBytes(t.path(), "ended,total\r\n2027-01-01,512\r\n"); },
       OpenReport::Status::MovedAside},
      {"a history cut to half its length",
       [](HistoryDatabaseTest& t) {
         // `writeGames` has closed the history before the cut, so what is halved is a finished
         // database and not one still in use.
         t.writeGames(40);
         fs::resize_file(t.path(), fs::file_size(t.path()) / 2);
       },
       OpenReport::Status::MovedAside},
      {"a history with its header overwritten",
       [](HistoryDatabaseTest& t) {
         t.writeGames(5);
         std::string bytes = readBytes(t.path());
         // An SQLite file begins with a fixed 16-byte signature. The replacement text is also 16
         // characters long, so the rest of the file keeps its position and only the signature is
         // lost.
         bytes.replace(0, 16, "not a database!!");
         writeBytes(t.path(), bytes);
       },
       OpenReport::Status::MovedAside},
      {"a FIFO", [](HistoryDatabaseTest& t) { ASSERT_EQ(mkfifo(t.path().c_str(), 0600), 0); },
       OpenReport::Status::Unusable},
      {"a folder", [](HistoryDatabaseTest& t) { fs::create_directory(t.path()); }, OpenReport::Status::Unusable},
      {"a link to a history elsewhere",
       [](HistoryDatabaseTest& t) {
         t.writeGames(2);
         fs::rename(t.path(), t.folder.file("elsewhere.sqlite"));
         // The target is relative and resolves against the folder of the link, so the link leads
         // to a sound history. It is refused for being a link, not for what it points to.
         fs::create_symlink("elsewhere.sqlite", t.path());
       },
       OpenReport::Status::Unusable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run in one fixture and share its folder, so whatever the previous case left is
    // cleared first. The settings file stays because the destructor still has to compare it.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      if (entry.path().filename() != "ZD.ini") fs::remove_all(entry.path());
    }
    c.prepare(*this);
    // Only a regular file is read here: opening a FIFO for reading would wait for a writer that
    // never comes. `symlink_status` does not follow links, so the link case is left out as well.
    const std::string before = fs::is_regular_file(fs::symlink_status(path())) ? readBytes(path()) : "";
    OpenReport report;
    auto store = open(report);
    EXPECT_EQ(report.status, c.status) << report.reason;
    EXPECT_EQ(report.path, path());
    const std::vector<fs::path> broken = brokenFiles(folder.path());
    if (c.status == OpenReport::Status::Unusable) {
      EXPECT_FALSE(store);
      EXPECT_FALSE(report.reason.empty());
      EXPECT_TRUE(broken.empty()) << "something that is not a history was moved";
      // Looks at the entry itself without following it, so a link counts as present even apart
      // from its target.
      EXPECT_TRUE(fs::exists(fs::symlink_status(path()))) << "the thing in its place is gone";
      continue;
    }
    ASSERT_TRUE(store) << report.reason;
    if (c.status == OpenReport::Status::MovedAside) {
      ASSERT_EQ(broken.size(), 1u);
      EXPECT_EQ(report.movedTo, broken.front().string());
      // Setting a file aside must keep its bytes as they were, so that whatever can still be
      // recovered from it remains.
      EXPECT_EQ(readBytes(broken.front().string()), before) << "the damaged file was changed";
    } else {
      EXPECT_TRUE(broken.empty());
    }
    // The history in its place takes games and gives them back.
    const GameRecord game = simulatedGames(1, 1).front();
    ASSERT_TRUE(store->save(game)) << store->lastError();
    // Closes the writer first, so the integrity check and the read-only opening below see what was
    // left on disk.
    store.reset();
    EXPECT_EQ(queryFile(path(), "PRAGMA integrity_check"), "ok");
    auto reopened = open(report, Access::ReadOnly);
    ASSERT_TRUE(reopened) << report.reason;
    const auto games = reopened->finishedGames(true);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_TRUE(games.front().events == game.events);
  }
}

// Both rounds normally fall on the same day, so a name made from the date alone would collide and
// the second copy could replace the first. Each copy is read back through the name its own report
// gives.
TEST_F(HistoryDatabaseTest, AHistoryDamagedTwiceOnADayKeepsBothCopies) {
  for (const char* text : {"first damaged copy", "second damaged copy"}) {
    writeBytes(path(), text);
    OpenReport report;
    // The store returned here is a temporary and closes at the end of the statement, before the
    // next round overwrites the new history with damaged text.
    EXPECT_TRUE(open(report));
    EXPECT_EQ(report.status, OpenReport::Status::MovedAside);
    EXPECT_EQ(readBytes(report.movedTo), text);
  }
  EXPECT_EQ(brokenFiles(folder.path()).size(), 2u);
}

// A reader must not create the file as a side effect. The status is `Absent`, which sets a history
// that does not exist yet apart from one that cannot be used.
TEST_F(HistoryDatabaseTest, ReadingLeavesAMissingHistoryMissing) {
  OpenReport report;
  EXPECT_FALSE(open(report, Access::ReadOnly));
  EXPECT_EQ(report.status, OpenReport::Status::Absent);
  EXPECT_FALSE(fs::exists(path()));
}

// A history of the first schema: read as it is, brought up to date by the
// first writer without losing a game.
TEST_F(HistoryDatabaseTest, AnEarlierSchemaIsReadAndBroughtUpToDate) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
    // The first schema step alone builds the tables as they were at version 1. The version number
    // is not part of that call and is set by hand below.
    ASSERT_EQ(sqlite3_exec(db, HistoryDatabase::schemaSteps()[0], nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA user_version = 1;"
                           "INSERT INTO games VALUES (1, 10, 20, 'finished', 300, 200, 0, 100, 0, 0, 1, NULL);"
                           "INSERT INTO events VALUES (1, 1, 'roll', '123456', '000000', NULL, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  OpenReport report;
  {
    auto reader = open(report, Access::ReadOnly);
    ASSERT_TRUE(reader) << report.reason;
    const auto games = reader->finishedGames(true);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games.front().figures.total, 300);
    EXPECT_EQ(games.front().events.size(), 1u);
    // Asking for an analysis must give an empty result in a file of the first schema too, not an
    // error.
    EXPECT_FALSE(reader->analysis(1));
  }
  // The reader has been closed by now, and the version is still 1: only opening for writing may
  // bring the schema up to date.
  EXPECT_EQ(queryFile(path(), "PRAGMA user_version"), "1") << "a reader changed the file";
  auto writer = open(report);
  ASSERT_TRUE(writer) << report.reason;
  EXPECT_EQ(queryFile(path(), "PRAGMA user_version"), std::to_string(HistoryDatabase::schemaVersion()));
  EXPECT_EQ(writer->finishedGames(false).size(), 1u);
  history::GameAnalysis analysis;
  analysis.pointsLost = 12.5;
  // Saving an analysis for the old game shows that the update really prepared the tables and did
  // not just raise the version number.
  EXPECT_TRUE(writer->saveAnalysis(1, analysis)) << writer->lastError();
  EXPECT_TRUE(brokenFiles(folder.path()).empty());
}

TEST_F(HistoryDatabaseTest, AHistoryOfALaterReleaseIsLeftAlone) {
  writeGames(1);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
    // A version above `schemaVersion()` marks the file as written by a later release. It is
    // intact, so it must be refused without being set aside as damaged, and its game must still be
    // there.
    sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  OpenReport report;
  EXPECT_FALSE(open(report));
  EXPECT_EQ(report.status, OpenReport::Status::Unusable);
  EXPECT_EQ(queryFile(path(), "SELECT count(*) FROM games"), "1");
  EXPECT_TRUE(brokenFiles(folder.path()).empty());
}

// Another program holds the file: the save fails after the wait, the game is
// not half written, and the next save after the lock goes works.
TEST_F(HistoryDatabaseTest, ALockedHistoryRefusesTheGameWhole) {
  OpenReport report;
  auto store = open(report);
  ASSERT_TRUE(store);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
  // Takes the write lock at once and holds it until the rollback, so the store's save cannot begin
  // writing however long it waits within its limit.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const GameRecord game = simulatedGames(1, 2).front();
  EXPECT_FALSE(store->save(game));
  EXPECT_NE(store->lastError().find("locked"), std::string::npos) << store->lastError();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The refused save must leave no events behind; otherwise the retry below would add to a
  // half-written game.
  EXPECT_EQ(queryFile(path(), "SELECT count(*) FROM events"), "0");
  // The same store is used again without reopening, so a refusal must not leave it inside an open
  // transaction.
  EXPECT_TRUE(store->save(game)) << store->lastError();
  EXPECT_EQ(store->finishedGames(false).size(), 1u);
}

// A writer killed at any moment, in a commit or between them, leaves a sound
// file in which every game is whole.
TEST_F(HistoryDatabaseTest, AProgramKilledWhileWritingLeavesEveryGameWhole) {
  std::vector<GameRecord> games = simulatedGames(20, 11);
  // Each round's writer starts again with the first game: the start names it.
  for (std::size_t g = 0; g < games.size(); ++g) games[g].started = static_cast<std::int64_t>(g);
  int seen = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The parent has no `HistoryDatabase` open at this point, and the child opens its own: an
    // SQLite connection must not be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      OpenReport report;
      auto store = HistoryDatabase::open(folder.path().string(), Access::ReadWrite, report);
      // The child never leaves this loop, so it cannot return into the test framework and run the
      // parent's checks a second time. Only the signal ends it.
      for (;;) {
        for (const GameRecord& game : games) store->save(game);
      }
    }
    // The wait grows from 40 ms in the first round to 225 ms in the sixth, so the writer is
    // stopped at different points of its work.
    std::this_thread::sleep_for(std::chrono::milliseconds(40 + 37 * round));
    // `SIGKILL` cannot be caught, so no destructor runs and the store gets no chance to close the
    // file.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone, along with its file locks, before the file is
    // examined, and leaves no zombie process behind.
    waitpid(child, &status, 0);

    EXPECT_EQ(queryFile(path(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(queryFile(path(), "SELECT count(*) FROM games g WHERE decisions != "
                                "(SELECT count(*) FROM events e WHERE e.game = g.id)"),
              "0");
    const int count = std::stoi(queryFile(path(), "SELECT count(*) FROM games"));
    // Rounds add to the same file, so the count may never fall: a drop would mean that a game
    // committed before an earlier kill had vanished.
    EXPECT_GE(count, seen) << "a committed game was lost";
    seen = count;
  }
  EXPECT_GT(seen, 0) << "the writer never committed a game";
  OpenReport report;
  auto store = open(report);
  ASSERT_TRUE(store);
  // `Opened` shows that the file left by the kills was accepted as it was, not set aside and
  // replaced by an empty one.
  EXPECT_EQ(report.status, OpenReport::Status::Opened);
  const auto kept = store->finishedGames(true);
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(seen));
  for (const GameRecord& game : kept) {
    // Checked before `started` is used as an index below; the `ASSERT` leaves the test instead of
    // reading past the end of `games`.
    ASSERT_LT(game.started, static_cast<std::int64_t>(games.size()));
    EXPECT_TRUE(game.events == games[static_cast<std::size_t>(game.started)].events) << "game " << game.id;
  }
}

}  // namespace
}  // namespace zd::test
