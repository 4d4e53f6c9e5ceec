#include "game/ScoreTable.h"

#include <array>
#include <cstdint>

#include "game/Categories.h"

namespace zd::score_table {
namespace {

constexpr int kFaces = 6;
constexpr int kDice = 6;

// ways[k][r]: the number of ways to share r dice among k faces.
constexpr auto kWays = [] {
  std::array<std::array<int, kDice + 1>, kFaces + 1> ways{};
  for (int r = 0; r <= kDice; ++r) ways[1][static_cast<std::size_t>(r)] = 1;
  for (int k = 2; k <= kFaces; ++k) {
    for (int r = 0; r <= kDice; ++r) {
      int sum = 0;
      for (int v = 0; v <= r; ++v)
        sum += ways[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(r - v)];
      ways[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)] = sum;
    }
  }
  return ways;
}();

// kSkipped[skipAt(f, r, c)]: how many throws come before those in which
// face f shows c dice, when r dice are left for faces f..6. Throws are
// numbered by the count of face 1, then face 2, ...; a throw's index is the
// sum over its faces 1 to 5 (face 6 takes what is left).
constexpr int skipAt(int face, int left, int count) {
  return ((face - 1) * (kDice + 1) + left) * (kDice + 1) + count;
}
constexpr auto kSkipped = [] {
  std::array<std::uint16_t, (kFaces - 1) * (kDice + 1) * (kDice + 1)> skipped{};
  for (int f = 1; f < kFaces; ++f) {
    for (int r = 0; r <= kDice; ++r) {
      int before = 0;
      for (int c = 0; c <= r; ++c) {
        skipped[static_cast<std::size_t>(skipAt(f, r, c))] = static_cast<std::uint16_t>(before);
        before += kWays[static_cast<std::size_t>(kFaces - f)][static_cast<std::size_t>(r - c)];
      }
    }
  }
  return skipped;
}();
static_assert(kWays[kFaces][kDice] == kThrowCount);

// The throw's index split at face 3: the part of faces 1..3 depends on their
// counts alone, and so does the part of faces 4 and 5, because the dice left
// for face 4 are those of faces 4..6. Each half is looked up by its three
// 3-bit counts in the packed word of FaceCounts.
constexpr int kHalfBits = 9;
constexpr std::uint32_t kHalfMask = (1U << kHalfBits) - 1;
using HalfTable = std::array<std::uint16_t, std::size_t{1} << kHalfBits>;

constexpr int skipped(int face, int left, int count) {
  return kSkipped[static_cast<std::size_t>(skipAt(face, left, count))];
}

constexpr HalfTable halfTable(bool low) {
  HalfTable half{};
  for (int a = 0; a <= kDice; ++a) {
    for (int b = 0; a + b <= kDice; ++b) {
      for (int c = 0; a + b + c <= kDice; ++c) {
        const int part = low ? skipped(1, kDice, a) + skipped(2, kDice - a, b) +
                                   skipped(3, kDice - a - b, c)
                             : skipped(4, a + b + c, a) + skipped(5, b + c, b);
        half[static_cast<std::size_t>(a | b << 3 | c << 6)] = static_cast<std::uint16_t>(part);
      }
    }
  }
  return half;
}
constexpr HalfTable kLowHalf = halfTable(true);
constexpr HalfTable kHighHalf = halfTable(false);

}  // namespace

int throwIndex(const FaceCounts& counts) {
  const std::uint32_t packed = counts.packed();
  return kLowHalf[packed & kHalfMask] + kHighHalf[(packed >> kHalfBits) & kHalfMask];
}

void forEveryThrow(const std::function<void(int, const FaceCounts&)>& visit) {
  // Every throw once, as faces in rising order.
  Faces faces{1, 1, 1, 1, 1, 1};
  while (true) {
    const FaceCounts counts(faces);
    visit(throwIndex(counts), counts);
    int d = kDice - 1;
    while (d >= 0 && faces[static_cast<std::size_t>(d)] == kFaces) --d;
    if (d < 0) break;
    const int next = faces[static_cast<std::size_t>(d)] + 1;
    for (int k = d; k < kDice; ++k) faces[static_cast<std::size_t>(k)] = next;
  }
}

namespace {

using Table = std::array<std::array<std::uint8_t, kCategoryCount>, kThrowCount>;

Table buildTable() {
  Table table{};
  forEveryThrow([&table](int index, const FaceCounts& counts) {
    for (const CategoryInfo& info : allCategories()) {
      table[static_cast<std::size_t>(index)][static_cast<std::size_t>(toNumber(info.id) - 1)] =
          static_cast<std::uint8_t>(info.rule(counts));
    }
  });
  return table;
}

}  // namespace

ThrowScores scoresAt(int throwIndex) {
  static const Table table = buildTable();
  return ThrowScores(table[static_cast<std::size_t>(throwIndex)].data());
}

}  // namespace zd::score_table
