#include "tests/settings/IniDocumentProperties.h"

#include <optional>

#include "settings/IniDocument.h"

namespace zd::test {

namespace {

// A name a write can use, made from some of the input's bytes so that the
// fuzzer can reach the sections and keys already in the input.
std::string nameFrom(std::string_view bytes, std::string_view fallback) {
  std::string name;
  for (char c : bytes.substr(0, 8)) {
    bool unusable = c == '\r' || c == '\n' || c == '\0' || c == '=' || c == '[' || c == ']' ||
                    c == ';' || c == ' ' || c == '\t';
    name += unusable ? 'x' : c;
  }
  return name.empty() ? std::string(fallback) : name;
}

std::string mended(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  }
  return out;
}

// The bytes with the line that holds `changed` taken out.
std::string withoutLineAt(const std::string& bytes, std::size_t changed) {
  std::size_t start = changed == 0 ? std::string::npos : bytes.find_last_of("\r\n", changed - 1);
  start = start == std::string::npos ? 0 : start + 1;
  std::size_t end = bytes.find_first_of("\r\n", changed);
  return bytes.substr(0, start) + (end == std::string::npos ? "" : bytes.substr(end));
}

}  // namespace

std::string checkIniDocumentProperties(std::string_view bytes) {
  IniDocument doc = IniDocument::parse(bytes);
  if (doc.serialize() != bytes) return "parse and serialize changed the bytes";

  std::string section = nameFrom(bytes.substr(bytes.size() / 2), "S");
  std::string key = nameFrom(bytes, "k");
  std::string value(bytes.substr(bytes.size() / 3, 24));
  std::optional<std::string_view> before = doc.find(section, key);
  std::optional<std::string> oldValue;
  if (before) oldValue = std::string(*before);

  doc.set(section, key, value);
  std::string written = doc.serialize();
  IniDocument again = IniDocument::parse(written);
  if (again.find(section, key) != mended(value)) return "a written value did not read back";
  if (again.serialize() != written) return "the written bytes did not parse back unchanged";

  // Replacing a value must leave every other byte of the file as it was.
  std::string original(bytes);
  if (oldValue) {
    std::size_t common = 0;
    while (common < original.size() && common < written.size() &&
           original[common] == written[common]) {
      ++common;
    }
    if (common == original.size() && common == written.size()) return {};
    if (withoutLineAt(original, common) != withoutLineAt(written, common)) {
      return "replacing a value changed another line";
    }
    return {};
  }
  // Adding a key (and maybe its section) must only add lines; a last line
  // without a line end gets one.
  std::string added = key + "=" + IniDocument::encodeValue(value) + "\r\n";
  bool endsOpen = !original.empty() && original.back() != '\r' && original.back() != '\n';
  auto onlyAdded = [&](const std::string& stripped) {
    return stripped == original || (endsOpen && stripped == original + "\r\n");
  };
  std::string newSection = "[" + section + "]\r\n" + added;
  if (written.size() >= newSection.size() &&
      written.compare(written.size() - newSection.size(), newSection.size(), newSection) == 0 &&
      onlyAdded(written.substr(0, written.size() - newSection.size()))) {
    return {};
  }
  for (std::size_t at = written.find(added); at != std::string::npos;
       at = written.find(added, at + 1)) {
    bool atLineStart = at == 0 || written[at - 1] == '\n' || written[at - 1] == '\r';
    if (atLineStart && onlyAdded(written.substr(0, at) + written.substr(at + added.size()))) {
      return {};
    }
  }
  return "adding a key changed another line";
}

}  // namespace zd::test
