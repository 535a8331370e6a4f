#pragma once
// A menu bar: an item whose children are the menus. One bar may serve several windows; each
// window shows it in a Qt menu bar of its own.

#include <memory>

#include "MenuItem.h"

class QWidget;

class MenuBar : public MenuItem {
public:
  MenuBar();
  ~MenuBar() override;

  // For the platform: a window's Qt menu bar that shows this bar from now on.
  void ShowIn(QWidget* qtMenuBar);

protected:
  void AttachChild(QAction* action, QAction* before) override;
  void DetachChild(QAction* action) override;

private:
  struct Views;
  std::unique_ptr<Views> views_;
};
