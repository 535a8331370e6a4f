/*
 * Holds a moment as milliseconds since the epoch and turns it into local time and locale text on
 * each call, so no formatted text is kept.
 */
#include "Date.h"

#include <QDateTime>
#include <QLocale>

namespace {
// Without a zone argument Qt gives local time, which near midnight can fall on another day than
// UTC.
QDateTime Local(int64_t milliseconds) { return QDateTime::fromMSecsSinceEpoch(milliseconds); }
std::string Text(const QString& text) { return text.toStdString(); }
}  // namespace

Date::Date() : millisecondsSinceEpoch_(QDateTime::currentMSecsSinceEpoch()) {}

std::string Date::LongDate() const {
  return Text(QLocale::system().toString(Local(millisecondsSinceEpoch_).date(), QLocale::LongFormat));
}

std::string Date::ShortDate() const {
  return Text(QLocale::system().toString(Local(millisecondsSinceEpoch_).date(), QLocale::ShortFormat));
}

std::string Date::LongTime() const {
  return Text(QLocale::system().toString(Local(millisecondsSinceEpoch_).time(), QLocale::LongFormat));
}
