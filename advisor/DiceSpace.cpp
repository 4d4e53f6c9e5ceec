/*
 * Numbers the multisets of six dice and of zero to five dice, and tabulates how they lead to each
 * other, what they score and how likely they are. The constructor does this on the first call of
 * instance(); afterwards the tables are only read. Its steps build on one another: first the
 * multisets, then the key tables that find their indices, then the links and keep lists that look
 * indices up.
 */
#include "advisor/DiceSpace.h"

#include "game/Categories.h"

namespace zd::advisor {
namespace {

constexpr int kKeySpace = 7 * 7 * 7 * 7 * 7 * 7;  // each count 0..6

// Every multiset of exactly `size` dice, in a fixed order.
void enumerate(int size, int face, Counts& counts, std::vector<Counts>& out) {
  if (face == 6) {
    if (size == 0) out.push_back(counts);
    return;
  }
  // Gives this face n dice and leaves the rest to the higher faces. Six dice give 462 multisets;
  // sizes 0 to 5 give 1 + 6 + 21 + 56 + 126 + 252 = 462.
  for (int n = size; n >= 0; --n) {
    counts[static_cast<std::size_t>(face)] = n;
    enumerate(size - n, face + 1, counts, out);
  }
  counts[static_cast<std::size_t>(face)] = 0;
}

Faces facesOf(const Counts& counts) {
  Faces faces{};
  std::size_t die = 0;
  for (int face = 1; face <= 6; ++face) {
    for (int n = 0; n < counts[static_cast<std::size_t>(face - 1)]; ++n) faces[die++] = face;
  }
  return faces;
}

double factorial(int n) { return n <= 1 ? 1.0 : n * factorial(n - 1); }

}  // namespace

Counts countsOf(const Faces& faces) {
  Counts counts{};
  for (int face : faces) {
    if (face >= 1 && face <= 6) ++counts[static_cast<std::size_t>(face - 1)];
  }
  return counts;
}

int diceIn(const Counts& counts) {
  int n = 0;
  for (int c : counts) n += c;
  return n;
}

const DiceSpace& DiceSpace::instance() {
  static const DiceSpace space;
  return space;
}

// Reads the counts as base-7 digits, face 1 first, so counts of 0..6 never collide: three 4s alone
// give 3 * 49 = 147.
int DiceSpace::key(const Counts& counts) {
  int k = 0;
  for (int c : counts) k = k * 7 + c;
  return k;
}

// Gives -1 when the counts do not add up to six dice, as keepIndex() does for a full throw.
int DiceSpace::throwIndex(const Counts& counts) const { return throwByKey_[idx(key(counts))]; }
int DiceSpace::keepIndex(const Counts& counts) const { return keepByKey_[idx(key(counts))]; }

std::span<const std::int16_t> DiceSpace::keepsOf(int throwIndex) const {
  const auto begin = static_cast<std::size_t>(keepsOfThrowStart_[idx(throwIndex)]);
  const auto end = static_cast<std::size_t>(keepsOfThrowStart_[idx(throwIndex) + 1]);
  return std::span<const std::int16_t>(keepsOfThrow_).subspan(begin, end - begin);
}

DiceSpace::DiceSpace() : throwByKey_(kKeySpace, -1), keepByKey_(kKeySpace, -1) {
  Counts scratch{};
  enumerate(6, 0, scratch, throws_);
  for (int size = 0; size <= 5; ++size) {
    const std::size_t before = keeps_.size();
    enumerate(size, 0, scratch, keeps_);
    keepSize_.insert(keepSize_.end(), keeps_.size() - before, size);
  }
  for (std::size_t i = 0; i < throws_.size(); ++i) {
    throwByKey_[idx(key(throws_[i]))] = static_cast<std::int16_t>(i);
  }
  for (std::size_t i = 0; i < keeps_.size(); ++i) {
    keepByKey_[idx(key(keeps_[i]))] = static_cast<std::int16_t>(i);
  }

  const auto less = [this](Counts counts, std::size_t f) {
    if (counts[f] == 0) return -1;
    --counts[f];
    return keepIndex(counts);
  };
  for (std::size_t k = 0; k < keeps_.size(); ++k) {
    for (std::size_t f = 0; f < 6; ++f) {
      Counts grown = keeps_[k];
      ++grown[f];
      child_.push_back(keepSize_[k] == 5 ? throwIndex(grown) : keepIndex(grown));
      keepLess_.push_back(less(keeps_[k], f));
    }
  }
  for (const Counts& t : throws_) {
    for (std::size_t f = 0; f < 6; ++f) throwLess_.push_back(less(t, f));
  }

  for (const Counts& t : throws_) {
    keepsOfThrowStart_.push_back(static_cast<int>(keepsOfThrow_.size()));
    // Odometer over every sub-multiset; the throw itself is no keep.
    Counts sub{};
    // Each step resets the faces that are at their limit and raises the next one. Four 1s and two
    // 2s run through 5 * 3 = 15 combinations, 14 of them keeps.
    while (true) {
      if (sub != t) keepsOfThrow_.push_back(static_cast<std::int16_t>(keepIndex(sub)));
      std::size_t f = 0;
      while (f < 6 && sub[f] == t[f]) sub[f++] = 0;
      if (f == 6) break;
      ++sub[f];
    }

    const Faces faces = facesOf(t);
    const FaceCounts faceCounts(faces);
    for (const CategoryInfo& info : allCategories()) points_.push_back(info.rule(faceCounts));
    bool same = false;
    // The orderings of the throw, out of 6^6 = 46656: four 1s and two 2s give 720 / 24 / 2 = 15.
    double arrangements = factorial(6);
    for (int c : t) {
      same = same || c == 6;
      arrangements /= factorial(c);
    }
    allSame_.push_back(same);
    probability_.push_back(arrangements / 46656.0);
  }
  // Closes the last throw's range, since keepsOf() reads the start of the entry after it.
  keepsOfThrowStart_.push_back(static_cast<int>(keepsOfThrow_.size()));
}

}  // namespace zd::advisor
