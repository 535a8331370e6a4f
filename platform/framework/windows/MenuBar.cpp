/*
 * Shows one tree of menus in several Qt menu bars at once: the bars share the child actions, and a
 * later insertion or removal is repeated in each bar still alive.
 */
#include "MenuBar.h"

#include <algorithm>

#include <vector>

#include <QAction>
#include <QPointer>
#include <QWidget>

// The windows' Qt menu bars, which may go before the model.
struct MenuBar::Views {
  std::vector<QPointer<QWidget>> bars;
};

MenuBar::MenuBar() : views_(std::make_unique<Views>()) {}
MenuBar::~MenuBar() = default;

void MenuBar::ShowIn(QWidget* qtMenuBar) {
  for (int32_t i = 0; i < Count(); ++i) qtMenuBar->addAction(Item(i)->QtAction());
  // A destroyed bar leaves a null pointer behind; dropping those here keeps closed windows from
  // piling up in the list.
  std::erase_if(views_->bars, [](const QPointer<QWidget>& view) { return view.isNull(); });
  views_->bars.emplace_back(qtMenuBar);
}

void MenuBar::AttachChild(QAction* action, QAction* before) {
  for (const auto& view : views_->bars)
    if (view) view->insertAction(before, action);
}

void MenuBar::DetachChild(QAction* action) {
  for (const auto& view : views_->bars)
    if (view) view->removeAction(action);
}
