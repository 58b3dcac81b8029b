/*
 * Puts a record's font and text colour into a device context and later restores what was there.
 * Pair each Select() with a Release() on the same context, since a second Select() overwrites the
 * saved font and colour.
 */
#include "core/KZFont.h"

#include "core/KZNumeric.h"

#include <cstdlib>
#include <limits>

KZFont::KZFont(const KZLogFont &logFont, double heightScale) : m_heightScale(heightScale)
{
    m_logFont.Copy(logFont);
}

int KZFont::Select(KZDC &dc, bool useSize)
{
    m_font = m_logFont.logFont;
    // For example, size 420 with scale 0.5 gives height -420, then -210, and 210 is returned.
    if (useSize)
        m_font.height = -m_logFont.size;
    m_font.height = SaturateToInt(m_font.height * m_heightScale);
    m_previousFont = dc.SelectObject(m_font);
    m_previousColour = dc.SetTextColor(m_logFont.colour);
    m_dc = &dc;
    // std::abs of the int minimum would overflow, so that height is reported as the int maximum.
    return m_font.height == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                            : std::abs(m_font.height);
}

void KZFont::Release(KZDC &dc)
{
    if (m_previousFont) {
        dc.SelectObject(*m_previousFont);
        dc.SetTextColor(m_previousColour);
    }
    m_previousFont.reset();
    m_font = KZGdiFont();
    m_dc = nullptr;
}
