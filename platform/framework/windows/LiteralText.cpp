/*
 * Escapes, for each kind of Qt text, the characters that Qt would otherwise act on.
 */
#include "LiteralText.h"

#include <QTextDocument>

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

QString LiteralCaption(const std::string& text) { return Q(text).replace(u'&', QLatin1String("&&")); }

std::string CaptionText(const QString& caption) {
  // Pairs are replaced from left to right without overlap, so "a&&&&b" becomes "a&&b".
  return QString(caption).replace(QLatin1String("&&"), QLatin1String("&")).toStdString();
}

QString LiteralMenuText(const std::string& text) { return LiteralCaption(text).replace(u'\t', u' '); }

QString LiteralTitle(const std::string& text) { return Q(text).replace(QLatin1String("[*]"), QLatin1String("[*][*]")); }

QString LiteralToolTip(const std::string& text) {
  const QString tip = Q(text);
  if (!Qt::mightBeRichText(tip)) return tip;
  // The pre style keeps runs of blanks and line breaks, which markup would fold.
  return QLatin1String("<p style='white-space:pre'>") + tip.toHtmlEscaped() + QLatin1String("</p>");
}
