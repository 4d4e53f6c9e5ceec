/*
 * Tests the world table's text form, its file and its date. Tables are written with globalText and
 * read back with readGlobalText, then the text is bent field by field to fix which input is
 * accepted and which ends in a CodedError. The file tests build on this: ReadGlobalFile adds
 * refusals for what is not a plain small file, and RestoreGlobalFile fills the table from the
 * information file before writing it out. Most failure cases start from a table with known rows,
 * so that a half-finished read would show.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "common/CodedError.h"
#include "game/Categories.h"
#include "highscores/GlobalTopTen.h"
#include "settings/SettingsStore.h"
#include "tests/highscores/TopTenDoubles.h"
#include "tests/support/ScratchFolder.h"

namespace zd {
namespace {

using test::readBytes;
using test::writeBytes;

// Rows run from 900 down to 891 points and each name carries its place, so a skipped, swapped or
// doubled row cannot compare equal.
GlobalTopTen sampleTable(const std::string& tag, std::int32_t date) {
  GlobalTopTen table;
  for (int k = 0; k < 10; ++k) {
    table.rows[static_cast<std::size_t>(k)] = {tag + std::to_string(k + 1), std::to_string(900 - k)};
  }
  table.date = date;
  return table;
}

// Gives the code of the CodedError that the step throws, or 0 when it returns normally. An
// exception of another type is not caught here and fails the calling test.
int failureCode(const std::function<void()>& step) {
  try {
    step();
  } catch (const CodedError& error) {
    return error.code();
  }
  return 0;
}

TEST(ReadGlobalText, TheWrittenFormReadsBack) {
  const GlobalTopTen written = sampleTable("Name ", 19990521);
  EXPECT_EQ(globalText(written).substr(0, 24), "\"Name 1\",\"900\",\"Name 2\",");
  // The date is the one field written without quotation marks, and the group ends with a carriage
  // return and line feed.
  EXPECT_EQ(globalText(written).substr(globalText(written).size() - 11), ",19990521\r\n");
  GlobalTopTen read;
  readGlobalText(globalText(written), read);
  EXPECT_EQ(read, written);
}

TEST(ReadGlobalText, FieldRules) {
  struct Case {
    const char* name;
    std::string text;
    std::string firstName;
    std::string firstPoints;
  };
  // Rows 2 to 10 and the date; each case puts row 1 in front to reach the 21 fields of a group.
  // The line-end case writes row 2 itself, so it skips the first six characters here, which are
  // the comma, the quoted b, the second comma and the 2.
  const std::string rest = R"(,"b",2,"c",3,"d",4,"e",5,"f",6,"g",7,"h",8,"i",9,"j",10,20010203)";
  const Case cases[] = {
      {"a quoted comma stays in its field", R"("Smith, J.","812")" + rest, "Smith, J.", "812"},
      {"leading blanks of bare fields are dropped", "   Anna,  0812" + rest, "Anna", "812"},
      {"a bare name keeps its inner and trailing blanks", "Anna Berg  ,7" + rest, "Anna Berg  ", "7"},
      {"a quoted number is verbatim", R"("0812","+7")" + rest, "0812", "+7"},
      {"line ends separate fields", "Anna\r\n5\n\"b\"\r2" + rest.substr(6), "Anna", "5"},
      {"text after a closing mark is not read", R"("Anna"xyz,5)" + rest, "Anna", "5"},
      {"an empty first field", ",5" + rest, "", "5"},
      {"trailing line ends start no field", R"("A",1)" + rest + "\r\n\r\n\n", "A", "1"},
      {"points that are no number stay text", R"("A","n/a")" + rest, "A", "n/a"},
      {"the highest total a game can reach", "A," + std::to_string(highestGameTotal()) + rest, "A",
       std::to_string(highestGameTotal())},
      {"zero points with leading zeros", R"("A","000")" + rest, "A", "000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalTopTen table;
    ASSERT_NO_THROW(readGlobalText(c.text, table));
    EXPECT_EQ(table.rows[0].name, c.firstName);
    EXPECT_EQ(table.rows[0].points, c.firstPoints);
    // Row 10 and the date prove that the odd first fields did not shift the later ones by a place.
    EXPECT_EQ(table.rows[9].points, "10");
    EXPECT_EQ(table.date, 20010203);
  }
}

TEST(ReadGlobalText, TheLastCompleteGroupStands) {
  // Two whole groups in one text are no error: the reader goes on, and the later group replaces
  // the earlier.
  const std::string two = globalText(sampleTable("first ", 19990101)) + globalText(sampleTable("second ", 20000202));
  GlobalTopTen table;
  readGlobalText(two, table);
  EXPECT_EQ(table, sampleTable("second ", 20000202));
}

TEST(ReadGlobalText, FailuresLeaveTheTableAsItWas) {
  const std::string good = globalText(sampleTable("x", 19990521));
  struct Case {
    const char* name;
    std::string text;
    int code;
  };
  // The texts are cut from one good group. The last comma stands before the date, so cutting there
  // leaves twenty fields and code 62, while keeping the comma leaves an empty date and code 13.
  // Points cases swap row 1 by joining new text to the part from row 2 on, or replace row 10's
  // quoted 891, five characters with its marks. A complete first group does not save a text whose
  // second group is cut short.
  const Case cases[] = {
      {"ends inside a group", good.substr(0, 40), 62},
      {"twenty fields", good.substr(0, good.rfind(',')), 62},
      {"a second group cut short", good + "\"a\",\"1\"", 62},
      {"a quote that never closes", good + "\"Anna,5,b,4", 62},
      {"a date that is no number", good.substr(0, good.rfind(',') + 1) + "1999-05-21", 13},
      {"a date beyond 32 bits", good.substr(0, good.rfind(',') + 1) + "99999999999", 13},
      {"an empty date", good.substr(0, good.rfind(',') + 1), 13},
      // Points are texts, but no game totals these.
      {"19 digits of points", "\"A\",\"9999999999999999999\"" + good.substr(good.find(",\"x2\"")), 13},
      {"bare points beyond 64 bits", "A,99999999999999999999" + good.substr(good.find(",\"x2\"")), 13},
      {"points one above the highest total",
       "A," + std::to_string(highestGameTotal() + 1) + good.substr(good.find(",\"x2\"")), 13},
      {"negative points in the last row", good.substr(0, good.find("\"891\"")) + "\"-5\"" +
                                              good.substr(good.find("\"891\"") + 5), 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled anew for each case, so that rows changed before the failure would differ from the
    // held ones.
    GlobalTopTen table = sampleTable("held ", 20200101);
    EXPECT_EQ(failureCode([&] { readGlobalText(c.text, table); }), c.code);
    EXPECT_EQ(table, sampleTable("held ", 20200101));
  }
}

TEST(ReadGlobalText, NoFieldsLeaveTheTableAsItWas) {
  // Texts without fields are not a failure: the call returns normally and the caller keeps its old
  // table.
  for (const std::string text : {"", "\r\n", "\n\n"}) {
    GlobalTopTen table = sampleTable("held ", 20200101);
    readGlobalText(text, table);
    EXPECT_EQ(table, sampleTable("held ", 20200101));
  }
}

TEST(ReadGlobalFile, RefusesWhatIsMissingOrNoPlainSmallFile) {
  test::ScratchFolder folder;
  const std::string path = folder.file("global.zdc");
  GlobalTopTen table = sampleTable("held ", 20200101);

  EXPECT_EQ(failureCode([&] { ReadGlobalFile(path, table); }), 53);

  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);  // no writer: a blocking open would hang
  EXPECT_EQ(failureCode([&] { ReadGlobalFile(path, table); }), 75);
  std::filesystem::remove(path);

  std::filesystem::create_directory(path);
  EXPECT_EQ(failureCode([&] { ReadGlobalFile(path, table); }), 75);
  std::filesystem::remove(path);

  // The file starts with a table that reads, then is stretched to 100 MiB. Code 75, not the
  // parser's 62 or 13, shows that it is refused for its size.
  writeBytes(path, globalText(sampleTable("big ", 19990101)));
  std::filesystem::resize_file(path, 100 * 1024 * 1024);  // sparse
  EXPECT_EQ(failureCode([&] { ReadGlobalFile(path, table); }), 75);
  EXPECT_EQ(table, sampleTable("held ", 20200101));

  // The same path with a plain small file now reads, so the refusals above came from the kind and
  // size of the file.
  writeBytes(path, globalText(sampleTable("new ", 19990101)));
  ReadGlobalFile(path, table);
  EXPECT_EQ(table, sampleTable("new ", 19990101));
}

TEST(RestoreGlobalFile, WritesTheInformationFilesCopyInTheWrittenForm) {
  test::ScratchFolder folder;
  const std::string info = folder.file("Current.zdc");
  const std::string path = folder.file("global.zdc");
  std::string section = "[Global]\r\n";
  for (int place = 1; place <= 10; ++place) {
    if (place == 4) continue;  // missing keys give empty texts
    // Keys carry the last digit of the place, so row 10 is stored under na0 and po0.
    const std::string digit = std::to_string(place % 10);
    section += "na" + digit + "=G" + std::to_string(place) + "\r\npo" + digit + "=" +
               std::to_string(1000 - place) + "\r\n";
  }
  writeBytes(info, section + "date=20011130\r\n");
  SettingsStore store;
  GlobalTopTen table;
  RestoreGlobalFile(store, info, path, table);
  EXPECT_EQ(table.rows[0], (GlobalTopTen::Row{"G1", "999"}));
  EXPECT_EQ(table.rows[3], (GlobalTopTen::Row{"", ""}));
  EXPECT_EQ(table.rows[9], (GlobalTopTen::Row{"G10", "990"}));
  EXPECT_EQ(table.date, 20011130);
  EXPECT_EQ(readBytes(path), globalText(table));

  // The file is written after the date has been converted; a date that fails must leave the old
  // bytes in place.
  writeBytes(path, "old");
  writeBytes(info, section + "date=soon\r\n");
  GlobalTopTen again;
  EXPECT_EQ(failureCode([&] { RestoreGlobalFile(store, info, path, again); }), 13);
  EXPECT_EQ(again.rows[0].name, "G1");  // the rows are filled before the date fails
  EXPECT_EQ(readBytes(path), "old");
}

TEST(FormatGlobalDate, MonthDayYear) {
  struct Case {
    std::int32_t date;
    const char* text;
  };
  // The first four digits are the year, the next two the month and the next two the day; a ninth
  // digit is ignored. A month outside 1 to 12 has no name and is left out, so 19991301 gives just
  // day 1 and the year.
  const Case cases[] = {
      {19990521, "May 21 1999"}, {20000105, "Jan 5 2000"},   {19991201, "Dec 1 1999"},
      {19991231, "Dec 31 1999"}, {19991301, "1 1999"},       {19990010, "10 1999"},
      {20260930, "Sep 30 2026"}, {199905211, "May 21 1999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(FormatGlobalDate(c.date), c.text);
  }
  // Fewer than eight digits cannot be split into the three parts, and a negative date is refused
  // even with eight.
  for (const std::int32_t shortDate : {0, 1999052, -19990521}) {
    SCOPED_TRACE(shortDate);
    EXPECT_EQ(failureCode([&] { FormatGlobalDate(shortDate); }), 13);
  }
}

}  // namespace
}  // namespace zd
