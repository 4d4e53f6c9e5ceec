#include "advisor/ValueFit.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <memory>

#include "advisor/Parallel.h"
#include "advisor/TurnSolver.h"
#include "game/GameConstants.h"

namespace zd::advisor {
namespace {

constexpr int kTerms = ValueTerms::kCount;
constexpr int kBatches = 64;
constexpr int kBanks = kBankedRollsValued + 1;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

using Row = std::vector<std::pair<int, double>>;

// The normal equations of a weighted least-squares fit, upper triangle.
struct Normal {
  std::vector<double> matrix = std::vector<double>(at(kTerms * kTerms));
  std::vector<double> vector = std::vector<double>(at(kTerms));

  void add(int i, int j, double amount) { matrix[at(std::min(i, j) * kTerms + std::max(i, j))] += amount; }

  // One scorecard: the terms every bank shares, and each bank's own terms
  // with its target and weight. The shared terms are multiplied out once.
  void addScorecard(const Row& fixed, std::span<const Row> banks, std::span<const double> targets,
                    std::span<const double> weights, std::vector<double>& scratch) {
    double weight = 0;
    double weightedTarget = 0;
    for (std::size_t b = 0; b < banks.size(); ++b) {
      weight += weights[b];
      weightedTarget += weights[b] * targets[b];
      for (const auto& [j, amount] : banks[b]) {
        scratch[at(j)] += weights[b] * amount;
        vector[at(j)] += weights[b] * amount * targets[b];
        for (const auto& [k, other] : banks[b]) {
          if (k >= j) matrix[at(j * kTerms + k)] += weights[b] * amount * other;
        }
      }
    }
    for (const auto& [i, amount] : fixed) {
      vector[at(i)] += amount * weightedTarget;
      for (const auto& [k, other] : fixed) {
        if (k >= i) matrix[at(i * kTerms + k)] += weight * amount * other;
      }
    }
    for (int j = ValueTerms::kFirstBankTerm; j < kTerms; ++j) {
      if (scratch[at(j)] == 0) continue;
      for (const auto& [i, amount] : fixed) add(i, j, amount * scratch[at(j)]);
      scratch[at(j)] = 0;
    }
  }
  void merge(const Normal& other) {
    for (std::size_t i = 0; i < matrix.size(); ++i) matrix[i] += other.matrix[i];
    for (std::size_t i = 0; i < vector.size(); ++i) vector[i] += other.vector[i];
  }
};

// Solves (A + ridge) x = y by Cholesky. The ridge keeps terms the fit never
// met at zero, makes the terms that add up to the same (every layer has the
// same number of open categories) solvable, and keeps terms that nearly do
// (the bonus's chances with more or fewer turns to pass) from cancelling
// each other with large weights that the scorecards fitted do not tell
// apart, but the next table's games do.
constexpr double kRidge = 1e-7;  // of the largest term's square sum

ValueTable::Layer solve(Normal normal) {
  std::vector<double>& a = normal.matrix;
  double largest = 0;
  for (int i = 0; i < kTerms; ++i) largest = std::max(largest, a[at(i * kTerms + i)]);
  const double ridge = kRidge * largest + 1e-9;
  for (int i = 0; i < kTerms; ++i) {
    a[at(i * kTerms + i)] += ridge;
    for (int j = 0; j < i; ++j) a[at(i * kTerms + j)] = a[at(j * kTerms + i)];
  }
  for (int j = 0; j < kTerms; ++j) {
    double d = a[at(j * kTerms + j)];
    for (int k = 0; k < j; ++k) d -= a[at(j * kTerms + k)] * a[at(j * kTerms + k)];
    if (d <= 0) throw std::logic_error("the value fit is not positive definite");
    const double root = std::sqrt(d);
    a[at(j * kTerms + j)] = root;
    for (int i = j + 1; i < kTerms; ++i) {
      double s = a[at(i * kTerms + j)];
      for (int k = 0; k < j; ++k) s -= a[at(i * kTerms + k)] * a[at(j * kTerms + k)];
      a[at(i * kTerms + j)] = s / root;
    }
  }
  ValueTable::Layer x{};
  std::vector<double>& y = normal.vector;
  for (int i = 0; i < kTerms; ++i) {
    double s = y[at(i)];
    for (int k = 0; k < i; ++k) s -= a[at(i * kTerms + k)] * x[at(k)];
    x[at(i)] = s / a[at(i * kTerms + i)];
  }
  for (int i = kTerms - 1; i >= 0; --i) {
    double s = x[at(i)];
    for (int k = i + 1; k < kTerms; ++k) s -= a[at(k * kTerms + i)] * x[at(k)];
    x[at(i)] = s / a[at(i * kTerms + i)];
  }
  return x;
}

}  // namespace

std::vector<TurnStart> drawnTurnStarts(int open, int count, std::uint64_t seed) {
  // Dice of its face an upper category is booked with, 0..6.
  static constexpr std::array<double, 7> kDice{2, 4, 10, 28, 34, 16, 6};
  if (open < 2 || open > kCategoryCount) throw std::invalid_argument("no scorecard has both sections open");
  std::mt19937_64 engine(seed);
  std::discrete_distribution<int> dice(kDice.begin(), kDice.end());
  std::vector<TurnStart> starts;
  starts.reserve(at(count));
  while (static_cast<int>(starts.size()) < count) {
    std::array<int, kCategoryCount> order{};
    for (int c = 0; c < kCategoryCount; ++c) order[at(c)] = c;
    std::shuffle(order.begin(), order.end(), engine);
    CategoryMask mask = 0;
    for (int c = 0; c < open; ++c) mask |= 1u << order[at(c)];
    int upperSum = 0;
    for (int face = 1; face <= 6; ++face) {
      if ((mask & (1u << (face - 1))) == 0) upperSum += face * dice(engine);
    }
    if (bothSectionsOpen(mask)) starts.push_back({mask, std::min(upperSum, kBonusThreshold)});
  }
  return starts;
}

ValueTable::Layer fitLayer(const ValueModel& model, std::span<const TurnStart> starts,
                           const SelfPlayStats::BankCounts& banks, unsigned threads) {
  // The turn's first roll is forced and uses one of its three rolls.
  constexpr int kAfterFirstRoll = kRollsPerTurn - 1;
  double bankTotal = 0;
  for (double count : banks) bankTotal += count;
  std::array<double, kBanks> weights{};
  for (int bank = 0; bank < kBanks; ++bank) weights[at(bank)] = (banks[at(bank)] + 0.002 * bankTotal) / bankTotal;
  // Each batch sums its scorecards in a fixed order, and the batches are
  // merged in order: the same sums whichever thread made them.
  std::vector<Normal> batches(kBatches);
  forEachIndex(batches.size(), threads, [&] {
    return [&, solver = std::make_unique<TurnSolver>(model), fixed = Row(), bankRows = std::vector<Row>(at(kBanks)),
            targets = std::array<double, kBanks>(), scratch = std::vector<double>(at(kTerms))](std::size_t b) mutable {
      for (std::size_t i = b; i < starts.size(); i += batches.size()) {
        const TurnStart& start = starts[i];
        solver->solve(start.open, start.upperSum, kBankedRollsValued + kAfterFirstRoll);
        fixed.clear();
        forEachFixedTerm(start.open, start.upperSum, [&](int term, double amount) { fixed.emplace_back(term, amount); });
        for (int bank = 0; bank < kBanks; ++bank) {
          Row& row = bankRows[at(bank)];
          row.clear();
          forEachBankTerm(start.open, start.upperSum, bank, model.sections(),
                          [&](int term, double amount) { row.emplace_back(term, amount); });
          targets[at(bank)] = solver->turnValue(bank + kAfterFirstRoll);
        }
        batches[b].addScorecard(fixed, bankRows, targets, weights, scratch);
      }
    };
  });
  Normal all;
  for (const Normal& batch : batches) all.merge(batch);
  return solve(all);
}

}  // namespace zd::advisor
