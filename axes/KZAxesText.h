#pragma once

#include "core/KZLogFont.h"

#include <QSize>
#include <QString>

#include <map>
#include <memory>

class KZDC;
class KZSEquation;
class KZSOptions;

// Plain texts of the axes (titles, percentages) in an option font at a scale: measured through
// the typesetting measures, so that tests see fixed metrics, and drawn at an alignment.
namespace KZAxesText {

// Font sizes beyond the page are read as the page's height.
inline constexpr int kMaxFontSize = 30000;

// The extent of the text, (0, 0) for an empty one.
QSize Extent(KZDC &dc, const KZLogFont &font, double scale, const QString &text);
// Draws the text at (x, y) with the alignment flags; the context's alignment is kept.
void Draw(KZDC &dc, const KZLogFont &font, double scale, int x, int y, unsigned align,
          const QString &text);
// The font turned to an escapement and orientation in tenths of a degree.
KZLogFont Turned(const KZLogFont &font, int tenths);

} // namespace KZAxesText

// Typeset maths texts in one font, scale and background, kept once typeset so that redrawing
// an unchanged axis typesets nothing. A copy starts empty.
class KZTypesetTexts
{
public:
    explicit KZTypesetTexts(int preset);
    ~KZTypesetTexts();
    KZTypesetTexts(const KZTypesetTexts &other);
    KZTypesetTexts &operator=(const KZTypesetTexts &other);

    // Drops what was typeset when the font, scale or background differ from the last call.
    void Use(const KZLogFont &font, double scale, bool blankBackground);
    QSize Measure(KZDC &dc, const QString &text);
    // At (x, y) by the alignment flags; the context's alignment is kept.
    void Draw(KZDC &dc, int x, int y, unsigned align, const QString &text);

private:
    KZSEquation &Typeset(const QString &text);

    // Texts kept beyond this are dropped all at once: a long zoom or pan keeps no garbage.
    static constexpr size_t kMaxKept = 2000;

    int m_preset;
    std::unique_ptr<KZSOptions> m_options;
    std::map<QString, std::unique_ptr<KZSEquation>> m_equations;
    KZLogFont m_font;
    double m_scale = 0.0;
    bool m_blank = false;
};
