// The audio module: the Qt Multimedia sound player behind one C entry point.
#include "window/SoundModule.h"

#include <QtGlobal>

#include "window/QtSoundPlayer.h"

extern "C" Q_DECL_EXPORT zd::SoundPlayer* zdCreateSoundPlayer(const std::string_view* fileNames,
                                                              std::size_t count) {
  auto* player = new zd::QtSoundPlayer;
  player->prepare({fileNames, count});
  return player;
}

// The type must match what the program resolves.
static_assert(std::is_same_v<decltype(&zdCreateSoundPlayer), zd::CreateSoundPlayerFunction>);
