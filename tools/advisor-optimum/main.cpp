// The exact optimum of the game, offline: advisor-optimum solves it by
// dynamic programming on all the threads it is given, with progress and
// checkpoints to go on from; --check first compares it with a brute force
// on games of a few categories.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/advisor-optimum/Optimum.h"

namespace {

using zd::optimum::GameShape;

constexpr std::string_view kUsage =
    "Usage: advisor-optimum [--threads N] [--checkpoints FOLDER] [--categories 1,2,...]\n"
    "       advisor-optimum --check\n"
    "Solves Zorvane Dice 99 exactly (or the game of the numbered categories only) and\n"
    "prints the expected total of optimal play and how often it reaches the bonus.\n"
    "A run with --checkpoints goes on from the last layer a run before it solved.\n";

// Built with the same bitOf the solvers use, so the cases below do not depend on how categories
// are numbered.
zd::advisor::CategoryMask maskOf(std::initializer_list<zd::CategoryId> ids) {
  zd::advisor::CategoryMask mask = 0;
  for (zd::CategoryId id : ids) mask |= zd::advisor::bitOf(id);
  return mask;
}

// Small games, solved both ways; the upper points booked before make the
// bonus reachable with one or two upper categories.
int check() {
  using enum zd::CategoryId;
  struct Case {
    const char* name;
    GameShape shape;
  };
  const Case cases[] = {
      {"Chance", {maskOf({Chance}), 0}},
      {"Yatzy", {maskOf({Yatzy}), 0}},
      {"Ones, Twos", {maskOf({Ones, Twos}), 0}},
      {"Sixes after 60", {maskOf({Sixes}), 60}},
      {"Fives, Sixes after 40", {maskOf({Fives, Sixes}), 40}},
      {"One pair, Yatzy", {maskOf({OnePair, Yatzy}), 0}},
      {"Fours, Full straight", {maskOf({Fours, FullStraight}), 70}},
  };
  int faults = 0;
  for (const Case& c : cases) {
    // The empty options mean one thread, no checkpoints and no progress.
    const zd::optimum::Optimum exact = zd::optimum::solveExactly(c.shape, {});
    const zd::optimum::Optimum brute = zd::optimum::solveByBruteForce(c.shape);
    // The exact solver rounds its values to float in every layer, so the results are compared
    // within a tolerance and not for equality.
    const bool same = std::abs(exact.total - brute.total) < 1e-3 && std::abs(exact.bonusShare - brute.bonusShare) < 1e-5;
    std::printf("%-24s exact %10.5f bonus %.5f   brute force %10.5f bonus %.5f   %s\n", c.name, exact.total,
                exact.bonusShare, brute.total, brute.bonusShare, same ? "same" : "DIFFERENT");
    faults += same ? 0 : 1;
  }
  // Sixes alone from 60: the bonus needs four sixes, and keeping every six is
  // best, so each die shows a six within three rolls with 1 - (5/6)^3.
  const double p = 1 - std::pow(5.0 / 6.0, 3);
  const double q = 1 - p;
  // The chances of exactly four, five and six sixes, with 15 and 6 ways to choose the dice that
  // show them. With p = 91/216, about 0.421, they add up to about 0.210.
  const double fourOrMore = 15 * std::pow(p, 4) * q * q + 6 * std::pow(p, 5) * q + std::pow(p, 6);
  // Compares the solver with a closed formula, which would also show a mistake that both solvers
  // have in common.
  const double exact = zd::optimum::solveExactly({maskOf({Sixes}), 60}, {}).bonusShare;
  const bool same = std::abs(exact - fourOrMore) < 1e-5;
  std::printf("%-24s exact bonus %.5f, by the binomial %.5f   %s\n", "Sixes after 60", exact, fourOrMore,
              same ? "same" : "DIFFERENT");
  // The sum is formed before the comparison, so the status is 0 only if every case and the
  // binomial agree.
  return faults + (same ? 0 : 1) == 0 ? 0 : 1;
}

// Returns the exit status for wrong usage, so that a caller can write return usage(...); 1 is left
// for a failed check or solve.
int usage(std::string_view message) {
  std::cerr << "advisor-optimum: " << message << "\n\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  GameShape shape;
  zd::optimum::SolveOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Accepted only as the sole argument; beside others it ends in one of the usage errors below.
    if (args[i] == "--check" && args.size() == 1) return check();
    if (args[i] == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (i + 1 == args.size()) return usage("every option but --check needs a value");
    // Steps on to the value, so from here args[i - 1] is the option's name and the loop's own step
    // leads to the next option.
    const std::string_view value = args[++i];
    if (args[i - 1] == "--threads") {
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.threads);
      // The end must be reached as well, because from_chars stops without an error at the first
      // character that is no digit, as in 8x.
      if (error != std::errc{} || end != value.data() + value.size() || options.threads < 1 || options.threads > 64) {
        return usage("--threads needs a number from 1 to 64");
      }
    } else if (args[i - 1] == "--checkpoints") {
      options.checkpoints = std::string(value);
    } else if (args[i - 1] == "--categories") {
      // Drops the default of all categories; if the option is given twice, the last list counts.
      shape.categories = 0;
      for (std::size_t from = 0; from < value.size();) {
        // Without a further comma, find gives npos and the minimum makes it the end of the text.
        // For 1,20 the pieces are 0 to 1 and 2 to 4, which set bits 0 and 19.
        const std::size_t comma = std::min(value.find(',', from), value.size());
        int number = 0;
        const auto [end, error] = std::from_chars(value.data() + from, value.data() + comma, number);
        // An empty piece between two commas is an error too, since from_chars finds no number
        // there.
        if (error != std::errc{} || end != value.data() + comma || number < 1 || number > zd::kCategoryCount) {
          return usage("--categories needs numbers from 1 to 20, separated by commas");
        }
        // A number given twice sets the same bit again and changes nothing.
        shape.categories |= 1u << (number - 1);
        from = comma + 1;
      }
    } else {
      return usage("unknown option " + std::string(args[i - 1]));
    }
  }
  // Goes to the error stream, so that the standard output holds just the result. The carriage
  // return rewrites one line per layer, and the newline closes it once all its scorecards are
  // done.
  options.progress = [](int open, std::size_t done, std::size_t all, double seconds) {
    std::fprintf(stderr, "\r%2d open: %zu of %zu scorecards, %.0f s so far   ", open, done, all, seconds);
    if (done == all) std::fputc('\n', stderr);
  };
  // A checkpoint that cannot be written ends the run here with its message and status 1.
  try {
    const zd::optimum::Optimum optimum = zd::optimum::solveExactly(shape, options);
    std::printf("Optimal expected total: %.3f\nBonus under optimal play: %.2f %% of games\n", optimum.total,
                100 * optimum.bonusShare);
  } catch (const std::exception& fault) {
    std::cerr << "advisor-optimum: " << fault.what() << '\n';
    return 1;
  }
  return 0;
}
