// Reads any bytes as a sequence of archive primitives and objects: each item is a BYTE that
// says what follows. An input that reads without error is written again, read back and
// written once more; the two writes must be the same bytes.
#include "platform/KZArchive.h"

#include <QBuffer>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A node that refers to one further object, so an input can nest objects inside objects. The child
// is read with no class demanded, so it may be a leaf as well as a node.
class KZFuzzNode : public KZObject
{
    KZ_DECLARE_SERIAL(KZFuzzNode)
public:
    void Serialize(KZArchive &ar) override
    {
        if (ar.IsStoring()) {
            ar << m_value << m_name;
            ar.WriteObject(m_child);
        } else {
            ar >> m_value >> m_name;
            m_child = ar.ReadObject(nullptr);
        }
    }

private:
    int32_t m_value = 0;
    QString m_name;
    KZObject *m_child = nullptr; // not owned: the archive's LoadedObjects() are deleted
};
KZ_IMPLEMENT_SERIAL(KZFuzzNode, KZObject, 1)

class KZFuzzLeaf : public KZObject
{
    KZ_DECLARE_SERIAL(KZFuzzLeaf)
public:
    void Serialize(KZArchive &ar) override
    {
        if (ar.IsStoring()) {
            ar << m_weight;
            ar.WriteCount(m_words.size());
            for (uint16_t w : m_words)
                ar << w;
        } else {
            ar >> m_weight;
            const uint64_t count = ar.ReadCount();
            // Each word takes two bytes, so the count is checked against what is left before the
            // vector grows to it. With 10 bytes left, 5 words pass and 6 throw, and a huge count
            // is refused without a huge allocation.
            if (count > uint64_t(ar.BytesRemaining()) / 2)
                throw KZArchiveException(KZArchiveException::Generic, "count past the end");
            m_words.resize(count);
            for (uint16_t &w : m_words)
                ar >> w;
        }
    }

private:
    double m_weight = 0;
    std::vector<uint16_t> m_words;
};
KZ_IMPLEMENT_SERIAL(KZFuzzLeaf, KZObject, 0)

enum Item : uint8_t { Byte, Word, Int, Double, Text, Count, AnyObject, NodeObject, ItemCount };

// One item as read. The item tag decides which field counts: number for the integers and counts,
// real, text or object. The object is borrowed from the archive that loaded it.
struct Value
{
    uint8_t item = Byte;
    uint64_t number = 0;
    double real = 0;
    QString text;
    KZObject *object = nullptr;
};

// Reads until no bytes remain, so empty input gives an empty list. An archive exception in any
// item passes through to ReadAndRewrite and drops the values gathered so far.
std::vector<Value> ReadItems(KZArchive &ar)
{
    std::vector<Value> values;
    while (ar.BytesRemaining() > 0) {
        uint8_t item;
        ar >> item;
        Value v;
        // The remainder makes every byte a valid selector: with eight items, 10 becomes 2, an Int.
        // The reduced value is what gets stored and later written.
        v.item = item % ItemCount;
        switch (v.item) {
        case Byte: {
            uint8_t b;
            ar >> b;
            v.number = b;
            break;
        }
        case Word: {
            uint16_t w;
            ar >> w;
            v.number = w;
            break;
        }
        case Int: {
            uint32_t i;
            ar >> i;
            v.number = i;
            break;
        }
        case Double:
            ar >> v.real;
            break;
        case Text:
            ar >> v.text;
            break;
        case Count:
            v.number = ar.ReadCount();
            break;
        case AnyObject:
            v.object = ar.ReadObject(nullptr);
            break;
        case NodeObject:
            v.object = ar.ReadObject(KZ_RUNTIME_CLASS(KZFuzzNode));
            break;
        }
        values.push_back(std::move(v));
    }
    return values;
}

QByteArray WriteItems(const std::vector<Value> &values)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KZArchive ar(&buffer, KZArchive::Store);
    for (const Value &v : values) {
        ar << v.item;
        switch (v.item) {
        case Byte:
            ar << uint8_t(v.number);
            break;
        case Word:
            ar << uint16_t(v.number);
            break;
        case Int:
            ar << uint32_t(v.number);
            break;
        case Double:
            ar << v.real;
            break;
        case Text:
            ar << v.text;
            break;
        case Count:
            ar.WriteCount(v.number);
            break;
        // Both object items are written alike; the class demanded of a NodeObject matters only
        // when reading.
        default:
            ar.WriteObject(v.object);
            break;
        }
    }
    return buffer.data();
}

// Reads bytes as items and writes them again into rewritten; false when they do not read.
bool ReadAndRewrite(const QByteArray &bytes, QByteArray &rewritten)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    bool ok = true;
    try {
        // The items hold bare pointers to the loaded objects, so they must be written before the
        // loop below deletes those. An archive exception while writing also counts as a failure.
        rewritten = WriteItems(ReadItems(ar));
    } catch (const KZArchiveException &) {
        ok = false;
    }
    // Runs after a failure too, so objects loaded before the exception are freed as well.
    for (KZObject *object : ar.LoadedObjects())
        delete object;
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZFuzzNode));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZFuzzLeaf));

    QByteArray first;
    if (!ReadAndRewrite(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), first))
        return 0;
    QByteArray second;
    // The comparison is with the first rewrite, not the raw input, which may differ legitimately:
    // a selector byte of 10 comes back as 2. Once rewritten, the bytes must read without error and
    // stay the same.
    if (!ReadAndRewrite(first, second) || second != first)
        std::abort();
    return 0;
}
