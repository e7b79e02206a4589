#include "Win32ClipboardWriter.h"

#include <windows.h>

#include <cstring>

namespace velmora::platform {

namespace {

// The clipboard's owner: a window that only receives messages, made once. A clipboard
// emptied without an owner window refuses new content.
HWND clipboardOwner()
{
    static const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                               nullptr, GetModuleHandleW(nullptr), nullptr);
    return window;
}

bool openClipboard(HWND owner)
{
    // Another program may hold the clipboard open for a moment, as monitors do after a change.
    for (int attempt = 0; attempt < 25; ++attempt) {
        if (OpenClipboard(owner))
            return true;
        Sleep(20);
    }
    return false;
}

// Hands `size` bytes to the open clipboard under `format`; the system owns them afterwards.
bool put(UINT format, const void *data, std::size_t size, const void *tail = nullptr,
         std::size_t tailSize = 0)
{
    if (format == 0)
        return false;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size + tailSize);
    if (!memory)
        return false;
    auto *target = static_cast<unsigned char *>(GlobalLock(memory));
    if (!target) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(target, data, size);
    if (tailSize > 0)
        std::memcpy(target + size, tail, tailSize);
    GlobalUnlock(memory);
    if (!SetClipboardData(format, memory)) {
        GlobalFree(memory);
        return false;
    }
    return true;
}

bool putNo(const wchar_t *formatName)
{
    // The formats' documented value: 0, "no".
    const DWORD no = 0;
    return put(RegisterClipboardFormatW(formatName), &no, sizeof no);
}

} // namespace

bool copySecretTextToWindowsClipboard(const wchar_t *text, std::size_t length)
{
    const HWND owner = clipboardOwner();
    if (!owner || !openClipboard(owner))
        return false;
    const wchar_t terminator = L'\0';
    const bool done =
        EmptyClipboard() && putNo(L"ExcludeClipboardContentFromMonitorProcessing") &&
        putNo(L"CanIncludeInClipboardHistory") && putNo(L"CanUploadToCloudClipboard") &&
        put(CF_UNICODETEXT, text, length * sizeof(wchar_t), &terminator, sizeof terminator);
    // No half copy: text without its markers, or markers without text.
    if (!done)
        EmptyClipboard();
    CloseClipboard();
    return done;
}

} // namespace velmora::platform
