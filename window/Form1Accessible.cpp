#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMetaObject>

#include "window/Form1.h"

namespace zd {

// A label that a left click acts on, offered as a button whose press is that click.
class Form1::PressableAccessible : public QAccessibleWidget {
 public:
  PressableAccessible(QLabel* label, Form1& form, QAccessible::Role role = QAccessible::Button)
      : QAccessibleWidget(label, role), form_(form) {}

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
    if (action != pressAction() && action != toggleAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    // From the event loop, as a click comes: a booking may ask in a modal box,
    // which must not hold up the assistive technology's call.
    QWidget* label = widget();
    QMetaObject::invokeMethod(
        label, [&form = form_, label] { form.press(label); }, Qt::QueuedConnection);
  }

 protected:
  Form1& form_;
};

// A die: a check box, checked while it is held, that a press holds or releases.
class Form1::DieAccessible : public PressableAccessible {
 public:
  DieAccessible(QLabel* label, Form1& form, int die)
      : PressableAccessible(label, form, QAccessible::CheckBox), die_(die) {}

  QAccessible::State state() const override {
    QAccessible::State state = PressableAccessible::state();
    state.checkable = true;
    state.checked = form_.dieHeld(die_);
    return state;
  }

  QStringList actionNames() const override {
    QStringList names = PressableAccessible::actionNames();
    if (widget()->isEnabled()) names.insert(1, toggleAction());
    return names;
  }

 private:
  int die_;
};

bool Form1::dieHeld(int die) const {
  const DieLook look = dieLooks_[static_cast<std::size_t>(die - 1)];
  return look.kind == DieLook::Kind::Highlighted && !dice_[static_cast<std::size_t>(die - 1)]->isHidden();
}

void Form1::holdShown(int die) {
  const bool held = dieHeld(die);
  bool& told = heldTold_[static_cast<std::size_t>(die - 1)];
  if (held == told) return;
  told = held;
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(dice_[static_cast<std::size_t>(die - 1)], changed);
  QAccessible::updateAccessibility(&event);
}

QAccessibleInterface* Form1::pressableAccessible(const QString& /*key*/, QObject* object) {
  auto* label = qobject_cast<QLabel*>(object);
  if (label == nullptr) return nullptr;
  auto* form = qobject_cast<Form1*>(label->window());
  if (form == nullptr) return nullptr;
  const auto found = form->routes_.constFind(label);
  if (found == form->routes_.cend() || !form->hasLeftCommand(*found)) return nullptr;
  if (found->target == Target::Die) return new DieAccessible(label, *form, found->number);
  return new PressableAccessible(label, *form);
}

}  // namespace zd
