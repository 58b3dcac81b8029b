#pragma once

#include "core/KZLogFont.h"
#include "model/KZEditData.h"

#include <QString>

#include <cstdint>

// The normal curve's attributes: what is shaded between which bounds (standard units), which
// axes and scales show, their ranges and steps as number texts, and the scale font. Three
// reserved fields are kept only so that files keep their layout.
class KZEditDataNorm : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataNorm)

public:
    static constexpr uint16_t kVersion = 2;

    KZEditDataNorm() = default;

    void CopyFrom(const KZEditData &source) override;
    // Version 2. Version 1 ends after the reserved fields, whose second byte then gives the y
    // axis and scale flags; version 0 has nothing of its own.
    void Serialize(KZArchive &ar) override;

    bool inverse = false; // shade the two tails instead of the band
    uint8_t reserved1 = 1;
    uint8_t reserved2 = 1;
    bool shade = true;
    int reserved3 = 2;
    uint8_t reserved4 = 4;
    double low = -1.0;
    double high = 1.0;
    bool showxScale = true;
    bool showyScale = true;
    bool showxAxis = true;
    bool showyAxis = true;
    QString xMaxShowS = QStringLiteral("4");
    QString xMinShowS = QStringLiteral("-4");
    QString yMaxShowS = QStringLiteral("0.45");
    QString yMinShowS = QStringLiteral("0");
    QString xMajorS = QStringLiteral("2");
    QString xMinorS = QStringLiteral("0.5");
    QString yMajorS = QStringLiteral("0.2");
    QString yMinorS = QStringLiteral("0.05");
    KZLogFont font;
};
