#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::cli {

enum class Shell { Bash, Zsh, Fish };

// The shell's name as given on the command line of the generator ("bash", "zsh", "fish").
std::optional<Shell> shellNamed(std::string_view name);

// A completion script for velmora-cli in the given shell, written from the option table: an
// option added there reaches every shell without another edit. Values complete as the table
// says: file names, a fixed set of words, or nothing.
std::string completionScript(Shell shell);

} // namespace velmora::cli
