// showreading: prints readings the way the reading window composes them.
//
//   showreading 135 57      the readings of those symbol numbers
//   showreading --sample 5  five readings drawn at random
//   showreading --all       all 360, in order
#include "oracle/oracle.h"

#include <QTextStream>

#include <cstdlib>
#include <cstring>

using namespace quenlith::oracle;

namespace {

void print(QTextStream& out, int number) {
    // Any value inside the symbol's 1/360 slice of [0, 1) draws it.
    const Reading reading = composeReading((number - 0.5) / SymbolCatalogue::Count, 0.0);
    out << reading.heading() << "  (number " << reading.numberText() << ")\n"
        << reading.symbol << "\n\n"
        << (reading.interpretation.isEmpty() ? QStringLiteral("(no interpretation)") : reading.interpretation)
        << "\n\n";
}

int usage() {
    QTextStream(stderr) << "usage: showreading NUMBER... | --sample COUNT | --all\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QTextStream out(stdout);
    if (argc < 2) return usage();
    if (std::strcmp(argv[1], "--all") == 0) {
        for (int n = 1; n <= SymbolCatalogue::Count; ++n) print(out, n);
        return 0;
    }
    if (std::strcmp(argv[1], "--sample") == 0) {
        const int count = argc > 2 ? std::atoi(argv[2]) : 5;
        UniformRandom random;
        for (int i = 0; i < count; ++i) print(out, symbolNumberFor(random.next()));
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        const int number = std::atoi(argv[i]);
        if (number < 1 || number > SymbolCatalogue::Count) return usage();
        print(out, number);
    }
    return 0;
}
