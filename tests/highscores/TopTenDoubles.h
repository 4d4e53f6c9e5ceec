/*
 * Test doubles for the top ten's view, send menu, sound and clock. Each stores what it was told,
 * or hands out a preset value, in public fields that a test can read or change directly. The view
 * and the sound can be pointed at one journal vector, which then shows the order of bold changes
 * and sounds.
 */
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "highscores/EntryCheck.h"
#include "highscores/TopTenView.h"

namespace zd::test {

// The board's high-score corner as it was last shown.
class RecordingTopTenView : public TopTenView {
 public:
  struct Label {
    std::string text;
    std::string toolTip;
    bool bold = false;
  };
  // Index 0 holds row 1. Both flags start false; the view's constructor turns on those of the
  // local side.
  struct Side {
    std::array<Label, 10> names;
    std::array<Label, 10> points;
    bool rowsVisible = false;
    bool markerVisible = false;
  };
  Side local;
  Side global;
  std::string date = "May 21 1999";
  bool dateVisible = false;
  std::string toggleCaption = "Hide &highscore tables";
  // Not owned, so the vector must outlive its use here. While null, bold changes are stored but
  // not logged.
  std::vector<std::string>* journal = nullptr;

  RecordingTopTenView();  // the window's first state: the local table shown
  Side& side(TopTenTable table) { return table == TopTenTable::Local ? local : global; }
  // "local", "global" or "none", and whether that is all that is visible.
  std::string shown() const;

  void SetRowTexts(TopTenTable table, int row, const std::string& name, const std::string& points) override;
  void SetRowToolTip(TopTenTable table, int row, const std::string& text) override;
  void SetRowBold(int row, bool bold) override;
  bool RowBold(int row) const override;
  void SetRowsVisible(TopTenTable table, bool visible) override;
  void SetMarkerVisible(TopTenTable table, bool visible) override;
  void SetDate(const std::string& text) override;
  void SetDateVisible(bool visible) override;
  void SetToggleCaption(const std::string& caption) override;
};

class RecordingSendMenus : public SendMenuView {
 public:
  struct Item {
    std::string caption;
    bool enabled = false;
  };
  std::array<Item, 10> items;
  void SetSendItem(int row, const std::string& caption, bool enabled) override {
    // Row 1 goes to items[0]; a row outside 1 to 10 makes at() throw.
    items.at(static_cast<std::size_t>(row - 1)) = {caption, enabled};
  }
};

class RecordingTopTenSound : public TopTenSound {
 public:
  std::vector<std::string>* journal = nullptr;
  // Counts with or without a journal, for tests that don't care about order.
  int played = 0;
  void PlayTopTenSound() override {
    ++played;
    if (journal) journal->push_back("sound 6");
  }
};

class FixedCalendar : public CalendarClock {
 public:
  CalendarMonth today{2026, 12};
  CalendarMonth Today() override { return today; }
};

}  // namespace zd::test
