/*
 * Fits an equilateral triangle into a rectangle and draws its grid, percentages, titles and
 * arrows. Layout sets side and origin, from which TernaryToPixel derives the positions the drawing
 * methods build on, so it must run first; until then DrawGrid returns at once. Layout keeps a
 * pointer to the caller's options, which must stay alive as long as drawing goes on. Device y
 * grows upwards here, so the apex has a larger y than the origin.
 */
#include "axes/KZTriangularAxes.h"

#include "axes/KZAxesDrawing.h"
#include "axes/KZAxesText.h"
#include "axes/KZAxisSteps.h"
#include "core/KZArrowMark1.h"
#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "core/KZPoint.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSin60 = 0.866025403;
constexpr double kGridPenWidth = 8.819443875; // 0.25 pt
constexpr int kTitleATurn = 3000;
constexpr int kTitleBTurn = 600;
constexpr int kArrowSize = 150;
const QString kPercentSample = QStringLiteral("100");

QPoint Offset(const QPoint &p, double dx, double dy)
{
    return {SaturateToInt(p.x() + dx), SaturateToInt(p.y() + dy)};
}

} // namespace

int KZTriangularAxes::Layout(int left, int top, int right, int bottom,
                             const KZOptionAxes2 &axesOptions,
                             const KZTriangularAxesTitles &axesTitles, KZDC *layoutDc)
{
    KZLayoutContext context(layoutDc);
    KZDC &dc = context.dc();
    options = &axesOptions;
    titles = axesTitles;
    // The order a, b, c is fixed: DrawTitles and DrawArrows pick the texts by index.
    cornerTexts = {titles.TitleA, titles.TitleB, titles.TitleC};
    const QSize percent =
        KZAxesText::Extent(dc, axesOptions.ScaleFont.GetValue(), 1.0, kPercentSample);
    const int g =
        KZAxesText::Extent(dc, axesOptions.MidAxisFont.GetValue(), 1.0, QStringLiteral("Hg"))
            .height();
    const int w = percent.width();
    const int h = percent.height();
    // The top gives up one line of percentages, the bottom one and a half lines each of
    // percentages and title, and each side twice the width of the sample. With a sample of 30 by
    // 20 and g = 24, a top of 1000 becomes 980, a bottom of 0 becomes 66 and a left of 0 becomes
    // 60.
    const double t = double(top) - h;
    const double b = double(bottom) + std::trunc(1.5 * h) + std::trunc(1.5 * g);
    const double l = double(left) + 2.0 * w;
    const double r = double(right) - 2.0 * w;
    frameRect = {SaturateToInt(l), SaturateToInt(t), SaturateToInt(r), SaturateToInt(b)};
    // The height of the triangle is side * sin 60, so the available height is divided by that to
    // compare it with the width. A space 600 wide and 433 high gives a side of about 500.
    side = SaturateToInt(std::min(r - l, (t - b) / kSin60));
    // From the middle of the space, half a side to the left and half the triangle's height down.
    origin = QPoint(SaturateToInt(std::trunc((l + r) / 2) - side / 2),
                    SaturateToInt(std::trunc((t + b) / 2) - (side / 2) * kSin60));
    return 0;
}

QPoint KZTriangularAxes::TernaryToPixel(double a, double b, double c) const
{
    const double s = a + b + c;
    // Without this test a zero sum would be divided by below.
    if (s == 0 || !std::isfinite(s))
        return {kNoPosition, kNoPosition};
    // Only the ratios count. With side 1000, both 1 : 1 : 2 and 25 : 25 : 50 lie 375 to the right
    // of the origin and about 216 above it.
    return {SaturateToInt(side * (a / s + 2 * b / s) / 2 + origin.x()),
            SaturateToInt(a / s * side * kSin60 + origin.y())};
}

void KZTriangularAxes::Draw(KZDC &dc)
{
    DrawGrid(dc);
}

void KZTriangularAxes::DrawGrid(KZDC &dc)
{
    if (!options)
        return;
    KZLogPen gridPen;
    gridPen.kind = KZPK_GEOMETRIC;
    gridPen.width = kGridPenWidth;
    gridPen.colour = titles.GridColour;
    switch (titles.GridStyle) {
    case KZTriangularAxesTitles::kDottedGrid:
        gridPen.SetLineStyle(KZLS_DOTTED);
        break;
    case KZTriangularAxesTitles::kSolidGrid:
        gridPen.SetLineStyle(KZLS_SOLID);
        break;
    default: // no grid, and kinds that are none of the three
        // The loop below still runs with this pen; percentages, titles and arrows are drawn
        // whatever the grid kind.
        gridPen.SetLineStyle(KZLS_NOLINE);
        break;
    }
    {
        KZSelectedPen pen(dc, gridPen, 1.0);
        auto line = [&](QPoint p, QPoint q) {
            dc.MoveTo(p.x(), p.y());
            dc.LineTo(q.x(), q.y());
        };
        // Each line holds one component at k: a in the first, c in the second, b in the third. At
        // k = 0 they are the three sides, and at k = 100 each shrinks to a corner.
        for (int k = 0; k <= 100; k += 10) {
            line(TernaryToPixel(k, 0, 100 - k), TernaryToPixel(k, 100 - k, 0));
            line(TernaryToPixel(0, 100 - k, k), TernaryToPixel(100 - k, 0, k));
            line(TernaryToPixel(100 - k, k, 0), TernaryToPixel(0, k, 100 - k));
        }
    }
    const int h =
        KZAxesText::Extent(dc, options->ScaleFont.GetValue(), 1.0, kPercentSample).height();
    dc.SetBkMode(TRANSPARENT);
    DrawPercentages(dc, h);
    DrawTitles(dc, h);
    DrawArrows(dc, h);
}

void KZTriangularAxes::DrawPercentages(KZDC &dc, int h)
{
    const KZLogFont font = options->ScaleFont.GetValue();
    // The numbers of a go along the left side, those of b along the right and those of c along the
    // bottom. Every corner gets two, the 100 of one component and the 0 of another, and the
    // different offsets and alignments set them apart.
    for (int k = 0; k <= 100; k += 10) {
        const QString text = FormatNumber(KZNumberFormat(), k, 1);
        const QPoint a = Offset(TernaryToPixel(k, 0, 100 - k), -0.3 * h, -0.5 * h);
        KZAxesText::Draw(dc, font, 1.0, a.x(), a.y(), TA_RIGHT | TA_BOTTOM, text);
        const QPoint b = Offset(TernaryToPixel(100 - k, k, 0), 0.5 * h, -0.5 * h);
        KZAxesText::Draw(dc, font, 1.0, b.x(), b.y(), TA_LEFT | TA_BOTTOM, text);
        const QPoint c = Offset(TernaryToPixel(0, 100 - k, k), 0, -0.3 * h);
        KZAxesText::Draw(dc, font, 1.0, c.x(), c.y(), TA_CENTER | TA_TOP, text);
    }
}

void KZTriangularAxes::DrawTitles(KZDC &dc, int h)
{
    const KZLogFont font = options->MidAxisFont.GetValue();
    auto height = [&](const QString &text) {
        return KZAxesText::Extent(dc, font, 1.0, text).height();
    };
    const double midY = origin.y() + side / 2 * kSin60;
    // The distance from the side to the title. The factors -sin 60 and 0.5 form a unit vector at
    // right angles to the left side, so a distance of 40 moves the title about 34.6 left and 20 up
    // from the side's middle.
    const double outA = 2.0 * h + 0.3 * height(cornerTexts[0]);
    const QPoint a =
        Offset(QPoint(origin.x() + side / 4, SaturateToInt(midY)), -kSin60 * outA, 0.5 * outA);
    KZAxesText::Draw(dc, KZAxesText::Turned(font, kTitleATurn), 1.0, a.x(), a.y(),
                     TA_CENTER | TA_BOTTOM, cornerTexts[0]);
    const double outB = 2.0 * h + 0.3 * height(cornerTexts[1]);
    const QPoint b = Offset(QPoint(SaturateToInt(origin.x() + 0.75 * side), SaturateToInt(midY)),
                            kSin60 * outB, 0.5 * outB);
    KZAxesText::Draw(dc, KZAxesText::Turned(font, kTitleBTurn), 1.0, b.x(), b.y(),
                     TA_CENTER | TA_BOTTOM, cornerTexts[1]);
    const QPoint c =
        Offset(TernaryToPixel(0, 50, 50), 0, -(1.5 * h + 0.3 * height(cornerTexts[2])));
    KZAxesText::Draw(dc, font, 1.0, c.x(), c.y(), TA_CENTER | TA_TOP, cornerTexts[2]);
}

void KZTriangularAxes::DrawArrows(KZDC &dc, int h)
{
    const double cHeight =
        KZAxesText::Extent(dc, options->MidAxisFont.GetValue(), 1.0, cornerTexts[2]).height();
    KZArrowMark1 mark;
    auto arrow = [&](QPoint from, QPoint to, double dx, double dy) {
        // Both ends get the same shift, which keeps the arrow parallel to its side.
        from = Offset(from, dx, dy);
        to = Offset(to, dx, dy);
        dc.MoveTo(from.x(), from.y());
        dc.LineTo(to.x(), to.y());
        mark.DrawArrowMark(dc, KZPoint(to.x(), to.y()), KZPoint(from.x(), from.y()), KZEM_LINES,
                           kArrowSize, false);
    };
    // Smaller than the title's distance in DrawTitles, so the arrow runs between the side and the
    // title. Only the height of the third title is measured, and it serves all three arrows.
    const double left = 1.5 * h + 0.1 * cHeight;
    // Each arrow spans the middle of its side, from 35 to 65 percent of the growing component, and
    // the order of the two points sets its direction.
    arrow(TernaryToPixel(35, 0, 65), TernaryToPixel(65, 0, 35), -kSin60 * left, 0.5 * left);
    arrow(TernaryToPixel(65, 35, 0), TernaryToPixel(35, 65, 0), kSin60 * (1.5 * h + 0.2 * cHeight),
          0.5 * (1.5 * h - 0.1 * cHeight));
    arrow(TernaryToPixel(0, 65, 35), TernaryToPixel(0, 35, 65), 0, -(1.5 * h + 0.1 * cHeight));
}
