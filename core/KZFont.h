#pragma once

#include "core/KZLogFont.h"
#include "platform/KZDC.h"

#include <optional>

// Owns the font made from one font record for one device context: selects it with the
// record's colour as text colour, and puts font and colour back when released. Its users
// release it before destroying it.
class KZFont
{
public:
    KZFont() = default;
    explicit KZFont(const KZLogFont &logFont, double heightScale = 1.0);
    KZFont(const KZFont &) = delete;
    KZFont &operator=(const KZFont &) = delete;

    // With useSize the height is -size; then it is multiplied by the height scale (truncated).
    // Returns the absolute height used.
    int Select(KZDC &dc, bool useSize);
    void Release(KZDC &dc);

    const KZLogFont &LogFont() const { return m_logFont; }
    KZLogFont &LogFont() { return m_logFont; }
    void SetLogFont(const KZLogFont &logFont) { m_logFont.Copy(logFont); }
    double HeightScale() const { return m_heightScale; }
    void SetHeightScale(double scale) { m_heightScale = scale; }
    // The font Select made (meaningful once selected).
    const KZGdiFont &GdiFont() const { return m_font; }
    bool IsSelected() const { return m_dc != nullptr && m_previousFont.has_value(); }

private:
    KZLogFont m_logFont;
    KZColorRef m_previousColour = 0;
    std::optional<KZGdiFont> m_previousFont;
    KZGdiFont m_font;
    KZDC *m_dc = nullptr;
    double m_heightScale = 1.0;
};
