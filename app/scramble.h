#pragma once
#include <QString>

namespace quenlith::app {

// Keys and values are kept shifted by a fixed offset in the single-byte (Latin-1) code page,
// so that nobody reads them at a glance. A character without a single-byte code, or whose
// shifted code would leave 0..255, is left out; the result is never longer than the text.
QString Scramble(const QString& text);
QString Unscramble(const QString& text);

}  // namespace quenlith::app
