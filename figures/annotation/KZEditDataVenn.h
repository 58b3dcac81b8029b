#pragma once

#include "core/KZLogFont.h"
#include "model/KZEditData.h"
#include "platform/KZArchive.h"
#include "platform/KZArchiveFields.h"

#include <QString>

#include <array>
#include <cstddef>

// What the two Venn records share: which areas are shaded, the texts of the areas and
// labels, and one font for every text. Written after the common part as WORD version 1,
// a BYTE per flag, the texts and the font.
template <std::size_t FlagCount, std::size_t TextCount>
class KZEditDataVennBase : public KZEditData
{
public:
    static constexpr uint16_t kVersion = 1;

    void CopyFrom(const KZEditData &source) override
    {
        KZEditData::CopyFrom(source);
        const auto *venn = dynamic_cast<const KZEditDataVennBase *>(&source);
        if (!venn)
            return;
        shade = venn->shade;
        texts = venn->texts;
        font.Copy(venn->font);
    }

    // A stored version below 1 ends the reading after the WORD, the font included.
    void Serialize(KZArchive &ar) override
    {
        KZEditData::Serialize(ar);
        if (SerializeVersion(ar, kVersion) < 1)
            return;
        for (bool &flag : shade)
            kzarchive::Exchange(ar, flag);
        for (QString &text : texts) {
            if (ar.IsStoring())
                ar << text;
            else
                ar >> text;
        }
        font.Serialize(ar);
    }

    std::array<bool, FlagCount> shade{};
    std::array<QString, TextCount> texts;
    KZLogFont font;
};

// The two-set diagram's attributes, indexed by the enums in stored order.
class KZEditDataVenn2 : public KZEditDataVennBase<4, 7>
{
    KZ_DECLARE_SERIAL(KZEditDataVenn2)

public:
    enum Flag { kShadeAOnly, kShadeBOnly, kShadeAAndB, kShadeOutside };
    enum Text { kTextAAndB, kTextAOnly, kTextBOnly, kTextOutside, kUniversalLabel, kLabelA, kLabelB };
};

// The three-set diagram's attributes, indexed by the enums in stored order.
class KZEditDataVenn3 : public KZEditDataVennBase<8, 15>
{
    KZ_DECLARE_SERIAL(KZEditDataVenn3)

public:
    enum Flag {
        kShadeAOnly,
        kShadeBOnly,
        kShadeCOnly,
        kShadeAAndBOnly,
        kShadeAAndCOnly,
        kShadeBAndCOnly,
        kShadeAAndBAndC,
        kShadeOutside,
    };
    enum Text {
        kTextAAndBOnly,
        kTextAAndCOnly,
        kTextBAndCOnly,
        kTipTextAAndB,
        kTipTextAAndC,
        kTipTextBAndC,
        kTextAOnly,
        kTextBOnly,
        kTextCOnly,
        kTextOutside,
        kTextAAndBAndC,
        kUniversalLabel,
        kLabelA,
        kLabelB,
        kLabelC,
    };
};
