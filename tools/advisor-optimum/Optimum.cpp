/*
 * Computes the expected final total of optimal play, and the chance of the bonus, in two ways that
 * can be compared. solveExactly goes layer by layer from no open category to all of them: Layout
 * gives every reachable scorecard and bank a place in a flat array, and each worker's TurnSearch
 * reads the finished layer with one category fewer while it fills places in the current one. Only
 * the last finished layer is kept, and it can be saved as a checkpoint to resume from.
 * solveByBruteForce uses neither layout nor layers and recurses from the first turn, remembering
 * results in maps.
 */
#include "tools/advisor-optimum/Optimum.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "advisor/DiceSpace.h"
#include "advisor/SearchSteps.h"
#include "game/Categories.h"

namespace zd::optimum {
namespace {

using advisor::bitOf;
using advisor::Counts;
using advisor::CategoryMask;
using advisor::DiceSpace;
using advisor::kUpperCategories;

using Outlook = advisor::PointsAndBonus;

// The points are those still to come, without what is already booked, and the bonus is the chance
// that the game ends with it won. Checkpoints hold arrays of this as raw bytes, so a change here
// changes the file format.
struct Stored {
  float points;
  float bonus;
};

// After `booked` bookings a turn starts with at most two rolls banked from each.
int banksAfter(int booked) { return 2 * booked + 1; }

// Where each scorecard's values lie. A scorecard with an upper category open
// keeps one slot per upper sum its booked upper categories can have made
// (capped at 84); one without keeps two, the bonus won or not.
class Layout {
 public:
  explicit Layout(const GameShape& shape) : shape_(shape), count_(std::popcount(shape.categories)) {
    for (unsigned closed = 0; closed < 64; ++closed) {
      // Marks the capped sums these closed faces can have made. With 60 points before and only the
      // sixes closed, they are 60, 66, 72, 78 and 84, which get the slots 0 to 4.
      std::array<bool, kBonusThreshold + 1> can{};
      can[static_cast<std::size_t>(std::min(shape.upperBefore, kBonusThreshold))] = true;
      for (int face = 1; face <= 6; ++face) {
        if ((closed & (1u << (face - 1))) == 0) continue;
        std::array<bool, kBonusThreshold + 1> next{};
        for (int s = 0; s <= kBonusThreshold; ++s) {
          if (!can[static_cast<std::size_t>(s)]) continue;
          for (int n = 0; n <= 6; ++n) next[static_cast<std::size_t>(std::min(s + n * face, kBonusThreshold))] = true;
        }
        can = next;
      }
      auto& rank = rank_[closed];
      // A sum that stays at -1 cannot occur, and at() throws when asked for it.
      rank.fill(-1);
      for (int s = 0; s <= kBonusThreshold; ++s) {
        if (!can[static_cast<std::size_t>(s)]) continue;
        rank[static_cast<std::size_t>(s)] = static_cast<int>(sums_[closed].size());
        sums_[closed].push_back(s);
      }
    }
    indexOf_.assign(std::size_t{1} << kCategoryCount, -1);
    layers_.resize(static_cast<std::size_t>(count_ + 1));
    // Subtracting one and masking visits every subset of the categories in falling order: 101,
    // 100, 001, 000 for the mask 101. The test for zero stands inside the loop because the empty
    // set needs its place too.
    for (CategoryMask open = shape.categories;; open = (open - 1) & shape.categories) {
      layers_[static_cast<std::size_t>(std::popcount(open))].masks.push_back(open);
      if (open == 0) break;
    }
    for (std::size_t m = 0; m < layers_.size(); ++m) {
      // Smallest open set first, so that a layer reads the one below in order.
      Layer& layer = layers_[m];
      std::reverse(layer.masks.begin(), layer.masks.end());
      for (std::size_t i = 0; i < layer.masks.size(); ++i) indexOf_[layer.masks[i]] = static_cast<std::int32_t>(i);
      // Layer m has m categories open, so the other count_ - m are booked: with twenty categories,
      // layer 20 has one bank and layer 0 has 41.
      layer.banks = banksAfter(count_ - static_cast<int>(m));
      std::size_t at = 0;
      for (CategoryMask open : layer.masks) {
        layer.offset.push_back(at);
        // A scorecard's values lie together, slot after slot, with the bank running fastest.
        at += static_cast<std::size_t>(slots(open)) * static_cast<std::size_t>(layer.banks);
      }
      layer.size = at;
    }
  }

  struct Layer {
    std::vector<CategoryMask> masks;
    std::vector<std::size_t> offset;
    std::size_t size = 0;
    int banks = 0;
  };

  int count() const { return count_; }
  const Layer& layer(int open) const { return layers_[static_cast<std::size_t>(open)]; }
  // Upper categories that are not part of this game do not count as closed. The result indexes the
  // tables of 64, so the upper categories must be the lowest six bits.
  unsigned closedUpper(CategoryMask open) const { return shape_.categories & kUpperCategories & ~open; }
  int slots(CategoryMask open) const {
    return (open & kUpperCategories) != 0 ? static_cast<int>(sums_[closedUpper(open)].size()) : 2;
  }
  // The upper sum a slot stands for.
  int sumOf(CategoryMask open, int slot) const {
    // With no upper category open the exact sum can no longer matter, so 0 stands for every sum
    // that missed the bonus.
    if ((open & kUpperCategories) == 0) return slot == 0 ? 0 : kBonusThreshold;
    return sums_[closedUpper(open)][static_cast<std::size_t>(slot)];
  }
  // The place of one value in its layer's array. The open set must be a subset of the game's
  // categories, and the sum must be capped already while an upper category is open. With 3 banks,
  // slot 2 and one banked roll lie 2 * 3 + 1 = 7 places after the scorecard's offset.
  std::size_t at(CategoryMask open, int sum, int banked) const {
    const Layer& l = layers_[static_cast<std::size_t>(std::popcount(open))];
    int slot = sum >= kBonusThreshold ? 1 : 0;
    if ((open & kUpperCategories) != 0) slot = rank_[closedUpper(open)][static_cast<std::size_t>(sum)];
    if (slot < 0 || banked < 0 || banked >= l.banks) throw std::logic_error("a scorecard the game cannot reach");
    return l.offset[static_cast<std::size_t>(indexOf_[open])] + static_cast<std::size_t>(slot * l.banks + banked);
  }

 private:
  GameShape shape_;
  int count_;
  // For each set of closed upper faces, sums_ leads from slot to sum and rank_ from sum back to
  // slot; the two must stay inverse to each other.
  std::array<std::vector<int>, 64> sums_;
  std::array<std::array<int, kBonusThreshold + 1>, 64> rank_{};
  std::vector<std::int32_t> indexOf_;
  std::vector<Layer> layers_;
};

// One scorecard's turn, searched once for every bank, from the solved
// scorecards with one category fewer.
class TurnSearch {
 public:
  // Keeps references only: the layout and the lower layer must outlive the search and stay
  // unchanged while it runs.
  TurnSearch(const Layout& layout, const std::vector<Stored>& fewer)
      : layout_(layout), fewer_(fewer), space_(DiceSpace::instance()) {}

  void solve(CategoryMask open, int slot, std::vector<Stored>& out) {
    const int m = std::popcount(open);
    const int banks = layout_.layer(m).banks;
    // The most rolls that can be left after the first throw, which uses one of the turn's own.
    // After one booking there are 3 banks, so 2 + 3 - 1 = 4, which is also the highest bank of the
    // layer below; every r up to levels therefore has a value there.
    const int levels = banks - 1 + kRollsPerTurn - 1;
    const int sum = layout_.sumOf(open, slot);
    // What each open category leaves, by dice of its face and rolls left.
    bookings_.clear();
    advisor::forEachBooking(open, sum, [&](CategoryId id, int n, int reached, double bonus) {
      // A call with n == 0 opens a category's table and the later ones fill the last table, so a
      // category's calls must come together and start at 0.
      if (n == 0) bookings_.push_back({id, std::vector<Outlook>(static_cast<std::size_t>(7 * (levels + 1)))});
      for (int r = 0; r <= levels; ++r) {
        const Stored& next = fewer_[layout_.at(open & ~bitOf(id), reached, r)];
        // Rolls left at the booking become the next turn's bank. A bonus won by this booking
        // counts as points here, while the chance of the bonus is carried on from the next
        // scorecard.
        bookings_.back().after[static_cast<std::size_t>(n * (levels + 1) + r)] = {bonus + next.points, next.bonus};
      }
    });
    const auto book = [&](int t, int r) {
      const Counts& counts = space_.throwCounts(t);
      Outlook best{std::numeric_limits<double>::lowest(), 0};
      for (const Booking& booking : bookings_) {
        const int c = toNumber(booking.id);
        // Only upper categories depend on how many dice show their face; the others have just row
        // 0 filled.
        const int n = isUpperSection(booking.id) ? counts[static_cast<std::size_t>(c - 1)] : 0;
        const Outlook& after = booking.after[static_cast<std::size_t>(n * (levels + 1) + r)];
        const double points = space_.points(t, booking.id) + after.points;
        // Only points are maximised; the bonus chance follows the chosen booking. On a tie the
        // earlier category stays.
        if (points > best.points) best = {points, after.bonus};
      }
      return best;
    };
    // One search covers all numbers of rolls left, so each bank below only reads its start from
    // it.
    turn_.search(space_, levels, book);
    for (int b = 0; b < banks; ++b) {
      const Outlook start = turn_.start(space_, b);
      // Writes only the places of this open set and slot, which is why threads working on
      // different open sets can share the array without a lock.
      out[layout_.at(open, sum, b)] = {static_cast<float>(start.points), static_cast<float>(start.bonus)};
    }
  }

 private:
  struct Booking {
    CategoryId id;
    std::vector<Outlook> after;  // [dice of its face][rolls left]
  };
  const Layout& layout_;
  const std::vector<Stored>& fewer_;
  const DiceSpace& space_;
  // Overwritten by each solve, as is turn_, so two threads must not share a TurnSearch.
  std::vector<Booking> bookings_;
  advisor::WholeTurn<Outlook> turn_;
};

// The head and the values carry no other mark of their format, so this must change whenever
// Stored, the head or the order in Layout does.
constexpr char kMagic[8] = {'Z', 'D', 'O', 'P', 'T', '1', '\n', '\0'};

struct CheckpointHead {
  char magic[8];
  std::uint32_t categories;
  std::int32_t upperBefore;
  std::int32_t open;
  std::uint64_t values;
};

std::filesystem::path checkpointFile(const std::string& folder) { return std::filesystem::path(folder) / "layer.bin"; }

// The last layer a run wrote, if it is of this game: its open count, or -1.
int readCheckpoint(const std::string& folder, const GameShape& shape, const Layout& layout, std::vector<Stored>& values) {
  std::ifstream in(checkpointFile(folder), std::ios::binary);
  CheckpointHead head{};
  if (!in.read(reinterpret_cast<char*>(&head), sizeof head)) return -1;
  // The open count is checked for its range before it picks a layer, and the number of values must
  // be exactly that layer's size. Any mismatch means starting from the beginning.
  if (!std::equal(std::begin(kMagic), std::end(kMagic), head.magic) || head.categories != shape.categories ||
      head.upperBefore != shape.upperBefore || head.open < 0 || head.open > layout.count() ||
      head.values != layout.layer(head.open).size) {
    return -1;
  }
  values.resize(head.values);
  if (!in.read(reinterpret_cast<char*>(values.data()), static_cast<std::streamsize>(values.size() * sizeof(Stored)))) {
    return -1;
  }
  return head.open;
}

// Written beside and renamed over the last one, so that a run cut short
// leaves the previous checkpoint whole.
void writeCheckpoint(const std::string& folder, const GameShape& shape, int open, const std::vector<Stored>& values) {
  const std::filesystem::path file = checkpointFile(folder);
  std::filesystem::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    CheckpointHead head{};
    std::copy(std::begin(kMagic), std::end(kMagic), head.magic);
    head.categories = shape.categories;
    head.upperBefore = shape.upperBefore;
    head.open = open;
    head.values = values.size();
    out.write(reinterpret_cast<const char*>(&head), sizeof head);
    out.write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(values.size() * sizeof(Stored)));
    out.flush();
    // Checked after the flush, so that a failed write throws before the rename can replace the
    // good file. The end of the block then closes the stream.
    if (!out) throw std::runtime_error("cannot write " + part.string());
  }
  std::filesystem::rename(part, file);
}

}  // namespace

Optimum solveExactly(const GameShape& shape, const SolveOptions& options) {
  const Layout layout(shape);
  const auto started = std::chrono::steady_clock::now();
  const auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
  std::vector<Stored> fewer;
  int solved = options.checkpoints.empty() ? -1 : readCheckpoint(options.checkpoints, shape, layout, fewer);
  // A read that failed halfway may have left values behind; the loops below overwrite every place
  // of layer 0.
  if (solved < 0) {
    // No category open: the game is over and each banked roll counts one.
    fewer.resize(layout.layer(0).size);
    for (int slot = 0; slot < 2; ++slot) {
      for (int b = 0; b < layout.layer(0).banks; ++b) {
        fewer[layout.at(0, slot == 0 ? 0 : kBonusThreshold, b)] = {static_cast<float>(b), static_cast<float>(slot)};
      }
    }
    solved = 0;
  }
  for (int m = solved + 1; m <= layout.count(); ++m) {
    const Layout::Layer& layer = layout.layer(m);
    std::vector<Stored> values(layer.size);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < std::max(options.threads, 1u); ++w) {
      workers.emplace_back([&] {
        TurnSearch search(layout, fewer);
        // The atomic counter hands each open set to exactly one worker, and a worker ends when it
        // draws an index past the last.
        for (std::size_t i = next++; i < layer.masks.size(); i = next++) {
          const CategoryMask open = layer.masks[i];
          for (int slot = 0; slot < layout.slots(open); ++slot) search.solve(open, slot, values);
          ++done;
        }
      });
    }
    while (done < layer.masks.size()) {
      if (options.progress) options.progress(m, done, layer.masks.size(), seconds());
      // Progress is reported about every five seconds (100 waits of 50 ms), but the end of the
      // layer is noticed within one wait.
      for (int i = 0; i < 100 && done < layer.masks.size(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The workers use this round's local variables, and their results may be moved only once all
    // of them have ended.
    for (std::thread& worker : workers) worker.join();
    if (options.progress) options.progress(m, done, layer.masks.size(), seconds());
    fewer = std::move(values);
    if (!options.checkpoints.empty()) writeCheckpoint(options.checkpoints, shape, m, fewer);
  }
  const Stored& start = fewer[layout.at(shape.categories, std::min(shape.upperBefore, kBonusThreshold), 0)];
  return {start.points, start.bonus};
}

namespace {

// Expectimax over dice in their order, remembered by the sorted faces.
class BruteForce {
 public:
  explicit BruteForce(const GameShape& shape) : shape_(shape) {}

  Outlook turnStart(CategoryMask open, int sum, int banked) {
    if (open == 0) return {static_cast<double>(banked), sum >= kBonusThreshold ? 1.0 : 0.0};
    const auto key = std::make_tuple(open, sum, banked);
    if (const auto found = starts_.find(key); found != starts_.end()) return found->second;
    // The bank is added to the turn's own rolls. The first throw keeps nothing, so all six dice
    // are rolled.
    const Outlook value = rollOn({}, open, sum, banked + kRollsPerTurn);
    starts_[key] = value;
    return value;
  }

 private:
  using Dice = std::vector<int>;

  // The kept dice and every sequence of faces for the others, then the best move.
  Outlook rollOn(const Dice& kept, CategoryMask open, int sum, int rolls) {
    // The kept dice are picked in order from sorted ones, so equal choices give the same key.
    const auto key = std::make_tuple(kept, open, sum, rolls);
    if (const auto found = keeps_.find(key); found != keeps_.end()) return found->second;
    const int free = 6 - static_cast<int>(kept.size());
    int sequences = 1;
    for (int i = 0; i < free; ++i) sequences *= 6;
    Outlook total;
    for (int code = 0; code < sequences; ++code) {
      Dice dice = kept;
      // The digits of the code in base 6 are the faces: with two free dice, code 8 gives 3 and
      // then 2. All sequences are equally likely, so the plain mean below is the expectation.
      for (int i = 0, rest = code; i < free; ++i, rest /= 6) dice.push_back(rest % 6 + 1);
      std::sort(dice.begin(), dice.end());
      Outlook value = decide(dice, open, sum, rolls - 1);
      // Earned by every throw that shows six equal dice, whatever is done with them afterwards.
      if (dice.front() == dice.back()) value.points += kAllSameAward;
      total += value;
    }
    const Outlook value = total * (1.0 / sequences);
    keeps_[key] = value;
    return value;
  }

  Outlook decide(const Dice& dice, CategoryMask open, int sum, int rolls) {
    Faces faces{};
    std::copy(dice.begin(), dice.end(), faces.begin());
    const FaceCounts counts(faces);
    Outlook best{std::numeric_limits<double>::lowest(), 0};
    for (const CategoryInfo& info : allCategories()) {
      if ((open & bitOf(info.id)) == 0) continue;
      const int points = info.rule(counts);
      const int reached = isUpperSection(info.id) ? std::min(sum + points, kBonusThreshold) : sum;
      // Paid once, by the booking that crosses the threshold: three sixes on a sum of 66 make 84,
      // and later bookings start from there.
      const double bonus = sum < kBonusThreshold && reached >= kBonusThreshold ? kUpperBonus : 0;
      Outlook value = turnStart(open & ~bitOf(info.id), reached, rolls);
      value.points += points + bonus;
      if (value.points > best.points) best = value;
    }
    if (rolls == 0) return best;
    // Every choice of dice to keep, five at most; equal choices are remembered once.
    for (unsigned keep = 0; keep < 63; ++keep) {
      Dice kept;
      for (std::size_t d = 0; d < 6; ++d) {
        if (keep & (1u << d)) kept.push_back(dice[d]);
      }
      const Outlook value = rollOn(kept, open, sum, rolls);
      // On a tie booking now wins over rolling on, which can decide the bonus chance that is
      // reported.
      if (value.points > best.points) best = value;
    }
    return best;
  }

  GameShape shape_;
  std::map<std::tuple<CategoryMask, int, int>, Outlook> starts_;
  std::map<std::tuple<Dice, CategoryMask, int, int>, Outlook> keeps_;
};

}  // namespace

Optimum solveByBruteForce(const GameShape& shape) {
  BruteForce brute(shape);
  const Outlook start = brute.turnStart(shape.categories, std::min(shape.upperBefore, kBonusThreshold), 0);
  return {start.points, start.bonus};
}

}  // namespace zd::optimum
