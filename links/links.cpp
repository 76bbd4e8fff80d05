#include "links/links.h"

#include "links/siteconfig.h"
#include "seam/outside.h"

namespace quenlith::links {

QString HomeSiteBase() { return QString::fromUtf8(config::HomeSiteBase); }
QString HelpSiteBase() { return QString::fromUtf8(config::HelpSiteBase); }
QString HomeSiteHost() { return QString::fromUtf8(config::HomeSiteHost); }
QString HomeSiteName() { return QString::fromUtf8(config::HomeSiteName); }

QString linkAddress(LinkTarget target) {
    switch (target) {
    case LinkTarget::HelpPage: return HomeSiteBase() + QStringLiteral("/quenlith/quenlith-help.html");
    case LinkTarget::HomePage: return HomeSiteBase();
    case LinkTarget::UpdatePage: return HomeSiteBase() + QStringLiteral("/quenlith/download-quenlith.html");
    case LinkTarget::DonatePage: return HelpSiteBase() + QStringLiteral("/donate.html");
    case LinkTarget::CoBrandPage: return HelpSiteBase() + QStringLiteral("/co-brand.html");
    case LinkTarget::FullyBrandedPage: return HelpSiteBase() + QStringLiteral("/fully-branded.html");
    case LinkTarget::SuitePage: return HomeSiteBase() + QStringLiteral("/orvanesoft");
    }
    return HomeSiteBase();
}

void OpenLink(LinkTarget target) { OpenAddress(linkAddress(target)); }

MessageRequest cannotOpenMessage(const QString& address, BrowserStart why) {
    // Short addresses (every fixed link) are shown in the text; a long one (a referral) would
    // make the box wider or taller than the screen, so it waits behind "Show Details...".
    constexpr qsizetype kLongestInText = 160;
    const QString problem =
        why == BrowserStart::OutOfFiles
            ? QStringLiteral("No web browser could be started to open this page: the program has as many files open as the system lets it.")
            : QStringLiteral("No web browser could be started to open this page.");
    MessageRequest message{QStringLiteral("Quenlith"), problem, MessageRequest::Icon::Error, MessageRequest::Buttons::Ok};
    message.selectableText = true;
    if (address.size() <= kLongestInText) {
        message.text = problem + QStringLiteral(" Its address is:\n\n") + address;
    } else {
        message.text = problem + QStringLiteral(" Its address is in the details.");
        message.details = address;
    }
    return message;
}

void OpenAddress(const QString& address) {
    if (const BrowserStart start = outside().openInBrowser(address); start != BrowserStart::Started)
        outside().showMessage(cannotOpenMessage(address, start));
}

}  // namespace quenlith::links
