#pragma once
// What assistive technology (a screen reader, switch access) is offered for the controls the
// mouse clicks: each link label is a link that can be pressed, the invitation picture a
// picture that can be pressed, and the closing screen's home-site button a push button
// that can be pressed rather than a box to tick.
namespace quenlith::ui {

// Installs the factory; installAccessibility does, with all the others. Safe to call again.
void installAccessibleLinks();

}  // namespace quenlith::ui
