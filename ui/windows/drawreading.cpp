/*
 * Composes a reading from outside()'s random numbers and hands it straight to the given window.
 */
#include "ui/windows/drawreading.h"

#include "oracle/reading.h"
#include "seam/outside.h"
#include "ui/windows/frmdisplay.h"

namespace quenlith::ui {

void DrawReading(frmDisplay& display) {
    display.showReading(oracle::drawReading([] { return outside().nextRandom(); }));
}

}  // namespace quenlith::ui
