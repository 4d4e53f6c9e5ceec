/*
 * Runs the game: the player's commands and the automatic-roll tick change the GameState, and each
 * change is shown on the board and told to the recorder. The commands go through runOperation,
 * which holds back a tick that arrives while another operation is still running, for instance
 * behind an open message box. A booking ends the turn and starts the timer, whose tick makes the
 * next turn's first roll. After the twentieth booking that roll finishes the game instead and sets
 * up the next one.
 */
#include "game/GameController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/Categories.h"
#include "game/GameConstants.h"
#include "game/ScoreTable.h"
#include "common/NumberReading.h"

namespace zd {
namespace {

std::string str(std::string_view text) { return std::string(text); }

// A warning is off only when its value reads as the number 0; anything
// missing or unreadable asks, because asking is the safe side.
bool warningIsOn(const std::string& value) {
  const auto number = readLenientNumber(value);
  return !number || *number != 0;
}

// Told nothing: a controller without a recorder keeps no history.
class NoRecorder final : public GameRecorder {
 public:
  void GameStarted() override {}
  void Rolled(const Faces&, const std::array<bool, 6>&, bool) override {}
  void Booked(CategoryId, int, const Faces&) override {}
  void ZeroDeclined(CategoryId) override {}
  void GameFinished(const ScoreboardFigures&) override {}
  void GameAbandoned() override {}
};

// One object serves every controller without a recorder of its own, which works because it has no
// state. The constructor points recorder_ at it, so the steps below call the recorder without
// testing for null.
NoRecorder noRecorder;

std::array<bool, 6> heldDice(const GameState& state) {
  std::array<bool, 6> held{};
  for (std::size_t d = 0; d < held.size(); ++d) held[d] = state.dice[d].selected;
  return held;
}

std::string scoreboardText(const ScoreboardFigures& f) {
  std::string text;
  // Labels, tabs and line ends take 52 characters, which leaves 28 for the digits of the six
  // numbers before the text has to grow.
  text.reserve(80);
  const auto line = [&text](std::string_view label, int value, std::string_view end) {
    text.append(label).append(1, '\t').append(std::to_string(value)).append(end);
  };
  line("Score:", f.score(), "\n");
  line("Bonus:", f.bonus, "\n");
  line("Yatzy:", f.yatzy, "\n");
  line("All same:", f.allSame, "\n");
  line("Rolls:", f.rolls, "\n\n");
  line("TOTAL: ", f.total, "");
  return text;
}

// The rolls figure is read back as a 64-bit number while totals are int, so a value out of range
// stops at the nearest int instead of changing its sign.
int clampToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

GameController::GameController(GameCollaborators collaborators)
    : c_(collaborators), recorder_(&noRecorder) {}

template <typename Steps>
void GameController::runOperation(Steps steps) {
  // Counts how many operations are nested. The destructor counts down even when the steps throw,
  // so that an exception cannot leave later ticks deferred for good.
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
  };
  {
    Depth depth(operationDepth_);
    steps();
  }
  // Only the outermost operation delivers the waiting tick. The flag is cleared before the call,
  // because AutoRollTick enters runOperation again. However many ticks arrived meanwhile, they
  // make one roll.
  if (operationDepth_ == 0 && tickDeferred_) {
    tickDeferred_ = false;
    AutoRollTick();
  }
}

// Forgets a deferred tick as well as the timer; otherwise the end of the running operation would
// still deliver it.
void GameController::stopAutoRoll() {
  tickDeferred_ = false;
  autoRollPending_ = false;
  c_.board.StopAutoRoll();
}

void GameController::showTotalScore() { c_.board.SetTotalText(state_.TotalScoreCaption()); }

void GameController::AutoRollTick() {
  // A tick that outlived its roll (the game end's, cancelled by the new game).
  if (!autoRollPending_) return;
  if (operationDepth_ > 0) {
    tickDeferred_ = true;
    return;
  }
  // The stop comes after the roll on purpose. A roll that finishes the game passes through
  // EndTurn, which starts the timer again, and this stop keeps that from rolling the dice of the
  // new game.
  runOperation([this] {
    rollDiceSteps(true);
    stopAutoRoll();
  });
}

void GameController::RollDice() {
  runOperation([this] { rollDiceSteps(false); });
}

// The order matters: the upper section is settled before the throw and before a possible end of
// the game, so a bonus earned by the twentieth booking still reaches the final total.
void GameController::rollDiceSteps(bool automatic) {
  blankRollingDice();
  c_.dice.Reseed();
  openCategoriesAtFirstRoll();
  showUpperSectionAndBonus();
  throwDice(automatic);
  countDownRolls();

  // Twenty bookings made: this EndTurn ends the game and starts the next one
  // before it returns, so the steps below show the new game's state. The
  // faces just rolled belong to the finished game and earn the new one no
  // all-same award.
  bool gameFinished = false;
  if (state_.scorecard.categoriesUsed == kCategoryCount) gameFinished = EndTurn();

  c_.board.SetTotalText(state_.TotalCaption());
  c_.board.SetRollsLeftText(state_.rollsLeft);
  // Reads the count after a possible EndTurn, so when this roll finished a game it is the new
  // game's count that decides.
  if (state_.scorecard.categoriesUsed > 0) c_.highScores.ClearNewEntryMark();
  if (!gameFinished) CheckAllSame();
}

void GameController::blankRollingDice() {
  c_.board.SetDiceVisible(true);
  c_.board.ShowDiceBlank(state_.dice);
  if (std::ranges::none_of(state_.dice, &DieSlot::selected)) c_.board.SetDeselectEnabled(false);
}

void GameController::openCategoriesAtFirstRoll() {
  // The count stops at 2, because only three cases matter: no roll yet, the first roll, and later
  // ones. Going from 0 to 1 opens the categories; further rolls leave alone those already booked.
  if (state_.gameRollCount >= 2) return;
  ++state_.gameRollCount;
  if (state_.gameRollCount != 1) return;
  for (const CategoryInfo& info : allCategories()) {
    state_.scorecard.setAvailable(info.id, true);
    c_.board.SetCategoryEnabled(info.id, true);
    c_.board.SetClickAreaVisible(info.id, true);
  }
}

// The bonus sound plays to its end before the dice are thrown.
void GameController::showUpperSectionAndBonus() {
  BoardView& board = c_.board;
  Scorecard& card = state_.scorecard;
  const int upperSum = state_.UpperSum();
  board.SetSubtotalText(state_.SubtotalCaption());
  // With all six upper categories booked the sum can no longer grow, so the missing points shown a
  // line before give way to the final answer.
  if (upperSum < kBonusThreshold && card.upperUsed == 6) {
    board.SetSubtotalText(text::kNoBonus);
    board.SetSubtotalTooltip(text::kNoBonus);
  }
  // Runs at every roll, so bonusAwarded is what keeps the 100 points from being added again. The
  // sum alone decides: the bonus can come before all six upper categories are booked.
  if (!card.bonusAwarded && upperSum >= kBonusThreshold) {
    board.SetBonusTagVisible(true);
    board.SetSubtotalVisible(false);
    card.total += kUpperBonus;
    board.SetInfoText(text::kBonusAwarded);
    card.bonusAwarded = true;
    board.PlaySound(SoundCue::Bonus);
  }
}

void GameController::throwDice(bool automatic) {
  const std::array<bool, 6> held = heldDice(state_);
  for (DieSlot& die : state_.dice) {
    // A held die keeps its face and draws no random number.
    if (!die.selected) die.face = c_.dice.RollFace();
  }
  recorder_->Rolled(state_.faces(), held, automatic);
  c_.board.ShowDiceFaces(state_.dice);
  c_.board.PlaySound(SoundCue::Dice);
}

void GameController::countDownRolls() {
  const auto rollsBefore = state_.rollsLeft;
  --state_.rollsLeft;
  // Compares the count before this roll, so it holds for the roll that takes the last one, from 1
  // to 0.
  if (rollsBefore == 1) {
    c_.board.SetInfoText(text::kNoMoreRolls);
    c_.board.SetRollEnabled(false);
  }
}

void GameController::CheckAllSame() {
  // With all six dice held nothing was thrown, so there is nothing to award.
  if (state_.allHeld()) return;
  const int first = state_.dice[0].face;
  // Dice not rolled yet have face 0, and six equal zeros must not count. Six fours add 5 points,
  // and a later roll that again leaves six equal faces adds 5 more.
  const bool allSame = first >= 1 && first <= 6 &&
                       std::all_of(state_.dice.begin(), state_.dice.end(),
                                   [first](const DieSlot& die) { return die.face == first; });
  if (allSame) {
    c_.board.SetInfoText(text::kAllSame);
    state_.scorecard.total += kAllSameAward;
    ++state_.allSameCount;
    c_.board.PlaySound(SoundCue::AllSame);
  }
  c_.board.SetTotalText(state_.TotalCaption());
}

void GameController::ToggleDie(int die) {
  // A die without a face cannot be held: it would add 0 to the sum of held faces, which is used
  // below to tell whether any die is held.
  if (die < 1 || die > 6 || state_.die(die).face == 0) return;
  runOperation([this, die] {
    BoardView& board = c_.board;
    DieSlot& slot = state_.die(die);
    int& selectedSum = state_.scorecard.selectedSum;

    board.SetDeselectEnabled(true);
    if (!slot.selected) {
      board.ShowDieHighlighted(die, slot.face);
      slot.selected = true;
      selectedSum += slot.face;
      board.PlaySound(SoundCue::Pop);
    } else {
      board.ShowDieFace(die, slot.face);
      slot.selected = false;
      selectedSum -= slot.face;
      board.PlaySound(SoundCue::Popup);
      // Faces are at least 1, so a sum of 0 means that no die is held. Holding a 5 and a 3 gives
      // 8; releasing the 5 leaves 3, and releasing the 3 brings the caption back to the total
      // score.
      if (selectedSum <= 0) {
        board.SetDeselectEnabled(false);
        showTotalScore();
      }
    }
    if (selectedSum > 0) board.SetTotalText(state_.TotalCaption());
    UpdateRollButton();
  });
}

void GameController::UpdateRollButton() {
  // Six held dice leave nothing to roll. With no rolls left the button is not touched, so it stays
  // off as countDownRolls left it.
  if (state_.allHeld()) {
    c_.board.SetRollEnabled(false);
  } else if (state_.rollsLeft > 0) {
    c_.board.SetRollEnabled(true);
  }
}

void GameController::DeselectAll() {
  runOperation([this] {
    BoardView& board = c_.board;
    for (int d = 1; d <= 6; ++d) {
      board.ShowDieFace(d, state_.die(d).face);
      if (state_.die(d).selected) board.PlaySound(SoundCue::Popup);
    }
    // Comes after the loop, which still needs to know which dice were held in order to play a
    // sound for each.
    state_.ClearSelection();
    board.SetDeselectEnabled(false);
    showTotalScore();
    // Holding all six dice had switched the button off, so releasing them has to switch it on
    // again.
    if (state_.rollsLeft > 0) board.SetRollEnabled(true);
  });
}

void GameController::BookCategory(CategoryId category) {
  if (toNumber(category) < 1 || toNumber(category) > kCategoryCount) return;
  // Until the automatic roll has come, the dice still show the faces of the last booking, and a
  // second category must not be booked on them.
  if (autoRollPending_) return;
  runOperation([this, category] {
    Scorecard& card = state_.scorecard;
    if (!card.isAvailable(category)) return;

    BoardView& board = c_.board;
    const CategoryInfo& info = categoryInfo(category);
    const int points = pointsIfBooked(category);
    board.SetResultHighlight(category, points == info.maximum);

    if (points == 0) {
      ConfirmZeroPoints(category);
      return;
    }

    recorder_->Booked(category, points, state_.faces());
    card.total += points;
    if (category == CategoryId::Yatzy) {
      card.yatzyPoints = points;
      // Six fours score 124: the total gains all of it, while the message and the row show only
      // the 24 of the dice.
      const int dicePart = points - kYatzyBase;
      board.SetInfoText(BoardText(info.bookingText, dicePart, " p"));
      board.SetYatzyTagVisible(true);
      board.SetResultText(category, BoardText::number(dicePart));
    } else {
      if (isUpperSection(category)) {
        // The points are kept for the upper sum and the category is counted, so that the next roll
        // can tell whether the bonus is won or out of reach.
        card.upperPoints[Scorecard::index(category)] = points;
        ++card.upperUsed;
      }
      board.SetResultText(category, BoardText::number(points));
      board.SetInfoText(BoardText(info.bookingText, points, " p"));
    }
    card.setAvailable(category, false);
    board.SetCategoryEnabled(category, false);
    EndTurn();
    board.PlaySound(SoundCue::Points);
  });
}

// The booking itself uses this too, so the points told to a player beforehand are those the
// booking gives on the same dice.
int GameController::pointsIfBooked(CategoryId category) const {
  return score_table::points(category, state_.faceCounts());
}

// Returns true when the game ended here; the state then already belongs to the new game.
bool GameController::EndTurn() {
  Scorecard& card = state_.scorecard;
  c_.board.SetRollEnabled(true);
  ++card.categoriesUsed;
  // Rolls not used carry over: with 2 left, the next turn starts with 5.
  state_.rollsLeft = static_cast<std::int16_t>(state_.rollsLeft + kRollsPerTurn);
  showTotalScore();
  // Released here so that the automatic roll throws all six dice.
  state_.ClearSelection();
  c_.board.StartAutoRoll();
  autoRollPending_ = true;
  // The count gets past twenty only through the roll after the last booking, which calls EndTurn
  // once more.
  if (card.categoriesUsed == kCategoryCount + 1) {
    FinishGame();
    return true;
  }
  return false;
}

void GameController::ConfirmZeroPoints(CategoryId category) {
  Scorecard& card = state_.scorecard;
  // With nineteen categories booked and no roll left, the player has no other choice, so the
  // question would be pointless.
  const bool lastCategoryWithoutRolls =
      state_.rollsLeft == 0 && card.categoriesUsed >= kCategoryCount - 1;
  if (warningIsOn(c_.settings.ZeroPointsWarning()) && !lastCategoryWithoutRolls) {
    if (!askWarning(c_.boxes, str(text::kZeroPointsQuestion), str(text::kWarningTitle))) {
      // Declining leaves the category open and the turn running; only the recorder hears of it.
      recorder_->ZeroDeclined(category);
      return;
    }
  }
  recorder_->Booked(category, 0, state_.faces());

  const CategoryInfo& info = categoryInfo(category);
  if (isUpperSection(category)) ++card.upperUsed;
  c_.board.SetResultText(category, BoardText::number(0));
  c_.board.SetInfoText(info.zeroText);
  c_.board.SetCategoryEnabled(category, false);
  card.setAvailable(category, false);
  EndTurn();
}

void GameController::FinishGame() {
  BoardView& board = c_.board;
  Scorecard& card = state_.scorecard;

  board.SetDiceVisible(false);
  // The figure still shows the rolls left after the last roll of the final
  // turn; the turn-end addition and the roll that led here are not counted.
  const int rolls = clampToInt(readLenientNumber(board.GetRollsLeftText()).value_or(0));
  card.total += rolls;
  board.SetTotalText(BoardText("Total score: ", card.total));  // no " p" here
  c_.scoreSound.PlayScoreSound();

  // Copied before the new game resets the card and the counts. A Yatzy scores at least 106, so
  // more than 100 points means that one was booked; only its fixed 100 goes on the Yatzy line.
  const ScoreboardFigures figures{
      card.total,
      card.bonusAwarded ? kUpperBonus : 0,
      card.yatzyPoints > kYatzyBase ? kYatzyBase : 0,
      kAllSameAward * state_.allSameCount,
      rolls,
  };
  recorder_->GameFinished(figures);
  c_.boxes.ShowMessage(scoreboardText(figures), str(text::kScoreboardTitle), BoxIcon::None);
  c_.highScores.RecordFinishedGame(card.total);
  startNewGameSteps();
}

void GameController::ConfirmNewGame() {
  runOperation([this] {
    if (warningIsOn(c_.settings.NewGameWarning()) &&
        !askWarning(c_.boxes, str(text::kNewGameQuestion), str(text::kWarningTitle))) {
      return;
    }
    // A game without a single roll is not reported as abandoned.
    if (state_.gameRollCount > 0) recorder_->GameAbandoned();
    startNewGameSteps();
  });
}

void GameController::StartNewGame() {
  runOperation([this] { startNewGameSteps(); });
}

void GameController::startNewGameSteps() {
  BoardView& board = c_.board;

  const std::int64_t counter = readLenientNumber(c_.settings.GamesCounter()).value_or(0);
  // At the largest 64-bit value the counter stays where it is, since adding one would overflow. A
  // missing or unreadable counter starts from 0 and becomes 1.
  const std::int64_t raised = counter < std::numeric_limits<std::int64_t>::max() ? counter + 1 : counter;
  c_.settings.SetGamesCounter(std::to_string(raised));

  // Nothing reads the state while the board is being reset, so the new
  // game's values are set together first; the faces stay as they are.
  state_.ResetForNewGame();
  recorder_->GameStarted();

  board.SetTotalText(state_.TotalCaption());
  board.SetSubtotalVisible(true);
  board.SetSubtotalText(state_.SubtotalCaption());
  board.SetSubtotalTooltip(text::kSubtotalTooltip);
  board.SetRollEnabled(true);
  board.SetDiceVisible(false);

  // Closed until the first roll, because there are no dice of this game to book yet.
  for (const CategoryInfo& info : allCategories()) {
    board.SetCategoryEnabled(info.id, false);
    board.SetClickAreaVisible(info.id, false);
  }
  board.SetBonusTagVisible(false);
  board.SetYatzyTagVisible(false);
  board.SetResultText(CategoryId::Yatzy, BoardText());
  board.SetInfoText(text::kRollTheDice);
  board.SetRollsLeftText(state_.rollsLeft);
  for (const CategoryInfo& info : allCategories()) {
    if (info.id != CategoryId::Yatzy) board.SetResultText(info.id, BoardText());
  }
  c_.background.LoadRandomBackground();
}

}  // namespace zd
