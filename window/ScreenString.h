#pragma once

#include <QString>
#include <string_view>

#include "common/ScreenText.h"

namespace zd {

// Text from the settings files, the game or a box as the screen shows it:
// UTF-8, or Windows-1252 where the bytes are not UTF-8 (a file from an older
// installation).
inline QString screenString(std::string_view stored) {
  const std::string text = toScreenText(stored);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace zd
