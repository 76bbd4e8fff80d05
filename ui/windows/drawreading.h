#pragma once

namespace quenlith::ui {

class frmDisplay;

// Takes the next two values of the shared generator (the symbol's first), composes the
// reading and writes it into the reading window.
void DrawReading(frmDisplay& display);

}  // namespace quenlith::ui
