/*
 * Pins down the byte layout of a stored equation list and how it reads back. Records are built by
 * hand with Entry and DefaultRecord, passed through Store and Load over in-memory buffers, and
 * compared as hex dumps. A record is a two-byte version, low byte first, and for version 1 a fixed
 * number of entries follows.
 */
#include "typeset/KZEquationList.h"
#include "typeset/TypesetRegistration.h"

#include "platform/KZArchive.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <memory>

namespace {

using kztest::HexDump;

QByteArray Store(KZEquationList &list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    KZArchive ar(&buffer, KZArchive::Store);
    list.Serialize(ar);
    return bytes;
}

// The bytes are taken by value because QBuffer needs an array it may write to. A read past the end
// leaves as an exception, with the list keeping what it had got so far.
void Load(KZEquationList &list, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    list.Serialize(ar);
}

// One stored entry: its text, the flag bytes in their stored order, the colour.
QByteArray Entry(const QByteArray &text, const QByteArray &flags, uint32_t colour)
{
    QByteArray bytes;
    // The length takes a single byte, so this suits short texts only.
    bytes.append(char(text.size()));
    bytes.append(text);
    bytes.append(flags);
    // The colour goes low byte first: 0x00FF0000 becomes 00 00 FF 00.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((colour >> shift) & 0xFF));
    return bytes;
}

QByteArray DefaultRecord()
{
    // The length is given because the literal contains a zero byte, at which a plain conversion
    // would stop.
    QByteArray bytes("\x01\x00", 2);
    for (int i = 0; i < KZEquationList::kCount; ++i)
        bytes.append(Entry(QByteArray(), QByteArray(4, '\0'), 0x00FF0000));
    return bytes;
}

TEST(EquationListTest, DefaultListStoresTwentyEmptyBlueEntries)
{
    KZEquationList list;
    const QByteArray bytes = Store(list);
    // An empty entry is 1 length byte, 4 flag bytes and 4 colour bytes, which makes 182 bytes in
    // all.
    EXPECT_EQ(bytes.size(), 2 + 20 * 9);
    EXPECT_EQ(HexDump(bytes), HexDump(DefaultRecord()));
}

TEST(EquationListTest, EntriesReadBackAsStoredWithFlagsAsOneOrZero)
{
    QByteArray stored("\x01\x00", 2);
    QByteArray expected = stored;
    for (int i = 0; i < KZEquationList::kCount; ++i) {
        // Odd entries set the first and second flags, even ones the third and fourth, so a swap of
        // the middle two would show. The colour factor stays free of carries up to entry 19, where
        // the lowest byte is 57, so each byte can be told apart.
        const QByteArray text = QByteArray("x^") + QByteArray::number(i);
        // Stored order: first, third, second, fourth; any non-zero byte is a set flag.
        const QByteArray flags =
            i % 2 ? QByteArray("\x02\x00\x01\x00", 4) : QByteArray("\x00\x01\x00\x05", 4);
        const QByteArray written =
            i % 2 ? QByteArray("\x01\x00\x01\x00", 4) : QByteArray("\x00\x01\x00\x01", 4);
        stored.append(Entry(text, flags, 0x00010203u * uint32_t(i)));
        expected.append(Entry(text, written, 0x00010203u * uint32_t(i)));
    }
    KZEquationList list;
    Load(list, stored);
    EXPECT_EQ(HexDump(Store(list)), HexDump(expected));
}

TEST(EquationListTest, VersionZeroHoldsNothingMore)
{
    KZEquationList list;
    // The list keeps its defaults, and storing it again writes version 1 with all entries.
    Load(list, QByteArray("\x00\x00", 2));
    EXPECT_EQ(HexDump(Store(list)), HexDump(DefaultRecord()));
}

TEST(EquationListTest, RecordEndingEarlyFailsKeepingWhatWasRead)
{
    QByteArray stored("\x01\x00", 2);
    stored.append(Entry("abc", QByteArray("\x01\x01\x01\x01", 4), 7));
    // Four bytes are the length, "de" and the first flag, so the record ends inside the second
    // entry's flags.
    stored.append(Entry("de", QByteArray("\x01", 1), 0).left(4));
    KZEquationList list;
    try {
        Load(list, stored);
        FAIL() << "read past the end";
    } catch (const KZArchiveException &e) {
        EXPECT_EQ(e.cause(), KZArchiveException::EndOfFile);
    }
    const QByteArray first = Entry("abc", QByteArray("\x01\x01\x01\x01", 4), 7);
    EXPECT_EQ(HexDump(Store(list).mid(2, first.size())), HexDump(first));
}

TEST(EquationListTest, ArchivesCreateItByItsClassName)
{
    // Registration has to come before the lookup by name.
    RegisterTypesetClasses();
    const KZRuntimeClass *runtimeClass = KZRuntimeClass::FromName(QStringLiteral("KZEquationList"));
    ASSERT_NE(runtimeClass, nullptr);
    EXPECT_EQ(runtimeClass->m_schema, 0);

    KZEquationList list;
    Load(list, DefaultRecord());
    QByteArray bytes;
    {
        // The scope closes the storing archive and its buffer before the bytes are read.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        KZArchive ar(&buffer, KZArchive::Store);
        ar.WriteObject(&list);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    // ReadObject returns a plain pointer, which the test takes over and deletes.
    std::unique_ptr<KZObject> read(ar.ReadObject(KZ_RUNTIME_CLASS(KZEquationList)));
    ASSERT_NE(dynamic_cast<KZEquationList *>(read.get()), nullptr);
}

} // namespace
