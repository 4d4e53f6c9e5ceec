#pragma once

#include <vector>

#include "appearance/AppearanceView.h"

class QWidget;

namespace zd {

class BoardElements;

// The board's elements that take a scheme group's colour: labels, and for
// TableWords also the two markers.
std::vector<QWidget*> elementsOf(const BoardElements& board, SchemeGroup group);

// A colour scheme on the board's elements.
class BoardScheme final : public SchemeView {
 public:
  explicit BoardScheme(BoardElements& board) : board_(board) {}

  void setTextColour(SchemeGroup group, Rgb colour) override;
  void setRollButtonColour(Rgb colour) override;
  bool setDiceColourSet(const std::string& set) override;

 private:
  BoardElements& board_;
};

}  // namespace zd
