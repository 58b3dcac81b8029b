/*
 * Copies and archives a text box's content, font, layout and maths options. Serialize fills in
 * what a version 1 record lacks and, apart from that, adjusts the font size by the generation of
 * the file being loaded.
 */
#include "figures/annotation/KZEditDataText.h"

#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"
#include "platform/KZArchiveFields.h"

KZ_IMPLEMENT_SERIAL(KZEditDataText, KZEditData, 1)

using kzarchive::Exchange;

namespace {

constexpr double kPreviousGenerationFontScale = 0.8;

} // namespace

KZEditDataText::KZEditDataText()
{
    options.CopyFrom(DefaultMathsOptions());
}

void KZEditDataText::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    const auto *other = dynamic_cast<const KZEditDataText *>(&source);
    if (!other)
        return;
    mode = other->mode;
    text = other->text;
    font.Copy(other->font);
    justify = other->justify;
    verticalJustify = other->verticalJustify;
    rotatable = other->rotatable;
    margin = other->margin;
    // Unlike the constructor's defaults, a copied box takes the source's own maths options.
    options.CopyFrom(other->options);
}

void KZEditDataText::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const uint16_t version = SerializeVersion(ar, kVersion);
    if (version == 0)
        return;
    Exchange(ar, mode);
    if (ar.IsStoring())
        ar << text;
    else
        ar >> text;
    font.Serialize(ar);
    Exchange(ar, justify);
    Exchange(ar, rotatable);
    if (version >= 2) {
        Exchange(ar, verticalJustify);
        Exchange(ar, margin);
        options.Serialize(ar);
    } else {
        // Version 1 stores no maths options, so only their main font is set; the other options,
        // verticalJustify and margin keep their values.
        options.Font.SetValue(font);
    }
    // Depends on the file's generation, not on the record version. The cast drops the fraction: 13
    // becomes 10.4, then 10.
    if (ar.IsLoading() && ModelSettings().fileGeneration == kzPreviousFileGeneration)
        font.size = int(font.size * kPreviousGenerationFontScale);
}
