#pragma once

namespace velmora {

// The running process, as fork() tells a child from its parent: where the kernel hands a child a
// copy of our secrets, the random source compares this with the process they were made in.
// Constant where there is no fork() (Windows).
long currentProcess();

} // namespace velmora
