#include "app/datetext.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>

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

// The form earlier versions wrote dates in.
QString generalFormat(const QLocale& locale) {
    return roundTripFormat(locale.dateFormat(QLocale::ShortFormat)) + u' ' +
           roundTripFormat(locale.timeFormat(QLocale::LongFormat));
}

// A date and a time were read, even if they name no moment on this clock.
bool wasRead(const QDateTime& when) { return when.date().isValid() && when.time().isValid(); }

// The first character between the fields of a format: the date's separator.
QChar firstSeparator(const QString& format) {
    for (const QChar c : format)
        if (!c.isLetterOrNumber() && c != u'\'') return c;
    return {};
}

// The first character of a text that is no letter or digit.
QChar firstNonAlphanumeric(const QString& text) {
    for (const QChar c : text)
        if (!c.isLetterOrNumber()) return c;
    return {};
}

// One way of reading a general date, and how many of Qt's locales read it so.
struct Reader {
    QLocale locale;
    QString format;
    QChar separator;
    int locales = 0;
};

const QList<Reader>& everyLocalesReaders() {
    static const QList<Reader> readers = [] {
        QList<Reader> found;
        QHash<QString, qsizetype> byWay;
        const QDateTime sample(QDate(2026, 12, 5), QTime(23, 59, 58));
        for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            const QString format = generalFormat(locale);
            // The parser goes by the format, the names of the halves of the day and the
            // locale's digits and month names, all of which a sample shows.
            const QString way = format + u'\n' + locale.amText() + u'\n' + locale.pmText() + u'\n' +
                                locale.toString(sample, format);
            const auto known = byWay.constFind(way);
            if (known != byWay.constEnd()) {
                ++found[*known].locales;
                continue;
            }
            byWay.insert(way, found.size());
            found.append({locale, format, firstSeparator(format), 1});
        }
        return found;
    }();
    return readers;
}

// Earlier versions wrote ISO 8601 wherever the locale's text would not come back whole, as
// with any digits but ASCII's, so their text in a locale's form holds ASCII digits: at least
// a four-digit year, a day, an hour, and two-digit minutes and seconds.
bool couldBeAGeneralDate(const QString& text) {
    constexpr qsizetype kLongest = 100;
    return text.size() <= kLongest && std::count_if(text.cbegin(), text.cend(), [](QChar c) {
                                          return c >= u'0' && c <= u'9';
                                      }) >= 8;
}

// Text written under another locale: the date and time most of Qt's locales read in it
// (on a tie, the first in Qt's order). Only day and month can be in doubt, and only between
// locales that write them in the same way in opposite order.
QDateTime readByMostLocales(const QString& text) {
    if (!couldBeAGeneralDate(text)) return {};
    struct Vote {
        QDateTime when;
        int locales;
    };
    QList<Vote> votes;
    // A format whose date is separated otherwise cannot read the text (and reading is slow).
    const QChar separator = firstNonAlphanumeric(text);
    for (const Reader& reader : everyLocalesReaders()) {
        if (separator != reader.separator) continue;
        const QDateTime when = reader.locale.toDateTime(text, reader.format);
        if (!wasRead(when)) continue;
        const auto same = std::find_if(votes.begin(), votes.end(), [&](const Vote& vote) {
            return vote.when.date() == when.date() && vote.when.time() == when.time();
        });
        if (same == votes.end()) votes.append({when, reader.locales});
        else same->locales += reader.locales;
    }
    const auto most = std::max_element(votes.cbegin(), votes.cend(),
                                       [](const Vote& a, const Vote& b) { return a.locales < b.locales; });
    return most == votes.cend() ? QDateTime() : most->when;
}

// A local time the clock never showed (it jumped over it when daylight-saving time began,
// or the text was written under another time zone) is taken as the clock shows it past the
// jump, as a clock that was not put forward would have gone on.
QDateTime onThisClock(const QDateTime& read) {
    if (read.isValid() || !wasRead(read)) return read;
    const int offsetBefore = QDateTime(read.date().addDays(-1), read.time()).offsetFromUtc();
    return QDateTime(read.date(), read.time(), QTimeZone::utc()).addSecs(-offsetBefore).toLocalTime();
}

}  // namespace

QString toGeneralDateText(const QDateTime& when, const QLocale& locale) {
    return locale.toString(when, generalFormat(locale));
}

QString toDateText(const QDateTime& when) {
    // The wall clock's fields alone: a time-zone mark would move the date under another zone.
    return QLocale::c().toString(when, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

QDateTime fromDateText(const QString& text) {
    QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    // This user's locale, then the one most systems start in; where neither reads the text,
    // it was written under some other locale.
    for (const QLocale& locale : {QLocale(), QLocale(QLocale::English, QLocale::UnitedStates)})
        if (!wasRead(when)) when = locale.toDateTime(text, generalFormat(locale));
    if (!wasRead(when)) when = readByMostLocales(text);
    return onThisClock(when);
}

}  // namespace quenlith::app
