/*
 * Holds the copying and archiving of an annotation's text, leader and box settings. Copying and
 * storing cover different sets of fields: the maths options and the kept ints go through Serialize
 * but not through CopyFrom. Serialize streams the fields in one fixed order, limits the distances
 * it has loaded, and reads the tip source last because older records lack it.
 */
#include "figures/annotation/KZEditDataAnnotation.h"

#include "platform/KZArchive.h"
#include "platform/KZArchiveFields.h"

#include <algorithm>

KZ_IMPLEMENT_SERIAL(KZEditDataAnnotation, KZEditData, 1)

using kzarchive::Exchange;

namespace {

// A page's height in hundredths of a millimetre.
constexpr int kMaxGapOrSize = 30000;

} // namespace

KZEditDataAnnotation::KZEditDataAnnotation()
{
    // Starts from the process-wide maths options; since CopyFrom leaves options out, a copy made
    // into a new object keeps these.
    options.CopyFrom(DefaultMathsOptions());
}

void KZEditDataAnnotation::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    const auto *annotation = dynamic_cast<const KZEditDataAnnotation *>(&source);
    if (!annotation)
        return;
    anchoredId = annotation->anchoredId;
    flag = annotation->flag;
    text = annotation->text;
    tipSource = annotation->tipSource;
    font.Copy(annotation->font);
    anchorPenColour = annotation->anchorPenColour;
    anchorPenStyle = annotation->anchorPenStyle;
    anchorPenWidth = annotation->anchorPenWidth;
    anchorType = annotation->anchorType;
    justify = annotation->justify;
    anchorGap = annotation->anchorGap;
    rectCornerOffset = annotation->rectCornerOffset;
    borderGap = annotation->borderGap;
    arrowSize = annotation->arrowSize;
    pointSize = annotation->pointSize;
}

void KZEditDataAnnotation::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const uint16_t version = SerializeVersion(ar, kVersion);
    if (version == 0)
        return;
    Exchange(ar, anchoredId);
    if (ar.IsStoring())
        ar << flag;
    else
        ar >> flag;
    text.Serialize(ar);
    // These five ints hold a place in the record, so they must be streamed here even though
    // CopyFrom ignores them.
    for (int &value : kept)
        Exchange(ar, value);
    font.Serialize(ar);
    // The colour passes through an int for Exchange. When storing, the assignment afterwards just
    // puts the same value back.
    int colour = int(anchorPenColour);
    Exchange(ar, colour);
    anchorPenColour = KZColorRef(colour);
    Exchange(ar, anchorPenStyle);
    if (ar.IsStoring())
        ar << anchorPenWidth;
    else
        ar >> anchorPenWidth;
    // The list order is the file order. On loading, the last five are then limited to
    // -30000..30000, so a stored gap of 40000 becomes 30000.
    for (int *value : {&anchorType, &justify, &anchorGap, &rectCornerOffset, &borderGap,
                       &arrowSize, &pointSize})
        Exchange(ar, *value);
    // Gaps and sizes past a page would overflow the box and leader arithmetic.
    if (ar.IsLoading())
        for (int *value : {&anchorGap, &rectCornerOffset, &borderGap, &arrowSize, &pointSize})
            *value = std::clamp(*value, -kMaxGapOrSize, kMaxGapOrSize);
    options.Serialize(ar);
    // Version 1 ends with the maths options, and tipSource keeps its present value.
    if (version < 2)
        return;
    if (ar.IsStoring())
        ar << tipSource;
    else
        ar >> tipSource;
}
