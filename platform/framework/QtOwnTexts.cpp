/*
 * Keeps at most one translator of its own installed, in a static that outlives each call. A change
 * of language takes the old one out before loading and installing the next; without an application
 * object the call does nothing.
 */
#include "QtOwnTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {
std::unique_ptr<QTranslator>& Installed() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

// "qt_xx" gathers the translations of every Qt module installed; a system that ships only
// the base module's has "qtbase_xx".
std::unique_ptr<QTranslator> TranslatorFor(const QString& language) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto translator = std::make_unique<QTranslator>();
  // For "fr", qt_fr is tried first and qtbase_fr only if that fails to load.
  for (const QString& name : {"qt_" + language, "qtbase_" + language})
    if (translator->load(name, folder)) return translator;
  qWarning("Qt's own dialogs stay in English: no translation of them into \"%s\" is installed in %s", qPrintable(language),
           qPrintable(folder));
  return nullptr;
}
}  // namespace

void UseQtOwnTextsIn(const std::string& language) {
  if (!QCoreApplication::instance()) return;
  std::unique_ptr<QTranslator>& installed = Installed();
  if (installed) QCoreApplication::removeTranslator(installed.get());
  // Assigning frees the previous translator; English needs none, so it gives no warning.
  installed = language == "en" ? nullptr : TranslatorFor(QString::fromStdString(language));
  if (installed) QCoreApplication::installTranslator(installed.get());
}
