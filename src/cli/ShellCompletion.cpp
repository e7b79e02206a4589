/*
 * Turns the option table into completion scripts for bash, zsh and fish. completionScript() picks
 * one of three builders, and each walks optionTable() once, appending shell code to a string that
 * it returns. An option's value kind and completion kind decide what is offered after it: file
 * names, a fixed list of words or nothing. Help texts and word lists pass through the quoting of
 * the target shell, since a stray quote in them would otherwise end the string in the generated
 * code.
 */
#include "ShellCompletion.h"

#include "Backslashed.h"
#include "OptionTable.h"

#include <string>
#include <utility>
#include <vector>

namespace velmora::cli {

namespace {

using Value = OptionDefinition::Value;
using Completion = OptionDefinition::Completion;

// The description shells show beside an option: its help on one line.
std::string description(const OptionDefinition &option)
{
    return option.helpText(" ");
}

// Joins the choices with single spaces, the form that compgen -W, a zsh (...) action and fish's -a
// all split again. A choice containing a space would therefore be offered as two words.
std::string choiceWords(const OptionDefinition &option)
{
    std::string words;
    for (std::string_view choice : option.choices())
        words += (words.empty() ? "" : " ") + std::string(choice);
    return words;
}

// Text inside single quotes for bash and zsh: a quote closes, is escaped and reopens.
std::string singleQuotedPosix(std::string_view text)
{
    // For example, it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string bashScript()
{
    // One pass fills the word list and the arms of the case statement, which are put together only
    // after the loop.
    std::string words;
    std::string valuePatterns;
    std::string filePatterns;
    std::string choiceCases;
    for (const OptionDefinition &option : optionTable()) {
        std::string names = "--" + std::string(option.longName);
        if (!words.empty())
            words += ' ';
        words += names;
        if (option.shortName != '\0') {
            const std::string shortName = std::string("-") + option.shortName;
            words += ' ' + shortName;
            // Builds a case pattern from the back: with short name n and long name count, --count
            // becomes |--count and then -n|--count.
            names.insert(0, 1, '|');
            names.insert(0, shortName);
        }
        // An optional value is attached (--words=6), so the next word is never it.
        if (option.value != Value::Required)
            continue;
        // Options completing files share one arm and those with free values another, so their
        // patterns are joined with |. Each choice option needs an arm of its own because its word
        // list differs.
        if (option.completion == Completion::Files)
            filePatterns += (filePatterns.empty() ? "" : "|") + names;
        else if (option.completion == Completion::Choices)
            choiceCases += "    " + names +
                           ")\n"
                           "        COMPREPLY=($(compgen -W " +
                           singleQuotedPosix(choiceWords(option)) +
                           " -- \"$cur\"))\n"
                           "        return\n"
                           "        ;;\n";
        else
            valuePatterns += (valuePatterns.empty() ? "" : "|") + names;
    }

    // In --count=5 bash sees three words, so with the cursor on 5 prev is the equals sign and the
    // option stands two words back. With the cursor right after the sign, cur is the sign itself
    // and is emptied, so that it does not filter out every candidate.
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
    // Without this test an empty pattern would leave a bare parenthesis, a syntax error that
    // breaks the whole script. The error output of compopt is dropped so that a bash lacking it
    // still completes names.
    if (!filePatterns.empty())
        script += "    " + filePatterns +
                  ")\n"
                  "        compopt -o filenames 2>/dev/null\n"
                  "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
                  "        return\n"
                  "        ;;\n";
    script += choiceCases;
    // This arm returns with COMPREPLY empty, so a value starting with a dash is not completed as
    // an option name.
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
    return backslashed(text, "[]\\");
}

// The part of a zsh _arguments entry after the description: how the value completes.
std::string zshValue(const OptionDefinition &option)
{
    // With no colon part, _arguments treats the option as a plain flag.
    if (option.value == Value::None)
        return {};
    // To _arguments, an action of one space means that a value is expected but nothing can be
    // offered for it.
    std::string action = " ";
    if (option.completion == Completion::Files)
        action = "_files";
    else if (option.completion == Completion::Choices)
        action = "(" + choiceWords(option) + ")";
    // A doubled colon marks the value as optional. A required value N with choices a and b gives
    // :N:(a b).
    const char *colons = option.value == Value::Optional ? "::" : ":";
    return colons + std::string(option.valueName) + ':' + action;
}

std::string zshScript()
{
    // -s lets single-letter options be stacked behind one dash, and -S stops completing options
    // after a bare --.
    std::string script = "#compdef velmora-cli\n"
                         "# zsh completion for velmora-cli, written from its option table by "
                         "the build.\n"
                         "_arguments -s -S";
    for (const OptionDefinition &option : optionTable()) {
        const std::string longName = "--" + std::string(option.longName);
        // "=": the value attached or apart; "=-": attached only, as an optional value is.
        const char *joining = option.value == Value::Required   ? "="
                              : option.value == Value::Optional ? "=-"
                                                                : "";
        const std::string longForm = longName + joining;
        std::string argument;
        if (option.shortName != '\0') {
            const std::string shortName = std::string("-") + option.shortName;
            // Gives '(-n --count)'{-n+,--count=} for a required value. The braces stay outside the
            // quotes so that zsh expands them into one entry per spelling, and the list in
            // parentheses stops offering either spelling once one is on the line.
            argument.append("'(").append(shortName).append(" ").append(longName).append(")'{");
            argument.append(shortName).append(option.value == Value::Required ? "+" : "");
            argument.append(",").append(longForm).append("}");
        } else {
            argument = longForm;
        }
        const std::string tail = '[' + zshDescription(description(option)) + ']' + zshValue(option);
        // Each entry goes on its own continued line, and the quoted tail joins directly onto the
        // argument to form one shell word.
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

std::string fishScript()
{
    // The -f here turns file names off for the whole command; options that take a file turn them
    // on again with -F.
    std::string script = "# fish completion for velmora-cli, written from its option table by "
                         "the build.\n"
                         "complete -c velmora-cli -f\n";
    for (const OptionDefinition &option : optionTable()) {
        script += "complete -c velmora-cli";
        if (option.shortName != '\0')
            script += std::string(" -s ") + option.shortName;
        script += " -l " + std::string(option.longName);
        // -r makes the next word the option's value, and -x does the same while keeping file names
        // out. An optional value gets neither, because the next word is never its value.
        if (option.value == Value::Required) {
            if (option.completion == Completion::Files)
                script += " -r -F";
            else if (option.completion == Completion::Choices)
                script += " -x -a " + fishQuoted(choiceWords(option));
            else
                script += " -x";
        }
        script += " -d " + fishQuoted(description(option));
        script += '\n';
    }
    return script;
}

} // namespace

// The match is exact and case-sensitive, so "Bash" gives nullopt, which both build tools answer
// with their usage text.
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
    switch (shell) {
    case Shell::Bash:
        return bashScript();
    case Shell::Zsh:
        return zshScript();
    case Shell::Fish:
        return fishScript();
    }
    // Reached only by a value outside the enumeration. Without a default label, compilers can warn
    // when a new Shell has no case.
    return {};
}

} // namespace velmora::cli
