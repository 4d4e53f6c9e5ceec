#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <string>

#include "common/FileDescriptor.h"

class QSocketNotifier;

namespace zd {

// One running copy per player folder: two copies would each write their own
// top ten over the other's, and one's exit clean-up would delete the unpacked
// backgrounds the other still shows. The first copy holds a lock (flock, which
// the system lets go when the copy ends, however it ends) on a file in the
// folder itself, and listens on a local socket in the user's runtime folder;
// a later start on the same folder asks that copy to come forward, or to show
// its statistics too, and ends, even when it cannot reach the socket.
class OneCopyPerFolder : public QObject {
  Q_OBJECT

 public:
  // What a later start asks of the running copy, as one byte.
  enum class Request : char {
    ComeForward = 'f',
    ShowStatistics = 's',  // and come forward
  };

  enum class Outcome {
    First,        // this copy runs the folder
    Forwarded,    // the running copy was asked to come forward
    NoAnswer,     // a copy holds the folder but does not answer
    Unreachable,  // a copy holds the folder; its socket is not where this copy looks
  };

  // Takes the folder's lock or asks its holder to come forward; waits a few
  // seconds at most for a copy that is ending or not yet listening.
  explicit OneCopyPerFolder(const std::filesystem::path& folder, Request request = Request::ComeForward);
  ~OneCopyPerFolder() override;

  Outcome outcome() const { return outcome_; }

  // Called on the event thread when a later start asks this copy to come forward.
  void onLaterStart(std::function<void(Request)> comeForward) { comeForward_ = std::move(comeForward); }

 private:
  bool takeLock();
  void listen();
  void answer();

  std::string lockPath_;
  std::string socketPath_;
  Outcome outcome_ = Outcome::First;
  FileDescriptor lock_;
  FileDescriptor listening_;
  QSocketNotifier* notifier_ = nullptr;
  std::function<void(Request)> comeForward_;
};

}  // namespace zd
