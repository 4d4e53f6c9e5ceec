/*
 * Reads the command line, picks the dice and the strategy, and has one Simulator play the games.
 * Arguments are handled from left to right before any game starts, and the first bad one ends the
 * run with status 2. Without a game count a single scoreboard is printed; with one, the totals are
 * gathered for the statistics functions. The simulator takes the dice and the strategy by
 * reference, so main creates them first and they outlive it.
 */
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/ClockSeededDice.h"
#include "sim/BestStrategy.h"
#include "sim/SeededDice.h"
#include "sim/SimpleStrategy.h"
#include "sim/Simulator.h"
#include "sim/Statistics.h"

namespace {

// The totals of a run are kept for the histogram; this bounds their memory
// (40 MB) and a run's length (minutes).
constexpr long kMostGames = 10'000'000;

// How near the played mean the advisor's own figure must be to be printed.
constexpr double kExpectedAgreement = 0.02;

// The limit of 10000000 games and the 2 % are written out by hand, so a change of kMostGames or
// kExpectedAgreement has to be made here too.
constexpr std::string_view kUsage =
    "Usage: zorvane-sim [--games N] [--seed S] [--strategy simple|best]\n"
    "Plays Zorvane Dice 99 with a built-in strategy through the real game core.\n"
    "\n"
    "  (no options)  play one game and print its scoreboard\n"
    "  --games N     play N games (1 to 10000000) and print the mean with its 95 % confidence\n"
    "                interval, minimum, maximum, the share of games with the bonus and a\n"
    "                histogram; with the best strategy also the mean of the advisor's own\n"
    "                games at build time, where it is within 2 % of the mean played\n"
    "  --seed S      seeded dice (0 to 18446744073709551615): the same S plays the same games\n"
    "  --strategy    simple (the default): hold the most frequent face, book the best score;\n"
    "                best: the advisor, which plays for the highest expected total\n"
    "  --help        show this help\n"
    "  --version     show the version\n";

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so the comparison with the end refuses
  // "12x". It skips no blanks and takes no plus sign, and for an unsigned type no minus either.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int usageError(std::string_view message, std::string_view detail = {}) {
  std::cerr << "zorvane-sim: " << message << detail << "\n\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<long> games;
  std::optional<std::uint64_t> seed;
  bool best = false;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--version") {
      std::cout << "zorvane-sim " << ZD_VERSION << '\n';
      return 0;
    }
    if (arg == "--strategy") {
      if (i + 1 == args.size()) return usageError(arg, " needs simple or best");
      // Stepping i here consumes the value, so the loop doesn't take it for an option. When an
      // option is repeated, the last value counts.
      const std::string_view value = args[++i];
      if (value != "simple" && value != "best") return usageError("--strategy needs simple or best");
      best = value == "best";
      continue;
    }
    if (arg == "--games" || arg == "--seed") {
      if (i + 1 == args.size()) return usageError(arg, " needs a number");
      const std::string_view value = args[++i];
      if (arg == "--games") {
        games = parseNumber<long>(value);
        if (!games || *games < 1 || *games > kMostGames) {
          return usageError("--games needs a whole number from 1 to 10000000");
        }
      } else {
        seed = parseNumber<std::uint64_t>(value);
        if (!seed) return usageError("--seed needs a whole number from 0 to 18446744073709551615");
      }
      continue;
    }
    return usageError("unknown option ", arg);
  }

  std::unique_ptr<zd::DiceRandom> dice;
  if (seed) {
    dice = std::make_unique<zd::sim::SeededDice>(*seed);
  } else {
    dice = std::make_unique<zd::ClockSeededDice>();
  }
  zd::sim::SimpleStrategy simple;
  zd::sim::BestStrategy advisor;
  // The two strategies are unrelated classes, so one side is cast to the base to give the
  // conditional a common type.
  zd::sim::Strategy& strategy = best ? static_cast<zd::sim::Strategy&>(advisor) : simple;
  zd::sim::Simulator simulator(*dice, strategy);

  if (!games) {
    std::cout << simulator.playGame().scoreboard << '\n';
    return 0;
  }
  std::vector<int> totals;
  totals.reserve(static_cast<std::size_t>(*games));
  int bonusGames = 0;
  for (long g = 0; g < *games; ++g) {
    // The same simulator plays on, so seeded dice continue their one stream from game to game
    // instead of repeating the first game.
    const zd::sim::GameResult result = simulator.playGame();
    totals.push_back(result.total);
    if (result.bonus) ++bonusGames;
  }
  std::cout << "Strategy: " << (best ? "best" : "simple") << '\n';
  // The build's own games are a second measure of the same strategy; shown
  // only where these games bear it out.
  const double played = zd::sim::summarize(totals).mean;
  // The tolerance scales with the played mean: at 250 points the advisor's figure may lie 5 points
  // off, from 245 to 255.
  if (best && std::abs(advisor.selfPlayMean() - played) <= kExpectedAgreement * played) {
    // printf and std::cout keep their order here because the two are synchronized by default;
    // switching that off could misplace this line.
    std::printf("Expected: %.1f (the advisor's mean in %d games of its own when it was built)\n",
                advisor.selfPlayMean(), advisor.selfPlayGames());
  }
  std::cout << zd::sim::report(totals, bonusGames);
  return 0;
}
