/*
 * Estimates how many points the decisions of a recorded game cost against the advisor's choices.
 * decisionEvents finds the decisions, and AdvisorAnalyst::analyse collects the dice thrown before
 * each and shares them out among threads, each with a Worker of its own. A Worker replays the game
 * up to the decision, asks the advisor and, where the choices differ, plays the rest many times
 * with either one; the mean difference is the loss. In each play-out ForkedDice supplies the faces
 * and ForkedPlay the moves, and ForkedPlay tells the dice when a turn ends.
 */
#include "history/AdvisorAnalyst.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "game/ClockSeededDice.h"
#include "sim/BestStrategy.h"
#include "sim/Simulator.h"

namespace zd::history {
namespace {

bool isRoll(const GameEvent& event) {
  return event.kind == GameEvent::Kind::Roll || event.kind == GameEvent::Kind::AutomaticRoll;
}

// The recorded faces of every die thrown before the decision, then dice of
// their own from `seed`, one stream for each turn: the play-outs of both
// choices throw the same in every turn after the decision's, however many
// dice each threw before.
class ForkedDice final : public DiceRandom {
 public:
  // Keeps a reference to the recorded faces, so the vector must outlive the dice.
  ForkedDice(const std::vector<int>& recorded, std::uint64_t seed) : recorded_(recorded), seed_(seed) {
    startTurn(0);
  }
  // Does nothing, because a reseed would break both the replay and the streams the two choices
  // share.
  void Reseed() override {}
  int RollFace() override { return next_ < recorded_.size() ? recorded_[next_++] : stream_.face(); }
  // `turn` bookings have been made.
  void startTurn(int turn) {
    // A stream of its own for each turn, not a stretch of another one.
    SplitMix64 mix;
    mix.seed(seed_ + static_cast<std::uint64_t>(turn));
    // During the replay this changes no throw, as recorded faces are used up first.
    stream_.seed(mix());
  }

 private:
  const std::vector<int>& recorded_;
  std::size_t next_ = 0;
  std::uint64_t seed_;
  SplitMix64 stream_;
};

// The recorded game's decisions up to the one forked, `atDecision` for that
// one, and the advisor's after it. The simulator asks once after each roll,
// which is once for each decision in turn.
class ForkedPlay final : public sim::Strategy {
 public:
  using AtDecision = std::function<sim::Move(const GameState&)>;
  ForkedPlay(const GameRecord& game, const std::vector<std::size_t>& decisions, std::size_t decision,
             AtDecision atDecision, sim::BestStrategy& advisor, ForkedDice& dice)
      : game_(game), decisions_(decisions), decision_(decision), atDecision_(std::move(atDecision)),
        advisor_(advisor), dice_(dice) {}

  sim::Move nextMove(const GameState& state, int rollsThisTurn) override {
    const sim::Move move = choose(state, rollsThisTurn);
    // A booking ends the turn, so the next roll draws from the stream of the new turn.
    if (move.book) dice_.startTurn(++bookings_);
    return move;
  }

 private:
  sim::Move choose(const GameState& state, int rollsThisTurn) {
    // Past the fork, or once the recorded decisions run out, the advisor plays on.
    if (passed_ || next_ >= decisions_.size()) return advisor_.nextMove(state, rollsThisTurn);
    const std::size_t event = decisions_[next_++];
    if (event == decision_) {
      passed_ = true;
      return atDecision_(state);
    }
    const GameEvent& made = game_.events[event];
    if (made.kind == GameEvent::Kind::Booking) return {true, {}, made.category};
    // A roll event carries the holds it was thrown with, so it records the decision made just
    // before it. The category is a filler that nothing reads when book is false.
    return {false, made.held, CategoryId::Ones};
  }

  const GameRecord& game_;
  const std::vector<std::size_t>& decisions_;
  std::size_t decision_;
  AtDecision atDecision_;
  sim::BestStrategy& advisor_;
  ForkedDice& dice_;
  std::size_t next_ = 0;
  int bookings_ = 0;
  bool passed_ = false;
};

// A booking holds nothing, whatever the strategy left in its holds.
Choice choiceOf(const sim::Move& move) { return {move.book, move.book ? std::array<bool, 6>{} : move.hold, move.category}; }

Choice chosenAt(const GameEvent& event) {
  if (event.kind == GameEvent::Kind::Booking) return {true, {}, event.category};
  return {false, event.held, CategoryId::Ones};
}

// Holding the same faces is the same choice, whichever dice show them.
bool sameChoice(const Choice& a, const Choice& b, const Faces& faces) {
  if (a.book != b.book) return false;
  if (a.book) return a.category == b.category;
  // Compares the held faces as sorted lists: with 3, 5, 3 on the dice, holding the first 3 equals
  // holding the last, but not holding both.
  const auto held = [&faces](const Choice& c) {
    std::vector<int> kept;
    for (std::size_t d = 0; d < 6; ++d) {
      if (c.hold[d]) kept.push_back(faces[d]);
    }
    std::ranges::sort(kept);
    return kept;
  };
  return held(a) == held(b);
}

std::uint64_t playOutSeed(std::uint64_t seed, std::size_t decision, int playOut) {
  SplitMix64 mix;
  mix.seed(seed);
  // The shift keeps the sums of neighbouring decisions apart for up to 1048576 play-outs: decision
  // 2, play-out 5 adds 2097157. Nothing depends on the thread, so the seeds are the same however
  // the work is shared out.
  mix.seed(mix() + (static_cast<std::uint64_t>(decision) << 20) + static_cast<std::uint64_t>(playOut));
  return mix();
}

struct Decision {
  std::size_t event;
  std::vector<int> recordedFaces;  // every die thrown before it
  Faces faces;                     // as it was made on
};

// One per thread, so that no two threads use the same advisor. The game, the decision list and the
// options are held by reference and must outlive it.
class Worker {
 public:
  Worker(const GameRecord& game, const std::vector<std::size_t>& decisions, const AdvisorAnalyst::Options& options)
      : game_(game), decisions_(decisions), options_(options) {}

  DecisionAnalysis analyse(const Decision& decision) {
    DecisionAnalysis result;
    result.event = decision.event;
    result.chosen = chosenAt(game_.events[decision.event]);
    // The advisor's choice where the game stood, which must replay to the recorded dice.
    std::optional<Faces> seen;
    // The seed does not matter here: only the state at the decision is used, and that comes from
    // recorded dice.
    playOut(decision, 0, [&](const GameState& state) {
      seen = state.faces();
      const sim::Move best = advisor_.nextMove(state, 0);
      result.best = choiceOf(best);
      return best;
    });
    // Also throws when the replay never reached the decision, since seen is then still empty.
    if (seen != decision.faces) throw std::runtime_error("the recorded game does not replay to its dice");
    // Equal choices need no play-outs.
    if (sameChoice(result.best, result.chosen, decision.faces)) return result;

    double sum = 0, squares = 0;
    const int n = options_.playOuts;
    for (int p = 0; p < n; ++p) {
      const std::uint64_t seed = playOutSeed(options_.seed, decision.event, p);
      // Both choices get the same seed, so luck common to both cancels out in the difference and
      // fewer play-outs are needed.
      const double best = playOut(decision, seed, [&](const GameState&) { return result.best; });
      const double chosen = playOut(decision, seed, [&](const GameState&) { return result.chosen; });
      sum += best - chosen;
      squares += (best - chosen) * (best - chosen);
    }
    result.loss = sum / n;
    // Sample variance of the differences: 4, 0 and 2 give sum 6 and squares 20, so (20 - 12) / 2 =
    // 4, a loss of 2 and an error of about 1.15. A single play-out has no spread to measure and
    // reports 0.
    const double variance = n > 1 ? (squares - sum * sum / n) / (n - 1) : 0;
    // Rounding can push the variance slightly below zero, which the square root would turn into
    // NaN.
    result.error = std::sqrt(std::max(0.0, variance) / n);
    return result;
  }

 private:
  // The game's final total.
  double playOut(const Decision& decision, std::uint64_t seed, ForkedPlay::AtDecision atDecision) {
    ForkedDice dice(decision.recordedFaces, seed);
    ForkedPlay play(game_, decisions_, decision.event, std::move(atDecision), advisor_, dice);
    sim::Simulator simulator(dice, play);
    return simulator.playGame().total;
  }

  const GameRecord& game_;
  const std::vector<std::size_t>& decisions_;
  const AdvisorAnalyst::Options& options_;
  sim::BestStrategy advisor_;
};

}  // namespace

// A turn's first roll is no decision, as nothing was chosen before it; later rolls and the booking
// are. Roll, roll, booking, roll, booking gives the events 1, 2 and 4.
std::vector<std::size_t> decisionEvents(const GameRecord& game) {
  std::vector<std::size_t> decisions;
  bool afterRoll = false;  // a roll of this turn has been made
  bool turnOpen = false;
  for (std::size_t i = 0; i < game.events.size(); ++i) {
    const GameEvent& event = game.events[i];
    switch (event.kind) {
      case GameEvent::Kind::Roll:
      case GameEvent::Kind::AutomaticRoll:
        if (turnOpen && afterRoll) decisions.push_back(i);
        afterRoll = true;
        turnOpen = true;
        break;
      case GameEvent::Kind::Booking:
        if (afterRoll) decisions.push_back(i);
        afterRoll = false;
        turnOpen = false;
        break;
      case GameEvent::Kind::ZeroDeclined:
        break;
    }
  }
  return decisions;
}

std::optional<GameAnalysis> AdvisorAnalyst::analyse(const GameRecord& game, const Progress& progress) {
  const std::vector<std::size_t> events = decisionEvents(game);
  std::vector<Decision> decisions;
  std::vector<int> thrown;
  std::size_t event = 0;
  for (std::size_t index : events) {
    // The event counter and thrown carry on from one decision to the next, so each gets a copy of
    // a growing list. Six dice and then a reroll with two held make 10 faces before the booking.
    for (; event < index; ++event) {
      const GameEvent& e = game.events[event];
      if (!isRoll(e)) continue;
      for (std::size_t d = 0; d < 6; ++d) {
        if (!e.held[d]) thrown.push_back(e.faces[d]);
      }
    }
    Faces faces{};
    // Looks back for the last roll before the decision; the decision's own event, if a roll, shows
    // the dice that came after it. The test before the decrement keeps the unsigned index from
    // wrapping at 0.
    for (std::size_t i = index; i-- > 0;) {
      if (isRoll(game.events[i])) {
        faces = game.events[i].faces;
        break;
      }
    }
    decisions.push_back({index, thrown, faces});
  }

  GameAnalysis analysis;
  // Sized before the threads start, so each result is written to its own slot without a lock and
  // the vector never moves.
  analysis.decisions.resize(decisions.size());
  std::atomic<std::size_t> next{0};
  std::atomic<int> done{0};
  std::atomic<bool> stopped{false};
  std::mutex failureMutex;
  std::string failure;
  const int total = static_cast<int>(decisions.size());
  if (!progress(0, total)) return std::nullopt;
  const auto work = [&] {
    Worker worker(game, events, options_);
    // The atomic increment hands each decision to exactly one thread. After a stop no new one is
    // taken, but those under way are finished.
    for (std::size_t d; !stopped && (d = next++) < decisions.size();) {
      try {
        analysis.decisions[d] = worker.analyse(decisions[d]);
      } catch (const std::exception& e) {
        const std::lock_guard lock(failureMutex);
        failure = e.what();
        stopped = true;
        return;
      }
      // Called from several threads at once, so the callback must cope with that, and counts may
      // arrive out of order.
      if (!progress(++done, total)) stopped = true;
    }
  };
  // The calling thread works too, so one helper fewer is started. The inner max keeps the range
  // valid when there are no decisions.
  const int threads = std::clamp(options_.threads, 1, std::max(1, total));
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  // All threads must be finished before failure and the results are read without the lock.
  for (std::thread& helper : helpers) helper.join();
  // Tested before stopped, because a failure sets that flag as well and would otherwise pass for a
  // cancelled run.
  if (!failure.empty()) throw std::runtime_error(failure);
  if (stopped) return std::nullopt;

  double variance = 0;
  for (const DecisionAnalysis& d : analysis.decisions) {
    analysis.pointsLost += d.loss;
    // Variances of independent estimates add up, not the errors themselves: errors of 3 and 4
    // combine to 5.
    variance += d.error * d.error;
  }
  analysis.error = std::sqrt(variance);
  return analysis;
}

}  // namespace zd::history
