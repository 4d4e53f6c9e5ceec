#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "history/GameRecord.h"
#include "history/HistoryStore.h"

namespace zd::history {

// Writes ended games to the history on a thread of its own, so that the
// game never waits for a disk. The store is opened there at the first game,
// not at start-up. What goes wrong is told once per kind of trouble, on the
// writer's thread: a history moved aside, one that cannot be used, a game
// that could not be written (kept and tried again with the next one).
class HistoryWriter {
 public:
  using OpenStore = std::function<std::unique_ptr<HistoryStore>(OpenReport&)>;
  using Tell = std::function<void(const std::string& message)>;
  using Changed = std::function<void()>;

  // `changed` is called on the writer's thread once the file holds new games
  // or was started anew, for whatever shows the history.
  HistoryWriter(OpenStore open, Tell tell, Changed changed = {});
  // Writes what is waiting, then ends the thread.
  ~HistoryWriter();
  HistoryWriter(const HistoryWriter&) = delete;
  HistoryWriter& operator=(const HistoryWriter&) = delete;

  // Returns at once; the game is written soon after.
  void keep(GameRecord&& game);
  // Until every game handed over so far has been written or given up.
  void waitUntilIdle();

  // Games kept in memory while the history cannot take them.
  static constexpr std::size_t kMaxWaiting = 100;

 private:
  void run();
  // Outside the lock; a game leaves the queue only once it is written.
  void writeWaiting();
  void openStore();

  OpenStore open_;
  Tell tell_;
  Changed changed_;
  bool fileChanged_ = false;  // by the writer's thread alone
  std::unique_ptr<HistoryStore> store_;
  std::string path_;  // the store's file, once opened
  bool toldUnusable_ = false;
  bool toldWriteFailure_ = false;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<GameRecord> waiting_;
  bool fresh_ = false;  // a game came since the thread last looked
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;  // started with the first game
};

}  // namespace zd::history
