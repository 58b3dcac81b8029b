/*
 * Gives a font record its defaults and moves it to and from an archive. The face name travels as a
 * fixed-size field of one byte per character, so its length never shifts the colour and size
 * behind it. The storing and loading halves must keep the same order and widths.
 */
#include "core/KZLogFont.h"

#include "platform/KZArchive.h"

#include <algorithm>
#include <array>

KZ_IMPLEMENT_SERIAL(KZLogFont, KZObject, 1)

KZLogFont::KZLogFont()
{
    logFont.height = -14;
    logFont.weight = FW_NORMAL;
    logFont.charSet = ANSI_CHARSET;
    logFont.outPrecision = OUT_TT_ONLY_PRECIS;
    logFont.clipPrecision = CLIP_LH_ANGLES | CLIP_TT_ALWAYS;
    logFont.quality = PROOF_QUALITY;
    logFont.pitchAndFamily = VARIABLE_PITCH;
    logFont.faceName = QStringLiteral("Arial");
}

void KZLogFont::Serialize(KZArchive &ar)
{
    // Zero-filled, so when storing, the bytes after the name are zeros and the first of them is
    // the terminator that loading looks for.
    std::array<char, kFaceNameSize> face{};
    if (ar.IsStoring()) {
        // At most 31 characters, so the terminator always fits.
        const int length = std::min<int>(int(logFont.faceName.size()), kFaceNameSize - 1);
        for (int i = 0; i < length; ++i) {
            const char16_t code = logFont.faceName.at(i).unicode();
            // A character above 0xFF has no single-byte form and is stored as "?", so such a name
            // does not come back unchanged.
            face[i] = static_cast<char>(code <= 0xFF ? code : u'?');
        }
        ar << int32_t(logFont.height) << int32_t(logFont.weight) << logFont.italic
           << logFont.underline << logFont.strikeOut << logFont.charSet;
        ar.Write(face.data(), kFaceNameSize);
        ar << uint32_t(colour) << int32_t(size);
        return;
    }
    int32_t height = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint32_t storedColour = 0;
    int32_t storedSize = 0;
    // The locals have exactly the stored widths: two 4-byte numbers, then four single bytes. A
    // different type here would shift everything read after it.
    ar >> height >> weight >> italic >> underline >> strikeOut >> charSet;
    ar.Read(face.data(), kFaceNameSize);
    ar >> storedColour >> storedSize;
    logFont.height = height;
    logFont.weight = weight;
    logFont.italic = italic;
    logFont.underline = underline;
    logFont.strikeOut = strikeOut;
    logFont.charSet = charSet;
    // A name that fills all 32 bytes without a terminator ends with them.
    const auto end = std::find(face.begin(), face.end(), '\0');
    logFont.faceName = QString::fromLatin1(face.data(), end - face.begin());
    colour = storedColour;
    size = storedSize;
}

void KZLogFont::Copy(const KZLogFont &other)
{
    // Takes the whole logical font, including the precision, quality and pitch fields that
    // Serialize leaves out.
    logFont = other.logFont;
    colour = other.colour;
    size = other.size;
}
