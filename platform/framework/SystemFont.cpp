/*
 * Resolves font names and lists the families. The chosen family is read at each call, so a change
 * takes effect at once, whereas the list is built at the first request and then stays fixed.
 */
#include "SystemFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <vector>

#include "RuntimeException.h"

namespace {
std::string& chosenFamily() {
  static std::string family;
  return family;
}

const std::vector<std::string>& FontFamilies() {
  static const std::vector<std::string> families = [] {
    // "System" goes in before the sorted families are appended, so it keeps index 0.
    std::vector<std::string> list{"System"};
    QStringList installed = QFontDatabase::families();
    installed.sort(Qt::CaseInsensitive);
    for (const QString& family : installed)
      if (!QFontDatabase::isPrivateFamily(family)) list.push_back(family.toStdString());
    return list;
  }();
  return families;
}
}  // namespace

void SetSystemFontFamily(const std::string& family) { chosenFamily() = family; }

std::string SystemFontFamily() {
  // Empty means none was set, so setting "" brings back the application's font.
  if (!chosenFamily().empty()) return chosenFamily();
  return QGuiApplication::font().family().toStdString();
}

std::string ResolveFontFamily(const std::string& name) {
  if (name.empty() || name == "System") return SystemFontFamily();
  return name;
}

int32_t FontCount() { return static_cast<int32_t>(FontFamilies().size()); }

std::string Font(int32_t index) { return At(FontFamilies(), index); }
