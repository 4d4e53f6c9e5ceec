#pragma once

#include <optional>
#include <string>

namespace zd {

enum class BoxIcon { None, Stop, Question, Exclamation };
enum class BoxButton { Yes, No };

// Every modal box the program shows. While one is open the window handles no
// input and no timer of the program runs (the automatic roll waits for it to
// close). An empty title gives the box the application's title.
class ModalBoxes {
 public:
  virtual ~ModalBoxes() = default;
  // Yes and No; true for Yes. Escape and closing the box answer No.
  virtual bool AskYesNo(const std::string& text, const std::string& title, BoxIcon icon,
                        BoxButton defaultButton) = 0;
  // OK only.
  virtual void ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) = 0;
  // One line of text; nothing when cancelled (an empty answer is an empty text).
  virtual std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) = 0;
  // The file-open dialog. filter is "Description|pattern"; startFolder may be
  // empty. The chosen path, or nothing when cancelled.
  virtual std::optional<std::string> ChooseFile(const std::string& filter,
                                                const std::string& startFolder) = 0;
};

// The two forms the game's rules ask for again and again.
inline bool askWarning(ModalBoxes& boxes, const std::string& text, const std::string& title) {
  return boxes.AskYesNo(text, title, BoxIcon::Stop, BoxButton::No);
}
inline void showError(ModalBoxes& boxes, const std::string& text) {
  boxes.ShowMessage(text, "Error", BoxIcon::None);
}

}  // namespace zd
