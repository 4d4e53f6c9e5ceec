#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "appearance/ColourScheme.h"
#include "designer/Readability.h"

namespace zd {

// The board's texts as their readability is judged: one entry per text in
// one colour. Most take a colour of the scheme; the points and the captions
// of booked categories keep the board's own colours, so only the picture
// under them can make them readable.
enum class ReadableText {
  CategoryNames,     // c1
  Deselect,          // c2
  MessageLine,       // c3
  TableWords,        // c4
  TableMarkers,      // c4, shapes
  GlobalDate,        // c5
  BonusLine,         // c6
  RollsLeft,         // c8
  RollsLeftCaption,  // c9
  HighScoreLines,    // c11
  BonusNotice,       // c12
  TotalLine,         // c13
  YatzyNotice,       // c14
  Points,            // the board's grey
  HighestPoints,     // the board's light red
  BookedCategories,  // the board's grey of a disabled label
};

struct ReadableTextInfo {
  ReadableText text;
  std::string_view name;  // as a player calls it
  int schemeValue;        // c1 … c14; 0 for a colour of the board's own
  double needed;          // contrast ratio: 4.5 for text, 3 for greyed captions and shapes
};

// Every text in the order above.
std::span<const ReadableTextInfo> readableTexts();
const ReadableTextInfo& infoOf(ReadableText text);

// What each of the fourteen scheme values colours, in a player's words.
std::string_view schemeValueName(int number);

// Where a text lies on the picture and, for one of the board's own colours,
// which colour that is: measured on the real board.
struct TextPlacement {
  ReadableText text;
  std::vector<PictureArea> areas;
  Rgb ownColour;
};
using BoardPlacement = std::vector<TextPlacement>;

// The colour a text is drawn in under the scheme; nothing for a scheme value
// that is no colour.
std::optional<Rgb> colourOf(const TextPlacement& placement, const ColourScheme& scheme);

struct TextReading {
  ReadableText text;
  Rgb colour;
  double ratio;  // the worst over its labels; 0 when its colour is no colour
  bool passes;
};
std::vector<TextReading> readTexts(const Picture& picture, const ColourScheme& scheme,
                                   const BoardPlacement& board);

struct ReadableOutcome {
  std::vector<int> changedValues;         // the scheme values given another colour
  std::vector<ReadableText> unreadable;   // texts no colour makes readable over the picture
  std::vector<Shade> addedShades;
};

// Gives every text that fails the colour nearest to its own that passes.
// Where none does: with `mayShade`, the picture under it is darkened (or, for
// a dark text, lightened) by a soft panel, appended to `shades`, and its
// colour chosen again; without, the text is listed as unreadable. `picture`
// is the picture before its shades.
ReadableOutcome makeReadable(const Picture& picture, std::vector<Shade>& shades, ColourScheme& scheme,
                             const BoardPlacement& board, bool mayShade);

// The picture with its shades.
Picture shaded(Picture picture, const std::vector<Shade>& shades);

// The colour value as a scheme holds it.
std::string colourValue(Rgb colour);

}  // namespace zd
