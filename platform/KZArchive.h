#pragma once

#include "platform/KZObject.h"

#include <QIODevice>
#include <QString>

#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <vector>

// The archive's failures, with the causes the drawing-file reader distinguishes.
class KZArchiveException : public std::runtime_error
{
public:
    enum Cause {
        Generic,     // malformed data (bad tag, bad length, a count past what remains)
        ReadOnly,    // a write into an archive that is loading
        WriteOnly,   // a read from an archive that is storing
        EndOfFile,   // the stream ended inside a record
        BadIndex,    // a back reference to an object or class that was never read
        BadClass,    // a class name that is not registered, or not of the expected kind
        BadSchema,   // a class record whose schema differs from the class's own
    };

    KZArchiveException(Cause cause, const QString &detail);
    Cause cause() const { return m_cause; }

private:
    Cause m_cause;
};

// Reads and writes the drawing-file archive byte for byte: little-endian BYTE, WORD, INT and
// DOUBLE, length-prefixed TEXT, COUNT and tagged object references numbered in one sequence
// from 1.
class KZArchive
{
public:
    enum Mode { Store, Load };

    KZArchive(QIODevice *device, Mode mode);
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
    KZArchive &operator<<(const QString &text);  // TEXT

    KZArchive &operator>>(uint8_t &value);
    KZArchive &operator>>(uint16_t &value);
    KZArchive &operator>>(int32_t &value);
    KZArchive &operator>>(uint32_t &value);
    KZArchive &operator>>(double &value);
    KZArchive &operator>>(QString &text);

    void WriteCount(uint64_t count);
    uint64_t ReadCount();

    void Write(const void *data, qint64 size);
    void Read(void *data, qint64 size);  // exactly size bytes, or EndOfFile

    // Tagged object references. ReadObject creates the object from its class name, lets it
    // read its fields and insists that it is of the expected kind (null accepts any class).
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
    void CheckStoring() const;
    void CheckLoading() const;

    QIODevice *m_device;
    Mode m_mode;
    uint32_t m_nextIndex = 1;
    std::unordered_map<const void *, uint32_t> m_storeIndex;  // object or class -> number
    std::vector<const void *> m_loadTable;                    // number -> object or class
    std::vector<bool> m_loadIsClass;
    std::vector<KZObject *> m_loadedObjects;
};
