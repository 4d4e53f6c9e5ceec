#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>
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

namespace {

// An item of a menu that opens a submenu, named as leading there: Qt offers it
// as a plain item, and its menu counts only items among its children.
class SubmenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  SubmenuItemAccessible(QMenu* owner, QAction* action) : owner_(owner), action_(action) {}

  bool isValid() const override { return owner_ != nullptr && action_ != nullptr; }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return owner_->windowHandle(); }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(owner_);
  }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
  }
  int childCount() const override { return 1; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == action_->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return {};
    // The caption without its mnemonic's mark; "&&" is a plain "&".
    const QString caption = action_->text();
    QString name;
    for (qsizetype k = 0; k < caption.size(); ++k) {
      if (caption[k] == u'&' && ++k == caption.size()) break;
      name += caption[k];
    }
    return name + QStringLiteral(" submenu");
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const QRect local = owner_->actionGeometry(action_);
    return QRect(owner_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !owner_->isVisible() || !action_->isVisible();
    state.focused = owner_->activeAction() == action_;
    state.focusable = true;
    state.disabled = !action_->isEnabled();
    state.hasPopup = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {showMenuAction()}; }
  void doAction(const QString& action) override {
    if (action != showMenuAction() || !action_->isEnabled()) return;
    if (action_->menu()->isVisible()) {
      action_->menu()->hide();
    } else {
      owner_->setActiveAction(action_);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QMenu> owner_;
  QPointer<QAction> action_;
};

}  // namespace

QAccessibleInterface* Form1::submenuItemAccessible(const QString& /*key*/, QObject* object) {
  auto* action = qobject_cast<QAction*>(object);
  if (action == nullptr || action->menu() == nullptr) return nullptr;
  for (QObject* owner : action->associatedObjects()) {
    // The menu bar's own items are left as they are.
    if (auto* menu = qobject_cast<QMenu*>(owner)) {
      return new SubmenuItemAccessible(menu, action);
    }
  }
  return nullptr;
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
