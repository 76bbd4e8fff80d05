#pragma once
// What the program's accessibility factories share: each installed once, and captions read
// without their access-key markers.
#include <QAccessible>
#include <QString>

namespace quenlith::ui {

// The first call installs `factory`; later ones do nothing, so every window that needs it may
// ask for it, in the program and in its tests alike.
template <QAccessible::InterfaceFactory factory>
void installFactoryOnce() {
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

// A caption as assistive technology reads it: without its access-key marker ("E&xit" is
// "Exit"), and "&&" as one ampersand.
QString withoutAccessKey(const QString& caption);

}  // namespace quenlith::ui
