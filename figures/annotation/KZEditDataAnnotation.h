#pragma once

#include "core/KZLogFont.h"
#include "model/KZEditData.h"
#include "model/KZTipInfo.h"
#include "typeset/KZSOptions.h"

#include <QString>

#include <array>

// The annotation's attributes: its text (a template with "$" variables and the lines made from
// it), the figure it points at, the font and justification, the leader's pen and kind, and the
// gaps and mark sizes of the box and leader. The box's own line and fill are the common ones.
class KZEditDataAnnotation : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataAnnotation)

public:
    static constexpr uint16_t kVersion = 2;

    // Construction values only; the figure reads the preferences into it.
    KZEditDataAnnotation();

    // Everything but the maths options and the five kept ints.
    void CopyFrom(const KZEditData &source) override;
    // Version 2; version 1 has no tip source text, version 0 nothing after its version.
    void Serialize(KZArchive &ar) override;

    KZSOptions options; // typesets the maths lines
    int anchoredId = -1;
    uint8_t flag = 0; // kept, stored and copied
    KZTipInfo text;
    std::array<int, 5> kept = {-1, -1, -1, -1, -1}; // stored only
    QString tipSource;                              // the tip's text the annotation was made from
    KZLogFont font;
    KZColorRef anchorPenColour = 0;
    int anchorPenStyle = 13;
    QString anchorPenWidth = QStringLiteral("0.5pt");
    int anchorType = 1; // 0 none, 1 arrow, 2 point, 3 line
    int justify = 0;    // 0 left, 1 centre, 2 right
    int anchorGap = 200;
    int rectCornerOffset = 200;
    int borderGap = 150;
    int arrowSize = 200;
    int pointSize = 20;
};
