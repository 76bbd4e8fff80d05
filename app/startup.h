#pragma once

namespace quenlith::app {

// Program entry: starts up, shows the main window and runs the event loop.
int runQuenlith(int argc, char** argv);

}  // namespace quenlith::app
