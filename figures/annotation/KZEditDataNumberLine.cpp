/*
 * Sets up, copies and archives a number line's range, scale and sets. Serialize writes and reads
 * the current form itself and passes a version 1 record to ReadPreviousGeneration. That method
 * walks the old layout from front to back, keeps what still has a field here and steps over the
 * rest by size. It also turns old pen ids into pens and the old line pen into the common line
 * thickness and style.
 */
#include "figures/annotation/KZEditDataNumberLine.h"

#include "platform/KZArchive.h"
#include "platform/KZArchiveFields.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZEditDataNumberLine, KZEditData, 1)

using kzarchive::Exchange;

namespace {

constexpr int kLegacySetCount = 10;
constexpr int kLegacyFaceSize = 32;

void ExchangeText(KZArchive &ar, QString &text)
{
    if (ar.IsStoring())
        ar << text;
    else
        ar >> text;
}

void Skip(KZArchive &ar, int bytes)
{
    QByteArray ignored(bytes, '\0');
    ar.Read(ignored.data(), bytes);
}

int ReadInt(KZArchive &ar)
{
    int value = 0;
    Exchange(ar, value);
    return value;
}

double QuarterPoints(double width)
{
    // Converts pen units to points, rounded to the nearest quarter. A width of 0.4 points gives
    // floor(1.6 + 0.5) / 4 = 0.5.
    return std::floor(width * 4.0 / kPenUnitsPerPoint + 0.5) / 4.0;
}

// The previous generation's font record image: the LOGFONT, then colour and size.
void ReadLegacyFont(KZArchive &ar, KZLogFont &font)
{
    Skip(ar, 4);
    KZGdiFont &f = font.logFont;
    f.height = ReadInt(ar);
    f.width = ReadInt(ar);
    f.escapement = ReadInt(ar);
    f.orientation = ReadInt(ar);
    f.weight = ReadInt(ar);
    ar >> f.italic >> f.underline >> f.strikeOut >> f.charSet >> f.outPrecision >>
        f.clipPrecision >> f.quality >> f.pitchAndFamily;
    std::array<char, kLegacyFaceSize> face{};
    ar.Read(face.data(), kLegacyFaceSize);
    // A face name that fills the 32 bytes has no terminator; find then returns the end, and the
    // whole array is used without reading past it.
    const auto end = std::find(face.begin(), face.end(), '\0');
    f.faceName = QString::fromLatin1(face.data(), end - face.begin());
    font.colour = KZColorRef(ReadInt(ar));
    font.size = ReadInt(ar);
}

} // namespace

KZEditDataNumberLine::KZEditDataNumberLine()
{
    // One default colour per set; each pen is solid and three points wide.
    const std::array<KZColorRef, kSetCount> colours{KZRGB(128, 128, 255), KZRGB(255, 128, 128),
                                                    KZRGB(128, 255, 128)};
    for (int i = 0; i < kSetCount; ++i) {
        pens[i].kind = KZPK_GEOMETRIC;
        pens[i].style = kSolidPenStyle;
        pens[i].colour = colours[i];
        pens[i].width = 3.0 * kPenUnitsPerPoint;
    }
}

void KZEditDataNumberLine::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    const auto *line = dynamic_cast<const KZEditDataNumberLine *>(&source);
    if (!line)
        return;
    max = line->max;
    min = line->min;
    minor = line->minor;
    major = line->major;
    showScale = line->showScale;
    showTicks = line->showTicks;
    showAxis = line->showAxis;
    font.Copy(line->font);
    fixed = line->fixed;
    scale = line->scale;
    sets = line->sets;
    for (int i = 0; i < kSetCount; ++i)
        pens[i].Copy(line->pens[i]);
}

void KZEditDataNumberLine::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const uint16_t version = SerializeVersion(ar, kVersion);
    // The old layout is only for loading; nothing here writes it.
    if (version == 1 && !ar.IsStoring()) {
        ReadPreviousGeneration(ar);
        return;
    }
    // Any other version, 0 included, leaves the number line's own fields unchanged.
    if (version != kVersion)
        return;
    for (QString *text : {&max, &min, &minor, &major})
        ExchangeText(ar, *text);
    Exchange(ar, showScale);
    Exchange(ar, showTicks);
    Exchange(ar, showAxis);
    font.Serialize(ar);
    Exchange(ar, fixed);
    ExchangeText(ar, scale);
    for (int i = 0; i < kSetCount; ++i) {
        ExchangeText(ar, sets[i]);
        pens[i].Serialize(ar);
    }
}

void KZEditDataNumberLine::ReadPreviousGeneration(KZArchive &ar)
{
    // Skipped parts must keep their exact byte counts, because each later read starts where the
    // previous one stopped.
    Skip(ar, 16 + 34);
    // Here major comes before minor; the current form stores them the other way round.
    ar >> max >> min >> major >> minor;
    ReadInt(ar);
    // The flags are ints in the order axis, ticks, scale, the reverse of the current form. The
    // results of the bare ReadInt calls around them are dropped on purpose.
    showAxis = ReadInt(ar) != 0;
    showTicks = ReadInt(ar) != 0;
    showScale = ReadInt(ar) != 0;
    ReadInt(ar);
    Skip(ar, 4);
    ReadLegacyFont(ar, font);
    Skip(ar, 4);
    for (int i = 0; i < kLegacySetCount; ++i) {
        uint16_t ignoredWord = 0;
        ar >> ignoredWord;
        Skip(ar, 8 * int(sizeof(double)));
        QString text;
        QString ignoredText;
        ar >> text >> ignoredText;
        const int colour = ReadInt(ar);
        const int penId = ReadInt(ar);
        // The check comes after the whole set record has been read. Records 3 to 9 are discarded,
        // but they must be consumed to reach the line colour behind them.
        if (i >= kSetCount)
            continue;
        sets[i] = text;
        // The previous generation drew sets six times as thick as their pens said.
        pens[i].SetFromLegacyPenId(penId, KZColorRef(colour));
        // Rounds first, then multiplies: an old width of 0.4 points becomes 0.5 and then 3 points,
        // in pen units.
        pens[i].width = QuarterPoints(pens[i].width) * 6.0 * kPenUnitsPerPoint;
    }
    const int lineColour = ReadInt(ar);
    const int linePenId = ReadInt(ar);
    KZLogPen line;
    line.SetFromLegacyPenId(linePenId, KZColorRef(lineColour));
    // The axis line is not thickened like the sets; 0.4 points becomes the text "0.5pt".
    lineThickness = QString::number(QuarterPoints(line.width)) + QStringLiteral("pt");
    lineStyle = line.GetLineStyle();
    uint8_t ignoredByte = 0;
    ar >> ignoredByte >> ignoredByte;
}
