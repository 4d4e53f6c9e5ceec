#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <span>
#include <string>
#include <string_view>

#include "window/SoundPlayer.h"

class QSoundEffect;

namespace zd {

// SoundPlayer on Qt Multimedia. Setting up the audio system is slow, so it
// happens in prepare(), which the program calls once the window is on screen
// (or on the first sound, whichever comes first).
class QtSoundPlayer : public QObject, public SoundPlayer {
 public:
  // Sets up the audio output and preloads the given files from the working folder.
  void prepare(std::span<const std::string_view> fileNames);

  void playAsync(const std::string& fileName) override;
  void playToEnd(const std::string& fileName) override;

  // Length of a PCM WAV file in milliseconds, from its header; -1 when the
  // file is missing or not a WAV file.
  static int wavDurationMs(const QString& path);

 private:
  // Null when there is no audio output or the file is missing or broken.
  QSoundEffect* start(const std::string& fileName);
  QSoundEffect* effectFor(const QString& path);

  bool prepared_ = false;
  bool hasOutput_ = false;
  QHash<QString, QSoundEffect*> effects_;
  QSoundEffect* current_ = nullptr;
};

}  // namespace zd
