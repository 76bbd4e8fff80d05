#pragma once
// The application: program entry, start-up and the way out, and the Qt-backed seam.
//
// Offers `QtOutside`, the production `Outside`, and `runQuenlith`, which main() calls.
// Uses every other library; nothing uses it but main() and the tests.
#include "app/qtoutside.h"
#include "app/startup.h"
