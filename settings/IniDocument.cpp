/*
 * Splits INI text into lines grouped in blocks, looks keys up through an index and writes the
 * lines back out. parse() hands each line to appendLine(), which classifies it and records a key's
 * block and line number; find() and set() go straight to a line through that index. Block 0 holds
 * what comes ahead of the first section and is left out of the index, so its keys are neither
 * found nor listed. The index stores positions, not pointers, so blocks_ may grow, but no
 * insertion may shift a key line.
 */
#include "settings/IniDocument.h"

#include "common/Ascii.h"

namespace zd {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isEnclosedInQuotes(std::string_view s) {
  // A lone quote is both front and back, so the length test keeps it from passing as a pair.
  return s.size() >= 2 && s.front() == '"' && s.back() == '"';
}

bool hasLineBreakOrNul(std::string_view s) {
  // The explicit length 3 keeps the NUL in the set; built from the literal alone, the view would
  // end before it.
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

enum class Kind { Other, Section, Key };

// The name is a view into the text given to classify() and must not outlive it.
struct Classified {
  Kind kind = Kind::Other;
  std::string_view name;
};

Classified classify(std::string_view text) {
  std::string_view s = trimmedBlanks(text);
  if (s.empty() || s.front() == ';') return {};
  // Tested before '=', so "[a=b]" is a section named "a=b", and a '[' line without ']' is ignored
  // even if it contains '='.
  if (s.front() == '[') {
    std::size_t close = s.find(']');
    if (close == std::string_view::npos) return {};
    return {Kind::Section, trimmedBlanks(s.substr(1, close - 1))};
  }
  std::size_t eq = s.find('=');
  if (eq == std::string_view::npos) return {};
  std::string_view name = trimmedBlanks(s.substr(0, eq));
  if (name.empty()) return {};
  return {Kind::Key, name};
}

}  // namespace

IniDocument IniDocument::parse(std::string_view bytes) {
  IniDocument doc;
  bool first = true;
  while (!bytes.empty()) {
    std::size_t stop = bytes.find_first_of("\r\n");
    if (stop == std::string_view::npos) {
      doc.appendLine(bytes, LineEnd::None, first);
      break;
    }
    LineEnd end = LineEnd::Lf;
    std::size_t next = stop + 1;
    if (bytes[stop] == '\r') {
      end = LineEnd::Cr;
      // CR LF counts as one line end: "a\r\n\nb" gives "a" with CrLf, "" with Lf and "b" with
      // None.
      if (next < bytes.size() && bytes[next] == '\n') {
        end = LineEnd::CrLf;
        ++next;
      }
    }
    doc.appendLine(bytes.substr(0, stop), end, first);
    bytes.remove_prefix(next);
    first = false;
  }
  return doc;
}

void IniDocument::appendLine(std::string_view text, LineEnd end, bool first) {
  std::string_view visible = text;
  // The mark is hidden from classify() only, as it would otherwise mask a '[' on the first line;
  // the stored text keeps it for serialize().
  if (first && visible.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    visible.remove_prefix(kByteOrderMark.size());
  }
  Classified c = classify(visible);
  if (c.kind == Kind::Section) {
    Block block;
    block.section = asciiFolded(c.name);
    block.insertAt = 1;
    // Taken before the push, so the size is the index the new block is about to get.
    sections_[block.section].blocks.push_back(blocks_.size());
    blocks_.push_back(std::move(block));
  }
  std::size_t blockIndex = blocks_.size() - 1;
  Block& block = blocks_.back();
  std::size_t lineIndex = block.lines.size();
  block.lines.push_back(Line{std::string(text), end});
  if (c.kind == Kind::Key && blockIndex > 0) {
    block.insertAt = lineIndex + 1;
    // try_emplace leaves an earlier position in place, while insertAt above moves past repeated
    // keys too.
    sections_[block.section].keys.try_emplace(asciiFolded(c.name), KeyPos{blockIndex, lineIndex});
  }
}

namespace {

std::string_view valueOfKeyLine(std::string_view text) {
  std::string_view value = trimmedBlanks(text.substr(text.find('=') + 1));
  if (isEnclosedInQuotes(value)) value = value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::optional<std::string_view> IniDocument::find(std::string_view section,
                                                  std::string_view key) const {
  auto s = sections_.find(asciiFolded(section));
  if (s == sections_.end()) return std::nullopt;
  auto k = s->second.keys.find(asciiFolded(key));
  if (k == s->second.keys.end()) return std::nullopt;
  // The view points into the stored line, so a later set() can invalidate it.
  return valueOfKeyLine(blocks_[k->second.block].lines[k->second.line].text);
}

std::vector<IniDocument::Entry> IniDocument::entries() const {
  std::vector<Entry> out;
  for (std::size_t b = 1; b < blocks_.size(); ++b) {
    const std::vector<Line>& lines = blocks_[b].lines;
    std::string_view header = lines.front().text;
    // The stored header still carries the mark, which has to come off again before classify() can
    // see the '['.
    if (header.substr(0, kByteOrderMark.size()) == kByteOrderMark) header.remove_prefix(kByteOrderMark.size());
    const std::string section(classify(header).name);
    for (std::size_t l = 1; l < lines.size(); ++l) {
      const Classified c = classify(lines[l].text);
      if (c.kind != Kind::Key) continue;
      out.push_back(Entry{section, std::string(c.name), std::string(valueOfKeyLine(lines[l].text))});
    }
  }
  return out;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  std::string encoded = encodeValue(value);
  std::string sectionName = asciiFolded(section);
  auto s = sections_.find(sectionName);
  if (s != sections_.end()) {
    auto k = s->second.keys.find(asciiFolded(key));
    if (k != s->second.keys.end()) {
      std::string& text = blocks_[k->second.block].lines[k->second.line].text;
      // Keeps the name as the file spells it and the line end, but drops blanks after '=': "Vol =
      // 5" set to 7 becomes "Vol =7".
      text.resize(text.find('=') + 1);
      text += encoded;
      return;
    }
    std::size_t blockIndex = s->second.blocks.front();
    Block& block = blocks_[blockIndex];
    std::size_t at = block.insertAt;
    insertLine(blockIndex, at, std::string(key) + "=" + encoded);
    block.insertAt = at + 1;
    s->second.keys.emplace(asciiFolded(key), KeyPos{blockIndex, at});
    return;
  }
  // A new section goes at the end of the file; the last line gets a line end
  // first if it had none.
  for (auto b = blocks_.rbegin(); b != blocks_.rend(); ++b) {
    if (!b->lines.empty()) {
      if (b->lines.back().end == LineEnd::None) b->lines.back().end = LineEnd::CrLf;
      break;
    }
  }
  Block block;
  block.section = sectionName;
  block.lines.push_back(Line{"[" + std::string(section) + "]", LineEnd::CrLf});
  block.lines.push_back(Line{std::string(key) + "=" + encoded, LineEnd::CrLf});
  block.insertAt = 2;
  std::size_t blockIndex = blocks_.size();
  blocks_.push_back(std::move(block));
  Section& added = sections_[sectionName];
  added.blocks.push_back(blockIndex);
  added.keys.emplace(asciiFolded(key), KeyPos{blockIndex, 1});
}

void IniDocument::insertLine(std::size_t block, std::size_t at, std::string text) {
  std::vector<Line>& lines = blocks_[block].lines;
  // Only the file's very last line can lack a line end.
  if (at == lines.size() && at > 0 && lines[at - 1].end == LineEnd::None) {
    lines[at - 1].end = LineEnd::CrLf;
  }
  // Lines behind the insertion point are never key lines, so no index moves.
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), LineEnd::CrLf});
}

std::string IniDocument::serialize() const {
  std::size_t size = 0;
  for (const Block& b : blocks_) {
    // Two bytes is the longest line end, so the sum is an upper bound and the appends below need
    // no reallocation.
    for (const Line& l : b.lines) size += l.text.size() + 2;
  }
  std::string out;
  out.reserve(size);
  for (const Block& b : blocks_) {
    for (const Line& l : b.lines) {
      out += l.text;
      switch (l.end) {
        case LineEnd::None: break;
        case LineEnd::Lf: out += '\n'; break;
        case LineEnd::Cr: out += '\r'; break;
        case LineEnd::CrLf: out += "\r\n"; break;
      }
    }
  }
  return out;
}

bool IniDocument::isValidSectionName(std::string_view name) {
  return !name.empty() && trimmedBlanks(name).size() == name.size() &&
         name.find(']') == std::string_view::npos && !hasLineBreakOrNul(name);
}

// Each test matches a way classify() would misread the line: "a=b" would come back as key "a", and
// a leading ';' or '[' would not give a key at all.
bool IniDocument::isValidKeyName(std::string_view name) {
  return !name.empty() && trimmedBlanks(name).size() == name.size() && name.front() != ';' &&
         name.front() != '[' && name.find('=') == std::string_view::npos &&
         !hasLineBreakOrNul(name);
}

std::string IniDocument::encodeValue(std::string_view value) {
  std::string out(value);
  // Runs before the quoting test, so a value ending in LF now ends in a blank and gets quotes that
  // preserve it. A value already in quotes gains a second pair, of which valueOfKeyLine() removes
  // only the outer one.
  for (char& c : out) {
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  }
  bool changedByReading = !out.empty() && (isBlank(out.front()) || isBlank(out.back()) ||
                                           isEnclosedInQuotes(out));
  if (changedByReading) out = "\"" + out + "\"";
  return out;
}

}  // namespace zd
