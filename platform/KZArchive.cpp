/*
 * Turns typed fields and graphs of objects into little-endian bytes and back, over a QIODevice or,
 * when m_device is null, over memory. WriteObject and ReadObject hand a new object to its own
 * Serialize, which calls back into the archive for its fields, so both recurse. Both directions
 * number classes and objects in one sequence, in the order they meet them. The numbers agree only
 * if Serialize reads the same fields in the same order as it wrote them. Failures leave as
 * KZArchiveException.
 */
#include "platform/KZArchive.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

constexpr uint8_t kLongLengthByte = 0xFF;      // a WORD length follows
constexpr uint16_t kLongLengthWord = 0xFFFF;   // after 0xFF: a 32-bit length follows
constexpr uint16_t kLongCountWord = 0xFFFF;    // a 32-bit count follows
constexpr uint64_t kMaxLongValue = 0xFFFFFFFE; // 0xFFFFFFFF would announce a 64-bit value

[[noreturn]] void Fail(KZArchiveException::Cause cause, const QString &detail)
{
    throw KZArchiveException(cause, detail);
}

// Counts the objects being written or read inside one another's fields.
class DepthGuard
{
public:
    explicit DepthGuard(int &depth) : m_depth(depth)
    {
        // Tested before counting: 512 nested objects pass and the next one throws. A constructor
        // that throws gets no destructor call, so the count must not have been raised yet.
        if (m_depth >= KZArchive::kMaxObjectDepth)
            Fail(KZArchiveException::Generic, QStringLiteral("objects nested too deeply"));
        ++m_depth;
    }
    // Runs during exception unwinding too, so the depth is right again after a failed object.
    ~DepthGuard() { --m_depth; }
    // A copy would lower the shared count a second time.
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    int &m_depth;
};

} // namespace

KZArchiveException::KZArchiveException(Cause cause, const QString &detail)
    : std::runtime_error(detail.toStdString()), m_cause(cause)
{
}

KZArchive::KZArchive(QIODevice *device, Mode mode) : m_device(device), m_mode(mode)
{
    // Slot 0 stands for the null object, so the first class read gets number 1, just as
    // m_nextIndex starts at 1 when storing.
    if (mode == Load)
        m_loadTable.push_back({nullptr, nullptr});
}

KZArchive::KZArchive() : m_mode(Store) {}

KZArchive::KZArchive(QByteArrayView source)
    : m_source(source.data()), m_sourceEnd(source.data() + source.size()), m_mode(Load)
{
    m_loadTable.push_back({nullptr, nullptr});
}

// Loaded objects are not deleted here: m_loadedObjects holds bare pointers, and the reader has to
// find them an owner.
KZArchive::~KZArchive() = default;

// Hands out the next size bytes and moves the cursor past them. The caller fills them before the
// next append, which may move the buffer. At first both pointers are null, so the room is 0 and a
// positive size goes to GrowStore.
inline char *KZArchive::MakeRoom(qint64 size)
{
    if (m_storeLimit - m_storeCursor < size)
        GrowStore(size);
    char *room = m_storeCursor;
    m_storeCursor += size;
    return room;
}

// The size of m_stored is the room allotted, not the bytes written; the cursor marks those, and is
// null before the first append and after TakeBytes.
qsizetype KZArchive::StoredSize() const
{
    return m_storeCursor ? m_storeCursor - m_stored.constData() : 0;
}

void KZArchive::GrowStore(qint64 size)
{
    // Doubling, and no bookkeeping of QByteArray's on every append.
    const qsizetype used = StoredSize();
    // With 16 bytes allotted, 14 used and 4 needed, this gives max(32, 18) = 32. The second term
    // serves an empty buffer and appends that doubling would not hold. The resize may move the
    // bytes, so both pointers are set anew from the offset.
    m_stored.resize(std::max(2 * m_stored.size(), used + qsizetype(size)));
    m_storeCursor = m_stored.data() + used;
    m_storeLimit = m_stored.data() + m_stored.size();
}

// Fields are most of a drawing: in memory each is one fixed-size copy.
template <typename T> void KZArchive::Put(T value)
{
    CheckStoring();
    const T stored = qToLittleEndian(value);
    if (m_device)
        Write(&stored, sizeof stored);
    else
        std::memcpy(MakeRoom(sizeof stored), &stored, sizeof stored);
}

KZArchive &KZArchive::operator<<(uint8_t value)
{
    Put(value);
    return *this;
}

KZArchive &KZArchive::operator<<(uint16_t value)
{
    Put(value);
    return *this;
}

KZArchive &KZArchive::operator<<(int32_t value)
{
    Put(value);
    return *this;
}

KZArchive &KZArchive::operator<<(uint32_t value)
{
    Put(value);
    return *this;
}

KZArchive &KZArchive::operator<<(double value)
{
    // The 64 bits travel as an integer, so the value comes back bit for bit.
    Put(std::bit_cast<uint64_t>(value));
    return *this;
}

KZArchive &KZArchive::operator<<(const QString &text)
{
    CheckStoring();
    const qsizetype length = text.size();
    const bool wide =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xFF; });
    // The length counts 16-bit units, not bytes. The letter a followed by U+0416 becomes FF, FE
    // FF, 02, 61 00, 16 04: long-length byte, marker, length, two units.
    if (wide) {
        *this << kLongLengthByte << kWideTextMarker;
        WriteTextLength(uint64_t(length));
        QByteArray units(length * 2, Qt::Uninitialized);
        qToLittleEndian<char16_t>(text.utf16(), length, units.data());
        Write(units.constData(), units.size());
    } else {
        WriteTextLength(uint64_t(length));
        if (m_device) {
            const QByteArray bytes = text.toLatin1();
            Write(bytes.constData(), bytes.size());
        } else {
            // Every character is below U+0100, so Latin-1 is each code as a byte.
            std::transform(text.cbegin(), text.cend(), MakeRoom(length),
                           [](QChar c) { return char(c.unicode()); });
        }
    }
    return *this;
}

KZArchive &KZArchive::operator>>(QString &text)
{
    CheckLoading();
    bool wide = false;
    const uint64_t length = ReadTextLength(wide);
    // Checked before allocating: the length is whatever the file says.
    Require(qint64(wide ? length * 2 : length));
    if (wide) {
        // The text passed in is assigned only after its bytes have been checked for and read, so a
        // failure leaves it unchanged.
        QString units(qsizetype(length), Qt::Uninitialized);
        Read(units.data(), qint64(length * 2));
        qFromLittleEndian<char16_t>(units.constData(), qsizetype(length), units.data());
        text = std::move(units);
    } else if (!m_device) {
        // Straight from the bytes in memory, without a copy on the way.
        text = QString::fromLatin1(m_source, qsizetype(length));
        m_source += length;
    } else {
        QByteArray bytes(qsizetype(length), Qt::Uninitialized);
        Read(bytes.data(), qint64(length));
        text = QString::fromLatin1(bytes);
    }
    return *this;
}

void KZArchive::WriteCount(uint64_t count)
{
    CheckStoring();
    // 65535 needs the long form because its word is the mark itself: 65534 is stored as FE FF,
    // 65535 as FF FF FF FF 00 00.
    if (count < kLongCountWord) {
        *this << uint16_t(count);
        return;
    }
    if (count > kMaxLongValue)
        Fail(KZArchiveException::Generic,
             QStringLiteral("count %1 too large for the archive").arg(count));
    *this << kLongCountWord << uint32_t(count);
}

uint64_t KZArchive::ReadCount()
{
    CheckLoading();
    uint16_t shortCount;
    *this >> shortCount;
    if (shortCount < kLongCountWord)
        return shortCount;
    uint32_t count;
    *this >> count;
    return count;
}

void KZArchive::Write(const void *data, qint64 size)
{
    CheckStoring();
    if (size < 0)
        Fail(KZArchiveException::Generic, QStringLiteral("negative write size"));
    if (!m_device) {
        std::copy_n(static_cast<const char *>(data), size, MakeRoom(size));
        return;
    }
    // A partial write counts as a failure; the bytes already accepted by the device stay there.
    if (size > 0 && m_device->write(static_cast<const char *>(data), size) != size)
        Fail(KZArchiveException::Generic,
             QStringLiteral("write failed: %1").arg(m_device->errorString()));
}

// Only the bytes are handed over. Object and class numbers go on, so what is written afterwards
// may refer back to objects in the bytes taken.
QByteArray KZArchive::TakeBytes()
{
    CheckStoring();
    // Cuts off the unused room that doubling left behind the cursor.
    m_stored.resize(StoredSize());
    m_storeCursor = m_storeLimit = nullptr;
    return std::exchange(m_stored, QByteArray());
}

void KZArchive::Read(void *data, qint64 size)
{
    CheckLoading();
    if (size < 0)
        Fail(KZArchiveException::Generic, QStringLiteral("negative read size"));
    // For a device this rests on bytesAvailable(), so a sequential device must already have
    // received the bytes.
    Require(size);
    if (!m_device) {
        std::copy_n(m_source, size, static_cast<char *>(data));
        m_source += size;
        return;
    }
    if (size > 0 && m_device->read(static_cast<char *>(data), size) != size)
        Fail(KZArchiveException::EndOfFile,
             QStringLiteral("read failed: %1").arg(m_device->errorString()));
}

void KZArchive::WriteObject(const KZObject *object)
{
    CheckStoring();
    if (!object) {
        *this << kNullTag;
        return;
    }
    // Objects are known by address, so one must stay alive while the archive is storing: another
    // object at the same address would be written as a reference to it. The 0 holds the place
    // until the number is known.
    const auto [entry, isNew] = m_storeIndex.try_emplace(object, 0);
    if (!isNew) {
        WriteReference(entry->second, false);
        return;
    }
    // A reference outlives the rehashing that entering the class may cause; an iterator not.
    uint32_t &objectNumber = entry->second;
    const KZRuntimeClass *runtimeClass = object->GetRuntimeClass();
    // Classes share the map and the sequence with objects. The first object of a class makes the
    // class 1 and itself 2; a second object of that class is written as 0x8001 and becomes 3.
    if (const auto found = m_storeIndex.find(runtimeClass); found != m_storeIndex.end()) {
        WriteReference(found->second, true);
    } else {
        const QByteArray name(runtimeClass->m_className);
        *this << kNewClassTag << runtimeClass->m_schema << uint16_t(name.size());
        Write(name.constData(), name.size());
        m_storeIndex.emplace(runtimeClass, m_nextIndex++);
    }
    // Numbered before its fields, so that the fields may refer back to the object itself.
    objectNumber = m_nextIndex++;
    DepthGuard depth(m_depth);
    // Serialize is the one operation for both directions, hence not const.
    const_cast<KZObject *>(object)->Serialize(*this);
}

KZObject *KZArchive::ReadObject(const KZRuntimeClass *expected)
{
    CheckLoading();
    uint16_t tag;
    *this >> tag;
    if (tag == kNullTag)
        return nullptr;

    const KZRuntimeClass *runtimeClass;
    // 0xFFFF has the class bit set too, so it must be recognised before the tag is split into bit
    // and number.
    if (tag == kNewClassTag) {
        runtimeClass = ReadClassRecord();
    } else {
        uint32_t number;
        bool isClass;
        if (tag == kBigObjectTag) {
            uint32_t bigTag;
            *this >> bigTag;
            isClass = (bigTag & kBigClassTag) != 0;
            number = bigTag & ~kBigClassTag;
        } else {
            // 0x8001 means a new object of class 1, 0x0002 the object already numbered 2.
            isClass = (tag & kClassTag) != 0;
            number = tag & ~kClassTag;
        }
        if (!isClass)
            return LoadedObject(number, expected);
        runtimeClass = LoadedClass(number);
    }
    // Tested before creation, so an object of the wrong kind is neither made nor allowed to read
    // fields.
    if (expected && !runtimeClass->IsDerivedFrom(expected))
        Fail(KZArchiveException::BadClass, QStringLiteral("%1 where a %2 was expected")
                                               .arg(QLatin1StringView(runtimeClass->m_className),
                                                    QLatin1StringView(expected->m_className)));
    return ReadNewObject(runtimeClass);
}

qint64 KZArchive::BytesRemaining() const
{
    if (!m_device)
        return m_sourceEnd - m_source;
    return m_device->bytesAvailable();
}

void KZArchive::Require(qint64 size) const
{
    CheckLoading();
    const qint64 remaining = BytesRemaining();
    if (size > remaining)
        Fail(KZArchiveException::EndOfFile,
             QStringLiteral("%1 bytes needed, %2 left").arg(size).arg(remaining));
}

void KZArchive::FailNotStoring()
{
    Fail(KZArchiveException::ReadOnly, QStringLiteral("write into an archive that is loading"));
}

void KZArchive::FailNotLoading()
{
    Fail(KZArchiveException::WriteOnly, QStringLiteral("read from an archive that is storing"));
}

// Picks the shortest form: 254 is the byte FE, 255 becomes FF, FF 00. 65534 already takes the
// 32-bit form, because its word would read as the wide-text marker.
void KZArchive::WriteTextLength(uint64_t length)
{
    if (length < kLongLengthByte) {
        *this << uint8_t(length);
    } else if (length < kWideTextMarker) {
        *this << kLongLengthByte << uint16_t(length);
    } else {
        if (length > kMaxLongValue)
            Fail(KZArchiveException::Generic,
                 QStringLiteral("text of %1 characters too long").arg(length));
        *this << kLongLengthByte << kLongLengthWord << uint32_t(length);
    }
}

uint64_t KZArchive::ReadTextLength(bool &wide)
{
    wide = false;
    uint8_t byteLength;
    *this >> byteLength;
    if (byteLength < kLongLengthByte)
        return byteLength;
    uint16_t wordLength;
    *this >> wordLength;
    // After the marker the length starts over with its byte form. A second 0xFFFE is then an
    // ordinary length, as only one marker is looked for.
    if (wordLength == kWideTextMarker) {
        wide = true;
        *this >> byteLength;
        if (byteLength < kLongLengthByte)
            return byteLength;
        *this >> wordLength;
    }
    if (wordLength < kLongLengthWord)
        return wordLength;
    uint32_t length;
    *this >> length;
    return length;
}

void KZArchive::WriteReference(uint32_t number, bool isClass)
{
    // Numbers from 0x7FFF up take the long form. In the short one, object 0x7FFF would read as
    // kBigObjectTag and class 0x7FFF, with its bit, as kNewClassTag.
    if (number < kBigObjectTag)
        *this << uint16_t(isClass ? (kClassTag | number) : number);
    else
        *this << kBigObjectTag << (isClass ? (kBigClassTag | number) : number);
}

const KZRuntimeClass *KZArchive::ReadClassRecord()
{
    uint16_t schema;
    uint16_t nameLength;
    *this >> schema >> nameLength;
    Require(nameLength);
    QByteArray name(nameLength, Qt::Uninitialized);
    Read(name.data(), nameLength);
    const KZRuntimeClass *runtimeClass = KZRuntimeClass::FromName(QString::fromLatin1(name));
    if (!runtimeClass)
        Fail(KZArchiveException::BadClass,
             QStringLiteral("unknown class %1").arg(QString::fromLatin1(name)));
    if (runtimeClass->m_schema != schema)
        Fail(KZArchiveException::BadSchema, QStringLiteral("%1 with schema %2 instead of %3")
                                                .arg(QString::fromLatin1(name))
                                                .arg(schema)
                                                .arg(runtimeClass->m_schema));
    // Takes the class's number before its first object is created, the order WriteObject numbers
    // them in.
    m_loadTable.push_back({runtimeClass, nullptr});
    return runtimeClass;
}

const KZRuntimeClass *KZArchive::LoadedClass(uint32_t number) const
{
    // Object entries and slot 0 have no class, so a number that belongs to one of them fails like
    // a number past the end.
    if (number >= m_loadTable.size() || !m_loadTable[number].runtimeClass)
        Fail(KZArchiveException::BadIndex,
             QStringLiteral("class number %1 was never read").arg(number));
    return m_loadTable[number].runtimeClass;
}

KZObject *KZArchive::LoadedObject(uint32_t number, const KZRuntimeClass *expected) const
{
    if (number == 0) // only the long form can say it
        return nullptr;
    if (number >= m_loadTable.size() || !m_loadTable[number].object)
        Fail(KZArchiveException::BadIndex,
             QStringLiteral("object number %1 was never read").arg(number));
    // May be an object whose fields are still being read, when they refer back to it or to an
    // object around it.
    KZObject *object = m_loadTable[number].object;
    if (expected && !object->IsKindOf(expected))
        Fail(KZArchiveException::BadClass,
             QStringLiteral("object %1 is a %2 where a %3 was expected")
                 .arg(number)
                 .arg(QLatin1StringView(object->GetRuntimeClass()->m_className),
                      QLatin1StringView(expected->m_className)));
    return object;
}

KZObject *KZArchive::ReadNewObject(const KZRuntimeClass *runtimeClass)
{
    // Comes before creation, so hitting the depth limit leaves nothing to delete.
    DepthGuard depth(m_depth);
    KZObject *object = runtimeClass->CreateObject();
    if (!object)
        Fail(KZArchiveException::BadClass, QStringLiteral("class %1 cannot be created")
                                               .arg(QLatin1StringView(runtimeClass->m_className)));
    // Numbered before its fields, as the writer did.
    const size_t number = m_loadTable.size();
    m_loadTable.push_back({nullptr, object});
    m_loadedObjects.push_back(object);
    try {
        object->Serialize(*this);
    } catch (...) {
        // The entry is found by number because nested objects may have made the table grow and
        // move. Clearing it makes a later reference to this object fail with BadIndex instead of
        // reaching deleted memory.
        m_loadTable[number].object = nullptr;
        // Searched for, not popped: objects completed inside this one follow it in the list and
        // stay there.
        m_loadedObjects.erase(std::find(m_loadedObjects.begin(), m_loadedObjects.end(), object));
        delete object;
        throw;
    }
    return object;
}
