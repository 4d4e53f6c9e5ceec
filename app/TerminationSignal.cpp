/*
 * Turns SIGTERM into ordinary event-loop work: the handler writes one byte to a socket pair, and a
 * notifier on the reading end then marks the request and calls the quit function. The handler
 * finds the pair through a file-wide descriptor, so one object at a time can serve the signal.
 */
#include "app/TerminationSignal.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace zd {

namespace {

int gTerminationWriteEnd = -1;

void OnTermination(int) {
  const char byte = 1;
  // Nothing to do when the pipe is full: a byte is already waiting.
  [[maybe_unused]] const auto written = ::write(gTerminationWriteEnd, &byte, 1);
}

}  // namespace

TerminationSignal::TerminationSignal(std::function<void()> quit, QObject* parent)
    : QObject(parent), quit_(std::move(quit)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0) return;
  // Set before the handler is installed, so that the handler never starts out with -1.
  gTerminationWriteEnd = fds_[0];
  notifier_ = new QSocketNotifier(fds_[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char byte = 0;
    [[maybe_unused]] const auto read = ::read(fds_[1], &byte, 1);
    requested_ = true;
    quit_();
  });
  struct sigaction action {};
  action.sa_handler = OnTermination;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
}

TerminationSignal::~TerminationSignal() {
  if (notifier_ == nullptr) return;
  ::signal(SIGTERM, SIG_DFL);
  gTerminationWriteEnd = -1;
  ::close(fds_[0]);
  ::close(fds_[1]);
}

}  // namespace zd
