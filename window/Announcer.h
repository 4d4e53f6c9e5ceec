#pragma once

#include <QString>
#include <array>

class QWidget;

namespace zd {

// Says to assistive technology, in a few words, what changed on the board
// without a move of the focus: the faces of a roll, a booking, the hint.
// The words go out as a notification, which a screen reader speaks after
// what it is saying, never cutting it off. Nothing of it is seen, and
// nothing is sent while no assistive technology listens.
class Announcer {
 public:
  explicit Announcer(QWidget& board);
  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;

  void announce(const QString& words);

 private:
  class Notice;
  // Taken in turn: a screen reader reads a notification's words some time
  // after it was shown, by when the next announcement may have come.
  std::array<Notice*, 4> notices_{};
  std::size_t next_ = 0;
};

}  // namespace zd
