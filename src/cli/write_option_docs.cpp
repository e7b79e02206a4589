// Build tool: writes what is made from velmora-cli's option table to a file: the completion
// script for one shell, or the manual page with its option list filled in.
#include "cli/ManualOptions.h"
#include "cli/ShellCompletion.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Returns the exit status, so that main can print and leave in one statement.
int usage(const char *program)
{
    (void)std::fprintf(stderr, "usage: %s bash|zsh|fish OUTPUT\n       %s man PAGE.scd OUTPUT\n",
                       program, program);
    return 2;
}

bool readAll(const char *path, std::string &text)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    // The state of file, not of contents, is the result: an empty page sets failbit on contents,
    // yet counts as read with empty text.
    return static_cast<bool>(file);
}

bool writeAll(const char *path, const std::string &text)
{
    // Binary mode keeps Windows from turning each LF into CR LF.
    std::FILE *file = std::fopen(path, "wb");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered bytes may reach the disk only at fclose(), so its failure counts as a failed write.
    if (file && std::fclose(file) != 0)
        written = false;
    return written;
}

} // namespace

int main(int argc, char *argv[])
{
    std::string text;
    const char *output = nullptr;
    // "man" with any other argument count falls through to the usage text, as it names no shell.
    if (argc == 4 && std::strcmp(argv[1], "man") == 0) {
        if (!readAll(argv[2], text)) {
            (void)std::fprintf(stderr, "%s: cannot read %s: %s\n", argv[0], argv[2],
                               std::strerror(errno));
            return 1;
        }
        try {
            // A page that cannot be filled in is reported under its own path, as the fault lies in
            // the input.
            text = velmora::cli::withManualOptions(text);
        } catch (const std::invalid_argument &error) {
            (void)std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[2], error.what());
            return 1;
        }
        output = argv[3];
    } else if (argc == 3) {
        const std::optional<velmora::cli::Shell> shell = velmora::cli::shellNamed(argv[1]);
        if (!shell)
            return usage(argv[0]);
        text = velmora::cli::completionScript(*shell);
        output = argv[2];
    } else {
        return usage(argv[0]);
    }
    // OUTPUT is opened only now that the text is complete, so a usage error or an unreadable page
    // leaves an earlier OUTPUT as it was.
    if (!writeAll(output, text)) {
        (void)std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], output,
                           std::strerror(errno));
        return 1;
    }
    return 0;
}
