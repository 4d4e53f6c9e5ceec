#pragma once

#include <string>

namespace zd {

enum class TopTenTable { Local, Global };

// The high-score corner of the board: forty row labels, the two markers, the
// global table's date and the caption of the Actions item that hides and
// shows the tables. Rows are numbered 1..10. Texts are UTF-8 as shown.
class TopTenView {
 public:
  virtual ~TopTenView() = default;
  virtual void SetRowTexts(TopTenTable table, int row, const std::string& name,
                           const std::string& points) = 0;
  // The tool tip of a row's name label.
  virtual void SetRowToolTip(TopTenTable table, int row, const std::string& text) = 0;
  // Bold type on both labels of a local row.
  virtual void SetRowBold(int row, bool bold) = 0;
  virtual bool RowBold(int row) const = 0;  // of the local name label
  virtual void SetRowsVisible(TopTenTable table, bool visible) = 0;
  virtual void SetMarkerVisible(TopTenTable table, bool visible) = 0;
  // The date label's caption and its tool tip.
  virtual void SetDate(const std::string& text) = 0;
  virtual void SetDateVisible(bool visible) = 0;
  virtual void SetToggleCaption(const std::string& caption) = 0;
};

// The send items of row k in both menus (the Actions submenu and the
// pop-up's). A caption marks its mnemonic with "&" and shows "&&" as "&".
class SendMenuView {
 public:
  virtual ~SendMenuView() = default;
  virtual void SetSendItem(int row, const std::string& caption, bool enabled) = 0;
};

// The top-ten sound, which plays while the name prompt is open.
class TopTenSound {
 public:
  virtual ~TopTenSound() = default;
  virtual void PlayTopTenSound() = 0;
};

}  // namespace zd
