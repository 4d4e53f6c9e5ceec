#pragma once

#include <QObject>
#include <deque>
#include <string>

#include "common/ModalBoxes.h"
#include "window/OpenBoxes.h"

namespace zd {

// Messages that come from outside the game's own flow (trouble another
// thread meets) wait until none of the program's boxes is open, and are then
// shown one box at a time: never on top of the scoreboard, nor between it and
// the name prompt that follows it.
class WaitingMessages final : public QObject {
  Q_OBJECT

 public:
  WaitingMessages(OpenBoxes& open, ModalBoxes& boxes);

  // On the event thread: shown at once when no box is open, else later.
  void show(std::string text);

 private:
  // Shows the next message when nothing else is open.
  void showNext();

  OpenBoxes& open_;
  ModalBoxes& boxes_;
  std::deque<std::string> waiting_;
  bool showing_ = false;
};

}  // namespace zd
