// The window's save on its own, for tests that run it as another user and under strace:
// save_probe FILE TEXT saves TEXT to FILE as the window does, prints the window's report of a
// failure and exits 1, or exits 0.
#include "platform/TextFileWriter.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: save_probe FILE TEXT\n", stderr);
        return 2;
    }
    const QString failure = velmora::platform::writeTextFile(QFile::decodeName(argv[1]), argv[2]);
    if (failure.isEmpty())
        return 0;
    std::fprintf(stderr, "%s\n", failure.toLocal8Bit().constData());
    return 1;
}
