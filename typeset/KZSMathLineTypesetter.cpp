/*
 * Measure and Draw both go through EquationFor, which looks the text up in a map of parsed
 * equations and adds an entry on a miss. A change of font empties that map, so the font check
 * comes before the lookup.
 */
#include "typeset/KZSMathLineTypesetter.h"

#include "typeset/KZSEquation.h"

namespace {

bool SameFont(const KZLogFont &a, const KZLogFont &b)
{
    return a.logFont == b.logFont && a.colour == b.colour && a.size == b.size;
}

} // namespace

KZSMathLineTypesetter::KZSMathLineTypesetter()
{
    m_font = m_options.Font.GetValue();
}

KZSMathLineTypesetter::~KZSMathLineTypesetter() = default;

QSize KZSMathLineTypesetter::Measure(KZDC &dc, const KZLogFont &font, const QString &text) const
{
    const KZSMetrics m = EquationFor(font, text).Measure(dc, m_options);
    return {m.width, m.height};
}

void KZSMathLineTypesetter::Draw(KZDC &dc, int x, int y, const KZLogFont &font,
                                 const QString &text) const
{
    EquationFor(font, text).Draw(dc, x, y, m_options);
}

KZSEquation &KZSMathLineTypesetter::EquationFor(const KZLogFont &font, const QString &text) const
{
    // Sizes laid out in another font are no longer the text's.
    if (!SameFont(font, m_font)) {
        m_font.Copy(font);
        m_options.Font.SetValue(font);
        m_equations.clear();
    }
    auto found = m_equations.find(text);
    if (found == m_equations.end()) {
        // At 64 texts the whole map is emptied instead of one entry being dropped. A reference
        // returned by an earlier call does not survive this, so it has to be used before the next
        // one.
        if (m_equations.size() >= kMaxKept)
            m_equations.clear();
        auto equation = std::make_unique<KZSEquation>();
        equation->SetText(text, m_options);
        found = m_equations.emplace(text, std::move(equation)).first;
    }
    return *found->second;
}
