/*
 * Drives the highscore subsystem through whole sessions over real files in a scratch folder, with
 * recording doubles for boxes, view, menus and sound. A test writes or damages the files, calls
 * start for the start-up steps, then finishes games or shows tables, and compares the view, the
 * boxes and the bytes on disk. The view, sound and boxes share one journal, which makes their
 * order testable. The local table is the player's own and gets written; the global one is shown,
 * with the information file as its fallback when it cannot be read.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "common/CodedError.h"
#include "highscores/GlobalTopTen.h"
#include "highscores/HighScoreTables.h"
#include "settings/SettingsStore.h"
#include "tests/highscores/TopTenDoubles.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/RecordingModalBoxes.h"
#include "tests/support/ScriptedDice.h"

namespace zd {
namespace {

using test::Box;
using test::readBytes;
using test::writeBytes;

// Highest first, with a tie in rows 2 and 3 for the placing of equal scores. A game has to beat
// the 20 of row 10 to enter.
const long long kPoints[] = {500, 400, 400, 300, 250, 200, 150, 100, 50, 20};

// Both vectors need ten entries, as at() throws on a shorter one. Row 10 goes under the digit 0.
// The closing keys hold the last nickname and the default entry that clearing the table puts in
// every row.
std::string localSection(const std::vector<std::string>& names, const std::vector<std::string>& checks) {
  std::string text = "[Top10]\r\n";
  for (int place = 1; place <= 10; ++place) {
    const auto at = static_cast<std::size_t>(place - 1);
    const std::string digit = std::to_string(place % 10);
    text += "na" + digit + "=" + names.at(at) + "\r\npo" + digit + "=" + std::to_string(kPoints[at]) +
            "\r\nke" + digit + "=" + checks.at(at) + "\r\n";
  }
  return text + "nick=Ola\r\nnadef=Zorvane\r\npodef=0\r\nkedef=0\r\n";
}

std::vector<std::string> rowNames() {
  std::vector<std::string> names;
  for (int place = 1; place <= 10; ++place) names.push_back("Row" + std::to_string(place));
  return names;
}

// Points run from 890 to 881, apart from every local score, so rows of the two tables cannot be
// mistaken for each other.
GlobalTopTen globalTable(const std::string& tag, std::int32_t date) {
  GlobalTopTen table;
  for (int k = 0; k < 10; ++k) table.rows[static_cast<std::size_t>(k)] = {tag + std::to_string(k + 1), std::to_string(890 - k)};
  table.date = date;
  return table;
}

// The subsystem over a program folder of its own; a table of cases makes a
// fresh one for each case.
struct TopTenBoard {
  // The files must be there before start loads them. One journal for three doubles keeps their
  // events in a single sequence, where separate lists would lose the order between a sound and a
  // prompt.
  TopTenBoard() {
    writeBytes(ini, localSection(rowNames(), std::vector<std::string>(10, "1-2-3")));
    writeBytes(info, "[Global]\r\nna1=Restored\r\npo1=777\r\ndate=20011130\r\n");
    writeBytes(global, globalText(globalTable("World ", 19990521)));
    view.journal = &journal;
    sound.journal = &journal;
    boxes.journal = &journal;
  }

  // The menus are refreshed second because their captions are made from the rows just loaded.
  void start() { tables.LoadHighScoreTables(); tables.RefreshSendMenus(); }
  void finishGame(int total) {
    // Each finished game takes two faces for its check value, whether or not it enters the table,
    // so they are queued here for every call.
    dice.queue({2, 4});
    tables.RecordFinishedGame(total);
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const Box& box : boxes.messages()) texts.push_back(box.title + "|" + box.text);
    return texts;
  }

  // Members are built in this order: the folder comes first because the paths are made from it,
  // and the tables come last because they are given everything above. They are also destroyed
  // first, while the doubles still exist.
  test::ScratchFolder folder;
  std::string ini = folder.file("ZD.ini");
  std::string info = folder.file("Current.zdc");
  std::string global = folder.file("global.zdc");
  std::vector<std::string> journal;
  SettingsStore store;
  test::RecordingModalBoxes boxes;
  test::RecordingTopTenView view;
  test::RecordingSendMenus sendMenus;
  test::RecordingTopTenSound sound;
  test::ScriptedDice dice;
  test::FixedCalendar calendar;
  HighScoreTables tables{{store, ini, info, global, boxes, view, sendMenus, sound, dice, calendar,
                          "Version 4.1"}};
};

// Inheriting the board lets a test use its members by name; tests that loop over cases create
// further boards so that no state carries over.
class HighScoreTablesTest : public ::testing::Test, public TopTenBoard {};

TEST_F(HighScoreTablesTest, StartupFillsBothTablesWithoutChangingWhatIsShown) {
  start();
  EXPECT_EQ(view.shown(), "local");
  EXPECT_EQ(view.local.names[0].text, "1. Row1");
  EXPECT_EQ(view.local.names[9].text, "10. Row10");
  EXPECT_EQ(view.local.points[9].text, "20");
  EXPECT_EQ(view.local.names[0].toolTip, "");
  EXPECT_EQ(view.global.names[0].text, "1. World 1");
  EXPECT_EQ(view.global.points[0].text, "890");
  EXPECT_EQ(view.global.names[0].toolTip, "World 1");  // the load form: the name alone
  EXPECT_EQ(view.date, "May 21 1999");                 // untouched until the table is shown
  // Two spaces stand before places of one digit, and the ampersand that marks the access key goes
  // before the last digit, so row 10 answers to 0.
  EXPECT_EQ(sendMenus.items[0].caption, "  &1. Row1, 500");
  EXPECT_EQ(sendMenus.items[9].caption, "1&0. Row10, 20");
  EXPECT_TRUE(sendMenus.items[9].enabled);
}

TEST_F(HighScoreTablesTest, StartupPassesEveryFailureOfTheLocalTableOn) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    int code;
  };
  // The default points must be a number too: an empty podef fails the load although all ten rows
  // are readable.
  const Case cases[] = {
      {"a points value that is no number", [&] { store.SetINIValue("Top10", "po3", "many", ini); }, 13},
      {"a bad default points value", [&] { store.SetINIValue("Top10", "podef", "", ini); }, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases here share the fixture's files, so the previous case's bad value has to be
    // overwritten before the next one is prepared.
    writeBytes(ini, localSection(rowNames(), std::vector<std::string>(10, "1")));
    writeBytes(info, "[Global]\r\nna1=Restored\r\npo1=777\r\ndate=20011130\r\n");
    writeBytes(global, globalText(globalTable("World ", 19990521)));
    c.prepare();
    int code = 0;
    try {
      tables.LoadHighScoreTables();
    } catch (const CodedError& error) {
      code = error.code();
    }
    EXPECT_EQ(code, c.code);
  }
  // A failure of the local table goes to the caller as an exception and opens no box, unlike one
  // of the global file.
  EXPECT_TRUE(boxes.shown.empty());
}

// The global table is only shown: a global file that does not read is told
// as start-up tells a failure, naming the file, and start-up goes on with
// the information file's table.
TEST_F(HighScoreTablesTest, AGlobalFileThatDoesNotReadIsToldAndTheInformationFilesTableShown) {
  struct Case {
    const char* name;
    std::function<void(TopTenBoard&)> prepare;
    const char* box;
    const char* firstRow;
  };
  // The first two cases fall back to the information file's rows. In the third the empty global
  // file leads to a restore, which fails on the missing date; the box then names the information
  // file, and its row R is shown because rows are filled before the date is converted.
  const Case cases[] = {
      {"no global file", [](TopTenBoard& b) { std::filesystem::remove(b.global); },
       "Error number 53\nFile not found\nFile: %G", "1. Restored"},
      {"a global file cut short", [](TopTenBoard& b) { writeBytes(b.global, "\"a\",1,\"b\""); },
       "Error number 62\nInput past end of file\nFile: %G", "1. Restored"},
      {"an empty global file and no date to restore",
       [](TopTenBoard& b) {
         writeBytes(b.global, "");
         writeBytes(b.info, "[Global]\r\nna1=R\r\n");
       },
       "Error number 13\nType mismatch\nFile: %I", "1. R"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TopTenBoard board;
    c.prepare(board);
    EXPECT_NO_THROW(board.start());
    std::string box = c.box;
    const std::size_t at = box.find('%');
    box.replace(at, 2, box[at + 1] == 'G' ? board.global : board.info);
    EXPECT_EQ(board.messages(), std::vector<std::string>{"Error|" + box});
    EXPECT_EQ(board.view.global.names[0].text, c.firstRow);
    EXPECT_EQ(board.view.local.names[0].text, "1. Row1");
    EXPECT_EQ(board.sendMenus.items[0].caption, "  &1. Row1, 500") << "the next step ran";
  }
}

TEST_F(HighScoreTablesTest, AnEmptyGlobalFileIsRestoredAtStartup) {
  // An empty file holds no fields, which is no reading error; start-up takes it as a file to be
  // filled again from the information file.
  writeBytes(global, "");
  start();
  EXPECT_EQ(view.global.names[0].text, "1. Restored");
  EXPECT_EQ(view.global.points[0].text, "777");
  EXPECT_EQ(view.global.names[1].text, "2. ");
  // The restored table is also written back: row 1 comes from the keys given, and the rows without
  // keys become empty quoted fields.
  EXPECT_EQ(readBytes(global).substr(0, 22), "\"Restored\",\"777\",\"\",\"\"");
  tables.ShowGlobalTable();
  EXPECT_EQ(view.date, "Nov 30 2001");
}

TEST_F(HighScoreTablesTest, AGameThatEntersAsksForTheNameWhileTheSoundPlays) {
  struct Case {
    const char* name;
    int total;
    int place;
    const char* title;
  };
  // A new score goes below equal ones: 400 ties with rows 2 and 3 and lands in 4, and 500 ties
  // with row 1 and lands in 2. Place 1 has a title of its own.
  const Case cases[] = {
      {"between two ties", 400, 4, "You made it to place 4 with 400 p!!"},
      {"a tie with row 1", 500, 2, "You made it to place 2 with 500 p!!"},
      {"above row 1", 612, 1, "You are Number One with 612 p!!"},
      {"just above row 10", 21, 10, "You made it to place 10 with 21 p!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TopTenBoard t;
    t.start();
    // Drops what start-up recorded, so that the comparison below sees the game's events alone.
    t.journal.clear();
    t.boxes.textAnswers.push_back("Mira");
    t.finishGame(c.total);
    EXPECT_EQ(t.boxes.prompts(), std::vector<std::string>{std::string("Enter your name:|") + c.title + "|Ola"});
    const std::string bold = "bold " + std::to_string(c.place) + " on";
    // The sound has to start before the prompt opens, and the row turns bold after the name is
    // given.
    EXPECT_EQ(t.journal, (std::vector<std::string>{"sound 6", "prompt Enter your name:", bold}));
    const std::string digit = std::to_string(c.place % 10);
    EXPECT_EQ(t.store.GetINIValue("Top10", "na" + digit, t.ini), "Mira");
    EXPECT_EQ(t.store.GetINIValue("Top10", "po" + digit, t.ini), std::to_string(c.total));
    EXPECT_EQ(t.store.GetINIValue("Top10", "ke" + digit, t.ini), t.tables.localTable().row(c.place).check);
    EXPECT_EQ(t.store.GetINIValue("Top10", "nick", t.ini), "Mira");
    const auto row = static_cast<std::size_t>(c.place - 1);
    EXPECT_EQ(t.view.local.names[row].text, std::to_string(c.place) + ". Mira");
    EXPECT_TRUE(t.view.local.names[row].bold);
    EXPECT_TRUE(t.view.local.points[row].bold);
    // Row 9 with its 50 points slides into row 10, unless the new entry itself took that place.
    EXPECT_EQ(t.view.local.points[9].text, c.place == 10 ? "21" : "50");
  }
}

// Another copy of the game, a tool or a hand edit may write the table while
// this run shows it, even while the name is asked: the entry goes into the
// file as it is then, so nothing the other writer put there is lost.
TEST_F(HighScoreTablesTest, AScoreGoesIntoTheTableAsTheFileHoldsItThen) {
  // Works through a store of its own, so the tables under test can learn of the change through the
  // file alone. SaveLocalTopTen gives a value that tests false when the save succeeded.
  const auto otherWriterEnters = [this](const std::string& name, int points) {
    SettingsStore other;
    LocalTopTen table = LoadLocalTopTen(other, ini).table;
    insertEntry(table, PlaceForScore(table, points), HighScoreEntry{name, points, "9"});
    ASSERT_FALSE(SaveLocalTopTen(other, ini, table));
  };
  start();
  otherWriterEnters("Hand", 600);
  // The second writer acts at the worst moment, after the place has been worked out for the prompt
  // and before the entry is saved. Other boxes are passed over.
  boxes.whileOpen = [&](const Box& box) {
    if (box.kind == Box::Kind::Text) otherWriterEnters("Other", 550);
  };
  boxes.textAnswers.push_back("Mira");
  finishGame(450);
  // The prompt names place 3, since 450 follows 600 and 500 when it opens. The 550 entered
  // meanwhile moves the saved entry to place 4.
  EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Enter your name:|You made it to place 3 with 450 p!!|Ola"});
  SettingsStore fresh;
  const LocalTopTen saved = LoadLocalTopTen(fresh, ini).table;
  // Three entries joined ten, so the old rows 8 to 10 have dropped out and Row7 closes the table.
  const std::vector<std::pair<std::string, long long>> expected = {
      {"Hand", 600}, {"Other", 550}, {"Row1", 500}, {"Mira", 450}, {"Row2", 400},
      {"Row3", 400}, {"Row4", 300}, {"Row5", 250}, {"Row6", 200}, {"Row7", 150}};
  for (int place = 1; place <= 10; ++place) {
    SCOPED_TRACE(place);
    const auto at = static_cast<std::size_t>(place - 1);
    EXPECT_EQ(saved.row(place).name, expected[at].first);
    EXPECT_EQ(saved.row(place).points, expected[at].second);
    EXPECT_EQ(view.local.names[at].text, std::to_string(place) + ". " + expected[at].first);
    EXPECT_EQ(view.local.names[at].bold, place == 4);
  }
}

// A score that cannot be saved is never lost unseen: the box names the file
// and the system's reason, and the row is not shown as entered. A limit on
// the size of files written stands in for a full disk (it holds for root
// too); it is lifted once the save has failed.
TEST_F(HighScoreTablesTest, AScoreThatCannotBeSavedIsToldAndNotShownAsEntered) {
  struct Case {
    const char* name;
    std::function<void(TopTenBoard&)> whileAsked;
    const char* reason;
  };
  const Case cases[] = {
      {"no room for the file",
       [](TopTenBoard&) {
         // Just the soft limit is lowered; the hard limit stays unlimited so that the process can
         // raise the soft one again afterwards.
         const rlimit small{64, RLIM_INFINITY};
         ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
       },
       "File too large"},
      {"the folder removed", [](TopTenBoard& b) { std::filesystem::remove_all(b.folder.path()); },
       "No such file or directory"},
  };
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that the save can report.
  const auto ignored = ::signal(SIGXFSZ, SIG_IGN);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TopTenBoard board;
    board.start();
    const std::string before = std::filesystem::exists(board.ini) ? readBytes(board.ini) : "";
    // The harm is done while the name is asked, after loading has worked and before saving. The
    // check on the kind keeps the error box from triggering it again.
    board.boxes.whileOpen = [&](const Box& box) {
      if (box.kind == Box::Kind::Text) c.whileAsked(board);
    };
    board.boxes.textAnswers.push_back("Mira");
    board.finishGame(450);
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    // Lifted before the checks and before the next case, whose board has to write its files in
    // full.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &unlimited), 0);
    const std::vector<std::string> texts = board.messages();
    const std::string told = "Error|The highscore table could not be saved to " + board.ini + ":\n" + c.reason;
    EXPECT_NE(std::find(texts.begin(), texts.end(), told), texts.end()) << testing::PrintToString(texts);
    for (int row = 1; row <= 10; ++row) EXPECT_FALSE(board.view.RowBold(row)) << row;
    if (std::filesystem::exists(board.ini)) {
      EXPECT_EQ(readBytes(board.ini), before);
      // A saved 450 would have taken place 2 and pushed Row4 down to 5, so Row4 in its old place
      // shows that the unsaved entry is not displayed.
      EXPECT_EQ(board.view.local.names[3].text, "4. Row4") << "the table as the file holds it";
    }
  }
  ::signal(SIGXFSZ, ignored);
}

TEST_F(HighScoreTablesTest, TheRowsBelowMoveDownWithTheirSendItems) {
  // With 350 in row 3, a total of 380 lands in place 3 between 400 and 350. With the usual second
  // 400 it would land in 4.
  store.SetINIValue("Top10", "po3", "350", ini);
  start();
  boxes.textAnswers.push_back("Third & Best");
  finishGame(380);
  // An ampersand in a name is doubled in the caption so that it appears as a character and does
  // not mark a second access key.
  EXPECT_EQ(sendMenus.items[2].caption, "  &3. Third && Best, 380");
  EXPECT_EQ(sendMenus.items[3].caption, "  &4. Row3, 350");
  EXPECT_EQ(sendMenus.items[9].caption, "1&0. Row9, 50");
  // A row that moves down keeps the check value it was entered with; nothing is made anew for it.
  EXPECT_EQ(tables.localTable().row(4).check, "1-2-3");
}

TEST_F(HighScoreTablesTest, AGameThatDoesNotEnterStillReloadsBothTables) {
  start();
  const std::string before = readBytes(ini);
  // Changed after start-up, so the Fresh rows can reach the view through a reload alone.
  writeBytes(global, globalText(globalTable("Fresh ", 20000101)));
  finishGame(20);  // equal to row 10
  EXPECT_EQ(sound.played, 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(readBytes(ini), before);
  EXPECT_EQ(view.global.names[0].text, "1. Fresh 1");
  EXPECT_TRUE(dice.exhausted());  // the check value is made all the same
}

TEST_F(HighScoreTablesTest, CancelAndLongNames) {
  start();
  // No value stands for a cancelled prompt. The game still enters, as Anonymous, and that name
  // becomes the next suggestion. Each total in this test beats the one before, so that na1 is the
  // row to look at.
  boxes.textAnswers.push_back(std::nullopt);
  finishGame(600);
  EXPECT_EQ(store.GetINIValue("Top10", "na1", ini), "Anonymous");
  EXPECT_EQ(store.GetINIValue("Top10", "nick", ini), "Anonymous");

  boxes.textAnswers.push_back("");
  finishGame(601);
  EXPECT_EQ(store.GetINIValue("Top10", "na1", ini), "Anonymous");

  const std::string twenty = "Ålesund Dicemaster 9";  // twenty characters, one of two bytes
  boxes.textAnswers.push_back(twenty);
  finishGame(700);
  EXPECT_EQ(store.GetINIValue("Top10", "na1", ini), twenty);
  // The file keeps the full name in the row, while the nickname and the row on screen are cut to
  // fifteen characters. Characters are counted, not bytes: fifteen bytes would end one letter
  // earlier, because the first letter takes two.
  EXPECT_EQ(store.GetINIValue("Top10", "nick", ini), "Ålesund Dicemas");
  EXPECT_EQ(view.local.names[0].text, "1. Ålesund Dicemas");

  finishGame(701);  // the prompt's default text is answered
  EXPECT_EQ(boxes.prompts().back(), "Enter your name:|You are Number One with 701 p!!|Ålesund Dicemas");
}

TEST_F(HighScoreTablesTest, TheNewEntryMarkIsClearedOnce) {
  start();
  finishGame(999);
  EXPECT_TRUE(view.RowBold(1));
  // Leaves just the two calls below in the journal. The second finds no marked row and must not
  // touch the view, hence a single entry.
  journal.clear();
  tables.ClearNewEntryMark();
  tables.ClearNewEntryMark();
  EXPECT_FALSE(view.local.names[0].bold);
  EXPECT_FALSE(view.local.points[0].bold);
  EXPECT_EQ(journal, std::vector<std::string>{"bold 1 off"});
}

TEST_F(HighScoreTablesTest, ClearingAsksAndOnYesPutsTheDefaultInEveryRow) {
  start();
  // Starting from the global table makes the switch to the local one visible; it happens even when
  // the question is answered with No.
  tables.ShowGlobalTable();
  const std::string before = readBytes(ini);
  tables.ClearLocalTopTen();  // the safe answer: No
  EXPECT_EQ(readBytes(ini), before);
  EXPECT_EQ(view.shown(), "local");
  ASSERT_EQ(boxes.questions().size(), 1U);
  EXPECT_EQ(boxes.questions()[0].text, "Clear Local Highscore?");
  EXPECT_EQ(boxes.questions()[0].title, "Warning");
  EXPECT_EQ(boxes.questions()[0].icon, BoxIcon::Stop);
  EXPECT_EQ(boxes.questions()[0].defaultButton, BoxButton::No);

  store.SetINIValue("Top10", "kedef", "5", ini);  // a sendable default keeps its items disabled
  boxes.yesNoAnswers.push_back(true);
  tables.ClearLocalTopTen();
  for (int place = 1; place <= 10; ++place) {
    SCOPED_TRACE(place);
    const auto at = static_cast<std::size_t>(place - 1);
    EXPECT_EQ(tables.localTable().row(place), (HighScoreEntry{"Zorvane", 0, "5"}));
    EXPECT_EQ(view.local.names[at].text, std::to_string(place) + ". Zorvane");
    EXPECT_FALSE(sendMenus.items[at].enabled);
    // A disabled item has no ampersand and no points, and places of one digit keep the two leading
    // spaces so that they line up with 10.
    EXPECT_EQ(sendMenus.items[at].caption,
              (place < 10 ? "  " : "") + std::to_string(place) + ". Zorvane Dice 99");
  }
  // Row 10 is the last to be written, under the digit 0. Clearing leaves the player's nickname as
  // it was.
  EXPECT_EQ(store.GetINIValue("Top10", "na0", ini), "Zorvane");
  EXPECT_EQ(store.GetINIValue("Top10", "nick", ini), "Ola");
}

TEST_F(HighScoreTablesTest, SendItemsOfRowsThatCannotBeSentAreLeftAlone) {
  std::vector<std::string> checks(10, "1-2-3");
  // A check of 0 marks a row that cannot be sent, so its menu item is not touched. An empty check
  // does not count as 0, and row 3 gets its caption.
  checks[1] = "0";
  checks[2] = "";
  writeBytes(ini, localSection(rowNames(), checks));
  // Set before start-up, because a skipped item has to keep exactly what it held.
  sendMenus.items[1] = {"  2. Zorvane Dice 99", false};
  start();
  EXPECT_EQ(sendMenus.items[1].caption, "  2. Zorvane Dice 99");
  EXPECT_FALSE(sendMenus.items[1].enabled);
  EXPECT_EQ(sendMenus.items[2].caption, "  &3. Row3, 400");
  EXPECT_TRUE(sendMenus.items[2].enabled);
}

TEST_F(HighScoreTablesTest, ShowingAndHiding) {
  start();
  tables.ShowGlobalTable();
  EXPECT_EQ(view.shown(), "global");
  EXPECT_EQ(view.date, "May 21 1999");
  EXPECT_EQ(view.global.names[0].toolTip, "World 1 890");  // the show form

  tables.ToggleTables();
  EXPECT_EQ(view.shown(), "none");
  EXPECT_EQ(view.toggleCaption, "Show &highscore tables");
  tables.ShowLocalTable();
  EXPECT_EQ(view.shown(), "local");
  EXPECT_EQ(view.toggleCaption, "Show &highscore tables");  // its own state
  // The toggle follows its caption and not what is visible: the caption still says Show, so this
  // call shows the local table again, though it is already there, and turns the caption to Hide.
  tables.ToggleTables();
  EXPECT_EQ(view.shown(), "local");
  EXPECT_EQ(view.toggleCaption, "Hide &highscore tables");

  tables.HideTablesFromPopup();
  EXPECT_EQ(view.shown(), "none");
  EXPECT_EQ(view.toggleCaption, "Show &highscore tables");
  // The file changes after the earlier show, so the new rows and date prove that each show reads
  // it again.
  writeBytes(global, globalText(globalTable("Later ", 20000105)));
  tables.ShowGlobalTable();  // F5 with nothing shown
  EXPECT_EQ(view.shown(), "global");
  EXPECT_EQ(view.date, "Jan 5 2000");
  EXPECT_EQ(view.global.names[0].text, "1. Later 1");
}

TEST_F(HighScoreTablesTest, GlobalNamesAreCutAtNineteenCharacters) {
  GlobalTopTen table = globalTable("x", 19990521);
  // Nineteen characters fit whole. A name of twenty is cut to its first seventeen and three dots,
  // and an umlaut counts as one character although it takes two bytes.
  table.rows[0].name = "Nineteen characters";
  table.rows[1].name = "Twenty characters ok";
  table.rows[2].name = "Zwanzig Zeichen äöüß";
  writeBytes(global, globalText(table));
  start();
  tables.ShowGlobalTable();
  EXPECT_EQ(view.global.names[0].text, "1. Nineteen characters");
  EXPECT_EQ(view.global.names[1].text, "2. Twenty characters...");
  EXPECT_EQ(view.global.names[2].text, "3. Zwanzig Zeichen ä...");
  // The tooltip gives the uncut name and the points, 890 - 1 for row 2.
  EXPECT_EQ(view.global.names[1].toolTip, "Twenty characters ok 889");
}

// As at start-up: the box names the file that does not read, and the table
// shown is the information file's.
TEST_F(HighScoreTablesTest, AGlobalFileThatDoesNotReadOnShowIsNamedAndTheInformationFilesTableShown) {
  struct Case {
    const char* name;
    std::string file;  // empty: no file
    std::string message;
  };
  const std::string good = globalText(globalTable("Bad ", 19990521));
  // The last case holds 21 fields and its date is a number, but 1999 has fewer than the eight
  // digits that a date needs to be formatted.
  const Case cases[] = {
      {"missing", "", "Error (53)\nFile not found"},
      {"cut short", good.substr(0, 30), "Error (62)\nInput past end of file"},
      {"an open quote", "\"Anna,1", "Error (62)\nInput past end of file"},
      {"a date too short", good.substr(0, good.rfind(',') + 1) + "1999", "Error (13)\nType mismatch"},
  };
  for (const Case& c : cases) {
    // Each case runs from the local table and again with the global one already on show, as the
    // two ways in must end alike.
    for (const bool fromGlobal : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (fromGlobal ? ", refreshing" : ", from local"));
      TopTenBoard t;
      t.start();
      // This show happens while the file is still good, so it adds no box to the one expected
      // below.
      if (fromGlobal) t.tables.ShowGlobalTable();
      if (c.file.empty()) {
        std::filesystem::remove(t.global);
      } else {
        writeBytes(t.global, c.file);
      }
      t.tables.ShowGlobalTable();
      EXPECT_EQ(t.messages(), std::vector<std::string>{"Error|" + c.message + "\nFile: " + t.global});
      EXPECT_EQ(t.view.shown(), "global");
      EXPECT_EQ(t.view.date, "Nov 30 2001");
      EXPECT_EQ(t.view.global.names[0].text, "1. Restored");
      EXPECT_EQ(t.view.global.points[0].text, "777");
      EXPECT_EQ(t.view.global.names[1].text, "2. ");
      // Showing does not repair the file: the fallback rows go to the view, while the unreadable
      // or missing file stays as it is.
      EXPECT_EQ(std::filesystem::exists(t.global) ? readBytes(t.global) : "", c.file);  // nothing restored
    }
  }
}

TEST_F(HighScoreTablesTest, AFailedReloadAfterAGameIsReportedAndKeepsTheGlobalRows) {
  start();
  std::filesystem::remove(global);
  // A total of 1 does not beat row 10, so no name is asked and the reload's failure is the one
  // box. Here the old rows stay and the information file is not used, unlike on show.
  finishGame(1);
  EXPECT_EQ(messages(), std::vector<std::string>{"Error|Error (53)\nFile not found"});
  EXPECT_EQ(view.global.names[0].text, "1. World 1");
  EXPECT_FALSE(std::filesystem::exists(global));
}

TEST_F(HighScoreTablesTest, ADamagedLocalTableReadsAsZeroAndIsReportedOncePerRun) {
  start();
  // Damaged after start-up on purpose: a load at start-up would pass the failure on as code 13,
  // while later reloads count the value as 0 and go on.
  store.SetINIValue("Top10", "po1", "lots", ini);
  const std::string before = readBytes(ini);
  tables.ShowLocalTable();
  tables.ShowLocalTable();
  // Zero beats no row, not even row 1 now read as 0, so nothing is saved and the damaged text
  // stays in the file for a hand repair. This third reload must not report again.
  finishGame(0);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"Error|Error (13)\nThe local highscore table in ZD.ini is damaged; "
                                     "unreadable points count as 0."});
  EXPECT_EQ(view.local.points[0].text, "0");
  EXPECT_EQ(readBytes(ini), before);
}

}  // namespace
}  // namespace zd
