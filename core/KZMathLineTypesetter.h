#pragma once

#include <QSize>
#include <QString>

class KZDC;
class KZLogFont;

// One line of linear maths text, measured and drawn as typeset mathematics in a given font.
// The typesetting layer installs its own at start-up; until then, and in the tests of the
// layers below it, the built-in one serves.
class KZMathLineTypesetter
{
public:
    virtual ~KZMathLineTypesetter() = default;

    // Width and height in the context's logical units.
    virtual QSize Measure(KZDC &dc, const KZLogFont &font, const QString &text) const = 0;
    // Placed at (x, y) by the context's text alignment.
    virtual void Draw(KZDC &dc, int x, int y, const KZLogFont &font, const QString &text) const = 0;

    // The installed typesetter, or the built-in one when none is installed.
    static const KZMathLineTypesetter &Instance();
    // Not owned; null goes back to the built-in one.
    static void SetInstance(const KZMathLineTypesetter *typesetter);
    static void ResetForTesting();
};

// The text as it stands, in the font at its size.
class KZPlainMathLineTypesetter : public KZMathLineTypesetter
{
public:
    QSize Measure(KZDC &dc, const KZLogFont &font, const QString &text) const override;
    void Draw(KZDC &dc, int x, int y, const KZLogFont &font, const QString &text) const override;
};
