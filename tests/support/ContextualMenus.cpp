// Only the support of window tests has menus to answer.
#ifdef PLUMARO_TEST_WIDGETS
#include "ContextualMenus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

std::vector<std::string> ContextualMenuTexts(const std::function<void()>& click, const std::string& choose) {
  std::vector<std::string> texts;
  // Stopped with the scope, should the click show no menu.
  QTimer answer;
  answer.setSingleShot(true);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      texts.push_back(action->iconText().toStdString());
      if (texts.back() == choose) chosen = action;
    }
    if (!chosen) {
      menu->close();
      return;
    }
    menu->setActiveAction(chosen);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  answer.start(0);
  click();
  return texts;
}
#endif
