#pragma once
#include <QStringList>

#include <functional>

namespace quenlith::app {

// Program entry: starts up, shows the main window and runs the event loop.
int runQuenlith(int argc, char** argv);

// The start-up sequence, in its order: the single-copy guard (its lock in the first usable
// of `lockFolders`), seeding the generator, the update reminder, the main window, the banner
// choice.
// `beforeText` runs once, before anything shows or measures text (a message box or the
// window); what comes before it needs no font.
// Returns false when the program has ended instead (another copy was running).
bool StartUp(const QStringList& lockFolders, const std::function<void()>& beforeText = {});

}  // namespace quenlith::app
