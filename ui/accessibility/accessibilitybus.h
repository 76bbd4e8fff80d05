#pragma once
// The connection Qt's accessibility bridge keeps to the accessibility bus, named "a11y" by Qt;
// connected only while assistive technology is on.
#include <QDBusConnection>

namespace quenlith::ui {

inline QDBusConnection accessibilityBus() { return QDBusConnection(QStringLiteral("a11y")); }

}  // namespace quenlith::ui
