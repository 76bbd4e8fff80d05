#include "app/app.h"
#include "app/standardstreams.h"
#include "app/startlimits.h"

#include <cstdio>

int main(int argc, char** argv) {
    // Before anything opens a file or a connection.
    quenlith::app::openMissingStandardStreams();
    if (const std::string line = quenlith::app::startLimitsLine(); !line.empty()) {
        std::fprintf(stderr, "%s\n", line.c_str());
        return 1;
    }
    return quenlith::app::runQuenlith(argc, argv);
}
