#pragma once
// modTellAFriend: the refer-a-friend form's values, its checks and the address it submits.
// Needs no window: the closing screen hands in the texts of its boxes.
#include <QString>

namespace quenlith::ui::modTellAFriend {

// What each box holds until the user types in it.
inline const QString NamePlaceholder = QStringLiteral("Your Name");
inline const QString EmailPlaceholder = QStringLiteral("Your Email Address");
inline const QString FriendNamePlaceholder = QStringLiteral("Friend's Name");
inline const QString FriendEmailPlaceholder = QStringLiteral("Friend's Email Address");
inline const QString MessagePlaceholder = QStringLiteral("Your Message");

// How much each box takes: more than any real name, address (the longest an e-mail system
// carries) or note to a friend needs, and little enough that a paste of any size leaves the
// form quick and the submitted address far below what the system lets a program hand to
// another (128 KiB for one argument on Linux): at most about 33 KB, each character taking
// at most nine once percent-encoded.
constexpr qsizetype NameMaxLength = 100;
constexpr qsizetype EmailMaxLength = 254;
constexpr qsizetype MessageMaxLength = 3000;

// The five texts of the form, as typed or as trimmed.
struct Referral {
    QString name;
    QString email;
    QString message;
    QString friendName;
    QString friendEmail;
};

// Removes leading and trailing space characters only; tabs and line breaks stay.
QString trimSpaces(const QString& text);
// Every value trimmed of its spaces; the two e-mail addresses also lose every line break a
// paste may have brought in (an address never holds one).
Referral trimmed(const Referral& typed);

// The message of the first check that fails, in the order the user is told about them;
// empty when the referral may be sent.
QString firstProblem(const Referral& referral);

// The refer-a-friend page with the referral in its query. Every value is percent-encoded
// (UTF-8, unreserved characters kept), so "&", "=", "#", "%", "+", spaces and line breaks
// reach the server as part of their value and never add or cut a key.
QString submissionAddress(const Referral& referral);

}  // namespace quenlith::ui::modTellAFriend
