#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <functional>
#include <utility>

namespace zd {

// Runs an action once, at the player's first press of a mouse button or a
// key anywhere in the program: the first moment a sound may be wanted soon.
// Installed on the application as an event filter; it removes itself.
class FirstInput final : public QObject {
 public:
  explicit FirstInput(std::function<void()> action) : action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (action_ && (type == QEvent::MouseButtonPress || type == QEvent::KeyPress ||
                    type == QEvent::TouchBegin)) {
      QCoreApplication::instance()->removeEventFilter(this);
      std::exchange(action_, {})();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> action_;
};

}  // namespace zd
