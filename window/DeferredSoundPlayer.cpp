/*
 * Puts off making the real sound player until a module is loaded, then hands playback on to it.
 * loadSoon loads the module on a thread and queues load() back to the thread of loaded_. load()
 * joins the loader, resolves the factory and keeps what it makes; both playback calls pass through
 * it, so an early sound waits for the loader.
 */
#include "window/DeferredSoundPlayer.h"

#include <QCoreApplication>

#include "common/PhaseTrace.h"
#include "window/SoundModule.h"

namespace zd {

DeferredSoundPlayer::DeferredSoundPlayer(QString modulePath,
                                         std::span<const std::string_view> fileNames)
    : library_(std::move(modulePath)), fileNames_(fileNames.begin(), fileNames.end()) {}

// The player's code lives in the module, which stays loaded for the process.
DeferredSoundPlayer::~DeferredSoundPlayer() {
  // A std::thread destroyed while still joinable ends the program.
  if (loader_.joinable()) loader_.join();
}

QString DeferredSoundPlayer::modulePathBesideProgram() {
  return QCoreApplication::applicationDirPath() + u'/' + QLatin1String(kSoundModuleFile);
}

void DeferredSoundPlayer::loadSoon() {
  if (tried_ || loader_.joinable()) return;
  loader_ = std::thread([this] {
    library_.load();
    QMetaObject::invokeMethod(&loaded_, [this] { load(); }, Qt::QueuedConnection);
  });
}

bool DeferredSoundPlayer::load() {
  // Joined before library_ is used, so two threads never work on it together.
  if (loader_.joinable()) loader_.join();
  if (!tried_) {
    // Set before the outcome is known: a failed load is not tried again.
    tried_ = true;
    const auto create =
        reinterpret_cast<CreateSoundPlayerFunction>(library_.resolve(kCreateSoundPlayerSymbol));
    if (create != nullptr) player_.reset(create(fileNames_.data(), fileNames_.size()));
    tracePhase(player_ ? "sound player made" : "no sound module");
  }
  return player_ != nullptr;
}

void DeferredSoundPlayer::playAsync(const std::string& fileName) {
  if (!load()) return;
  player_->playAsync(fileName);
  if (phaseTraceOn()) tracePhase("sound playing: " + fileName);
}

void DeferredSoundPlayer::playToEnd(const std::string& fileName) {
  if (!load()) return;
  if (phaseTraceOn()) tracePhase("sound playing to its end: " + fileName);
  player_->playToEnd(fileName);
}

}  // namespace zd
