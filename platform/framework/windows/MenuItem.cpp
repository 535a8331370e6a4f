/*
 * Keeps a tree of menu items in step with Qt actions and menus. Insert and Remove change Qt's side
 * through the virtual AttachChild and DetachChild, then the children, so a subclass can show them
 * in another widget. A triggered action leads to Choose, which tries a text command, then Action,
 * then the handler table shared by all items. Items with a text command are enabled or disabled
 * again when the focus moves or their menu opens.
 */
#include "MenuItem.h"

#include <map>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QThread>

#include "LiteralText.h"
#include "RaiseEvent.h"
#include "RuntimeException.h"
#include "StringFunctions.h"

namespace {
std::map<std::string, std::function<bool()>>& MenuHandlers() {
  static std::map<std::string, std::function<bool()>> handlers;
  return handlers;
}

QKeySequence ToQtShortcut(const std::string& shortcut) {
  // "Cmd+Q" splits into "Cmd" and "Q" and is joined again as "Ctrl+Q"; only a whole key is
  // replaced, never part of one.
  QStringList keys = QString::fromStdString(shortcut).split('+');
  for (QString& key : keys)
    if (key.compare("Cmd", Qt::CaseInsensitive) == 0) key = "Ctrl";
  return QKeySequence::fromString(keys.join('+'), QKeySequence::PortableText);
}

// An item may be dropped by the handler of its own action, while Qt is still inside the
// action and its menu: inside an event loop they go when Qt is done with them.
void DeleteSafely(QObject* object) {
  if (!object) return;
  // Outside an event loop nothing would carry out a deferred deletion soon, so the object goes at
  // once.
  if (QThread::currentThread()->loopLevel() > 0) object->deleteLater();
  else delete object;
}
}  // namespace

MenuItem::MenuItem() : action_(new QAction), listener_(new QObject) {
  QObject::connect(action_, &QAction::triggered, [this] { RunGuarded([this] { Choose(); }); });
}

MenuItem::MenuItem(const std::string& text, int32_t tag) : MenuItem() {
  Tag = tag;
  SetText(text);
}

MenuItem::~MenuItem() {
  // The action may live on until the event loop deletes it, and its connection holds a bare
  // pointer to this item, so the connection must end first.
  action_->disconnect();
  delete listener_;
  DeleteSafely(menu_);
  DeleteSafely(action_);
}

void MenuItem::SetText(const std::string& text) { ShowText(text, LiteralMenuText(text)); }

void MenuItem::SetTextWithMnemonic(const std::string& text) { ShowText(text, QString::fromStdString(text)); }

void MenuItem::ShowText(const std::string& text, const QString& shown) {
  // The text is kept as given: a separator still answers "-" from Text, though its action has no
  // text.
  text_ = text;
  // Qt would show a separator's text beside its line.
  const bool separator = text == "-";
  action_->setSeparator(separator);
  action_->setText(separator ? QString() : shown);
}

void MenuItem::SetKeyboardShortcut(const std::string& shortcut) {
  shortcut_ = shortcut;
  action_->setShortcut(ToQtShortcut(shortcut));
}

bool MenuItem::Visible() const { return action_->isVisible(); }
void MenuItem::SetVisible(bool visible) { action_->setVisible(visible); }
bool MenuItem::Enabled() const { return action_->isEnabled(); }
void MenuItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }

std::shared_ptr<MenuItem> MenuItem::Item(int32_t index) const { return At(children_, index); }

void MenuItem::Append(std::shared_ptr<MenuItem> item) { Insert(Count(), std::move(item)); }

void MenuItem::Insert(int32_t index, std::shared_ptr<MenuItem> item) {
  if (index < 0 || index > Count()) throw OutOfBoundsException();
  // With three children, index 1 goes before the second child's action; index 3 has no successor
  // and gives nullptr, which appends.
  QAction* before = index < Count() ? children_[index]->action_ : nullptr;
  AttachChild(Deref(item).action_, before);
  children_.insert(children_.begin() + index, std::move(item));
}

void MenuItem::Remove(int32_t index) {
  // Detached before the erase, which may drop the last reference to the child and its action with
  // it.
  DetachChild(At(children_, index)->action_);
  children_.erase(children_.begin() + index);
}

void MenuItem::AttachChild(QAction* action, QAction* before) {
  if (!menu_) {
    menu_ = new QMenu;
    action_->setMenu(menu_);
    QObject::connect(menu_, &QMenu::aboutToShow, listener_, [this] { RunGuarded([this] { EnableMenuItems(); }); });
  }
  menu_->insertAction(before, action);
}

// The menu exists by now: the child being removed came in through AttachChild, which made it.
void MenuItem::DetachChild(QAction* action) { menu_->removeAction(action); }

std::shared_ptr<MenuItem> MenuItem::Child(const std::string& name) const {
  for (const auto& child : children_)
    if (TextEquals(child->Name, name)) return child;
  return nullptr;
}

std::shared_ptr<MenuItem> MenuItem::FindItem(const std::string& name) {
  if (TextEquals(Name, name)) return shared_from_this();
  // Depth first, in child order: of several items with the same name, the first one met is
  // returned.
  for (const auto& child : children_)
    if (auto found = child->FindItem(name)) return found;
  return nullptr;
}

std::shared_ptr<MenuItem> MenuItem::FindByAction(const QAction* action) {
  if (action == action_) return shared_from_this();
  for (const auto& child : children_)
    if (auto found = child->FindByAction(action)) return found;
  return nullptr;
}

std::shared_ptr<MenuItem> MenuItem::PopUp(int32_t screenX, int32_t screenY) {
  // There is no menu before the first child, nor when a subclass overrides AttachChild without
  // making one.
  if (!menu_) return nullptr;
  const QAction* chosen = menu_->exec(QPoint(screenX, screenY));
  // The chosen action may belong to a submenu, so the whole tree is searched, not just the direct
  // children.
  return chosen ? FindByAction(chosen) : nullptr;
}

void MenuItem::Choose() {
  // The handler may remove this item from its menu; the extra reference keeps Name readable after
  // Action returns. For an item no shared_ptr holds, lock gives null instead of throwing.
  const auto keepAlive = weak_from_this().lock();
  if (textCommand_ != TextCommand::None) {
    DoTextCommand(textCommand_);
    return;
  }
  if (RaiseQuestion(Action)) return;
  const auto handler = MenuHandlers().find(Name);
  if (handler != MenuHandlers().end()) RaiseQuestion(handler->second);
}

void MenuItem::SetMenuHandler(const std::string& name, std::function<bool()> handler) {
  if (handler) MenuHandlers()[name] = std::move(handler);
  else MenuHandlers().erase(name);
}

void MenuItem::SetTextCommand(TextCommand command) {
  const bool following = textCommand_ != TextCommand::None;
  textCommand_ = command;
  // Skipped when a command was already set, so swapping one command for another adds no second
  // connection.
  if (!following && qApp)
    QObject::connect(qApp, &QApplication::focusChanged, listener_, [this] { FollowTextCommand(); });
  FollowTextCommand();
}

void MenuItem::FollowTextCommand() {
  // Without a text command the enabled state stays as SetEnabled left it.
  if (textCommand_ != TextCommand::None) SetEnabled(CanDoTextCommand(textCommand_));
}

void MenuItem::EnableMenuItems() {
  for (const auto& child : children_) child->FollowTextCommand();
}
