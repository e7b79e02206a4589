#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>
#include <aclapi.h>
#include <io.h>

#include <vector>
#endif

#ifdef Q_OS_WIN
// Windows' own words for an error code, as a failed file call would give them.
inline QString windowsErrorText(DWORD code)
{
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    const QString text = QString::fromWCharArray(buffer, qsizetype(length)).trimmed();
    LocalFree(buffer);
    return text;
}
#endif

#ifdef Q_OS_WIN
inline bool hasOwnerOnlyAccessList(const QString &path);

// Whether this system keeps a file's access list as set. Wine accepts a new list and keeps
// nothing of it, so there an owner-only list cannot be seen, only asked for.
inline bool accessListsAreKept()
{
    static const bool kept = [] {
        const QString probe = QDir::temp().filePath(QStringLiteral("velmora-access-probe.txt"));
        QFile file(probe);
        if (!file.open(QIODevice::WriteOnly))
            return true;
        HANDLE handle = ReOpenFile(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())),
                                   WRITE_DAC | READ_CONTROL,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
        ACL empty;
        InitializeAcl(&empty, sizeof empty, ACL_REVISION);
        SetSecurityInfo(handle, SE_FILE_OBJECT,
                        DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                        nullptr, &empty, nullptr);
        PACL acl = nullptr;
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        GetSecurityInfo(handle, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                        nullptr, &descriptor);
        const bool keeps = acl != nullptr && acl->AceCount == 0;
        LocalFree(descriptor);
        CloseHandle(handle);
        file.close();
        QFile::remove(probe);
        if (!keeps)
            qWarning("This system keeps no file access lists (as under Wine): owner-only access "
                     "is asked for but cannot be checked here");
        return keeps;
    }();
    return kept;
}
#endif

// True when only the file's owner may open it: mode 0600 on Linux; on Windows an access list
// that inherits nothing and lets in the current user alone (where access lists are kept).
inline bool isOwnerOnly(const QString &path)
{
#ifdef Q_OS_WIN
    return !accessListsAreKept() || hasOwnerOnlyAccessList(path);
#else
    return QFile::permissions(path) ==
           (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
#endif
}

#ifdef Q_OS_WIN
inline bool hasOwnerOnlyAccessList(const QString &path)
{
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    if (GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &acl, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    bool ownerOnly = acl != nullptr && acl->AceCount == 1 && (control & SE_DACL_PROTECTED);
    if (ownerOnly) {
        void *entry = nullptr;
        HANDLE token = nullptr;
        DWORD size = 0;
        ownerOnly = GetAce(acl, 0, &entry) &&
                    static_cast<ACE_HEADER *>(entry)->AceType == ACCESS_ALLOWED_ACE_TYPE &&
                    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
        if (ownerOnly) {
            GetTokenInformation(token, TokenUser, nullptr, 0, &size);
            std::vector<unsigned char> user(size);
            ownerOnly = GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
                        EqualSid(reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid,
                                 &static_cast<ACCESS_ALLOWED_ACE *>(entry)->SidStart);
            CloseHandle(token);
        }
    }
    LocalFree(descriptor);
    return ownerOnly;
}
#endif
