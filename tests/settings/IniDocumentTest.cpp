/*
 * Pins down, byte for byte, how the INI codec reads, edits and writes text. Two tables drive most
 * of it: one pairs input bytes with the value a lookup must give, the other pairs a file and one
 * write with the complete file expected afterwards. Further tests parse the serialized result
 * again, because a value has to survive the way through the file and not only in memory. The rest
 * covers the listing of entries and the rules for names. Documents are built from strings inside
 * each test, so no test needs the disk or depends on another.
 */
#include "settings/IniDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zd {
namespace {

using namespace std::string_literals;

// `expected` is nullopt when the key must not be found, which is different from a key that is
// there with empty text. `bytes` is a std::string so that a case can hold a NUL; such a literal
// needs the s suffix, or it would end at the NUL.
struct ReadCase {
  const char* name;
  std::string bytes;
  const char* section;
  const char* key;
  std::optional<std::string> expected;
};

// Files as other programs and other systems write them.
TEST(IniDocumentTest, ForeignFilesReadAsTheirAuthorsMeant) {
  // The rules behind the cases: names match without regard to ASCII letter case, while bytes above
  // 127 must be equal, so \xC5 does not find \xE5. With duplicates the first match in file order
  // wins, and sections of the same name are searched one after the other. A value loses its outer
  // blanks first and then one pair of quotes, so k= " x " gives x with one blank on each side.
  const std::vector<ReadCase> cases = {
      {"LF line ends", "[A]\nk=1\nj=2\n", "A", "j", "2"},
      {"CR line ends", "[A]\rk=1\rj=2\r", "A", "j", "2"},
      {"mixed line ends", "[A]\r\nk=1\nj=2\rn=3", "A", "n", "3"},
      {"no line end on the last line", "[A]\r\nk=v", "A", "k", "v"},
      {"blank lines", "\r\n\r\n[A]\r\n\r\n\r\nk=v\r\n\r\n", "A", "k", "v"},
      {"bytes before the first section", "x=1\r\n\x01garbage\r\n[A]\r\nk=v\r\n", "A", "k", "v"},
      {"keys before the first section belong to none", "x=1\r\n[A]\r\n", "A", "x", std::nullopt},
      {"comment line", "[A]\r\n;k=commented\r\n  ; j=2\r\nk=v\r\n", "A", "k", "v"},
      {"commented key is not a key", "[A]\r\n;j=2\r\n", "A", "j", std::nullopt},
      {"section name with blanks", "[ Options ]\r\nsplash=1\r\n", "Options", "splash", "1"},
      {"text after the closing bracket", "[A] ; note\r\nk=v\r\n", "A", "k", "v"},
      {"indented section line", "  [A]\r\nk=v\r\n", "A", "k", "v"},
      {"line without '=' is not a key", "[A]\r\nk\r\nk=v\r\n", "A", "k", "v"},
      {"line without '=' is not found", "[A]\r\nk\r\n", "A", "k", std::nullopt},
      {"unclosed bracket is no section", "[A]\r\n[B\r\nj=2\r\n", "A", "j", "2"},
      {"empty name is no key", "[A]\r\n=v\r\n = w\r\n", "A", "", std::nullopt},
      {"duplicate key: the first wins", "[A]\r\nk=first\r\nk=second\r\n", "A", "k", "first"},
      {"duplicate section: the first key wins", "[A]\r\nk=1\r\n[B]\r\n[a]\r\nk=2\r\n", "A", "k",
       "1"},
      {"duplicate section: its other keys are found", "[A]\r\nk=1\r\n[B]\r\n[A]\r\nj=2\r\n", "A",
       "j", "2"},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k", "v"},
      {"letter case of names", "[OPTIONS]\r\nSPLASH=1\r\n", "Options", "splash", "1"},
      {"blanks around key and value", "[A]\r\n \tk \t= \t a b \t\r\n", "A", "k", "a b"},
      {"value runs from the first '='", "[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
      {"';' inside a value", "[A]\r\nk=v ; not a comment\r\n", "A", "k", "v ; not a comment"},
      {"one pair of quotes is stripped", "[A]\r\nk= \" x \" \r\n", "A", "k", " x "},
      {"only one pair is stripped", "[A]\r\nk=\"\"x\"\"\r\n", "A", "k", "\"x\""},
      {"a lone quote stays", "[A]\r\nk=\"x\r\n", "A", "k", "\"x"},
      {"empty value", "[A]\r\nk=\r\n", "A", "k", ""},
      {"8-bit and UTF-8 bytes", "[\xC5ngen]\r\nk=\xE5\xE4\xF6 \xC3\xA9\x80\xFF\r\n", "\xC5ngen",
       "k", "\xE5\xE4\xF6 \xC3\xA9\x80\xFF"},
      {"8-bit names match exactly", "[\xC5]\r\nk=v\r\n", "\xE5", "k", std::nullopt},
      {"missing section", "[A]\r\nk=v\r\n", "B", "k", std::nullopt},
      {"missing key", "[A]\r\nk=v\r\n", "A", "j", std::nullopt},
      {"NUL bytes are plain bytes", "[A]\r\nk=a\0b\r\n"s, "A", "k", "a\0b"s},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    IniDocument doc = IniDocument::parse(c.bytes);
    EXPECT_EQ(doc.find(c.section, c.key), c.expected);
    EXPECT_EQ(doc.serialize(), c.bytes) << "parsing must keep every byte";
  }
}

// `after` is the whole file and not just the changed line, so a write that disturbs any other byte
// fails the case.
struct WriteCase {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  std::string value;
  std::string after;
};

TEST(IniDocumentTest, AWriteChangesOnlyItsTargetLine) {
  // A replacement keeps everything up to and including the '=', as in "  Key =old" becoming "  Key
  // =v". A new key goes below the last key of its section, ahead of trailing comments and blank
  // lines, or right below the header if there are no keys. Added lines end in CR LF whatever the
  // file uses, and an open last line is closed first: "[A]\rk=1" becomes "[A]\rk=1\r\nj=2\r\n".
  // Values that reading would trim or unquote are wrapped in an extra pair of quotes.
  const std::vector<WriteCase> cases = {
      {"replace in place", "; head\r\n[A]\r\nk=old\r\nj=2\r\n\r\n[B]\r\nk=x\r\n", "A", "k", "new",
       "; head\r\n[A]\r\nk=new\r\nj=2\r\n\r\n[B]\r\nk=x\r\n"},
      {"replace keeps the key's spelling and indent", "[A]\r\n  Key =old\r\n", "a", "KEY", "v",
       "[A]\r\n  Key =v\r\n"},
      {"replace keeps an LF line end", "[A]\nk=1\nj=2\n", "A", "k", "9", "[A]\nk=9\nj=2\n"},
      {"replace on a last line without line end", "[A]\r\nk=1", "A", "k", "22", "[A]\r\nk=22"},
      {"new key after the section's last key", "[A]\r\nk=1\r\n; c\r\n\r\n[B]\r\n", "A", "j", "2",
       "[A]\r\nk=1\r\nj=2\r\n; c\r\n\r\n[B]\r\n"},
      {"new key in a section without keys", "[A]\r\n\r\n[B]\r\nk=1\r\n", "A", "j", "2",
       "[A]\r\nj=2\r\n\r\n[B]\r\nk=1\r\n"},
      {"new key in the last section without line end", "[A]\rk=1", "A", "j", "2",
       "[A]\rk=1\r\nj=2\r\n"},
      {"new section at the end", "x\r\n[A]\r\nk=1\r\n", "Options", "splash", "1",
       "x\r\n[A]\r\nk=1\r\n[Options]\r\nsplash=1\r\n"},
      {"new section after a last line without line end", "[A]\nk=1", "B", "j", "2",
       "[A]\nk=1\r\n[B]\r\nj=2\r\n"},
      {"empty file", "", "A", "k", "v", "[A]\r\nk=v\r\n"},
      {"empty value keeps the key", "[Backgrounds]\r\nbg3=c:\\bg\\a.zdcs\r\n", "Backgrounds",
       "bg3", "", "[Backgrounds]\r\nbg3=\r\n"},
      {"duplicate key: the first is replaced", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "9",
       "[A]\r\nk=9\r\nk=2\r\n"},
      {"duplicate section: a new key joins the first", "[A]\r\nk=1\r\n[A]\r\nj=2\r\n", "A", "n",
       "3", "[A]\r\nk=1\r\nn=3\r\n[A]\r\nj=2\r\n"},
      {"duplicate section: a key of the second is replaced there",
       "[A]\r\nk=1\r\n[A]\r\nj=2\r\n", "A", "j", "3", "[A]\r\nk=1\r\n[A]\r\nj=3\r\n"},
      {"byte-order mark stays", "\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k", "2",
       "\xEF\xBB\xBF[A]\r\nk=2\r\n"},
      {"value with blanks at its ends is quoted", "[A]\r\n", "A", "k", " x ",
       "[A]\r\nk=\" x \"\r\n"},
      {"value in quotes is quoted again", "[A]\r\n", "A", "k", "\"x\"", "[A]\r\nk=\"\"x\"\"\r\n"},
      {"line breaks and NUL in a value become blanks", "[A]\r\nk=1\r\n", "A", "k",
       "a\r\n[Evil]\rx=1\0z"s, "[A]\r\nk=a  [Evil] x=1 z\r\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    IniDocument doc = IniDocument::parse(c.before);
    doc.set(c.section, c.key, c.value);
    EXPECT_EQ(doc.serialize(), c.after);
  }
}

// What find() returns after set() must be exactly the value, also after the
// bytes are parsed again, whatever the value holds.
TEST(IniDocumentTest, EveryValueReadsBackAsWritten) {
  std::string allBytes;
  for (int b = 1; b < 256; ++b) {
    // NUL, CR and LF are left out because a write turns them into blanks, so they could not read
    // back equal. That leaves 253 byte values.
    if (b != '\r' && b != '\n') allBytes += static_cast<char>(b);
  }
  // Mostly values that the reader could take for syntax: outer blanks, whole or half pairs of
  // quotes, '=', ';' and brackets.
  const std::vector<std::string> values = {
      "", "plain", " lead", "trail ", "\t", " ", "\"quoted\"", "\"", "\"\"", "a\"b\"", "x=y",
      ";semi", "[br]", "\xFF\x80\xC3\xA9", std::string(5000, 'x'), allBytes};
  for (const std::string& value : values) {
    SCOPED_TRACE(testing::PrintToString(value));
    IniDocument doc = IniDocument::parse("[A]\r\nk=old\r\n");
    // The first write replaces an existing line and the second adds one, so both ways of writing
    // are tried with each value.
    doc.set("A", "k", value);
    doc.set("A", "new", value);
    EXPECT_EQ(doc.find("A", "k"), value);
    IniDocument again = IniDocument::parse(doc.serialize());
    EXPECT_EQ(again.find("A", "k"), value);
    EXPECT_EQ(again.find("A", "new"), value);
  }
}

TEST(IniDocumentTest, AMendedValueCannotPlantAnotherKey) {
  IniDocument doc = IniDocument::parse("[Top10]\r\nna1=x\r\n");
  // Written as it stands, this value would start a new section and two more keys. Each CR and each
  // LF becomes one blank, so a CR LF leaves two blanks and the single LF before na2 leaves one,
  // and everything stays on the na1 line.
  doc.set("Top10", "na1", "Eve\r\n[Options]\r\nsplash=312\nna2=Eve");
  IniDocument again = IniDocument::parse(doc.serialize());
  EXPECT_EQ(again.find("Options", "splash"), std::nullopt);
  EXPECT_EQ(again.find("Top10", "na2"), std::nullopt);
  EXPECT_EQ(again.find("Top10", "na1"), "Eve  [Options]  splash=312 na2=Eve");
}

TEST(IniDocumentTest, EntriesListEveryKeyLineInFileOrderAsWritten) {
  // The byte-order mark and the text after the bracket are not part of the section name, and the
  // loose line and the comment give no entry. The second [zorvane dice] is neither merged with the
  // first nor hidden by it: both dates are listed, each with the spelling of its own lines, while
  // the values come without outer blanks and quotes.
  const IniDocument doc = IniDocument::parse(
      "\xEF\xBB\xBF[Zorvane Dice] x\r\nloose\r\n; k=comment\r\nDate = \"a b\" \r\n"
      "[Resources]\r\ndel=2\r\n[zorvane dice]\r\ndate=again\r\nedition=\r\n");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Zorvane Dice/Date", "a b"}, {"Resources/del", "2"},
      {"zorvane dice/date", "again"}, {"zorvane dice/edition", ""}};
  std::vector<std::pair<std::string, std::string>> listed;
  for (const IniDocument::Entry& e : doc.entries()) listed.emplace_back(e.section + "/" + e.key, e.value);
  EXPECT_EQ(listed, expected);
}

// A refused name is one that would not come back from its line as it was written.
TEST(IniDocumentTest, NamesThatALineCannotCarryAreRefused) {
  struct NameCase {
    const char* name;
    std::string text;
    bool section;
    bool key;
  };
  // The two kinds differ because their lines do. A ']' would end a section name early but is
  // harmless in a key, and '=' is the reverse. A leading '[' or ';' would turn a key line into a
  // section or a comment, whereas a section name already stands behind its own bracket. Outer
  // blanks are refused for both, since reading trims them, and so are line breaks and NUL.
  const std::vector<NameCase> cases = {
      {"ordinary", "Options", true, true},
      {"inner blank", "Zorvane Dice", true, true},
      {"empty", "", false, false},
      {"leading blank", " k", false, false},
      {"trailing tab", "k\t", false, false},
      {"closing bracket", "a]b", false, true},
      {"equals sign", "a=b", true, false},
      {"opening bracket first", "[k", true, false},
      {"semicolon first", ";k", true, false},
      {"line feed", "a\nb", false, false},
      {"carriage return", "a\rb", false, false},
      {"NUL", "a\0b"s, false, false},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IniDocument::isValidSectionName(c.text), c.section);
    EXPECT_EQ(IniDocument::isValidKeyName(c.text), c.key);
  }
}

}  // namespace
}  // namespace zd
