/*
 * Turns version texts into lists of numbers and orders two such lists by their first differing
 * field.
 */
#include "Versions.h"

#include <QRegularExpression>

namespace Versions {

std::optional<QList<quint32>> Parse(const QString& text) {
  // Nine digits reach at most 999999999, which fits quint32, so toUInt() below cannot overflow.
  static const QRegularExpression form(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,4}$"));
  if (!form.match(text).hasMatch()) return std::nullopt;
  QList<quint32> fields;
  for (const QString& field : text.split(QLatin1Char('.'))) fields.append(field.toUInt());
  return fields;
}

int Compare(const QList<quint32>& a, const QList<quint32>& b) {
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    const quint32 x = i < a.size() ? a[i] : 0;
    const quint32 y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace Versions
