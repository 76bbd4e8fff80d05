#pragma once
// Web links: the maker's pages and the launcher that opens them in the default browser.
//
// Offers `LinkTarget` (the seven fixed destinations), `OpenLink` and `OpenAddress`, and the
// build-time site texts. The browser is reached through the seam; nothing here waits for
// the page. When nothing at all could be started for an address, a message box says so and
// shows the address, so that the user can copy it. Needs no window.
#include "seam/outside.h"

#include <QString>

namespace quenlith::links {

enum class LinkTarget {
    HelpPage,
    HomePage,
    UpdatePage,
    DonatePage,
    CoBrandPage,
    FullyBrandedPage,
    SuitePage,
};

// Base addresses: "http://" and a host, no trailing slash.
QString HomeSiteBase();
QString HelpSiteBase();
// The home site as captions ("www." form) and messages (bare domain) show it.
QString HomeSiteHost();
QString HomeSiteName();

// The complete address of a target: its base followed by its fixed path.
QString linkAddress(LinkTarget target);

// Opens the target's page in the default browser.
void OpenLink(LinkTarget target);
// Hands a complete address to the default browser, unchanged. When no browser could be
// started at all, shows cannotOpenMessage instead.
void OpenAddress(const QString& address);
// The box that names an address no browser could be started for, and why when it was the
// limit on open files.
MessageRequest cannotOpenMessage(const QString& address, BrowserStart why = BrowserStart::NoBrowser);

}  // namespace quenlith::links
