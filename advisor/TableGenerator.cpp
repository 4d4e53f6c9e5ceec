// Generates the advisor's value table at build time. Each round lets the
// advisor play against itself with the table so far and measures what the
// categories and the bonus bring from the games; then it values the banked
// rolls from the turn search itself, fewest open categories first, over the
// scorecards the games met. Batches have fixed seeds and every sum runs in a
// fixed order, so the table does not depend on the number of threads.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "advisor/SelfPlay.h"
#include "advisor/TurnSolver.h"

namespace {

using zd::advisor::SelfPlayStats;
using zd::advisor::ValueTable;

constexpr int kBatches = 60;

SelfPlayStats playRound(const ValueTable& table, int round, int games, unsigned threads) {
  std::vector<SelfPlayStats> batches(kBatches);
  std::vector<std::string> faults(threads);
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < threads; ++w) {
    workers.emplace_back([&, w] {
      try {
        for (std::size_t b = w; b < batches.size(); b += threads) {
          const std::uint64_t seed = 1'000'003u * static_cast<std::uint64_t>(round) + b;
          batches[b] = zd::advisor::playAgainstItself(table, seed, games / kBatches);
        }
      } catch (const std::logic_error& fault) {
        faults[w] = fault.what();
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  for (const std::string& fault : faults) {
    if (!fault.empty()) throw std::logic_error("round " + std::to_string(round) + ": " + fault);
  }
  SelfPlayStats all;
  for (const SelfPlayStats& batch : batches) all.merge(batch);
  return all;
}

// Rows 1..20 of the banked rolls' value, each from the rows below it.
void valueBankedRolls(const SelfPlayStats& stats, ValueTable& table, unsigned threads) {
  for (int n = 1; n <= zd::kCategoryCount; ++n) {
    const zd::advisor::ValueModel model(table);
    const auto& starts = stats.turnStarts(n);
    std::vector<ValueTable::BankRow> values(starts.size());
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < threads; ++w) {
      workers.emplace_back([&, w] {
        zd::advisor::TurnSolver solver(model);
        for (std::size_t i = w; i < starts.size(); i += threads) {
          values[i] = zd::advisor::bankValuesAt(solver, model, starts[i]);
        }
      });
    }
    for (std::thread& worker : workers) worker.join();
    auto& rows = table.bankedRolls[static_cast<std::size_t>(n)];
    std::array<ValueTable::BankRow, 2> sums{};
    std::array<double, 2> counts{};
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const std::size_t yatzy = (starts[i].open & zd::advisor::bitOf(zd::CategoryId::Yatzy)) != 0 ? 1 : 0;
      for (std::size_t b = 0; b < sums[yatzy].size(); ++b) sums[yatzy][b] += values[i][b];
      counts[yatzy] += 1;
    }
    for (std::size_t y = 0; y < 2; ++y) {
      // A state no game can reach (Yatzy closed with all twenty open) keeps the other's row.
      const std::size_t from = counts[y] > 0 ? y : 1 - y;
      for (std::size_t b = 0; b < rows[y].size(); ++b) rows[y][b] = sums[from][b] / counts[from];
    }
  }
}

std::string number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

template <typename Row>
std::string row(const Row& values) {
  std::string out = "{";
  for (double v : values) out += number(v) + ", ";
  return out + "}";
}

int readNumber(const char* text) {
  int value = 0;
  const std::string_view view(text);
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  return error == std::errc{} && end == view.data() + view.size() && value > 0 ? value : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || readNumber(argv[2]) == 0 || readNumber(argv[3]) == 0) {
    std::cerr << "Usage: advisor-table-generator OUTPUT.cpp ROUNDS GAMES_PER_ROUND\n";
    return 2;
  }
  const int rounds = readNumber(argv[2]);
  const int games = readNumber(argv[3]);
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());

  // Later rounds measure each table in play; the best one measured is kept.
  // Fitting again and again does not keep improving the play: a category
  // that the play gives up looks worth less in the next round's games.
  ValueTable table = zd::advisor::startingTable();
  ValueTable best = table;
  double bestMean = -1;
  for (int round = 1; round <= rounds; ++round) {
    SelfPlayStats stats;
    try {
      stats = playRound(table, round, games, threads);
    } catch (const std::logic_error& fault) {
      std::cerr << "advisor-table-generator: " << fault.what() << '\n';
      return 1;
    }
    const zd::advisor::ValueModel model(table);
    zd::advisor::TurnSolver solver(model);
    solver.solve(zd::advisor::kAllCategories, 0, 2);
    std::printf("round %d: %d games, mean %.2f (the table expects %.2f), bonus in %.1f %%\n", round,
                stats.games(), stats.meanTotal(), solver.turnValue(2), 100 * stats.bonusShare());
    if (round > 1 && stats.meanTotal() > bestMean) {
      bestMean = stats.meanTotal();
      best = table;
      best.selfPlayMean = stats.meanTotal();
      best.selfPlayGames = stats.games();
    }
    ValueTable next = stats.fittedTable(table);
    valueBankedRolls(stats, next, threads);
    table = next;
  }
  if (rounds == 1) best = table;
  table = best;

  std::ofstream out(argv[1]);
  out << "// Generated by advisor-table-generator: do not edit.\n"
         "#include \"advisor/ValueTable.h\"\n\n"
         "namespace zd::advisor {\n\n"
         "const ValueTable& builtInValueTable() {\n"
         "  static const ValueTable table{\n    {{\n";
  for (const auto& r : table.categoryPoints) out << "      " << row(r) << ",\n";
  out << "    }},\n    {{\n";
  for (const auto& r : table.upperDice) out << "      " << row(r) << ",\n";
  out << "    }},\n    {{\n";
  for (const auto& r : table.bankedRolls) out << "      {{" << row(r[0]) << ", " << row(r[1]) << "}},\n";
  out << "    }},\n    " << number(table.selfPlayMean) << ", " << table.selfPlayGames
      << ",\n  };\n  return table;\n}\n\n}  // namespace zd::advisor\n";
  out.close();
  if (!out) {
    std::cerr << "advisor-table-generator: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
