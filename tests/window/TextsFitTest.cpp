// Every text the board can show in its fixed message line fits it whole, in
// the real fonts (run at one and at two device pixels to the logical one).
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>
#include <set>
#include <string>
#include <vector>

#include "advisor/Advisor.h"
#include "game/Categories.h"
#include "game/GameConstants.h"
#include "tests/window/WindowDoubles.h"
#include "window/FittedText.h"

namespace zd::test {
namespace {

using Faces = decltype(advisor::Position::faces);

// Every sorted choice of up to five held faces, each with the faces around it.
void everyHeldChoice(std::vector<int>& held, const std::function<void(const Faces&, const std::array<bool, 6>&)>& use) {
  Faces faces{};
  std::array<bool, 6> hold{};
  for (std::size_t d = 0; d < 6; ++d) {
    faces[d] = d < held.size() ? held[d] : 1;
    hold[d] = d < held.size();
  }
  use(faces, hold);
  if (held.size() == 5) return;
  for (int face = held.empty() ? 1 : held.back(); face <= 6; ++face) {
    held.push_back(face);
    everyHeldChoice(held, use);
    held.pop_back();
  }
}

// Every hint the advisor's words can say: each category booked for each
// number of points it can give, and each choice of dice to hold.
std::set<std::string> everyHint() {
  std::set<std::string> hints;
  for (const CategoryInfo& info : allCategories()) {
    for (int points = 0; points <= info.maximum; ++points) {
      advisor::Advice advice;
      advice.action = advisor::Advice::Action::Book;
      advice.category = info.id;
      advice.points = points;
      hints.insert(advisor::describe(advice, Faces{1, 2, 3, 4, 5, 6}));
    }
  }
  std::vector<int> held;
  everyHeldChoice(held, [&hints](const Faces& faces, const std::array<bool, 6>& hold) {
    advisor::Advice advice;
    advice.action = advisor::Advice::Action::Roll;
    advice.hold = hold;
    hints.insert(advisor::describe(advice, faces));
  });
  return hints;
}

TEST(TextsFit, EveryHintFitsTheMessageLineWhole) {
  WindowUnderTest w;
  QLabel* info = w.form.label(BoardLabel::Info);
  const QFont designed = info->font();
  const std::set<std::string> hints = everyHint();
  ASSERT_GT(hints.size(), 400u);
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

}  // namespace
}  // namespace zd::test
