#pragma once

#include <QPointer>
#include <QWidget>

#include "common/ModalBoxes.h"
#include "window/OpenBoxes.h"

namespace zd {

inline constexpr const char* kApplicationTitle = "Zorvane Dice 99 4.1";

// The program's modal boxes as Qt's standard boxes, modal over the owner
// window, each counted in OpenBoxes while it is open.
class QtModalBoxes final : public ModalBoxes {
 public:
  explicit QtModalBoxes(OpenBoxes& open) : open_(open) {}
  void setOwner(QWidget* owner) { owner_ = owner; }

  bool AskYesNo(const std::string& text, const std::string& title, BoxIcon icon,
                BoxButton defaultButton) override;
  void ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) override;
  std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;
  std::optional<std::string> ChooseFile(const std::string& filter,
                                        const std::string& startFolder) override;

 private:
  OpenBoxes& open_;
  QPointer<QWidget> owner_;
};

}  // namespace zd
