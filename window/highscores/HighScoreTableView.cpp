/*
 * Writes the high-score tables onto the board's labels. Two helpers turn a table and a row from 1
 * to 10 into the name or points label, and the row methods go through them. No state is kept here:
 * whether a row is bold is read back from its label's font.
 */
#include "window/highscores/HighScoreTableView.h"

#include <QAction>
#include <QLabel>

#include "window/BoardElements.h"

namespace zd {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

void setBold(QLabel* label, bool bold) {
  QFont font = label->font();
  // Setting a font makes the label work out its layout again, so an unchanged weight is left
  // alone.
  if (font.bold() == bold) return;
  font.setBold(bold);
  label->setFont(font);
}

}  // namespace

QLabel* HighScoreTableView::nameLabel(TopTenTable table, int row) const {
  return board_.tableLabel(table == TopTenTable::Local ? TableLabel::LocalName : TableLabel::GlobalName, row);
}

QLabel* HighScoreTableView::pointsLabel(TopTenTable table, int row) const {
  return board_.tableLabel(table == TopTenTable::Local ? TableLabel::LocalPoints : TableLabel::GlobalPoints,
                           row);
}

void HighScoreTableView::SetRowTexts(TopTenTable table, int row, const std::string& name,
                                     const std::string& points) {
  nameLabel(table, row)->setText(qs(name));
  pointsLabel(table, row)->setText(qs(points));
}

void HighScoreTableView::SetRowToolTip(TopTenTable table, int row, const std::string& text) {
  nameLabel(table, row)->setToolTip(qs(text));
}

// Bold exists for the local table only. Both labels of a row change together, which is why RowBold
// can ask the name label alone.
void HighScoreTableView::SetRowBold(int row, bool bold) {
  setBold(nameLabel(TopTenTable::Local, row), bold);
  setBold(pointsLabel(TopTenTable::Local, row), bold);
}

bool HighScoreTableView::RowBold(int row) const { return nameLabel(TopTenTable::Local, row)->font().bold(); }

void HighScoreTableView::SetRowsVisible(TopTenTable table, bool visible) {
  for (int row = 1; row <= 10; ++row) {
    nameLabel(table, row)->setVisible(visible);
    pointsLabel(table, row)->setVisible(visible);
  }
}

void HighScoreTableView::SetMarkerVisible(TopTenTable table, bool visible) {
  board_.marker(table == TopTenTable::Local ? TableMarker::Local : TableMarker::Global)->setVisible(visible);
}

void HighScoreTableView::SetDate(const std::string& text) {
  QLabel* date = board_.label(BoardLabel::GlobalDate);
  date->setText(qs(text));
  date->setToolTip(qs(text));
}

void HighScoreTableView::SetDateVisible(bool visible) { board_.label(BoardLabel::GlobalDate)->setVisible(visible); }

void HighScoreTableView::SetToggleCaption(const std::string& caption) {
  // In an action's text an ampersand marks the shortcut letter; one that should be seen must be
  // doubled.
  board_.action(MenuItem::HideTables)->setText(qs(caption));
}

}  // namespace zd
