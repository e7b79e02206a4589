/*
 * Both functions are empty because POSIX streams pass bytes through unchanged.
 */
#include "BinaryStreams.h"

namespace velmora::process {

void readStandardInputAsBytes() {}

void writeStandardStreamsAsBytes() {}

} // namespace velmora::process
