/*
 * Builds a frameless, fixed-size game window from coordinates in twips and connects it to the
 * game's commands. Nearly every widget is entered in routes_ with a target, and one event filter
 * turns mouse events into commands, popup menus or a drag of the window. In the other direction
 * the game calls the Show and Set methods, which change labels looked up by role or number.
 * setCommands must come before the first event, and the build order matters because later children
 * lie above earlier ones. A single-shot timer drives the automatic roll, and its tick is held back
 * while a box is open.
 */
#include "window/Form1.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "common/PhaseTrace.h"
#include "game/Categories.h"
#include "window/OpenBoxes.h"
#include "window/ScreenString.h"
#include "window/SoundEffects.h"

namespace zd {
namespace {
// Behind the board where no picture is: light, so the designed black texts read.
const QColor kPlainBoard(214, 222, 232);
}  // namespace

// The background picture from the element's top left at its own size, or
// stretched over the picture area. The element reaches the board's right and
// bottom edges, so that a picture as large as the client area covers it all;
// the rest of the picture area is a plain light colour, and what lies beyond
// it the board's own (the picture's average).
class BackgroundPicture : public QWidget {
 public:
  // Watches the board for resizes, since a child widget is not told of them itself. The
  // opaque-paint attribute promises Qt that paintEvent fills every pixel, so its first fill must
  // cover the whole widget.
  BackgroundPicture(QWidget* board, QSize pictureArea) : QWidget(board), pictureArea_(pictureArea) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    board->installEventFilter(this);
  }
  void setPicture(const QImage& picture, bool stretched) {
    picture_ = picture;
    stretched_ = stretched;
    update();
  }
  std::function<void()> onFirstPaint;

 protected:
  // Returns false so that the board still handles its own resize.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize) reachBoardEdges();
    return false;
  }
  void moveEvent(QMoveEvent*) override { reachBoardEdges(); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QRect area(QPoint(0, 0), pictureArea_);
    painter.fillRect(area, kPlainBoard);
    // Stretching ignores the picture's proportions and fills exactly the picture area. The other
    // branch scales by the logical dpi alone: at 120 dpi a picture 400 pixels wide covers 500.
    if (stretched_) {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(area, picture_);
    } else if (!picture_.isNull()) {
      // Its own size in logical pixels, as on a screen of 96 dots per inch.
      painter.drawImage(QRectF(QPointF(0, 0), QSizeF(picture_.size()) * (logicalDpiX() / 96.0)),
                        picture_);
    }
    // The exchange leaves the callback empty, so later paints signal nothing. With this widget as
    // its context, the call is dropped if the widget goes first.
    if (onFirstPaint) {
      // Signalled from the event loop, not from inside this paint.
      QTimer::singleShot(0, this, std::exchange(onFirstPaint, {}));
    }
  }

 private:
  // Never smaller than the picture area. At 96 dpi, for example, a board 558 wide with this widget
  // at x = 2 gives 556, more than the area's 552. Only the size changes here, so moveEvent is not
  // set off again.
  void reachBoardEdges() {
    const QSize board = parentWidget()->size();
    resize(std::max(board.width() - x(), pictureArea_.width()),
           std::max(board.height() - y(), pictureArea_.height()));
  }

  QSize pictureArea_;
  QImage picture_;
  bool stretched_ = false;
};

namespace {

// The markers in front of "Local" and "Global": small filled rounded squares
// in the element's text colour.
class Marker : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // The half-pixel inset keeps the one-pixel outline inside the widget; without it the edge would
  // be cut off.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = palette().color(QPalette::WindowText);
    painter.setPen(colour);
    painter.setBrush(colour);
    const qreal radius = width() / 4.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  }
};

// The layout's Arial and MS Sans Serif, as the metric-compatible Liberation Sans.
QFont layoutFont(qreal points, bool bold = false) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// The mean colour of a picture, from every fourth pixel of every fourth
// line: as good a mean for a background as all of them, at a sixteenth of
// the work.
QColor averageColour(const QImage& picture) {
  // Converted to 32 bits a pixel so that each scan line can be read as an array of QRgb, whatever
  // format the picture came in.
  const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
  constexpr int kStep = 4;
  // Sums in 64 bits, so that large pictures cannot overflow them. A picture of 10 x 10 is sampled
  // at 0, 4 and 8 in both directions, which makes nine pixels.
  quint64 red = 0, green = 0, blue = 0, count = 0;
  for (int y = 0; y < pixels.height(); y += kStep) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); x += kStep) {
      red += static_cast<quint64>(qRed(line[x]));
      green += static_cast<quint64>(qGreen(line[x]));
      blue += static_cast<quint64>(qBlue(line[x]));
      ++count;
    }
  }
  // A null or empty picture has no samples; this also avoids dividing by zero.
  if (count == 0) return kPlainBoard;
  return QColor(static_cast<int>(red / count), static_cast<int>(green / count), static_cast<int>(blue / count));
}

const QColor kDisabledText(128, 128, 128);
const QColor kPointsGrey(128, 128, 128);
const QColor kPointsMaximum(255, 128, 128);

// Sets all three colour groups, because a palette keeps them apart: with Active alone, the text
// would change colour as the window lost the focus.
void setTextColour(QPalette& palette, const QColor& colour) {
  palette.setColor(QPalette::Active, QPalette::WindowText, colour);
  palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledText);
  // A label that has had the keyboard focus draws its text through a text
  // control, which takes this role while the label is disabled.
  palette.setColor(QPalette::Disabled, QPalette::Text, kDisabledText);
}

// Works on a copy of the widget's palette, so its other roles keep their values. The widget has a
// colour of its own from then on and no longer follows the board's text colour.
void setTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  setTextColour(palette, colour);
  widget->setPalette(palette);
}

QString qs(std::string_view text) { return screenString(text); }


// The board's labels that are neither dice, categories nor table rows, in
// the order of BoardLabel.
struct PlainLabel {
  // Also the index in labels_ under which buildBoard stores the label.
  BoardLabel role;
  // Becomes the widget's object name, which the trace of clicks prints.
  const char* name;
  int left, top, width, height;  // twips
  const char* text;
  qreal points;
  bool bold;
  Qt::Alignment alignment;
  // kBlack means no colour of its own: the label then inherits the board's text colour.
  QRgb colour;
  // Null for a label without a tool tip.
  const char* toolTip;
  // False for labels that start hidden and wait for a later call to show them.
  bool shown;
  bool clickable;  // a left click has a command (Deselect, Local, Global)
};

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);

constexpr PlainLabel kPlainLabels[] = {
    {BoardLabel::Info, "info", 3540, 300, 4605, 495, "Welcome - Roll the dices!", 18, false,
     Qt::AlignHCenter, kBlack, nullptr, true, false},
    {BoardLabel::Total, "total", 3660, 870, 4485, 315, "Total score: 0 p", 12, true,
     Qt::AlignHCenter, kBlack, nullptr, true, false},
    {BoardLabel::RollsLeftCaption, "Label2", 7230, 1650, 765, 225, "Rolls left", 8.25, false,
     Qt::AlignHCenter, qRgb(64, 64, 64), nullptr, true, false},
    {BoardLabel::RollsLeft, "rollsleft", 7230, 1860, 765, 435, "3", 18, false, Qt::AlignHCenter,
     kBlack, nullptr, true, false},
    {BoardLabel::Deselect, "deselect", 7140, 2910, 885, 195, "Deselect", 8.25, true,
     Qt::AlignHCenter, kRed, "Deselect all selected dices", true, true},
    {BoardLabel::Subtotal, "subtotal", 120, 5640, 1005, 495, "Needed for bonus: 84 p", 8.25, false,
     Qt::AlignLeft, kBlack,
     "Points needed of ones, twos, threes, fours, fives and sixes to get Bonus (+100 p)", true,
     false},
    {BoardLabel::BonusTag, "bonustag", 120, 5850, 1695, 255, "You got Bonus!", 8.25, true,
     Qt::AlignLeft, kRed, nullptr, false, false},
    {BoardLabel::YatzyTag, "po20", 3420, 5850, 1695, 225, "You got Yatzy!", 8.25, true,
     Qt::AlignHCenter, kRed, nullptr, false, false},
    {BoardLabel::LocalWord, "Label1", 5700, 5850, 525, 225, "Local", 8.25, false, Qt::AlignLeft,
     kBlack, nullptr, true, true},
    {BoardLabel::GlobalWord, "Label3", 6450, 5850, 525, 225, "Global", 8.25, false, Qt::AlignLeft,
     kBlack, nullptr, true, true},
    {BoardLabel::GlobalDate, "globaldate", 6990, 5850, 1245, 225, "May 21 1999", 8.25, true,
     Qt::AlignLeft, kBlack, "May 21 1999", false, false},
};
static_assert(std::size(kPlainLabels) == kBoardLabelCount);

// Checks at compile time that row k has role k. Together with the count above, this proves that
// every role has exactly one row, so a role added without its row stops the build.
constexpr bool inRoleOrder() {
  for (int k = 0; k < kBoardLabelCount; ++k) {
    if (static_cast<int>(kPlainLabels[k].role) != k) return false;
  }
  return true;
}
static_assert(inRoleOrder(), "kPlainLabels follows the order of BoardLabel");

}  // namespace

Form1::Form1(SoundEffects& sound, OpenBoxes& openBoxes, QWidget* parent)
    : QMainWindow(parent, Qt::FramelessWindowHint), sound_(sound), openBoxes_(openBoxes) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Zorvane Dice 99"));
  // Read before anything is built, because px() scales by it. Without a primary screen dpi_ keeps
  // its initial value.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) dpi_ = screen->logicalDotsPerInch();
  setFont(layoutFont(8.25));
  // Both factories are installed before the first label or menu exists, since Qt keeps the
  // accessible interface a widget was first given.
  QAccessible::installFactory(&Form1::pressableAccessible);
  QAccessible::installFactory(&Form1::submenuItemAccessible);

  buildMenus();
  board_ = new QWidget(this);
  board_->setObjectName(QStringLiteral("board"));
  board_->setAutoFillBackground(true);
  QPalette boardPalette = board_->palette();
  boardPalette.setColor(QPalette::Window, kPlainBoard);
  // Every element on the board inherits black text, grey while disabled,
  // unless it has a colour of its own.
  setTextColour(boardPalette, Qt::black);
  board_->setPalette(boardPalette);
  // The board becomes the central widget before its children are made; their coordinates count
  // from its top left, below the menu bar.
  setCentralWidget(board_);
  routeMouse(board_, {});
  routeMouse(menuBar(), {});
  buildBoard();
  buildDice();
  buildCategories();
  buildHighScoreArea();

  // Dice and Roll lie above every label.
  for (QLabel* die : dice_) die->raise();
  // Needed because the categories and the high-score area are built after the dice and would
  // otherwise lie above them.
  roll_->raise();

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  // One tick for each StartAutoRoll, 100 ms later; a further tick needs another start.
  timer1_->setSingleShot(true);
  timer1_->setInterval(100);
  connect(timer1_, &QTimer::timeout, this, &Form1::autoRollTick);
  connect(&openBoxes_, &OpenBoxes::allClosed, this, [this] {
    // After the box's own loop has ended, where the roll is its own handler;
    // a StopAutoRoll before then cancels it.
    if (tickWaiting_) {
      QTimer::singleShot(0, this, [this] {
        // Checked a second time, because StopAutoRoll may have run between the queuing and this
        // call.
        if (tickWaiting_) autoRollTick();
      });
    }
  });

  setFixedSize(px(8370), px(6967));
}

Form1::~Form1() = default;

// Keeps only the address, so the commands must outlive their use by this window.
void Form1::setCommands(const WindowCommands& commands) { commands_ = &commands; }

const WindowCommands& Form1::commands() const {
  // The assertion works in debug builds only; a release build would go on to dereference the null
  // pointer.
  Q_ASSERT_X(commands_ != nullptr, "Form1", "setCommands before the first event");
  return *commands_;
}

// An inch has 1440 twips, so one pixel is 15 twips at 96 dpi. A die of 705 twips becomes 47 pixels
// there, and 59 at 120 dpi (58.75 rounded).
int Form1::px(int twips) const { return qRound(twips * dpi_ / 1440.0); }

// Asks about open boxes afresh on every call. If another box has opened by the time a held tick is
// retried, the tick is held once more instead of reaching the game.
void Form1::autoRollTick() {
  tickWaiting_ = openBoxes_.any();
  if (!tickWaiting_) commands().game.AutoRollTick();
}

// Position and size are in twips. The name is read up to its terminating zero and copied, so it
// need not outlive the call.
QLabel* Form1::addLabel(const char* name, int left, int top, int width, int height,
                        const QString& text, const QFont& font, Qt::Alignment alignment,
                        Route route) {
  auto* label = new QLabel(board_);
  // Routed before it has a text: Qt asks for the label's accessible interface
  // when its text changes, and keeps the one it got.
  routeMouse(label, route);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(px(left), px(top), px(width), px(height));
  // Most labels have the board's own font and inherit it.
  if (font != label->font()) label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setAlignment(alignment | Qt::AlignTop);
  return label;
}

// Passive widgets are entered too: that is what makes the right-click menu and dragging the window
// work on them.
void Form1::routeMouse(QWidget* widget, Route route) {
  routes_.insert(widget, route);
  widget->installEventFilter(this);
}

void Form1::buildBoard() {
  const QSize pictureArea(px(8280), px(6315));
  // The first child made on the board, so everything built later lies above it.
  skinpic_ = new BackgroundPicture(board_, pictureArea);
  skinpic_->setObjectName(QStringLiteral("skinpic"));
  skinpic_->setGeometry(QRect(QPoint(px(30), px(0)), pictureArea));
  skinpic_->onFirstPaint = [this] { emit firstPainted(); };
  routeMouse(skinpic_, {});

  auto* line = new QWidget(board_);
  line->setObjectName(QStringLiteral("Line1"));
  line->setGeometry(0, 0, px(8430), 1);
  line->setAutoFillBackground(true);
  QPalette linePalette = line->palette();
  linePalette.setColor(QPalette::Window, Qt::black);
  line->setPalette(linePalette);
  // Lets a press on the line through to the widget beneath, so the line needs no route.
  line->setAttribute(Qt::WA_TransparentForMouseEvents);

  const auto clickTarget = [](BoardLabel role) {
    switch (role) {
      case BoardLabel::Deselect: return Target::Deselect;
      case BoardLabel::LocalWord: return Target::LocalWord;
      case BoardLabel::GlobalWord: return Target::GlobalWord;
      default: return Target::Passive;
    }
  };
  for (const PlainLabel& l : kPlainLabels) {
    // The clickable flag decides first: a label without it is passive whatever its role.
    QLabel* label = addLabel(l.name, l.left, l.top, l.width, l.height, QString::fromLatin1(l.text),
                             layoutFont(l.points, l.bold), l.alignment,
                             {l.clickable ? clickTarget(l.role) : Target::Passive});
    if (l.colour != kBlack) setTextColour(label, QColor::fromRgb(l.colour));
    if (l.toolTip != nullptr) label->setToolTip(QString::fromLatin1(l.toolTip));
    if (!l.shown) label->hide();
    labels_[static_cast<std::size_t>(l.role)] = label;
  }
  // Enabled by the first roll; the bonus line wraps onto its second line.
  label(BoardLabel::Deselect)->setEnabled(false);
  label(BoardLabel::Subtotal)->setWordWrap(true);
}

void Form1::buildDice() {
  // Dice are numbered from 1 and stored from 0. Each stands 930 twips right of the last, so die 3
  // begins at 1470 + 1860 = 3330.
  for (int k = 1; k <= 6; ++k) {
    auto* die = new QLabel(board_);
    die->setObjectName(QStringLiteral("Pic%1").arg(k));
    // At 96 dpi this is 47 pixels: the 45-pixel picture and a frame line of one pixel on either
    // side.
    die->setGeometry(px(1470 + 930 * (k - 1)), px(1590), px(705), px(705));
    die->setAlignment(Qt::AlignCenter);
    die->setFrameStyle(QFrame::Box | QFrame::Plain);
    die->setLineWidth(1);
    die->setAutoFillBackground(true);
    QPalette palette = die->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(96, 96, 96));
    die->setPalette(palette);
    die->hide();
    // Stored before updateDieAccessibleName, which looks the die up in dice_.
    dice_[static_cast<std::size_t>(k - 1)] = die;
    routeMouse(die, {Target::Die, k});
    updateDieAccessibleName(k);
  }

  roll_ = new QPushButton(QStringLiteral("&Roll"), board_);
  roll_->setObjectName(QStringLiteral("Roll"));
  roll_->setGeometry(px(5520), px(2700), px(1455), px(525));
  roll_->setFont(layoutFont(9.75, true));
  QPalette rollPalette = roll_->palette();
  rollPalette.setColor(QPalette::Button, Qt::white);
  roll_->setPalette(rollPalette);
  // The button's own signal is used rather than a route, so that the mouse and the keyboard
  // (Alt+R) take the same way.
  connect(roll_, &QPushButton::clicked, this, [this] {
    tracePhase("input: Roll");
    commands().game.RollDice();
  });
  routeMouse(roll_, {Target::Roll});
}

void Form1::buildCategories() {
  // Each row: the click area behind, the category label and its points on it.
  struct RowPlace {
    int labelLeft, labelTop, labelWidth, areaLeft, areaWidth, pointsLeft;
  };
  // Places a category by its number: 1 to 6 in the left column, 7 to 13 in the middle, 14 and up
  // on the right, with 450 twips between rows. Number 9, for example, has its top at 2760 + 450 *
  // 2 = 3660. Number 13 stays in line with its column but has a narrower label; 15 and 16 start
  // slightly further left than the rest of theirs.
  auto rowPlace = [](int n) -> RowPlace {
    if (n <= 6) return {120, 2760 + 450 * (n - 1), 915, 90, 1005, 1050};
    const int lowerTop = n <= 13 ? 2760 + 450 * (n - 7) : 2760 + 450 * (n - 14);
    if (n <= 12) return {1590, lowerTop, 1365, 1530, 1485, 2970};
    if (n == 13) return {1680, 5460, 1245, 1530, 1485, 2970};
    if (n == 15 || n == 16) return {3480, lowerTop, 1485, 3450, 1575, 5010};
    return {3510, lowerTop, 1485, 3450, 1575, 5010};
  };
  // Created in three passes so that the labels lie above every click area
  // and the points above every label.
  for (const CategoryInfo& info : allCategories()) {
    const int n = toNumber(info.id);
    const RowPlace place = rowPlace(n);
    // Starts 60 twips above the label and ends 90 below it, so a click that just misses the words
    // still counts. The names are passed as bare pointers and must be zero-terminated.
    auto* area = addLabel(info.clickArea.data(), place.areaLeft, place.labelTop - 60,
                          place.areaWidth, 345, QString(), font(), Qt::AlignLeft,
                          {Target::ClickArea, n});
    // It books as its category's label does; a nameless button would tell a
    // screen reader's user nothing.
    area->setAccessibleName(qs(info.caption));
    clickAreas_[static_cast<std::size_t>(n - 1)] = area;
  }
  for (const CategoryInfo& info : allCategories()) {
    const int n = toNumber(info.id);
    const RowPlace place = rowPlace(n);
    auto* label = addLabel(info.control.data(), place.labelLeft, place.labelTop,
                           place.labelWidth, 195, qs(info.caption), layoutFont(8.25, true),
                           Qt::AlignHCenter, {Target::Category, n});
    // Disabled until SetCategoryEnabled allows it; leftClick then ignores clicks on the label.
    label->setEnabled(false);
    categoryLabels_[static_cast<std::size_t>(n - 1)] = label;
  }
  for (const CategoryInfo& info : allCategories()) {
    const int n = toNumber(info.id);
    const RowPlace place = rowPlace(n);
    pointsLabels_[static_cast<std::size_t>(n - 1)] =
        addLabel(info.pointsLabel.data(), place.pointsLeft, place.labelTop, 255, 255, QString(),
                 font(), Qt::AlignRight, {});
  }
}

void Form1::buildHighScoreArea() {
  const QFont rowFont = layoutFont(8.25);
  const Route row{Target::HighScoreRow};
  // Returns a reference to the pointer's place in the table, so the calls below can assign through
  // it. Rows count from 1, the array from 0.
  const auto slot = [this](TableLabel kind, int k) -> QLabel*& {
    return tableLabels_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(k - 1)];
  };
  // Both tables use the same ten rows, 240 twips apart: row 10 begins at 3360 + 2160 = 5520. Only
  // the local labels start visible, as the two sets lie on top of each other.
  for (int k = 1; k <= 10; ++k) {
    const int top = 3360 + 240 * (k - 1);
    const QByteArray local = "top" + QByteArray::number(k);
    const QByteArray global = "gtop" + QByteArray::number(k);
    // Row 10's longer number starts further left.
    const int nameLeft = k == 10 ? 5490 : 5580;
    const int localWidth = k == 10 ? 1755 : 1695;
    const int globalWidth = k == 1 ? 2025 : k == 10 ? 2115 : 2055;
    slot(TableLabel::LocalName, k) = addLabel(local.constData(), nameLeft, top, localWidth, 255,
                                              QStringLiteral("%1. top%1").arg(k), rowFont,
                                              Qt::AlignLeft, row);
    // The joined name is a temporary that lives until the whole statement ends, which is long
    // enough because addLabel copies it.
    slot(TableLabel::LocalPoints, k) = addLabel((local + "b").constData(), 7560, top, 375,
                                                k == 1 ? 195 : 255, QStringLiteral("pp"), rowFont,
                                                Qt::AlignRight, row);
    slot(TableLabel::GlobalName, k) = addLabel(global.constData(), nameLeft, top, globalWidth, 255,
                                               QString(), rowFont, Qt::AlignLeft, row);
    slot(TableLabel::GlobalPoints, k) = addLabel((global + "b").constData(), 7560, top, 375, 255,
                                                 QString(), rowFont, Qt::AlignRight, row);
    slot(TableLabel::GlobalName, k)->hide();
    slot(TableLabel::GlobalPoints, k)->hide();
  }

  auto addMarker = [this](const char* name, int left) {
    auto* marker = new Marker(board_);
    marker->setObjectName(QLatin1String(name));
    marker->setGeometry(px(left), px(5880), px(135), px(135));
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    return marker;
  };
  markers_[static_cast<std::size_t>(TableMarker::Local)] = addMarker("blipp1", 5550);
  markers_[static_cast<std::size_t>(TableMarker::Global)] = addMarker("blipp2", 6300);
  marker(TableMarker::Global)->hide();
}

// --- mouse routing ---------------------------------------------------------

bool Form1::hasLeftCommand(const Route& route) const {
  return route.target != Target::Passive && route.target != Target::HighScoreRow;
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  // Looked up by address alone; the cast below relies on routeMouse entering nothing but widgets.
  const auto found = routes_.constFind(watched);
  if (found == routes_.cend()) return QMainWindow::eventFilter(watched, event);
  const Route route = *found;
  auto* widget = static_cast<QWidget*>(watched);
  const bool isRoll = route.target == Target::Roll;

  if (watched == menuBar()) {
    // Only the empty part of the bar moves the window.
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton &&
          menuBar()->actionAt(mouse->position().toPoint()) == nullptr) {
        startDrag(mouse->globalPosition().toPoint());
      }
    } else if (event->type() == QEvent::MouseMove && dragging_) {
      dragTo(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    } else if (event->type() == QEvent::MouseButtonRelease) {
      dragging_ = false;
    }
    // Never consumed, so the menu bar goes on opening its menus as usual.
    return false;
  }

  switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press. Without this case the second of two
    // quick clicks on a die would be lost, as its release would find no pressed_.
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) {
        // Acted on at the press; nothing else happens to the element.
        QMenu* menu = route.target == Target::HighScoreRow ? popupMenu_ : mainMenu_;
        menu->popup(mouse->globalPosition().toPoint());
        return true;
      }
      if (mouse->button() != Qt::LeftButton) return true;
      // A left press on Roll goes on to the button, which draws itself pressed and sends clicked.
      // Its moves and its release are let through below for the same reason.
      if (isRoll) return false;
      pressed_ = widget;
      if (!hasLeftCommand(route)) startDrag(mouse->globalPosition().toPoint());
      return true;
    }
    case QEvent::MouseMove:
      if (isRoll) return false;
      if (dragging_) dragTo(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      return true;
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return true;
      if (isRoll) return false;
      dragging_ = false;
      // A click needs its release inside the element where it was pressed, so moving off before
      // letting go cancels it. Qt sends the release to the pressed widget even when the pointer
      // has left it.
      const bool click = pressed_ == widget && widget->rect().contains(mouse->position().toPoint());
      // Cleared before the command runs, as a command may open a box with an event loop of its own
      // and mouse events can then arrive here again.
      pressed_ = nullptr;
      if (click) leftClick(route, widget);
      return true;
    }
    default:
      return QMainWindow::eventFilter(watched, event);
  }
}

// Does what a left click does, without a mouse event. A modal box keeps the mouse away from this
// window but not a direct call, hence the check.
void Form1::press(QWidget* element) {
  if (QApplication::activeModalWidget() != nullptr) return;
  const auto found = routes_.constFind(element);
  if (found != routes_.cend()) leftClick(*found, element);
}

void Form1::leftClick(const Route& route, QWidget* widget) {
  // The trace is tested first so that the text is not put together for nothing. Clicks on disabled
  // elements are traced as well.
  if (phaseTraceOn()) tracePhase("input: click on " + widget->objectName().toStdString());
  switch (route.target) {
    case Target::Die:
      commands().game.ToggleDie(route.number);
      break;
    case Target::Deselect:
      // The event filter sees mouse events before Qt discards them for a disabled widget, so the
      // enabled state has to be tested here, and for categories too.
      if (widget->isEnabled()) commands().game.DeselectAll();
      break;
    case Target::Category:
      if (widget->isEnabled()) commands().game.BookCategory(categoryFromNumber(route.number));
      break;
    case Target::ClickArea:
      // No test of the enabled state: a click area is switched by SetClickAreaVisible, and a
      // hidden widget gets no mouse events.
      commands().game.BookCategory(categoryFromNumber(route.number));
      break;
    case Target::LocalWord:
      commands().highScores.ShowLocalTable();
      break;
    case Target::GlobalWord:
      commands().highScores.ShowGlobalTable();
      break;
    case Target::Passive:
    case Target::HighScoreRow:
    // Roll is carried out by its clicked signal; a command here as well would roll twice.
    case Target::Roll:
      break;
  }
}

// Remembers where the pointer and the window were, in screen coordinates. Positions within the
// widget would not do, because they shift as the window moves.
void Form1::startDrag(QPoint globalPos) {
  dragging_ = true;
  systemMoveTried_ = false;
  dragStartGlobal_ = globalPos;
  dragStartWindow_ = pos();
}

void Form1::dragTo(QPoint globalPos) {
  // Measured from the start of the drag, not from the last event, so rounding or skipped events
  // cannot add up. A window at (100, 100) whose pointer goes from (300, 200) to (320, 210) lands
  // at (120, 110).
  const QPoint delta = globalPos - dragStartGlobal_;
  if (!systemMoveTried_) {
    // Small tremors during a click do not move the window. Once the distance has been passed, the
    // test is not made again in this drag.
    if (delta.manhattanLength() < QApplication::startDragDistance()) return;
    systemMoveTried_ = true;
    // A window manager moves the window best; without one we move it ourselves.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) {
      // The window manager has taken over and the release may never arrive here, so our own drag
      // ends now.
      dragging_ = false;
      return;
    }
  }
  move(dragStartWindow_ + delta);
}

// The game's side decides: when Leave() returns false the close is refused and the window stays
// open.
void Form1::closeEvent(QCloseEvent* event) {
  if (commands().lifecycle.Leave()) {
    event->accept();
  } else {
    event->ignore();
  }
}

// --- appearance hooks --------------------------------------------------------

bool Form1::setDiceColourSet(const QString& set) {
  // An unknown set changes nothing, so diceColourSet_ keeps naming pictures that exist.
  if (!DicePictures::hasSet(set)) return false;
  diceColourSet_ = set;
  // Only highlighted dice take their picture from the set, so the others need no redraw.
  redrawDice(true);
  return true;
}

void Form1::redrawDice(bool heldOnly) {
  for (int k = 1; k <= 6; ++k) {
    const DieLook look = dieLooks_[static_cast<std::size_t>(k - 1)];
    // Face 0 on a die that is not blank means there is no face to draw yet.
    if (look.face == 0 && look.kind != DieLook::Kind::Blank) continue;
    if (!heldOnly || look.kind == DieLook::Kind::Highlighted) showDie(k, look);
  }
}

void Form1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // On a screen of another pixel ratio the dice are drawn for its pixels.
  if (!screenWatched_ && windowHandle() != nullptr) {
    screenWatched_ = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { redrawDice(false); });
  }
}

QWidget* Form1::backgroundArea() const { return skinpic_; }

void Form1::setBackgroundPicture(const QImage& picture, bool stretched) {
  skinpic_->setPicture(picture, stretched);
  // What of the client area the picture leaves free takes its average
  // colour, so the picture does not end against a foreign one.
  QPalette palette = board_->palette();
  // The background widget inherits this colour and fills with it whatever lies outside the picture
  // area.
  palette.setColor(QPalette::Window, averageColour(picture));
  board_->setPalette(palette);
}

// --- BoardView ---------------------------------------------------------------

void Form1::showDie(int die, DieLook look) {
  // Stored before anything is drawn: redrawDice repeats the look later, and the accessible name is
  // read from it below.
  dieLooks_[static_cast<std::size_t>(die - 1)] = look;
  QString name;
  switch (look.kind) {
    case DieLook::Kind::Plain: name = QString::number(look.face); break;
    case DieLook::Kind::Blank: name = QStringLiteral("7"); break;
    case DieLook::Kind::Highlighted: name = diceColourSet_ + QString::number(look.face); break;
  }
  // The picture fills the die at the layout's scale, drawn for the screen's pixels.
  const qreal ratio = devicePixelRatioF();
  // Asks for enough device pixels for both scales: at 120 dpi and pixel ratio 1 the factor is
  // 1.25, and 45 * 1.25 gives 56 pixels.
  QPixmap picture = pictures_.picture(name, ratio * dpi_ / 96.0);
  // The pixmap arrives marked with the combined factor, which would shrink it back to about 45
  // logical pixels. Marked with the screen's ratio alone, it shows at 56. The cached copy is
  // unaffected, as pixmaps are copied on write.
  picture.setDevicePixelRatio(ratio);
  QLabel* label = dice_[static_cast<std::size_t>(die - 1)];
  label->setPixmap(picture);
  updateDieAccessibleName(die);
}

void Form1::updateDieAccessibleName(int die) {
  QLabel* label = dice_[static_cast<std::size_t>(die - 1)];
  const DieLook look = dieLooks_[static_cast<std::size_t>(die - 1)];
  QString name = QStringLiteral("Die %1").arg(die);
  // Asks isHidden, not !isVisible: a die counts as not visible while the window itself is not
  // shown, though nobody has hidden it.
  if (!label->isHidden() && look.kind != DieLook::Kind::Blank && look.face > 0) {
    name += QStringLiteral(": %1").arg(look.face);
    if (look.kind == DieLook::Kind::Highlighted) name += QStringLiteral(", held");
  }
  // Set only when it differs, since each change is announced to assistive technology. A held five
  // on die 2 reads "Die 2: 5, held".
  if (label->accessibleName() != name) label->setAccessibleName(name);
  holdShown(die);
}

void Form1::ShowDieFace(int die, int face) { showDie(die, {DieLook::Kind::Plain, face}); }
void Form1::ShowDieHighlighted(int die, int face) {
  showDie(die, {DieLook::Kind::Highlighted, face});
}
void Form1::ShowDiceBlank(const std::array<DieSlot, 6>& rolling) {
  for (int d = 1; d <= 6; ++d) {
    const auto i = static_cast<std::size_t>(d - 1);
    // Held dice keep their picture. A rolling die turns blank but keeps its last face in
    // dieLooks_, and the blank kind keeps that face out of its accessible name.
    if (!rolling[i].selected) showDie(d, {DieLook::Kind::Blank, dieLooks_[i].face});
  }
}
void Form1::ShowDiceFaces(const std::array<DieSlot, 6>& rolled) {
  for (int d = 1; d <= 6; ++d) {
    const DieSlot& die = rolled[static_cast<std::size_t>(d - 1)];
    // The counterpart of ShowDiceBlank: it passes over the same held dice, which therefore stay
    // highlighted throughout the roll.
    if (!die.selected) ShowDieFace(d, die.face);
  }
}

void Form1::SetDiceVisible(bool visible) {
  for (int k = 1; k <= 6; ++k) {
    dice_[static_cast<std::size_t>(k - 1)]->setVisible(visible);
    // The name must follow, because a hidden die does not tell its face.
    updateDieAccessibleName(k);
  }
}

void Form1::SetRollEnabled(bool enabled) { roll_->setEnabled(enabled); }
void Form1::SetDeselectEnabled(bool enabled) { label(BoardLabel::Deselect)->setEnabled(enabled); }

void Form1::SetCategoryEnabled(CategoryId category, bool enabled) {
  categoryLabel(category)->setEnabled(enabled);
}

void Form1::SetClickAreaVisible(CategoryId category, bool visible) {
  clickArea(category)->setVisible(visible);
}

void Form1::SetResultText(CategoryId category, const BoardText& text) {
  pointsLabel(category)->setText(qs(text.str()));
}

// Changes the colour only; the text comes separately from SetResultText, and either may be called
// first.
void Form1::SetResultHighlight(CategoryId category, bool isMaximum) {
  setTextColour(pointsLabel(category), isMaximum ? kPointsMaximum : kPointsGrey);
}

void Form1::SetInfoText(const BoardText& text) { label(BoardLabel::Info)->setText(qs(text.str())); }
void Form1::SetTotalText(const BoardText& text) { label(BoardLabel::Total)->setText(qs(text.str())); }
void Form1::SetRollsLeftText(int rollsLeft) {
  label(BoardLabel::RollsLeft)->setText(QString::number(rollsLeft));
}
// Reads back what SetRollsLeftText last wrote, or the "3" from the layout table before that: the
// label itself holds the value.
std::string Form1::GetRollsLeftText() const { return label(BoardLabel::RollsLeft)->text().toStdString(); }
void Form1::SetSubtotalText(const BoardText& text) {
  label(BoardLabel::Subtotal)->setText(qs(text.str()));
}
void Form1::SetSubtotalTooltip(const BoardText& text) {
  label(BoardLabel::Subtotal)->setToolTip(qs(text.str()));
}
void Form1::SetSubtotalVisible(bool visible) { label(BoardLabel::Subtotal)->setVisible(visible); }
void Form1::SetBonusTagVisible(bool visible) { label(BoardLabel::BonusTag)->setVisible(visible); }
void Form1::SetYatzyTagVisible(bool visible) { label(BoardLabel::YatzyTag)->setVisible(visible); }

void Form1::PlaySound(SoundCue cue) { sound_.PlaySound(cue); }
// Starting a timer that is already running begins its 100 ms again, so ticks do not pile up.
void Form1::StartAutoRoll() { timer1_->start(); }
void Form1::StopAutoRoll() {
  timer1_->stop();
  // Stopping the timer is not enough: a tick held back by an open box would still roll after the
  // box had closed.
  tickWaiting_ = false;
}

// --- BoardElements -----------------------------------------------------------

namespace {
// Turns a number counted from 1 into an index from 0. Number 0 would wrap round to a huge index,
// which is why the container's own at() is used rather than [].
template <typename Array>
auto at(const Array& elements, int number) {
  return elements.at(static_cast<std::size_t>(number - 1));
}
}  // namespace

QLabel* Form1::label(BoardLabel which) const { return labels_.at(static_cast<std::size_t>(which)); }
// The kind picks one of the label columns and is counted from 0 as an enum; the row runs from 1 to
// 10 as on screen.
QLabel* Form1::tableLabel(TableLabel kind, int row) const {
  return at(tableLabels_.at(static_cast<std::size_t>(kind)), row);
}
QWidget* Form1::marker(TableMarker which) const {
  return markers_.at(static_cast<std::size_t>(which));
}
QLabel* Form1::categoryLabel(CategoryId category) const {
  return at(categoryLabels_, toNumber(category));
}
QLabel* Form1::pointsLabel(CategoryId category) const {
  return at(pointsLabels_, toNumber(category));
}
QLabel* Form1::clickArea(CategoryId category) const { return at(clickAreas_, toNumber(category)); }
QLabel* Form1::die(int number) const { return at(dice_, number); }
QAction* Form1::action(MenuItem item) const { return actions_.at(static_cast<std::size_t>(item)); }
QAction* Form1::sendItem(SendMenu menu, int row) const {
  return at(sendItems_.at(static_cast<std::size_t>(menu)), row);
}

}  // namespace zd
