// Generates the advisor's tables at build time. First it solves the upper
// section (for the chance of the bonus) and the lower section on their own,
// exactly. Then each round fits the value of a scorecard to the turn search
// itself, fewest open categories first, over scorecards drawn evenly and
// those the earlier rounds' games met, and lets the advisor play against
// itself with the result to measure it. Batches have fixed seeds and every sum runs in a
// fixed order, so the tables do not depend on the number of threads.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "advisor/LastPair.h"
#include "advisor/Parallel.h"
#include "advisor/SelfPlay.h"
#include "advisor/UpperSection.h"
#include "advisor/ValueFit.h"

namespace {

using zd::advisor::SelfPlayStats;
using zd::advisor::ValueModel;
using zd::advisor::ValueTable;

constexpr int kBatches = 60;
// Scorecards of each size fitted in a round: drawn evenly in the first, and
// later beside those that the games of every earlier round met, a few more
// each round. Games of one table alone leave the scorecards it never plays
// to a guess, and the next table makes of them what it likes.
constexpr int kDrawnFirst = 3000;
constexpr int kDrawnLater = 1500;
constexpr int kPlayedFitted = 4500;

SelfPlayStats playRound(const ValueModel& model, int round, int games, unsigned threads) {
  std::vector<SelfPlayStats> batches(kBatches);
  zd::advisor::forEachIndex(batches.size(), threads, [&] {
    return [&](std::size_t b) {
      const std::uint64_t seed = 1'000'003u * static_cast<std::uint64_t>(round) + b;
      batches[b] = zd::advisor::playAgainstItself(model, seed, games / kBatches);
    };
  });
  SelfPlayStats all;
  for (const SelfPlayStats& batch : batches) all.merge(batch);
  return all;
}

// Every layer, fewest open categories first, over drawn scorecards and
// those of the games played so far (none in the first round).
ValueTable fitTable(const SelfPlayStats& played, const zd::advisor::SectionTables& sections, int round,
                    unsigned threads) {
  ValueTable table;
  // Up to two open categories the values are solved exactly.
  for (int n = 3; n <= zd::kCategoryCount; ++n) {
    const std::uint64_t seed = 7'919u * static_cast<std::uint64_t>(round * 32 + n);
    std::vector<zd::advisor::TurnStart> starts =
        zd::advisor::drawnTurnStarts(n, played.games() == 0 ? kDrawnFirst : kDrawnLater, seed);
    // Most turns start with a few rolls banked; the games tell how many.
    const SelfPlayStats::BankCounts& met = played.banks(n);
    double metTotal = 0;
    for (double count : met) metTotal += count;
    double priorTotal = 0;
    for (int b = 0; b <= zd::advisor::kBankedRollsValued; ++b) priorTotal += std::exp(-b / 4.0);
    SelfPlayStats::BankCounts banks{};
    for (std::size_t b = 0; b < banks.size(); ++b) {
      banks[b] = std::exp(-static_cast<double>(b) / 4) / priorTotal + (metTotal > 0 ? met[b] / metTotal : 0);
    }
    const auto& seen = played.turnStarts(n);
    const std::size_t kept = std::min(seen.size(), static_cast<std::size_t>(std::min(kPlayedFitted, kDrawnLater * (round - 1))));
    for (std::size_t i = 0; i < kept; ++i) {
      const zd::advisor::TurnStart& start = seen[i * seen.size() / kept];
      if (zd::advisor::bothSectionsOpen(start.open)) starts.push_back(start);
    }
    const ValueModel model(table, sections);
    table.layers[static_cast<std::size_t>(n)] = zd::advisor::fitLayer(model, starts, banks, threads);
  }
  return table;
}

ValueTable average(const ValueTable& a, const ValueTable& b) {
  ValueTable mean;
  for (std::size_t n = 0; n < mean.layers.size(); ++n) {
    for (std::size_t i = 0; i < mean.layers[n].size(); ++i) mean.layers[n][i] = (a.layers[n][i] + b.layers[n][i]) / 2;
  }
  return mean;
}

std::string number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// A float written so that it reads back the same.
std::string single(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%af", static_cast<double>(value));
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

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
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

  const auto started = std::chrono::steady_clock::now();
  const zd::advisor::UpperOutlooks upper = zd::advisor::solveUpperSection(threads);
  std::printf("upper section solved in %.1f s\n", seconds(started));
  const zd::advisor::LowerValues lower = zd::advisor::solveLowerSection(threads);
  std::printf("lower section solved at %.1f s\n", seconds(started));
  const zd::advisor::LastPairValues lastPairs = zd::advisor::solveLastPairs({upper, lower, {}}, threads);
  std::printf("last pairs solved at %.1f s\n", seconds(started));
  const zd::advisor::SectionTables sections{upper, lower, lastPairs};

  // The last round plays the average of its own table and the round's
  // before: the fit moves a little from round to round, and the average
  // smooths that out.
  ValueTable shipped;
  ValueTable previous;
  SelfPlayStats played;
  for (int round = 1; round <= rounds; ++round) {
    ValueTable table;
    SelfPlayStats last;
    double fittedAt = 0;
    try {
      const ValueTable fitted = fitTable(played, sections, round, threads);
      table = round == rounds && round > 1 ? average(previous, fitted) : fitted;
      previous = fitted;
      fittedAt = seconds(started);
      last = playRound(ValueModel(table, sections), round, games, threads);
    } catch (const std::logic_error& fault) {
      std::cerr << "advisor-table-generator: round " << round << ": " << fault.what() << '\n';
      return 1;
    }
    played.merge(last);
    std::printf("round %d: fitted at %.1f s, %d games, mean %.2f, bonus in %.1f %% (%.1f s)\n", round, fittedAt,
                last.games(), last.meanTotal(), 100 * last.bonusShare(), seconds(started));
    std::fflush(stdout);
    shipped = table;
    shipped.selfPlayMean = last.meanTotal();
    shipped.selfPlayGames = last.games();
    for (int c = 0; c < zd::kCategoryCount; ++c) shipped.categoryMeans[static_cast<std::size_t>(c)] = last.categoryMean(c);
  }

  std::ofstream out(argv[1]);
  out << "// Generated by advisor-table-generator: do not edit.\n"
         "#include \"advisor/LastPair.h\"\n#include \"advisor/LowerSection.h\"\n#include \"advisor/UpperSection.h\"\n"
         "#include \"advisor/ValueTable.h\"\n\n"
         "namespace zd::advisor {\n\n"
         "const ValueTable& builtInValueTable() {\n"
         "  static const ValueTable table{\n    {{\n";
  for (const auto& r : shipped.layers) out << "      " << row(r) << ",\n";
  out << "    }},\n    " << row(shipped.categoryMeans) << ",\n    " << number(shipped.selfPlayMean) << ", "
      << shipped.selfPlayGames << ",\n  };\n  return table;\n}\n\n"
      << "std::span<const UpperOutlook> builtInUpperOutlooks() {\n  static const UpperOutlook outlooks[] = {";
  for (std::size_t i = 0; i < upper.size(); ++i) {
    out << (i % 12 == 0 ? "\n    " : "") << '{' << upper[i].chance << ',' << upper[i].points << "},";
  }
  out << "\n  };\n  return outlooks;\n}\n\n"
      << "std::span<const float> builtInLowerValues() {\n  static const float values[] = {";
  for (std::size_t i = 0; i < lower.size(); ++i) out << (i % 10 == 0 ? "\n    " : "") << single(lower[i]) << ",";
  out << "\n  };\n  return values;\n}\n\n"
      << "std::span<const float> builtInLastPairs() {\n  static const float values[] = {";
  for (std::size_t i = 0; i < lastPairs.size(); ++i) {
    out << (i % 10 == 0 ? "\n    " : "") << single(lastPairs[i]) << ",";
  }
  out << "\n  };\n  return values;\n}\n\n}  // namespace zd::advisor\n";
  out.close();
  if (!out) {
    std::cerr << "advisor-table-generator: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
