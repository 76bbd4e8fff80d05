/*
 * Turns the typed form into a web address: trimmed cleans the values, firstProblem checks them and
 * submissionAddress builds the query. These steps don't call one another, so the caller has to
 * keep that order; checked untrimmed, a name of spaces alone would pass. No state is kept between
 * calls.
 */
#include "ui/windows/tellafriend.h"

#include "links/links.h"

#include <QRegularExpression>
#include <QUrl>

namespace quenlith::ui::modTellAFriend {
namespace {

QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// CR, LF, VT, FF, NEL and the Unicode line and paragraph separators.
QString withoutLineBreaks(QString text) {
    static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n\\x0b\\x0c\\x{85}\\x{2028}\\x{2029}]"));
    return text.remove(lineBreak);
}

bool missing(const QString& value, const QString& placeholder) { return value.isEmpty() || value == placeholder; }

}  // namespace

// For three spaces, first reaches 3 and the second loop stops at once, so mid(3, 0) gives an empty
// string.
QString trimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text.at(first) == u' ') ++first;
    while (end > first && text.at(end - 1) == u' ') --end;
    return text.mid(first, end - first);
}

Referral trimmed(const Referral& typed) {
    // Line breaks go first: in an address ending in a space and a newline, the space is trailing,
    // and so removable, only once the newline is gone.
    return {trimSpaces(typed.name), trimSpaces(withoutLineBreaks(typed.email)), trimSpaces(typed.message),
            trimSpaces(typed.friendName), trimSpaces(withoutLineBreaks(typed.friendEmail))};
}

QString firstProblem(const Referral& referral) {
    // Two empty addresses are equal, so they get this message and not the next one.
    if (referral.friendEmail == referral.email) return QStringLiteral("Please Enter Distinct Email Addresses");
    // Address boxes left untouched fail here, since their placeholders hold no @.
    for (QChar needed : {u'@', u'.'})
        if (!referral.email.contains(needed) || !referral.friendEmail.contains(needed))
            return QStringLiteral("Please Enter Proper Email Address");
    if (missing(referral.name, NamePlaceholder)) return QStringLiteral("Please Enter Your Name");
    if (missing(referral.message, MessagePlaceholder)) return QStringLiteral("Please Enter Your Message");
    if (missing(referral.friendName, FriendNamePlaceholder))
        return QStringLiteral("Please Enter Your Friend's Name");
    return {};
}

QString submissionAddress(const Referral& referral) {
    const QString programPage = links::HomeSiteBase() + QStringLiteral("/quenlith/");
    return links::HomeSiteBase() + QStringLiteral("/zenq-refer-a-friend.php?taf1=") + encoded(referral.name) +
           QStringLiteral("&taf2=") + encoded(referral.email) + QStringLiteral("&taf3=") + encoded(referral.message) +
           QStringLiteral("&taf4=") + encoded(referral.friendName) + QStringLiteral("&taf5=") +
           encoded(referral.friendEmail) + QStringLiteral("&taf6=") + encoded(programPage);
}

}  // namespace quenlith::ui::modTellAFriend
