/*
 * Opens the real message, text and file boxes of QtModalBoxes and answers them as a user would. A
 * call such as AskYesNo blocks until its box closes, so the answerer has to exist before the call:
 * its timer fires inside the box's own event loop, copies what the box shows into the test's
 * locals and closes it. The expectations on those locals run after the call has returned.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>

#include "window/QtModalBoxes.h"

namespace zd::test {
namespace {

// Answers the next modal box with `answer` once it is up; a box that is
// still open after the deadline is rejected, so a failing test cannot hang.
// An answer made with untilDone returns false while the box is not ready for
// it, and is tried again at the next tick.
class BoxAnswerer {
 public:
  // Wraps an answer that needs no retry: it counts as given after one call. An ASSERT that fails
  // inside the answer returns from that lambda only, so the box then stays open until the deadline
  // rejects it.
  explicit BoxAnswerer(std::function<void(QWidget*)> answer)
      : BoxAnswerer(untilDone, [answer = std::move(answer)](QWidget* box) {
          answer(box);
          return true;
        }) {}
  // The tag picks the constructor. A std::function returning void also accepts a lambda that
  // returns bool, so without the tag such a lambda would fit both constructors and the call would
  // be ambiguous.
  static constexpr struct UntilDone {
  } untilDone{};
  BoxAnswerer(UntilDone, std::function<bool(QWidget*)> answer) : answer_(std::move(answer)) {
    clock_.start();
    timer_.setInterval(10);
    // The lambda keeps this; the connection ends with timer_, a member, so no tick can come after
    // the answerer is gone.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr) return;
      // Checked before answered_, so a box that is still up after its answer, or a second one that
      // follows it, is closed as well.
      if (clock_.elapsed() > 5000) {
        qobject_cast<QDialog*>(box)->reject();
      } else if (!answered_) {
        answered_ = answer_(box);
      }
    });
    timer_.start();
  }

 private:
  std::function<bool(QWidget*)> answer_;
  QTimer timer_;
  QElapsedTimer clock_;
  bool answered_ = false;
};

TEST(QtModalBoxes, QuestionsHaveTheirIconAndDefaultButton) {
  OpenBoxes open;
  QtModalBoxes boxes(open);
  struct Case {
    const char* name;
    BoxIcon icon;
    BoxButton defaultButton;
    bool yes;
    QMessageBox::Icon shownIcon;
  };
  // The first and third cases click the button that is not the default, so a result taken from the
  // default instead of the click would fail them.
  const Case cases[] = {
      {"stop, No default, answered Yes", BoxIcon::Stop, BoxButton::No, true, QMessageBox::Critical},
      {"stop, answered No", BoxIcon::Stop, BoxButton::No, false, QMessageBox::Critical},
      {"question, Yes default", BoxIcon::Question, BoxButton::Yes, false, QMessageBox::Question},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButtons buttons;
    bool countedOpen = false;
    BoxAnswerer answerer([&](QWidget* widget) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      ASSERT_NE(box, nullptr);
      // The open state can be seen only while the box is up; after AskYesNo returns it must be
      // false again.
      countedOpen = open.any();
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->standardButtons();
      defaultButton = box->standardButton(box->defaultButton());
      box->button(c.yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    EXPECT_EQ(boxes.AskYesNo("No points. Are you sure?", "Warning", c.icon, c.defaultButton), c.yes);
    EXPECT_EQ(title, QStringLiteral("Warning"));
    EXPECT_EQ(text, QStringLiteral("No points. Are you sure?"));
    EXPECT_EQ(icon, c.shownIcon);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(defaultButton, c.defaultButton == BoxButton::Yes ? QMessageBox::Yes : QMessageBox::No);
    EXPECT_TRUE(countedOpen);
    EXPECT_FALSE(open.any());
  }
}

TEST(QtModalBoxes, MessagesHaveOnlyOkTheirIconAndTheApplicationTitleWhenUntitled) {
  OpenBoxes open;
  QtModalBoxes boxes(open);
  int closings = 0;
  // Counts one signal per message: each box is the only one open, so closing it closes them all,
  // and two passes give 2.
  QObject::connect(&open, &OpenBoxes::allClosed, [&closings] { ++closings; });
  struct Case {
    const char* title;
    BoxIcon icon;
    QMessageBox::Icon shownIcon;
  };
  for (const Case& c : {Case{"Scoreboard", BoxIcon::None, QMessageBox::NoIcon},
                        Case{"", BoxIcon::Exclamation, QMessageBox::Warning}}) {
    SCOPED_TRACE(c.title);
    QString shownTitle;
    // Starts as Critical because NoIcon is what the first case expects, and would match even if
    // the box was never read.
    QMessageBox::Icon icon = QMessageBox::Critical;
    QMessageBox::StandardButtons buttons;
    BoxAnswerer answerer([&](QWidget* widget) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      ASSERT_NE(box, nullptr);
      shownTitle = box->windowTitle();
      icon = box->icon();
      buttons = box->standardButtons();
      box->button(QMessageBox::Ok)->click();
    });
    boxes.ShowMessage("TOTAL: \t633", c.title, c.icon);
    EXPECT_EQ(shownTitle, *c.title ? QString::fromLatin1(c.title) : QStringLiteral("Zorvane Dice 99 4.1"));
    EXPECT_EQ(icon, c.shownIcon);
    EXPECT_EQ(buttons, QMessageBox::Ok);
  }
  EXPECT_EQ(closings, 2);
}

TEST(QtModalBoxes, TextBoxGivesTheTypedTextOrNothingOnCancel) {
  OpenBoxes open;
  QtModalBoxes boxes(open);
  struct Case {
    const char* name;
    bool accept;
    QString typed;  // null: keep the default
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"default accepted", true, QString(), "Sweden"},
      {"typed and accepted", true, QStringLiteral("Norway"), "Norway"},
      {"emptied and accepted", true, QStringLiteral(""), ""},
      {"cancelled", false, QStringLiteral("Norway"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString label, title, shownDefault;
    BoxAnswerer answerer([&](QWidget* widget) {
      auto* box = qobject_cast<QInputDialog*>(widget);
      ASSERT_NE(box, nullptr);
      label = box->labelText();
      title = box->windowTitle();
      shownDefault = box->textValue();
      // Tests for null, not for empty: the emptied case has a string of length zero that must
      // replace Sweden, while the null one of the first case leaves Sweden in place.
      if (!c.typed.isNull()) box->setTextValue(c.typed);
      c.accept ? box->accept() : box->reject();
    });
    EXPECT_EQ(boxes.AskText("Set your country:", "Country", "Sweden"), c.expected);
    EXPECT_EQ(label, QStringLiteral("Set your country:"));
    EXPECT_EQ(title, QStringLiteral("Country"));
    EXPECT_EQ(shownDefault, QStringLiteral("Sweden"));
  }
}

// The longest title of the name prompt, with the largest total; measured in
// the bold face a title bar uses, with room for the frame's icon and buttons.
TEST(QtModalBoxes, TheNamePromptIsWideEnoughForItsTitle) {
  OpenBoxes open;
  QtModalBoxes boxes(open);
  const QString title = QStringLiteral("You made it to place 10 with 9999 p!!");
  int shownWidth = 0;
  BoxAnswerer answerer(BoxAnswerer::untilDone, [&](QWidget* box) {
    // A box can be the active modal widget before it is shown, when its width may not be laid out
    // yet; false asks for another try at the next tick.
    if (!box->isVisible()) return false;
    shownWidth = box->width();
    qobject_cast<QDialog*>(box)->accept();
    return true;
  });
  boxes.AskText("Enter your name:", title.toStdString(), "Kim");
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  // With a title 250 pixels wide and a line height of 16, for example, the box must be at least
  // 250 + 4 * 16 = 314 pixels wide.
  EXPECT_GE(shownWidth, metrics.horizontalAdvance(title) + 4 * metrics.height());
}

TEST(QtModalBoxes, TextFromAnOlderInstallationShowsAsWindows1252) {
  OpenBoxes open;
  QtModalBoxes boxes(open);
  QString shownDefault;
  BoxAnswerer answerer([&](QWidget* widget) {
    auto* box = qobject_cast<QInputDialog*>(widget);
    ASSERT_NE(box, nullptr);
    shownDefault = box->textValue();
    box->accept();
  });
  // The single byte F6 is ö in Windows-1252 and is not valid UTF-8. The result comes back as
  // UTF-8, where ö takes the two bytes C3 B6, so four bytes go in and five come out.
  EXPECT_EQ(boxes.AskText("Set your country:", "Country", "J\xF6rg"), "J\xC3\xB6rg");
  EXPECT_EQ(shownDefault, QString::fromUtf8("J\xC3\xB6rg"));
}

TEST(QtModalBoxes, FileDialogShowsTheFilterAndGivesTheChosenPathOrNothingOnCancel) {
  OpenBoxes open;
  QtModalBoxes boxes(open);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString chosen = dir.filePath(QStringLiteral("Sunset.zdcs"));
  QFile file(chosen);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // The cancelled pass selects the file too, so it shows that a selection is dropped when the
  // dialog is rejected.
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "chosen" : "cancelled");
    QStringList filters;
    QString title, folder;
    BoxAnswerer answerer(BoxAnswerer::untilDone, [&](QWidget* widget) {
      auto* box = qobject_cast<QFileDialog*>(widget);
      // An ASSERT would expand to a return without a value, which a lambda returning bool cannot
      // have. Returning true records the failure once instead of at each tick.
      if (box == nullptr) {
        ADD_FAILURE() << "the box is no file dialog";
        return true;
      }
      filters = box->nameFilters();
      title = box->windowTitle();
      folder = box->directory().absolutePath();
      // The dialog lists its folder in the background, and the listing can
      // change the selection until it is complete: the choice is made once
      // the dialog holds the file as selected.
      box->selectFile(chosen);
      if (box->selectedFiles() != QStringList{chosen}) return false;
      // Its own accept() checks the name against that listing as well; the
      // result of the dialog is what counts.
      static_cast<QDialog*>(box)->done(accept ? QDialog::Accepted : QDialog::Rejected);
      return true;
    });
    EXPECT_EQ(boxes.ChooseFile("Background files (*.zdcs)|*.zdcs", dir.path().toStdString()),
              accept ? std::optional(chosen.toStdString()) : std::nullopt);
    // The bar divides the filter's label from its pattern; only the part before it appears in the
    // dialog's filter list.
    EXPECT_EQ(filters, QStringList{QStringLiteral("Background files (*.zdcs)")});
    EXPECT_EQ(title, QStringLiteral("Zorvane Dice 99 4.1"));
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
  }
}

}  // namespace
}  // namespace zd::test
