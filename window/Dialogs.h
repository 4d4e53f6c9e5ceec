#pragma once

#include <string>

namespace zd {

// The modal boxes of the window. A box given an empty title carries the
// application's title.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Yes and No, a stop icon, No as the default button; true for Yes.
  virtual bool askYesNo(const std::string& text, const std::string& title) = 0;
  // OK only, no icon.
  virtual void showMessage(const std::string& text, const std::string& title) = 0;
  // One line of text; empty when cancelled.
  virtual std::string askText(const std::string& prompt, const std::string& title,
                              const std::string& defaultText) = 0;
  // filter as "Description|pattern"; the chosen path, or empty when cancelled.
  virtual std::string openFile(const std::string& filter) = 0;
};

}  // namespace zd
