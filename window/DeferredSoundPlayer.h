#pragma once

#include <QLibrary>
#include <QObject>
#include <QString>
#include <memory>
#include <thread>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "window/SoundPlayer.h"

namespace zd {

// The sound player of the audio module, loaded only when the program is on
// screen: loading the audio libraries costs as much as starting the whole
// window. The dynamic loader's work runs on a thread of its own, so the
// window goes on answering meanwhile; the player is then made on the event
// thread. Until then, and for good when the module cannot be loaded, sounds
// are skipped; a sound asked for first loads the module at once.
class DeferredSoundPlayer final : public SoundPlayer {
 public:
  // fileNames are preloaded from the working folder when the module loads.
  DeferredSoundPlayer(QString modulePath, std::span<const std::string_view> fileNames);
  ~DeferredSoundPlayer() override;

  // Starts loading the module in the background.
  void loadSoon();
  // Loads the module once, waiting for a load begun by loadSoon; true when
  // its player is in use.
  bool load();

  void playAsync(const std::string& fileName) override;
  void playToEnd(const std::string& fileName) override;

  // Where the program keeps the module: beside its own file.
  static QString modulePathBesideProgram();

 private:
  QLibrary library_;
  std::vector<std::string_view> fileNames_;
  std::unique_ptr<SoundPlayer> player_;
  bool tried_ = false;
  std::thread loader_;
  // Receives the loader's word that it is done; a word still on its way
  // when the player goes is dropped with it.
  QObject loaded_;
};

}  // namespace zd
