#include "window/WaitingMessages.h"

#include <QTimer>
#include <utility>

namespace zd {

WaitingMessages::WaitingMessages(OpenBoxes& open, ModalBoxes& boxes) : open_(open), boxes_(boxes) {
  // Looked at once the closed box's own loop has ended: a box opened right
  // after it (the name prompt after the scoreboard) is open by then.
  connect(&open_, &OpenBoxes::allClosed, this, [this] { QTimer::singleShot(0, this, &WaitingMessages::showNext); });
}

void WaitingMessages::show(std::string text) {
  waiting_.push_back(std::move(text));
  showNext();
}

void WaitingMessages::showNext() {
  if (showing_ || open_.any() || waiting_.empty()) return;
  showing_ = true;
  const std::string text = std::move(waiting_.front());
  waiting_.pop_front();
  boxes_.ShowMessage(text, "", BoxIcon::Exclamation);
  showing_ = false;
}

}  // namespace zd
