#pragma once

namespace quenlith::app {

// Unloads every loaded window of the program, ignoring failures, then ends the process with
// the normal exit status. From its first step on nothing is shown again and every later
// handler returns at once. A nested call (an unload handler calling it again) ends the
// process itself, and the outer call never resumes.
//
// Where the seam's endProcess returns (tests), this returns after the process has "ended",
// and so does every call still on the stack.
void UnloadAllAndEnd();

// A request to end from outside (SIGTERM, SIGINT, SIGHUP): ends the program exactly as the
// end of the desktop session does, with no leave step and no closing screen, the lock
// released. The process then ends by that signal, as it did before it was caught, so the
// parent sees what a shell expects of a program ended by a signal: 128 + n (143 for SIGTERM,
// 130 for SIGINT, 129 for SIGHUP). A script interrupted with Ctrl+C stops rather than going
// on as after a normal end, and whoever sent SIGTERM learns that it took effect.
void EndOnSignal(int signalNumber);

// Whether the process has been ended; tests start every case from a running program.
bool processEnded();
void resetForNextRun();

}  // namespace quenlith::app
