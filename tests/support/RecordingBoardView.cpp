/*
 * Turns the controller's calls on the board into plain state that a test can read back. Each call
 * overwrites the element's last value, while sounds are also kept in a list, and sounds and timer
 * changes go to the journal if one is set. No real timer or sound runs here: arming is a flag that
 * GameHarness::fireTimer reads and clears.
 */
#include "tests/support/RecordingBoardView.h"

namespace zd {

// Stands in SoundCue's own namespace because GoogleTest finds it by argument-dependent lookup. A
// value outside the named cues falls out of the switch and prints as a number.
void PrintTo(SoundCue cue, std::ostream* out) {
  switch (cue) {
    case SoundCue::Dice: *out << "Dice"; return;
    case SoundCue::Pop: *out << "Pop"; return;
    case SoundCue::AllSame: *out << "AllSame"; return;
    case SoundCue::Bonus: *out << "Bonus"; return;
    case SoundCue::Popup: *out << "Popup"; return;
    case SoundCue::TopTen: *out << "TopTen"; return;
    case SoundCue::Points: *out << "Points"; return;
  }
  *out << "SoundCue " << static_cast<int>(cue);
}

}  // namespace zd

namespace zd::test {

std::ostream& operator<<(std::ostream& out, const DiePicture& picture) {
  switch (picture.kind) {
    case DiePicture::Kind::None: return out << "none";
    case DiePicture::Kind::Blank: return out << "blank";
    case DiePicture::Kind::Plain: return out << "plain " << picture.face;
    case DiePicture::Kind::Highlighted: return out << "highlighted " << picture.face;
  }
  return out;
}

// Dice count from 1 and the array from 0, so die 1 is element 0. Die 0 or 7 makes the
// bounds-checked access throw instead of touching a neighbour.
void RecordingBoardView::ShowDieFace(int die, int face) { picture(die) = DiePicture::plain(face); }
void RecordingBoardView::ShowDieHighlighted(int die, int face) {
  picture(die) = DiePicture::highlighted(face);
}
void RecordingBoardView::ShowDiceBlank(const std::array<DieSlot, 6>& rolling) {
  for (int d = 1; d <= 6; ++d) {
    // Selected dice keep their picture, as they take no part in the roll; ShowDiceFaces skips them
    // in the same way.
    if (!rolling[static_cast<std::size_t>(d - 1)].selected) picture(d) = DiePicture::blank();
  }
}
void RecordingBoardView::ShowDiceFaces(const std::array<DieSlot, 6>& rolled) {
  for (int d = 1; d <= 6; ++d) {
    const DieSlot& die = rolled[static_cast<std::size_t>(d - 1)];
    if (!die.selected) picture(d) = DiePicture::plain(die.face);
  }
}

void RecordingBoardView::SetCategoryEnabled(CategoryId category, bool enabled) {
  row(category).enabled = enabled;
}
void RecordingBoardView::SetClickAreaVisible(CategoryId category, bool visible) {
  row(category).clickAreaVisible = visible;
}
void RecordingBoardView::SetResultText(CategoryId category, const BoardText& text) {
  row(category).resultText = text.str();
}
void RecordingBoardView::SetResultHighlight(CategoryId category, bool isMaximum) {
  row(category).highlightMaximum = isMaximum;
}

void RecordingBoardView::note(const std::string& entry) {
  if (journal != nullptr) journal->push_back(entry);
}

void RecordingBoardView::PlaySound(SoundCue cue) {
  sounds.push_back(cue);
  // The journal carries the cue's number, not the name PrintTo gives.
  note("sound " + std::to_string(static_cast<int>(cue)));
  // Comes last, so the callback already finds this sound in the list and the journal.
  if (whilePlaying) whilePlaying(cue);
}

void RecordingBoardView::StartAutoRoll() {
  autoRollArmed = true;
  note("timer start");
}

void RecordingBoardView::StopAutoRoll() {
  autoRollArmed = false;
  note("timer stop");
}

}  // namespace zd::test
