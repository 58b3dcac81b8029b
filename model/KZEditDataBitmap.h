#pragma once

#include "model/KZEditData.h"

#include <QByteArray>

// The effects of an image figure and the image itself.
class KZEditDataBitmap : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataBitmap)

public:
    static constexpr uint16_t kVersion = 1;
    // Images wider or taller than this are refused when read.
    static constexpr int kMaxSide = 32767;
    // Brightness, contrast and sharpness run from minus this to this, as on their sliders.
    static constexpr int kEffectLimit = 20;

    // A device-dependent bitmap as the record stores it: the header of the system's BITMAP
    // and the rows of pixel data, each bytesPerRow long. All zero: no image.
    struct Bitmap
    {
        bool IsNull() const { return width == 0 && height == 0 && bytesPerRow == 0; }
        bool operator==(const Bitmap &) const = default;

        int type = 0;
        int width = 0;
        int height = 0;
        int bytesPerRow = 0;
        uint16_t planes = 0;
        uint16_t bitsPerPixel = 0;
        QByteArray bits; // height x bytesPerRow bytes
    };

    // Only the kind's own fields and a copy of the image: the common attributes stay.
    void CopyFrom(const KZEditData &source) override;
    // After the common part: WORD version; BYTE grayscale, negative, has image; INT
    // brightness, contrast, sharpness, rotation; then the image: INT type, width, height,
    // bytes per row, WORD planes, bits per pixel, and the rows.
    void Serialize(KZArchive &ar) override;

    bool grayscale = false;
    bool negative = false;
    uint8_t hasImage = 0; // set once a picture has loaded; any stored value is kept
    int brightness = 0;
    int contrast = 0;
    int sharpness = 0;
    int rotation = 0; // 0 none, 1 a quarter turn one way, 2 the other
    Bitmap image;

private:
    static void WriteImage(KZArchive &ar, const Bitmap &image);
    // Checks the header against the formats a bitmap can have and the bytes left before it
    // allocates for the rows; a header that fails is an archive error.
    static Bitmap ReadImage(KZArchive &ar);
};
