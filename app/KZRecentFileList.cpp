/*
 * Keeps recent file paths in order, newest first, and moves them to and from the settings. The
 * list's position doubles as menu command offset and, plus one, as the number in the settings key.
 */
#include "app/KZRecentFileList.h"

#include <QSettings>

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString EntryKey(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

KZRecentFileList::KZRecentFileList(int size) : m_size(size) {}

void KZRecentFileList::ReadList(QSettings &settings)
{
    m_files.clear();
    settings.beginGroup(kSection);
    for (int i = 0; i < m_size; ++i) {
        const QString path = settings.value(EntryKey(i)).toString();
        // Skipped entries leave no gap: File1, an empty File2 and File3 become positions 0 and 1.
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
    settings.endGroup();
}

void KZRecentFileList::WriteList(QSettings &settings) const
{
    settings.beginGroup(kSection);
    settings.remove(QString()); // entries that fell off
    for (int i = 0; i < m_files.size(); ++i)
        settings.setValue(EntryKey(i), m_files.at(i));
    settings.endGroup();
}

void KZRecentFileList::Add(const QString &path)
{
    if (path.isEmpty())
        return;
    // Removing first keeps a reopened file from appearing twice or pushing another one off.
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > m_size)
        m_files.removeLast();
}

void KZRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}

int KZRecentFileList::IndexOfCommand(int id) const
{
    // Command 57618 gives index 2, the third file.
    const int index = id - kFirstCommand;
    return index >= 0 && index < m_files.size() ? index : -1;
}

QString KZRecentFileList::FileOfCommand(int id) const
{
    const int index = IndexOfCommand(id);
    return index < 0 ? QString() : m_files.at(index);
}
