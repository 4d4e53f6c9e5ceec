/*
 * Stands in for the board in the appearance tests: one object implements all four view interfaces,
 * so calls made through different ones land in the same journal and their order can be compared.
 * Tests preset the public fields to choose how a call answers, and read them back afterwards. Menu
 * marks are kept in their maps and leave no journal line.
 */
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "appearance/AppearanceView.h"

namespace zd::test {

// The board, its menu items and its pointer as the appearance subsystem
// changes them; every change is also written to one journal, in order.
class RecordingAppearanceView : public SchemeView, public PictureView, public AppearanceMenu, public BusyWindow {
 public:
  std::vector<std::string> journal;
  std::map<SchemeGroup, Rgb> colours;
  std::optional<Rgb> rollButton;
  std::string diceSet;
  std::set<std::string> knownSets{"A", "BLUE", "D", "G", "GOLD", "LIGHTBLUE", "O", "P", "R", "STEEL", "T", "Y"};
  // Paths that load, and those that exist but hold no picture; others are missing.
  std::set<std::string> pictures;
  std::set<std::string> brokenPictures;
  std::string shownPicture;
  bool shownStretched = false;
  // isChecked reads with at(), which throws for an item that has no entry, so both items start
  // with one.
  std::map<AppearanceItem, bool> checked{{AppearanceItem::RandomBackground, false}, {AppearanceItem::Stretch, false}};
  std::map<AppearanceItem, bool> enabled{{AppearanceItem::RandomBackground, true}, {AppearanceItem::Stretch, true}};
  bool busy = false;
  int eventRounds = 0;

  void setTextColour(SchemeGroup group, Rgb colour) override {
    colours[group] = colour;
    journal.push_back("colour " + std::to_string(static_cast<int>(group)));
  }
  void setRollButtonColour(Rgb colour) override {
    rollButton = colour;
    journal.push_back("roll button");
  }
  bool setDiceColourSet(const std::string& set) override {
    // Written before the set is looked up, so a refused set still adds an entry while diceSet
    // keeps its old value.
    journal.push_back("dice " + set);
    if (knownSets.count(set) == 0) return false;
    diceSet = set;
    return true;
  }
  PictureLoad showBackgroundPicture(const std::string& path, bool stretched) override {
    journal.push_back("picture " + path + (stretched ? " stretched" : ""));
    // Asked first, so a path in both sets is Unreadable; either early return leaves the picture
    // shown before in place.
    if (brokenPictures.count(path) != 0) return PictureLoad::Unreadable;
    if (pictures.count(path) == 0) return PictureLoad::Missing;
    shownPicture = path;
    shownStretched = stretched;
    return PictureLoad::Shown;
  }
  bool isChecked(AppearanceItem item) const override { return checked.at(item); }
  void setChecked(AppearanceItem item, bool on) override { checked[item] = on; }
  void setEnabled(AppearanceItem item, bool on) override { enabled[item] = on; }
  void setBusy(bool on) override {
    busy = on;
    journal.push_back(on ? "busy" : "not busy");
  }
  void letEventsThrough() override {
    ++eventRounds;
    journal.push_back("events");
  }
};

}  // namespace zd::test
