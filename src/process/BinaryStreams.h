#pragma once

namespace velmora::process {

// Standard input read byte for byte. Windows' text mode would end it at the first Ctrl+Z and
// drop every CR; elsewhere there is no text mode.
void readStandardInputAsBytes();

// Standard output and standard error written byte for byte. Windows' text mode would turn every
// LF into CR LF, and a CR LF asked for into CR CR LF.
void writeStandardStreamsAsBytes();

} // namespace velmora::process
