#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zd {

class SettingsStore;

// The global top ten as the maker publishes it. Names and points are texts
// shown as read (without control bytes); nothing is sorted.
struct GlobalTopTen {
  struct Row {
    std::string name;
    std::string points;
    bool operator==(const Row&) const = default;
  };
  std::array<Row, 10> rows;
  std::int32_t date = 0;  // yyyymmdd
  bool operator==(const GlobalTopTen&) const = default;
};

// A downloaded file larger than this is refused unread; the real one is a
// few hundred bytes.
inline constexpr std::int64_t kMaxGlobalFileBytes = 1024 * 1024;

// Fields are separated by commas or line ends. A field that starts with a
// double quotation mark runs to the next one (so it may hold commas; a mark
// that never closes fails); any other field runs to the next comma or line
// end with its leading blanks dropped, and a bare whole number is written in
// plain decimal form. Groups of 21 fields (ten names and points, then the
// date) each replace the table, so the last complete one stands; the table
// is only changed when the whole text reads. Throws CodedError:
// InputPastEndOfFile when the text ends inside a group or a quoted field,
// TypeMismatch when a date is no whole number of the 32-bit range or points
// are a whole number no game totals (below 0 or above highestGameTotal).
void readGlobalText(std::string_view text, GlobalTopTen& table);

// The written form: one line, names and points quoted, the date bare, CR LF.
std::string globalText(const GlobalTopTen& table);

// Reads the file into the table as readGlobalText does. Throws CodedError:
// FileNotFound when it is missing, FileAccess when it cannot be read, is no
// regular file (a FIFO is refused without waiting) or is larger than
// kMaxGlobalFileBytes; the table is then unchanged.
void ReadGlobalFile(const std::string& globalFile, GlobalTopTen& table);

// Fills the table from section "Global" of the information file. Throws
// CodedError TypeMismatch, after the rows are filled, when "date" is no
// number.
void ReadGlobalSection(SettingsStore& store, const std::string& informationFile, GlobalTopTen& table);

// ... and then replaces the global file with it (not when "date" is no
// number). A failed write is passed over: the table holds the values all the
// same.
void RestoreGlobalFile(SettingsStore& store, const std::string& informationFile,
                       const std::string& globalFile, GlobalTopTen& table);

// "May 21 1999" for 19990521: the month's short name (none for a month
// outside 1 to 12), the day without a leading zero, the year. Throws
// CodedError TypeMismatch for a date of fewer than eight digits.
std::string FormatGlobalDate(std::int32_t date);

}  // namespace zd
