#pragma once

#include <cstdint>

class KZArchive;
class KZLogFont;

// The 72-byte font block of the angle mark's and the statistics options' records: a leading
// word (written as given, skipped on reading), the 60-byte logical font, the 32-bit colour and
// the 32-bit size in hundredths of a millimetre. Reading keeps the record's own font object
// and takes only those three values.
void SerializeFontBlock(KZArchive &ar, KZLogFont &font, uint32_t leadingWord = 0);
