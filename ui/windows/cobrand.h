#pragma once

namespace quenlith::ui {

// The banner rotation's number: u * 6 + 1 rounded to the nearest whole number, halves to
// the even neighbour, so 0 <= u < 1 gives 1..7.
int coBrandNumber(double u);

// Whether rotation number n brings the co-branding banner to the front (1, 3, 5), the
// fully-branded one (2, 4, 6), or leaves the order alone (7).
enum class BannerChoice { CoBrand, FullyBranded, Unchanged };
BannerChoice bannerFor(int n);

}  // namespace quenlith::ui
