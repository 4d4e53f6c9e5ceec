/*
 * Keeps the last values a caller set on the top-ten view in plain fields, so tests can read them
 * back. Setters that name a table go through side(), bold lands on the local table, and shown()
 * boils five visibility flags down to one word.
 */
#include "tests/highscores/TopTenDoubles.h"

namespace zd::test {

RecordingTopTenView::RecordingTopTenView() {
  local.rowsVisible = true;
  local.markerVisible = true;
}

// The date counts too: local rows and marker with the date still showing give "mixed", so a switch
// between tables that leaves one flag behind is noticed.
std::string RecordingTopTenView::shown() const {
  const bool localOnly = local.rowsVisible && local.markerVisible && !global.rowsVisible &&
                         !global.markerVisible && !dateVisible;
  const bool globalOnly = global.rowsVisible && global.markerVisible && dateVisible &&
                          !local.rowsVisible && !local.markerVisible;
  const bool none = !local.rowsVisible && !local.markerVisible && !global.rowsVisible &&
                    !global.markerVisible && !dateVisible;
  return localOnly ? "local" : globalOnly ? "global" : none ? "none" : "mixed";
}

void RecordingTopTenView::SetRowTexts(TopTenTable table, int row, const std::string& name,
                                      const std::string& points) {
  // Rows count from 1. Row 0 becomes -1, wraps to a huge index in the cast, and at() throws
  // std::out_of_range, as it does for row 11.
  const auto at = static_cast<std::size_t>(row - 1);
  side(table).names.at(at).text = name;
  side(table).points.at(at).text = points;
}

void RecordingTopTenView::SetRowToolTip(TopTenTable table, int row, const std::string& text) {
  side(table).names.at(static_cast<std::size_t>(row - 1)).toolTip = text;
}

void RecordingTopTenView::SetRowBold(int row, bool bold) {
  const auto at = static_cast<std::size_t>(row - 1);
  local.names.at(at).bold = bold;
  local.points.at(at).bold = bold;
  if (journal) journal->push_back("bold " + std::to_string(row) + (bold ? " on" : " off"));
}

// Reading the name label is enough, as SetRowBold sets both labels of a row together.
bool RecordingTopTenView::RowBold(int row) const { return local.names.at(static_cast<std::size_t>(row - 1)).bold; }

void RecordingTopTenView::SetRowsVisible(TopTenTable table, bool visible) { side(table).rowsVisible = visible; }

void RecordingTopTenView::SetMarkerVisible(TopTenTable table, bool visible) {
  side(table).markerVisible = visible;
}

void RecordingTopTenView::SetDate(const std::string& text) { date = text; }

void RecordingTopTenView::SetDateVisible(bool visible) { dateVisible = visible; }

void RecordingTopTenView::SetToggleCaption(const std::string& caption) { toggleCaption = caption; }

}  // namespace zd::test
