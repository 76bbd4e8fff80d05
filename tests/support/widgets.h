#pragma once
// Reaching into real windows from a test: controls by object name, clicks that land where
// a person's would, the Tab key's round, and what assistive technology sees of a control.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace quenlith::testing {

template <typename T = QWidget>
T* child(QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (!found) qWarning("no child named %s", qPrintable(name));
    return found;
}

template <typename T = QWidget>
T* child(QWidget* window, const char* name) {
    return child<T>(window, QString::fromLatin1(name));
}

inline QString labelText(QWidget* window, const char* name) { return child<QLabel>(window, name)->text(); }

// A click at the centre of `target`, delivered to its window: it reaches whatever lies on
// top there, as a real click would.
inline void clickThroughWindow(QWidget* target) {
    QWidget* window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      target->mapTo(window, target->rect().center()));
}

// The names of the controls the keyboard focus visits, the focused one first, pressing Tab
// `presses` times.
inline QStringList tabVisits(int presses) {
    QStringList visited;
    for (int i = 0; i <= presses; ++i) {
        if (i > 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    return visited;
}

// A control as assistive technology finds it: its role and the actions it offers.
inline QAccessible::Role accessibleRole(QWidget* control) {
    return QAccessible::queryAccessibleInterface(control)->role();
}
inline QStringList accessibleActions(QWidget* control) {
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(control)->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}
// The press a screen reader or switch asks for.
inline void pressAccessibly(QWidget* control) {
    QAccessible::queryAccessibleInterface(control)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

}  // namespace quenlith::testing
