#pragma once
#include <QWidget>

class QMenuBar;

namespace quenlith::ui {

// What the main and reading windows share as windows: a fixed size with a close button
// only, the program's caption and icon, Verdana, and a black client area of a fixed size.
inline constexpr Qt::WindowFlags ProgramWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                                      Qt::MSWindowsFixedSizeDialogHint;

// The caption of every window and the name the About window and closing screen show:
// "Quenlith v" and the version the build was made from.
QString programTitle();

// Dresses `window` and returns its client area, on which the controls are laid out: the
// central widget of a main window, or the body under the menu bar of any other window.
QWidget* setUpProgramWindow(QWidget* window, const char* name, QSize clientSize);

// The menu bar of a window dressed by setUpProgramWindow.
QMenuBar* programMenuBar(QWidget* window);

// Once the controls and menus are in place: fixes the size and centres the window.
void finishProgramWindow(QWidget* window);

}  // namespace quenlith::ui
