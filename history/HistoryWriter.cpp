#include "history/HistoryWriter.h"

#include <utility>

namespace zd::history {
namespace {

// What the writer does with games the history cannot take.
constexpr const char* kGamesKept =
    "\n\nThe game goes on. Your games are kept while the program runs and written to the history once it "
    "can take them: it is tried again after each game and at the end.";

}  // namespace

HistoryWriter::HistoryWriter(OpenStore open, Tell tell, Changed changed)
    : open_(std::move(open)), tell_(std::move(tell)), changed_(std::move(changed)) {}

HistoryWriter::~HistoryWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void HistoryWriter::keep(GameRecord&& game) {
  {
    const std::lock_guard lock(mutex_);
    // The oldest may be being written; the newest but this one makes room.
    if (waiting_.size() >= kMaxWaiting) waiting_.pop_back();
    waiting_.push_back(std::move(game));
    fresh_ = true;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void HistoryWriter::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !busy_ && !fresh_; });
}

// Games the store refused wait for the next game (or the end) to be tried
// again, rather than being retried in a loop.
void HistoryWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || fresh_; });
    fresh_ = false;
    busy_ = true;
    lock.unlock();
    writeWaiting();
    if (fileChanged_ && changed_) changed_();
    fileChanged_ = false;
    lock.lock();
    busy_ = false;
    idle_.notify_all();
    if (stopping_ && !fresh_) return;
  }
}

void HistoryWriter::writeWaiting() {
  if (!store_) openStore();
  if (!store_) return;
  for (;;) {
    GameRecord game;
    {
      const std::lock_guard lock(mutex_);
      if (waiting_.empty()) return;
      game = waiting_.front();
    }
    if (!store_->save(game)) {
      if (!toldWriteFailure_) {
        toldWriteFailure_ = true;
        tell_("A game could not be written to the history " + path_ + ":\n" + store_->lastError() + kGamesKept);
      }
      // Opened afresh for the next try: a file that was read-only may be writable by then.
      store_.reset();
      return;
    }
    fileChanged_ = true;
    const std::lock_guard lock(mutex_);
    waiting_.pop_front();
  }
}

void HistoryWriter::openStore() {
  OpenReport report;
  store_ = open_(report);
  path_ = report.path;
  if (report.status == OpenReport::Status::MovedAside) {
    fileChanged_ = true;
    tell_("The history of your games, " + report.path + ", was damaged (" + report.reason +
          ").\n\nIt was kept as " + report.movedTo + ", and a new history was started.");
  } else if (!store_ && !toldUnusable_) {
    toldUnusable_ = true;
    tell_("Your games cannot be recorded in " + report.path + ": " + report.reason + "." + kGamesKept);
  }
}

}  // namespace zd::history
