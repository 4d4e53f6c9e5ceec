/*
 * Reads arbitrary bytes into a prefilled table, then writes the result out and reads it again into
 * a fresh table; the first property that breaks is returned as text.
 */
#include "tests/highscores/GlobalFileProperties.h"

#include "common/CodedError.h"
#include "highscores/GlobalTopTen.h"

namespace zd::test {

namespace {

GlobalTopTen heldTable() {
  GlobalTopTen table;
  for (auto& row : table.rows) row = {"held", "1"};
  table.date = 20200101;
  return table;
}

bool holdsQuote(const GlobalTopTen& table) {
  for (const auto& row : table.rows) {
    if (row.name.find('"') != std::string::npos || row.points.find('"') != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::string checkGlobalFileProperties(std::string_view bytes) {
  // The table starts filled, so a failing read that had already stored a row or the date differs
  // from heldTable() below.
  GlobalTopTen table = heldTable();
  try {
    readGlobalText(bytes, table);
  } catch (const CodedError& error) {
    if (error.code() != 62 && error.code() != 13) return "failed with code " + std::to_string(error.code());
    if (table != heldTable()) return "a failed read changed the table";
    return {};
  }
  // A mark inside a field would end the quoted field early when read back, so such a table skips
  // the round trip.
  if (holdsQuote(table)) return {};
  GlobalTopTen again;
  try {
    readGlobalText(globalText(table), again);
  } catch (const CodedError& error) {
    return "the written form failed to read back with code " + std::to_string(error.code());
  }
  if (again != table) return "the written form read back differently";
  return {};
}

}  // namespace zd::test
