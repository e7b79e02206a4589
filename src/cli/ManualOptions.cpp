/*
 * Writes the manual's options from optionTable(), the rows that the parser and --help also use.
 * withManualOptions() finds the marker line in a page and puts the text of manualOptions() in its
 * place. That text has a heading where a row carries one, then a names line and a tab-indented
 * description for each row.
 */
#include "ManualOptions.h"

#include "Backslashed.h"
#include "OptionTable.h"

#include <stdexcept>

namespace velmora::cli {

namespace {

constexpr std::string_view kMarker = "%OPTIONS%\n";

// scdoc reads * and _ as emphasis and \ as an escape.
std::string escaped(std::string_view text)
{
    return backslashed(text, "*_\\");
}

std::string names(const OptionDefinition &option)
{
    std::string line;
    if (option.shortName != '\0')
        line += std::string("*-") + option.shortName + "*, ";
    line += "*--" + escaped(option.longName) + "*";
    // The value name is underlined: --words comes out as *--words*[=_N_].
    const std::string value = "_" + escaped(option.valueName) + "_";
    if (option.value == OptionDefinition::Value::Required)
        line += "=" + value;
    else if (option.value == OptionDefinition::Value::Optional)
        line += "[=" + value + "]";
    return line;
}

} // namespace

std::string manualOptions()
{
    std::string text;
    for (const OptionDefinition &option : optionTable()) {
        if (option.heading) {
            std::string_view heading = *option.heading;
            if (heading.ends_with(':'))
                heading.remove_suffix(1);
            text += "## " + escaped(heading) + "\n\n";
        }
        text += names(option) + "\n\t" + escaped(option.helpText(" ")) + "\n\n";
    }
    return text;
}

std::string withManualOptions(std::string_view page)
{
    const std::size_t at = page.find(kMarker);
    // The marker must start its line, at offset 0 or after a newline; kMarker's own newline makes
    // it end the line too.
    if (at == std::string_view::npos || (at > 0 && page[at - 1] != '\n'))
        throw std::invalid_argument("the page has no line " + std::string(kMarker));
    return std::string(page.substr(0, at)) + manualOptions() +
           std::string(page.substr(at + kMarker.size()));
}

} // namespace velmora::cli
