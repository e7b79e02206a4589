#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora::files {

// Why a file may not be replaced, whatever the user's rights to it.
enum class Refusal {
    None,
    // A link the kernel itself would not follow under fs.protected_symlinks, as the file's name
    // or as one of its folders: in a folder that everyone may write to and that has the sticky
    // bit, owned neither by us nor by the folder's owner. Another user may have planted it to
    // catch what we write.
    PlantedLink,
    // An existing file of another user: replacing it hands them a file where they expect theirs.
    OtherOwner,
    // A pipe, a device or a socket: renamed over, it would become an ordinary file holding the
    // passwords.
    NotRegularFile,
    // Windows: the name is a link or a junction; the file it leads to is saved to by its own
    // name.
    Link,
};

// The refusal in words, for a message that already names the file.
std::string_view refusalText(Refusal refusal);

// The system's words for an error code: strerror's for errno values, FormatMessage's (UTF-8)
// for Windows' GetLastError values.
std::string systemErrorText(unsigned long code);

// A file could not be made or replaced. what() says what failed and why, in the system's
// words ("cannot replace the file: Permission denied"), or gives the refusal alone.
class OutputFileError : public std::runtime_error
{
public:
    // Before any byte was written (the window says "Cannot create file"), or after.
    enum class Stage { Create, Write };

    OutputFileError(Stage stage, Refusal refusal);
    // `context` may be empty: the reason then stands alone ("Is a directory").
    OutputFileError(Stage stage, const std::string &context, unsigned long code);

    Stage stage() const { return m_stage; }
    Refusal refusal() const { return m_refusal; }
    // The system's words, or the refusal's.
    const std::string &reason() const { return m_reason; }

private:
    Stage m_stage;
    Refusal m_refusal = Refusal::None;
    std::string m_reason;
};

// The one save of both programs: replaces the file at `path` (UTF-8 on Windows) all or
// nothing, with no moment at which another user can read what it holds.
//
// The bytes go through fd() or write() into a file that has no name yet where the system
// allows (Linux O_TMPFILE; Windows, a file marked for deletion on close), so that a run killed
// while writing leaves nothing behind; commit() names it. It is owner-only from its first
// instant. Where the system cannot make a file without a name (network file systems), it is
// made under an exclusive temporary name beside the target, still owner-only, and a run killed
// while writing leaves that file behind. When the OutputFile goes without commit(), the earlier
// file stays as it was and nothing is left.
//
// Refused: a link another user planted in a shared sticky folder, anywhere in the path; a file
// of another user; anything but a regular file; a file marked read-only (for root too).
// Linux: a replaced file keeps its mode when it is the user's own with a single name; one with
// several names (hard links) is replaced owner-only, since another user may have made the
// other name. Windows: a replaced file is owner-only too.
class OutputFile
{
public:
    // Throws OutputFileError (Stage::Create) when the target is refused or the file cannot be
    // made.
    explicit OutputFile(const std::string &path);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // The C runtime descriptor to write the bytes to.
    int fd() const;
    // Writes all of `bytes`; throws OutputFileError (Stage::Write).
    void write(std::string_view bytes);
    // Syncs the bytes to disk and puts the file in the target's place; throws OutputFileError
    // (Stage::Write), and the earlier file is then as it was.
    void commit();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace velmora::files
