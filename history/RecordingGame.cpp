/*
 * Builds up one game's events in game_ as the callbacks arrive and passes them on as a finished or
 * abandoned record. The event list doubles as the state: whether it is empty decides when the
 * start time is taken and whether an ending yields a record.
 */
#include "history/RecordingGame.h"

#include <chrono>
#include <utility>

namespace zd::history {

RecordingGame::RecordingGame(Keep keep, Clock clock) : keep_(std::move(keep)), clock_(std::move(clock)) {
  // A game takes a few hundred decisions.
  game_.events.reserve(256);
}

std::int64_t RecordingGame::systemClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void RecordingGame::GameStarted() { game_.events.clear(); }

void RecordingGame::Rolled(const Faces& faces, const std::array<bool, 6>& held, bool automatic) {
  // The game starts with its first roll, not with GameStarted, so time spent before rolling does
  // not count.
  if (game_.events.empty()) game_.started = clock_();
  GameEvent event;
  event.kind = automatic ? GameEvent::Kind::AutomaticRoll : GameEvent::Kind::Roll;
  event.faces = faces;
  event.held = held;
  game_.events.push_back(event);
}

void RecordingGame::Booked(CategoryId category, int points, const Faces& faces) {
  GameEvent event;
  event.kind = GameEvent::Kind::Booking;
  event.faces = faces;
  event.category = category;
  event.points = points;
  game_.events.push_back(event);
}

void RecordingGame::ZeroDeclined(CategoryId category) {
  GameEvent event;
  event.kind = GameEvent::Kind::ZeroDeclined;
  event.category = category;
  // This callback brings no faces, so those of the latest event are copied.
  if (!game_.events.empty()) event.faces = game_.events.back().faces;
  game_.events.push_back(event);
}

void RecordingGame::GameFinished(const ScoreboardFigures& figures) {
  handOver(GameRecord::Outcome::Finished, figures);
}

void RecordingGame::GameAbandoned() { handOver(GameRecord::Outcome::Abandoned, {}); }

void RecordingGame::handOver(GameRecord::Outcome outcome, const ScoreboardFigures& figures) {
  // An abandon that follows a finish finds the list empty and hands over nothing.
  if (game_.events.empty()) return;
  GameRecord ended;
  ended.started = game_.started;
  ended.ended = clock_();
  ended.outcome = outcome;
  ended.figures = figures;
  // The exchange leaves a list without reserved room, hence the new reserve for the next game.
  ended.events = std::exchange(game_.events, {});
  game_.events.reserve(256);
  keep_(std::move(ended));
}

}  // namespace zd::history
