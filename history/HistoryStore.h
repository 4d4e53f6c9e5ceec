#pragma once

#include <string>
#include <vector>

#include "history/GameAnalysis.h"
#include "history/GameRecord.h"

namespace zd::history {

inline constexpr const char* kHistoryFileName = "history.sqlite";

// How opening the history went, for the player to be told when it matters.
struct OpenReport {
  enum class Status {
    Opened,      // as it was, or new
    Absent,      // read only, and no history has been started yet
    MovedAside,  // it was damaged: kept under `movedTo`, a new one started
    Unusable,    // not a regular file, unwritable or of a later release: games are not kept
  };
  Status status = Status::Opened;
  std::string path;     // the history's file
  std::string movedTo;  // when MovedAside
  std::string reason;   // when not Opened, in words
};

// The games of one player's folder.
class HistoryStore {
 public:
  virtual ~HistoryStore() = default;
  // Keeps the game whole or not at all; false (with lastError) when the file
  // could not take it, locked by another program for longer than a wait, full
  // or gone read-only.
  virtual bool save(const GameRecord& game) = 0;
  // Every finished game, oldest first, with its decisions when `withEvents`.
  virtual std::vector<GameRecord> finishedGames(bool withEvents) = 0;
  // The game kept under `id` with its decisions; nothing when there is none.
  virtual std::optional<GameRecord> game(std::int64_t id) = 0;
  // Keeps the analysis of the game kept under `id`, its points lost with it,
  // in place of any earlier one; false (with lastError) as save.
  virtual bool saveAnalysis(std::int64_t id, const GameAnalysis& analysis) = 0;
  // The analysis kept for the game; nothing before one is kept.
  virtual std::optional<GameAnalysis> analysis(std::int64_t id) = 0;
  virtual std::string lastError() const = 0;
};

}  // namespace zd::history
