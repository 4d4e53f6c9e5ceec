// Every text the board can show in its fixed message line fits it whole, in
// the real fonts (run at one and at two device pixels to the logical one).
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "advisor/Advisor.h"
#include "game/Categories.h"
#include "game/GameConstants.h"
#include "highscores/GlobalTopTen.h"
#include "tests/window/WindowDoubles.h"
#include "window/FittedText.h"
#include "window/highscores/HighScoreTableView.h"

namespace zd::test {
namespace {

using Faces = decltype(advisor::Position::faces);
using Marks = std::array<bool, 6>;

// Every sorted choice of up to `most` faces after those chosen, each given to
// `use` with every choice of no more than `most` faces alone.
void everyChoice(std::vector<int>& chosen, std::size_t most, const std::function<void(const std::vector<int>&)>& use) {
  use(chosen);
  if (chosen.size() == most) return;
  for (int face = chosen.empty() ? 1 : chosen.back(); face <= 6; ++face) {
    chosen.push_back(face);
    everyChoice(chosen, most, use);
    chosen.pop_back();
  }
}

// Every hint the advisor's words can say: each category booked for each
// number of points it can give, with rolls kept and without, and each choice
// of dice to hold (at most five) beside each choice of held dice to release.
std::set<std::string> everyHint() {
  std::set<std::string> hints;
  const Faces anyFaces{1, 2, 3, 4, 5, 6};
  for (const CategoryInfo& info : allCategories()) {
    for (int points = 0; points <= info.maximum; ++points) {
      for (int rollsKept : {0, 1}) {
        advisor::Advice advice;
        advice.action = advisor::Advice::Action::Book;
        advice.category = info.id;
        advice.points = points;
        advice.rollsKept = rollsKept;
        hints.insert(advisor::describe(advice, anyFaces));
      }
    }
  }
  std::vector<int> hold, release;
  everyChoice(hold, 5, [&](const std::vector<int>& held) {
    everyChoice(release, 6 - held.size(), [&](const std::vector<int>& released) {
      advisor::Advice advice;
      advice.action = advisor::Advice::Action::Roll;
      Faces faces{1, 1, 1, 1, 1, 1};
      std::size_t d = 0;
      for (int face : held) {
        faces[d] = face;
        advice.hold[d++] = true;
      }
      for (int face : released) {
        faces[d] = face;
        advice.release[d++] = true;
      }
      hints.insert(advisor::describe(advice, faces));
    });
  });
  return hints;
}

TEST(TextsFit, EveryHintFitsTheMessageLineWhole) {
  WindowUnderTest w;
  w.form.show();
  QLabel* info = w.form.label(BoardLabel::Info);
  const QFont designed = info->font();
  const std::set<std::string> hints = everyHint();
  ASSERT_GT(hints.size(), 10000u);
  for (const std::string& hint : hints) {
    SCOPED_TRACE(hint);
    const QString text = QString::fromStdString(hint);
    showFitted(*info, text, designed);
    EXPECT_EQ(info->text(), text);
    EXPECT_LE(QFontMetricsF(info->font()).horizontalAdvance(text), info->contentsRect().width())
        << "in " << info->font().pointSizeF() << " points";
    // Only as small as it needs to be.
    if (QFontMetricsF(designed).horizontalAdvance(text) <= info->contentsRect().width()) {
      EXPECT_EQ(info->font(), designed);
    }
  }
}

// The game's own messages keep the line's designed font: each fits as it is.
TEST(TextsFit, EveryMessageOfTheGameFitsTheMessageLine) {
  WindowUnderTest w;
  std::vector<BoardText> messages = {BoardText(text::kRollTheDice), BoardText(text::kBonusAwarded),
                                     BoardText(text::kNoBonus), BoardText(text::kNoMoreRolls),
                                     BoardText(text::kAllSame)};
  for (const CategoryInfo& info : allCategories()) {
    messages.push_back(BoardText(info.zeroText));
    const int most = info.id == CategoryId::Yatzy ? info.maximum - kYatzyBase : info.maximum;
    messages.push_back(BoardText(info.bookingText, most, " p"));
  }
  QLabel* info = w.form.label(BoardLabel::Info);
  const QFont designed = info->font();
  for (const BoardText& message : messages) {
    SCOPED_TRACE(message.str());
    w.form.SetInfoText(message);
    EXPECT_EQ(info->font(), designed);
    EXPECT_LE(QFontMetricsF(info->font()).horizontalAdvance(info->text()), info->contentsRect().width());
  }
}

// A name of the widest letters at the most characters each table shows, with
// the largest points, plain and marked as a new entry.
TEST(TextsFit, TheLongestNamesAndTheLargestPointsFitTheirRows) {
  WindowUnderTest w;
  HighScoreTableView view(w.form);
  const QString wide15(15, u'W'), wide17(17, u'W'), wide19(19, u'W');
  // Rows filled before the window is first shown, as at start-up, fit once it is.
  view.SetRowTexts(TopTenTable::Local, 1, ("1. " + wide15).toStdString(), "512");
  view.SetRowTexts(TopTenTable::Global, 1, ("1. " + wide19).toStdString(), "512");
  w.form.show();
  for (TableLabel kind : {TableLabel::LocalName, TableLabel::GlobalName}) {
    QLabel* label = w.form.tableLabel(kind, 1);
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->contentsRect().width());
  }
  struct Case {
    const char* name;
    TopTenTable table;
    int row;
    QString text;
    bool bold;
  };
  const Case cases[] = {
      {"local, 15 letters", TopTenTable::Local, 10, "10. " + wide15, false},
      {"local, 15 letters, new entry", TopTenTable::Local, 10, "10. " + wide15, true},
      {"global, 19 letters", TopTenTable::Global, 10, "10. " + wide19, false},
      {"global, 17 letters and the ellipsis", TopTenTable::Global, 1, "1. " + wide17 + "...", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.SetRowTexts(c.table, c.row, c.text.toStdString(), "9999");
    if (c.bold) view.SetRowBold(c.row, true);
    const bool local = c.table == TopTenTable::Local;
    for (QLabel* label : {w.form.tableLabel(local ? TableLabel::LocalName : TableLabel::GlobalName, c.row),
                          w.form.tableLabel(local ? TableLabel::LocalPoints : TableLabel::GlobalPoints, c.row)}) {
      SCOPED_TRACE(label->objectName().toStdString());
      EXPECT_EQ(label->font().bold(), c.bold);
      EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->contentsRect().width());
    }
    view.SetRowBold(c.row, false);
  }
  // A name that fits keeps the board's size, also after a wider one.
  view.SetRowTexts(TopTenTable::Local, 10, "10. Kim", "512");
  EXPECT_EQ(w.form.tableLabel(TableLabel::LocalName, 10)->font(), w.form.centralWidget()->font());

  // The global table's date in every month, on a day of two digits.
  QLabel* date = w.form.label(BoardLabel::GlobalDate);
  for (int month = 1; month <= 12; ++month) {
    view.SetDate(FormatGlobalDate(99990028 + 100 * month));
    SCOPED_TRACE(date->text().toStdString());
    EXPECT_LE(QFontMetricsF(date->font()).horizontalAdvance(date->text()), date->contentsRect().width());
  }
}

}  // namespace
}  // namespace zd::test
