#include "SystemFont.h"

#include <QFont>
#include <QGuiApplication>

namespace {
std::string& chosenFamily() {
  static std::string family;
  return family;
}
}  // namespace

void SetSystemFontFamily(const std::string& family) { chosenFamily() = family; }

std::string SystemFontFamily() {
  if (!chosenFamily().empty()) return chosenFamily();
  return QGuiApplication::font().family().toStdString();
}

std::string ResolveFontFamily(const std::string& name) {
  if (name.empty() || name == "System") return SystemFontFamily();
  return name;
}
