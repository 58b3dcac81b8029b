#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The recent-file list of the File menu: the most recently opened or saved drawing first, each
// file once. It lives in the application's settings under "Recent File List" as "File1",
// "File2" ..., and is written back on every change, so a crash loses nothing.
class KZRecentFileList
{
public:
    static constexpr int kDefaultSize = 10;
    // The commands of the menu's entries: the first file is 57616, the tenth 57625.
    static constexpr int kFirstCommand = 57616;

    explicit KZRecentFileList(int size = kDefaultSize);

    // Entries beyond the size and empty ones are dropped.
    void ReadList(QSettings &settings);
    void WriteList(QSettings &settings) const;

    // Moves the file to the front, or puts it there; the last one falls off a full list.
    void Add(const QString &path);
    // Out-of-range indices are ignored.
    void Remove(int index);

    int GetSize() const { return m_size; }
    const QStringList &Files() const { return m_files; }
    // The file of a menu command; empty when the command names no entry.
    QString FileOfCommand(int id) const;
    // The entry of a menu command, or -1.
    int IndexOfCommand(int id) const;

private:
    int m_size;
    QStringList m_files;
};
