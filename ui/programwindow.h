#pragma once
#include <QMainWindow>

namespace quenlith::ui {

// What the main and reading windows share as windows: a fixed size with a close button
// only, the program's caption and icon, Verdana, and a black client area of a fixed size.
inline constexpr Qt::WindowFlags ProgramWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                                      Qt::MSWindowsFixedSizeDialogHint;

// Dresses `window` and returns its client area, on which the controls are laid out.
QWidget* setUpProgramWindow(QMainWindow* window, const char* name, QSize clientSize);

// Once the controls and menus are in place: fixes the size and centres the window.
void finishProgramWindow(QMainWindow* window);

}  // namespace quenlith::ui
