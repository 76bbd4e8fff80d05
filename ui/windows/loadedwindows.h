#pragma once
// The program's own loaded windows, and whether the program is shutting down.
//
// Every program window registers itself when it is created (loaded) and drops out of the
// list when it is destroyed. Menus, pop-ups and message boxes never appear here.
#include <QList>
#include <QPointer>
#include <QWidget>

namespace quenlith::ui {

// Adds a window that has just been created; it leaves the list by itself when destroyed.
void registerLoaded(QWidget* window);

// The loaded windows, oldest first.
QList<QPointer<QWidget>> loadedWindows();

// Once shutdown has begun, every handler returns at once and nothing is shown again.
bool shuttingDown();
void setShuttingDown(bool on);  // on at shutdown; tests switch it off between cases

}  // namespace quenlith::ui
