#pragma once

namespace velmora::process {

// Keeps this process's memory, and the passwords in it, out of reach of anything that would
// copy it: on Linux, no core file (a core limit of 0) and not dumpable, which also stops
// another process of the same user from attaching with a debugger or reading /proc/PID/mem.
// On Windows, Windows Error Reporting is not invoked for this process, so it writes no dump of
// it. Called first thing in main(). Returns false when a protection could not be had.
bool keepOutOfDumps();

} // namespace velmora::process
