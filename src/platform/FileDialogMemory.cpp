/*
 * Takes a copy of the "FileDialog" settings group on construction and writes it back on
 * destruction. Whatever a dialog stored between the two is lost, and so is a settings file that
 * did not exist before and ends up empty.
 */
#include "FileDialogMemory.h"

#include <QFile>
#include <QSettings>

namespace velmora::platform {

namespace {

constexpr auto kGroup = "FileDialog";

} // namespace

FileDialogMemory::FileDialogMemory()
{
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    m_fileExisted = QFile::exists(settings.fileName());
    settings.beginGroup(QLatin1String(kGroup));
    for (const QString &key : settings.allKeys())
        m_saved.insert(key, settings.value(key));
}

FileDialogMemory::~FileDialogMemory()
{
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    // Removing the whole group first also drops keys that were added after the copy was taken;
    // writing the old values alone would leave those behind.
    settings.remove(QLatin1String(kGroup));
    settings.beginGroup(QLatin1String(kGroup));
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
        settings.setValue(it.key(), it.value());
    // Leaving the group makes allKeys() below cover the whole file, so settings outside the group
    // keep it from being deleted.
    settings.endGroup();
    settings.sync();
    if (!m_fileExisted && settings.allKeys().isEmpty())
        QFile::remove(settings.fileName());
}

} // namespace velmora::platform
