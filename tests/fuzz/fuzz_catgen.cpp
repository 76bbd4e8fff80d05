// The catalogue compiler's input: any text, checked row by row.
//   - every fault is reported against the input, and a catalogue without faults has 360 rows;
//   - the table's string literals, read as C++ reads them, give back the bytes exactly.
#include "cataloguecheck.h"
#include "fuzzcheck.h"

#include <optional>
#include <sstream>
#include <string>

using quenlith::fuzz::require;

namespace {

// Reads one literal as written by the compiler ("\"", "\\" and octal escapes) from `at`.
std::optional<std::string> readLiteral(const std::string& table, std::size_t& at) {
    if (at >= table.size() || table[at] != '"') return std::nullopt;
    std::string bytes;
    for (++at; at < table.size();) {
        const char c = table[at++];
        if (c == '"') return bytes;
        if (c != '\\') {
            bytes += c;
            continue;
        }
        if (at >= table.size()) return std::nullopt;
        if (table[at] == '"' || table[at] == '\\') {
            bytes += table[at++];
            continue;
        }
        int code = 0;
        for (int digits = 0; digits < 3 && at < table.size() && table[at] >= '0' && table[at] <= '7'; ++digits)
            code = code * 8 + (table[at++] - '0');
        bytes += static_cast<char>(code);
    }
    return std::nullopt;
}

void tableKeepsTheBytes(const std::string& text) {
    const std::string table = catgen::catalogueTable({{text, text + "\t"}});
    std::size_t at = table.find('\n') + 1;
    require(table.compare(at, 1, "{") == 0, "a row opens with {");
    ++at;
    const auto symbol = readLiteral(table, at);
    require(symbol && *symbol == text, "the symbol literal gives back its bytes");
    require(table.compare(at, 3, ",\n ") == 0, "the two literals are apart");
    at += 3;
    const auto interpretation = readLiteral(table, at);
    require(interpretation && *interpretation == text + "\t", "the interpretation literal gives back its bytes");
    require(table.substr(at) == "},\n", "the row closes");
    for (char c : table)
        require(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f),
                "the table is printable ASCII");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const catgen::CheckedCatalogue catalogue = catgen::checkCatalogue(in, "catalogue.tsv");
    for (const std::string& problem : catalogue.problems)
        require(problem.rfind("catalogue.tsv:", 0) == 0 && problem.find('\n') == std::string::npos,
                "each fault is one line naming the input");
    if (catalogue.problems.empty()) require(catalogue.rows.size() == 360, "a faultless catalogue has 360 rows");
    tableKeepsTheBytes(text.substr(0, 4096));
    return 0;
}
