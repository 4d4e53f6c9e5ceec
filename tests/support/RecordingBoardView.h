#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/BoardView.h"
#include "game/CategoryId.h"
#include "game/SoundCue.h"

namespace zd {
// Sound cues print by name in test failures.
void PrintTo(SoundCue cue, std::ostream* out);
}  // namespace zd

namespace zd::test {

// What one die shows.
struct DiePicture {
  enum class Kind { None, Plain, Blank, Highlighted };
  Kind kind = Kind::None;
  int face = 0;  // for Plain and Highlighted

  static DiePicture plain(int f) { return {Kind::Plain, f}; }
  static DiePicture blank() { return {Kind::Blank, 0}; }
  static DiePicture highlighted(int f) { return {Kind::Highlighted, f}; }
  bool operator==(const DiePicture&) const = default;
};
std::ostream& operator<<(std::ostream& out, const DiePicture& picture);

struct CategoryRow {
  bool enabled = false;
  bool clickAreaVisible = true;
  std::string resultText;
  std::optional<bool> highlightMaximum;  // unset until the first SetResultHighlight
  bool operator==(const CategoryRow&) const = default;
};

// A board that remembers what it was last told for each element and the
// order of the sounds.
// It starts in the designed state of the window at program start.
class RecordingBoardView : public BoardView {
 public:
  // Element state, as last set.
  std::array<DiePicture, 6> dice{};
  bool diceVisible = false;
  bool rollEnabled = true;
  bool deselectEnabled = false;
  std::array<CategoryRow, kCategoryCount> categories{};
  std::string infoText = "Welcome - Roll the dices!";
  std::string totalText = "Total score: 0 p";
  std::string rollsLeftText = "3";
  std::string subtotalText = "Needed for bonus: 84 p";
  std::string subtotalTooltip =
      "Points needed of ones, twos, threes, fours, fives and sixes to get Bonus (+100 p)";
  bool subtotalVisible = true;
  bool bonusTagVisible = false;
  bool yatzyTagVisible = false;
  bool autoRollArmed = false;

  std::vector<SoundCue> sounds;

  // Runs as each sound starts, to see what the board shows while it plays
  // (the bonus sound holds up the roll until it ends).
  std::function<void(SoundCue)> whilePlaying;

  // Shared journal of sounds and timer changes, in call order, for
  // checks that span several collaborators; may be left unset.
  std::vector<std::string>* journal = nullptr;

  const DiePicture& die(int number) const { return dice.at(static_cast<std::size_t>(number - 1)); }
  const CategoryRow& category(CategoryId id) const {
    return categories.at(static_cast<std::size_t>(toNumber(id) - 1));
  }

  void ShowDieFace(int die, int face) override;
  void ShowDieHighlighted(int die, int face) override;
  void ShowDiceBlank(const std::array<DieSlot, 6>& rolling) override;
  void ShowDiceFaces(const std::array<DieSlot, 6>& rolled) override;
  void SetDiceVisible(bool visible) override { diceVisible = visible; }
  void SetRollEnabled(bool enabled) override { rollEnabled = enabled; }
  void SetDeselectEnabled(bool enabled) override { deselectEnabled = enabled; }
  void SetCategoryEnabled(CategoryId category, bool enabled) override;
  void SetClickAreaVisible(CategoryId category, bool visible) override;
  void SetResultText(CategoryId category, const BoardText& text) override;
  void SetResultHighlight(CategoryId category, bool isMaximum) override;
  void SetInfoText(const BoardText& text) override { infoText = text.str(); }
  void SetTotalText(const BoardText& text) override { totalText = text.str(); }
  void SetRollsLeftText(int rollsLeft) override { rollsLeftText = std::to_string(rollsLeft); }
  std::string GetRollsLeftText() const override { return rollsLeftText; }
  void SetSubtotalText(const BoardText& text) override { subtotalText = text.str(); }
  void SetSubtotalTooltip(const BoardText& text) override { subtotalTooltip = text.str(); }
  void SetSubtotalVisible(bool visible) override { subtotalVisible = visible; }
  void SetBonusTagVisible(bool visible) override { bonusTagVisible = visible; }
  void SetYatzyTagVisible(bool visible) override { yatzyTagVisible = visible; }
  void PlaySound(SoundCue cue) override;
  void StartAutoRoll() override;
  void StopAutoRoll() override;

 private:
  CategoryRow& row(CategoryId id) { return categories.at(static_cast<std::size_t>(toNumber(id) - 1)); }
  DiePicture& picture(int die) { return dice.at(static_cast<std::size_t>(die - 1)); }
  void note(const std::string& entry);
};

}  // namespace zd::test
