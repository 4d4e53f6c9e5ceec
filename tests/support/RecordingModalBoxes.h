#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/ModalBoxes.h"

namespace zd::test {

// A modal box as it was asked for.
struct Box {
  enum class Kind { YesNo, Message, Text, File };
  Kind kind;
  std::string text;   // the prompt of a text box, the filter of a file dialog
  std::string title;  // the start folder of a file dialog
  BoxIcon icon = BoxIcon::None;
  BoxButton defaultButton = BoxButton::No;
  std::string defaultText;
};

// The one double of ModalBoxes: remembers every box in order and answers from
// scripts. With no scripted answer left, a question answers No (the safe
// button), a text box gives its default text, and a file dialog is cancelled.
class RecordingModalBoxes : public ModalBoxes {
 public:
  std::vector<Box> shown;
  std::deque<bool> yesNoAnswers;
  std::deque<std::optional<std::string>> textAnswers;  // nothing: cancelled
  std::deque<std::optional<std::string>> chosenFiles;  // nothing: cancelled

  // Runs inside every box, where a real desktop keeps dispatching events.
  std::function<void(const Box&)> whileOpen;
  // Shared journal of several doubles ("ask TEXT", "message TITLE",
  // "prompt PROMPT", "file FILTER"); may be left unset.
  std::vector<std::string>* journal = nullptr;

  std::vector<Box> ofKind(Box::Kind kind) const;
  std::vector<Box> questions() const { return ofKind(Box::Kind::YesNo); }
  std::vector<Box> messages() const { return ofKind(Box::Kind::Message); }
  // "prompt|title|default" of every text box, in order.
  std::vector<std::string> prompts() const;

  bool AskYesNo(const std::string& text, const std::string& title, BoxIcon icon,
                BoxButton defaultButton) override;
  void ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) override;
  std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;
  std::optional<std::string> ChooseFile(const std::string& filter,
                                        const std::string& startFolder) override;

 private:
  void open(Box box, const std::string& journalEntry);
};

}  // namespace zd::test
