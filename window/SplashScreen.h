#pragma once

#include <QPixmap>
#include <QWidget>
#include <vector>

#include "lifecycle/ReleaseInfo.h"

class QLabel;
class QTimer;

namespace zd {

// Form2: the splash screen shown at start-up, which doubles as the About
// window. It is created each time it is opened and deletes itself when closed.
class SplashScreen : public QWidget {
  Q_OBJECT

 public:
  enum class Mode {
    Splash,  // closes itself after 5 s
    About,   // closes on a click, Escape, Return or Space, never by itself
  };

  SplashScreen(Mode mode, const ReleaseInfo& release, QWidget* parent = nullptr);

  // Centred on the screen.
  void open();

 signals:
  // Splash mode: the screen has closed, by its timer or otherwise; the main
  // window is to be shown now.
  void splashEnded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int px(int twips) const;
  QLabel* greyLabel(const char* name, int left, int top, const QString& text,
                    Qt::Alignment alignment);
  void fitLine(QLabel* label, int left);

  Mode mode_;
  qreal dpi_ = 96.0;
  QPixmap picture_;
  QTimer* timer_ = nullptr;
  QLabel* closer_ = nullptr;
  bool pressedOnCloser_ = false;
  // Lines are measured when first shown: measuring loads their font, which
  // the splash picture alone does not need.
  struct UnfittedLine {
    QLabel* label;
    int left;
  };
  std::vector<UnfittedLine> unfitted_;
};

}  // namespace zd
