#pragma once

#include <string>

namespace zd {

// The modal boxes the life cycle needs; the window realises them.
class LifecycleDialogs {
 public:
  virtual ~LifecycleDialogs() = default;
  // Yes and No, the stop icon, No as default; true means Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
  // OK only.
  virtual void ShowError(const std::string& text, const std::string& title) = 0;
  // The text typed, or empty text when the box was cancelled.
  virtual std::string AskText(const std::string& prompt, const std::string& title,
                              const std::string& defaultText) = 0;
};

}  // namespace zd
