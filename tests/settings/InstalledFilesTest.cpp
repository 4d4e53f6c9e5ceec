// The settings files the program ships in data/ and the rule that puts them
// beside the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/IniDocument.h"
#include "settings/SettingKeys.h"
#include "tests/support/ScratchFolder.h"

namespace zd {
namespace {

using test::readBytes;
using test::writeBytes;

// Reads the shipped files as exact bytes, checks their line ends before any parsing, and then
// looks up values through IniDocument. valueOf carries the lookups, so a missing key fails in
// whichever test asks for it. The information file also serves as the reference for the one-line
// global table. The last test copies the shipped files to a scratch folder and runs the install
// helper twice as a separate process, first into a new folder and then over files with a player's
// values.
const std::string kData = ZD_SOURCE_DIR "/data/";
// Key endings in rank order. The tenth row ends in 0, so "0" stands last and the best-first check
// compares po9 with po0 at its end.
const char* const kRowDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};

// Strips at most one minus sign and then wants at least one digit and nothing else: "-12" passes,
// while "", "-" and "1 " fail. The length is not limited.
bool isWholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Checks both directions, since a lone CR and a lone LF are each wrong: "a\n" fails at index 1
// because 'a' stands before the line feed. The text must also end with CR LF, so empty bytes give
// false.
bool onlyCrLfLineEnds(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n";
}

// A missing key is recorded as a failure but does not stop the test. The empty text returned for
// it could equal an expected "", so the recorded failure is what tells a missing key from an empty
// one.
std::string valueOf(const IniDocument& doc, std::string_view section, std::string_view key) {
  std::optional<std::string_view> value = doc.find(section, key);
  EXPECT_TRUE(value.has_value()) << section << "/" << key << " is missing";
  return value ? std::string(*value) : std::string();
}

TEST(InstalledFilesTest, TheSettingsFileHoldsEveryKeyWithItsDefault) {
  std::string bytes = readBytes(kData + "ZD.ini");
  EXPECT_TRUE(onlyCrLfLineEnds(bytes));
  IniDocument doc = IniDocument::parse(bytes);

  // The expected values come from the key table itself, so a key added there must also be added to
  // the shipped file.
  for (const SettingKey& key : keys::kSettingsFile) {
    SCOPED_TRACE(std::string(key.section) + "/" + std::string(key.name));
    EXPECT_EQ(valueOf(doc, key.section, key.name), key.installed);
  }
  for (int c = 1; c <= 14; ++c) {
    SCOPED_TRACE(c);
    std::string value = valueOf(doc, "Color", "c" + std::to_string(c));
    // The tenth entry is text instead of a colour number, so it has to be left out of the
    // conversion below.
    if (c == 10) {
      EXPECT_FALSE(value.empty()) << "the dice set";
    } else {
      // Must stop the test here, because std::stol throws on text without digits.
      ASSERT_TRUE(isWholeNumber(value));
      EXPECT_LE(std::stol(value), 0xFFFFFF);
    }
  }
  std::string nadef = valueOf(doc, "Top10", "nadef");
  EXPECT_FALSE(nadef.empty());
  // Each row starts as a copy of the defaults: the name equals nadef, the points equal podef, and
  // ke is 0.
  for (const char* d : kRowDigits) {
    SCOPED_TRACE(d);
    EXPECT_EQ(valueOf(doc, "Top10", std::string("na") + d), nadef);
    EXPECT_EQ(valueOf(doc, "Top10", std::string("po") + d), valueOf(doc, "Top10", "podef"));
    EXPECT_EQ(valueOf(doc, "Top10", std::string("ke") + d), "0");
  }
}

TEST(InstalledFilesTest, TheInformationFileHoldsReleaseDataLinksTextsAndAFallbackTable) {
  std::string bytes = readBytes(kData + "Current.zdc");
  EXPECT_TRUE(onlyCrLfLineEnds(bytes));
  IniDocument doc = IniDocument::parse(bytes);

  // The key has to be present with an empty value; valueOf would report it if it were absent.
  EXPECT_EQ(valueOf(doc, "Zorvane Dice", "dir"), "");
  EXPECT_FALSE(valueOf(doc, "Zorvane Dice", "date").empty());
  EXPECT_EQ(valueOf(doc, "Zorvane Dice", "edition"), "99");
  EXPECT_EQ(valueOf(doc, "Zorvane Dice", "version"), "4.1");
  EXPECT_EQ(valueOf(doc, "Zorvane Dice", "patch"), "0");
  EXPECT_EQ(valueOf(doc, "Zorvane Dice", "platform"), "Windows 95/98");
  // Raised with every release, so that the install brings a newer file's keys.
  EXPECT_TRUE(isWholeNumber(valueOf(doc, "Zorvane Dice", "release")));
  for (const char* key : {"main", "top10", "bg"}) {
    SCOPED_TRACE(key);
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the
    // value starts with the prefix.
    EXPECT_EQ(valueOf(doc, "Website", key).rfind("https://", 0), 0u);
  }
  // The help pages are shipped beside the program and named relative to it.
  EXPECT_EQ(valueOf(doc, "Website", "help"), "help/index.html");
  EXPECT_EQ(valueOf(doc, "Website", "whatsnew"), "help/whatsnew.html");
  for (const char* key : {"main", "mlist"}) {
    SCOPED_TRACE(key);
    std::string link = valueOf(doc, "Email", key);
    EXPECT_EQ(link.rfind("mailto:", 0), 0u);
    EXPECT_EQ(link.find_first_of("? "), std::string::npos) << "the program adds the query";
  }
  for (const char* key : {"mlist", "mlist2", "mlist3"}) {
    SCOPED_TRACE(key);
    EXPECT_GT(valueOf(doc, "Mess", key).size(), 20u);
  }
  EXPECT_FALSE(valueOf(doc, "Resources", "pack").empty());
  EXPECT_EQ(valueOf(doc, "Resources", "del"), "0");

  // Starts at 1073741824 so that the first row passes. Equal neighbours are allowed, but a row
  // with more points than the one above it fails.
  long previous = 1L << 30;
  for (const char* d : kRowDigits) {
    SCOPED_TRACE(d);
    EXPECT_FALSE(valueOf(doc, "Global", std::string("na") + d).empty());
    std::string points = valueOf(doc, "Global", std::string("po") + d);
    ASSERT_TRUE(isWholeNumber(points));
    EXPECT_LE(std::stol(points), previous) << "best first";
    previous = std::stol(points);
  }
  std::string date = valueOf(doc, "Global", "date");
  // The date is eight digits, year first: in "19990412" the month is "04" at offset 4 and the day
  // "12" at offset 6. The length is asserted first because substr throws when its start lies
  // beyond the end.
  ASSERT_EQ(date.size(), 8u);
  ASSERT_TRUE(isWholeNumber(date));
  EXPECT_GE(std::stoi(date.substr(4, 2)), 1);
  EXPECT_LE(std::stoi(date.substr(4, 2)), 12);
  EXPECT_GE(std::stoi(date.substr(6, 2)), 1);
  EXPECT_LE(std::stoi(date.substr(6, 2)), 31);
}

// One line of 21 fields: quoted names and points, then the bare date, the
// same table as the fallback in Current.zdc.
TEST(InstalledFilesTest, TheGlobalTableIsInItsWrittenForm) {
  std::string bytes = readBytes(kData + "global.zdc");
  ASSERT_TRUE(onlyCrLfLineEnds(bytes));
  // The line-end check above guarantees at least two bytes, so this subtraction cannot wrap
  // around.
  std::string line = bytes.substr(0, bytes.size() - 2);
  EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);

  IniDocument fallback = IniDocument::parse(readBytes(kData + "Current.zdc"));
  std::string expected;
  // Each row adds two quoted fields and a closing comma, so ten rows give 20 fields and the date
  // follows as the 21st without another separator.
  for (const char* d : kRowDigits) {
    expected += "\"" + valueOf(fallback, "Global", std::string("na") + d) + "\",\"" +
                valueOf(fallback, "Global", std::string("po") + d) + "\",";
  }
  expected += valueOf(fallback, "Global", "date");
  EXPECT_EQ(line, expected);
}

// The build and the install put the files beside the program by the
// program's own rules: a player's values stay, a newer release's
// information file brings its keys but keeps the unpacked-file list.
TEST(InstalledFilesTest, ABuildNeverReplacesThePlayersValues) {
  test::ScratchFolder folder;
  const std::filesystem::path shipped = folder.path() / "shipped";
  // Not created here, so the first run has to cope with a program folder that does not exist.
  const std::filesystem::path program = folder.path() / "bin";
  std::filesystem::create_directories(shipped);
  for (const char* name : {"ZD.ini", "Current.zdc", "global.zdc"}) {
    std::filesystem::copy_file(kData + name, shipped / name);
  }
  // The quotes keep each path one argument when the shell splits the command, even if a folder
  // name holds a blank.
  const std::string command = std::string("\"") + ZD_INSTALL_DEFAULTS + "\" \"" + shipped.string() +
                              "\" \"" + program.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* name : {"ZD.ini", "Current.zdc", "global.zdc"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(readBytes((program / name).string()), readBytes(kData + name)) << "a fresh folder gets all";
  }

  // The second run meets three cases: a settings file with one value and no other keys, a table
  // with foreign content, and an information file with a low release number and its own list of
  // unpacked files.
  writeBytes((program / "ZD.ini").string(), "[Log]\r\ncounter=41\r\n");
  writeBytes((program / "global.zdc").string(), "downloaded\r\n");
  writeBytes((program / "Current.zdc").string(),
             "[Zorvane Dice]\r\nrelease=1\r\n[Website]\r\nmain=https://old/\r\n"
             "[Resources]\r\ndel=1\r\ndel1=a.jpg\r\n");
  ASSERT_EQ(std::system(command.c_str()), 0);
  const IniDocument settings = IniDocument::parse(readBytes((program / "ZD.ini").string()));
  EXPECT_EQ(valueOf(settings, "Log", "counter"), "41");
  EXPECT_EQ(valueOf(settings, "Options", "splash"), "1") << "a missing key is added";
  EXPECT_EQ(readBytes((program / "global.zdc").string()), "downloaded\r\n");
  const IniDocument information = IniDocument::parse(readBytes((program / "Current.zdc").string()));
  const IniDocument release = IniDocument::parse(readBytes(kData + "Current.zdc"));
  EXPECT_EQ(valueOf(information, "Website", "main"), valueOf(release, "Website", "main"));
  EXPECT_EQ(valueOf(information, "Zorvane Dice", "release"), valueOf(release, "Zorvane Dice", "release"));
  // The shipped file has del=0, so a 1 here can only be the value from before the second run.
  EXPECT_EQ(valueOf(information, "Resources", "del"), "1");
  EXPECT_EQ(valueOf(information, "Resources", "del1"), "a.jpg");
}

}  // namespace
}  // namespace zd
