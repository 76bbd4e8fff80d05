#include "ui/drawreading.h"

#include "oracle/reading.h"
#include "seam/outside.h"
#include "ui/frmdisplay.h"

namespace quenlith::ui {

void DrawReading(frmDisplay& display) {
    display.showReading(oracle::drawReading([] { return outside().nextRandom(); }));
}

}  // namespace quenlith::ui
