// catgen: checks oracle/catalogue.tsv and writes it out as a constant C++ table.
//
//   catgen INPUT.tsv OUTPUT.inc
//
// Any malformed row stops the build with "file:line: row N: what is wrong".
#include "cataloguecheck.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: catgen INPUT.tsv OUTPUT.inc\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    const catgen::CheckedCatalogue catalogue = catgen::checkCatalogue(in, argv[1]);
    for (const std::string& problem : catalogue.problems) std::cerr << problem << '\n';
    if (!catalogue.problems.empty()) return 1;

    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << catgen::catalogueTable(catalogue.rows);
    if (!file) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
