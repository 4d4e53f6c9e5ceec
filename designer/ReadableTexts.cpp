#include "designer/ReadableTexts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace zd {

namespace {

constexpr ReadableTextInfo kTexts[] = {
    {ReadableText::CategoryNames, "Category names", 1, 4.5},
    {ReadableText::Deselect, "Deselect", 2, 4.5},
    {ReadableText::MessageLine, "Message line", 3, 4.5},
    {ReadableText::TableWords, "Local and Global", 4, 4.5},
    {ReadableText::TableMarkers, "Markers beside Local and Global", 4, 3.0},
    {ReadableText::GlobalDate, "Date of the global table", 5, 4.5},
    {ReadableText::BonusLine, "Bonus line", 6, 4.5},
    {ReadableText::RollsLeft, "Rolls left", 8, 4.5},
    {ReadableText::RollsLeftCaption, "Rolls left caption", 9, 4.5},
    {ReadableText::HighScoreLines, "High-score lines", 11, 4.5},
    {ReadableText::BonusNotice, "Bonus notice", 12, 4.5},
    {ReadableText::TotalLine, "Total line", 13, 4.5},
    {ReadableText::YatzyNotice, "Yatzy notice", 14, 4.5},
    {ReadableText::Points, "Points", 0, 4.5},
    {ReadableText::HighestPoints, "Points at their highest", 0, 4.5},
    {ReadableText::BookedCategories, "Booked categories", 0, 3.0},
};

constexpr bool inTextOrder() {
  for (std::size_t k = 0; k < std::size(kTexts); ++k) {
    if (static_cast<std::size_t>(kTexts[k].text) != k) return false;
  }
  return true;
}
static_assert(inTextOrder(), "kTexts follows the order of ReadableText");

constexpr std::array<std::string_view, ColourScheme::kValues> kValueNames = {
    "Category names", "Deselect", "Message line", "Local and Global, and their markers",
    "Date of the global table", "Bonus line", "Roll button", "Rolls left", "Rolls left caption",
    "Held dice", "High-score lines", "Bonus notice", "Total line", "Yatzy notice",
};

std::vector<Ground> groundsOf(const Picture& picture, const TextPlacement& placement) {
  std::vector<Ground> grounds;
  for (const PictureArea& area : placement.areas) {
    if (const std::optional<Ground> ground = groundUnder(picture, area)) grounds.push_back(*ground);
  }
  return grounds;
}

bool overlaps(const PictureArea& a, const PictureArea& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// A shade under which the colour reads: a ceiling below what the colour
// needs, or for a colour too dark for any, one under which white reads.
// Each later round's shade goes further, so a ground that a shade's rounding
// left short is reached all the same.
Shade shadeFor(const std::vector<PictureArea>& areas, Rgb colour, double needed, bool darken, int round) {
  const double text = relativeLuminance(colour);
  const double further = std::pow(0.6, round);
  if (darken) {
    const double ceiling = ((text + 0.05) / needed - 0.05) * 0.85;
    return {areas, (ceiling >= 0.01 ? ceiling : (1.05 / needed - 0.05) * 0.5) * further, true};
  }
  const double floor = (needed * (text + 0.05) - 0.05) * 1.1 + 0.02;
  return {areas, 1.0 - (1.0 - (floor <= 0.95 ? floor : 0.6)) * further, false};
}

}  // namespace

std::span<const ReadableTextInfo> readableTexts() { return kTexts; }

const ReadableTextInfo& infoOf(ReadableText text) { return kTexts[static_cast<std::size_t>(text)]; }

std::string_view schemeValueName(int number) {
  return kValueNames.at(static_cast<std::size_t>(number - 1));
}

std::string colourValue(Rgb c) {
  return std::to_string(c.red + 256 * c.green + 65536 * c.blue);
}

std::optional<Rgb> colourOf(const TextPlacement& placement, const ColourScheme& scheme) {
  const int value = infoOf(placement.text).schemeValue;
  if (value == 0) return placement.ownColour;
  return readColour(scheme.value(value));
}

std::vector<TextReading> readTexts(const Picture& picture, const ColourScheme& scheme,
                                   const BoardPlacement& board) {
  std::vector<TextReading> readings;
  for (const TextPlacement& placement : board) {
    const std::optional<Rgb> colour = colourOf(placement, scheme);
    const double ratio = colour ? worstContrast(*colour, groundsOf(picture, placement)) : 0.0;
    readings.push_back({placement.text, colour.value_or(Rgb{}), ratio, ratio >= infoOf(placement.text).needed});
  }
  return readings;
}

Picture shaded(Picture picture, const std::vector<Shade>& shades) {
  for (const Shade& shade : shades) applyShade(picture, shade);
  return picture;
}

ReadableOutcome makeReadable(const Picture& picture, std::vector<Shade>& shades, ColourScheme& scheme,
                             const BoardPlacement& board, bool mayShade) {
  ReadableOutcome outcome;
  std::vector<PictureArea> ownColourAreas;
  for (const TextPlacement& placement : board) {
    if (infoOf(placement.text).schemeValue == 0)
      ownColourAreas.insert(ownColourAreas.end(), placement.areas.begin(), placement.areas.end());
  }
  // Each round reads the picture with the shades so far; a shade rounds its
  // pixels to whole values, so the next round checks what it really gave.
  // Every shade is darker (or lighter) than the last one there, so the rounds
  // end: under a black panel white and the board's own colours all read.
  constexpr int kRounds = 16;
  for (int round = 0; round < kRounds; ++round) {
    const Picture current = shaded(picture, shades);
    bool changed = false;
    outcome.unreadable.clear();
    // The texts of one scheme value share its colour: it must read over all of them.
    for (int value = 0; value <= ColourScheme::kValues; ++value) {
      std::vector<ReadingNeed> needs;
      std::vector<const TextPlacement*> placements;
      for (const TextPlacement& placement : board) {
        if (infoOf(placement.text).schemeValue != value) continue;
        const std::optional<Rgb> colour = colourOf(placement, scheme);
        if (!colour) throw std::invalid_argument("a scheme value that is no colour");
        std::vector<ReadingNeed> own;
        for (const Ground& ground : groundsOf(current, placement)) own.push_back({ground, infoOf(placement.text).needed});
        if (value == 0) {
          // A colour of the board's own: only the picture can change.
          if (readableOver(*colour, own)) continue;
          if (!mayShade) {
            outcome.unreadable.push_back(placement.text);
            continue;
          }
          shades.push_back(shadeFor(placement.areas, *colour, infoOf(placement.text).needed, true, round));
          outcome.addedShades.push_back(shades.back());
          changed = true;
          continue;
        }
        needs.insert(needs.end(), own.begin(), own.end());
        placements.push_back(&placement);
      }
      if (value == 0 || placements.empty()) continue;
      const Rgb colour = *readColour(scheme.value(value));
      if (readableOver(colour, needs)) continue;
      if (const std::optional<Rgb> nearest = nearestReadableColour(colour, needs)) {
        scheme.values[static_cast<std::size_t>(value - 1)] = colourValue(*nearest);
        if (std::find(outcome.changedValues.begin(), outcome.changedValues.end(), value) == outcome.changedValues.end())
          outcome.changedValues.push_back(value);
        changed = true;
        continue;
      }
      for (const TextPlacement* placement : placements) {
        if (!mayShade) {
          outcome.unreadable.push_back(placement->text);
          continue;
        }
        // Under the board's own greys only a dark ground serves them all.
        const bool nearOwnColours = std::any_of(placement->areas.begin(), placement->areas.end(), [&](const PictureArea& a) {
          return std::any_of(ownColourAreas.begin(), ownColourAreas.end(), [&](const PictureArea& b) { return overlaps(a, b); });
        });
        const bool darken = nearOwnColours || relativeLuminance(colour) > 0.18 || round >= kRounds / 2;
        shades.push_back(shadeFor(placement->areas, colour, infoOf(placement->text).needed, darken, round));
        outcome.addedShades.push_back(shades.back());
        changed = true;
      }
    }
    if (!changed) break;
  }
  return outcome;
}

}  // namespace zd
