#pragma once

#include <cstddef>

namespace velmora::platform {

// Written through the Win32 API, not Qt's clipboard, which cannot set these formats.
// Replaces the Windows clipboard's content with `length` UTF-16 units of `text` as Unicode
// text, together with the registered formats by which Windows keeps content out of clipboard
// history (Win+V), the cloud clipboard and clipboard monitors. All of them appear at once:
// nothing ever sees the text without them. False, with the clipboard as it was or empty, when
// the clipboard could not be opened or written.
bool copySecretTextToWindowsClipboard(const wchar_t *text, std::size_t length);

} // namespace velmora::platform
