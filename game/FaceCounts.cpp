#include "game/FaceCounts.h"

namespace zd {

FaceCounts::FaceCounts(const Faces& faces) {
  // A face outside 1..6 (a die not rolled yet) counts for no face.
  for (int face : faces) {
    const auto slot = static_cast<unsigned>(face - 1);
    if (slot < 6U) ++counts_[slot];
  }
}

}  // namespace zd
