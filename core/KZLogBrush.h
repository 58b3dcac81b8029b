#pragma once

#include "platform/KZDC.h"
#include "platform/KZObject.h"

class KZArchive;

// Fill-style codes of the style pickers and edit data. Stored in files: never renumber.
inline constexpr int KZFS_NONE = 0;
inline constexpr int KZFS_SOLID = 1;
inline constexpr int KZFS_FDIAGONAL = 2;
inline constexpr int KZFS_BDIAGONAL = 3;
inline constexpr int KZFS_HORIZONTAL = 4;
inline constexpr int KZFS_VERTICAL = 5;
inline constexpr int KZFS_CROSS = 6;
inline constexpr int KZFS_DIAGCROSS = 7;

// Brush record kinds. Stored in files: never renumber.
inline constexpr int KZBK_CODE = 0; // style is a fill-style code
inline constexpr int KZBK_RAW = 1;  // style, colour and hatch are a raw brush

// A brush in device-independent terms.
class KZLogBrush : public KZObject
{
    KZ_DECLARE_SERIAL(KZLogBrush)

public:
    KZLogBrush() = default;

    void Serialize(KZArchive &ar) override; // kind, style, colour, hatch: 16 bytes
    virtual void Copy(const KZLogBrush &other);

    // The brush to create; a code or kind the system never makes gives a hollow brush.
    KZGdiBrush ToLogBrush() const;

    int kind = KZBK_CODE;
    int style = KZFS_SOLID;
    KZColorRef colour = 0;
    int hatch = 0;
};
