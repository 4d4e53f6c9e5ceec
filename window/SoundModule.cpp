// The sound module: the player on libpulse and libsndfile behind one C entry point.
#include "window/SoundModule.h"

#include <QtGlobal>

#include "window/PulseSoundPlayer.h"

extern "C" Q_DECL_EXPORT zd::SoundPlayer* zdCreateSoundPlayer(const std::string_view* fileNames,
                                                              std::size_t count) {
  return new zd::PulseSoundPlayer({fileNames, count});
}

// The type must match what the program resolves.
static_assert(std::is_same_v<decltype(&zdCreateSoundPlayer), zd::CreateSoundPlayerFunction>);
