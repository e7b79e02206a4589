/*
 * Switches the descriptors beneath the C streams to binary, so call these before any data passes
 * through.
 */
#include "BinaryStreams.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>

namespace velmora::process {

void readStandardInputAsBytes()
{
    _setmode(_fileno(stdin), _O_BINARY);
}

void writeStandardStreamsAsBytes()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

} // namespace velmora::process
