#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN
// Windows has no limit on the size of the files a process writes, so a full disk cannot be
// brought about for one test there; tests skip that case.
constexpr bool kCanFillDisk = false;
class FileSizeLimit
{
public:
    explicit FileSizeLimit(unsigned long long) {}
};
#else
#include <sys/resource.h>

constexpr bool kCanFillDisk = true;

// While alive, files this process writes cannot grow past `bytes`. A write beyond it fails
// with EFBIG, as on a full disk, only where the process ignores SIGXFSZ as the program does;
// otherwise the signal ends the process. Restores the old limit when destroyed.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
};
#endif
