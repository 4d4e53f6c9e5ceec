#pragma once

#include "highscores/TopTenView.h"

class QLabel;

namespace zd {

class BoardElements;

// The high-score corner of the board: the forty row labels, the markers, the
// date label and the Actions item's caption, reached through the board's
// typed elements.
class HighScoreTableView final : public TopTenView {
 public:
  explicit HighScoreTableView(BoardElements& board) : board_(board) {}

  void SetRowTexts(TopTenTable table, int row, const std::string& name, const std::string& points) override;
  void SetRowToolTip(TopTenTable table, int row, const std::string& text) override;
  void SetRowBold(int row, bool bold) override;
  bool RowBold(int row) const override;
  void SetRowsVisible(TopTenTable table, bool visible) override;
  void SetMarkerVisible(TopTenTable table, bool visible) override;
  void SetDate(const std::string& text) override;
  void SetDateVisible(bool visible) override;
  void SetToggleCaption(const std::string& caption) override;

 private:
  QLabel* nameLabel(TopTenTable table, int row) const;
  QLabel* pointsLabel(TopTenTable table, int row) const;

  BoardElements& board_;
};

}  // namespace zd
