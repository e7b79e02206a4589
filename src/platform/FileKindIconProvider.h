#pragma once

#include <QFileIconProvider>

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
};

} // namespace velmora::platform
