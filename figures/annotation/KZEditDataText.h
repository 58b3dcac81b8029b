#pragma once

#include "core/KZLogFont.h"
#include "model/KZEditData.h"
#include "typeset/KZSOptions.h"

#include <QString>

// A text box's attributes: plain or maths text, its lines separated by CR LF, one font, the
// justification, whether plain text turns with the box, the inner margin and the maths
// options of maths mode. The box's border and fill are the common ones.
class KZEditDataText : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataText)

public:
    static constexpr uint16_t kVersion = 2;
    // Stored values of the mode, never renumbered.
    static constexpr int kPlainMode = 0;
    static constexpr int kMathsMode = 1;

    // Plain mode, no text, a copy of the process-wide maths options; the figure reads the
    // preferences into the rest.
    KZEditDataText();

    void CopyFrom(const KZEditData &source) override;
    // Version 2. Version 1 has no vertical justification, margin or maths options: their
    // main font becomes the text's font. The previous file generation's font size is 0.8 of
    // what it stored.
    void Serialize(KZArchive &ar) override;

    int mode = kPlainMode;
    QString text;
    KZLogFont font;
    int justify = 0;         // 0 left, 1 centre, 2 right
    int verticalJustify = 0; // kept and stored; the text always starts at the top
    bool rotatable = true;
    int margin = 100; // hundredths of a millimetre
    KZSOptions options;
};
