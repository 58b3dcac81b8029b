#pragma once

#include "core/KZLogPen.h"
#include "model/KZEditData.h"

#include <QString>

#include <array>
#include <cstdint>

class KZPreferenceStore;

// The unit circle's attributes: which axes, scale and trigonometric segments it shows, its
// angle mark and the six pens of its line groups, each kept as a line-style code, a colour and
// a width text. The circle itself is drawn with the common line attributes and the sector of
// the angle mark filled with the common fill.
class KZEditDataUnitCircle : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataUnitCircle)

public:
    static constexpr uint16_t kVersion = 1;

    // The pens in stored order. Stored in drawing files: never renumber.
    enum Pen : int {
        kAxisPen = 0,
        kSinePen = 1,
        kCosinePen = 2,
        kTangentPen = 3,
        kCotangentPen = 4,
        kAngleLinePen = 5,
        kPenCount = 6,
    };
    // The angle mark. Stored in drawing files: never renumber.
    enum ArcType : int { kNoMark = 0, kArc = 1, kSector = 2 };

    struct PenText
    {
        int style = KZLS_SOLID; // line-style code
        KZColorRef colour = 0;
        QString width; // a length, points when it has no unit

        bool operator==(const PenText &) const = default;
    };

    KZEditDataUnitCircle() = default;

    // The "Current" style and the 25 keys of section "UnitCircle".
    void LoadDefaults(const KZPreferenceStore &store);
    // The preference key prefix of a pen ("Axis", "Sin" ...).
    static QString PenKeyPrefix(Pen pen);

    // The common attributes except locked, then every field of a unit-circle record.
    void CopyFrom(const KZEditData &source) override;
    // After the common part: WORD version, the six show flags as BYTEs, INT arc type, then
    // each pen as INT style, INT colour, TEXT width. A stored version below 1 ends the
    // reading after the WORD.
    void Serialize(KZArchive &ar) override;

    // The drawing pen of a row: kind 1, the style of its code, its colour, the width text
    // read in points.
    KZLogPen LogPen(Pen pen) const;

    bool showScale = true;
    bool showAxes = true;
    bool showSine = true;
    bool showCosine = true;
    bool showTangent = true;
    bool showCotangent = false;
    int arcType = kSector;
    std::array<PenText, kPenCount> pens;
};
