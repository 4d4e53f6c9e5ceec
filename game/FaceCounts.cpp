#include "game/FaceCounts.h"

namespace zd {

FaceCounts::FaceCounts(const Faces& faces) {
  for (int face : faces) {
    if (face >= 1 && face <= 6) ++counts_[static_cast<std::size_t>(face - 1)];
  }
}

}  // namespace zd
