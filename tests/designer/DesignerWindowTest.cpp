/*
 * Drives a DesignerWindow through its own widgets, found by object name, and checks what follows
 * in its state, its undo stack, the preview board and the files on disk. Dialogs are modal, so a
 * test queues its reply with answerNextBox before the click or call that opens the box; the reply
 * then runs from a timer while the box is open. What the tests write goes to scratch folders, and
 * the shipped backgrounds are only read.
 */
#include "designerapp/DesignerWindow.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QColorDialog>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QtMath>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <vector>

#include "common/Files.h"
#include "tests/support/ScratchFolder.h"

namespace zd::test {
namespace {

const QString kShipped = QStringLiteral(ZD_SOURCE_DIR "/data/backgrounds/Dark wood.zdcs");

// Answers the next modal box or dialog the window opens; a box left open
// after the deadline is closed, so a failing test cannot hang.
void answerNextBox(const std::function<void(QWidget*)>& answer) {
  // The timer has to outlive this function, which returns before the box is open, so it is on the
  // heap and deletes itself when done. The lambda copies the answer for the same reason: the
  // caller's temporary is gone by the time it runs.
  auto* timer = new QTimer;
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(timer, &QTimer::timeout, [timer, answer, started] {
    // One box gets one answer, and the timer stops after it. A second box in a row needs a second
    // call.
    if (QWidget* box = QApplication::activeModalWidget()) {
      answer(box);
    } else if (started->elapsed() < 5000) {
      // Leaves the timer running, so the next tick, 20 ms later, looks again.
      return;
    }
    timer->stop();
    timer->deleteLater();
  });
  timer->start(20);
}

// Clicks "Use in the game", gives the name, and returns what the box then
// says.
QString useInGameAs(DesignerWindow& window, const QString& backgroundName) {
  QString told;
  // ASSERT_NE needs a function that returns nothing, so an answer hands its result out through a
  // captured variable. That variable must still exist when the answer runs.
  answerNextBox([&](QWidget* box) {
    auto* name = qobject_cast<QInputDialog*>(box);
    ASSERT_NE(name, nullptr);
    name->setTextValue(backgroundName);
    // The reply to the second box is queued from inside the first answer, before the name is
    // accepted, because the message may open as soon as accept takes effect. Queued earlier, it
    // would find the name dialog and fail on the cast.
    answerNextBox([&](QWidget* after) {
      auto* message = qobject_cast<QMessageBox*>(after);
      ASSERT_NE(message, nullptr);
      told = message->text();
      message->accept();
    });
    name->accept();
  });
  window.findChild<QPushButton*>(QStringLiteral("useInGame"))->click();
  // The text doubles as the signal that the message came, so a message without text would count as
  // none. The wait also covers a box that opens only after click has returned.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 5000)) << "no box after the name";
  return told;
}

// Reads the colour from the label on the preview board and not from the window's state, so a test
// sees whether an edit got as far as the board.
QColor categoryColour(DesignerWindow& window) {
  return window.preview().form().categoryLabel(CategoryId::Ones)->palette().color(QPalette::Active, QPalette::WindowText);
}

class DesignerWindowTest : public ::testing::Test {
 protected:
  // A key shortcut works only in the active window, so the tests start with this one active.
  // EXPECT is used because a fatal assertion cannot return from a constructor.
  DesignerWindowTest() {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  QImage shownPreview() { return window.findChild<QWidget*>(QStringLiteral("preview"))->grab().toImage(); }

  // The folder must stay declared before the window: members are built in that order, and the
  // window's paths are made from it.
  ScratchFolder folder;
  DesignerWindow window{{folder.path() / "game", ZD_RUNTIME_DIR, folder.path() / "player"}};
};

TEST_F(DesignerWindowTest, AColourChosenShowsOnTheBoardAndUndoAndRedoFollowTheKeys) {
  ASSERT_TRUE(window.openFile(kShipped));
  const QColor before = categoryColour(window);
  const QImage previewBefore = shownPreview();
  answerNextBox([](QWidget* box) {
    auto* dialog = qobject_cast<QColorDialog*>(box);
    ASSERT_NE(dialog, nullptr);
    dialog->setCurrentColor(QColor(250, 40, 200));
    dialog->accept();
  });
  window.findChild<QPushButton*>(QStringLiteral("colour_c1"))->click();
  EXPECT_EQ(categoryColour(window), QColor(250, 40, 200));
  EXPECT_NE(shownPreview(), previewBefore);
  // A colour is stored as one decimal number with red in the lowest byte: 250 + 10240 + 13107200
  // gives "13117690".
  EXPECT_EQ(window.state().file.scheme.value(1), std::to_string(250 + 256 * 40 + 65536 * 200));

  // The colour dialog took the activation, and without it back the window would not get Ctrl+Z as
  // a shortcut.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(categoryColour(window), before);
  EXPECT_EQ(shownPreview(), previewBefore);
  // The redo also leaves the file changed again, and the question on closing below depends on
  // that.
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(categoryColour(window), QColor(250, 40, 200));

  // Closing with the change unsaved asks first; "No" keeps the window.
  bool asked = false;
  answerNextBox([&](QWidget* box) {
    auto* question = qobject_cast<QMessageBox*>(box);
    ASSERT_NE(question, nullptr);
    asked = true;
    question->button(QMessageBox::No)->click();
  });
  // close returns false when the window refuses the close event, which is what "No" must lead to.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(asked);
  EXPECT_TRUE(window.isVisible());
}

TEST_F(DesignerWindowTest, TheDiceSetTheCropAndMakeReadableAreEditsToo) {
  ASSERT_TRUE(window.openFile(kShipped));
  auto* sets = window.findChild<QListWidget*>(QStringLiteral("diceSets"));
  ASSERT_EQ(sets->count(), 12);
  // Picks a set other than the current one, as choosing the same set again would change nothing
  // and leave no undo step to count.
  const QString other = window.state().file.scheme.value(10) == "T" ? QStringLiteral("Y") : QStringLiteral("T");
  sets->setCurrentItem(sets->findItems(other, Qt::MatchExactly).constFirst());
  EXPECT_EQ(window.state().file.scheme.value(10), other.toStdString());

  QWidget* preview = window.findChild<QWidget*>(QStringLiteral("preview"));
  preview->setFocus();
  QTest::keyClick(preview, Qt::Key_Plus);
  QTest::keyClick(preview, Qt::Key_Left);
  QTest::keyClick(preview, Qt::Key_Left);
  EXPECT_GT(window.state().crop.zoom, 1.0);
  EXPECT_GT(window.state().crop.centreX, 0.5);  // the picture moved left: its right part shows
  // Three key presses, one zoom and two moves, must have merged into a single step. The count also
  // shows that opening the file left no step of its own.
  EXPECT_EQ(window.undoStack().count(), 2);     // the set, then one run of picture moves

  // White everywhere fails; make readable mends every text without asking,
  // since colours alone will do over this dark picture.
  DesignerWindow::State white = window.state();
  // Values are stored from 0, so c1 is at index 0 and c14 at 13. Black goes to c1 and white to the
  // others, while c10 is left out because it names the dice set.
  for (int n = 1; n <= 14; ++n)
    if (n != 10) white.file.scheme.values[static_cast<std::size_t>(n - 1)] = n == 1 ? "0" : "16777215";
  // Goes through change, not straight into the state, so that the edit lands on the undo stack and
  // the later undo returns to these colours.
  window.change(QStringLiteral("black categories"), white);
  const auto failing = [&] {
    int count = 0;
    for (const TextReading& r : window.readings()) count += r.passes ? 0 : 1;
    return count;
  };
  // Without a failing text the button would have nothing to mend, and the zero below would prove
  // nothing.
  ASSERT_GT(failing(), 0);
  window.findChild<QPushButton*>(QStringLiteral("makeReadable"))->click();
  EXPECT_EQ(failing(), 0);
  // One undo has to take back the whole mend, however many colours it changed.
  window.undoStack().undo();
  EXPECT_GT(failing(), 0);
}

TEST_F(DesignerWindowTest, OverAWhitePictureMakeReadableOffersAPanel) {
  QImage page(600, 500, QImage::Format_RGB32);
  page.fill(Qt::white);
  ASSERT_TRUE(page.save(QString::fromStdString(folder.file("page.png"))));
  // openFile takes a bare picture as well as a .zdcs file; the background then starts from the
  // picture.
  ASSERT_TRUE(window.openFile(QString::fromStdString(folder.file("page.png"))));
  QString asked;
  answerNextBox([&](QWidget* box) {
    auto* message = qobject_cast<QMessageBox*>(box);
    ASSERT_NE(message, nullptr);
    asked = message->text();
    message->button(QMessageBox::Yes)->click();
  });
  window.findChild<QPushButton*>(QStringLiteral("makeReadable"))->click();
  EXPECT_TRUE(asked.contains(QStringLiteral("Points"))) << asked.toStdString();
  // Saying yes to the offer must show in the state as a shade, and with it the readings must pass.
  EXPECT_FALSE(window.state().shades.empty());
  for (const TextReading& r : window.readings()) EXPECT_TRUE(r.passes) << infoOf(r.text).name;
}

TEST_F(DesignerWindowTest, OpenAndSaveKeepEveryValueOfAShippedBackground) {
  for (const char* name : {"Zorvanes and swirls II.zdcs", "backgrounds/Dark wood.zdcs", "backgrounds/Green felt.zdcs",
                           "backgrounds/Night sky.zdcs"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path shipped = std::filesystem::path(ZD_SOURCE_DIR "/data") / name;
    ASSERT_TRUE(window.openFile(QString::fromStdString(shipped.string())));
    // The .zdcs names its picture, so the kind is chosen to suit each file: bitmap for the first,
    // JPEG for the other three. Otherwise the saved text could differ from the shipped one.
    const bool jpeg = shipped.filename().string() != "Zorvanes and swirls II.zdcs";
    const std::string saved = folder.file(shipped.filename().string());
    ASSERT_TRUE(window.saveTo(QString::fromStdString(saved), jpeg ? PictureKind::Jpeg : PictureKind::Bitmap));
    EXPECT_EQ(readFile(saved)->bytes, readFile(shipped.string())->bytes);
    // A clean stack means that the current state is the saved one, so saveTo has to mark it.
    EXPECT_TRUE(window.undoStack().isClean());
  }
}

// "Use in the game" writes into the folder the game itself would use: here its --home.
TEST(DesignerWindowUse, UseInTheGameCopiesTheBackgroundIntoTheGamesFolder) {
  ScratchFolder home;
  DesignerWindow window({home.path(), ZD_RUNTIME_DIR, home.path() / "player"});
  ASSERT_TRUE(window.openFile(kShipped));
  const QString told = useInGameAs(window, QStringLiteral("My wood"));
  EXPECT_TRUE(told.contains(QStringLiteral("Load background"))) << told.toStdString();
  const std::optional<FileSnapshot> written = readFile(home.file("My wood.zdcs"));
  ASSERT_TRUE(written.has_value());
  const auto file = readBackgroundFile(written->bytes);
  ASSERT_TRUE(std::holds_alternative<BackgroundFile>(file));
  EXPECT_EQ(std::get<BackgroundFile>(file).scheme, window.state().file.scheme);
  // The picture is renamed after the background, so "My wood" gives the pair "My wood.zdcs" and
  // "My wood.bmp", and the .zdcs must point to the new name.
  EXPECT_EQ(std::get<BackgroundFile>(file).picture, "My wood.bmp");
  EXPECT_TRUE(std::filesystem::exists(home.path() / "My wood.bmp"));
}

// A name that is not one plain file name is refused with a message, and
// nothing is written, inside the game's folder or beside it.
TEST(DesignerWindowUse, UseInTheGameRefusesANameThatIsNoPlainFileName) {
  ScratchFolder scratch;
  // The home lies one level down in the scratch folder, so that "../escape" would land where the
  // listing below still sees it.
  const std::filesystem::path home = scratch.path() / "home";
  std::filesystem::create_directory(home);
  DesignerWindow window({home, ZD_RUNTIME_DIR, scratch.path() / "player"});
  ASSERT_TRUE(window.openFile(kShipped));
  // Sorted because a directory is walked in no fixed order, and two listings are compared as they
  // stand. Only paths are listed, not contents.
  const auto everything = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path()))
      names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  // Taken after the window is built and the file opened, so that only what a refused name leaves
  // behind can make a difference.
  const std::vector<std::string> before = everything();
  // The absolute path also points into the scratch folder, for a file written there would show in
  // the listing.
  const struct {
    const char* label;
    QString name;
  } cases[] = {
      {"up a folder", QStringLiteral("../escape")},
      {"a folder in the name", QStringLiteral("a/b")},
      {"an absolute path", QString::fromStdString((scratch.path() / "abs").string())},
      {"a back slash", QStringLiteral("a\\b")},
      {"a leading dot", QStringLiteral(".hidden")},
      {"two dots", QStringLiteral("..")},
      {"a control character", QStringLiteral("a\tb")},
      {"only spaces", QStringLiteral("   ")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QString told = useInGameAs(window, c.name);
    EXPECT_TRUE(told.contains(QStringLiteral("plain file name"))) << told.toStdString();
    EXPECT_EQ(everything(), before);
  }
}

// The preview is a board the game shows: one top-ten table with its marker,
// the date only beside the global table, and the message line whole.
TEST_F(DesignerWindowTest, ThePreviewShowsOneTableAsTheGameDoesAndTheMessageWhole) {
  Form1& form = window.preview().form();
  // isVisibleTo asks whether the widget would show if the form did, so the answer does not depend
  // on the form itself being on screen.
  const auto shown = [&](const QWidget* widget) { return widget->isVisibleTo(&form); };
  // The first row decides which table is expected, and the other rows, the markers and the date
  // must agree with it. Either table will do, but a mix or both at once fails.
  const bool global = shown(form.tableLabel(TableLabel::GlobalName, 1));
  for (int row = 1; row <= 10; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(shown(form.tableLabel(TableLabel::GlobalName, row)), global);
    EXPECT_EQ(shown(form.tableLabel(TableLabel::GlobalPoints, row)), global);
    EXPECT_EQ(shown(form.tableLabel(TableLabel::LocalName, row)), !global);
    EXPECT_EQ(shown(form.tableLabel(TableLabel::LocalPoints, row)), !global);
  }
  EXPECT_EQ(shown(form.marker(TableMarker::Global)), global);
  EXPECT_EQ(shown(form.marker(TableMarker::Local)), !global);
  EXPECT_EQ(shown(form.label(BoardLabel::GlobalDate)), global);
  const QLabel* message = form.label(BoardLabel::Info);
  EXPECT_LE(message->fontMetrics().horizontalAdvance(message->text()), message->contentsRect().width())
      << message->text().toStdString();
}

// The board sits at the top of its pane, not in the middle of the space the
// side column leaves.
TEST_F(DesignerWindowTest, TheBoardIsDrawnAtTheTopOfThePreview) {
  ASSERT_TRUE(window.openFile(kShipped));
  const QImage shown = shownPreview();
  const QRgb empty = window.findChild<QWidget*>(QStringLiteral("preview"))->palette().color(QPalette::Window).rgb();
  // The first row drawn in the middle column, below the focus frame's rows;
  // the board's own menu bar is as empty as the pane.
  const auto firstDrawn = [&](const QImage& image, int from) {
    // An image with nothing drawn in that column gives its full height, which then fails the
    // comparison below instead of passing as the top.
    int y = from;
    while (y < image.height() && image.pixel(image.width() / 2, y) == empty) ++y;
    return y;
  };
  // Counted in image pixels, not logical ones: at a ratio of 1.5 the 3 rows become 4.5 and are
  // rounded up to 5.
  const int frame = qCeil(3 * shown.devicePixelRatio());
  // Rendered at the same ratio as the grabbed pane, so that rows in the two images can be
  // compared.
  const QImage board = window.preview().render(shown.devicePixelRatio());
  // The board's own first drawn row is the yardstick, as its empty menu bar pushes that row down
  // in both images. A board centred in a taller pane would start lower by half the spare height.
  EXPECT_LE(firstDrawn(shown, frame), firstDrawn(board, 0) + frame) << "of " << shown.height();
}

TEST_F(DesignerWindowTest, AHostileFileIsRefusedWithAMessageAndChangesNothing) {
  ASSERT_TRUE(window.openFile(kShipped));
  const DesignerWindow::State before = window.state();
  // The length is passed because a plain C string would end at the NUL, after 19 bytes. The 27 are
  // the 26 characters written out plus the literal's closing NUL.
  ASSERT_TRUE(replaceFile(folder.file("bad.zdcs"), std::string("[Colset]\r\npicture=x\0.bmp\r\n", 27)));
  QString told;
  answerNextBox([&](QWidget* box) {
    auto* message = qobject_cast<QMessageBox*>(box);
    ASSERT_NE(message, nullptr);
    told = message->text();
    message->accept();
  });
  EXPECT_FALSE(window.openFile(QString::fromStdString(folder.file("bad.zdcs"))));
  EXPECT_TRUE(told.contains(QStringLiteral("control bytes"))) << told.toStdString();
  // The whole state is compared, so a refused file may not leave even a part of itself in the
  // window.
  EXPECT_EQ(window.state(), before);
  EXPECT_EQ(readFile(folder.file("bad.zdcs"))->bytes.size(), 27u);
}

TEST_F(DesignerWindowTest, EveryControlHasANameAndTheTabKeyReachesIt) {
  std::vector<QWidget*> reached;
  QWidget* first = window.findChild<QWidget*>(QStringLiteral("preview"));
  QWidget* w = first;
  // The focus chain is a ring, so the walk ends when it is back at the preview. It also passes
  // widgets that the Tab key skips, hence the test of the focus policy.
  do {
    if (w->focusPolicy() & Qt::TabFocus) reached.push_back(w);
    w = w->nextInFocusChain();
  } while (w != first);
  const auto reachedByName = [&](const QString& name) {
    return std::any_of(reached.begin(), reached.end(), [&](QWidget* r) { return r->objectName() == name; });
  };
  QStringList names = {QStringLiteral("preview"), QStringLiteral("diceSets"), QStringLiteral("contrastTable"),
                       QStringLiteral("makeReadable"), QStringLiteral("useInGame"), QStringLiteral("pack")};
  // c10 has no colour button, since the dice set list stands in for it. That makes 13 buttons and
  // 19 names in all.
  for (int n = 1; n <= 14; ++n)
    if (n != 10) names << QStringLiteral("colour_c%1").arg(n);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(reachedByName(name));
    // The interface is what a screen reader talks to. Its name must not be empty, or the control
    // would be announced without saying what it is for.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(window.findChild<QWidget*>(name));
    ASSERT_NE(spoken, nullptr);
    EXPECT_FALSE(spoken->text(QAccessible::Name).isEmpty());
  }
  // A screen reader reads the contrast table as a table, cell by cell.
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window.findChild<QTableWidget*>(QStringLiteral("contrastTable")));
  // The cells can be asked for only through the table interface, so a null here has to end the
  // test before the calls below.
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->tableInterface()->rowCount(), 16);
  EXPECT_EQ(table->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Category names"));
  EXPECT_TRUE(table->tableInterface()->cellAt(0, 2)->text(QAccessible::Name).startsWith(QStringLiteral("contrast ")));
}

}  // namespace
}  // namespace zd::test
