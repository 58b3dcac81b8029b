/*
 * Converts one font record to and from a block of fixed size, with one branch for each direction
 * of the archive. The block carries no tags or lengths, so both branches must keep the same fields
 * in the same order and widths.
 */
#include "core/KZFontBlock.h"

#include "core/KZLogFont.h"
#include "platform/KZArchive.h"

#include <algorithm>
#include <array>

void SerializeFontBlock(KZArchive &ar, KZLogFont &font, uint32_t leadingWord)
{
    KZGdiFont &lf = font.logFont;
    std::array<char, kFaceNameSize> face{};
    if (ar.IsStoring()) {
        // One byte is held back, so the zero-filled array keeps a terminating zero and its unused
        // tail is written as zeros.
        const int length = std::min<int>(int(lf.faceName.size()), kFaceNameSize - 1);
        for (int i = 0; i < length; ++i) {
            const char16_t code = lf.faceName.at(i).unicode();
            // Each character takes one byte: codes up to 0xFF are kept, higher ones become "?" and
            // read back as that.
            face[i] = static_cast<char>(code <= 0xFF ? code : u'?');
        }
        ar << leadingWord;
        ar << int32_t(lf.height) << int32_t(lf.width) << int32_t(lf.escapement)
           << int32_t(lf.orientation) << int32_t(lf.weight) << lf.italic << lf.underline
           << lf.strikeOut << lf.charSet << lf.outPrecision << lf.clipPrecision << lf.quality
           << lf.pitchAndFamily;
        ar.Write(face.data(), kFaceNameSize);
        ar << uint32_t(font.colour) << int32_t(font.size);
        return;
    }
    uint32_t unused = 0;
    int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
    uint32_t colour = 0;
    int32_t size = 0;
    ar >> unused >> height >> width >> escapement >> orientation >> weight >> lf.italic >>
        lf.underline >> lf.strikeOut >> lf.charSet >> lf.outPrecision >> lf.clipPrecision >>
        lf.quality >> lf.pitchAndFamily;
    ar.Read(face.data(), kFaceNameSize);
    ar >> colour >> size;
    lf.height = height;
    lf.width = width;
    lf.escapement = escapement;
    lf.orientation = orientation;
    lf.weight = weight;
    // When there is no zero byte, std::find gives the end of the array and all kFaceNameSize bytes
    // become the name.
    const auto end = std::find(face.begin(), face.end(), '\0');
    lf.faceName = QString::fromLatin1(face.data(), end - face.begin());
    font.colour = colour;
    font.size = size;
}
