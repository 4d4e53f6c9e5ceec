/*
 * Answers modal boxes from queues filled by the test, so that nothing waits for a user. Each call
 * passes through open, which records the box, and only then takes the front answer of its own
 * queue. With an empty queue a fixed reply is given.
 */
#include "tests/support/RecordingModalBoxes.h"

namespace zd::test {

std::vector<Box> RecordingModalBoxes::ofKind(Box::Kind kind) const {
  std::vector<Box> boxes;
  for (const Box& box : shown) {
    if (box.kind == kind) boxes.push_back(box);
  }
  return boxes;
}

std::vector<std::string> RecordingModalBoxes::prompts() const {
  std::vector<std::string> lines;
  for (const Box& box : ofKind(Box::Kind::Text)) {
    // Prompt "Name?" titled "Top" with default "Bo" gives "Name?|Top|Bo".
    lines.push_back(box.text + "|" + box.title + "|" + box.defaultText);
  }
  return lines;
}

void RecordingModalBoxes::open(Box box, const std::string& journalEntry) {
  shown.push_back(box);
  if (journal != nullptr) journal->push_back(journalEntry);
  // Runs after recording and before the answer is taken, so the callback can still queue one, and
  // a box of the same kind opened inside it takes the front answer first. It gets the local copy,
  // which stays valid when a nested box makes the list grow.
  if (whileOpen) whileOpen(box);
}

bool RecordingModalBoxes::AskYesNo(const std::string& text, const std::string& title,
                                   BoxIcon icon, BoxButton defaultButton) {
  open({Box::Kind::YesNo, text, title, icon, defaultButton, {}}, "ask " + text);
  // Unanswered questions count as No, whatever the default button is.
  if (yesNoAnswers.empty()) return false;
  const bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}

void RecordingModalBoxes::ShowMessage(const std::string& text, const std::string& title,
                                      BoxIcon icon) {
  open({Box::Kind::Message, text, title, icon, BoxButton::No, {}}, "message " + title);
}

std::optional<std::string> RecordingModalBoxes::AskText(const std::string& prompt,
                                                        const std::string& title,
                                                        const std::string& defaultText) {
  open({Box::Kind::Text, prompt, title, BoxIcon::None, BoxButton::No, defaultText},
       "prompt " + prompt);
  // Without a queued answer the default text is accepted unchanged.
  if (textAnswers.empty()) return defaultText;
  std::optional<std::string> answer = textAnswers.front();
  textAnswers.pop_front();
  return answer;
}

std::optional<std::string> RecordingModalBoxes::ChooseFile(const std::string& filter,
                                                           const std::string& startFolder) {
  // File boxes keep the filter in the text field and the start folder in the title field.
  open({Box::Kind::File, filter, startFolder, BoxIcon::None, BoxButton::No, {}},
       "file " + filter);
  if (chosenFiles.empty()) return std::nullopt;
  std::optional<std::string> answer = chosenFiles.front();
  chosenFiles.pop_front();
  return answer;
}

}  // namespace zd::test
