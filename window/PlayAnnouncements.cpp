/*
 * Passes the game's commands and the recording of a finished game on to the objects it wraps, then
 * speaks what they changed. For a command, a copy of the state from before is compared with the
 * live state after, and the differences become one message. For the high scores, the rows on the
 * board are compared in the same way. Names, points and hints are read back from the board's
 * labels, so the wrapped objects must have brought the board up to date before they return.
 */
#include "window/PlayAnnouncements.h"

#include <QLabel>
#include <QObject>
#include <algorithm>

#include "game/GameConstants.h"
#include "window/ScreenString.h"
#include "window/SpokenPoints.h"
#include "window/advisor/AdvisorHint.h"

namespace zd {

AnnouncedGameCommands::AnnouncedGameCommands(GameCommands& game, const GameState& state,
                                             BoardElements& board, Announcer& announcer,
                                             AdvisorHint& hint)
    : game_(game), state_(state), board_(board), announcer_(announcer) {
  // The hint in the words of the message line, wherever they come from.
  QObject::connect(&hint, &AdvisorHint::shown, &hint, [this] {
    // The connection lasts as long as the hint, so this object must still exist whenever the hint
    // can be shown.
    announcer_.announce(board_.label(BoardLabel::Info)->text());
  });
}

void AnnouncedGameCommands::RollDice() {
  announced([this] { game_.RollDice(); });
}
void AnnouncedGameCommands::AutoRollTick() {
  announced([this] { game_.AutoRollTick(); });
}
void AnnouncedGameCommands::ToggleDie(int die) {
  announced([this, die] { game_.ToggleDie(die); }, std::nullopt, die);
}
void AnnouncedGameCommands::DeselectAll() {
  announced([this] { game_.DeselectAll(); });
}
void AnnouncedGameCommands::BookCategory(CategoryId category) {
  announced([this, category] { game_.BookCategory(category); }, category);
}
void AnnouncedGameCommands::ConfirmNewGame() {
  announced([this] { game_.ConfirmNewGame(); });
}

template <typename Command>
void AnnouncedGameCommands::announced(Command command, std::optional<CategoryId> booked,
                                      int toggled) {
  // This has to be a copy: state_ refers to the live state, which the command is about to change.
  const GameState before = state_;
  ++depth_;
  command();
  --depth_;
  // An inner command brings the depth from 2 back to 1 and stays silent. The outer one reaches 0,
  // and its older copy covers both.
  if (depth_ == 0) announcer_.announce(changes(before, booked, toggled));
}

QString AnnouncedGameCommands::changes(const GameState& before, std::optional<CategoryId> booked,
                                       int toggled) const {
  QStringList said;
  const Scorecard& card = state_.scorecard;
  // A booking that was declined or refused leaves the category available and is not told.
  if (booked && before.scorecard.isAvailable(*booked) && !card.isAvailable(*booked)) {
    said << QStringLiteral("%1, %2; total %3")
                .arg(board_.categoryLabel(*booked)->text(),
                     spokenBookedPoints(*booked, board_.pointsLabel(*booked)->text()))
                .arg(card.total);
  }
  if (!before.scorecard.bonusAwarded && card.bonusAwarded) {
    said << screenString(text::kBonusAwarded);
  }
  // Rolls left beyond what the bookings brought tell a roll; a new game
  // starts with its dice hidden, nothing of them rolled.
  const int bookings = card.categoriesUsed - before.scorecard.categoriesUsed;
  // With kRollsPerTurn at 3, say, booking with 1 roll left gives 1 + 3 = 4, which is no roll;
  // going from 1 to 0 without a booking is one. A new game makes bookings negative once categories
  // were used.
  const bool rolled = board_.die(1)->isVisible() && bookings >= 0 &&
                      state_.rollsLeft != before.rollsLeft + kRollsPerTurn * bookings;
  if (rolled) said << rolledFaces();
  if (state_.allSameCount > before.allSameCount) said << screenString(text::kAllSame);
  // 0 stands for no die, and the range check comes before any lookup by number. A die that has the
  // focus is left out.
  if (toggled >= 1 && toggled <= 6 && !board_.die(toggled)->hasFocus() &&
      state_.die(toggled).selected != before.die(toggled).selected) {
    const DieSlot& die = state_.die(toggled);
    said << QStringLiteral("Die %1: %2, %3")
                .arg(toggled)
                .arg(die.face)
                .arg(die.selected ? QStringLiteral("held") : QStringLiteral("released"));
  }
  const auto anyHeld = [](const GameState& state) {
    return std::ranges::any_of(state.dice, &DieSlot::selected);
  };
  // Letting go of the last held die by its number is told as that die alone, and holds that end
  // with a roll or booking are not mentioned.
  if (toggled == 0 && bookings == 0 && !rolled && anyHeld(before) && !anyHeld(state_)) {
    said << QStringLiteral("All dice released");
  }
  // A new game begun before the first roll goes from 0 to 0 and says nothing.
  if (before.gameRollCount > 0 && state_.gameRollCount == 0) {
    said << QStringLiteral("New game. %1").arg(board_.label(BoardLabel::Info)->text());
  }
  return said.join(QStringLiteral(". "));
}

QString AnnouncedGameCommands::rolledFaces() const {
  QStringList faces;
  for (const DieSlot& die : state_.dice) faces << QString::number(die.face);
  const int left = state_.rollsLeft;
  const QString rolls = left == 0   ? QStringLiteral("no rolls left")
                        : left == 1 ? QStringLiteral("1 roll left")
                                    : QStringLiteral("%1 rolls left").arg(left);
  return QStringLiteral("Rolled %1; %2").arg(faces.join(QStringLiteral(", ")), rolls);
}

void AnnouncedHighScores::RecordFinishedGame(int total) {
  announcer_.announce(QStringLiteral("Game over, %1").arg(spokenPoints(QString::number(total))));
  const QStringList before = localRows();
  highScores_.RecordFinishedGame(total);
  const QStringList after = localRows();
  for (int k = 0; k < after.size(); ++k) {
    // An entry that pushes the others down changes its own row and those below, so the first
    // difference is the new one: entering at row 4 leaves k = 0 to 2 equal and stops at k = 3.
    // Without a difference nothing more is said.
    if (after[k] != before[k]) {
      announcer_.announce(QStringLiteral("New in the top ten: %1").arg(after[k]));
      return;
    }
  }
}

QStringList AnnouncedHighScores::localRows() const {
  QStringList rows;
  for (int row = 1; row <= 10; ++row) {
    rows << QStringLiteral("%1, %2").arg(
        board_.tableLabel(TableLabel::LocalName, row)->text(),
        spokenPoints(board_.tableLabel(TableLabel::LocalPoints, row)->text()));
  }
  return rows;
}

}  // namespace zd
