#pragma once

#include <array>
#include <cstdint>

namespace zd {

// The six faces of a throw, in die order, each 1..6.
using Faces = std::array<int, 6>;

// How many dice show each face: count(f) for f in 1..6; the counts add up to
// 6. They are held as one word of 3-bit counts, face 1 lowest, so counting a
// throw touches no memory and the score table finds its row from the word.
class FaceCounts {
 public:
  FaceCounts() = default;
  explicit FaceCounts(const Faces& faces) {
    for (int face : faces) add(face);
  }

  // A face outside 1..6 (a die not rolled yet) counts for no face.
  void add(int face) {
    const auto slot = static_cast<unsigned>(face - 1);
    if (slot < 6U) packed_ += 1U << (3U * slot);
  }
  int count(int face) const {
    return static_cast<int>((packed_ >> (3U * static_cast<unsigned>(face - 1))) & 7U);
  }
  std::uint32_t packed() const { return packed_; }

 private:
  std::uint32_t packed_ = 0;
};

}  // namespace zd
