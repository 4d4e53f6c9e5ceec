#pragma once

#include <optional>
#include <string>

#include "common/ModalBoxes.h"
#include "game/BoardView.h"

namespace zd::sim {

// A board that draws nothing, with boxes that nobody sees. It keeps only what the game reads back or the
// simulator needs: the rolls-left figure, whether the automatic-roll timer is
// armed, and the text of the last message box. Every question is answered
// Yes; a name prompt gets its default text.
class HeadlessBoard final : public BoardView, public ModalBoxes {
 public:
  bool autoRollArmed() const { return autoRollArmed_; }
  // Disarms the timer as its firing does; true when it was armed.
  bool takeAutoRoll();
  const std::string& lastMessage() const { return lastMessage_; }

  void ShowDieFace(int, int) override {}
  void ShowDieHighlighted(int, int) override {}
  void ShowDiceBlank(const std::array<DieSlot, 6>&) override {}
  void ShowDiceFaces(const std::array<DieSlot, 6>&) override {}
  void SetDiceVisible(bool) override {}
  void SetRollEnabled(bool) override {}
  void SetDeselectEnabled(bool) override {}
  void SetCategoryEnabled(CategoryId, bool) override {}
  void SetClickAreaVisible(CategoryId, bool) override {}
  void SetResultText(CategoryId, const BoardText&) override {}
  void SetResultHighlight(CategoryId, bool) override {}
  void SetInfoText(const BoardText&) override {}
  void SetTotalText(const BoardText&) override {}
  void SetRollsLeftText(int rollsLeft) override { rollsLeft_ = rollsLeft; }
  std::string GetRollsLeftText() const override { return std::to_string(rollsLeft_); }
  void SetSubtotalText(const BoardText&) override {}
  void SetSubtotalTooltip(const BoardText&) override {}
  void SetSubtotalVisible(bool) override {}
  void SetBonusTagVisible(bool) override {}
  void SetYatzyTagVisible(bool) override {}
  void PlaySound(SoundCue) override {}
  void StartAutoRoll() override { autoRollArmed_ = true; }
  void StopAutoRoll() override { autoRollArmed_ = false; }

  bool AskYesNo(const std::string&, const std::string&, BoxIcon, BoxButton) override { return true; }
  void ShowMessage(const std::string& text, const std::string&, BoxIcon) override { lastMessage_ = text; }
  std::optional<std::string> AskText(const std::string&, const std::string&,
                                     const std::string& defaultText) override {
    return defaultText;
  }
  std::optional<std::string> ChooseFile(const std::string&, const std::string&) override { return {}; }

 private:
  int rollsLeft_ = 3;
  std::string lastMessage_;
  bool autoRollArmed_ = false;
};

}  // namespace zd::sim
