#pragma once
// The closing screen's longer texts.
#include <QString>

namespace quenlith::ui {

inline constexpr int SupportMessageCount = 4;

// Support message `n`, 0 to 3; each names the home site.
QString supportMessage(int n);

// The panel that recommends the maker's software suite.
QString suiteParagraph();

}  // namespace quenlith::ui
