#pragma once

#include "highscores/TopTenView.h"

namespace zd {

class BoardElements;

// The twenty send items: row k of the Actions submenu and of the pop-up's
// submenu always show the same caption and state.
class SendMenuCaptions final : public SendMenuView {
 public:
  explicit SendMenuCaptions(BoardElements& board) : board_(board) {}
  void SetSendItem(int row, const std::string& caption, bool enabled) override;

 private:
  BoardElements& board_;
};

}  // namespace zd
