/*
 * Narrows an open file's access list on Windows to a single entry for the user the process runs
 * as. The C runtime descriptor yields a handle, which is reopened with the right to change the
 * list. The process token then supplies the user's SID, from which a new list is built and set on
 * the file. Elsewhere the function only reports success.
 */
#include "OwnerOnlyAccess.h"

#ifdef _WIN32
#include <aclapi.h>
#include <io.h>
#include <windows.h>

#include <memory>
#include <vector>
#endif

namespace velmora::files {

#ifdef _WIN32

namespace {

struct HandleCloser
{
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// The user this process runs as, as the token describes it.
std::vector<unsigned char> currentUser()
{
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw))
        return {};
    const Handle token(raw);
    DWORD size = 0;
    // Called without a buffer, this fails but fills in the byte count that the second call needs.
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);
    if (size == 0 || !GetTokenInformation(token.get(), TokenUser, user.data(), size, &size))
        return {};
    return user;
}

} // namespace

bool restrictToOwner(int fd)
{
    // The descriptor still owns this handle, so it is not closed here, unlike the reopened one.
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // The descriptor's handle was opened to write bytes, not to change who may read them; a
    // second handle to the same file asks for that right, which the owner always has.
    const HANDLE reopened = ReOpenFile(file, WRITE_DAC | READ_CONTROL,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
    if (reopened == INVALID_HANDLE_VALUE)
        return false;
    const Handle writable(reopened);
    std::vector<unsigned char> user = currentUser();
    if (user.empty())
        return false;
    // The SID lies inside `user`, so that buffer must live until the list is built.
    auto *sid = reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid;

    EXPLICIT_ACCESSW entry{};
    entry.grfAccessPermissions = FILE_ALL_ACCESS;
    entry.grfAccessMode = SET_ACCESS;
    entry.grfInheritance = NO_INHERITANCE;
    entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entry.Trustee.TrusteeType = TRUSTEE_IS_USER;
    entry.Trustee.ptstrName = static_cast<LPWSTR>(sid);
    PACL acl = nullptr;
    // With no old list to merge, the new one holds this entry alone; it is allocated for us and
    // freed below.
    DWORD error = SetEntriesInAclW(1, &entry, nullptr, &acl);
    if (error == ERROR_SUCCESS) {
        error = SetSecurityInfo(writable.get(), SE_FILE_OBJECT,
                                DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, acl, nullptr);
        LocalFree(acl);
    }
    if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION)
        return true;
    // The calls above return their error instead of setting it, so it is stored for the caller's
    // GetLastError().
    SetLastError(error);
    return error == ERROR_SUCCESS;
}

#else

bool restrictToOwner(int)
{
    return true;
}

#endif

} // namespace velmora::files
