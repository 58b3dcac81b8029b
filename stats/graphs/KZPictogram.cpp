/*
 * Draws a bar graph whose bars are stacks of pictures, standing up or lying sideways. Draw settles
 * which pictures to use, lets the key take its width off the plotting rect, and only then lays out
 * the axes and fills them. PictureUnit links the parts: it turns an axis maximum into the worth of
 * one picture, both for the key's text and for the stacks. A bar is built from whole pictures, and
 * the part beyond its value is then painted over in white. The same picture objects are moved from
 * place to place, so their corners are state shared by the key and the bars.
 */
#include "stats/graphs/KZPictogram.h"

#include "core/KZFont.h"
#include "core/KZNumberFormat.h"
#include "document/KZFigGallery.h"
#include "model/GADFactory.h"
#include "model/KZEditData.h"
#include "stats/graphs/KZLabelPlaneH3.h"
#include "stats/graphs/KZLabelPlaneV3.h"

#include <cmath>

namespace {

// The rectangle tool: the stars are made of two of its figures.
constexpr uint32_t kRectangleTool = 32705;
constexpr int kMostPictures = 7;
constexpr int kKeyBox = 1000;
constexpr int kKeyMargin = 200;
constexpr int kCutBackMargin = 50;

// The figure must already hold four control points, since nothing here checks the count; the
// callers' sources, StoredPictures and MakeStars, do.
void PlaceCorners(KZFigure &figure, const std::array<KZPoint, 4> &corners)
{
    KZControlPointArray &points = figure.GetControlPoints();
    for (int i = 0; i < 4; ++i)
        points.GetPointRef(i) = corners[size_t(i)];
}

// The picture fitted to the box and drawn at page scale.
void DrawPicture(KZDC &dc, KZFigGallery &picture, double left, double top, double right,
                 double bottom)
{
    PlaceCorners(picture, {KZPoint(left, top), KZPoint(right, top), KZPoint(right, bottom),
                           KZPoint(left, bottom)});
    picture.SetScale(1.0);
    picture.GeometryChanged();
    picture.SetDrawMode(kzDrawNormal);
    picture.Draw(dc, true, kzOutputScreen);
}

} // namespace

// Tries 1, 2 and 5 times each power of ten, smallest first. For a maximum of 30 a unit of 1 needs
// 30 pictures and 2 needs 15, but 5 needs only 6, so the result is 5. A maximum of 0 or less is
// met by 1 at once, and one that is not finite skips the loop and also gives 1.
double KZPictogram::PictureUnit(double maximum)
{
    double decade = 1;
    while (std::isfinite(maximum) && std::isfinite(decade)) {
        for (double k : {decade, 2 * decade, 5 * decade})
            if (maximum / k <= kMostPictures)
                return k;
        decade *= 10;
    }
    return 1;
}

double KZPictogram::PictureRatio(const KZFigGallery &picture)
{
    const double r = picture.GetAspectRatio();
    return std::isfinite(r) && r > 0 ? r : 1;
}

std::vector<KZFigGallery *> KZPictogram::StoredPictures() const
{
    std::vector<KZFigGallery *> pictures;
    for (KZFigure *figure : Options().PictogramPictures) {
        // The cast yields null for an empty slot as well as for a figure of another type, so both
        // are dropped here.
        auto *picture = dynamic_cast<KZFigGallery *>(figure);
        if (picture && picture->GetControlPoints().GetCount() == KZFigGallery::kCorners)
            pictures.push_back(picture);
    }
    return pictures;
}

std::vector<KZFigGallery *> KZPictogram::MakeStars(GADFactory &factory) const
{
    std::vector<KZFigGallery *> stars;
    for (int j = 0; j < kzStatPictures; ++j) {
        auto *star = dynamic_cast<KZFigGallery *>(factory.CreateFigure(KZFigGallery::kTypeId));
        KZFigure *square = factory.CreateFigure(kRectangleTool);
        KZFigure *diamond = factory.CreateFigure(kRectangleTool);
        // One failed figure gives up the whole set. The list is then empty, and DrawPlot shows the
        // axes without bars.
        if (!star || !square || !diamond || star->GetControlPoints().GetCount() != 4 ||
            square->GetControlPoints().GetCount() != 4 ||
            diamond->GetControlPoints().GetCount() != 4)
            return {};
        PlaceCorners(*star, {KZPoint(0, 0), KZPoint(100, 0), KZPoint(100, 100), KZPoint(0, 100)});
        // The square reaches 354 either side of the centre at 500, which puts its corners about
        // 500 away (354 times the root of 2), as far out as the diamond's. Together they form an
        // even eight-pointed star.
        PlaceCorners(*square,
                     {KZPoint(146, 146), KZPoint(854, 146), KZPoint(854, 854), KZPoint(146, 854)});
        PlaceCorners(*diamond,
                     {KZPoint(500, 0), KZPoint(1000, 500), KZPoint(500, 1000), KZPoint(0, 500)});
        const KZColorRef colour = SeriesBrush(j).colour;
        for (KZFigure *member : {square, diamond}) {
            KZEditData &style = member->GetEditData();
            style.lineColour = colour;
            style.fillColour = colour;
            style.lineStyle = KZLS_SOLID;
            style.fillStyle = KZFS_SOLID;
            style.lineThickness = QStringLiteral("0.25pt");
            star->AddMember(member);
            member->SetGroupCount(member->GetGroupCount() + 1);
        }
        star->SetAspectRatio(1.0);
        stars.push_back(star);
    }
    return stars;
}

void KZPictogram::DrawKey(KZDC &dc, KZRect &rect, const std::vector<KZFigGallery *> &pictures)
{
    // This plane is laid out only to learn the axis maximum and is never drawn. It uses the rect
    // before the key's width is taken off; if it cannot be laid out, the unit stays 1.
    double unit = 1;
    if (Options().PictogramOrientate != 0) {
        KZLabelPlaneH3 plane;
        plane.Setup(rect.left, rect.top, rect.right, rect.bottom, 0, Data(), dc);
        if (plane.IsLaidOut())
            unit = PictureUnit(plane.ValueMaximum());
    } else {
        KZLabelPlaneV3 plane;
        plane.Setup(rect.left, rect.top, rect.right, rect.bottom, Data(), dc);
        if (plane.IsLaidOut())
            unit = PictureUnit(plane.ValueMaximum());
    }
    const QString text = QStringLiteral(" = ") + FormatNumber(KZNumberFormat(), unit, 1);
    KZFont font(Options().LabelFont, Options().DrawScale);
    font.Select(dc, true);
    const int w = dc.GetTextExtent(text).width() + kKeyBox;
    const int a = dc.GetTextExtent(QStringLiteral("A")).height();
    // Rows are a tenth further apart than the taller of picture box and text, so neighbours do not
    // touch: 1100 for text no taller than the box.
    const int step = int(1.1 * (a <= kKeyBox ? kKeyBox : a));
    // The strip taken is margin, picture box, margin and text, which ends exactly at the old right
    // edge because w already includes the box.
    rect.right -= w + 2 * kKeyMargin;
    const unsigned align = dc.SetTextAlign(TA_LEFT | TA_TOP);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int u = int(i) * step;
        const double r = PictureRatio(*pictures[i]);
        // The longer side fills the box and the other follows the ratio of height to width: a
        // ratio of 0.5 gives 1000 by 500, a ratio of 2 gives 500 by 1000.
        const int width = r < 1 ? kKeyBox : int(kKeyBox / r);
        const int height = r < 1 ? int(kKeyBox * r) : kKeyBox;
        const int x = rect.right + kKeyMargin;
        DrawPicture(dc, *pictures[i], x, rect.top - u, x + width, rect.top - u - height);
        dc.TextOut(rect.right + kKeyMargin + kKeyBox + kKeyMargin, rect.top - u, text);
    }
    dc.SetTextAlign(align);
    font.Release(dc);
}

template <class Plane>
void KZPictogram::DrawPlot(KZDC &dc, Plane &plane, bool vertical,
                           const std::vector<KZFigGallery *> &pictures)
{
    if (!plane.IsLaidOut()) {
        plane.Draw(dc);
        return;
    }
    const double unit = PictureUnit(plane.ValueMaximum());
    // Upright bars get one spare unit above the maximum, sideways ones are rounded up to a whole
    // picture. With a maximum of 33 and a unit of 5 that is 38 or 35. It must be set before the
    // plane draws, so that axis and pictures agree.
    const double maximum =
        vertical ? plane.ValueMaximum() + unit : std::ceil(plane.ValueMaximum() / unit) * unit;
    plane.SetValueMaximum(maximum);
    plane.Draw(dc);
    if (pictures.empty() || !std::isfinite(maximum))
        return;

    const std::vector<int> series = UsedSeries();
    const int n = int(series.size());
    const int u = CategoryBarThickness(plane.SlotSize(), n, false);
    // Centres the group of bars on its category: three bars 100 thick start at -150 and end at
    // 150.
    const int o = -(n * u) / 2;
    int category = 0;
    size_t p = 0;
    for (int row = 0; row < kzStatRows; ++row) {
        if (!RowHoldsData(Data(), series, row))
            continue;
        // Slots count from 1, and only rows with data use one up, so blank rows leave no gap.
        const int centre = plane.SlotCentre(++category);
        KZFigGallery &picture = *pictures[p];
        // The picture changes with the category, not the series, and starts over after the last
        // one. The early return for an empty list keeps this remainder from dividing by zero.
        p = (p + 1) % pictures.size();
        for (int m = 0; m < n; ++m) {
            const double v = Data().Column(series[size_t(m)]).Cell(row).value;
            if (!IsStatNumber(v))
                continue;
            const int near = o + m * u;
            const int far = o + (m + 1) * u;
            if (vertical)
                dc.SelectObject(SeriesBrush(m));
            // Pictures past the axis's maximum would all stand at its end.
            int g = 0;
            // Adds pictures until they reach or pass the value: 12 with a unit of 5 takes three,
            // up to 15. Each is inset by 3 percent of a unit at both ends, which leaves a gap
            // between neighbours. A value of 0 or less gets none.
            for (; g * unit < v && g * unit <= maximum; ++g) {
                const int low = plane.ValueToPixel((g + 0.03) * unit);
                const int high = plane.ValueToPixel((g + 0.97) * unit);
                if (vertical)
                    DrawPicture(dc, picture, centre + near, high, centre + far, low);
                else
                    DrawPicture(dc, picture, low, centre - near, high, centre - far);
            }
            const int value = plane.ValueToPixel(v);
            const int end = plane.ValueToPixel(g * unit);
            dc.SelectObject(StockPen(WHITE_PEN));
            dc.SelectObject(StockBrush(WHITE_BRUSH));
            // Covers the stack from the value to the end of its last picture, from 12 to 15 in the
            // case above. The margin reaches past the pictures' sides and far end so that no edge
            // remains visible.
            if (value != kNoPosition && end != kNoPosition) {
                if (vertical)
                    dc.Rectangle(centre + near - kCutBackMargin, value,
                                 centre + far + kCutBackMargin, end + kCutBackMargin);
                else
                    dc.Rectangle(value, centre - near + kCutBackMargin, end + kCutBackMargin,
                                 centre - far - kCutBackMargin);
            }
            // Without this the white pen would stay selected for whatever is drawn next.
            dc.SelectObject(StockPen(BLACK_PEN));
            ReleaseBrush(dc);
        }
    }
}

void KZPictogram::Draw(KZDC &dc, const KZRect &given)
{
    KZRect rect = given;
    DrawTitle(dc, rect);
    std::vector<KZFigGallery *> pictures = StoredPictures();
    // The stars live for this paint only: their factory deletes them.
    GADFactory stars;
    if (pictures.empty())
        pictures = MakeStars(stars);
    // The key has to come first: it narrows rect, and the plane below is laid out in what is left.
    if (Options().PictogramLegend != 0)
        DrawKey(dc, rect, pictures);
    if (Options().PictogramOrientate != 0) {
        KZLabelPlaneH3 plane;
        plane.Setup(rect.left, rect.top, rect.right, rect.bottom, 0, Data(), dc);
        DrawPlot(dc, plane, true, pictures);
    } else {
        KZLabelPlaneV3 plane;
        plane.Setup(rect.left, rect.top, rect.right, rect.bottom, Data(), dc);
        DrawPlot(dc, plane, false, pictures);
    }
}
