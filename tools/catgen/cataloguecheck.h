#pragma once
// The catalogue compiler's reading and checking of the catalogue text, and the C++ table it
// makes of it: plain C++ with no files and no exit, so that it can be driven from a test.
#include <istream>
#include <string>
#include <vector>

namespace catgen {

struct Row {
    std::string symbol;
    std::string interpretation;
};

struct CheckedCatalogue {
    std::vector<Row> rows;
    // One message per fault, "FILE:LINE: row N: what is wrong", in the order of the file.
    // The catalogue may be compiled only when there is none.
    std::vector<std::string> problems;
};

// Reads the tab-separated catalogue (a header line and 360 rows) and checks every row;
// FILE names the input in the messages.
CheckedCatalogue checkCatalogue(std::istream& in, const std::string& file);

// The rows as the body of a constant C++ array: one {symbol, interpretation} pair per row,
// as string literals that hold the bytes exactly.
std::string catalogueTable(const std::vector<Row>& rows);

}  // namespace catgen
