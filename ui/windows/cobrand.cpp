#include "ui/windows/cobrand.h"

#include <cmath>

namespace quenlith::ui {

// std::nearbyint rounds halves to even in the default rounding mode; qRound and std::round
// would send 2.5 to 3.
int coBrandNumber(double u) { return static_cast<int>(std::nearbyint(u * 6 + 1)); }

BannerChoice bannerFor(int n) {
    if (n == 7) return BannerChoice::Unchanged;
    return n % 2 == 1 ? BannerChoice::CoBrand : BannerChoice::FullyBranded;
}

}  // namespace quenlith::ui
