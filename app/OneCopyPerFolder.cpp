#include "app/OneCopyPerFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "lifecycle/ProgramFolder.h"

namespace zd {

namespace {

// Long enough for a copy that is ending to let go of its lock and for a busy
// machine to schedule the copy that answers.
constexpr int kAnswerWaitMs = 5000;
constexpr int kRetryMs = 50;
// A later start sends its request as soon as it is connected.
constexpr int kRequestWaitMs = 500;

// The folder named by what it is, not by how it was reached: a link to it or
// a path spelt differently names the same folder.
std::optional<std::string> folderIdentity(const std::filesystem::path& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return std::nullopt;
  return std::to_string(status.st_dev) + "-" + std::to_string(status.st_ino);
}

std::optional<sockaddr_un> socketAddress(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

enum class Asked { Answered, NotListening, Silent };

// The running copy answers with one byte once its event loop has shown the
// window; a copy that is ending closes the connection instead.
Asked askToComeForward(const std::string& socketPath, QDeadlineTimer deadline, OneCopyPerFolder::Request request) {
  const std::optional<sockaddr_un> address = socketAddress(socketPath);
  if (!address) return Asked::NotListening;
  const FileDescriptor connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!connection.valid() ||
      ::connect(connection.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
    return Asked::NotListening;
  }
  const char asked = static_cast<char>(request);
  if (::send(connection.get(), &asked, 1, MSG_NOSIGNAL) != 1) return Asked::NotListening;
  pollfd waiting{connection.get(), POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&waiting, 1, static_cast<int>(deadline.remainingTime()));
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return Asked::Silent;
  char byte = 0;
  return ::read(connection.get(), &byte, 1) == 1 ? Asked::Answered : Asked::NotListening;
}

}  // namespace

OneCopyPerFolder::OneCopyPerFolder(const std::filesystem::path& folder, Request request)
    : lockPath_((folder / kRunningCopyLock).string()) {
  // The socket only brings the window forward; without a runtime folder the
  // lock still refuses a second copy.
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  const std::optional<std::string> identity = folderIdentity(folder);
  if (!runtime.isEmpty() && identity) socketPath_ = runtime.toStdString() + "/zorvane-dice-" + *identity + ".socket";
  const QDeadlineTimer deadline(kAnswerWaitMs);
  while (true) {
    if (takeLock()) {
      listen();
      return;
    }
    if (!lock_.valid()) return;  // no lock file: run, a second copy is not refused
    switch (askToComeForward(socketPath_, deadline, request)) {
      case Asked::Answered:
        outcome_ = Outcome::Forwarded;
        return;
      case Asked::Silent:
        outcome_ = Outcome::NoAnswer;
        return;
      case Asked::NotListening:
        break;
    }
    // A copy in another environment holds the folder and listens where this one cannot see.
    if (deadline.hasExpired()) {
      outcome_ = Outcome::Unreachable;
      return;
    }
    QThread::msleep(kRetryMs);
  }
}

OneCopyPerFolder::~OneCopyPerFolder() {
  if (!listening_.valid()) return;
  // Unlinked while the lock is held, so that no later copy's socket goes.
  delete notifier_;
  listening_.reset();
  ::unlink(socketPath_.c_str());
}

bool OneCopyPerFolder::takeLock() {
  if (!lock_.valid()) {
    lock_.reset(::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock_.valid()) {
      std::fprintf(stderr, "zorvane-dice: cannot open %s (%s); a second copy is not refused\n",
                   lockPath_.c_str(), std::strerror(errno));
      return false;
    }
  }
  return ::flock(lock_.get(), LOCK_EX | LOCK_NB) == 0;
}

void OneCopyPerFolder::listen() {
  if (socketPath_.empty()) {
    std::fprintf(stderr, "zorvane-dice: no runtime folder; a second start cannot bring this window forward\n");
    return;
  }
  const std::optional<sockaddr_un> address = socketAddress(socketPath_);
  if (!address) return;
  // A socket left by a copy that was killed; the lock says none listens on it.
  ::unlink(socketPath_.c_str());
  listening_.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!listening_.valid() ||
      ::bind(listening_.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
      ::listen(listening_.get(), 4) != 0) {
    std::fprintf(stderr, "zorvane-dice: cannot listen on %s (%s); a second start cannot bring this window forward\n",
                 socketPath_.c_str(), std::strerror(errno));
    listening_.reset();
    return;
  }
  notifier_ = new QSocketNotifier(listening_.get(), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &OneCopyPerFolder::answer);
}

void OneCopyPerFolder::answer() {
  const FileDescriptor connection(::accept4(listening_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
  if (!connection.valid()) return;
  // The request follows the connection at once; a start that sent none comes forward.
  Request request = Request::ComeForward;
  pollfd waiting{connection.get(), POLLIN, 0};
  char asked = 0;
  if (::poll(&waiting, 1, kRequestWaitMs) == 1 && ::recv(connection.get(), &asked, 1, 0) == 1 &&
      asked == static_cast<char>(Request::ShowStatistics)) {
    request = Request::ShowStatistics;
  }
  if (comeForward_) comeForward_(request);
  const char byte = 1;
  // A fresh connection always takes one byte; a start that gave up has gone.
  [[maybe_unused]] const auto written = ::send(connection.get(), &byte, 1, MSG_NOSIGNAL);
}

}  // namespace zd
