/*
 * Shows the splash picture at start-up and again as the About window, with the mode choosing how
 * it closes. The constructor builds everything and open() centres and shows it. A splash is closed
 * by its timer, an About window by a plain key or by a left click that eventFilter sees on a label
 * laid over the picture. Both ways go through close(), so closeEvent is the one place that stops
 * the timer and, for a splash, announces the end. Positions are in twips, turned into pixels by
 * px().
 */
#include "window/SplashScreen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "window/Pictures.h"
#include "window/ScreenString.h"

namespace zd {

namespace {

// Sizes are in twips, 1440 to the inch. At 96 dpi 15 twips make a pixel, so the window is 549 by
// 304 pixels.
constexpr int kWidth = 8235;
constexpr int kHeight = 4560;
constexpr int kSplashMilliseconds = 5000;
const QColor kGrey(128, 128, 128);

}  // namespace

SplashScreen::SplashScreen(Mode mode, const ReleaseInfo& release, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      mode_(mode),
      picture_(QPixmap::fromImage(builtInPicture(QStringLiteral(":/splash.ppm")))) {
  setObjectName(QStringLiteral("Form2"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Zorvane Dice 99"));
  // Must come before the first px() call, since the window and the labels are all sized with dpi_.
  // Without a screen it stays at 96.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) dpi_ = screen->logicalDotsPerInch();
  setFixedSize(px(kWidth), px(kHeight));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(kSplashMilliseconds);
  // A coarse timer may fire up to 5 % early; the splash stands its full time.
  timer_->setTimerType(Qt::PreciseTimer);
  // The timer repeats by default, so it is stopped before closing.
  connect(timer_, &QTimer::timeout, this, [this] {
    timer_->stop();
    close();
  });

  closer_ = new QLabel(this);
  closer_->setObjectName(QStringLiteral("closer"));
  closer_->installEventFilter(this);

  QLabel* version = greyLabel("lblVersion", 150, 360,
                              QString::fromStdString(release.SplashVersionLine()), Qt::AlignLeft);
  QLabel* date = greyLabel("lblDate", 1260, 3030, screenString(release.releaseDate),
                           Qt::AlignHCenter);
  date->hide();

  if (mode_ == Mode::Splash) {
    // A hidden label gets no mouse events, so a click cannot end the splash early.
    closer_->hide();
    version->hide();
    timer_->start();
  } else {
    closer_->setGeometry(0, 0, px(8205), px(4515));
    // The grey lines were created after this label and so lie above it; raised, it also gets the
    // clicks made on the text.
    closer_->raise();
  }
}

void SplashScreen::open() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  show();
  // The About screen takes the keys that close it.
  if (mode_ == Mode::About) activateWindow();
}

int SplashScreen::px(int twips) const { return qRound(twips * dpi_ / 1440.0); }

QLabel* SplashScreen::greyLabel(const char* name, int left, int top, const QString& text,
                                Qt::Alignment alignment) {
  auto* label = new QLabel(text, this);
  label->setObjectName(QLatin1String(name));
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(8.25);
  label->setFont(font);
  QPalette grey = label->palette();
  grey.setColor(QPalette::WindowText, kGrey);
  label->setPalette(grey);
  label->setAlignment(alignment);
  label->move(px(left), px(top));
  label->installEventFilter(this);
  // The line has no fitted size yet. eventFilter fits it on its first Show event, so a line that
  // stays hidden is never measured.
  unfitted_.push_back({label, left});
  return label;
}

// adjustSize() comes first because the centred case keeps the height it finds. With a left edge of
// 1260 the width is 8235 - 2 * 1260 = 5715 twips, 381 pixels at 96 dpi.
void SplashScreen::fitLine(QLabel* label, int left) {
  label->adjustSize();
  // A centred line keeps its left edge and spans to the matching right margin.
  if (label->alignment() & Qt::AlignHCenter) label->resize(px(kWidth - 2 * left), label->height());
}

void SplashScreen::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(rect(), picture_);
}

void SplashScreen::closeEvent(QCloseEvent* event) {
  timer_->stop();
  QWidget::closeEvent(event);
  // WA_DeleteOnClose deletes the window only after this handler, so slots called directly by the
  // signal still find it alive.
  if (mode_ == Mode::Splash) emit splashEnded();
}

void SplashScreen::keyPressEvent(QKeyEvent* event) {
  // Enter of the keypad comes with the keypad modifier.
  if (mode_ == Mode::About && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Escape:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
        close();
        return;
      default:
        break;
    }
  }
  QWidget::keyPressEvent(event);
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    const auto line = std::find_if(unfitted_.begin(), unfitted_.end(),
                                   [watched](const UnfittedLine& l) { return l.label == watched; });
    if (line != unfitted_.end()) {
      fitLine(line->label, line->left);
      // Each line is fitted once; a later Show finds no entry and leaves its size alone.
      unfitted_.erase(line);
    }
  }
  if (watched == closer_ && (event->type() == QEvent::MouseButtonPress ||
                             event->type() == QEvent::MouseButtonRelease)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    if (event->type() == QEvent::MouseButtonPress) {
      // The press alone does not close: the release must also fall inside the label, so dragging
      // off it before letting go keeps the window open.
      pressedOnCloser_ = true;
    } else if (pressedOnCloser_ && closer_->rect().contains(mouse->position().toPoint())) {
      close();
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zd
