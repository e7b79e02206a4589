#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora::files {

// Why a file may not be replaced, whatever the user's rights to it.
enum class Refusal {
    None,
    // A link, as the file's name or as one of its folders, that another user could have put
    // there to catch what we write: one that is neither ours nor root's, in a folder that
    // someone besides its owner may write to (a shared folder such as /tmp, a group's folder),
    // or made by someone other than the folder's owner.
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
// instant, on file systems that keep permissions (ownerOnly()).
//
// What a killed run leaves: where the system cannot make a file without a name (a FUSE or
// network file system), the file is made under an exclusive temporary name beside the target
// (".velmora-" and 16 hex digits), owner-only, and a run killed while writing leaves it behind;
// so does a run killed between the two steps of replacing an existing file on Linux (a file
// without a name cannot be renamed over another), and on Windows a run killed between the
// file's last write and its rename. Such a file is always owner-only, and the next save into
// that folder removes it when it is the user's own, older than that run and held by no live
// run. When the OutputFile goes without commit(), the earlier file stays as it was and nothing
// is left.
//
// Refused: a link that another user could have put in a folder of the path or as the file's
// name (Refusal::PlantedLink; Linux); a link or junction as the file's name (Windows); a file
// of another user; anything but a regular file; a file marked read-only (for root too).
// Linux: a replaced file keeps its mode when it is the user's own with a single name, applied
// only once it has its final name; its group's and others' rights are kept only if it keeps the
// old file's group too. One with several names (hard links) is replaced owner-only, since
// another user may have made the other name. Windows: a replaced file is owner-only too.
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
    // False where the file system keeps no permissions or access list (FAT, exFAT): there the
    // file is as readable as the file system makes every file, owner-only or not.
    bool ownerOnly() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace velmora::files
