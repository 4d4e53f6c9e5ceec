// Two versions of the advisor on the same dice: `play` lets one build play
// whole games, game g from the dice seeded with g, and writes each total;
// `compare` pairs the totals of two such runs game by game, so that the
// difference is measured with the spread of the dice largely taken out.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sim/BestStrategy.h"
#include "sim/SeededDice.h"
#include "sim/Simulator.h"

namespace {

struct Game {
  int total = 0;
  bool bonus = false;
};

// Worker w takes games w, w + threads, w + 2 * threads and so on: with 3 threads, worker 1 plays
// 1, 4 and 7. No two workers share a slot and the vector is sized beforehand, so the results need
// no lock.
std::vector<Game> play(long games, unsigned threads) {
  std::vector<Game> results(static_cast<std::size_t>(games));
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < threads; ++w) {
    workers.emplace_back([&, w] {
      zd::sim::BestStrategy strategy;
      for (std::size_t g = w; g < results.size(); g += threads) {
        // Seeding by game number, not by worker, gives game g the same dice however many threads
        // run; the pairing in compare rests on this.
        zd::sim::SeededDice dice(g);
        zd::sim::Simulator simulator(dice, strategy);
        const zd::sim::GameResult result = simulator.playGame();
        results[g] = {result.total, result.bonus};
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  return results;
}

bool read(const char* path, std::vector<Game>& games) {
  std::ifstream in(path);
  Game game;
  while (in >> game.total >> game.bonus) games.push_back(game);
  // The loop ends on a failed extraction. Only one that reached the end of the file counts as
  // success, so a stray word in the middle refuses the file, as does having no games.
  return in.eof() && !games.empty();
}

struct Mean {
  double value;
  double margin;  // half the 95 % confidence interval
};

// Needs at least one game, since it divides by n; read refuses files without any. The margin is
// 1.96 standard errors, from the variance over n - 1: values 10 and 12 give mean 11, squares 2 and
// margin 1.96. A single game gets margin 0.
template <typename Value>
Mean meanOf(const std::vector<Game>& games, Value value) {
  const double n = static_cast<double>(games.size());
  double sum = 0;
  for (const Game& g : games) sum += value(g);
  const double mean = sum / n;
  double squares = 0;
  for (const Game& g : games) squares += (value(g) - mean) * (value(g) - mean);
  return {mean, n > 1 ? 1.96 * std::sqrt(squares / (n - 1) / n) : 0};
}

int compare(const char* beforePath, const char* afterPath) {
  std::vector<Game> before;
  std::vector<Game> after;
  if (!read(beforePath, before) || !read(afterPath, after) || before.size() != after.size()) {
    std::cerr << "advisor_paired: the two files must hold the totals of as many games\n";
    return 1;
  }
  const Mean b = meanOf(before, [](const Game& g) { return g.total; });
  const Mean a = meanOf(after, [](const Game& g) { return g.total; });
  // Totals of 200 and 300 before, 210 and 312 after, differ by 10 and 12: a margin of 1.96, where
  // the before totals alone have 98.
  std::vector<Game> differences(before.size());
  for (std::size_t g = 0; g < before.size(); ++g) differences[g].total = after[g].total - before[g].total;
  const Mean d = meanOf(differences, [](const Game& g) { return g.total; });
  const Mean bb = meanOf(before, [](const Game& g) { return g.bonus ? 100.0 : 0.0; });
  const Mean ab = meanOf(after, [](const Game& g) { return g.bonus ? 100.0 : 0.0; });
  std::printf("games %zu\nbefore %.2f +- %.2f, bonus %.1f %%\nafter  %.2f +- %.2f, bonus %.1f %%\n"
              "after - before, game by game: %+.2f +- %.2f (95 %% CI %.2f to %.2f)\n",
              before.size(), b.value, b.margin, bb.value, a.value, a.margin, ab.value, d.value, d.margin,
              d.value - d.margin, d.value + d.margin);
  return 0;
}

// Gives 0 unless the whole text is a number that fits, so "12x" gives 0; main accepts only values
// above 0 and shows the usage otherwise.
long number(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "compare") return compare(argv[2], argv[3]);
  if ((args.size() == 3 || args.size() == 4) && args[0] == "play" && number(args[1]) > 0) {
    const long threads = args.size() == 4 ? number(args[3]) : 1;
    if (threads > 0) {
      const std::vector<Game> games = play(number(args[1]), static_cast<unsigned>(threads));
      std::ofstream out(argv[3]);
      for (const Game& g : games) out << g.total << ' ' << g.bonus << '\n';
      // Closing flushes what is still buffered, so a write that fails only then is caught by the
      // test below.
      out.close();
      if (out) return 0;
      std::cerr << "advisor_paired: cannot write " << argv[3] << '\n';
      return 1;
    }
  }
  std::cerr << "Usage: advisor_paired play GAMES FILE [THREADS]\n"
               "       advisor_paired compare BEFORE AFTER\n";
  return 2;
}
