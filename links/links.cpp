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

void OpenAddress(const QString& address) { outside().openInBrowser(address); }

}  // namespace quenlith::links
