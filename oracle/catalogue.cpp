#include "oracle/catalogue.h"

#include <array>

namespace quenlith::oracle {
namespace {

struct Row {
    const char* symbol;
    const char* interpretation;
};

constexpr Row kRows[] = {
#include "catalogue_table.inc"
};
static_assert(std::size(kRows) == SymbolCatalogue::Count);

constexpr std::array<const char*, 12> kSigns = {
    "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
    "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

}  // namespace

QString SymbolCatalogue::signOf(int number) {
    return QString::fromLatin1(kSigns[static_cast<std::size_t>((number - 1) / DegreesPerSign)]);
}

int SymbolCatalogue::degreeOf(int number) { return (number - 1) % DegreesPerSign + 1; }

SymbolEntry SymbolCatalogue::entry(int number) {
    const Row& row = kRows[number - 1];
    return {static_cast<qint16>(number), signOf(number), QString::fromUtf8(row.symbol),
            QString::fromUtf8(row.interpretation)};
}

}  // namespace quenlith::oracle
