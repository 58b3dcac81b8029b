/*
 * Frames a record's members between a name with version and an end tag, with the archive's
 * direction choosing writing or reading.
 */
#include "graph/KZTaggedRecord.h"

#include "platform/KZArchive.h"

namespace KZTaggedRecord {

bool Begin(KZArchive &ar, const char *className, uint16_t version, uint16_t minimumVersion)
{
    const QString tag = QString::fromLatin1(className);
    if (ar.IsStoring()) {
        ar << tag << version;
        return true;
    }
    QString readTag;
    ar >> readTag;
    if (readTag != tag)
        return false;
    uint16_t stored = 0;
    ar >> stored;
    return stored >= minimumVersion;
}

void End(KZArchive &ar, const char *className)
{
    if (ar.IsStoring()) {
        ar << (QLatin1Char('/') + QString::fromLatin1(className) + QLatin1Char('/'));
    } else {
        // Reading the tag, though its text is unused, moves the archive on to whatever follows the
        // record.
        QString endTag;
        ar >> endTag;
    }
}

} // namespace KZTaggedRecord
