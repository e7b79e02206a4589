/*
 * Fetches the system's wording for errors, from the Windows error code or from errno. Call
 * clearLastSystemError() before the file call and lastSystemErrorText() straight after it, because
 * any call in between may change the recorded code.
 */
#include "SystemErrorText.h"

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace velmora::platform {

#ifdef Q_OS_WIN

namespace {

QString windowsErrorText(DWORD code)
{
    wchar_t *buffer = nullptr;
    // With ALLOCATE_BUFFER the system stores the address of a buffer of its own in `buffer`, hence
    // the cast. IGNORE_INSERTS leaves placeholders as they are, since no arguments are passed.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    // The text is copied and its trailing line break trimmed before the buffer is freed; if no
    // message was found, the length is 0 and the result empty.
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

#else

QString lastSystemErrorText()
{
    return errno == 0 ? QString() : qt_error_string(errno);
}

QString isFolderErrorText()
{
    return qt_error_string(EISDIR);
}

QString accessDeniedText()
{
    return qt_error_string(EACCES);
}

void clearLastSystemError()
{
    errno = 0;
}

#endif

} // namespace velmora::platform
