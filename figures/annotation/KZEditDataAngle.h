#pragma once

#include "core/KZLogFont.h"
#include "model/KZEditData.h"

#include <QString>

// The angle mark's attributes: how it draws (style, point mark, label kind and text, square
// for right angles, turned label, decimals, font, unit) and what it marks (the two straight
// figures, their parts, the sector code and the radius).
class KZEditDataAngle : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataAngle)

public:
    static constexpr uint16_t kVersion = 3;

    // Construction values only; the figure reads the preferences into it.
    KZEditDataAngle() = default;

    void CopyFrom(const KZEditData &source) override;
    // Version 3; reads versions 1 and 2 (a version-2 record keeps its angle unit, a version-1
    // record its old order with the two figure references kept for the conversion).
    void Serialize(KZArchive &ar) override;

    int style = 6;     // 0-9
    int pointType = 3; // point-mark kind of style 0
    int textType = 0;  // 0 plain, 1 maths, 2 chemistry placeholder
    QString text = QStringLiteral("x`");
    bool showPerpendiculars = true;
    bool angled = false;
    int decimalPlaces = 0;
    KZLogFont font;
    int angleUnit = 0; // 0 degrees, 1 radians, 2 grads
    int line1Id = -1;
    int line2Id = -1;
    int part1 = 0;
    int part2 = 0;
    int sectorCode = 0;
    int radius = 0;

    // The figures a version-1 record names by archive reference; null otherwise.
    const KZObject *oldLine1 = nullptr;
    const KZObject *oldLine2 = nullptr;
    // The stored version of the last record read.
    int readVersion = kVersion;
};
