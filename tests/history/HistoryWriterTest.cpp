// The writer's thread with the real store: games reach the file without the
// caller waiting, and each kind of trouble is told once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

#include "history/HistoryDatabase.h"
#include "history/HistoryWriter.h"
#include "tests/support/RequiredPrograms.h"
#include "tests/history/HistoryFixtures.h"
#include "tests/support/ScratchFolder.h"

namespace zd::test {
namespace {

using history::GameRecord;
using history::HistoryDatabase;

class HistoryWriterTest : public ::testing::Test {
 protected:
  history::HistoryWriter::OpenStore opener() {
    return [this](history::OpenReport& report) -> std::unique_ptr<history::HistoryStore> {
      return HistoryDatabase::open(folder.path().string(), HistoryDatabase::Access::ReadWrite, report, 100);
    };
  }
  history::HistoryWriter::Tell teller() {
    return [this](const std::string& message) {
      const std::lock_guard lock(mutex);
      told.push_back(message);
    };
  }
  std::string path() const { return folder.file("history.sqlite"); }

  ScratchFolder folder;
  std::mutex mutex;
  std::vector<std::string> told;
  const std::vector<GameRecord> games = simulatedGames(3, 5);
};

TEST_F(HistoryWriterTest, GamesAreWrittenAndNothingIsTold) {
  {
    history::HistoryWriter writer(opener(), teller());
    for (GameRecord game : games) writer.keep(std::move(game));
  }
  EXPECT_EQ(queryFile(path(), "SELECT count(*) FROM games"), "3");
  EXPECT_TRUE(told.empty());
}

TEST_F(HistoryWriterTest, ADamagedHistoryIsToldOnceNamingTheCopy) {
  writeBytes(path(), "garbage that is no database");
  {
    history::HistoryWriter writer(opener(), teller());
    for (GameRecord game : games) writer.keep(std::move(game));
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told.front().find(path() + ".broken-"), std::string::npos) << told.front();
  EXPECT_EQ(queryFile(path(), "SELECT count(*) FROM games"), "3");
}

TEST_F(HistoryWriterTest, AnUnusableHistoryIsToldOnceAndTheGameGoesOn) {
  ASSERT_EQ(mkfifo(path().c_str(), 0600), 0);
  history::HistoryWriter writer(opener(), teller());
  for (GameRecord game : games) {
    writer.keep(std::move(game));
    writer.waitUntilIdle();
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told.front().find(path()), std::string::npos) << told.front();
  EXPECT_NE(told.front().find("FIFO"), std::string::npos) << told.front();
}

// The box says what is done: the games wait in memory, and once the file is
// there to take them (here: the FIFO in its place is gone) they are written.
TEST_F(HistoryWriterTest, AnUnusableHistoryKeepsTheGamesUntilItCanTakeThem) {
  ASSERT_EQ(mkfifo(path().c_str(), 0600), 0);
  history::HistoryWriter writer(opener(), teller());
  for (std::size_t g = 0; g < games.size(); ++g) {
    if (g == 2) {
      ASSERT_TRUE(std::filesystem::remove(path()));
    }
    writer.keep(GameRecord(games[g]));
    writer.waitUntilIdle();
  }
  EXPECT_EQ(queryFile(path(), "SELECT count(*) FROM games"), "3");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told.front().find("without a history"), std::string::npos) << told.front();
  EXPECT_NE(told.front().find("Your games are kept"), std::string::npos) << told.front();
}

// A game the locked file refused waits and is written with the next one.
TEST_F(HistoryWriterTest, AGameRefusedWhileLockedIsWrittenLater) {
  history::HistoryWriter writer(opener(), teller());
  GameRecord first = games[0];
  writer.keep(std::move(first));
  writer.waitUntilIdle();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  GameRecord second = games[1];
  writer.keep(std::move(second));
  writer.waitUntilIdle();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(queryFile(path(), "SELECT count(*) FROM games"), "1");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told.front().find(path()), std::string::npos) << told.front();

  GameRecord third = games[2];
  writer.keep(std::move(third));
  writer.waitUntilIdle();
  EXPECT_EQ(queryFile(path(), "SELECT count(*) FROM games"), "3");
  EXPECT_EQ(told.size(), 1u) << "told twice";
}

// Marks a file immutable, which even root cannot write, and clears the mark again.
class Immutable {
 public:
  explicit Immutable(const std::string& path) : path_(path) { set_ = change(true); }
  ~Immutable() {
    if (set_) change(false);
  }
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;
  bool set() const { return set_; }

 private:
  bool change(bool on) {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }
  std::string path_;
  bool set_ = false;
};

// A history that cannot be written: told once with its name, the file left
// as it was, and the games written once it can be again.
TEST_F(HistoryWriterTest, AnUnwritableHistoryIsToldOnceAndWrittenLater) {
  {
    history::HistoryWriter first(opener(), teller());
    GameRecord game = games[0];
    first.keep(std::move(game));
  }
  ASSERT_TRUE(told.empty());
  const std::string before = readBytes(path());
  history::HistoryWriter writer(opener(), teller());
  {
    const Immutable locked(path());
    if (!locked.set()) {
      // CI runs the tests as root on ext4, which takes the mark.
      if (runningOnCi()) FAIL() << "this file system cannot mark a file immutable";
      GTEST_SKIP() << "this file system cannot mark a file immutable";
    }
    for (int g = 1; g <= 2; ++g) {
      GameRecord game = games[static_cast<std::size_t>(g)];
      writer.keep(std::move(game));
      writer.waitUntilIdle();
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told.front().find(path()), std::string::npos) << told.front();
    EXPECT_EQ(readBytes(path()), before);
  }
  GameRecord again = games[0];
  writer.keep(std::move(again));
  writer.waitUntilIdle();
  EXPECT_EQ(queryFile(path(), "SELECT count(*) FROM games"), "4");
  EXPECT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace zd::test
