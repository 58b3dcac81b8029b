#pragma once

#include "model/KZEditData.h"

// Marks, closing and line type of smooth lines and Bezier curves.
class KZEditDataSmoothLine : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataSmoothLine)

public:
    // Version 1 numbered the marks 10 higher.
    static constexpr uint16_t kVersion = 2;

    void CopyFrom(const KZEditData &source) override;
    // After the common part: WORD version; INT start, stop, middle mark; BYTE their sizes;
    // DOUBLE middle position; INT length value; BYTE closed; INT line type; INT width.
    void Serialize(KZArchive &ar) override;

    int startMark = 0;
    int stopMark = 0;
    int middleMark = 0;
    uint8_t startSize = 0;
    uint8_t stopSize = 0;
    uint8_t middleSize = 0;
    double middlePosition = 0.0; // 0-1 along the line
    int lengthValue = 0;         // "VLen"
    bool closed = false;
    int lineType = 0; // single, double or triple line
    int width = 0;
};
