#include "OutputFile.h"

#include <windows.h>
#include <winternl.h>

#include <aclapi.h>
#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <random>
#include <string>
#include <vector>

// Windows has no shared sticky folders and no rule for links in them, so the folder of the file
// is reached as Windows reaches it, junctions and links included, and opened once. Everything
// after that goes through that folder's handle: the look at the existing file, the new file and
// its rename, so that a junction or a file swapped in meanwhile changes nothing. What keeps
// another user out is the file's own access list: owner-only and protected from the folder's,
// set by the call that creates the file and never widened, whether the file is new or replaces
// another, so that a file saved through another user's junction is still unreadable to them. The
// file's own name may not be a link or a junction: the save would replace the link, not the file
// it leads to. FAT and exFAT keep no access list at all: there every user may read every file.

namespace velmora::files {

namespace {

using Stage = OutputFileError::Stage;

[[noreturn]] void fail(Stage stage, const std::string &context, DWORD error)
{
    throw OutputFileError(stage, context, error);
}

std::wstring wide(const std::string &text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0)
        fail(Stage::Create, {}, GetLastError());
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                        result.data(), size);
    return result;
}

std::string narrow(const wchar_t *text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
    return result;
}

// The full path, in the form that lifts the limit of 260 characters.
std::wstring fullPath(const std::wstring &path)
{
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        fail(Stage::Create, {}, GetLastError());
    std::wstring full(size, L'\0');
    size = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (size == 0 || size >= full.size())
        fail(Stage::Create, {}, size == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE);
    full.resize(size);
    if (full.rfind(L"\\\\?\\", 0) == 0 || full.rfind(L"\\\\.\\", 0) == 0)
        return full;
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

struct HandleCloser
{
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};

// An access list that lets in the user this process runs as, and no one else: nothing is
// inherited from the folder, and the user owns the file.
class OwnerOnly
{
public:
    OwnerOnly()
    {
        HANDLE raw = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw))
            fail(Stage::Create, "cannot read the user's identity", GetLastError());
        const std::unique_ptr<void, HandleCloser> token(raw);
        DWORD size = 0;
        GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
        m_user.resize(size);
        if (size == 0 || !GetTokenInformation(token.get(), TokenUser, m_user.data(), size, &size))
            fail(Stage::Create, "cannot read the user's identity", GetLastError());
        const PSID user = reinterpret_cast<TOKEN_USER *>(m_user.data())->User.Sid;
        const DWORD listSize =
            sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(user);
        m_list.resize((listSize + sizeof(DWORD) - 1) / sizeof(DWORD));
        auto *list = reinterpret_cast<ACL *>(m_list.data());
        if (!InitializeAcl(list, listSize, ACL_REVISION) ||
            !AddAccessAllowedAce(list, ACL_REVISION, FILE_ALL_ACCESS, user) ||
            !InitializeSecurityDescriptor(&m_descriptor, SECURITY_DESCRIPTOR_REVISION) ||
            !SetSecurityDescriptorOwner(&m_descriptor, user, FALSE) ||
            !SetSecurityDescriptorDacl(&m_descriptor, TRUE, list, FALSE) ||
            !SetSecurityDescriptorControl(&m_descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
            fail(Stage::Create, "cannot make an owner-only access list", GetLastError());
        m_attributes.nLength = sizeof m_attributes;
        m_attributes.lpSecurityDescriptor = &m_descriptor;
        m_attributes.bInheritHandle = FALSE;
    }
    OwnerOnly(const OwnerOnly &) = delete;
    OwnerOnly &operator=(const OwnerOnly &) = delete;

    SECURITY_ATTRIBUTES *attributes() { return &m_attributes; }

private:
    std::vector<unsigned char> m_user;
    std::vector<DWORD> m_list;
    SECURITY_DESCRIPTOR m_descriptor{};
    SECURITY_ATTRIBUTES m_attributes{};
};

bool deleteOnClose(HANDLE file, bool deleted)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleted ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

// Opens `name` in the folder of the handle `folder`, never by a path from the root: NtCreateFile
// is the one call that takes a folder's handle. Returns INVALID_HANDLE_VALUE with the Win32 error
// in `error`.
HANDLE openIn(HANDLE folder, const std::wstring &name, ACCESS_MASK access, ULONG share,
              ULONG disposition, ULONG options, PSECURITY_DESCRIPTOR security, DWORD &error)
{
    UNICODE_STRING unicode{};
    unicode.Buffer = const_cast<wchar_t *>(name.c_str());
    unicode.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    unicode.MaximumLength = unicode.Length;
    OBJECT_ATTRIBUTES attributes{};
    InitializeObjectAttributes(&attributes, &unicode, OBJ_CASE_INSENSITIVE, folder, security);
    IO_STATUS_BLOCK status{};
    HANDLE handle = nullptr;
    const NTSTATUS result = NtCreateFile(&handle, access | SYNCHRONIZE, &attributes, &status,
                                         nullptr, FILE_ATTRIBUTE_NORMAL, share, disposition,
                                         options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    if (result < 0) {
        error = RtlNtStatusToDosError(result);
        return INVALID_HANDLE_VALUE;
    }
    error = ERROR_SUCCESS;
    return handle;
}

// Whether the user this process runs as owns the file: its owner is the user, or the owner
// this user's new files get (an administrator's may be the Administrators group).
bool ownedByUs(HANDLE file)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR security = nullptr;
    const DWORD read = GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                                       nullptr, nullptr, nullptr, &security);
    if (read != ERROR_SUCCESS)
        fail(Stage::Create, "cannot read the file's owner", read);
    const std::unique_ptr<void, decltype(&LocalFree)> freed(security, &LocalFree);
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw))
        fail(Stage::Create, "cannot read the user's identity", GetLastError());
    const std::unique_ptr<void, HandleCloser> token(raw);
    for (const TOKEN_INFORMATION_CLASS kind : {TokenUser, TokenOwner}) {
        DWORD size = 0;
        GetTokenInformation(token.get(), kind, nullptr, 0, &size);
        std::vector<unsigned char> buffer(size);
        if (size == 0 || !GetTokenInformation(token.get(), kind, buffer.data(), size, &size))
            fail(Stage::Create, "cannot read the user's identity", GetLastError());
        // TOKEN_USER and TOKEN_OWNER both start with the SID's pointer.
        const PSID sid = kind == TokenUser ? reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid
                                           : reinterpret_cast<TOKEN_OWNER *>(buffer.data())->Owner;
        if (EqualSid(owner, sid))
            return true;
    }
    return false;
}

} // namespace

std::string systemErrorText(unsigned long code)
{
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::string text = narrow(buffer, static_cast<int>(length));
    LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (text.empty())
        text = "Error " + std::to_string(code);
    return text;
}

struct OutputFile::State
{
    HANDLE folder = INVALID_HANDLE_VALUE;
    // The file's name in the folder, and the file's own while it is written.
    std::wstring name;
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    int fd = -1;
    bool deletedOnClose = false;
    bool ownerOnly = true;

    ~State()
    {
        if (fd >= 0)
            _close(fd);
        else if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        if (folder != INVALID_HANDLE_VALUE)
            CloseHandle(folder);
    }

    void openFolder(const std::wstring &target)
    {
        const auto slash = target.find_last_of(L'\\');
        name = target.substr(slash + 1);
        if (name.empty())
            fail(Stage::Create, {}, ERROR_ACCESS_DENIED);
        // With its backslash: "\\?\C:" alone would be the volume, not its root folder.
        folder = CreateFileW(target.substr(0, slash + 1).c_str(), FILE_TRAVERSE | SYNCHRONIZE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (folder == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            // A folder that is not there, in Windows' own words for a file's path.
            fail(Stage::Create, {}, error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error);
        }
    }

    void judgeTarget()
    {
        // Opened for its attributes and owner alone, which no other handle's sharing can refuse,
        // and not through a link or junction at its name.
        DWORD error = ERROR_SUCCESS;
        const HANDLE raw = openIn(folder, name, FILE_READ_ATTRIBUTES | READ_CONTROL,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                                  FILE_OPEN_REPARSE_POINT, nullptr, error);
        if (raw == INVALID_HANDLE_VALUE) {
            if (error == ERROR_FILE_NOT_FOUND)
                return;
            fail(Stage::Create, {}, error);
        }
        const std::unique_ptr<void, HandleCloser> existing(raw);
        BY_HANDLE_FILE_INFORMATION information{};
        if (!GetFileInformationByHandle(existing.get(), &information))
            fail(Stage::Create, {}, GetLastError());
        if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            throw OutputFileError(Stage::Create, Refusal::Link);
        // What Windows answers when a folder is opened as a file.
        if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            fail(Stage::Create, {}, ERROR_ACCESS_DENIED);
        if (GetFileType(existing.get()) != FILE_TYPE_DISK)
            throw OutputFileError(Stage::Create, Refusal::NotRegularFile);
        // A file marked read-only is not ours to replace: the user said so when marking it.
        if (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
            fail(Stage::Create, "cannot replace the file", ERROR_ACCESS_DENIED);
        if (!ownedByUs(existing.get()))
            throw OutputFileError(Stage::Create, Refusal::OtherOwner);
    }

    void create(const std::string &path)
    {
        OwnerOnly ownerOnlyList;
        std::random_device seed;
        DWORD error = ERROR_SUCCESS;
        for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
            wchar_t candidate[40];
            swprintf(candidate, 40, L".velmora-%08x%08x.tmp", seed(), seed());
            // Owner-only and shared with no one from this first call: no other handle to it can
            // ever be opened.
            file = openIn(folder, candidate, GENERIC_WRITE | DELETE, 0, FILE_CREATE,
                          FILE_NON_DIRECTORY_FILE, ownerOnlyList.attributes()->lpSecurityDescriptor,
                          error);
            if (file != INVALID_HANDLE_VALUE)
                temporary = candidate;
            else if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                fail(Stage::Create, "cannot create a file in " + folderOf(path), error);
        }
        if (file == INVALID_HANDLE_VALUE)
            fail(Stage::Create, "cannot create a file in " + folderOf(path), ERROR_FILE_EXISTS);
        // Until commit() the file goes with its handle, so that a run killed while writing
        // leaves nothing behind.
        deletedOnClose = deleteOnClose(file, true);
        if (!deletedOnClose)
            fail(Stage::Create, "cannot create a file in " + folderOf(path), GetLastError());
        DWORD flags = 0;
        ownerOnly =
            GetVolumeInformationByHandleW(file, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
            (flags & FILE_PERSISTENT_ACLS) != 0;
        fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_WRONLY | _O_BINARY);
        if (fd < 0)
            fail(Stage::Create, "cannot create a file in " + folderOf(path),
                 ERROR_TOO_MANY_OPEN_FILES);
    }

    // Gives the file its final name in the folder, through its own handle and the folder's: no
    // path is looked up. NtSetInformationFile rather than SetFileInformationByHandle, which is
    // the same call on Windows but under Wine makes a full path of the name first.
    void rename()
    {
        const std::size_t bytes = name.size() * sizeof(wchar_t);
        std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFORMATION) + bytes);
        auto *rename = reinterpret_cast<FILE_RENAME_INFORMATION *>(buffer.data());
        rename->ReplaceIfExists = TRUE;
        rename->RootDirectory = folder;
        rename->FileNameLength = static_cast<ULONG>(bytes);
        std::copy(name.begin(), name.end(), rename->FileName);
        IO_STATUS_BLOCK status{};
        const NTSTATUS result =
            NtSetInformationFile(file, &status, rename, static_cast<ULONG>(buffer.size()),
                                 static_cast<FILE_INFORMATION_CLASS>(FileRenameInformation));
        if (result < 0)
            fail(Stage::Write, "cannot replace the file", RtlNtStatusToDosError(result));
    }
};

OutputFile::OutputFile(const std::string &path) : m_state(std::make_unique<State>())
{
    const std::wstring target = fullPath(wide(path));
    // A device's name (CON, NUL, a pipe): no file to save in.
    if (target.rfind(L"\\\\.\\", 0) == 0)
        throw OutputFileError(Stage::Create, Refusal::NotRegularFile);
    m_state->openFolder(target);
    m_state->judgeTarget();
    m_state->create(path);
}

OutputFile::~OutputFile() = default;

int OutputFile::fd() const
{
    return m_state->fd;
}

bool OutputFile::ownerOnly() const
{
    return m_state->ownerOnly;
}

void OutputFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(bytes.size() < (1u << 30) ? bytes.size() : 1u << 30);
        DWORD written = 0;
        if (!WriteFile(m_state->file, bytes.data(), chunk, &written, nullptr))
            fail(Stage::Write, "cannot write", GetLastError());
        if (written == 0)
            fail(Stage::Write, "cannot write", ERROR_DISK_FULL);
        bytes.remove_prefix(written);
    }
}

void OutputFile::commit()
{
    State &state = *m_state;
    if (!FlushFileBuffers(state.file))
        fail(Stage::Write, "cannot write", GetLastError());
    // Only a run killed between these two calls leaves the file behind, under its temporary
    // name and owner-only. The file keeps its own access list where it lands: a replaced file is
    // owner-only too.
    if (!deleteOnClose(state.file, false))
        fail(Stage::Write, "cannot write", GetLastError());
    state.deletedOnClose = false;
    try {
        state.rename();
    } catch (const OutputFileError &) {
        (void)deleteOnClose(state.file, true);
        throw;
    }
    state.temporary.clear();
    const int closed = _close(state.fd);
    state.fd = -1;
    state.file = INVALID_HANDLE_VALUE;
    if (closed != 0)
        fail(Stage::Write, "cannot write", GetLastError());
}

} // namespace velmora::files
