#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "history/HistoryStore.h"

struct sqlite3;

namespace zd::history {

// The history as an SQLite database in the player's folder: write-ahead
// logged, each game committed with a full sync in one transaction, so that a
// program killed at any moment leaves every earlier game whole. The schema
// carries its version in user_version and is brought up to date step by step.
class HistoryDatabase final : public HistoryStore {
 public:
  enum class Access { ReadWrite, ReadOnly };

  // Opens `folder`/history.sqlite, creating it for ReadWrite. A damaged file
  // is moved aside as history.sqlite.broken-<date> and a new one started
  // (ReadWrite only). Nothing when the history cannot be used; `report` says
  // what happened either way.
  // A write waits `busyTimeoutMs` for another program that holds the file.
  static std::unique_ptr<HistoryDatabase> open(const std::string& folder, Access access,
                                               OpenReport& report, int busyTimeoutMs = 5000);
  ~HistoryDatabase() override;
  HistoryDatabase(const HistoryDatabase&) = delete;
  HistoryDatabase& operator=(const HistoryDatabase&) = delete;

  bool save(const GameRecord& game) override;
  std::vector<GameRecord> finishedGames(bool withEvents) override;
  std::optional<GameRecord> game(std::int64_t id) override;
  bool saveAnalysis(std::int64_t id, const GameAnalysis& analysis) override;
  std::optional<GameAnalysis> analysis(std::int64_t id) override;
  std::string lastError() const override { return lastError_; }

  // The schema version this release writes.
  static int schemaVersion();
  // The steps that bring the schema from each version to the next: step n
  // makes version n + 1 of version n.
  static std::span<const char* const> schemaSteps();

 private:
  explicit HistoryDatabase(sqlite3* db) : db_(db) {}
  bool saveInTransaction(const GameRecord& game);
  bool saveAnalysisInTransaction(std::int64_t id, const GameAnalysis& analysis);
  // The finished games, or the one with `id`, with their events when asked.
  std::vector<GameRecord> selectGames(std::optional<std::int64_t> id, bool withEvents);
  bool inTransaction(const std::function<bool()>& steps);

  sqlite3* db_;
  std::string lastError_;
};

}  // namespace zd::history
