/*
 * Applies the colours of a scheme to the widgets of the board. elementsOf() turns a group into the
 * widgets that share its colour, and setTextColour() recolours each of them through its palette.
 * The roll button and the dice have setters of their own, as they are not coloured by text. No
 * colour is remembered here: the widgets themselves hold the result.
 */
#include "window/appearance/BoardScheme.h"

#include <QLabel>
#include <QPushButton>

#include "game/Categories.h"
#include "window/BoardElements.h"

namespace zd {

namespace {

QColor qColour(Rgb c) { return QColor(c.red, c.green, c.blue); }

// The colour of the text; a disabled label keeps the grey of its palette.
void setTextColourOf(QWidget* widget, const QColor& colour) {
  // Works on a copy of the widget's own palette, so its other roles and its disabled colours are
  // carried over.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Active, QPalette::WindowText, colour);
  palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
  widget->setPalette(palette);
}

}  // namespace

std::vector<QWidget*> elementsOf(const BoardElements& board, SchemeGroup group) {
  const auto plain = [&](BoardLabel which) { return std::vector<QWidget*>{board.label(which)}; };
  switch (group) {
    case SchemeGroup::CategoryLabels: {
      std::vector<QWidget*> labels;
      for (const CategoryInfo& info : allCategories()) labels.push_back(board.categoryLabel(info.id));
      return labels;
    }
    case SchemeGroup::Deselect: return plain(BoardLabel::Deselect);
    case SchemeGroup::Info: return plain(BoardLabel::Info);
    case SchemeGroup::Total: return plain(BoardLabel::Total);
    // The two markers take the colour of the words, so one call changes all four widgets.
    case SchemeGroup::TableWords:
      return {board.label(BoardLabel::LocalWord), board.label(BoardLabel::GlobalWord),
              board.marker(TableMarker::Local), board.marker(TableMarker::Global)};
    case SchemeGroup::GlobalDate: return plain(BoardLabel::GlobalDate);
    case SchemeGroup::Subtotal: return plain(BoardLabel::Subtotal);
    case SchemeGroup::RollsLeft: return plain(BoardLabel::RollsLeft);
    case SchemeGroup::RollsLeftCaption: return plain(BoardLabel::RollsLeftCaption);
    case SchemeGroup::TableRows: {
      std::vector<QWidget*> rows;
      for (TableLabel kind : {TableLabel::LocalName, TableLabel::LocalPoints, TableLabel::GlobalName,
                              TableLabel::GlobalPoints}) {
        // Rows count from 1. Four kinds of ten rows give 40 labels, all of one kind before the
        // next.
        for (int row = 1; row <= 10; ++row) rows.push_back(board.tableLabel(kind, row));
      }
      return rows;
    }
    case SchemeGroup::BonusTag: return plain(BoardLabel::BonusTag);
    case SchemeGroup::YatzyTag: return plain(BoardLabel::YatzyTag);
  }
  // Reached only by a value that matches no case; the empty list makes setTextColour() do nothing.
  return {};
}

void BoardScheme::setTextColour(SchemeGroup group, Rgb rgb) {
  const QColor colour = qColour(rgb);
  for (QWidget* element : elementsOf(board_, group)) setTextColourOf(element, colour);
}

void BoardScheme::setRollButtonColour(Rgb rgb) {
  QPushButton* roll = board_.rollButton();
  QPalette palette = roll->palette();
  // The button's face is the Button role, not the WindowText role used for the labels.
  palette.setColor(QPalette::Button, qColour(rgb));
  roll->setPalette(palette);
}

// The result is the board's own answer, passed on unchanged.
bool BoardScheme::setDiceColourSet(const std::string& set) {
  return board_.setDiceColourSet(QString::fromStdString(set));
}

}  // namespace zd
