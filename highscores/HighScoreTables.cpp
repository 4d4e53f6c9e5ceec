/*
 * Keeps the local and the global top ten in memory, fills the board's rows from them and carries
 * out the table commands. Commands that read the files run inside reported, which turns a failure
 * into an error box; the two shows also run inside keepingTheBoardOnFailure, which first puts the
 * visibility back. A finished game goes from the check and the place through the name prompt to
 * the saved table, and then both tables are loaded again. The fill methods and RefreshSendMenus
 * read local_ and global_, so a new table must be assigned before they are called.
 */
#include "highscores/HighScoreTables.h"

#include <exception>

#include "common/Ascii.h"
#include "common/CodedError.h"
#include "common/ModalBoxes.h"
#include "common/ScreenText.h"
#include "highscores/EntryCheck.h"
#include "highscores/TopTenView.h"
#include "settings/SettingsStore.h"

namespace zd {

namespace {

constexpr const char* kHideCaption = "Hide &highscore tables";
constexpr const char* kShowCaption = "Show &highscore tables";
constexpr const char* kDamagedLocalTable =
    "Error (13)\nThe local highscore table in ZD.ini is damaged; unreadable points count as 0.";

std::string rowPrefix(int row) { return std::to_string(row) + ". "; }

// An ampersand of a name is shown as itself, not as a mnemonic.
std::string shownInMenu(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') out += '&';
    out += c;
  }
  return out;
}

}  // namespace

HighScoreTables::HighScoreTables(HighScoreServices services) : s_(std::move(services)) {}

void HighScoreTables::LoadHighScoreTables() { loadTables(Phase::Startup); }

// The local table goes first: at start-up a damaged one throws here, before the global file is
// touched.
void HighScoreTables::loadTables(Phase phase) {
  local_ = loadLocal(phase);
  FillLocalRows();

  // Reading goes into a copy, so a read that fails halfway cannot leave global_ half replaced.
  GlobalTopTen global = global_;
  const std::string* failedFile = &s_.globalFile;
  try {
    ReadGlobalFile(s_.globalFile, global);
    if (global.rows[0].name.empty()) {
      failedFile = &s_.informationFile;
      RestoreGlobalFile(s_.store, s_.informationFile, s_.globalFile, global);
    }
  } catch (const CodedError& error) {
    // While the program runs, a failure keeps global_ and its rows as they were; the local rows
    // are already refreshed.
    if (phase != Phase::Startup) {
      report(error.code(), error.description());
      return;
    }
    // The global table is only shown, nothing later depends on it: start-up
    // says what is wrong with which file, shows the information file's table
    // and goes on.
    showError(s_.boxes, startupErrorText(error.code(), error.description()) + "\nFile: " + *failedFile);
    // Only a failed read of the global file swaps the table. After a failed restore the copy is
    // kept as the two calls left it.
    if (failedFile == &s_.globalFile) global = informationFileTable();
  }
  global_ = std::move(global);
  FillGlobalRows(GlobalForm::Load);
}

GlobalTopTen HighScoreTables::informationFileTable() {
  // Starts from an empty table, not from global_, so no row of an earlier table can mix in.
  GlobalTopTen global;
  try {
    ReadGlobalSection(s_.store, s_.informationFile, global);
  } catch (const CodedError&) {
    // The rows read stand; the date is shown as the table shows a bad one.
  }
  return global;
}

LocalTopTen HighScoreTables::loadLocal(Phase phase) {
  LocalTopTenReading reading = LoadLocalTopTen(s_.store, s_.settingsFile);
  if (reading.damaged) {
    if (phase == Phase::Startup) throw CodedError(Failure::TypeMismatch);
    if (!damageTold_) {
      // Set before the box opens, so even a box that throws counts as told.
      damageTold_ = true;
      showError(s_.boxes, kDamagedLocalTable);
    }
  }
  // The table is a member of a local, which return would copy; the explicit move avoids that.
  return std::move(reading.table);
}

void HighScoreTables::FillLocalRows() {
  for (int row = 1; row <= kTopTenRows; ++row) {
    const HighScoreEntry& entry = local_.row(row);
    // Only the label is cut to 15 characters; the entry keeps the whole name, which the send menus
    // show.
    s_.view.SetRowTexts(TopTenTable::Local, row, rowPrefix(row) + firstCharacters(entry.name, 15),
                        std::to_string(entry.points));
  }
}

void HighScoreTables::FillGlobalRows(GlobalForm form) {
  for (int row = 1; row <= kTopTenRows; ++row) {
    const auto& entry = global_.rows[static_cast<std::size_t>(row - 1)];
    // A NUL or another control byte of a downloaded name would be drawn as a box.
    const std::string name = toScreenText(withoutControlBytes(entry.name));
    const std::string points = toScreenText(withoutControlBytes(entry.points));
    // A name of 19 characters is shown whole; one of 20 becomes 17 characters and three dots. The
    // tool tip below gets the uncut name.
    const std::string shown = characterCount(name) > 19 ? firstCharacters(name, 17) + "..." : name;
    s_.view.SetRowTexts(TopTenTable::Global, row, rowPrefix(row) + shown, points);
    s_.view.SetRowToolTip(TopTenTable::Global, row, form == GlobalForm::Load ? name : name + " " + points);
  }
}

// Sets every marker, row group and the date from one state. None equals neither table, so it hides
// them all.
void HighScoreTables::applyShown(Shown shown) {
  s_.view.SetMarkerVisible(TopTenTable::Local, shown == Shown::Local);
  s_.view.SetMarkerVisible(TopTenTable::Global, shown == Shown::Global);
  s_.view.SetDateVisible(shown == Shown::Global);
  s_.view.SetRowsVisible(TopTenTable::Local, shown == Shown::Local);
  s_.view.SetRowsVisible(TopTenTable::Global, shown == Shown::Global);
  shown_ = shown;
}

void HighScoreTables::ShowLocalTable() {
  reported([this] { showLocal(); });
}

void HighScoreTables::showLocal() {
  // The markers switch before the file is read, so a throwing loadLocal would leave them at odds
  // with the rows without this wrapper. shown_ changes last, once every step has worked.
  keepingTheBoardOnFailure([this] {
    s_.view.SetMarkerVisible(TopTenTable::Global, false);
    s_.view.SetMarkerVisible(TopTenTable::Local, true);
    s_.view.SetDateVisible(false);
    local_ = loadLocal(Phase::Running);
    FillLocalRows();
    s_.view.SetRowsVisible(TopTenTable::Global, false);
    s_.view.SetRowsVisible(TopTenTable::Local, true);
    shown_ = Shown::Local;
  });
}

void HighScoreTables::ShowGlobalTable() {
  reported([this] { showGlobal(); });
}

void HighScoreTables::showGlobal() {
  keepingTheBoardOnFailure([this] {
    s_.view.SetMarkerVisible(TopTenTable::Local, false);
    s_.view.SetMarkerVisible(TopTenTable::Global, true);
    GlobalTopTen global = global_;
    std::string date;
    try {
      ReadGlobalFile(s_.globalFile, global);
      // Inside the try on purpose: a CodedError from the date also leads to the information file's
      // table, so rows and date come from the same source.
      date = FormatGlobalDate(global.date);
    } catch (const CodedError& error) {
      // As at start-up: which file does not read, and the information file's table instead.
      report(error.code(), error.description() + "\nFile: " + s_.globalFile);
      global = informationFileTable();
      // Outside the try: if this throws, global_ has not changed yet and the wrapper returns the
      // board to what it showed.
      date = FormatGlobalDate(global.date);
    }
    // Must come before FillGlobalRows, which reads the member.
    global_ = std::move(global);
    FillGlobalRows(GlobalForm::Show);
    s_.view.SetDate(date);
    s_.view.SetDateVisible(true);
    s_.view.SetRowsVisible(TopTenTable::Local, false);
    s_.view.SetRowsVisible(TopTenTable::Global, true);
    shown_ = Shown::Global;
  });
}

void HighScoreTables::HideTables() { applyShown(Shown::None); }

// Follows the caption of the menu item, not shown_. Showing brings up the local table, even if the
// global one was visible before the hide.
void HighScoreTables::ToggleTables() {
  if (toggleSaysHide_) {
    HideTablesFromPopup();
    return;
  }
  toggleSaysHide_ = true;
  s_.view.SetToggleCaption(kHideCaption);
  ShowLocalTable();
}

void HighScoreTables::HideTablesFromPopup() {
  toggleSaysHide_ = false;
  s_.view.SetToggleCaption(kShowCaption);
  HideTables();
}

void HighScoreTables::ClearLocalTopTen() {
  reported([this] {
    // showLocal rather than ShowLocalTable: a failure then ends the whole command in one box, and
    // the question is not asked.
    showLocal();
    if (askWarning(s_.boxes, "Clear Local Highscore?", "Warning")) {
      // Read again after the answer, since the file may have changed while the question was open.
      LocalTopTen table = loadLocal(Phase::Running);
      for (int place = 1; place <= kTopTenRows; ++place) table.setRow(place, table.defaultEntry);
      // Memory and menus change only once the file is written; after a failed save the old entries
      // stay in both.
      if (saved(table)) {
        local_ = std::move(table);
        ResetSendMenus();
      }
    }
    showLocal();
  });
}

void HighScoreTables::RecordFinishedGame(int total) {
  reported([this, total] { recordFinishedGame(total); });
}

void HighScoreTables::recordFinishedGame(int total) {
  const std::string check = MakeEntryCheck(total, s_.dice, s_.calendar, s_.versionText);
  // The file as it is now, not as this run last read it: another writer's
  // entries stay.
  local_ = loadLocal(Phase::Running);
  // 0 means the total does not enter; then only the reload at the end runs.
  const int place = PlaceForScore(local_, total);
  if (place != 0) {
    const std::string points = std::to_string(total);
    const std::string title = place == 1
                                  ? "You are Number One with " + points + " p!!"
                                  : "You made it to place " + std::to_string(place) + " with " + points + " p!!";
    s_.sound.PlayTopTenSound();
    const std::string nick = s_.store.GetINIValue(keys::kNick, s_.settingsFile);
    // A cancelled prompt and an empty answer both end up as "Anonymous".
    std::string name = s_.boxes.AskText("Enter your name:", title, nick).value_or("");
    if (name.empty()) name = "Anonymous";
    // The nick is cut to 15 characters, while the entry below takes the name whole. It is stored
    // even if the entry no longer gets in.
    SetINIValueQuietly(s_.store, keys::kNick, firstCharacters(name, 15), s_.settingsFile);
    // Read again just before the entry goes in: the file may have changed
    // while the name was asked (a hand edit, a tool), and that is kept.
    LocalTopTen table = loadLocal(Phase::Running);
    // The place is worked out anew and may differ from the one in the title: a better entry added
    // meanwhile turns place 3 into 4, or keeps the total out.
    if (const int placeNow = PlaceForScore(table, total); placeNow != 0) {
      insertEntry(table, placeNow, HighScoreEntry{name, total, check});
      if (saved(table)) {
        // Must precede RefreshSendMenus, which builds its captions from local_.
        local_ = std::move(table);
        MarkNewEntry(placeNow);
        RefreshSendMenus();
      }
    }
  }
  // Runs after every recorded game, placed or not, and changes texts only, not which table is
  // visible.
  loadTables(Phase::Running);
}

bool HighScoreTables::saved(const LocalTopTen& table) {
  const std::error_code failure = SaveLocalTopTen(s_.store, s_.settingsFile, table);
  if (failure) {
    showError(s_.boxes, "The highscore table could not be saved to " + s_.settingsFile + ":\n" + failure.message());
  }
  return !failure;
}

void HighScoreTables::MarkNewEntry(int place) { s_.view.SetRowBold(place, true); }

// No record of the marked row is kept here, so the view is asked for each one.
void HighScoreTables::ClearNewEntryMark() {
  for (int row = 1; row <= kTopTenRows; ++row) {
    if (s_.view.RowBold(row)) s_.view.SetRowBold(row, false);
  }
}

void HighScoreTables::RefreshSendMenus() {
  for (int row = 1; row <= kTopTenRows; ++row) {
    const HighScoreEntry& entry = local_.row(row);
    if (entry.check == "0") continue;
    // The digit after the ampersand becomes the mnemonic: row 3 gives "  &3. " and row 10 gives
    // "1&0. ", so each row has a key of its own.
    const std::string prefix = row == kTopTenRows ? "1&0. " : "  &" + rowPrefix(row);
    s_.sendMenus.SetSendItem(row, prefix + shownInMenu(toScreenText(entry.name)) + ", " +
                                      std::to_string(entry.points), true);
  }
}

void HighScoreTables::ResetSendMenus() {
  for (int row = 1; row <= kTopTenRows; ++row) {
    // Two spaces stand in for the missing digit: "  3. " above "10. ".
    const std::string prefix = row == kTopTenRows ? "" : "  ";
    s_.sendMenus.SetSendItem(row, prefix + rowPrefix(row) + "Zorvane Dice 99", false);
  }
}

void HighScoreTables::keepingTheBoardOnFailure(const std::function<void()>& steps) {
  const Shown before = shown_;
  try {
    steps();
  } catch (...) {
    // Only the visibility returns; texts and tables already replaced stay as they are.
    applyShown(before);
    throw;
  }
}

void HighScoreTables::report(int code, const std::string& description) {
  showError(s_.boxes, "Error (" + std::to_string(code) + ")\n" + description);
}

void HighScoreTables::reported(const std::function<void()>& command) {
  try {
    command();
  } catch (const CodedError& error) {
    report(error.code(), error.description());
  } catch (const std::exception&) {
    // Any other standard exception is told with the general internal code, and its own text is not
    // shown.
    const FailureInfo& internal = infoOf(Failure::Internal);
    report(internal.code, internal.description);
  }
}

}  // namespace zd
