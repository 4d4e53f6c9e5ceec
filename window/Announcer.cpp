#include "window/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace zd {

// An element of no size that assistive technology knows as a notification:
// each time it is shown, a screen reader speaks its name.
class Announcer::Notice : public QWidget {
 public:
  explicit Notice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcement"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
  }

  static QAccessibleInterface* accessible(const QString& /*key*/, QObject* object) {
    auto* notice = dynamic_cast<Notice*>(object);
    return notice != nullptr ? new QAccessibleWidget(notice, QAccessible::Notification) : nullptr;
  }
};

Announcer::Announcer(QWidget& board) {
  QAccessible::installFactory(&Notice::accessible);
  for (Notice*& notice : notices_) notice = new Notice(&board);
}

void Announcer::announce(const QString& words) {
  if (!QAccessible::isActive() || words.isEmpty()) return;
  Notice* notice = notices_[next_];
  next_ = (next_ + 1) % notices_.size();
  // Its showing is what is spoken.
  notice->hide();
  notice->setAccessibleName(words);
  notice->show();
}

}  // namespace zd
