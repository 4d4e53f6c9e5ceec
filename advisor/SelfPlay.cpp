#include "advisor/SelfPlay.h"

#include <bit>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "advisor/GameRun.h"
#include "advisor/TurnSolver.h"
#include "game/Categories.h"
#include "game/GameConstants.h"

namespace zd::advisor {

namespace {
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The same number of open categories with Yatzy's state changed: Yatzy
// trades places with another category, chosen by `pick`.
CategoryMask withYatzyFlipped(CategoryMask open, std::size_t pick) {
  const CategoryMask yatzy = bitOf(CategoryId::Yatzy);
  const CategoryMask others = (open & yatzy) != 0 ? kAllCategories & ~open : open & ~yatzy;
  CategoryMask other = others;
  for (std::size_t skip = pick % static_cast<std::size_t>(std::popcount(others)); skip > 0; --skip) {
    other &= other - 1;
  }
  other &= ~(other - 1);  // the lowest bit left
  return open ^ yatzy ^ other;
}
}  // namespace

// Dice from the generator's engine.
class EngineDice final : public DiceRandom {
 public:
  explicit EngineDice(std::mt19937_64& engine) : engine_(engine) {}
  void Reseed() override {}
  int RollFace() override { return face_(engine_); }

 private:
  std::mt19937_64& engine_;
  std::uniform_int_distribution<int> face_{1, 6};
};

// One whole game, with what it shows added to the statistics.
class SelfPlayGame {
 public:
  SelfPlayGame(TurnSolver& solver, std::mt19937_64& engine) : solver_(solver), dice_(engine) {}

  void play(SelfPlayStats& stats) {
    struct Start {
      CategoryMask open;
      int upper;
    };
    std::vector<Start> starts;
    std::array<int, kCategoryCount> booked{};
    int upper = 0;
    const int final = playToTheEnd(solver_, GameRun{}, dice_, [&](CategoryMask open, int upperSum, CategoryId id, int points) {
      starts.push_back({open, upperSum});
      booked[at(toNumber(id) - 1)] = points;
      if (isUpperSection(id)) {
        if (upperSum < kBonusThreshold) ++stats.upperDice_[at(toNumber(id) - 1)][at(points / toNumber(id))];
        upper = upperSum + points;
      }
    });
    const bool bonus = upper >= kBonusThreshold;

    for (const Start& s : starts) {
      const auto n = static_cast<std::size_t>(std::popcount(s.open));
      for (int c = 0; c < kCategoryCount; ++c) {
        if ((s.open & (1u << c)) == 0) continue;
        stats.pointSum_[at(c)][n] += booked[at(c)];
        stats.pointCount_[at(c)][n] += 1;
      }
      if (stats.turnStarts_[n].size() < SelfPlayStats::kTurnStartsKept) {
        stats.turnStarts_[n].push_back({s.open, s.upper});
        if (n < kCategoryCount) {
          stats.turnStarts_[n].push_back({withYatzyFlipped(s.open, stats.turnStarts_[n].size()), s.upper});
        }
      }
    }
    ++stats.games_;
    stats.totalSum_ += final;
    if (bonus) ++stats.bonusGames_;
  }

 private:
  TurnSolver& solver_;
  EngineDice dice_;
};

void SelfPlayStats::merge(const SelfPlayStats& other) {
  for (std::size_t c = 0; c < pointSum_.size(); ++c) {
    for (std::size_t n = 0; n < pointSum_[c].size(); ++n) {
      pointSum_[c][n] += other.pointSum_[c][n];
      pointCount_[c][n] += other.pointCount_[c][n];
    }
  }
  for (std::size_t f = 0; f < upperDice_.size(); ++f) {
    for (std::size_t k = 0; k < upperDice_[f].size(); ++k) upperDice_[f][k] += other.upperDice_[f][k];
  }
  for (std::size_t n = 0; n < turnStarts_.size(); ++n) {
    turnStarts_[n].insert(turnStarts_[n].end(), other.turnStarts_[n].begin(), other.turnStarts_[n].end());
  }
  games_ += other.games_;
  bonusGames_ += other.bonusGames_;
  totalSum_ += other.totalSum_;
}

ValueTable SelfPlayStats::fittedTable(const ValueTable& previous) const {
  // Weight of the category's overall average in a rarely seen entry.
  constexpr double kPriorWeight = 50;
  ValueTable table;
  table.bankedRolls = previous.bankedRolls;
  for (std::size_t c = 0; c < pointSum_.size(); ++c) {
    double sum = 0;
    double count = 0;
    for (std::size_t n = 1; n < pointSum_[c].size(); ++n) {
      sum += pointSum_[c][n];
      count += pointCount_[c][n];
    }
    const double average = count > 0 ? sum / count : 0;
    for (std::size_t n = 1; n < pointSum_[c].size(); ++n) {
      table.categoryPoints[c][n] =
          (pointSum_[c][n] + kPriorWeight * average) / (pointCount_[c][n] + kPriorWeight);
    }
  }
  for (std::size_t f = 0; f < upperDice_.size(); ++f) {
    double count = 0;
    for (double k : upperDice_[f]) count += k + 1;
    // One imagined booking of each size keeps every outcome possible.
    for (std::size_t k = 0; k < upperDice_[f].size(); ++k) table.upperDice[f][k] = (upperDice_[f][k] + 1) / count;
  }
  return table;
}

SelfPlayStats playAgainstItself(const ValueTable& table, std::uint64_t seed, int games) {
  const ValueModel model(table);
  TurnSolver solver(model);
  std::mt19937_64 engine(seed);
  SelfPlayStats stats;
  SelfPlayGame game(solver, engine);
  for (int g = 0; g < games; ++g) game.play(stats);
  return stats;
}

ValueTable startingTable() {
  ValueTable table;
  for (const CategoryInfo& info : allCategories()) {
    table.categoryPoints[at(toNumber(info.id) - 1)].fill(info.maximum / 2.0);
  }
  for (auto& row : table.upperDice) {
    for (int k = 0; k <= 6; ++k) {
      double binomial = 1;
      for (int i = 0; i < k; ++i) binomial = binomial * (6 - i) / (i + 1);
      row[at(k)] = binomial / 64.0;
    }
  }
  for (auto& rows : table.bankedRolls) {
    for (auto& row : rows) {
      for (int b = 0; b <= kBankedRollsValued; ++b) row[at(b)] = b;
    }
  }
  return table;
}

ValueTable::BankRow bankValuesAt(TurnSolver& solver, const ValueModel& model,
                                                         const TurnStart& start) {
  // The turn's first roll is forced and uses one of its three rolls.
  constexpr int kAfterFirstRoll = kRollsPerTurn - 1;
  solver.solve(start.open, start.upperSum, kBankedRollsValued + kAfterFirstRoll);
  const double categories = model.future(start.open, start.upperSum);
  ValueTable::BankRow values{};
  for (int b = 0; b <= kBankedRollsValued; ++b) {
    values[at(b)] = solver.turnValue(b + kAfterFirstRoll) - categories;
  }
  return values;
}

}  // namespace zd::advisor
