/*
 * Turns the high-score tables' calls into changes of the board's labels, markers and menu caption.
 * A call names a table and a row; the two label lookups find the widgets, and row texts pass
 * through one helper that fits them to their labels. The class keeps no copy of what is shown:
 * boldness and text are read back from the labels themselves.
 */
#include "window/highscores/HighScoreTableView.h"

#include <QAction>
#include <QLabel>

#include <utility>

#include "window/BoardElements.h"
#include "window/FittedText.h"

namespace zd {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A name of the widest letters needs about five points to show whole.
constexpr qreal kSmallestRowPoints = 5;

// A row in the board's font, bold while marked; a name too wide for its
// label in the largest smaller size that shows it whole.
void showRowText(QLabel* label, const QString& text, bool bold) {
  // The size starts from the parent's font, since the label's own may still be reduced for an
  // earlier long name.
  QFont designed = label->parentWidget()->font();
  designed.setBold(bold);
  showFitted(*label, text, designed, kSmallestRowPoints);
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
  for (auto [label, text] : {std::pair{nameLabel(table, row), &name}, std::pair{pointsLabel(table, row), &points}}) {
    // The present weight is passed on, so new text does not unmark a marked row.
    showRowText(label, qs(*text), label->font().bold());
  }
}

void HighScoreTableView::SetRowToolTip(TopTenTable table, int row, const std::string& text) {
  nameLabel(table, row)->setToolTip(qs(text));
}

// Bold letters are wider, so the text is fitted again along with the change of weight. The local
// table is the one that carries the mark.
void HighScoreTableView::SetRowBold(int row, bool bold) {
  for (QLabel* label : {nameLabel(TopTenTable::Local, row), pointsLabel(TopTenTable::Local, row)}) {
    showRowText(label, label->text(), bold);
  }
}

bool HighScoreTableView::RowBold(int row) const { return nameLabel(TopTenTable::Local, row)->font().bold(); }

void HighScoreTableView::SetRowsVisible(TopTenTable table, bool visible) {
  // Rows count from 1 to 10, not from 0.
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
  board_.action(MenuItem::HideTables)->setText(qs(caption));
}

}  // namespace zd
