#pragma once

#include <array>

namespace zd {

// The six faces of a throw, in die order, each 1..6.
using Faces = std::array<int, 6>;

// How many dice show each face: count(f) for f in 1..6; the counts add up to 6.
class FaceCounts {
 public:
  explicit FaceCounts(const Faces& faces);
  int count(int face) const { return counts_[static_cast<std::size_t>(face - 1)]; }

 private:
  std::array<unsigned char, 6> counts_{};
};

}  // namespace zd
