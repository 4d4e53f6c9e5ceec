#pragma once

#include <functional>

#include "game/GameRecorder.h"
#include "history/GameRecord.h"

namespace zd::history {

// Gathers the decisions of the game in progress in memory and hands each game
// that ends, finished or cut short, to `keep` at its end. Nothing here waits:
// a decision costs an append.
class RecordingGame final : public GameRecorder {
 public:
  using Keep = std::function<void(GameRecord&&)>;
  using Clock = std::function<std::int64_t()>;  // seconds since 1970

  explicit RecordingGame(Keep keep, Clock clock = systemClock);

  void GameStarted() override;
  void Rolled(const Faces& faces, const std::array<bool, 6>& held, bool automatic) override;
  void Booked(CategoryId category, int points, const Faces& faces) override;
  void ZeroDeclined(CategoryId category) override;
  void GameFinished(const ScoreboardFigures& figures) override;
  void GameAbandoned() override;

  static std::int64_t systemClock();

 private:
  void handOver(GameRecord::Outcome outcome, const ScoreboardFigures& figures);

  Keep keep_;
  Clock clock_;
  GameRecord game_;
};

}  // namespace zd::history
