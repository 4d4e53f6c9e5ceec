/*
 * Turns the published top ten between its comma-separated text, a section of the settings store
 * and the table in memory. A field reader cuts the text into pieces; the text reader sorts them
 * into groups by a running field number and hands over the last group only after the whole text
 * has been read. Reading a file adds size checks before that same parser. Restoring goes the other
 * way, filling the table from the settings and then writing it out in the form the parser accepts.
 */
#include "highscores/GlobalTopTen.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <system_error>

#include "common/Ascii.h"
#include "common/CodedError.h"
#include "common/NumberReading.h"
#include "game/Categories.h"
#include "highscores/LocalTopTen.h"
#include "common/Files.h"
#include "settings/SettingsStore.h"

namespace zd {

namespace {

constexpr std::size_t kFieldsPerGroup = 21;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

std::optional<std::int32_t> readDate(std::string_view text) {
  const auto value = readWholeNumber(text);
  // The range is tested on the wider value, because the cast below would otherwise turn an
  // oversized number into an unrelated date.
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

// Splits the text into fields one at a time.
class FieldReader {
 public:
  // With the trailing line ends gone, a text of nothing but line ends has no fields at all, while
  // "a," still has two, the second one empty.
  explicit FieldReader(std::string_view text) : text_(text) {
    // Line ends after the last field end the file, they start no field.
    while (!text_.empty() && isLineEnd(text_.back())) text_.remove_suffix(1);
    more_ = !text_.empty();
  }

  bool more() const { return more_; }

  // The next field's text, and whether it was quoted.
  std::pair<std::string_view, bool> next() {
    while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
    std::string_view field;
    bool quoted = false;
    if (at_ < text_.size() && text_[at_] == '"') {
      // The search ignores commas and line ends, so both can be part of a quoted field.
      const std::size_t close = text_.find('"', at_ + 1);
      if (close == std::string_view::npos) throw CodedError(Failure::InputPastEndOfFile);
      field = text_.substr(at_ + 1, close - at_ - 1);
      quoted = true;
      at_ = close + 1;
      // What stands between the closing mark and the separator is not read.
      while (at_ < text_.size() && text_[at_] != ',' && !isLineEnd(text_[at_])) ++at_;
    } else {
      const std::size_t start = at_;
      while (at_ < text_.size() && text_[at_] != ',' && !isLineEnd(text_[at_])) ++at_;
      field = text_.substr(start, at_ - start);
    }
    skipSeparator();
    return {field, quoted};
  }

 private:
  void skipSeparator() {
    if (at_ >= text_.size()) {
      more_ = false;
      return;
    }
    // CR LF counts as one separator; stepping over only the CR would add an empty field and shift
    // all later ones.
    if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
    ++at_;  // a separator at the very end is followed by one empty field
  }

  std::string_view text_;
  std::size_t at_ = 0;
  bool more_ = false;
};

// Quoted digits keep their exact characters; only a bare number is rewritten.
std::string shownAsRead(std::string_view field, bool quoted) {
  if (!quoted) {
    if (const auto number = readWholeNumber(field)) return std::to_string(*number);
  }
  return std::string(field);
}

// Points are texts, but a number that no game can total is a broken file,
// not a score to show cut short.
bool isBeyondAnyGameTotal(std::string_view points) {
  const std::string_view digits = points.starts_with('-') || points.starts_with('+') ? points.substr(1) : points;
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  // A minus sign is out of range unless all digits are zero, so "-0" passes and "-5" does not.
  if (points.front() == '-') return digits.find_first_not_of('0') != std::string_view::npos;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return false;
  // Without leading zeros, the longer number is the larger, and at equal length text order is
  // numeric order. Comparing this way needs no conversion, so digits too many for an integer type
  // cannot overflow.
  const std::string_view significant = digits.substr(first);
  const std::string highest = std::to_string(highestGameTotal());
  return significant.size() > highest.size() || (significant.size() == highest.size() && significant > highest);
}

}  // namespace

void readGlobalText(std::string_view text, GlobalTopTen& table) {
  FieldReader reader(text);
  std::optional<GlobalTopTen> lastGroup;
  GlobalTopTen group;
  std::size_t field = 0;
  while (reader.more()) {
    const auto [value, quoted] = reader.next();
    if (field == kFieldsPerGroup - 1) {
      const auto date = readDate(value);
      if (!date) throw CodedError(Failure::TypeMismatch);
      group.date = *date;
      // Held back until the loop ends, since a later broken group must still leave the caller's
      // table untouched.
      lastGroup = group;
      field = 0;
      continue;
    }
    // Even numbers are names and odd ones points: field 7 is the points of rows[3], and field 20
    // never gets here because it is the date.
    auto& row = group.rows[field / 2];
    (field % 2 == 0 ? row.name : row.points) = shownAsRead(value, quoted);
    if (field % 2 == 1 && isBeyondAnyGameTotal(row.points)) throw CodedError(Failure::TypeMismatch);
    ++field;
  }
  // A nonzero number means a group was begun but its date never came. An empty text ends with 0
  // and leaves the table as it was.
  if (field != 0) throw CodedError(Failure::InputPastEndOfFile);
  if (lastGroup) table = *lastGroup;
}

std::string globalText(const GlobalTopTen& table) {
  std::string text;
  for (const auto& row : table.rows) text += '"' + row.name + "\",\"" + row.points + "\",";
  return text + std::to_string(table.date) + "\r\n";
}

void ReadGlobalFile(const std::string& globalFile, GlobalTopTen& table) {
  std::optional<FileSnapshot> file;
  try {
    const auto identity = statFile(globalFile);
    if (!identity) throw CodedError(Failure::FileNotFound);
    // Checked before reading, so that an oversized file is not loaded into memory.
    if (identity->size > kMaxGlobalFileBytes) throw CodedError(Failure::FileAccess);
    file = readFile(globalFile);
  } catch (const std::system_error&) {
    throw CodedError(Failure::FileAccess);
  }
  if (!file) throw CodedError(Failure::FileNotFound);
  // The file may have grown between the two looks at it.
  if (static_cast<std::int64_t>(file->bytes.size()) > kMaxGlobalFileBytes) {
    throw CodedError(Failure::FileAccess);
  }
  readGlobalText(file->bytes, table);
}

void ReadGlobalSection(SettingsStore& store, const std::string& informationFile, GlobalTopTen& table) {
  for (int place = 1; place <= kTopTenRows; ++place) {
    auto& row = table.rows[static_cast<std::size_t>(place - 1)];
    row.name = store.GetINIValue(keys::kGlobalTopTenSection, topTenKey("na", place), informationFile);
    row.points = store.GetINIValue(keys::kGlobalTopTenSection, topTenKey("po", place), informationFile);
  }
  const auto date = readDate(store.GetINIValue(keys::kGlobalDate, informationFile));
  // The rows are already overwritten here, so after this failure they stand beside the table's
  // previous date.
  if (!date) throw CodedError(Failure::TypeMismatch);
  table.date = *date;
}

void RestoreGlobalFile(SettingsStore& store, const std::string& informationFile,
                       const std::string& globalFile, GlobalTopTen& table) {
  // Must come first: when it throws, the global file is not replaced.
  ReadGlobalSection(store, informationFile, table);
  replaceFile(globalFile, globalText(table));
}

std::string FormatGlobalDate(std::int32_t date) {
  // The fixed positions below need at least eight digits; this also stops negative dates, whose
  // sign would shift them.
  if (date < 10'000'000) throw CodedError(Failure::TypeMismatch);
  static constexpr const char* kMonths[] = {"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                            "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};
  const std::string digits = std::to_string(date);
  const int month = std::stoi(digits.substr(4, 2));
  std::string text = month >= 1 && month <= 12 ? kMonths[month - 1] : "";
  // For 19990507 digits[6] is '0', so only "7" is taken; for 19990521 both digits, "21", are.
  text += digits[6] == '0' ? digits.substr(7, 1) : digits.substr(6, 2);
  return text + " " + digits.substr(0, 4);
}

}  // namespace zd
