/*
 * Converts doubles, pens, brushes and fonts to comma-separated text and back. Each reader takes
 * fields off the front in exactly the order its writer joined them, so the two must change
 * together. The last field is whatever remains after the final comma, which lets a face name keep
 * its own commas.
 */
#include "core/KZPreferenceText.h"

#include "core/KZLeadingNumber.h"

#include <QStringList>

#include <array>
#include <charconv>
#include <cstdint>

namespace {

// A longer face name in the file is cut to what the logical font holds.
constexpr qsizetype kFaceNameChars = kFaceNameSize - 1;

// Takes the text before the first comma off the front of the rest. Without a comma the field
// is empty and the rest stays as it is.
class FieldSplitter
{
public:
    // Keeps only a view, so the text must outlive the splitter and stay unchanged.
    explicit FieldSplitter(const QString &text) : m_rest(text) {}

    int NextInt()
    {
        // A short text leaves its last number for the final field: as a pen, "10,20,30" reads red
        // 10, green 20, then 0 for blue, style and kind, and width 30.
        const qsizetype comma = m_rest.indexOf(u',');
        if (comma < 0)
            return 0;
        const int value = LeadingInt(m_rest.first(comma));
        m_rest = m_rest.sliced(comma + 1);
        return value;
    }
    // Keeps the low eight bits, so 256 reads as 0 and -1 as 255.
    uint8_t NextByte() { return static_cast<uint8_t>(NextInt() & 0xFF); }
    QStringView Rest() const { return m_rest; }

private:
    QStringView m_rest;
};

// red + 256 green + 65536 blue, in the colour's own 32 bits.
KZColorRef ColourFromParts(int red, int green, int blue)
{
    // Parts are not clamped: 255,128,0 gives 33023, but a red of 300 carries into green, leaving
    // red 44 and green 1. Unsigned arithmetic makes negative parts wrap instead of overflowing.
    return static_cast<uint32_t>(red) + 256u * static_cast<uint32_t>(green) +
           65536u * static_cast<uint32_t>(blue);
}

QString ColourParts(KZColorRef colour)
{
    // Only the low 24 bits are written; the top byte does not survive a round trip.
    return QString::number(colour & 0xFF) + u',' + QString::number((colour >> 8) & 0xFF) + u',' +
           QString::number((colour >> 16) & 0xFF);
}

QString Join(const QStringList &fields)
{
    return fields.join(u',');
}

} // namespace

namespace KZPreferenceText {

QString FromDouble(double value)
{
    std::array<char, 400> buffer; // the largest double has 309 digits before the point
    // Sign, 309 digits, point and six decimals fit the buffer. Unlike printf, to_chars ignores the
    // locale; a decimal comma would split the field on reading.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 6);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

QString FromPen(const KZLogPen &pen)
{
    return Join({ColourParts(pen.colour), QString::number(pen.style), QString::number(pen.kind),
                 FromDouble(pen.width)});
}

KZLogPen ToPen(const QString &text)
{
    FieldSplitter fields(text);
    KZLogPen pen;
    // Separate statements fix the reading order, since C++ leaves the evaluation order of function
    // arguments open.
    const int red = fields.NextInt();
    const int green = fields.NextInt();
    const int blue = fields.NextInt();
    pen.colour = ColourFromParts(red, green, blue);
    pen.style = fields.NextInt();
    pen.kind = fields.NextInt();
    pen.width = LeadingDouble(fields.Rest());
    return pen;
}

QString FromBrush(const KZLogBrush &brush)
{
    return Join({ColourParts(brush.colour), QString::number(brush.style),
                 QString::number(brush.kind), QString::number(brush.hatch)});
}

KZLogBrush ToBrush(const QString &text)
{
    FieldSplitter fields(text);
    KZLogBrush brush;
    const int red = fields.NextInt();
    const int green = fields.NextInt();
    const int blue = fields.NextInt();
    brush.colour = ColourFromParts(red, green, blue);
    brush.style = fields.NextInt();
    brush.kind = fields.NextInt();
    brush.hatch = LeadingInt(fields.Rest());
    return brush;
}

QString FromFont(const KZLogFont &font)
{
    const KZGdiFont &f = font.logFont;
    // The colour goes out signed because ToFont reads it as an int: 0xFFFFFFFF is written as -1
    // and cast back to the same bits.
    return Join({QString::number(f.height), QString::number(f.width), QString::number(f.escapement),
                 QString::number(f.orientation), QString::number(f.weight),
                 QString::number(f.italic), QString::number(f.underline),
                 QString::number(f.strikeOut), QString::number(f.charSet),
                 QString::number(f.outPrecision), QString::number(f.clipPrecision),
                 QString::number(f.quality), QString::number(f.pitchAndFamily),
                 QString::number(static_cast<int32_t>(font.colour)), QString::number(font.size),
                 f.faceName});
}

KZLogFont ToFont(const QString &text)
{
    FieldSplitter fields(text);
    KZLogFont font;
    KZGdiFont &f = font.logFont;
    f.height = fields.NextInt();
    f.width = fields.NextInt();
    f.escapement = fields.NextInt();
    f.orientation = fields.NextInt();
    f.weight = fields.NextInt();
    f.italic = fields.NextByte();
    f.underline = fields.NextByte();
    f.strikeOut = fields.NextByte();
    f.charSet = fields.NextByte();
    f.outPrecision = fields.NextByte();
    f.clipPrecision = fields.NextByte();
    f.quality = fields.NextByte();
    f.pitchAndFamily = fields.NextByte();
    font.colour = static_cast<KZColorRef>(fields.NextInt());
    font.size = fields.NextInt();
    // Copies the name out of the view, commas included, after cutting it to the length limit.
    f.faceName = fields.Rest().left(kFaceNameChars).toString();
    return font;
}

} // namespace KZPreferenceText
