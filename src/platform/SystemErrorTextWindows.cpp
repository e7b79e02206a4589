/*
 * Turns Windows error codes into the system's own message text. lastSystemErrorText() reads the
 * calling thread's last error, so it has to run before another API call replaces that code. After
 * clearLastSystemError() it gives an empty string.
 */
#include "SystemErrorText.h"

#include <windows.h>

namespace velmora::platform {

namespace {

QString windowsErrorText(DWORD code)
{
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    // The length is 0 when Windows has no message, which gives an empty text. Trimming drops the
    // line break that ends system messages.
    QString text = QString::fromWCharArray(buffer, static_cast<qsizetype>(length)).trimmed();
    LocalFree(buffer);
    return text;
}

} // namespace

QString lastSystemErrorText()
{
    const DWORD code = GetLastError();
    return code == ERROR_SUCCESS ? QString() : windowsErrorText(code);
}

QString isFolderErrorText()
{
    return windowsErrorText(ERROR_ACCESS_DENIED);
}

QString accessDeniedText()
{
    return windowsErrorText(ERROR_ACCESS_DENIED);
}

void clearLastSystemError()
{
    SetLastError(ERROR_SUCCESS);
}

} // namespace velmora::platform
