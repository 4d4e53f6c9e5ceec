#pragma once

#include <cstdint>
#include <string>

namespace zd {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The board's elements that take one text colour of the scheme each.
enum class SchemeGroup {
  CategoryLabels,    // c1: the twenty categories
  Deselect,          // c2
  Info,              // c3: the message line
  Total,             // c13
  TableWords,        // c4: "Local" and "Global", and the fill and border of their markers
  GlobalDate,        // c5
  Subtotal,          // c6: the bonus line
  RollsLeft,         // c8
  RollsLeftCaption,  // c9
  TableRows,         // c11: the forty high-score lines
  BonusTag,          // c12
  YatzyTag,          // c14
};

// The board as a colour scheme changes it.
class SchemeView {
 public:
  virtual ~SchemeView() = default;
  virtual void setTextColour(SchemeGroup group, Rgb colour) = 0;
  virtual void setRollButtonColour(Rgb colour) = 0;
  // The set of the held dice; the held dice are redrawn at once. False, with
  // nothing changed, when no set has that name.
  virtual bool setDiceColourSet(const std::string& set) = 0;
};

enum class PictureLoad { Shown, Missing, Unreadable };

// The picture behind the board.
class PictureView {
 public:
  virtual ~PictureView() = default;
  // Reads the picture file (bitmap, JPEG, GIF or PNG) and shows it from the
  // top left, at its own size or stretched over the picture area. Anything
  // but Shown leaves the picture that was shown.
  virtual PictureLoad showBackgroundPicture(const std::string& path, bool stretched) = 0;
};

enum class AppearanceItem { RandomBackground, Stretch };

class AppearanceMenu {
 public:
  virtual ~AppearanceMenu() = default;
  virtual bool isChecked(AppearanceItem item) const = 0;
  virtual void setChecked(AppearanceItem item, bool checked) = 0;
  virtual void setEnabled(AppearanceItem item, bool enabled) = 0;
};

// What a long job asks of the window.
class BusyWindow {
 public:
  virtual ~BusyWindow() = default;
  // The hourglass pointer while busy.
  virtual void setBusy(bool busy) = 0;
  // Handles the window's pending events, except the player's input, which
  // must not start a command in the middle of the job.
  virtual void letEventsThrough() = 0;
};

// The hourglass for a scope, taken away however the scope ends.
class BusyScope {
 public:
  explicit BusyScope(BusyWindow& window) : window_(window) { window_.setBusy(true); }
  ~BusyScope() { window_.setBusy(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  BusyWindow& window_;
};

}  // namespace zd
