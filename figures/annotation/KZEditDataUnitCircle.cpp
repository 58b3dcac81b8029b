/*
 * Fills, copies and archives the attributes of a unit circle: what it shows, its arc type and a
 * set of pens. LoadDefaults takes the common style from the current style and the rest from the
 * circle's preference section. Pens are held as style, colour and width text in one array indexed
 * by Pen, and the same index order serves preferences, files and drawing. LogPen makes a real pen
 * only when asked.
 */
#include "figures/annotation/KZEditDataUnitCircle.h"

#include "core/KZPreferenceStore.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "platform/KZArchive.h"
#include "platform/KZArchiveFields.h"

KZ_IMPLEMENT_SERIAL(KZEditDataUnitCircle, KZEditData, 1)

namespace {

const QString kSection = QStringLiteral("UnitCircle");

// Indexed by Pen, so the order must follow that enum; a swap would read one pen's preferences into
// another.
constexpr std::array<const char *, KZEditDataUnitCircle::kPenCount> kPenPrefixes = {
    "Axis", "Sin", "Cos", "Tan", "Cot", "Line"};

} // namespace

QString KZEditDataUnitCircle::PenKeyPrefix(Pen pen)
{
    return QString::fromLatin1(kPenPrefixes[size_t(pen)]);
}

void KZEditDataUnitCircle::LoadDefaults(const KZPreferenceStore &store)
{
    ReadCurrentStyle(*this);
    showScale = store.GetBool(kSection, QStringLiteral("ShowScale"));
    showAxes = store.GetBool(kSection, QStringLiteral("ShowAxes"));
    showSine = store.GetBool(kSection, QStringLiteral("ShowSin"));
    showCosine = store.GetBool(kSection, QStringLiteral("ShowCos"));
    showTangent = store.GetBool(kSection, QStringLiteral("ShowTan"));
    showCotangent = store.GetBool(kSection, QStringLiteral("ShowCot"));
    arcType = store.GetInt(kSection, QStringLiteral("ArcType"));
    for (int i = 0; i < kPenCount; ++i) {
        // The prefix completes the key: index 1 gives "Sin", and so "SinPenStyle", "SinPenColor"
        // and "SinPenWidth".
        const QString prefix = PenKeyPrefix(Pen(i));
        PenText &pen = pens[size_t(i)];
        pen.style = store.GetInt(kSection, prefix + QStringLiteral("PenStyle"));
        pen.colour = store.GetColour(kSection, prefix + QStringLiteral("PenColor"));
        pen.width = store.GetString(kSection, prefix + QStringLiteral("PenWidth"));
    }
}

void KZEditDataUnitCircle::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    // A source of another class leaves the flags, arc type and pens as they were.
    const auto *circle = dynamic_cast<const KZEditDataUnitCircle *>(&source);
    if (!circle)
        return;
    showScale = circle->showScale;
    showAxes = circle->showAxes;
    showSine = circle->showSine;
    showCosine = circle->showCosine;
    showTangent = circle->showTangent;
    showCotangent = circle->showCotangent;
    arcType = circle->arcType;
    pens = circle->pens;
}

void KZEditDataUnitCircle::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    if (SerializeVersion(ar, kVersion) < 1)
        return;
    // The six flags are stored in this order, so a new one cannot be put between them without
    // breaking existing records.
    for (bool *flag : {&showScale, &showAxes, &showSine, &showCosine, &showTangent, &showCotangent})
        kzarchive::Exchange(ar, *flag);
    kzarchive::Exchange(ar, arcType);
    // Neither a count nor names are stored; a pen is known by its position alone, which ties
    // kPenCount and the enum order to the file format.
    for (PenText &pen : pens) {
        kzarchive::Exchange(ar, pen.style);
        if (ar.IsStoring()) {
            ar << uint32_t(pen.colour) << pen.width;
        } else {
            // The colour is stored as 32 bits, so it is read into a variable of that exact width
            // and then assigned.
            uint32_t colour = 0;
            ar >> colour >> pen.width;
            pen.colour = colour;
        }
    }
}

KZLogPen KZEditDataUnitCircle::LogPen(Pen pen) const
{
    const PenText &text = pens[size_t(pen)];
    // The width stays text until here, so the unit that was typed survives copying and saving.
    return KZLogPen::FromWidthText(text.style, text.colour, text.width);
}
