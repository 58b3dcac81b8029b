/*
 * Checks that KZCompoundFile saves named streams in one file and reads them back, and that bad
 * input or a failed save ends in an error with a text. Writing goes through Create, WriteStream
 * for each stream and then Commit; until Commit succeeds the target keeps its old contents.
 * Reading goes through Open or OpenData, then ReadStream. The helpers write whole files into a
 * temporary folder made for each test, so that a test can cut or forge the bytes.
 */
#include "platform/KZCompoundFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace {

// Bytes that differ from position to position, so a misplaced block shows.
QByteArray Pattern(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // i * 7 alone repeats every 256 bytes, so 512-byte blocks would all look alike. The term i /
    // 251 shifts them: with seed 1, position 0 holds 1 and position 512 holds 3.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed + i / 251) & 0xFF);
    return bytes;
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    // An ASSERT here returns only from this helper; the calling test goes on.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

bool WriteCompoundFile(const QString &path,
                       const std::vector<std::pair<QString, QByteArray>> &streams)
{
    // On an early return the file is destroyed without Commit, which gives up the save.
    KZCompoundFile file;
    if (!file.Create(path))
        return false;
    for (const auto &[name, contents] : streams) {
        if (!file.WriteStream(name, contents))
            return false;
    }
    return file.Commit();
}

class KZCompoundFileTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(KZCompoundFileTest, StreamsReadBackAsWritten)
{
    // Small streams live in the short-block area, larger ones in ordinary sectors; 70000
    // bytes also take more than one read piece.
    const std::vector<std::pair<QString, QByteArray>> streams = {{"Contents", Pattern(70000, 1)},
                                                                 {"Empty", {}},
                                                                 {"Tiny", "KZP3"},
                                                                 {"Short", Pattern(4095, 2)},
                                                                 {"Edge", Pattern(4096, 3)}};
    ASSERT_TRUE(WriteCompoundFile(Path("a.kzp"), streams));

    KZCompoundFile file;
    ASSERT_TRUE(file.Open(Path("a.kzp"))) << file.GetErrorText().toStdString();
    for (const auto &[name, contents] : streams) {
        // The old contents show that ReadStream replaces the array and does not append, also for
        // the empty stream.
        QByteArray read = "stale";
        EXPECT_TRUE(file.ReadStream(name, read)) << name.toStdString();
        EXPECT_EQ(read, contents) << name.toStdString();
    }
    // The same bytes opened from memory.
    ASSERT_TRUE(file.OpenData(FileBytes(Path("a.kzp")), "embedded"));
    QByteArray read;
    // The same object still had the file open, so opening new data needs no close first.
    ASSERT_TRUE(file.ReadStream("Contents", read));
    EXPECT_EQ(read, streams[0].second);
}

TEST_F(KZCompoundFileTest, MissingStreamIsReportedByName)
{
    ASSERT_TRUE(WriteCompoundFile(Path("a.kzp"), {{"Other", "x"}}));
    KZCompoundFile file;
    ASSERT_TRUE(file.Open(Path("a.kzp")));
    // A failed read must clear the array too, so that old bytes cannot pass for the stream.
    QByteArray read = "stale";
    EXPECT_FALSE(file.ReadStream("Contents", read));
    EXPECT_EQ(file.GetError(), KZCompoundFile::NoSuchStream);
    EXPECT_TRUE(file.GetErrorText().contains("\"Contents\""));
    EXPECT_TRUE(read.isEmpty());
    // A later success clears the error.
    EXPECT_TRUE(file.ReadStream("Other", read));
    EXPECT_EQ(file.GetError(), KZCompoundFile::NoError);
}

TEST_F(KZCompoundFileTest, FilesThatAreNotCompoundFilesAreRefused)
{
    WriteFileBytes(Path("text.kzp"), "This is a plain text file, not a drawing.\n");
    WriteFileBytes(Path("empty.kzp"), {});
    QDir(m_dir.path()).mkdir("folder.kzp");
    const std::vector<std::pair<QString, KZCompoundFile::Error>> cases = {
        {"text.kzp", KZCompoundFile::NotCompoundFile},
        {"empty.kzp", KZCompoundFile::NotCompoundFile},
        {"missing.kzp", KZCompoundFile::CannotOpen},
        {"folder.kzp", KZCompoundFile::CannotOpen},
    };
    for (const auto &[name, error] : cases) {
        KZCompoundFile file;
        EXPECT_FALSE(file.Open(Path(name))) << name.toStdString();
        EXPECT_EQ(file.GetError(), error) << name.toStdString();
        EXPECT_TRUE(file.GetErrorText().contains(Path(name))) << file.GetErrorText().toStdString();
        // After a failed Open there is nothing to read from. This call replaces the error, so the
        // error of Open is checked first.
        QByteArray read;
        EXPECT_FALSE(file.ReadStream("Contents", read));
        EXPECT_EQ(file.GetError(), KZCompoundFile::WrongMode);
    }
}

TEST_F(KZCompoundFileTest, TruncatedFilesFailWithAReason)
{
    const QByteArray contents = Pattern(20000, 4);
    ASSERT_TRUE(WriteCompoundFile(Path("whole.kzp"), {{"Contents", contents}}));
    const QByteArray whole = FileBytes(Path("whole.kzp"));
    ASSERT_GT(whole.size(), 20000);

    // The lengths include one byte short of the 512-byte header, the header alone, and the whole
    // file less a single byte.
    for (const qsizetype length :
         {qsizetype(1), qsizetype(76), qsizetype(511), qsizetype(512), qsizetype(4096),
          whole.size() / 2, whole.size() - 512, whole.size() - 1}) {
        SCOPED_TRACE(length);
        WriteFileBytes(Path("cut.kzp"), whole.left(length));
        KZCompoundFile file;
        QByteArray read;
        // Either step may notice the damage, so the test asks only for some error, a text and no
        // partial contents.
        const bool ok = file.Open(Path("cut.kzp")) && file.ReadStream("Contents", read);
        EXPECT_FALSE(ok);
        EXPECT_NE(file.GetError(), KZCompoundFile::NoError);
        EXPECT_FALSE(file.GetErrorText().isEmpty());
        EXPECT_TRUE(read.isEmpty());
    }
}

// The directory entry of "Contents" with one of its 32-bit fields forged.
QByteArray ForgeContentsEntry(const QByteArray &file, int fieldOffset, uint32_t value)
{
    QByteArray bytes = file;
    // The name is stored as UTF-16, low byte first, at the start of its entry, so fieldOffset
    // counts from the match. The explicit size of 16 is needed because the literal contains zeros,
    // at which a plain C string would end.
    const qsizetype at = bytes.indexOf(QByteArray::fromRawData("C\0o\0n\0t\0e\0n\0t\0s\0", 16));
    if (at < 0)
        return {};
    // Writes the value low byte first: 9000 is 0x2328 and becomes 28 23 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[at + fieldOffset + i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

TEST_F(KZCompoundFileTest, ForgedDirectoryEntriesFailWithAReason)
{
    ASSERT_TRUE(WriteCompoundFile(Path("a.kzp"), {{"Contents", Pattern(8000, 5)}}));
    const QByteArray file = FileBytes(Path("a.kzp"));
    // Offsets inside the 128-byte entry: 116 first sector, 120 size. The library drops an
    // entry that claims more than the file holds.
    const struct
    {
        int field;
        uint32_t value;
        KZCompoundFile::Error error;
    } cases[] = {{120, 0x7FFFFFFF, KZCompoundFile::NoSuchStream},
                 {120, 0xFFFFFFF0, KZCompoundFile::NoSuchStream},
                 {120, 9000, KZCompoundFile::ReadError},
                 {116, 0x00FFFFF0, KZCompoundFile::ReadError}};
    for (const auto &forged : cases) {
        SCOPED_TRACE(testing::Message() << forged.field << " = " << forged.value);
        const QByteArray bytes = ForgeContentsEntry(file, forged.field, forged.value);
        ASSERT_FALSE(bytes.isEmpty());
        KZCompoundFile compound;
        QByteArray read;
        EXPECT_FALSE(compound.OpenData(bytes, "forged") && compound.ReadStream("Contents", read));
        EXPECT_EQ(compound.GetError(), forged.error);
        // The stream's name in the text shows that the failure came from ReadStream and not from
        // OpenData.
        EXPECT_TRUE(compound.GetErrorText().contains("\"Contents\""));
        EXPECT_TRUE(read.isEmpty());
    }
}

TEST_F(KZCompoundFileTest, FailedWriteLeavesTheOldFile)
{
    const QString target = Path("drawing.kzp");
    ASSERT_TRUE(WriteCompoundFile(target, {{"Contents", "old drawing"}}));
    const QByteArray old = FileBytes(target);

    {
        // A stream that cannot be written spoils the whole save.
        KZCompoundFile file;
        ASSERT_TRUE(file.Create(target));
        ASSERT_TRUE(file.WriteStream("Contents", "new drawing"));
        // The format allows 31 characters and this name has 40. The good stream written before it
        // does not save the file: Commit has to refuse as well.
        EXPECT_FALSE(file.WriteStream("A name far longer than the format allows", "x"));
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.GetError(), KZCompoundFile::WriteError);
        EXPECT_TRUE(file.GetErrorText().contains(target));
    }
    {
        // Given up before Commit.
        KZCompoundFile file;
        // The object goes out of scope with its stream written but not committed, which must leave
        // the target alone.
        ASSERT_TRUE(file.Create(target));
        ASSERT_TRUE(file.WriteStream("Contents", "new drawing"));
    }
    {
        KZCompoundFile file;
        ASSERT_TRUE(file.Create(target));
        EXPECT_TRUE(file.WriteStream("Contents", "once"));
        // Stream names are compared without regard to case, so this is a duplicate of the first
        // one.
        EXPECT_FALSE(file.WriteStream("contents", "twice"));
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(FileBytes(target), old);
    // No temporary file may stay beside the target after the three attempts.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"drawing.kzp"});

    // Into a folder that does not exist.
    const QString nowhere = Path("missing/drawing.kzp");
    KZCompoundFile file;
    // Create and WriteStream succeed even though the folder is missing; the failure shows only in
    // Commit.
    ASSERT_TRUE(file.Create(nowhere));
    ASSERT_TRUE(file.WriteStream("Contents", "new drawing"));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.GetError(), KZCompoundFile::WriteError);
    EXPECT_TRUE(file.GetErrorText().contains(nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
    // A failed Commit also ends the writing, so a further stream is refused with WrongMode, which
    // replaces the WriteError.
    EXPECT_FALSE(file.WriteStream("Contents", "after the end"));
    EXPECT_EQ(file.GetError(), KZCompoundFile::WrongMode);
}

TEST_F(KZCompoundFileTest, SaveReplacesTheOldFile)
{
    const QString target = Path("drawing.kzp");
    ASSERT_TRUE(WriteCompoundFile(target, {{"Contents", Pattern(9000, 6)}, {"Extra", "x"}}));
    ASSERT_TRUE(WriteCompoundFile(target, {{"Contents", "short"}}));

    KZCompoundFile file;
    ASSERT_TRUE(file.Open(target));
    QByteArray read;
    ASSERT_TRUE(file.ReadStream("Contents", read));
    EXPECT_EQ(read, "short");
    // The second save did not contain this stream, so finding it would mean that the old file was
    // updated and not replaced.
    EXPECT_FALSE(file.ReadStream("Extra", read));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"drawing.kzp"});
}

} // namespace
