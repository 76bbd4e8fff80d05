#pragma once
// Everything the application takes from ui: the windows (ui/windows/windows.h) and what
// assistive technology is told about them (ui/accessibility/accessibility.h). The controls
// they are made of are in ui/widgets/widgets.h.
#include "ui/accessibility/accessibility.h"
#include "ui/windows/windows.h"
