#pragma once
// Machine versions: numbers joined by "." ("1.10.0"), compared field by field as numbers, a
// missing field counting as 0 ("1.2" equals "1.2.0"), so 1.10.0 is newer than 1.9.9.

#include <QList>
#include <QString>
#include <optional>

namespace Versions {

// The fields of a version; nothing when the text is not one to five numbers of at most nine
// digits joined by single points.
std::optional<QList<quint32>> Parse(const QString& text);

// Negative, zero or positive as a is older than, the same as or newer than b.
int Compare(const QList<quint32>& a, const QList<quint32>& b);

}  // namespace Versions
