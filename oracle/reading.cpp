#include "oracle/reading.h"

#include "oracle/catalogue.h"

#include <algorithm>
#include <cmath>

namespace quenlith::oracle {
namespace {

// floor(r * n + 1) written as floor(r * n) + 1: adding the 1 first would round
// 7.999... + 1 up to 9 for the largest double below 1, one past the last number.
qint16 oneBasedIndex(double r, int n) {
    const int index = static_cast<int>(std::floor(r * n)) + 1;
    return static_cast<qint16>(std::clamp(index, 1, n));
}

}  // namespace

QString Reading::heading() const { return QString::number(degree) + QChar(0x00BA) + QChar(u' ') + sign; }

QString Reading::numberText() const { return QString::number(symbolNumber); }

qint16 symbolNumberFor(double r) { return oneBasedIndex(r, SymbolCatalogue::Count); }

qint16 pictureNumberFor(double r) { return oneBasedIndex(r, PictureCount); }

Reading composeReading(double r1, double r2) {
    const SymbolEntry entry = SymbolCatalogue::entry(symbolNumberFor(r1));
    Reading reading;
    reading.symbolNumber = entry.number;
    reading.pictureNumber = pictureNumberFor(r2);
    reading.degree = static_cast<qint16>(SymbolCatalogue::degreeOf(entry.number));
    reading.sign = entry.sign;
    reading.symbol = entry.symbol;
    reading.interpretation = entry.interpretation;
    return reading;
}

Reading drawReading(const std::function<double()>& next) {
    const double r1 = next();
    const double r2 = next();
    return composeReading(r1, r2);
}

}  // namespace quenlith::oracle
