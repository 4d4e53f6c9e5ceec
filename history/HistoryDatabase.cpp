/*
 * Keeps games, their events and their analyses in an SQLite file. Opening refuses a link, checks
 * the file and, for a writer, applies the schema steps it lacks; a writer that meets damage moves
 * the file aside and tries once more. Each save runs in one transaction, so a game or an analysis
 * is stored whole or not at all. Kinds, dice and choices are stored as text by paired conversions,
 * whose reading half checks its input so that malformed rows are skipped. Events and decisions
 * share one numbering, counted from 1 within a game.
 */
#include "history/HistoryDatabase.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "common/Files.h"

namespace zd::history {
namespace {

namespace fs = std::filesystem;

// Decades of games take a few hundred MiB; anything larger is no history of ours.
constexpr std::int64_t kMaxHistoryBytes = std::int64_t{4} << 30;

// Each step brings the schema from its index to the next version. A step is
// never changed once released: a later schema is a new step.
constexpr std::array<const char*, 2> kSchemaSteps = {
    // 1: the games and every decision of each.
    "CREATE TABLE games ("
    "  id INTEGER PRIMARY KEY,"
    "  started INTEGER NOT NULL,"
    "  ended INTEGER NOT NULL,"
    "  outcome TEXT NOT NULL CHECK (outcome IN ('finished', 'abandoned')),"
    "  total INTEGER NOT NULL, score INTEGER NOT NULL, bonus INTEGER NOT NULL,"
    "  yatzy INTEGER NOT NULL, all_same INTEGER NOT NULL, rolls INTEGER NOT NULL,"
    "  decisions INTEGER NOT NULL,"
    "  points_lost REAL);"
    "CREATE TABLE events ("
    "  game INTEGER NOT NULL REFERENCES games (id) ON DELETE CASCADE,"
    "  seq INTEGER NOT NULL,"
    "  kind TEXT NOT NULL CHECK (kind IN ('roll', 'auto', 'book', 'decline')),"
    "  faces TEXT NOT NULL,"
    "  held TEXT,"
    "  category INTEGER CHECK (category BETWEEN 1 AND 20),"
    "  points INTEGER,"
    "  PRIMARY KEY (game, seq)) WITHOUT ROWID;",
    // 2: the advisor's analysis of each decision, and the error of the points lost.
    "CREATE TABLE decisions ("
    "  game INTEGER NOT NULL REFERENCES games (id) ON DELETE CASCADE,"
    "  seq INTEGER NOT NULL,"
    "  chosen TEXT NOT NULL,"
    "  best TEXT NOT NULL,"
    "  loss REAL NOT NULL,"
    "  error REAL NOT NULL,"
    "  PRIMARY KEY (game, seq)) WITHOUT ROWID;"
    "ALTER TABLE games ADD COLUMN points_lost_error REAL;",
};

// Owns one prepared statement and finalizes it at the end of its scope; copying is deleted because
// two owners would finalize the same handle. Parameters count from 1, result columns from 0.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool prepared() const { return rc_ == SQLITE_OK; }
  int prepareResult() const { return rc_; }
  void bind(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
  void bind(int index, int value) { sqlite3_bind_int64(stmt_, index, value); }
  void bind(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
  void bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so callers may pass a temporary
    // string.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void bindNull(int index) { sqlite3_bind_null(stmt_, index); }
  int step() { return sqlite3_step(stmt_); }
  // A reset alone keeps the old values. Clearing them makes each parameter not bound for the next
  // row NULL, which the insertion of events relies on.
  void reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
  bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  double real(int column) const { return sqlite3_column_double(stmt_, column); }
  std::string text(int column) const {
    const auto* bytes = sqlite3_column_text(stmt_, column);
    return bytes == nullptr ? std::string()
                            : std::string(reinterpret_cast<const char*>(bytes),
                                          static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// Extended result codes keep the primary code in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
// A lock or a missing permission must not count as damage, or a sound file would be moved aside.
bool damaged(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

struct Connection {
  sqlite3* db = nullptr;
  ~Connection() { sqlite3_close_v2(db); }
  sqlite3* release() { return std::exchange(db, nullptr); }
};

// A single-valued statement's text; the result code in `rc`.
std::string singleValue(sqlite3* db, const char* sql, int& rc) {
  Statement statement(db, sql);
  if (!statement.prepared()) {
    rc = statement.prepareResult();
    return {};
  }
  rc = statement.step();
  std::string value = rc == SQLITE_ROW ? statement.text(0) : std::string();
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  return value;
}

// sqlite3_exec runs every statement in the text up to the first failure, while a Statement
// compiles only the first; the schema steps hold several.
bool exec(sqlite3* db, const char* sql, int& rc) {
  rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK;
}

// Tries the dated name, then the same with -2, -3 and so on, so a file set aside earlier that day
// is not overwritten. symlink_status counts even a dangling link as taken.
std::string brokenName(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 16> date{};
  std::strftime(date.data(), date.size(), "%Y-%m-%d", &local);
  std::string name = path + ".broken-" + date.data();
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n) {
    name = path + ".broken-" + date.data() + "-" + std::to_string(n);
  }
  return name;
}

// The damaged file and its write-ahead log go aside together; the shared
// memory index is only a cache of the log.
bool moveAside(const std::string& path, std::string& movedTo, std::string& reason) {
  movedTo = brokenName(path);
  std::error_code ec;
  fs::rename(path, movedTo, ec);
  if (ec) {
    reason = "it is damaged and could not be moved aside: " + ec.message();
    return false;
  }
  // SQLite finds the log by the database's name, so it has to be renamed to match. The outcome is
  // not checked, as there may be no log.
  fs::rename(path + "-wal", movedTo + "-wal", ec);
  fs::remove(path + "-shm", ec);
  return true;
}

// Damaged lets a writer move the file aside and retry; Failed covers the rest, such as a lock or a
// later schema, where the file stays in place.
enum class Opening { Ready, Damaged, Failed };

// Opens, checks and brings the schema up to date; `reason` when not Ready.
Opening tryOpen(const std::string& path, HistoryDatabase::Access access, int busyTimeoutMs,
                Connection& connection, std::string& reason) {
  const bool writing = access == HistoryDatabase::Access::ReadWrite;
  // A reader never creates the file. NOFOLLOW makes SQLite refuse a link too, and NOMUTEX drops
  // the connection's own lock, so two threads must not use one connection at once.
  const int flags = (writing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
                    SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &connection.db, flags, nullptr);
  const auto fail = [&](int code) {
    reason = connection.db != nullptr ? sqlite3_errmsg(connection.db) : sqlite3_errstr(code);
    return damaged(code) ? Opening::Damaged : Opening::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(connection.db, 1);
  sqlite3_busy_timeout(connection.db, busyTimeoutMs);

  // quick_check reports problems as rows, not as an error code, so the text must be compared; the
  // first problem found becomes the reason.
  const std::string check = singleValue(connection.db, "PRAGMA quick_check", rc);
  if (rc != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    reason = "its check found: " + check;
    return Opening::Damaged;
  }
  // A new database has user_version 0, so every step runs on it.
  const std::string version = singleValue(connection.db, "PRAGMA user_version", rc);
  if (rc != SQLITE_OK) return fail(rc);
  const long stored = std::strtol(version.c_str(), nullptr, 10);
  // Failed rather than Damaged, so that a sound file with a later schema is not moved aside.
  if (stored > static_cast<long>(kSchemaSteps.size())) {
    reason = "it was written by a later release of the game";
    return Opening::Failed;
  }
  // A reader takes an earlier version as it is: what it lacks, it reads as not there yet.
  if (!writing) return Opening::Ready;

  // SQLite answers with the mode now in force, which may be another than the one asked for without
  // any error.
  const std::string mode = singleValue(connection.db, "PRAGMA journal_mode=WAL", rc);
  if (rc != SQLITE_OK) return fail(rc);
  if (mode != "wal") {
    reason = "it cannot keep a write-ahead log";
    return Opening::Failed;
  }
  // foreign_keys holds for this connection only and has no effect inside a transaction, so it is
  // set at each writing open and before the first BEGIN.
  if (!exec(connection.db, "PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON", rc)) return fail(rc);
  for (auto step = static_cast<std::size_t>(stored); step < kSchemaSteps.size(); ++step) {
    // Step n leads from version n to n + 1: a file at version 1 runs only index 1 and is marked 2.
    // The mark is part of the step's transaction, so a failure leaves both schema and version as
    // they were.
    const std::string setVersion = "PRAGMA user_version=" + std::to_string(step + 1);
    if (!exec(connection.db, "BEGIN IMMEDIATE", rc)) return fail(rc);
    if (!exec(connection.db, kSchemaSteps[step], rc) || !exec(connection.db, setVersion.c_str(), rc) ||
        !exec(connection.db, "COMMIT", rc)) {
      // The reason is taken first, because the ROLLBACK would replace the connection's error
      // message.
      const Opening result = fail(rc);
      sqlite3_exec(connection.db, "ROLLBACK", nullptr, nullptr, nullptr);
      return result;
    }
  }
  return Opening::Ready;
}

// These words are stored in the file. They must agree with kindOf and with the CHECK on the kind
// column.
const char* kindName(GameEvent::Kind kind) {
  switch (kind) {
    case GameEvent::Kind::Roll: return "roll";
    case GameEvent::Kind::AutomaticRoll: return "auto";
    case GameEvent::Kind::Booking: return "book";
    case GameEvent::Kind::ZeroDeclined: return "decline";
  }
  return "roll";
}

std::optional<GameEvent::Kind> kindOf(const std::string& name) {
  if (name == "roll") return GameEvent::Kind::Roll;
  if (name == "auto") return GameEvent::Kind::AutomaticRoll;
  if (name == "book") return GameEvent::Kind::Booking;
  if (name == "decline") return GameEvent::Kind::ZeroDeclined;
  return std::nullopt;
}

std::string facesText(const Faces& faces) {
  std::string text;
  for (int face : faces) text += static_cast<char>('0' + face);
  return text;
}

std::string heldText(const std::array<bool, 6>& held) {
  std::string text;
  for (bool h : held) text += h ? '1' : '0';
  return text;
}

// Rows of a file someone else may have written are read as text and checked.
std::optional<Faces> facesOf(const std::string& text) {
  if (text.size() != 6) return std::nullopt;
  Faces faces{};
  for (std::size_t i = 0; i < 6; ++i) {
    if (text[i] < '0' || text[i] > '6') return std::nullopt;
    faces[i] = text[i] - '0';
  }
  return faces;
}

std::optional<std::array<bool, 6>> heldOf(const std::string& text) {
  // Bookings and declined zeros store NULL, which arrives here as empty text and means no die
  // held.
  if (text.empty()) return std::array<bool, 6>{};
  if (text.size() != 6) return std::nullopt;
  std::array<bool, 6> held{};
  for (std::size_t i = 0; i < 6; ++i) {
    if (text[i] != '0' && text[i] != '1') return std::nullopt;
    held[i] = text[i] == '1';
  }
  return held;
}

// "book 13" or "hold 010010".
std::string choiceText(const Choice& choice) {
  return choice.book ? "book " + std::to_string(toNumber(choice.category)) : "hold " + heldText(choice.hold);
}

std::optional<Choice> choiceOf(const std::string& text) {
  Choice choice;
  if (text.starts_with("hold ")) {
    const auto held = heldOf(text.substr(5));
    // heldOf accepts empty text, so "hold " alone would pass; the full length of 11, five
    // characters and six dice, rules that out.
    if (!held || text.size() != 11) return std::nullopt;
    choice.hold = *held;
    return choice;
  }
  // At most two characters may follow "book ", so the number cannot overflow: "book 13" gives 1,
  // then 1 * 10 + 3 = 13.
  if (!text.starts_with("book ") || text.size() < 6 || text.size() > 7) return std::nullopt;
  int number = 0;
  for (char c : text.substr(5)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > kCategoryCount) return std::nullopt;
  choice.book = true;
  choice.category = categoryFromNumber(number);
  return choice;
}

// The file's integers have 64 bits, and a bare cast could give an unrelated number. Here
// 5,000,000,000 becomes 1,000,000,000.
int clampedInt(std::int64_t value) {
  constexpr std::int64_t kLimit = 1'000'000'000;
  return static_cast<int>(value < -kLimit ? -kLimit : value > kLimit ? kLimit : value);
}

}  // namespace

int HistoryDatabase::schemaVersion() { return static_cast<int>(kSchemaSteps.size()); }

std::span<const char* const> HistoryDatabase::schemaSteps() { return kSchemaSteps; }

// Returns null with the status Absent or Unusable. With MovedAside it returns a database started
// afresh, so a caller has to read the report even on success.
std::unique_ptr<HistoryDatabase> HistoryDatabase::open(const std::string& folder, Access access,
                                                       OpenReport& report, int busyTimeoutMs) {
  report = OpenReport{};
  report.path = (fs::path(folder) / kHistoryFileName).string();
  const auto unusable = [&report](std::string reason) -> std::unique_ptr<HistoryDatabase> {
    report.status = OpenReport::Status::Unusable;
    report.reason = std::move(reason);
    return nullptr;
  };

  // Only a regular file of our own is opened: a link or a FIFO in its place
  // is left as it is.
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(report.path, ec);
  if (fs::is_symlink(status)) return unusable("it is a link, not a regular file");
  try {
    if (!ReadableFile::open(report.path, kMaxHistoryBytes) && access == Access::ReadOnly) {
      report.status = OpenReport::Status::Absent;
      return nullptr;
    }
  } catch (const std::system_error& e) {
    return unusable(std::string("it is ") + e.what());
  }

  Connection connection;
  std::string reason;
  Opening opening = tryOpen(report.path, access, busyTimeoutMs, connection, reason);
  if (opening == Opening::Damaged && access == Access::ReadWrite) {
    // The file is closed before it is renamed. release() also leaves the handle null, so the
    // second tryOpen starts clean and the destructor does not close the old one again.
    sqlite3_close_v2(connection.release());
    if (!moveAside(report.path, report.movedTo, reason)) return unusable(reason);
    report.status = OpenReport::Status::MovedAside;
    report.reason = reason;
    opening = tryOpen(report.path, access, busyTimeoutMs, connection, reason);
  }
  if (opening != Opening::Ready) {
    const std::string movedTo = report.movedTo;
    // The status changes from MovedAside to Unusable, but movedTo is kept, so the report still
    // tells where the damaged file went.
    auto none = unusable(opening == Opening::Damaged ? "it is damaged: " + reason : reason);
    report.movedTo = movedTo;
    return none;
  }
  return std::unique_ptr<HistoryDatabase>(new HistoryDatabase(connection.release()));
}

HistoryDatabase::~HistoryDatabase() { sqlite3_close_v2(db_); }

// BEGIN IMMEDIATE takes the write lock at the start, so waiting for another writer happens before
// any step has run. When `steps` answers false everything is rolled back; a message it left in
// lastError_ is kept, otherwise SQLite's is read before the ROLLBACK can replace it.
bool HistoryDatabase::inTransaction(const std::function<bool()>& steps) {
  int rc = SQLITE_OK;
  lastError_.clear();
  if (!exec(db_, "BEGIN IMMEDIATE", rc)) {
    lastError_ = sqlite3_errmsg(db_);
    return false;
  }
  if (!steps() || !exec(db_, "COMMIT", rc)) {
    if (lastError_.empty()) lastError_ = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  lastError_.clear();
  return true;
}

bool HistoryDatabase::save(const GameRecord& game) {
  return inTransaction([&] { return saveInTransaction(game); });
}

bool HistoryDatabase::saveAnalysis(std::int64_t id, const GameAnalysis& analysis) {
  return inTransaction([&] { return saveAnalysisInTransaction(id, analysis); });
}

// The old decisions go first, so analysing a game again replaces them instead of colliding with
// the primary key (game, seq).
bool HistoryDatabase::saveAnalysisInTransaction(std::int64_t id, const GameAnalysis& analysis) {
  Statement clear(db_, "DELETE FROM decisions WHERE game = ?");
  if (!clear.prepared()) return false;
  clear.bind(1, id);
  if (clear.step() != SQLITE_DONE) return false;
  Statement insert(db_, "INSERT INTO decisions (game, seq, chosen, best, loss, error) VALUES (?, ?, ?, ?, ?, ?)");
  if (!insert.prepared()) return false;
  for (const DecisionAnalysis& d : analysis.decisions) {
    insert.bind(1, id);
    insert.bind(2, static_cast<std::int64_t>(d.event) + 1);
    insert.bind(3, choiceText(d.chosen));
    insert.bind(4, choiceText(d.best));
    insert.bind(5, d.loss);
    insert.bind(6, d.error);
    if (insert.step() != SQLITE_DONE) return false;
    insert.reset();
  }
  Statement update(db_, "UPDATE games SET points_lost = ?, points_lost_error = ? WHERE id = ?");
  if (!update.prepared()) return false;
  update.bind(1, analysis.pointsLost);
  update.bind(2, analysis.error);
  update.bind(3, id);
  if (update.step() != SQLITE_DONE) return false;
  // An UPDATE that matches no row still ends in SQLITE_DONE, so only the count of changes shows
  // that the game is missing. Answering false makes inTransaction undo the statements before it.
  if (sqlite3_changes(db_) != 1) {
    lastError_ = "the history has no game " + std::to_string(id);
    return false;
  }
  return true;
}

// A points_lost that is not NULL marks a game as analysed. In a version 1 file the error column
// does not exist, so the statement fails to prepare and the result is nothing.
std::optional<GameAnalysis> HistoryDatabase::analysis(std::int64_t id) {
  Statement game(db_, "SELECT points_lost, points_lost_error FROM games WHERE id = ? AND points_lost IS NOT NULL");
  if (!game.prepared()) return std::nullopt;
  game.bind(1, id);
  if (game.step() != SQLITE_ROW) return std::nullopt;
  GameAnalysis analysis;
  analysis.pointsLost = game.real(0);
  analysis.error = game.isNull(1) ? 0 : game.real(1);
  Statement rows(db_, "SELECT seq, chosen, best, loss, error FROM decisions WHERE game = ? ORDER BY seq");
  if (!rows.prepared()) return std::nullopt;
  rows.bind(1, id);
  while (rows.step() == SQLITE_ROW) {
    const std::optional<Choice> chosen = choiceOf(rows.text(1));
    const std::optional<Choice> best = choiceOf(rows.text(2));
    // A malformed row is left out, while pointsLost keeps the stored total. A seq below 1 would
    // wrap when turned into an index.
    if (rows.integer(0) < 1 || !chosen || !best) continue;
    analysis.decisions.push_back({static_cast<std::size_t>(rows.integer(0) - 1), *chosen, *best, rows.real(3),
                                  rows.real(4)});
  }
  return analysis;
}

// The record's own id and pointsLost are not stored: SQLite assigns the id, and points_lost stays
// NULL until saveAnalysis fills it.
bool HistoryDatabase::saveInTransaction(const GameRecord& game) {
  Statement insertGame(db_,
                       "INSERT INTO games (started, ended, outcome, total, score, bonus, yatzy,"
                       " all_same, rolls, decisions, points_lost)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  if (!insertGame.prepared()) return false;
  const ScoreboardFigures& f = game.figures;
  insertGame.bind(1, game.started);
  insertGame.bind(2, game.ended);
  insertGame.bind(3, std::string(game.outcome == GameRecord::Outcome::Finished ? "finished" : "abandoned"));
  insertGame.bind(4, f.total);
  insertGame.bind(5, f.score());
  insertGame.bind(6, f.bonus);
  insertGame.bind(7, f.yatzy);
  insertGame.bind(8, f.allSame);
  insertGame.bind(9, f.rolls);
  insertGame.bind(10, static_cast<std::int64_t>(game.events.size()));
  insertGame.bindNull(11);
  if (insertGame.step() != SQLITE_DONE) return false;
  // The id column is the rowid, so this is the new game's number, which its events refer to.
  const std::int64_t id = sqlite3_last_insert_rowid(db_);

  Statement insertEvent(db_,
                        "INSERT INTO events (game, seq, kind, faces, held, category, points)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?)");
  if (!insertEvent.prepared()) return false;
  // Event index 0 gets seq 1. saveAnalysis adds the same 1, so a decision and its event carry
  // equal numbers.
  std::int64_t seq = 0;
  for (const GameEvent& event : game.events) {
    const bool roll = event.kind == GameEvent::Kind::Roll || event.kind == GameEvent::Kind::AutomaticRoll;
    insertEvent.bind(1, id);
    insertEvent.bind(2, ++seq);
    insertEvent.bind(3, std::string(kindName(event.kind)));
    insertEvent.bind(4, facesText(event.faces));
    // What is not bound stays NULL: a roll has no category or points, a booking no held dice, a
    // declined zero neither held dice nor points.
    if (roll) {
      insertEvent.bind(5, heldText(event.held));
    } else {
      insertEvent.bind(6, toNumber(event.category));
    }
    if (event.kind == GameEvent::Kind::Booking) insertEvent.bind(7, event.points);
    if (insertEvent.step() != SQLITE_DONE) return false;
    insertEvent.reset();
  }
  return true;
}

std::vector<GameRecord> HistoryDatabase::finishedGames(bool withEvents) {
  return selectGames(std::nullopt, withEvents);
}

std::optional<GameRecord> HistoryDatabase::game(std::int64_t id) {
  std::vector<GameRecord> found = selectGames(id, true);
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

std::vector<GameRecord> HistoryDatabase::selectGames(std::optional<std::int64_t> id, bool withEvents) {
  std::vector<GameRecord> games;
  // The one game, or every finished game.
  const char* const chosen = "(?1 IS NULL AND g.outcome = 'finished' OR g.id = ?1)";
  Statement select(db_, (std::string("SELECT g.id, g.started, g.ended, g.total, g.bonus, g.yatzy, g.all_same,"
                                     " g.rolls, g.points_lost FROM games g WHERE ") +
                         chosen + " ORDER BY g.ended, g.id")
                            .c_str());
  if (!select.prepared()) {
    lastError_ = sqlite3_errmsg(db_);
    return games;
  }
  if (id) select.bind(1, *id);
  std::unordered_map<std::int64_t, std::size_t> byId;
  while (select.step() == SQLITE_ROW) {
    GameRecord game;
    game.id = select.integer(0);
    game.started = select.integer(1);
    game.ended = select.integer(2);
    // The braces fill the figures by position, so the order of the selected columns matters.
    game.figures = {clampedInt(select.integer(3)), clampedInt(select.integer(4)),
                    clampedInt(select.integer(5)), clampedInt(select.integer(6)),
                    clampedInt(select.integer(7))};
    if (!select.isNull(8)) game.pointsLost = select.real(8);
    // Indices are kept rather than pointers, since `games` may move its elements as it grows.
    byId.emplace(game.id, games.size());
    games.push_back(std::move(game));
  }
  if (!withEvents) return games;

  Statement events(db_, (std::string("SELECT e.game, e.kind, e.faces, e.held, e.category, e.points FROM events e"
                                     " JOIN games g ON g.id = e.game WHERE ") +
                         chosen + " ORDER BY e.game, e.seq")
                            .c_str());
  if (!events.prepared()) {
    lastError_ = sqlite3_errmsg(db_);
    return games;
  }
  if (id) events.bind(1, *id);
  while (events.step() == SQLITE_ROW) {
    const auto found = byId.find(events.integer(0));
    const std::optional<GameEvent::Kind> kind = kindOf(events.text(1));
    const std::optional<Faces> faces = facesOf(events.text(2));
    const std::optional<std::array<bool, 6>> held = heldOf(events.text(3));
    const std::int64_t category = events.integer(4);
    const bool categoryNeeded = kind == GameEvent::Kind::Booking || kind == GameEvent::Kind::ZeroDeclined;
    // Only the faulty row is dropped; the game keeps its other events. The two queries are not in
    // one transaction, so an event may also belong to a game stored after the first one ran.
    if (found == byId.end() || !kind || !faces || !held ||
        (categoryNeeded && (category < 1 || category > kCategoryCount))) {
      continue;
    }
    GameEvent event;
    event.kind = *kind;
    event.faces = *faces;
    event.held = *held;
    if (categoryNeeded) event.category = categoryFromNumber(static_cast<int>(category));
    // NULL points, as on a roll, read as 0.
    event.points = clampedInt(events.integer(5));
    games[found->second].events.push_back(event);
  }
  return games;
}

}  // namespace zd::history
