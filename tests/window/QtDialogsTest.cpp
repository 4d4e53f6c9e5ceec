/*
 * Opens the real modal dialogs of QtDialogs and checks both what they show and what they return.
 * Each call blocks until its box closes, so a BoxAnswerer is built just before it and works from a
 * timer inside the box's own event loop. Its callback copies the box's properties into local
 * variables and then closes the box; the expectations follow once the call has returned, when the
 * box may no longer exist.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "window/QtDialogs.h"

namespace zd::test {
namespace {

// Answers the next modal box with `answer` once it is up; a box that is
// still open after the deadline is rejected, so a failing test cannot hang.
class BoxAnswerer {
 public:
  // Polling starts here, so the object must be built before the blocking call and live until it
  // returns. The deadline also counts from here, not from the moment the box appears.
  explicit BoxAnswerer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
    clock_.start();
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr) return;
      if (!answered_) {
        // Set before the callback runs, so that a tick arriving during it cannot answer twice.
        // From then on ticks only watch the deadline, which matters when an ASSERT leaves the
        // callback before it has closed the box.
        answered_ = true;
        answer_(box);
      } else if (clock_.elapsed() > 5000) {
        qobject_cast<QDialog*>(box)->reject();
      }
    });
    timer_.start();
  }

 private:
  std::function<void(QWidget*)> answer_;
  QTimer timer_;
  QElapsedTimer clock_;
  bool answered_ = false;
};

TEST(QtDialogs, YesNoHasTheStopIconAndNoAsDefault) {
  QtDialogs dialogs;
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    QString title, text;
    // Starts at a value other than the expected one, so a callback that never ran cannot pass the
    // check on the icon.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButtons buttons;
    BoxAnswerer answerer([&](QWidget* widget) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->standardButtons();
      // Stored as an enum value because the button pointer belongs to the box and must not be used
      // after it.
      defaultButton = box->standardButton(box->defaultButton());
      box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.askYesNo("No points. Are you sure?", "Warning"), yes);
    EXPECT_EQ(title, QStringLiteral("Warning"));
    EXPECT_EQ(text, QStringLiteral("No points. Are you sure?"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(defaultButton, QMessageBox::No);
  }
}

// The empty title is the second round: the box must then carry the application's title. The icon
// starts as Critical so that NoIcon has to come from the box itself.
TEST(QtDialogs, MessageHasOnlyOkAndNoIconAndTheApplicationTitleWhenUntitled) {
  QtDialogs dialogs;
  for (const char* title : {"Scoreboard", ""}) {
    SCOPED_TRACE(title);
    QString shownTitle;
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
    dialogs.showMessage("TOTAL: \t633", title);
    EXPECT_EQ(shownTitle, *title ? QString::fromLatin1(title) : QStringLiteral("Zorvane Dice 99 4.1"));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, QMessageBox::Ok);
  }
}

TEST(QtDialogs, TextBoxGivesTheTypedTextOrEmptyOnCancel) {
  QtDialogs dialogs;
  struct Case {
    const char* name;
    bool accept;
    QString typed;  // null: keep the default
    std::string expected;
  };
  // The cancelled row also types a text first, so its empty result shows that cancelling discards
  // what was typed and does not fall back to the default.
  const Case cases[] = {
      {"default accepted", true, QString(), "Sweden"},
      {"typed and accepted", true, QStringLiteral("Norway"), "Norway"},
      {"cancelled", false, QStringLiteral("Norway"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString label, title, shownDefault;
    BoxAnswerer answerer([&](QWidget* widget) {
      auto* box = qobject_cast<QInputDialog*>(widget);
      ASSERT_NE(box, nullptr);
      label = box->labelText();
      title = box->windowTitle();
      // Must be read before setTextValue() below replaces the default.
      shownDefault = box->textValue();
      if (!c.typed.isNull()) box->setTextValue(c.typed);
      c.accept ? box->accept() : box->reject();
    });
    EXPECT_EQ(dialogs.askText("Set your country:", "Country", "Sweden"), c.expected);
    EXPECT_EQ(label, QStringLiteral("Set your country:"));
    EXPECT_EQ(title, QStringLiteral("Country"));
    EXPECT_EQ(shownDefault, QStringLiteral("Sweden"));
  }
}

TEST(QtDialogs, FileDialogShowsTheFilterAndGivesTheChosenPathOrEmptyOnCancel) {
  QtDialogs dialogs;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString chosen = dir.filePath(QStringLiteral("Sunset.zdcs"));
  // The file is really created, since a dialog for opening files can refuse a path that does not
  // exist.
  QFile file(chosen);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "chosen" : "cancelled");
    QStringList filters;
    QString title;
    BoxAnswerer answerer([&](QWidget* widget) {
      auto* box = qobject_cast<QFileDialog*>(widget);
      ASSERT_NE(box, nullptr);
      filters = box->nameFilters();
      title = box->windowTitle();
      // Selected in both rounds, so the empty result of the second comes from the rejection and
      // not from a missing choice.
      box->selectFile(chosen);
      // accept() is protected in QFileDialog; QDialog's is what a button calls.
      accept ? static_cast<QDialog*>(box)->accept() : box->reject();
    });
    EXPECT_EQ(dialogs.openFile("Background files (*.zdcs)|*.zdcs"),
              accept ? chosen.toStdString() : std::string());
    // The part after the bar in the argument must not turn up as a filter of its own: one pair of
    // description and pattern gives one entry.
    EXPECT_EQ(filters, QStringList{QStringLiteral("Background files (*.zdcs)")});
    EXPECT_EQ(title, QStringLiteral("Zorvane Dice 99 4.1"));
  }
}

}  // namespace
}  // namespace zd::test
