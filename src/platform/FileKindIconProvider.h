#pragma once

#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QMutex>
#include <QString>

class QMimeType;

namespace velmora::platform {

// Icons and type names for the save dialog's list, decided from a file's name and kind alone.
// Qt's own provider reads the start of every file it lists to guess its type, and some files
// never answer a read (a kernel log under /proc, a file on a hung network share): the dialog,
// and the passwords on screen with it, would freeze. This one never opens a file.
class FileKindIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;

private:
    QIcon themedIcon(const QMimeType &type) const;

    // The dialog's model asks for every file it lists, from its own thread and the window's,
    // and lists a watched folder again on every change in it, also while the dialog is hidden.
    // A theme lookup walks the theme's folders, the more so for an icon the theme lacks: the
    // answer is kept per file type, for as long as the theme stays the same. The time a file
    // with and without it: benchmarks/run.sh, section icons.
    mutable QMutex mutex_;
    mutable QString theme_;
    mutable QHash<QString, QIcon> themed_;
};

} // namespace velmora::platform
