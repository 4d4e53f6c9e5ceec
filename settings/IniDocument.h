#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zd {

// The INI codec: a file's bytes as lines, with an index of its sections and
// keys. Lines keep their own bytes and line ends, so serialize() gives back
// exactly what was parsed, and a change touches only the line it changes.
//
// Reading rules: lines end with CR LF, LF or CR; a UTF-8 byte-order mark at the
// start is skipped; a line whose first non-blank byte is ';' is a comment; a
// line "[name]" (blanks allowed around the name, text after ']' ignored)
// starts a section; a line with '=' and a non-empty name before it is a key;
// every other line is ignored. Names match without regard to ASCII letter
// case. A section that appears twice is one section: its keys are looked up
// in file order, so the first key of a name wins, and new keys go to the
// first of its blocks.
class IniDocument {
 public:
  static IniDocument parse(std::string_view bytes);

  // The value as a reader sees it: the text after the first '=', without
  // the blanks around it and without one pair of enclosing double quotes.
  std::optional<std::string_view> find(std::string_view section, std::string_view key) const;

  // Stores the value so that find() returns it exactly (see encodeValue);
  // the names must pass isValidSectionName / isValidKeyName.
  void set(std::string_view section, std::string_view key, std::string_view value);

  std::string serialize() const;

  // Every key line of every section in file order, with the names as written
  // and the value as find() gives it (a key repeated in a section is listed
  // each time; find() sees its first).
  struct Entry {
    std::string section;
    std::string key;
    std::string value;
  };
  std::vector<Entry> entries() const;

  // Names that a written line can carry and a later parse finds again.
  static bool isValidSectionName(std::string_view name);
  static bool isValidKeyName(std::string_view name);
  // The bytes written after '=': CR, LF and NUL become blanks, so a value can
  // never end its line early; a value that reading would change (blanks at
  // its ends, or enclosing quotes) is wrapped in one pair of quotes.
  static std::string encodeValue(std::string_view value);

 private:
  enum class LineEnd : std::uint8_t { None, Lf, Cr, CrLf };
  struct Line {
    std::string text;
    LineEnd end = LineEnd::CrLf;
  };
  // Lines of the file before the first section (no header), or one section
  // line followed by the lines up to the next section line.
  struct Block {
    std::string section;  // folded name; empty for the lines before the first section
    std::vector<Line> lines;
    std::size_t insertAt = 0;  // just after the block's last key line (or its header)
  };
  struct KeyPos {
    std::size_t block;
    std::size_t line;
  };
  struct Section {
    std::vector<std::size_t> blocks;  // in file order
    std::unordered_map<std::string, KeyPos> keys;
  };

  void appendLine(std::string_view text, LineEnd end, bool first);
  void insertLine(std::size_t block, std::size_t at, std::string text);

  std::vector<Block> blocks_{Block{}};
  std::unordered_map<std::string, Section> sections_;
};

}  // namespace zd
