/*
 * Paints the rows of three pickers, where an item's value is itself the line style, break kind or
 * point mark to draw. Each DrawSample paints one row and keeps nothing between calls. The line and
 * point pickers write a word for their empty value and return early, while the break picker builds
 * its glyph from strokes on a grid of ninths.
 */
#include "core/KZSpecialCombos.h"

#include "core/KZLogPen.h"
#include "core/KZPen.h"
#include "core/KZPoint.h"
#include "core/KZPointMark1.h"

namespace {

constexpr int kLineTypeItemHeight = 22;
constexpr int kBreakTypeItemHeight = 18;
constexpr int kPointTypeItemHeight = 20;
constexpr int kPointMarkSize = 25;
constexpr double kBreakPenWidth = 1.763888775;  // 0.05 pt
constexpr double kPointPenWidth = 0.1763888775; // 0.005 pt
// Half the tick's length: about the middle of an 18-high row, at 9, it reaches from 1 to 17 and
// just stays inside.
constexpr int kBreakTick = 8;

const QString kNoneText = QStringLiteral("None");

KZLogPen SolidSamplePen(double width, KZColorRef colour)
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.width = width;
    pen.colour = colour;
    return pen;
}

} // namespace

KZLineType2::KZLineType2(QWidget *parent) : KZSpecialCombo(kLineTypeItemHeight, parent) {}

void KZLineType2::DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &) const
{
    if (item.value == KZLS_NOLINE) {
        DrawItemText(dc, item, 5, 5, kNoneText);
        return;
    }
    DrawSampleLine(dc, item, item.value, true);
}

KZBreakType1::KZBreakType1(QWidget *parent) : KZSpecialCombo(kBreakTypeItemHeight, parent) {}

void KZBreakType1::DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &) const
{
    KZPen pen(SolidSamplePen(kBreakPenWidth, SampleColour(item, true)), 1.0);
    pen.Select(dc);
    const int right = item.rect.right - 2;
    const int g = (item.rect.top + item.rect.bottom) / 2;
    const int x0 = item.rect.left + 2;
    // The span between the 2-unit margins is cut into ninths: a row 94 wide gives f = 10. The
    // division drops any remainder, so the closing strokes run to right and not to x0 + 9 * f,
    // which could fall short.
    const int f = (item.rect.right - item.rect.left - 4) / 9;
    const auto line = [&dc](int x1, int y1, int x2, int y2) {
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
    };
    // Drawn before the switch, so an unknown value still shows this upright tick.
    line(x0, g - kBreakTick, x0, g + kBreakTick);
    switch (item.value) {
    case kZed: {
        const QPoint zigZag[] = {{x0, g},
                                 {x0 + 2 * f, g},
                                 {x0 + 3 * f, g - kBreakTick},
                                 {x0 + 5 * f, g + kBreakTick},
                                 {x0 + 6 * f, g},
                                 {right, g}};
        dc.Polyline(zigZag, 6);
        break;
    }
    case kParallels:
        line(x0, g, x0 + 3 * f, g);
        // The slanted strokes cross the axis at 3f and 5f, just where the level lines stop and
        // resume.
        line(x0 + 2 * f, g + kBreakTick, x0 + 4 * f, g - kBreakTick);
        line(x0 + 4 * f, g + kBreakTick, x0 + 6 * f, g - kBreakTick);
        line(x0 + 5 * f, g, right, g);
        break;
    case kJoined:
        line(x0, g, right, g);
        break;
    case kBigGap:
        // Nothing is drawn between the tick and 8f, while kGap leaves only 3f to 5f open.
        line(x0 + 8 * f, g, right, g);
        break;
    case kGap:
        line(x0, g, x0 + 3 * f, g);
        line(x0 + 5 * f, g, right, g);
        break;
    default:
        break;
    }
    pen.Release(dc);
}

KZPointType1::KZPointType1(QWidget *parent) : KZSpecialCombo(kPointTypeItemHeight, parent) {}

void KZPointType1::DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &content) const
{
    if (item.value == KZPT_NONE) {
        DrawItemText(dc, item, 5, 5, kNoneText);
        return;
    }
    // Pen and brush share this colour, so outline and filling grey out together.
    const KZColorRef colour = SampleColour(item, true);
    KZLogBrush brush;
    brush.colour = colour;
    KZPointMark1 mark;
    mark.SetPen(SolidSamplePen(kPointPenWidth, colour));
    mark.SetBrush(brush);
    mark.DrawPointMark(
        dc, KZPoint((content.left + content.right) / 2, (content.top + content.bottom) / 2),
        item.value, kPointMarkSize);
}
