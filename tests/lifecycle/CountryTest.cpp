/*
 * Checks how the player's country is asked for and stored, and how it is read from a system file.
 * The first tests script the answer in a fake dialog, call SetCountry and compare the variable in
 * memory with the settings file on disk. The others give ReadSystemCountry files that are missing,
 * of the wrong kind or incomplete, and compare the code of the StartupError it throws.
 */
#include "lifecycle/Country.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "settings/SettingsStore.h"
#include "lifecycle/StartupErrors.h"
#include "tests/support/LifecycleFakes.h"

namespace zd::test {
namespace {

TEST(CountryTest, SetCountryAsksWithTheCurrentCountry) {
  struct Case {
    const char* name;
    const char* answer;
    const char* country;  // afterwards, in memory
    const char* stored;   // afterwards, in Reg / country
  };
  for (const Case& c : {Case{"a new country", "Finland", "Finland", "Finland"},
                        Case{"empty answer or cancel", "", "Sweden", "Sweden"},
                        Case{"a country with blanks", "Costa Rica", "Costa Rica", "Costa Rica"}}) {
    SCOPED_TRACE(c.name);
    TempProgramFolder folder;
    const std::string file = (folder.path() / "ZD.ini").string();
    folder.write("ZD.ini", "[Reg]\r\ncountry=Sweden\r\n");
    SettingsStore store;
    RecordingModalBoxes dialogs;
    dialogs.textAnswers = {c.answer};
    std::string country = "Sweden";

    SetCountry(dialogs, store, file, country);

    EXPECT_EQ(dialogs.prompts(), std::vector<std::string>{"Set your country:|Country|Sweden"});
    EXPECT_EQ(country, c.country);
    EXPECT_EQ(store.GetINIValue("Reg", "country", file), c.stored);
  }
}

// The file is compared byte by byte, comment and line ends included, because a rewrite with the
// same values could still change the player's own text. Reading in binary keeps the \r\n visible.
TEST(CountryTest, EmptyAnswerWritesNothing) {
  TempProgramFolder folder;
  const std::string file = (folder.path() / "ZD.ini").string();
  const std::string before = "[Reg]\r\n; the player's own note\r\ncountry=Sweden\r\n";
  folder.write("ZD.ini", before);
  SettingsStore store;
  RecordingModalBoxes dialogs;
  dialogs.textAnswers = {""};
  std::string country = "Sweden";
  SetCountry(dialogs, store, file, country);
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

TEST(CountryTest, AnUnreadableSettingsFileStillChangesTheCountry) {
  TempProgramFolder folder;
  const std::string file = (folder.path() / "ZD.ini").string();
  // A folder under the file's name can be neither read nor written as a file, whoever runs the
  // test; taking away permissions would not stop root.
  std::filesystem::create_directory(file);
  SettingsStore store;
  RecordingModalBoxes dialogs;
  dialogs.textAnswers = {"Finland"};
  std::string country = "Sweden";
  EXPECT_NO_THROW(SetCountry(dialogs, store, file, country));
  EXPECT_EQ(country, "Finland");
}

TEST(CountryTest, SystemFileThatIsMissingIsFileNotFound) {
  TempProgramFolder folder;
  try {
    ReadSystemCountry(folder.outside() / "Win.ini");
    // Reached only when nothing was thrown; without it a silent success would pass.
    ADD_FAILURE() << "no error";
  } catch (const StartupError& error) {
    EXPECT_EQ(error.code(), 53);
  }
}

// The file is read at every start while no country is set: what is no
// regular file, or is far too large, is refused at once, never waited on
// or read whole.
TEST(CountryTest, SystemFileIsReadAsARegularFileOnly) {
  TempProgramFolder folder;
  // Opening a FIFO without a writer would block, and /dev/zero has no end. The huge file does
  // begin with a country, so a reader that looked only at its start would wrongly answer "Far".
  const std::filesystem::path dir = folder.outside();
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero");
  std::filesystem::create_directory(dir / "folder");
  { std::ofstream(dir / "huge") << "sCountry=Far"; }
  std::filesystem::resize_file(dir / "huge", 1u << 30);  // sparse: no disk used
  { std::ofstream(dir / "plain", std::ios::binary) << "[intl]\r\niCountry=46\r\nsCountry=Sweden\r\n"; }
  { std::ofstream(dir / "none", std::ios::binary) << "[intl]\r\niCountry=46"; }
  struct Case {
    const char* name;
    int code;  // 0: read
    const char* country;
  };
  const Case cases[] = {
      {"fifo", 75, ""},  {"zero", 75, ""},  {"folder", 75, ""},
      {"huge", 75, ""},  {"none", 62, ""},  {"plain", 0, "Sweden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // A file that is read must have code 0 in its row, and one that throws must match its code,
      // so "plain" fails the test if it throws. The country of the refused rows is not compared.
      EXPECT_EQ(ReadSystemCountry(dir / c.name), c.country);
      EXPECT_EQ(c.code, 0);
    } catch (const StartupError& error) {
      EXPECT_EQ(error.code(), c.code);
    }
  }
}

}  // namespace
}  // namespace zd::test
