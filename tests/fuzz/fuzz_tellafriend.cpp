// The refer-a-friend address made of whatever the five boxes hold.
//   - the address is the refer-a-friend page with exactly the keys taf1 to taf6, in order;
//   - every key decodes back to exactly its trimmed value (taf6: the program's page), and the
//     two e-mail addresses hold no line break;
//   - the checks answer for any texts.
#include "fuzzcheck.h"
#include "links/links.h"
#include "ui/windows/tellafriend.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

using namespace quenlith::ui::modTellAFriend;
using quenlith::fuzz::require;

namespace {

// The five texts, apart where the input holds a byte that UTF-8 never uses; the rest of the
// input after the fifth is the first text's again, so that no byte is wasted.
Referral typedTexts(const QByteArray& input) {
    QList<QByteArray> parts = input.split('\xff');
    while (parts.size() < 5) parts << QByteArray();
    const auto text = [&](int i) { return QString::fromUtf8(parts.at(i)); };
    return {text(0), text(1), text(2), text(3), text(4)};
}

void decodesBackExactly(const QString& address, const QList<QString>& values) {
    const QString page = quenlith::links::HomeSiteBase() + QStringLiteral("/zenq-refer-a-friend.php?");
    require(address.startsWith(page), "the address is the refer-a-friend page");
    require(QUrl(address, QUrl::StrictMode).isValid(), "the address is a valid URL");
    const QList<QByteArray> pairs = address.sliced(page.size()).toLatin1().split('&');
    require(pairs.size() == values.size(), "no key is added or lost");
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const QByteArray expectedKey = "taf" + QByteArray::number(i + 1) + '=';
        require(pairs.at(i).startsWith(expectedKey), "the keys are taf1 to taf6 in order");
        const QByteArray encoded = pairs.at(i).sliced(expectedKey.size());
        require(!encoded.contains('=') && !encoded.contains('#') && !encoded.contains('+') && !encoded.contains(' '),
                "a value carries nothing that a server reads as syntax");
        require(QString::fromUtf8(QByteArray::fromPercentEncoding(encoded)) == values.at(i),
                "each key decodes back to exactly its trimmed value");
    }
}

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar(0x2028) ||
           c == QChar(0x2029);
}

// What an e-mail box holds once the line breaks a paste brought are gone.
QString withoutBreaks(const QString& text) {
    QString kept;
    for (QChar c : text)
        if (!isLineBreak(c)) kept += c;
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Referral typed = typedTexts(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const Referral sent = trimmed(typed);
    const QList<QString> before{typed.name, withoutBreaks(typed.email), typed.message, typed.friendName,
                                withoutBreaks(typed.friendEmail)};
    const QList<QString> after{sent.name, sent.email, sent.message, sent.friendName, sent.friendEmail};
    for (qsizetype i = 0; i < before.size(); ++i) {
        const qsizetype cut = before.at(i).indexOf(after.at(i));
        require(!after.at(i).startsWith(u' ') && !after.at(i).endsWith(u' ') && cut >= 0 &&
                    QStringView(before.at(i)).first(cut).count(u' ') == cut &&
                    QStringView(before.at(i)).sliced(cut + after.at(i).size()).count(u' ') ==
                        before.at(i).size() - cut - after.at(i).size(),
                "trimming takes only spaces, and all of them, from either end");
    }
    require(withoutBreaks(sent.email) == sent.email && withoutBreaks(sent.friendEmail) == sent.friendEmail,
            "no line break reaches an e-mail address");
    firstProblem(sent);
    decodesBackExactly(submissionAddress(sent),
                       {sent.name, sent.email, sent.message, sent.friendName, sent.friendEmail,
                        quenlith::links::HomeSiteBase() + QStringLiteral("/quenlith/")});
    return 0;
}
