#pragma once

#include "cli/CliOptions.h"

#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

// velmora-cli's parser run over a test's arguments, as main() hands them over.
inline velmora::cli::CliOptions parseArguments(const QStringList &arguments)
{
    std::vector<std::string> owned;
    for (const QString &argument : arguments)
        owned.push_back(argument.toStdString());
    return velmora::cli::CliOptions::parse(
        std::vector<std::string_view>(owned.begin(), owned.end()));
}
