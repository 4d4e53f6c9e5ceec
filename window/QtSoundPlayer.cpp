#include "window/QtSoundPlayer.h"

#include <QAudioDevice>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <climits>

namespace zd {
namespace {

// How long a synchronous play may outlast the clip: the sink reports the end
// late and sometimes never, so the wait is bounded by the clip itself.
constexpr int kWaitMarginMs = 300;

QString inWorkingFolder(const std::string& fileName) {
  return QDir::current().absoluteFilePath(QString::fromStdString(fileName));
}

}  // namespace

int QtSoundPlayer::wavDurationMs(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray riff = file.read(12);
  if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") return -1;
  quint32 byteRate = 0;
  for (;;) {
    const QByteArray header = file.read(8);
    if (header.size() != 8) return -1;
    // Sizes come from the file and may be broken: nothing is read or waited
    // for beyond what the file holds.
    const qint64 size = qFromLittleEndian<quint32>(header.constData() + 4);
    const qint64 next = file.pos() + size + size % 2;
    if (header.startsWith("fmt ")) {
      const QByteArray fmt = file.read(16);
      if (fmt.size() < 16 || size < 16) return -1;
      byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
    } else if (header.startsWith("data")) {
      if (byteRate == 0) return -1;
      const qint64 held = std::min(size, file.size() - file.pos());
      return static_cast<int>(std::min<qint64>(held * 1000 / byteRate, INT_MAX));
    }
    if (!file.seek(next)) return -1;
  }
}

void QtSoundPlayer::prepare(std::span<const std::string_view> fileNames) {
  if (prepared_) return;
  prepared_ = true;
  // Without an output device Qt reports every sound as playing for ever.
  hasOutput_ = !QMediaDevices::defaultAudioOutput().isNull();
  if (!hasOutput_) return;
  for (const auto name : fileNames) effectFor(inWorkingFolder(std::string(name)));
}

QSoundEffect* QtSoundPlayer::effectFor(const QString& path) {
  if (const auto found = effects_.constFind(path); found != effects_.cend()) return *found;
  if (wavDurationMs(path) < 0) return nullptr;
  auto* effect = new QSoundEffect(this);
  effect->setSource(QUrl::fromLocalFile(path));
  effects_.insert(path, effect);
  return effect;
}

QSoundEffect* QtSoundPlayer::start(const std::string& fileName) {
  if (!prepared_) prepare({});
  if (!hasOutput_) return nullptr;
  // A file that cannot be played leaves the sound that is playing alone.
  QSoundEffect* effect = effectFor(inWorkingFolder(fileName));
  if (effect == nullptr || effect->status() == QSoundEffect::Error) return nullptr;
  if (current_ != nullptr) current_->stop();
  effect->play();
  current_ = effect;
  return effect;
}

void QtSoundPlayer::playAsync(const std::string& fileName) { start(fileName); }

void QtSoundPlayer::playToEnd(const std::string& fileName) {
  QSoundEffect* effect = start(fileName);
  if (effect == nullptr) return;
  QEventLoop loop;
  QTimer guard;
  guard.setSingleShot(true);
  connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  connect(effect, &QSoundEffect::playingChanged, &loop, [&] {
    if (!effect->isPlaying()) loop.quit();
  });
  connect(effect, &QSoundEffect::statusChanged, &loop, [&] {
    if (effect->status() == QSoundEffect::Error) loop.quit();
  });
  guard.start(wavDurationMs(effect->source().toLocalFile()) + kWaitMarginMs);
  // No click may start another roll while the bonus plays.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace zd
