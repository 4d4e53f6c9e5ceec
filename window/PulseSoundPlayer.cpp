#include "window/PulseSoundPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace zd {
namespace {

// How long a synchronous play may outlast its clip: the bound that keeps a
// stuck server from holding the game, never the normal way a wait ends.
constexpr std::int64_t kWaitMarginMs = 500;

}  // namespace

PulseSoundPlayer::PulseSoundPlayer(std::span<const std::string_view> fileNames) {
  const QDir folder = QDir::current();
  for (const std::string_view name : fileNames) {
    const QString path = folder.absoluteFilePath(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    paths_.emplace(name, QFile::encodeName(path).toStdString());
  }
  if (paths_.empty()) return;
  client_.emplace(QCoreApplication::applicationName().toStdString(), [this](std::uint64_t play) {
    QMetaObject::invokeMethod(this, [this, play] { ended(play); }, Qt::QueuedConnection);
  });
}

PulseSoundPlayer::~PulseSoundPlayer() = default;

std::optional<WavClip> PulseSoundPlayer::clipOf(const std::string& fileName) const {
  const auto found = paths_.find(fileName);
  if (found == paths_.end()) return std::nullopt;
  return WavClip::readFile(found->second);
}

void PulseSoundPlayer::ended(std::uint64_t play) {
  ended_ = std::max(ended_, play);
  if (waiting_ != nullptr && ended_ >= waitingFor_) waiting_->quit();
}

void PulseSoundPlayer::playAsync(const std::string& fileName) {
  // A file that cannot be played leaves the sound that is playing alone.
  if (std::optional<WavClip> clip = clipOf(fileName)) client_->play(std::move(*clip));
}

void PulseSoundPlayer::playToEnd(const std::string& fileName) {
  std::optional<WavClip> clip = clipOf(fileName);
  if (!clip) return;
  const std::int64_t durationMs = clip->durationMs();
  const std::uint64_t play = client_->play(std::move(*clip));
  QEventLoop loop;
  QTimer guard;
  guard.setSingleShot(true);
  connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  guard.start(
      static_cast<int>(std::min<std::int64_t>(durationMs + kWaitMarginMs, INT_MAX)));
  QEventLoop* const outer = std::exchange(waiting_, &loop);
  const std::uint64_t outerPlay = std::exchange(waitingFor_, play);
  // No click may start another roll while the bonus plays.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  waiting_ = outer;
  waitingFor_ = outerPlay;
  // A play begun inside this wait ended the outer one's too.
  if (outer != nullptr && ended_ >= outerPlay) outer->quit();
}

}  // namespace zd
