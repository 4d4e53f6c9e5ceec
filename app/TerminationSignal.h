#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace zd {

// SIGTERM, the way a desktop session closes its programs, ends the program as
// a Yes to the quit warning would: at once and without the clean-up. The
// signal only writes to a pipe; the event loop does the rest between two
// handlers, so no settings file is ever left half-written.
class TerminationSignal : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignal(std::function<void()> quit, QObject* parent = nullptr);
  ~TerminationSignal() override;

  // A box open before the main loop runs (a start-up error) takes the quit
  // with it; the caller must then not start the main loop at all.
  bool requested() const { return requested_; }

 private:
  std::function<void()> quit_;
  bool requested_ = false;
  int fds_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zd
