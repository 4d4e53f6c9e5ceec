#pragma once

#include <QStringList>
#include <optional>

#include "game/GameServices.h"
#include "game/GameState.h"
#include "window/Announcer.h"
#include "window/BoardElements.h"
#include "window/Commands.h"

namespace zd {

class AdvisorHint;

// What a game command changed that no move of the focus tells, said in a few
// words once the command is done: the faces of a roll and the rolls left, the
// bonus, an all-same roll, a booking with the new total, a die held or
// released by its digit key, and the hint once it is on the board.
class AnnouncedGameCommands final : public GameCommands {
 public:
  AnnouncedGameCommands(GameCommands& game, const GameState& state, BoardElements& board,
                        Announcer& announcer, AdvisorHint& hint);

  void RollDice() override;
  void AutoRollTick() override;
  void ToggleDie(int die) override;
  void DeselectAll() override;
  void BookCategory(CategoryId category) override;
  void ConfirmNewGame() override;

 private:
  template <typename Command>
  void announced(Command command, std::optional<CategoryId> booked = std::nullopt,
                 int toggled = 0);
  QString changes(const GameState& before, std::optional<CategoryId> booked, int toggled) const;
  QString rolledFaces() const;

  GameCommands& game_;
  const GameState& state_;
  BoardElements& board_;
  Announcer& announcer_;
  // A command that runs inside another (a tick behind a box) is told with it.
  int depth_ = 0;
};

// The end of a game and the top-ten row it earns.
class AnnouncedHighScores final : public HighScores {
 public:
  AnnouncedHighScores(HighScores& highScores, BoardElements& board, Announcer& announcer)
      : highScores_(highScores), board_(board), announcer_(announcer) {}

  void RecordFinishedGame(int total) override;
  void ClearNewEntryMark() override { highScores_.ClearNewEntryMark(); }

 private:
  QStringList localRows() const;

  HighScores& highScores_;
  BoardElements& board_;
  Announcer& announcer_;
};

}  // namespace zd
