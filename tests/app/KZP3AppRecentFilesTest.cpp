/*
 * Checks the recent file list on its own: the order and limit of its entries, the mapping from
 * command numbers to entries, and the way it is stored in settings and read back.
 */
#include "app/KZRecentFileList.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

namespace {

TEST(KZP3AppRecentFilesTest, TheNewestComesFirstOnceAndTheOldestFallsOff)
{
    KZRecentFileList list(3);
    // With room for three, the list goes from c, b, a to a, c, b when a is added again, and adding
    // d then pushes b out.
    for (const char *path : {"/a.kzp", "/b.kzp", "/c.kzp", "/a.kzp", "/d.kzp"})
        list.Add(QLatin1String(path));
    EXPECT_EQ(list.Files(), (QStringList{"/d.kzp", "/a.kzp", "/c.kzp"}));
    EXPECT_EQ(list.FileOfCommand(KZRecentFileList::kFirstCommand + 1), QStringLiteral("/a.kzp"));
    // Three entries take the offsets 0 to 2, so offset 3 and the number before the first command
    // both give -1.
    EXPECT_EQ(list.IndexOfCommand(KZRecentFileList::kFirstCommand + 3), -1);
    EXPECT_EQ(list.IndexOfCommand(KZRecentFileList::kFirstCommand - 1), -1);
    list.Remove(0);
    // An index past the end changes nothing.
    list.Remove(7);
    EXPECT_EQ(list.Files(), (QStringList{"/a.kzp", "/c.kzp"}));
}

TEST(KZP3AppRecentFilesTest, TheListIsStoredAsFileEntriesAndReadBack)
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    KZRecentFileList list;
    list.Add(QStringLiteral("/x.kzp"));
    list.Add(QStringLiteral("/y.kzp"));
    list.WriteList(settings);
    EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File1")).toString(),
              QStringLiteral("/y.kzp"));
    // One entry is left, so writing again must also delete the File2 key of the longer list.
    list.Remove(0);
    list.WriteList(settings);
    EXPECT_FALSE(settings.contains(QStringLiteral("Recent File List/File2")));

    // Entries beyond the size, empty ones and repeats are passed over.
    settings.setValue(QStringLiteral("Recent File List/File2"), QString());
    settings.setValue(QStringLiteral("Recent File List/File3"), QStringLiteral("/x.kzp"));
    settings.setValue(QStringLiteral("Recent File List/File4"), QStringLiteral("/z.kzp"));
    // A size of three reads File1 to File3: /x.kzp, an empty entry and a repeat of /x.kzp. File4
    // is beyond the size, so one entry remains.
    KZRecentFileList small(3);
    small.ReadList(settings);
    EXPECT_EQ(small.Files(), QStringList{QStringLiteral("/x.kzp")});
}

} // namespace
