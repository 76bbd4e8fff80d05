#pragma once
#include <QString>

#include <functional>

namespace quenlith::oracle {

inline constexpr int PictureCount = 8;

// The result of one draw.
struct Reading {
    qint16 symbolNumber = 0;   // 1..360
    qint16 pictureNumber = 0;  // 1..8
    qint16 degree = 0;         // 1..30
    QString sign;
    QString symbol;
    QString interpretation;

    // "15º Leo": degree, the ordinal indicator U+00BA, one space, the sign.
    QString heading() const;
    // "135": the symbol number in plain digits.
    QString numberText() const;
};

// floor(r * 360 + 1) and floor(r * 8 + 1) for 0 <= r < 1, exact at the top end of the range.
qint16 symbolNumberFor(double r);
qint16 pictureNumberFor(double r);

// The reading for the two values of a draw: the symbol from r1, the picture from r2.
Reading composeReading(double r1, double r2);

// Takes exactly two values from `next`, the symbol's first, and composes their reading.
Reading drawReading(const std::function<double()>& next);

}  // namespace quenlith::oracle
