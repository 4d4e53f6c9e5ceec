/*
 * Turns questions, messages, text prompts and file choices into blocking Qt boxes that share one
 * replaceable owner window.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include "window/Dialogs.h"

namespace zd {

inline constexpr const char* kApplicationTitle = "Zorvane Dice 99 4.1";

// The dialogs as Qt's standard boxes, modal over the given window.
class QtDialogs : public Dialogs {
 public:
  void setOwner(QWidget* owner) { owner_ = owner; }

  bool askYesNo(const std::string& text, const std::string& title) override;
  void showMessage(const std::string& text, const std::string& title) override;
  std::string askText(const std::string& prompt, const std::string& title,
                      const std::string& defaultText) override;
  std::string openFile(const std::string& filter) override;

 private:
  // Goes null when the owner is destroyed, so a later box opens without a parent instead of using
  // a dangling pointer.
  QPointer<QWidget> owner_;
};

}  // namespace zd
