#pragma once

#include "core/KZLogFont.h"
#include "core/KZMathLineTypesetter.h"

#include <QSize>
#include <QString>

namespace graphtest {

// Notes what a preview typesets, and at which size; installed for the object's life.
class RecordingTypesetter : public KZMathLineTypesetter
{
public:
    RecordingTypesetter() { KZMathLineTypesetter::SetInstance(this); }
    ~RecordingTypesetter() override { KZMathLineTypesetter::ResetForTesting(); }

    QSize Measure(KZDC &, const KZLogFont &font, const QString &text) const override
    {
        return QSize(int(text.size()) * font.size / 10, font.size / 10);
    }
    void Draw(KZDC &, int, int, const KZLogFont &font, const QString &text) const override
    {
        drawn = text;
        size = font.size;
    }

    mutable QString drawn;
    mutable int size = 0;
};

} // namespace graphtest
