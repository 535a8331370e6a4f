// Only the support of window tests has an application of widgets to look in.
#ifdef PLUMARO_TEST_WIDGETS
#include "ShownUpdaterWindow.h"

#include <QApplication>
#include <QWidget>

QWidget* ShownUpdaterWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == "PlumaroUpdaterWindow" && widget->isVisible()) return widget;
  return nullptr;
}

std::string ShownUpdaterPage() {
  QWidget* window = ShownUpdaterWindow();
  return window ? window->property("page").toString().toStdString() : "";
}
#endif
