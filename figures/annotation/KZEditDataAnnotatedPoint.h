#pragma once

#include "core/KZLogFont.h"
#include "model/KZEditData.h"

#include <QString>

// The labelled point's attributes: the mark at the point, its size, the label and its font.
class KZEditDataAnnotatedPoint : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataAnnotatedPoint)

public:
    static constexpr uint16_t kVersion = 1;

    // Construction values only; a point made for the tool reads the preferences into it.
    KZEditDataAnnotatedPoint() = default;

    void CopyFrom(const KZEditData &source) override;
    // WORD version 1, INT centre mark, INT size, the label, the font; a version 0 record
    // ends after its version.
    void Serialize(KZArchive &ar) override;

    int centreMark = 2; // point-mark kind
    int size = 35;      // point-mark size at zoom 1
    QString label;
    KZLogFont font;
};
