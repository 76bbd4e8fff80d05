#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace quenlith::app {

// A local date and time as ISO 8601 to the second, with no time zone (2026-10-01T10:00:00):
// a form that reads back the same whatever locale the next run has.
QString toDateText(const QDateTime& when);

// The locale's general date form, as earlier versions wrote dates: the short date with a
// four-digit year, a space, and the long time without a time-zone name (10/1/2026 10:00:00 AM,
// 01.10.2026 10:00:00). They wrote ISO 8601 instead wherever that text would not read back
// whole under the same locale.
QString toGeneralDateText(const QDateTime& when, const QLocale& locale);

// Reads a date the program wrote, now or in earlier versions: ISO 8601; else the general
// form of this user's locale, then of English (United States), the locale most systems
// start in; else, for text written under yet another locale, the date most of Qt's locales
// read in it. A time that does not exist on this clock (in the hour skipped when
// daylight-saving time began, or written under another time zone) reads as the clock shows
// it past the jump. Invalid when it is no date.
QDateTime fromDateText(const QString& text);

}  // namespace quenlith::app
