#pragma once

namespace velmora::cli {

// The errno of the write(2) that just failed, with a reader that went away always as EPIPE.
// Windows reports a closed pipe as EINVAL and says what happened only in GetLastError(), which
// has to be read before anything else touches it.
int lastWriteError();

} // namespace velmora::cli
