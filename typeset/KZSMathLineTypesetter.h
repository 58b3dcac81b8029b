#pragma once

#include "core/KZLogFont.h"
#include "core/KZMathLineTypesetter.h"
#include "typeset/KZSOptions.h"

#include <QString>

#include <map>
#include <memory>

class KZSEquation;

// The maths lines of figure tips, typeset with an option set of preset 3 in the font given.
// Each text keeps its parsed and measured equation while the font stays the same, so that a
// tip measured and then drawn is parsed and laid out once.
class KZSMathLineTypesetter : public KZMathLineTypesetter
{
public:
    KZSMathLineTypesetter();
    ~KZSMathLineTypesetter() override;

    // The equation's box with its margins.
    QSize Measure(KZDC &dc, const KZLogFont &font, const QString &text) const override;
    void Draw(KZDC &dc, int x, int y, const KZLogFont &font, const QString &text) const override;

private:
    static constexpr int kMaxKept = 64;

    KZSEquation &EquationFor(const KZLogFont &font, const QString &text) const;

    mutable KZSOptions m_options{3};
    mutable KZLogFont m_font;
    mutable std::map<QString, std::unique_ptr<KZSEquation>> m_equations;
};
