#pragma once

#include <QObject>

namespace zd {

// Counts the program's modal boxes while they are open. A box runs an event
// loop of its own in which timers still fire; whatever must not run behind a
// box (the automatic roll) waits until the last one has closed.
class OpenBoxes : public QObject {
  Q_OBJECT

 public:
  bool any() const { return open_ > 0; }

  // Marks one box open for its lifetime.
  class Scope {
   public:
    explicit Scope(OpenBoxes& boxes) : boxes_(boxes) { ++boxes_.open_; }
    ~Scope() {
      if (--boxes_.open_ == 0) emit boxes_.allClosed();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    OpenBoxes& boxes_;
  };

 signals:
  void allClosed();

 private:
  int open_ = 0;
};

}  // namespace zd
