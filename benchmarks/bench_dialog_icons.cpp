// The save dialog's icons for one listing of a folder: the theme looked up for every file, as a
// provider without memory does (Qt's QIcon::fromTheme remembers only the icons it found), against
// FileKindIconProvider. Needs a platform with an icon theme (xcb or wayland): the offscreen
// platform has none, and every lookup ends at once.
//
// usage: bench_dialog_icons [folder]   (default /usr/bin)

#include "platform/FileKindIconProvider.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

#include <cstdio>

namespace {

QIcon lookedUpEveryTime(const QFileInfo &info)
{
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    QIcon themed = QIcon::fromTheme(type.iconName());
    if (themed.isNull())
        themed = QIcon::fromTheme(type.genericIconName());
    return themed;
}

template <typename Lookup> double millisecondsPerFile(const QFileInfoList &files, Lookup lookup)
{
    QElapsedTimer timer;
    timer.start();
    for (const QFileInfo &file : files)
        (void)lookup(file);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6 / static_cast<double>(files.size());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/usr/bin");
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    if (files.isEmpty()) {
        std::fprintf(stderr, "bench_dialog_icons: no files in %s\n", qPrintable(folder));
        return 1;
    }
    velmora::platform::FileKindIconProvider provider;
    const double every = millisecondsPerFile(files, lookedUpEveryTime);
    const double kept =
        millisecondsPerFile(files, [&](const QFileInfo &file) { return provider.icon(file); });
    std::printf("%lld files in %s, icon theme \"%s\", platform %s\n",
                static_cast<long long>(files.size()), qPrintable(folder),
                qPrintable(QIcon::themeName()), qPrintable(QGuiApplication::platformName()));
    std::printf("theme looked up for every file: %.3f ms a file\n", every);
    std::printf("FileKindIconProvider:           %.3f ms a file: %.1fx faster\n", kept,
                every / kept);
    return 0;
}
