/*
 * Words errors from errno. Successful calls need not reset errno, so clear it first or an older
 * failure may be reported.
 */
#include "SystemErrorText.h"

#include <cerrno>

namespace velmora::platform {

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

} // namespace velmora::platform
