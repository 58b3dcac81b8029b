/*
 * Keeps a tip's text in ten styled slots and moves the whole tip to and from an archive. SetText
 * cuts a text into pieces and hands them to AddLine, which fills the next slot and raises the
 * count. Loading fills a second tip and assigns it at the end.
 */
#include "model/KZTipInfo.h"

#include "core/KZNumeric.h"
#include "platform/KZArchive.h"

#include <algorithm>
#include <cstdint>

KZ_IMPLEMENT_SERIAL(KZTipInfo, KZObject, 0)

namespace {

constexpr char kClassTag[] = "KZTipInfo";
constexpr uint16_t kVersion = 1;

} // namespace

KZTipInfo::KZTipInfo()
{
    // Style 0 would mean a plain line, so unused slots are marked explicitly.
    m_styles.fill(kzTipNoLine);
}

void KZTipInfo::Serialize(KZArchive &ar)
{
    const QString classTag = QString::fromLatin1(kClassTag);
    const QString endMarker = QLatin1Char('/') + classTag + QLatin1Char('/');
    if (ar.IsStoring()) {
        ar << classTag << kVersion;
        ar << int32_t(m_rect.left) << int32_t(m_rect.top) << int32_t(m_rect.right)
           << int32_t(m_rect.bottom);
        // The unused slots are written too, so the reader needs no count before the lines.
        for (int i = 0; i < kMaxLines; ++i)
            ar << m_lines[i] << int32_t(m_styles[i]);
        ar << int32_t(m_lineCount) << m_template << int32_t(m_tag) << m_value << endMarker;
        return;
    }

    QString tag;
    ar >> tag;
    if (tag != classTag)
        return;
    uint16_t version = 0;
    ar >> version;
    // The cast makes stored values from 32768 up negative: 65535 becomes -1 and is refused.
    if (int16_t(version) <= 0)
        return;

    // Read into a copy, so that a record cut short leaves this one whole.
    KZTipInfo read;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    ar >> left >> top >> right >> bottom;
    read.m_rect = {left, top, right, bottom};
    for (int i = 0; i < kMaxLines; ++i) {
        int32_t style = 0;
        ar >> read.m_lines[i] >> style;
        read.m_styles[i] = style;
    }
    int32_t count = 0;
    int32_t tipTag = 0;
    QString marker;
    // A stored count of 12 is held to 10, and -3 to 0. Reading the marker takes the archive past
    // the end of the record.
    ar >> count >> read.m_template >> tipTag >> read.m_value >> marker;
    // The count indexes the ten line slots.
    read.m_lineCount = std::clamp<int32_t>(count, 0, kMaxLines);
    read.m_tag = tipTag;
    *this = read;
}

void KZTipInfo::SetRect(int left, int top, int right, int bottom)
{
    m_rect = {left, top, right, bottom};
}

void KZTipInfo::ScaleRect(double zoom)
{
    m_rect = {SaturateToInt(m_rect.left * zoom), SaturateToInt(m_rect.top * zoom),
              SaturateToInt(m_rect.right * zoom), SaturateToInt(m_rect.bottom * zoom)};
}

void KZTipInfo::SetText(const QString &text)
{
    // Adds to the lines already there. "a\n\n#b" yields "a" as plain and "b" as maths; a lone "#"
    // leaves an empty text, which AddLine drops.
    for (const QString &piece : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (piece.startsWith(QLatin1Char('#')))
            AddLine(piece.mid(1), kzTipMathLine);
        else
            AddLine(piece, kzTipPlainLine);
    }
}

void KZTipInfo::AddLine(const QString &text, int style)
{
    if (m_lineCount >= kMaxLines || text.isEmpty())
        return;
    m_lines[m_lineCount] = text;
    m_styles[m_lineCount] = style;
    ++m_lineCount;
}

QString KZTipInfo::GetLine(int index) const
{
    return index >= 0 && index < kMaxLines ? m_lines[index] : QString();
}

int KZTipInfo::GetLineStyle(int index) const
{
    return index >= 0 && index < kMaxLines ? m_styles[index] : kzTipNoLine;
}
