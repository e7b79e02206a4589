#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::cli {

enum class Shell { Bash, Zsh, Fish };

// The shell's name as given on the command line of the generator ("bash", "zsh", "fish").
std::optional<Shell> shellNamed(std::string_view name);

// A completion script for velmora-cli in the given shell. The options come from the option
// table, their descriptions and value names from the help text, so an option added to the
// table reaches every shell without another edit. An option whose value is a FILE completes
// file names; other values complete nothing.
std::string completionScript(Shell shell);

} // namespace velmora::cli
