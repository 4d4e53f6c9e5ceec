/*
 * Converts a background between its file text and a BackgroundFile. Writer and reader walk the
 * same numbered scheme keys in section Colset, and leave the quoting and parsing of values to
 * IniDocument. The reader checks size and control bytes before it parses, then picture and scheme,
 * and returns the reason for the first check that fails.
 */
#include "designer/BackgroundDocument.h"

#include <algorithm>
#include <optional>

#include "settings/IniDocument.h"

namespace zd {

namespace {

constexpr std::string_view kSection = "Colset";

bool isControl(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would count as control bytes without
  // the cast.
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 && c != '\r' && c != '\n' && c != '\t';
}

// One to sixteen ASCII letters; digits, blanks and punctuation are refused.
bool isSetName(std::string_view name) {
  return !name.empty() && name.size() <= 16 &&
         std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

BackgroundFile startingBackground() {
  BackgroundFile file;
  // Listed in the order of the scheme's numbers, the first being number 1. The picture stays
  // empty, which readBackgroundFile refuses.
  file.scheme.values = {"10543871", "7913215",  "65535", "16770760", "12632256", "14733504", "5552364",
                        "65535",    "16777215", "GOLD",  "16777215", "65535",    "65535",    "65535"};
  return file;
}

bool isPlainPictureName(std::string_view name) {
  // "." and ".." name folders, and separators are refused below, so the name cannot lead out of
  // the background file's folder.
  if (name.empty() || name.size() > 200 || name == "." || name == ".." || name.front() == ' ' || name.back() == ' ')
    return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7F && c != '/' && c != '\\' && c != '"';
  });
}

std::string backgroundFileText(const BackgroundFile& file) {
  std::string text = "[Colset]\r\n";
  const auto line = [&text](std::string_view key, std::string_view value) {
    text += key;
    text += '=';
    text += IniDocument::encodeValue(value);
    text += "\r\n";
  };
  line("picture", file.picture);
  line("version", file.version);
  for (int number = 1; number <= ColourScheme::kValues; ++number) line(ColourScheme::key(number), file.scheme.value(number));
  return text;
}

std::variant<BackgroundFile, std::string> readBackgroundFile(std::string_view bytes) {
  // Comes first, so that an oversized input is neither scanned nor parsed.
  if (bytes.size() > kMaxBackgroundFileBytes) return std::string("it is larger than any background file (64 KiB)");
  if (std::any_of(bytes.begin(), bytes.end(), isControl)) return std::string("it holds control bytes, so it is no text file");
  const IniDocument document = IniDocument::parse(bytes);
  BackgroundFile file;
  const std::optional<std::string_view> picture = document.find(kSection, "picture");
  if (!picture || picture->empty()) return std::string("it names no picture (Colset / picture)");
  file.picture = std::string(*picture);
  // A missing version counts as "1", the same as a new BackgroundFile; one that is present is kept
  // as it stands, unchecked.
  file.version = std::string(document.find(kSection, "version").value_or("1"));
  for (int number = 1; number <= ColourScheme::kValues; ++number) {
    const std::string key = ColourScheme::key(number);
    const std::optional<std::string_view> value = document.find(kSection, key);
    if (!value) return "its scheme has no " + key;
    // One number of the scheme holds a dice set's name; the others must read as colours.
    const bool good = number == ColourScheme::kDiceSet ? isSetName(*value) : readColour(*value).has_value();
    if (!good)
      return number == ColourScheme::kDiceSet ? key + " is no dice set's name"
                                              : key + " = \"" + std::string(*value) + "\" is no colour (0 to 16777215)";
    // Numbers start at 1 and the array at 0, so c1 goes to values[0]. The text itself is stored,
    // not the colour read from it.
    file.scheme.values[static_cast<std::size_t>(number - 1)] = std::string(*value);
  }
  return file;
}

}  // namespace zd
