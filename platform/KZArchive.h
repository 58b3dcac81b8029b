#pragma once

#include "platform/KZObject.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QtEndian>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <stdexcept>
#include <unordered_map>
#include <vector>

// The archive's failures, with the causes the drawing-file reader distinguishes.
class KZArchiveException : public std::runtime_error
{
public:
    enum Cause {
        Generic,   // malformed data (bad tag, bad length, a count past what remains)
        ReadOnly,  // a write into an archive that is loading
        WriteOnly, // a read from an archive that is storing
        EndOfFile, // the stream ended inside a record
        BadIndex,  // a back reference to an object or class that was never read
        BadClass,  // a class name that is not registered, or not of the expected kind
        BadSchema, // a class record whose schema differs from the class's own
    };

    KZArchiveException(Cause cause, const QString &detail);
    Cause cause() const { return m_cause; }

private:
    Cause m_cause;
};

// Reads and writes the drawing-file archive byte for byte: little-endian BYTE, WORD, INT and
// DOUBLE, length-prefixed TEXT, COUNT and tagged object references numbered in one sequence
// from 1. Over a device every field is one device call; over bytes in memory, which whole
// drawings use, a field is a copy.
class KZArchive
{
public:
    enum Mode { Store, Load };

    // Tags and prefixes of the stored format; never change them.
    static constexpr uint16_t kNullTag = 0;
    static constexpr uint16_t kBigObjectTag = 0x7FFF; // a 32-bit number follows
    static constexpr uint16_t kClassTag = 0x8000;     // class number in the low 15 bits
    static constexpr uint16_t kNewClassTag = 0xFFFF;  // a class record follows
    static constexpr uint32_t kBigClassTag = 0x80000000;
    static constexpr uint16_t kWideTextMarker = 0xFFFE; // after the byte 0xFF: 16-bit text
    // Objects nested inside one another's fields deeper than this are refused in both
    // directions, so a crafted file cannot exhaust the stack.
    static constexpr int kMaxObjectDepth = 512;

    // The device stays owned by the caller and must be open for reading or writing.
    KZArchive(QIODevice *device, Mode mode);
    // Storing into memory of the archive's own; TakeBytes hands over what was written.
    KZArchive();
    // Loading: reads source from its start; the caller keeps its bytes alive and unchanged.
    explicit KZArchive(QByteArrayView source);
    ~KZArchive();
    KZArchive(const KZArchive &) = delete;
    KZArchive &operator=(const KZArchive &) = delete;

    bool IsStoring() const { return m_mode == Store; }
    bool IsLoading() const { return m_mode == Load; }

    KZArchive &operator<<(uint8_t value);
    KZArchive &operator<<(uint16_t value);
    KZArchive &operator<<(int32_t value);
    KZArchive &operator<<(uint32_t value);
    KZArchive &operator<<(double value);
    // TEXT: 8-bit characters as Latin-1; a text with a character above U+00FF is written in
    // the 16-bit form so that nothing is lost.
    KZArchive &operator<<(const QString &text);

    // Fields are most of a drawing: their reads stand here so that callers inline them.
    KZArchive &operator>>(uint8_t &value)
    {
        value = Get<uint8_t>();
        return *this;
    }
    KZArchive &operator>>(uint16_t &value)
    {
        value = Get<uint16_t>();
        return *this;
    }
    KZArchive &operator>>(int32_t &value)
    {
        value = Get<int32_t>();
        return *this;
    }
    KZArchive &operator>>(uint32_t &value)
    {
        value = Get<uint32_t>();
        return *this;
    }
    KZArchive &operator>>(double &value)
    {
        value = std::bit_cast<double>(Get<uint64_t>());
        return *this;
    }
    KZArchive &operator>>(QString &text); // either form; a length past the end is EndOfFile

    // The caller checks a count read against BytesRemaining() before allocating for it.
    void WriteCount(uint64_t count);
    uint64_t ReadCount();

    // The bytes an archive storing into memory has written so far; it starts empty again.
    QByteArray TakeBytes();

    void Write(const void *data, qint64 size);
    void Read(void *data, qint64 size); // exactly size bytes, or EndOfFile

    // Tagged object references. ReadObject creates the object from its class name, lets it
    // read its fields and insists that it is of the expected kind (null accepts any class).
    // When an object's fields fail to read, that object is deleted before the exception
    // leaves; the objects completed before it stay in LoadedObjects().
    void WriteObject(const KZObject *object);
    KZObject *ReadObject(const KZRuntimeClass *expected);

    // Bytes left to read; readers check counts and lengths against it before allocating.
    qint64 BytesRemaining() const;
    // Throws EndOfFile unless at least size bytes remain.
    void Require(qint64 size) const;

    // Every object ReadObject created, in creation order; a reader that fails part-way deletes
    // what it had not yet handed to an owner.
    const std::vector<KZObject *> &LoadedObjects() const { return m_loadedObjects; }

private:
    // What a number read from the stream stands for: a class or an object (index 0 is the
    // null object; an object whose reading failed leaves both null).
    struct LoadEntry
    {
        const KZRuntimeClass *runtimeClass;
        KZObject *object;
    };

    void CheckStoring() const
    {
        if (m_mode != Store)
            FailNotStoring();
    }
    void CheckLoading() const
    {
        if (m_mode != Load)
            FailNotLoading();
    }
    [[noreturn]] static void FailNotStoring();
    [[noreturn]] static void FailNotLoading();
    // One little-endian number.
    template <typename T> void Put(T value);
    template <typename T> T Get()
    {
        CheckLoading();
        T stored;
        if (m_device || m_sourceEnd - m_source < qint64(sizeof stored)) {
            Read(&stored, sizeof stored);
        } else {
            std::memcpy(&stored, m_source, sizeof stored);
            m_source += sizeof stored;
        }
        return qFromLittleEndian(stored);
    }
    // The next size bytes of the memory being stored into.
    char *MakeRoom(qint64 size);
    void GrowStore(qint64 size);
    qsizetype StoredSize() const;
    void WriteTextLength(uint64_t length);
    uint64_t ReadTextLength(bool &wide);
    void WriteReference(uint32_t number, bool isClass);
    const KZRuntimeClass *ReadClassRecord();
    const KZRuntimeClass *LoadedClass(uint32_t number) const;
    KZObject *LoadedObject(uint32_t number, const KZRuntimeClass *expected) const;
    KZObject *ReadNewObject(const KZRuntimeClass *runtimeClass);

    QIODevice *m_device = nullptr;
    QByteArray m_stored; // storing into memory: written up to the cursor
    char *m_storeCursor = nullptr;
    char *m_storeLimit = nullptr;
    const char *m_source = nullptr; // the next byte to read from memory
    const char *m_sourceEnd = nullptr;
    Mode m_mode;
    int m_depth = 0;          // objects being written or read
    uint32_t m_nextIndex = 1; // next number while storing
    // Object or class -> number. Its nodes come from one arena, freed with the archive at once.
    std::pmr::monotonic_buffer_resource m_storeIndexMemory;
    std::pmr::unordered_map<const void *, uint32_t> m_storeIndex{&m_storeIndexMemory};
    std::vector<LoadEntry> m_loadTable; // number -> class or object
    std::vector<KZObject *> m_loadedObjects;
};
