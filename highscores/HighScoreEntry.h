#pragma once

#include <string>

namespace zd {

// One row of the local top ten. The name is stored whole as typed (its bytes
// as the store holds them); check "0" marks a row that cannot be sent.
struct HighScoreEntry {
  std::string name;
  long long points = 0;
  std::string check;
  bool operator==(const HighScoreEntry&) const = default;
};

}  // namespace zd
