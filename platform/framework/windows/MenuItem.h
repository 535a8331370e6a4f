#pragma once
// A menu item, a menu (an item with children) or a separator (text "-"). The model holds
// the names, texts, shortcuts and states; each item keeps one Qt action in step with it, so
// every Qt menu that shows the item follows its changes. Shortcuts are written "Cmd+Q" or
// "F1"; Cmd stands for Ctrl.
//
// Choosing an item runs its Action; when that does not answer true, the menu handler
// registered under the item's name runs. Commands are bound to names, not to items, so an
// item replaced by another of the same name keeps its command.
//
// Items are held by std::shared_ptr (make them with std::make_shared): a menu shares its
// children, and lookups hand them out.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TextCommands.h"

class QAction;
class QMenu;
class QObject;
class QString;

class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
  MenuItem();
  explicit MenuItem(const std::string& text, int32_t tag = 0);
  virtual ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  std::string Name;
  int32_t Tag = 0;
  bool AutoEnable = true;

  std::string Text() const { return text_; }
  // Shows the text as written, each '&' included: a file's or a picture's name.
  void SetText(const std::string& text);
  // A text of the program's own menus, in which a single '&' marks the next character as the
  // keyboard mnemonic ("&&" shows one '&').
  void SetTextWithMnemonic(const std::string& text);
  std::string KeyboardShortcut() const { return shortcut_; }
  void SetKeyboardShortcut(const std::string& shortcut);
  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);

  int32_t Count() const { return static_cast<int32_t>(children_.size()); }
  // The child at index (OutOfBoundsException outside 0 .. Count - 1).
  std::shared_ptr<MenuItem> Item(int32_t index) const;
  void Append(std::shared_ptr<MenuItem> item);
  // Puts the item before the child at index; index Count appends.
  void Insert(int32_t index, std::shared_ptr<MenuItem> item);
  void Remove(int32_t index);
  // The direct child of that name, or nil.
  std::shared_ptr<MenuItem> Child(const std::string& name) const;
  // This item or an item below it, at any depth, of that name; nil when there is none.
  std::shared_ptr<MenuItem> FindItem(const std::string& name);

  // Shows the children as a contextual menu at a screen position; the chosen item, or nil.
  std::shared_ptr<MenuItem> PopUp(int32_t screenX, int32_t screenY);
  // Does what the user's choice of the item does.
  void Choose();

  // Makes the item an editing command for the text being typed (TextCommands.h): chosen, it
  // acts on the focused text field or text area instead of running a handler, and it is
  // enabled only while that text can take it, brought up to date when the keyboard focus
  // moves and when its menu opens.
  void SetTextCommand(TextCommand command);
  // Brings the items of this menu that carry a text command up to date.
  void EnableMenuItems();

  std::function<bool()> Action;

  // The command of every item of that name; an empty handler removes it.
  static void SetMenuHandler(const std::string& name, std::function<bool()> handler);

  // For the platform and its tests: the Qt action that shows the item.
  QAction* QtAction() const { return action_; }

protected:
  // Where a child's action goes when it joins or leaves this item (before: nullptr appends).
  virtual void AttachChild(QAction* action, QAction* before);
  virtual void DetachChild(QAction* action);

private:
  std::shared_ptr<MenuItem> FindByAction(const QAction* action);

  void ShowText(const std::string& text, const QString& shown);
  void FollowTextCommand();

  QAction* action_;
  QMenu* menu_ = nullptr;
  TextCommand textCommand_ = TextCommand::None;
  // The context of the connections that reach this item from Qt objects that may outlive it a
  // little (DeleteSafely, the application): deleted with the item, it ends them.
  QObject* listener_;
  std::vector<std::shared_ptr<MenuItem>> children_;
  std::string text_;
  std::string shortcut_;
};
