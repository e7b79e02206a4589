#include "ShellCompletion.h"

#include "CliOptions.h"

#include <string>
#include <utility>
#include <vector>

namespace velmora::cli {

namespace {

struct CompletedOption
{
    const OptionEntry *entry;
    std::string description;
    std::string valueName;
};

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Finds the help line that documents the option, such as
// "  -L, --length N    characters per password, ..." and takes its value name and description
// (the first line of it).
void describeFromHelp(CompletedOption &option)
{
    const std::string longForm = "--" + std::string(option.entry->longName);
    std::string_view help = usageText();
    while (!help.empty()) {
        const std::size_t end = help.find('\n');
        const std::string_view line = help.substr(0, end);
        help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);

        // An option line starts within the first columns ("  -L, --length", "      --crlf");
        // lines indented deeper continue a description, and may name options too.
        const std::string_view body = trimmed(line);
        if (!body.starts_with('-') || line.size() - body.size() > 6)
            continue;
        // The option column ends at the first gap of two spaces.
        const std::size_t gap = body.find("  ");
        const std::string_view column = body.substr(0, gap);
        std::size_t at = column.find(longForm);
        while (at != std::string_view::npos) {
            const std::size_t after = at + longForm.size();
            const bool wholeWord = (at == 0 || column[at - 1] == ' ') &&
                                   (after == column.size() || column[after] == ' ' ||
                                    column[after] == '=' || column[after] == ',');
            if (wholeWord)
                break;
            at = column.find(longForm, after);
        }
        if (at == std::string_view::npos)
            continue;

        std::string_view rest = column.substr(at + longForm.size());
        if (!rest.empty() && (rest.front() == '=' || rest.front() == ' '))
            rest.remove_prefix(1);
        option.valueName = std::string(rest.substr(0, rest.find_first_of(" ,")));
        if (gap != std::string_view::npos) {
            option.description = std::string(trimmed(body.substr(gap)));
        } else {
            // A long option column pushes the description to the next line.
            const std::string_view next = trimmed(help.substr(0, help.find('\n')));
            if (!next.starts_with('-'))
                option.description = std::string(next);
        }
        return;
    }
}

std::vector<CompletedOption> completedOptions()
{
    std::vector<CompletedOption> options;
    for (const OptionEntry &entry : optionTable()) {
        CompletedOption option{&entry, {}, {}};
        describeFromHelp(option);
        if (!entry.takesValue)
            option.valueName.clear();
        else if (option.valueName.empty())
            option.valueName = "VALUE";
        options.push_back(std::move(option));
    }
    return options;
}

bool takesFile(const CompletedOption &option)
{
    return option.valueName == "FILE";
}

// Text inside single quotes for bash and zsh: a quote closes, is escaped and reopens.
std::string singleQuotedPosix(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string bashScript(const std::vector<CompletedOption> &options)
{
    std::string words;
    std::string valuePatterns;
    std::string filePatterns;
    for (const CompletedOption &option : options) {
        const OptionEntry &entry = *option.entry;
        std::string names = "--" + std::string(entry.longName);
        words += (words.empty() ? "" : " ") + names;
        if (entry.shortName != '\0') {
            const std::string shortName = std::string("-") + entry.shortName;
            words += ' ' + shortName;
            names = shortName + '|' + names;
        }
        if (!entry.takesValue)
            continue;
        std::string &patterns = takesFile(option) ? filePatterns : valuePatterns;
        patterns += (patterns.empty() ? "" : "|") + names;
    }

    std::string script = "# bash completion for velmora-cli, written from its option table by "
                         "the build.\n"
                         "_velmora_cli()\n"
                         "{\n"
                         "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
                         "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
                         "    # --option=value: bash splits the word at the equals sign.\n"
                         "    if [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
                         "        prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
                         "    elif [[ $cur == = ]]; then\n"
                         "        prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
                         "        cur=\n"
                         "    fi\n"
                         "    COMPREPLY=()\n"
                         "    case $prev in\n";
    if (!filePatterns.empty())
        script += "    " + filePatterns +
                  ")\n"
                  "        compopt -o filenames 2>/dev/null\n"
                  "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
                  "        return\n"
                  "        ;;\n";
    if (!valuePatterns.empty())
        script += "    " + valuePatterns +
                  ")\n"
                  "        return\n"
                  "        ;;\n";
    script += "    esac\n"
              "    if [[ $cur == -* ]]; then\n"
              "        COMPREPLY=($(compgen -W " +
              singleQuotedPosix(words) +
              " -- \"$cur\"))\n"
              "    fi\n"
              "}\n"
              "complete -F _velmora_cli velmora-cli\n";
    return script;
}

// Inside the [description] of a zsh _arguments entry, brackets and backslashes are escaped.
std::string zshDescription(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '[' || c == ']' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string zshScript(const std::vector<CompletedOption> &options)
{
    std::string script = "#compdef velmora-cli\n"
                         "# zsh completion for velmora-cli, written from its option table by "
                         "the build.\n"
                         "_arguments -s -S";
    for (const CompletedOption &option : options) {
        const OptionEntry &entry = *option.entry;
        const std::string longName = "--" + std::string(entry.longName);
        const std::string longForm = longName + (entry.takesValue ? "=" : "");
        std::string argument;
        if (entry.shortName != '\0') {
            const std::string shortName = std::string("-") + entry.shortName;
            argument = "'(" + shortName + ' ' + longName + ")'{" + shortName +
                       (entry.takesValue ? "+" : "") + ',' + longForm + '}';
        } else {
            argument = longForm;
        }
        std::string tail = '[' + zshDescription(option.description) + ']';
        if (entry.takesValue)
            tail += ':' + option.valueName + ':' + (takesFile(option) ? "_files" : " ");
        script += " \\\n    " + argument + singleQuotedPosix(tail);
    }
    return script + "\n";
}

// fish reads \' and \\ as escapes inside single quotes.
std::string fishQuoted(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

std::string fishScript(const std::vector<CompletedOption> &options)
{
    std::string script = "# fish completion for velmora-cli, written from its option table by "
                         "the build.\n"
                         "complete -c velmora-cli -f\n";
    for (const CompletedOption &option : options) {
        const OptionEntry &entry = *option.entry;
        script += "complete -c velmora-cli";
        if (entry.shortName != '\0')
            script += std::string(" -s ") + entry.shortName;
        script += " -l " + std::string(entry.longName);
        if (entry.takesValue)
            script += takesFile(option) ? " -r -F" : " -x";
        if (!option.description.empty())
            script += " -d " + fishQuoted(option.description);
        script += '\n';
    }
    return script;
}

} // namespace

std::optional<Shell> shellNamed(std::string_view name)
{
    if (name == "bash")
        return Shell::Bash;
    if (name == "zsh")
        return Shell::Zsh;
    if (name == "fish")
        return Shell::Fish;
    return std::nullopt;
}

std::string completionScript(Shell shell)
{
    const std::vector<CompletedOption> options = completedOptions();
    switch (shell) {
    case Shell::Bash:
        return bashScript(options);
    case Shell::Zsh:
        return zshScript(options);
    case Shell::Fish:
        return fishScript(options);
    }
    return {};
}

} // namespace velmora::cli
