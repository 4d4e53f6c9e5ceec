#pragma once

#include <QLibrary>
#include <QObject>
#include <QString>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "window/SoundPlayer.h"

namespace zd {

// The sound player of the sound module, loaded only once the program is on
// screen: libpulse and libsndfile bring some thirty libraries, which would
// cost start-up more than the whole window. The dynamic loader's work runs
// on a thread of its own (loadSoon, at the player's first press of a button
// or key), so the window goes on answering meanwhile; the player is then
// made on the event thread, and finds the sound files in the working folder
// as it is then. A sound asked for before that loads the module at once;
// when the module cannot be loaded, every sound is skipped.
class DeferredSoundPlayer final : public SoundPlayer {
 public:
  DeferredSoundPlayer(QString modulePath, std::span<const std::string_view> fileNames);
  ~DeferredSoundPlayer() override;
  DeferredSoundPlayer(const DeferredSoundPlayer&) = delete;
  DeferredSoundPlayer& operator=(const DeferredSoundPlayer&) = delete;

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
