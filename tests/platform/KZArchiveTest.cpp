/*
 * Checks the byte format that KZArchive reads and writes, and the cause it reports when a read or
 * write cannot go on. The format tests store values with Stored, compare the bytes with
 * hand-written hex, then pass them to ExpectRoundTrip, which loads them and stores them again.
 * Tests of bad input use FailureOf, which turns an exception into an optional cause. The archive
 * leaves loaded objects to its caller, so these helpers delete them, and the fixture checks after
 * each test that no KZTestNode is left.
 */
#include "platform/KZArchive.h"

#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace {

// A serialisable test record: an INT, a child reference and a TEXT, in that order, so that
// a read can fail after its child was completed. Counts live instances to catch leaks and
// double deletes of partly read objects.
class KZTestNode : public KZObject
{
    KZ_DECLARE_SERIAL(KZTestNode)
public:
    KZTestNode() { ++s_live; }
    KZTestNode(int32_t value, const QString &name, KZObject *child = nullptr)
        : m_value(value), m_name(name), m_child(child)
    {
        ++s_live;
    }
    // DeleteLoaded deletes through KZObject pointers, so the count only goes down if the base
    // destructor is virtual; override makes the compiler insist on that.
    ~KZTestNode() override { --s_live; }

    void Serialize(KZArchive &ar) override
    {
        // Both branches must keep the same order, since the bytes carry no field names. The
        // child's own bytes sit between the value and the name.
        if (ar.IsStoring()) {
            ar << m_value;
            ar.WriteObject(m_child);
            ar << m_name;
        } else {
            ar >> m_value;
            // Null as the expected class accepts a child of any class.
            m_child = ar.ReadObject(nullptr);
            ar >> m_name;
        }
    }

    static inline int s_live = 0;
    int32_t m_value = 0;
    QString m_name;
    KZObject *m_child = nullptr; // not owned: every loaded object is in LoadedObjects()
};
KZ_IMPLEMENT_SERIAL(KZTestNode, KZObject, 1)

class KZTestEmpty : public KZObject
{
    KZ_DECLARE_SERIAL(KZTestEmpty)
};
KZ_IMPLEMENT_SERIAL(KZTestEmpty, KZObject, 0)

const KZRuntimeClass classKZTestAbstract = {"KZTestAbstract", 1, nullptr,
                                            KZ_RUNTIME_CLASS(KZObject)};

using Cause = KZArchiveException::Cause;

QByteArray Hex(const char *hex)
{
    // fromHex skips characters that are not hex digits, so the spaces in the literals can group
    // the fields.
    return QByteArray::fromHex(hex);
}

// The record that introduces a class: the tag FFFF, the schema, the name length and the name
// without a terminator, numbers low byte first. Here 0100 is schema 1 and 0A00 is 10, the letters
// in KZTestNode. The object's own fields follow directly.
const QByteArray kNodeRecord = Hex("FFFF 0100 0A00") + "KZTestNode";
// Schema 0 and 11 letters. KZTestEmpty stores no fields, so this record alone is a whole object.
const QByteArray kEmptyRecord = Hex("FFFF 0000 0B00") + "KZTestEmpty";

// Every helper below runs the archive both over a device and over memory, which drawings use,
// and expects the two to agree byte for byte and failure for failure.

QByteArray Stored(const std::function<void(KZArchive &)> &write)
{
    // write runs twice, first to a device and then to memory, so it must give the same bytes on
    // each call.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KZArchive ar(&buffer, KZArchive::Store);
    write(ar);
    KZArchive inMemory;
    write(inMemory);
    const QByteArray stored = inMemory.TakeBytes();
    // ar is still alive here, so the bytes must have reached the buffer without help from its
    // destructor.
    EXPECT_EQ(kztest::HexDump(stored), kztest::HexDump(buffer.data())) << "stored in memory";
    // The first TakeBytes handed the bytes over and left the archive empty.
    EXPECT_TRUE(inMemory.TakeBytes().isEmpty());
    return buffer.data();
}

// Each loaded object is listed once, however many references lead to it, so shared and nested
// objects are not deleted twice. The list keeps the old pointers afterwards, so call this only
// once for an archive.
void DeleteLoaded(const KZArchive &ar)
{
    for (KZObject *object : ar.LoadedObjects())
        delete object;
}

// An empty result means that action ran to its end. Only KZArchiveException is caught; other
// exceptions pass through to the test.
std::optional<Cause> CauseOf(KZArchive &ar, const std::function<void(KZArchive &)> &action)
{
    try {
        action(ar);
    } catch (const KZArchiveException &e) {
        return e.cause();
    }
    return std::nullopt;
}

// Runs read over bytes and returns the cause it failed with, if any; deletes what it loaded.
std::optional<Cause> FailureOf(const QByteArray &bytes,
                               const std::function<void(KZArchive &)> &read)
{
    // read runs twice, so state it captures must be overwritten or cleared on each run. What the
    // caller finds in it afterwards comes from the run over memory.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    const std::optional<Cause> cause = CauseOf(ar, read);
    DeleteLoaded(ar);
    KZArchive inMemory{QByteArrayView(bytes)};
    EXPECT_EQ(CauseOf(inMemory, read), cause) << "read from memory";
    // Both archives must also stop at the same byte, not merely fail with the same cause.
    EXPECT_EQ(inMemory.BytesRemaining(), ar.BytesRemaining()) << "read from memory";
    DeleteLoaded(inMemory);
    return cause;
}

// Runs action on an empty archive of the given mode. Loaded objects are not deleted here, so
// action must not complete any.
std::optional<Cause> FailureOf(const std::function<void(KZArchive &)> &action, KZArchive::Mode mode)
{
    QBuffer buffer;
    // ReadWrite lets the device accept both directions, so a refusal has to come from the
    // archive's mode.
    buffer.open(QIODevice::ReadWrite);
    KZArchive ar(&buffer, mode);
    const std::optional<Cause> cause = CauseOf(ar, action);
    // The mode picks one of two constructors at run time, so the archive is built inside the
    // optional: no argument gives a storing one, a view gives a loading one, here over no bytes.
    std::optional<KZArchive> inMemory;
    if (mode == KZArchive::Store)
        inMemory.emplace();
    else
        inMemory.emplace(QByteArrayView());
    EXPECT_EQ(CauseOf(*inMemory, action), cause) << "in memory";
    return cause;
}

class KZArchiveTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // ReadObject finds a class by the name in the bytes, so the test classes must be known
        // first. classKZTestAbstract has no creator, so its name is found but no object can be
        // made from it.
        KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZTestNode));
        KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZTestEmpty));
        KZRuntimeClass::Register(&classKZTestAbstract);
    }
    // Locals of the test body are gone by now, so a count above zero is a loaded node that was
    // never deleted, and one below zero is a double delete.
    void TearDown() override { EXPECT_EQ(KZTestNode::s_live, 0); }

    // Reads bytes with read, checks that every byte was consumed, and that writing the same
    // values again with write gives the same bytes.
    template <typename Read, typename Write>
    void ExpectRoundTrip(const QByteArray &bytes, Read read, Write write)
    {
        // read runs once for each of the two archives, and write four times, since Stored calls it
        // twice for each set of values.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        KZArchive ar(&buffer, KZArchive::Load);
        auto values = read(ar);
        EXPECT_EQ(ar.BytesRemaining(), 0);
        const QByteArray rewritten = Stored([&](KZArchive &out) { write(out, values); });
        EXPECT_EQ(kztest::HexDump(rewritten), kztest::HexDump(bytes));
        // Not earlier, because values can hold pointers to the loaded objects and write needs them
        // alive.
        DeleteLoaded(ar);

        KZArchive inMemory{QByteArrayView(bytes)};
        const auto fromMemory = read(inMemory);
        EXPECT_EQ(inMemory.BytesRemaining(), 0);
        const QByteArray again = Stored([&](KZArchive &out) { write(out, fromMemory); });
        EXPECT_EQ(kztest::HexDump(again), kztest::HexDump(bytes)) << "read from memory";
        DeleteLoaded(inMemory);
    }
};

TEST_F(KZArchiveTest, PrimitivesAreLittleEndian)
{
    // The argument types choose the widths: 1, 2, 4, 4 and 8 bytes, 19 in all, without padding. -2
    // is FFFFFFFE and becomes FE FF FF FF; -1.5 is the IEEE double BFF8000000000000, stored from
    // its last byte to its first.
    const QByteArray bytes = Stored([](KZArchive &ar) {
        ar << uint8_t(0xAB) << uint16_t(0x1234) << int32_t(-2) << uint32_t(0x89ABCDEF) << -1.5;
    });
    EXPECT_EQ(kztest::HexDump(bytes),
              kztest::HexDump(Hex("AB 3412 FEFFFFFF EFCDAB89 000000000000F8BF")));

    ExpectRoundTrip(
        bytes,
        [](KZArchive &ar) {
            uint8_t b;
            uint16_t w;
            int32_t i;
            uint32_t u;
            double d;
            ar >> b >> w >> i >> u >> d;
            EXPECT_EQ(b, 0xAB);
            EXPECT_EQ(w, 0x1234);
            EXPECT_EQ(i, -2);
            EXPECT_EQ(u, 0x89ABCDEFu);
            EXPECT_EQ(d, -1.5);
            return std::make_tuple(b, w, i, u, d);
        },
        [](KZArchive &ar, const auto &v) {
            ar << std::get<0>(v) << std::get<1>(v) << std::get<2>(v) << std::get<3>(v)
               << std::get<4>(v);
        });
}

TEST_F(KZArchiveTest, TextLengthPrefixBoundaries)
{
    // A length below 255 takes one byte. FF announces a 16-bit length, and FFFF there announces a
    // 32-bit one. 0xFFFD is the largest 16-bit length: the bytes FEFF for 0xFFFE already mark
    // sixteen-bit text, so that length moves to the 32-bit form.
    const struct
    {
        qsizetype length;
        const char *prefix;
    } cases[] = {
        {0, "00"},
        {254, "FE"},
        {255, "FF FF00"},
        {0xFFFD, "FF FDFF"},
        {0xFFFE, "FF FFFF FEFF0000"},
        {0x10000, "FF FFFF 00000100"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        // E9 is beyond ASCII but fits in one byte, so each character must add exactly one; UTF-8
        // would add two.
        const QString text(c.length, QChar(0xE9));
        const QByteArray bytes = Stored([&](KZArchive &ar) { ar << text; });
        const QByteArray prefix = Hex(c.prefix);
        EXPECT_EQ(kztest::HexDump(bytes.left(prefix.size())), kztest::HexDump(prefix));
        EXPECT_EQ(bytes.size(), prefix.size() + c.length);
        ExpectRoundTrip(
            bytes,
            [&](KZArchive &ar) {
                QString read;
                ar >> read;
                EXPECT_EQ(read, text);
                return read;
            },
            [](KZArchive &ar, const QString &read) { ar << read; });
    }
}

TEST_F(KZArchiveTest, EightBitTextIsLatin1ByteForByte)
{
    // Built from single characters so that the final zero counts as the fifth one. The length byte
    // 05 includes it, so text is not cut at a NUL.
    const QString text = QString(QChar(177)) + QChar(0xFF) + QChar(0x80) + u'A' + QChar(0);
    const QByteArray bytes = Stored([&](KZArchive &ar) { ar << text; });
    EXPECT_EQ(kztest::HexDump(bytes), kztest::HexDump(Hex("05 B1 FF 80 41 00")));
    ExpectRoundTrip(
        bytes,
        [&](KZArchive &ar) {
            QString read;
            ar >> read;
            EXPECT_EQ(read, text);
            return read;
        },
        [](KZArchive &ar, const QString &read) { ar << read; });
}

TEST_F(KZArchiveTest, TextAboveLatin1UsesTheSixteenBitForm)
{
    // After the marker FF FEFF comes an ordinary length, counted in UTF-16 units and not in bytes:
    // 300 is 0x012C and gives FF 2C01. One character above Latin-1 switches the whole text, so the
    // plain "a" before it takes two bytes as well.
    const struct
    {
        QString text;
        const char *prefix;
    } cases[] = {
        {QString::fromUtf16(u"a\u03C0"), "FF FEFF 02"},
        {QString::fromUtf16(u"\U0001D465"), "FF FEFF 02"}, // a surrogate pair is two units
        {QString(300, QChar(0x2212)), "FF FEFF FF 2C01"},
        {QString(0xFFFE, QChar(0x2212)), "FF FEFF FF FFFF FEFF0000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.size());
        const QByteArray bytes = Stored([&](KZArchive &ar) { ar << c.text; });
        const QByteArray prefix = Hex(c.prefix);
        EXPECT_EQ(kztest::HexDump(bytes.left(prefix.size())), kztest::HexDump(prefix));
        // The next two lines index into the text bytes, so a wrong size has to end the test here.
        ASSERT_EQ(bytes.size(), prefix.size() + 2 * c.text.size());
        // Low byte first: the surrogate pair starts with the unit D835, stored as 35 D8.
        EXPECT_EQ(uint8_t(bytes[prefix.size()]), c.text[0].unicode() & 0xFF);
        EXPECT_EQ(uint8_t(bytes[prefix.size() + 1]), c.text[0].unicode() >> 8);
        ExpectRoundTrip(
            bytes,
            [&](KZArchive &ar) {
                QString read;
                ar >> read;
                EXPECT_EQ(read, c.text);
                return read;
            },
            [](KZArchive &ar, const QString &read) { ar << read; });
    }
}

TEST_F(KZArchiveTest, ReadsTheSixteenBitFormOfAnyText)
{
    // The writer would store this text as 02 41 E9, since both characters fit in Latin-1. The
    // bytes written back would differ, so ExpectRoundTrip cannot be used.
    QString read;
    EXPECT_FALSE(FailureOf(Hex("FF FEFF 02 4100 E900"), [&](KZArchive &ar) { ar >> read; }));
    EXPECT_EQ(read, QString::fromUtf16(u"A\u00E9"));
}

TEST_F(KZArchiveTest, TextLongerThanTheRestIsEndOfFile)
{
    // The other cases announce 16 bytes with 1 present, 3 units with 3 bytes present, and
    // 0x7FFFFFFF units with one present. In the last, the size in bytes doubles to 0xFFFFFFFE,
    // which is beyond a signed 32-bit number.
    const char *cases[] = {
        "FF FFFF FFFFFF7F 414243", // 0x7FFFFFFF bytes announced: refused before allocating
        "FF 1000 41",
        "FF FEFF 03 4100 42",
        "FF FEFF FF FFFF FFFFFF7F 4100",
    };
    for (const char *hex : cases) {
        SCOPED_TRACE(hex);
        QString read;
        EXPECT_EQ(FailureOf(Hex(hex), [&](KZArchive &ar) { ar >> read; }), Cause::EndOfFile);
    }
}

TEST_F(KZArchiveTest, CountPrefixBoundaries)
{
    // 0xFFFF is the escape to the 32-bit form, so a count of 0xFFFF needs that form itself. Unlike
    // in text lengths, 0xFFFE has no special meaning here and stays short.
    const struct
    {
        uint64_t count;
        const char *hex;
    } cases[] = {
        {0, "0000"},
        {0xFFFE, "FEFF"},
        {0xFFFF, "FFFF FFFF0000"},
        {0x12345678, "FFFF 78563412"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        const QByteArray bytes = Stored([&](KZArchive &ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(kztest::HexDump(bytes), kztest::HexDump(Hex(c.hex)));
        ExpectRoundTrip(
            bytes,
            [&](KZArchive &ar) {
                const uint64_t read = ar.ReadCount();
                EXPECT_EQ(read, c.count);
                return read;
            },
            [](KZArchive &ar, uint64_t read) { ar.WriteCount(read); });
    }
}

TEST_F(KZArchiveTest, SecondObjectOfAClassRefersToItsClassNumber)
{
    KZTestNode a(7, "a");
    KZTestNode b(8, "b");
    // A known class is named by its number with the top bit set, so class 1 is 0x8001, stored as
    // 0180. Without that bit the number means an object met before, and 0000 is null. Both nodes
    // have a null child, hence the 0000 between value and name.
    const QByteArray bytes = Stored([&](KZArchive &ar) {
        ar.WriteObject(&a);
        ar.WriteObject(&b);
        ar.WriteObject(&a);
        ar.WriteObject(nullptr);
    });
    // Class 1, objects 2 and 3; the third reference is a back reference to object 2.
    const QByteArray expected = kNodeRecord + Hex("07000000 0000 01") + "a" +
                                Hex("0180 08000000 0000 01") + "b" + Hex("0200 0000");
    EXPECT_EQ(kztest::HexDump(bytes), kztest::HexDump(expected));

    ExpectRoundTrip(
        bytes,
        [](KZArchive &ar) {
            std::vector<KZObject *> read;
            for (int i = 0; i < 4; ++i)
                read.push_back(ar.ReadObject(KZ_RUNTIME_CLASS(KZTestNode)));
            const auto *first = dynamic_cast<KZTestNode *>(read[0]);
            const auto *second = dynamic_cast<KZTestNode *>(read[1]);
            EXPECT_TRUE(first && first->m_value == 7 && first->m_name == "a");
            EXPECT_TRUE(second && second->m_value == 8 && second->m_name == "b");
            EXPECT_EQ(read[2], read[0]);
            EXPECT_EQ(read[3], nullptr);
            // The back reference and the null add nothing to the list; it holds the two new
            // objects in the order read.
            EXPECT_EQ(ar.LoadedObjects(), std::vector<KZObject *>(read.begin(), read.begin() + 2));
            return read;
        },
        [](KZArchive &ar, const std::vector<KZObject *> &read) {
            // read[2] is the same pointer as read[0], which makes the writer emit a back reference
            // again.
            for (const KZObject *object : read)
                ar.WriteObject(object);
        });
}

TEST_F(KZArchiveTest, NestedObjectsShareOneNumberSequence)
{
    KZTestNode parent(1, "");
    KZTestNode child(2, "", &parent);
    // Closes a cycle. It can be stored and loaded only because an object gets its number before
    // its fields are handled, so the child can refer to a parent that is still half done.
    parent.m_child = &child;
    KZTestEmpty empty1;
    KZTestEmpty empty2;
    // The child's bytes lie inside the parent's, so the child's name 00 comes before the parent's
    // name 00. At the end, 0300 refers back to the child and 0480 starts a new object of class 4.
    const QByteArray bytes = Stored([&](KZArchive &ar) {
        ar.WriteObject(&parent);
        ar.WriteObject(&empty1);
        ar.WriteObject(&child);
        ar.WriteObject(&empty2);
    });
    // Node class 1, parent 2, child 3 (its child refers back to 2), Empty class 4, objects 5
    // and 6.
    const QByteArray expected =
        kNodeRecord + Hex("01000000 0180 02000000 0200 00 00") + kEmptyRecord + Hex("0300 0480");
    EXPECT_EQ(kztest::HexDump(bytes), kztest::HexDump(expected));

    ExpectRoundTrip(
        bytes,
        [](KZArchive &ar) {
            std::vector<KZObject *> read;
            for (int i = 0; i < 4; ++i)
                read.push_back(ar.ReadObject(nullptr));
            const auto *readParent = dynamic_cast<KZTestNode *>(read[0]);
            EXPECT_TRUE(readParent);
            if (readParent) {
                const auto *readChild = dynamic_cast<KZTestNode *>(readParent->m_child);
                EXPECT_EQ(readChild, read[2]);
                EXPECT_TRUE(readChild && readChild->m_value == 2 && readChild->m_child == read[0]);
            }
            // The empty objects have no fields to tell them apart, so their addresses must show
            // that two were made.
            EXPECT_NE(read[1], read[3]);
            EXPECT_TRUE(read[3]->IsKindOf(KZ_RUNTIME_CLASS(KZTestEmpty)));
            return read;
        },
        [](KZArchive &ar, const std::vector<KZObject *> &read) {
            for (const KZObject *object : read)
                ar.WriteObject(object);
        });
}

TEST_F(KZArchiveTest, NumbersFrom0x7FFFUseTheLongForm)
{
    // Empty class 1 and objects 2..0x7FFF, so that the next class is number 0x8000.
    std::vector<std::unique_ptr<KZTestEmpty>> empties(0x7FFE);
    for (auto &e : empties)
        e = std::make_unique<KZTestEmpty>();
    KZTestNode n1(1, "");
    KZTestNode n2(2, "");
    const QByteArray bytes = Stored([&](KZArchive &ar) {
        for (const auto &e : empties)
            ar.WriteObject(e.get());
        ar.WriteObject(&n1);                               // new class 0x8000, object 0x8001
        ar.WriteObject(&n2);                               // object 0x8002 of class 0x8000
        ar.WriteObject(&n1);                               // back reference to 0x8001
        ar.WriteObject(empties.back().get());              // object 0x7FFF
        ar.WriteObject(empties[empties.size() - 2].get()); // object 0x7FFE, still short
    });
    // Short numbers end at 0x7FFE, since the word 0x7FFF, stored as FF7F, announces a 32-bit
    // number. Its top bit marks a class: class 0x8000 becomes 0x80008000, stored as 00800080,
    // while object 0x8001 is 01800000. The new class still begins with FFFF, as its own number
    // follows from the order and is not stored.
    const QByteArray tail = kNodeRecord + Hex("01000000 0000 00") +
                            Hex("FF7F 00800080 02000000 0000 00") + Hex("FF7F 01800000") +
                            Hex("FF7F FF7F0000") + Hex("FE7F");
    ASSERT_TRUE(bytes.endsWith(tail)) << kztest::HexDump(bytes.right(tail.size())).toStdString();
    // The first empty object takes the full class record, and each of the other 0x7FFD only the
    // two bytes 0180.
    EXPECT_EQ(bytes.size(), kEmptyRecord.size() + 2 * (0x7FFE - 1) + tail.size());

    ExpectRoundTrip(
        bytes,
        [](KZArchive &ar) {
            std::vector<KZObject *> read;
            for (int i = 0; i < 0x7FFE + 5; ++i)
                read.push_back(ar.ReadObject(nullptr));
            // The empties end at index 0x7FFD, n1 is at 0x7FFE and n2 at 0x7FFF, so the three back
            // references start at 0x7FFE + 2.
            EXPECT_EQ(read[0x7FFE + 2], read[0x7FFE]);
            EXPECT_EQ(read[0x7FFE + 3], read[0x7FFD]);
            EXPECT_EQ(read[0x7FFE + 4], read[0x7FFC]);
            EXPECT_EQ(ar.LoadedObjects().size(), size_t(0x7FFE + 2));
            return read;
        },
        [](KZArchive &ar, const std::vector<KZObject *> &read) {
            for (const KZObject *object : read)
                ar.WriteObject(object);
        });
}

TEST_F(KZArchiveTest, ReadsTheLongFormOfSmallNumbers)
{
    // The long references are a new object of class 1, object 2 again, and null. The writer would
    // use the short form for them, so these bytes are only read.
    const QByteArray bytes = kEmptyRecord + Hex("FF7F 01000080 FF7F 02000000 FF7F 00000000");
    std::vector<KZObject *> read;
    EXPECT_FALSE(FailureOf(bytes, [&](KZArchive &ar) {
        read.clear(); // the read runs over the device and then over memory
        for (int i = 0; i < 4; ++i)
            read.push_back(ar.ReadObject(nullptr));
        EXPECT_EQ(ar.BytesRemaining(), 0);
    }));
    // FailureOf has already deleted these objects, so the pointers must not be dereferenced.
    ASSERT_EQ(read.size(), 4u);
    EXPECT_NE(read[1], read[0]);
    EXPECT_EQ(read[2], read[0]);
    EXPECT_EQ(read[3], nullptr);
}

TEST_F(KZArchiveTest, MalformedReferencesRaiseTheirCause)
{
    // After kEmptyRecord, class 1 and object 2 are in use. So 0300 is one past the end, 0100 names
    // a class where an object is due, and 0280, which is 0x8002, names an object where a class is
    // due. In the cases of another kind the reference itself is sound and fails only against the
    // expected class.
    const struct
    {
        const char *what;
        QByteArray before; // objects read with any class accepted
        QByteArray last;   // the reference that fails
        const KZRuntimeClass *expected;
        Cause cause;
    } cases[] = {
        {"unknown class", {}, Hex("FFFF 0100 0300") + "Foo", nullptr, Cause::BadClass},
        {"empty class name", {}, Hex("FFFF 0100 0000"), nullptr, Cause::BadClass},
        {"other schema", {}, Hex("FFFF 0200 0A00") + "KZTestNode", nullptr, Cause::BadSchema},
        {"class without creator",
         {},
         Hex("FFFF 0100 0E00") + "KZTestAbstract",
         nullptr,
         Cause::BadClass},
        {"new class of another kind",
         {},
         kEmptyRecord,
         KZ_RUNTIME_CLASS(KZTestNode),
         Cause::BadClass},
        {"class reference of another kind", kEmptyRecord, Hex("0180"), KZ_RUNTIME_CLASS(KZTestNode),
         Cause::BadClass},
        {"back reference of another kind", kEmptyRecord, Hex("0200"), KZ_RUNTIME_CLASS(KZTestNode),
         Cause::BadClass},
        {"object never read", kEmptyRecord, Hex("0300"), nullptr, Cause::BadIndex},
        {"class number as object", kEmptyRecord, Hex("0100"), nullptr, Cause::BadIndex},
        {"object number as class", kEmptyRecord, Hex("0280"), nullptr, Cause::BadIndex},
        {"class number 0", {}, Hex("0080"), nullptr, Cause::BadIndex},
        {"long class never read", kEmptyRecord, Hex("FF7F 05000080"), nullptr, Cause::BadIndex},
        {"long object never read", kEmptyRecord, Hex("FF7F 05000000"), nullptr, Cause::BadIndex},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FailureOf(c.before + c.last,
                            [&](KZArchive &ar) {
                                // Reads the objects of before and stops when only last is unread;
                                // with an empty before it does not run at all.
                                while (ar.BytesRemaining() > c.last.size())
                                    ar.ReadObject(nullptr);
                                ar.ReadObject(c.expected);
                            }),
                  c.cause);
    }
}

TEST_F(KZArchiveTest, NestingIsLimitedBothWays)
{
    // A chain of depth nodes, each the child of the one before.
    const auto chain = [](int depth) {
        // Each new node takes the previous one as its child, so nodes.back() is the outermost and
        // writing it goes through all the others. The vector owns the nodes.
        std::vector<std::unique_ptr<KZTestNode>> nodes;
        for (int i = 0; i < depth; ++i)
            nodes.push_back(std::make_unique<KZTestNode>(i, "", i ? nodes.back().get() : nullptr));
        return nodes;
    };
    // Exactly at the limit, both writing and reading must still succeed.
    const auto deepest = chain(KZArchive::kMaxObjectDepth);
    const QByteArray bytes = Stored([&](KZArchive &ar) { ar.WriteObject(deepest.back().get()); });
    EXPECT_FALSE(FailureOf(bytes, [](KZArchive &ar) { ar.ReadObject(nullptr); }));

    const auto tooDeep = chain(KZArchive::kMaxObjectDepth + 1);
    EXPECT_EQ(
        FailureOf([&](KZArchive &ar) { ar.WriteObject(tooDeep.back().get()); }, KZArchive::Store),
        Cause::Generic);

    // The same chain one level deeper, made by hand as a crafted file would be.
    QByteArray crafted = kNodeRecord + Hex("00000000");
    // Stored cannot produce these bytes, as the writer refuses such a chain. The first node and
    // kMaxObjectDepth more make one level too many.
    for (int i = 0; i < KZArchive::kMaxObjectDepth; ++i)
        crafted += Hex("0180 00000000");
    // The innermost child is null, then comes one empty name for each node, since a name follows
    // the whole child. The bytes are complete, so only the depth can stop the read.
    crafted += Hex("0000") + QByteArray(KZArchive::kMaxObjectDepth + 1, '\0');
    EXPECT_EQ(FailureOf(crafted, [](KZArchive &ar) { ar.ReadObject(nullptr); }), Cause::Generic);
}

TEST_F(KZArchiveTest, DirectionErrors)
{
    uint8_t b;
    QString text;
    char raw[1];
    const std::function<void(KZArchive &)> reads[] = {
        [&](KZArchive &ar) { ar >> b; },         [&](KZArchive &ar) { ar >> text; },
        [](KZArchive &ar) { ar.ReadCount(); },   [](KZArchive &ar) { ar.ReadObject(nullptr); },
        [&](KZArchive &ar) { ar.Read(raw, 1); }, [](KZArchive &ar) { ar.Require(1); },
    };
    // The cause tells what the archive is, not what was tried, so a read from a storing archive
    // raises WriteOnly.
    for (const auto &read : reads)
        EXPECT_EQ(FailureOf(read, KZArchive::Store), Cause::WriteOnly);

    KZTestEmpty empty;
    const std::function<void(KZArchive &)> writes[] = {
        [](KZArchive &ar) { ar << uint8_t(1); }, [](KZArchive &ar) { ar << QString("x"); },
        [](KZArchive &ar) { ar.WriteCount(1); }, [&](KZArchive &ar) { ar.WriteObject(&empty); },
        [](KZArchive &ar) { ar.Write("x", 1); },
    };
    for (const auto &write : writes)
        EXPECT_EQ(FailureOf(write, KZArchive::Load), Cause::ReadOnly);
}

// A device whose every write fails, as on a full disk.
class KZFullDevice : public QIODevice
{
protected:
    // QIODevice leaves both functions pure virtual, so readData must exist although the test never
    // reads.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

TEST_F(KZArchiveTest, FailedDeviceWriteIsAnError)
{
    KZFullDevice device;
    device.open(QIODevice::WriteOnly);
    KZArchive ar(&device, KZArchive::Store);
    try {
        // The error has to come from the write itself; if it were held back until the destructor,
        // FAIL would be reached.
        ar << uint16_t(1);
        FAIL() << "no exception";
    } catch (const KZArchiveException &e) {
        EXPECT_EQ(e.cause(), Cause::Generic);
    }
}

// Covers the forms that a cut can fall into: plain numbers, both kinds of text, a 32-bit count, a
// new class, a nested object, a back reference and null. ReadSample must take the same items in
// the same order.
void WriteSample(KZArchive &ar, const KZTestNode &parent)
{
    ar << uint8_t(1) << uint16_t(2) << int32_t(3) << 4.5 << QString("abc")
       << QString::fromUtf16(u"\u03C0");
    ar.WriteCount(0x10000);
    ar.WriteObject(&parent);
    ar.WriteObject(parent.m_child);
    ar.WriteObject(nullptr);
}

void ReadSample(KZArchive &ar)
{
    uint8_t b;
    uint16_t w;
    int32_t i;
    double d;
    QString text;
    QString wide;
    ar >> b >> w >> i >> d >> text >> wide;
    ar.ReadCount();
    // The parent brings its child along, the second read is a back reference to that child, and
    // the third is null, which passes whatever class is expected.
    for (int n = 0; n < 3; ++n)
        ar.ReadObject(KZ_RUNTIME_CLASS(KZTestNode));
}

TEST_F(KZArchiveTest, TruncationAtEveryByteIsEndOfFile)
{
    KZTestNode child(2, "child");
    const KZTestNode parent(1, "parent", &child);
    const QByteArray bytes = Stored([&](KZArchive &ar) { WriteSample(ar, parent); });
    EXPECT_FALSE(FailureOf(bytes, ReadSample));
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(FailureOf(bytes.left(size), ReadSample), Cause::EndOfFile);
        // FailureOf has deleted the completed nodes, so a higher count would be a half-read node
        // that the archive kept.
        EXPECT_EQ(KZTestNode::s_live, 2); // only the two written here
    }
}

TEST_F(KZArchiveTest, ObjectThatFailsIsDeletedAndCompletedOnesStay)
{
    KZTestNode child(2, "child");
    const KZTestNode parent(1, "parent", &child);
    const QByteArray bytes = Stored([&](KZArchive &ar) { ar.WriteObject(&parent); });

    QBuffer buffer;
    buffer.setData(bytes.left(bytes.size() - 1)); // inside the parent's name, after its child
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    EXPECT_THROW(ar.ReadObject(nullptr), KZArchiveException);
    ASSERT_EQ(ar.LoadedObjects().size(), 1u);
    const auto *readChild = dynamic_cast<const KZTestNode *>(ar.LoadedObjects()[0]);
    EXPECT_TRUE(readChild && readChild->m_name == "child");
    // The two locals and the loaded child. The half-read parent is gone, but its completed child
    // still belongs to the caller.
    EXPECT_EQ(KZTestNode::s_live, 3);
    DeleteLoaded(ar);
}

TEST_F(KZArchiveTest, RegistryFindsClassesByName)
{
    EXPECT_EQ(KZRuntimeClass::FromName("KZTestNode"), KZ_RUNTIME_CLASS(KZTestNode));
    EXPECT_EQ(KZRuntimeClass::FromName("KZTestNodeX"), nullptr);
    // Registering the same descriptor again is accepted and changes nothing.
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZTestNode));
    EXPECT_EQ(KZRuntimeClass::FromName("KZTestNode"), KZ_RUNTIME_CLASS(KZTestNode));

    // Another descriptor under a known name is refused and the first one stays, since stored bytes
    // identify a class by its name.
    const KZRuntimeClass impostor = {"KZTestNode", 1, nullptr, KZ_RUNTIME_CLASS(KZObject)};
    EXPECT_THROW(KZRuntimeClass::Register(&impostor), std::logic_error);
    EXPECT_EQ(KZRuntimeClass::FromName("KZTestNode"), KZ_RUNTIME_CLASS(KZTestNode));

    const KZTestNode node;
    EXPECT_TRUE(node.IsKindOf(KZ_RUNTIME_CLASS(KZObject)));
    EXPECT_TRUE(node.IsKindOf(KZ_RUNTIME_CLASS(KZTestNode)));
    EXPECT_FALSE(node.IsKindOf(KZ_RUNTIME_CLASS(KZTestEmpty)));
}

} // namespace
