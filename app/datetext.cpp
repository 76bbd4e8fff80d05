#include "app/datetext.h"

#include "app/scramble.h"

#include <QLocale>

namespace quenlith::app {
namespace {

bool isTrimmable(QChar character) { return character == u' ' || character == u','; }

// The locale's format with what breaks a round trip taken out: two-digit years read back
// as 19xx, and the parser takes any word for a time-zone name at offset 0.
QString roundTripFormat(const QString& format) {
    QString result;
    bool quoted = false;
    for (qsizetype at = 0; at < format.size();) {
        const QChar field = format.at(at);
        qsizetype end = at + 1;
        if (!quoted && field != u'\'')
            while (end < format.size() && format.at(end) == field) ++end;
        if (field == u'\'') quoted = !quoted;
        const bool literal = quoted || field == u'\'';
        if (!literal && field == u'y') result += QStringLiteral("yyyy");
        else if (literal || field != u't') result += format.mid(at, end - at);
        at = end;
    }
    // What enclosed or separated the time zone: "(t)", "[t]", ", t", " t".
    result.remove(QStringLiteral("()")).remove(QStringLiteral("[]"));
    while (!result.isEmpty() && isTrimmable(result.back())) result.chop(1);
    while (!result.isEmpty() && isTrimmable(result.front())) result.remove(0, 1);
    return result;
}

QString generalFormat(const QLocale& locale) {
    return roundTripFormat(locale.dateFormat(QLocale::ShortFormat)) + u' ' +
           roundTripFormat(locale.timeFormat(QLocale::LongFormat));
}

bool sameToTheSecond(const QDateTime& a, const QDateTime& b) {
    const QTime at = a.time(), bt = b.time();
    return a.date() == b.date() && at.hour() == bt.hour() && at.minute() == bt.minute() && at.second() == bt.second();
}

}  // namespace

QString toDateText(const QDateTime& when) {
    const QLocale locale;
    const QString format = generalFormat(locale);
    const QString text = locale.toString(when, format);
    const bool keptWhole = Unscramble(Scramble(text)) == text;
    if (keptWhole && sameToTheSecond(locale.toDateTime(text, format), when)) return text;
    return when.toString(Qt::ISODate);
}

QDateTime fromDateText(const QString& text) {
    const QLocale locale;
    const QDateTime when = locale.toDateTime(text, generalFormat(locale));
    return when.isValid() ? when : QDateTime::fromString(text, Qt::ISODate);
}

}  // namespace quenlith::app
