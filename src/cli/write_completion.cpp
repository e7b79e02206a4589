// Build tool: writes velmora-cli's completion script for one shell to a file.
#include "cli/ShellCompletion.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

int main(int argc, char *argv[])
{
    // A wrong argument count and an unknown shell name both end as nullopt, so argv[2] is used
    // only when it exists.
    const std::optional<velmora::cli::Shell> shell =
        argc == 3 ? velmora::cli::shellNamed(argv[1]) : std::nullopt;
    if (!shell) {
        std::fprintf(stderr, "usage: %s bash|zsh|fish OUTPUT\n", argv[0]);
        return 2;
    }
    const std::string script = velmora::cli::completionScript(*shell);
    std::FILE *file = std::fopen(argv[2], "wb");
    bool written = file && std::fwrite(script.data(), 1, script.size(), file) == script.size();
    // fclose() writes out what is still buffered, so a full disk may show only here. It runs after
    // a short write too, to release the file.
    if (file && std::fclose(file) != 0)
        written = false;
    if (!written) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[2], std::strerror(errno));
        return 1;
    }
    return 0;
}
