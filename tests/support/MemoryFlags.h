#pragma once

#include <QStringList>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

// The VmFlags that /proc/self/smaps gives the mapping holding `address`: "lo" locked in memory,
// "dd" left out of core dumps, "wf" zeroed in a fork child. Empty when no mapping holds it.
inline QStringList memoryFlags(const void *address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream header(line);
        if (header >> std::hex >> start >> dash >> end && dash == '-') {
            inside = start <= at && at < end;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return QString::fromStdString(line.substr(8)).split(' ', Qt::SkipEmptyParts);
    }
    return {};
}

// Whether mlock can succeed here: as root, or with a locked-memory limit of a megabyte or more.
inline bool lockingAllowed()
{
    rlimit limit{};
    return geteuid() == 0 ||
           (getrlimit(RLIMIT_MEMLOCK, &limit) == 0 && limit.rlim_cur >= 1024 * 1024);
}
