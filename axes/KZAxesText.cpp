/*
 * Measures and draws axis texts along two paths. Plain texts select their font for one call and
 * leave nothing behind, while maths texts go through KZTypesetTexts, which keeps a typeset
 * equation per string. Use fixes the font, scale and background for those equations, so it belongs
 * before Measure and Draw. Both paths clamp the font size first.
 */
#include "axes/KZAxesText.h"

#include "core/KZFont.h"
#include "platform/KZDC.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSTextMeasure.h"

#include <algorithm>

namespace {

KZLogFont Bounded(const KZLogFont &font)
{
    KZLogFont bounded;
    bounded.Copy(font);
    bounded.size = std::clamp(font.size, -KZAxesText::kMaxFontSize, KZAxesText::kMaxFontSize);
    return bounded;
}

// A font selected for the lifetime of the object.
class SelectedFont
{
public:
    SelectedFont(KZDC &dc, const KZLogFont &font, double scale)
        : m_dc(dc), m_font(Bounded(font), scale)
    {
        m_font.Select(dc, true);
    }
    ~SelectedFont() { m_font.Release(m_dc); }
    // A copy would release the same font a second time.
    SelectedFont(const SelectedFont &) = delete;
    SelectedFont &operator=(const SelectedFont &) = delete;

private:
    KZDC &m_dc;
    KZFont m_font;
};

bool SameFont(const KZLogFont &a, const KZLogFont &b)
{
    return a.logFont == b.logFont && a.colour == b.colour && a.size == b.size;
}

} // namespace

namespace KZAxesText {

QSize Extent(KZDC &dc, const KZLogFont &font, double scale, const QString &text)
{
    if (text.isEmpty())
        return QSize(0, 0);
    SelectedFont selected(dc, font, scale);
    return KZSTextMeasure::Instance().TextExtent(dc, text);
}

void Draw(KZDC &dc, const KZLogFont &font, double scale, int x, int y, unsigned align,
          const QString &text)
{
    if (text.isEmpty())
        return;
    SelectedFont selected(dc, font, scale);
    const unsigned previous = dc.SetTextAlign(align);
    dc.TextOut(x, y, text);
    dc.SetTextAlign(previous);
}

KZLogFont Turned(const KZLogFont &font, int tenths)
{
    KZLogFont turned;
    turned.Copy(font);
    turned.logFont.escapement = tenths;
    turned.logFont.orientation = tenths;
    return turned;
}

} // namespace KZAxesText

KZTypesetTexts::KZTypesetTexts(int preset) : m_preset(preset) {}

// Defaulted here because the header only declares KZSEquation and KZSOptions, and unique_ptr needs
// the full types to delete them.
KZTypesetTexts::~KZTypesetTexts() = default;

KZTypesetTexts::KZTypesetTexts(const KZTypesetTexts &other) : m_preset(other.m_preset) {}

KZTypesetTexts &KZTypesetTexts::operator=(const KZTypesetTexts &other)
{
    if (this != &other) {
        m_preset = other.m_preset;
        // Without options the next Use cannot return early, even if its arguments match the old
        // font and scale still held here.
        m_options.reset();
        m_equations.clear();
    }
    return *this;
}

void KZTypesetTexts::Use(const KZLogFont &font, double scale, bool blankBackground)
{
    const KZLogFont bounded = Bounded(font);
    // m_font holds the clamped font, so the clamped one is compared: a size of 40000 matches the
    // 30000 kept from the last call and typesets nothing anew.
    if (m_options && SameFont(bounded, m_font) && scale == m_scale && blankBackground == m_blank)
        return;
    m_equations.clear();
    m_font.Copy(bounded);
    m_scale = scale;
    m_blank = blankBackground;
    m_options = std::make_unique<KZSOptions>(m_preset);
    m_options->Font.SetValue(bounded);
    m_options->SizeFactor = scale;
    m_options->WipeBackground.SetValue(blankBackground);
}

// The reference lasts until the equations are next dropped, by Use, by an assignment or by a new
// text that finds the map full. Without an earlier Use, a default font at scale 1 applies.
KZSEquation &KZTypesetTexts::Typeset(const QString &text)
{
    if (!m_options)
        Use(KZLogFont(), 1.0, false);
    auto found = m_equations.find(text);
    if (found != m_equations.end())
        return *found->second;
    if (m_equations.size() >= kMaxKept)
        m_equations.clear();
    auto equation = std::make_unique<KZSEquation>();
    equation->SetText(text, *m_options);
    return *m_equations.emplace(text, std::move(equation)).first->second;
}

QSize KZTypesetTexts::Measure(KZDC &dc, const QString &text)
{
    const KZSMetrics metrics = Typeset(text).Measure(dc, *m_options);
    return {metrics.width, metrics.height};
}

void KZTypesetTexts::Draw(KZDC &dc, int x, int y, unsigned align, const QString &text)
{
    KZSEquation &equation = Typeset(text);
    // The kept equation may last have been measured on another context, so it is measured on this
    // one before drawing.
    equation.Measure(dc, *m_options);
    const unsigned previous = dc.SetTextAlign(align);
    equation.Draw(dc, x, y, *m_options);
    dc.SetTextAlign(previous);
}
