#pragma once

#include <stdexcept>
#include <string>

namespace velmora::files {

// A file could not be made or replaced; what() says why, in the system's words.
class OutputFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Replaces the file at `path` all or nothing, as the window's save does, without Qt: bytes go
// to a temporary file beside the target (owner-only from its creation) through fd(), and
// commit() puts it in the target's place. Until then, and if commit() is never reached, the
// earlier file stays as it was and the temporary file goes. The save's rules hold: no link that
// another user planted, no file of another user, nothing but a regular file replaced; a new
// file is its owner's alone, a replaced file keeps its mode.
class OutputFile
{
public:
    // Throws OutputFileError when the target is refused or the temporary file cannot be made.
    explicit OutputFile(const std::string &path);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    int fd() const { return m_fd; }
    // Syncs the bytes to disk and renames the file into place; throws OutputFileError.
    void commit();

private:
    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
    bool m_replacing = false;
    unsigned m_mode = 0;
};

} // namespace velmora::files
