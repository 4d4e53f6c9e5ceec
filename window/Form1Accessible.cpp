#include <QAccessibleWidget>
#include <QLabel>
#include <QMetaObject>

#include "window/Form1.h"

namespace zd {

// A label that a left click acts on, offered as a button whose press is that click.
class Form1::PressableAccessible : public QAccessibleWidget {
 public:
  PressableAccessible(QLabel* label, Form1& form)
      : QAccessibleWidget(label, QAccessible::Button), form_(form) {}

  QString text(QAccessible::Text kind) const override {
    QString text = QAccessibleWidget::text(kind);
    // As for any label, its text unless it was given a name.
    if (kind == QAccessible::Name && text.isEmpty()) text = static_cast<QLabel*>(widget())->text();
    return text;
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled()) names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& action) override {
    if (action != pressAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    // From the event loop, as a click comes: a booking may ask in a modal box,
    // which must not hold up the assistive technology's call.
    QWidget* label = widget();
    QMetaObject::invokeMethod(
        label, [&form = form_, label] { form.press(label); }, Qt::QueuedConnection);
  }

 private:
  Form1& form_;
};

QAccessibleInterface* Form1::pressableAccessible(const QString& /*key*/, QObject* object) {
  auto* label = qobject_cast<QLabel*>(object);
  if (label == nullptr) return nullptr;
  auto* form = qobject_cast<Form1*>(label->window());
  if (form == nullptr) return nullptr;
  const auto found = form->routes_.constFind(label);
  if (found == form->routes_.cend() || !form->hasLeftCommand(*found)) return nullptr;
  return new PressableAccessible(label, *form);
}

}  // namespace zd
