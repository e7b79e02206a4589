#pragma once

#include <QString>
#include <QVariantMap>

namespace velmora::platform {

// Qt's own file dialogs remember the folders they visited (and their layout) in the user's
// QtProject settings when they are destroyed. This program keeps nothing between runs, and the
// folders where passwords were saved are nobody's business: made just before such a dialog is
// destroyed and destroyed after it, this puts those settings back exactly as they were.
class FileDialogMemory
{
public:
    FileDialogMemory();
    ~FileDialogMemory();
    FileDialogMemory(const FileDialogMemory &) = delete;
    FileDialogMemory &operator=(const FileDialogMemory &) = delete;

private:
    QVariantMap m_saved;
    bool m_fileExisted = false;
};

} // namespace velmora::platform
