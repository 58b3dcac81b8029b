#pragma once

#include <QString>

#include <cstdint>

class KZArchive;

// The frame of a tagged archive record: the class name, a WORD version, the members, then the
// end tag "/name/". A reader meeting another name reads nothing more.
namespace KZTaggedRecord {

// Storing: writes the name and the version. Loading: reads the name and, when it matches,
// the stored version. False when the members are not to be read or written: a foreign name,
// or a stored version below minimumVersion.
bool Begin(KZArchive &ar, const char *className, uint16_t version, uint16_t minimumVersion = 1);
// Writes the end tag, or reads it without checking its text.
void End(KZArchive &ar, const char *className);

} // namespace KZTaggedRecord
