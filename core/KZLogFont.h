#pragma once

#include "platform/KZDC.h"
#include "platform/KZObject.h"

class KZArchive;

// A font in device-independent terms: the logical font, its colour and its character height
// in hundredths of a millimetre.
class KZLogFont : public KZObject
{
    KZ_DECLARE_SERIAL(KZLogFont)

public:
    KZLogFont();

    // Height, weight, italic, underline, strike-out, character set, the face name in 32 bytes,
    // colour, size: 52 bytes. The other logical-font fields are not stored and keep their
    // values on reading.
    void Serialize(KZArchive &ar) override;
    virtual void Copy(const KZLogFont &other);

    KZGdiFont logFont;
    KZColorRef colour = 0;
    int size = 388; // 11 pt
};
