#pragma once

#include <cstddef>
#include <string_view>

#include "window/SoundPlayer.h"

namespace zd {

// The sound module's one entry point: a new player of the given files of
// the working folder. The caller owns it.
using CreateSoundPlayerFunction = SoundPlayer* (*)(const std::string_view* fileNames,
                                                   std::size_t count);
inline constexpr const char* kCreateSoundPlayerSymbol = "zdCreateSoundPlayer";
inline constexpr const char* kSoundModuleFile = "zorvane-dice-sound.so";

}  // namespace zd
