/*
 * Works out by backward induction how many points the upper section yields when played on its own,
 * and how often that play wins the bonus. Programme starts from scorecards with nothing open;
 * solveUpperSection then goes up through the number of open categories and, within it, the passes,
 * so that solveTurn finds the states a booking or pass leads to already filled in. The results are
 * rounded into 16-bit pairs, which bonusChanceIn and upperPointsIn read through the same index.
 */
#include "advisor/UpperSection.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "advisor/DiceSpace.h"
#include "advisor/Parallel.h"
#include "advisor/SearchSteps.h"

namespace zd::advisor {
namespace {

constexpr int kSums = kBonusThreshold + 1;  // 84 stands for every sum that has the bonus
constexpr int kPasses = kUpperPasses + 1;
constexpr int kBanks = kUpperBankedRolls + 1;
constexpr int kRolls = kUpperBankedRolls + kRollsPerTurn - 1;  // after a turn's first roll

using Outlook = PointsAndBonus;

// Banks lie next to each other, then passes, sums and masks: one more point of upper sum moves 9 *
// 23 = 207 places.
std::size_t at(unsigned open, int sum, int passes, int banked) {
  return ((static_cast<std::size_t>(open) * kSums + static_cast<std::size_t>(sum)) * kPasses +
          static_cast<std::size_t>(passes)) * kBanks +
         static_cast<std::size_t>(banked);
}

class Programme {
 public:
  // With nothing open, a banked roll is worth one point and the bonus is won or lost. Its points
  // are left out here, since the booking that reached 84 has counted them.
  Programme() : outlook_(64 * kSums * kPasses * kBanks) {
    for (int sum = 0; sum < kSums; ++sum) {
      for (int passes = 0; passes < kPasses; ++passes) {
        for (int banked = 0; banked < kBanks; ++banked) {
          outlook_[at(0, sum, passes, banked)] = {static_cast<double>(banked), sum >= kBonusThreshold ? 1.0 : 0.0};
        }
      }
    }
  }

  // Fills the outlook of every bank for one scorecard, whose successors are solved.
  void solveTurn(unsigned open, int sum, int passes, WholeTurn<Outlook>& turn) {
    const DiceSpace& space = DiceSpace::instance();
    // Picks by points alone; the bonus chance comes along from the chosen action, so it is the
    // chance under that play, not the highest possible. On equal points the lower face wins, and a
    // booking wins over a pass.
    const auto book = [&](int t, int rolls) {
      const Counts& counts = space.throwCounts(t);
      Outlook best{std::numeric_limits<double>::lowest(), 0.0};
      for (int face = 1; face <= 6; ++face) {
        const unsigned bit = 1u << (face - 1);
        if ((open & bit) == 0) continue;
        const int points = counts[static_cast<std::size_t>(face - 1)] * face;
        const int reached = std::min(sum + points, kBonusThreshold);
        // Paid once, by the booking that crosses the threshold: from 80, two threes make 86,
        // capped to 84, and bring it; later bookings start at 84 and do not.
        const double bonus = sum < kBonusThreshold && reached >= kBonusThreshold ? kUpperBonus : 0;
        const Outlook& after = outlook_[at(open & ~bit, reached, passes, std::min(rolls, kUpperBankedRolls))];
        // Rolls past the last bank told apart add a point each: 24 left read bank 22 and add 2.
        const Outlook value{points + bonus + after.points + std::max(rolls - kUpperBankedRolls, 0), after.bonus};
        if (value.points > best.points) best = value;
      }
      if (passes > 0) {
        const int kept = std::max(rolls - kPassRolls, 0);
        const Outlook& after = outlook_[at(open, sum, passes - 1, std::min(kept, kUpperBankedRolls))];
        const Outlook value{after.points + std::max(kept - kUpperBankedRolls, 0), after.bonus};
        if (value.points > best.points) best = value;
      }
      return best;
    };
    turn.search(space, kRolls, book);
    for (int banked = 0; banked < kBanks; ++banked) outlook_[at(open, sum, passes, banked)] = turn.start(space, banked);
  }

  const Outlook& outlook(unsigned open, int sum, int passes, int banked) const {
    return outlook_[at(open, sum, passes, banked)];
  }

 private:
  std::vector<Outlook> outlook_;
};

}  // namespace

UpperOutlooks solveUpperSection(unsigned threads) {
  Programme programme;
  // Fewest open categories first: a booking leads to one fewer.
  for (int open = 1; open <= 6; ++open) {
    std::vector<std::pair<unsigned, int>> scorecards;
    for (unsigned mask = 1; mask < 64; ++mask) {
      if (std::popcount(mask) != open) continue;
      for (int sum = 0; sum < kSums; ++sum) scorecards.emplace_back(mask, sum);
    }
    // A pass leads to one pass fewer.
    for (int passes = 0; passes < kPasses; ++passes) {
      // Scorecards of one group do not read one another's entries, so they can be solved in any
      // order, but the group must be finished before the next one reads it. Each body made here
      // holds its own turn, which solveTurn uses as working storage.
      forEachIndex(scorecards.size(), threads, [&] {
        return [&, turn = WholeTurn<Outlook>()](std::size_t i) mutable {
          programme.solveTurn(scorecards[i].first, scorecards[i].second, passes, turn);
        };
      });
    }
  }
  UpperOutlooks outlooks(kUpperOutlookCount);
  for (unsigned mask = 0; mask < 64; ++mask) {
    for (int sum = 0; sum < kSums; ++sum) {
      for (int passes = 0; passes < kPasses; ++passes) {
        for (int banked = 0; banked < kBanks; ++banked) {
          const Outlook& outlook = programme.outlook(mask, sum, passes, banked);
          // Clamping first keeps the cast from wrapping. Points of 100.25 are stored as 12832, and
          // the most that fits is just under 512.
          outlooks[at(mask, sum, passes, banked)] = {
              static_cast<std::uint16_t>(std::lround(std::clamp(outlook.bonus, 0.0, 1.0) * 65535)),
              static_cast<std::uint16_t>(std::lround(std::clamp(outlook.points / kUpperPointsUnit, 0.0, 65535.0)))};
        }
      }
    }
  }
  return outlooks;
}

// The mask may include lower categories, which & 63 drops; the sum must not be negative.
double bonusChanceIn(std::span<const UpperOutlook> outlooks, unsigned upperOpen, int upperSum, int passes,
                     int banked) {
  if (upperSum >= kBonusThreshold) return 1.0;
  return outlooks[at(upperOpen & 63u, upperSum, std::clamp(passes, 0, kUpperPasses),
                     std::clamp(banked, 0, kUpperBankedRolls))]
             .chance /
         65535.0;
}

// Banks above 22 read as 22, so a caller with more has to add the surplus itself.
double upperPointsIn(std::span<const UpperOutlook> outlooks, unsigned upperOpen, int upperSum, int passes,
                     int banked) {
  return outlooks[at(upperOpen & 63u, std::min(upperSum, kBonusThreshold), std::clamp(passes, 0, kUpperPasses),
                     std::clamp(banked, 0, kUpperBankedRolls))]
             .points *
         kUpperPointsUnit;
}

}  // namespace zd::advisor
