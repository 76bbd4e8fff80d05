#pragma once
// What the main and reading windows share: the banner texts, link labels, and the Help
// and Donate menus.
#include "links/links.h"
#include "ui/widgets/clickablelabel.h"

#include <QRect>

class QMenuBar;

namespace quenlith::ui {

QString topBannerText();
QString fullyBrandedBannerText();
QString coBrandBannerText();

// A link label: bold underlined white text that opens `target` when clicked, or on Space or
// Enter once Tab has reached it.
ClickableLabel* makeLinkLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                              Qt::Alignment alignment, links::LinkTarget target);

// Of two banners on the same spot, the one in front is the one the mouse and the keyboard
// reach; Tab passes over the one behind.
void bringToFront(ClickableLabel* front, ClickableLabel* behind);

// The Help menu and the Donate item, as both windows carry them. The windows differ only in
// the update item's caption and the separators' names.
struct HelpMenuNames {
    QString updateCaption;
    const char* firstSeparator;
    const char* secondSeparator;
};
void addHelpAndDonate(QMenuBar* bar, const HelpMenuNames& names);

}  // namespace quenlith::ui
