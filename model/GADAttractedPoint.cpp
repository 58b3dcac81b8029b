/*
 * Paints the feedback for a snap candidate: hints for the relation behind it, then a filled dot at
 * the point itself. DrawRelationHint chooses the hints by attractionKind and draws them through a
 * HintPainter, whose destructor puts the previous pen and brush back before the dot is drawn.
 * Hints are laid out in document coordinates times the zoom, while the dot's radius is in device
 * units and kept in the shared model settings.
 */
#include "model/GADAttractedPoint.h"

#include "core/KZNumeric.h"
#include "model/GADCircle.h"
#include "model/GADLine.h"
#include "model/KZAOptionArray.h"
#include "model/KZFigure.h"
#include "model/KZModelSettings.h"
#include "platform/KZDC.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Logical point whose device x over "CPSize" gives the marker radius.
constexpr int kMarkerReference = 15000;
constexpr int kMarkerPenWidth = 10;

// Hints, in logical units of the drawing.
constexpr double kExtendedReach = 60000.0; // the extended line either side of its first point
constexpr double kRightAngleSide = 500.0;
constexpr double kBisectorArm = 1000.0;
constexpr int kBisectorDot = 100;
constexpr double kAngleHintReach = 2000.0; // angle arcs are drawn only this near the vertex
constexpr double kAngleRadiusStep = 200.0;
constexpr int kAngleArcSegments = 16;
constexpr int kLastAttractionKind = KZAK_ORTHOCENTRE;

// The cast is unchecked, so a shape's kind must match its class. Null or another kind gives null,
// which the hints read as nothing to draw.
const GADLine *AsLine(const GADBase *shape)
{
    return shape && shape->shapeKind == GADSHAPE_LINE ? static_cast<const GADLine *>(shape)
                                                      : nullptr;
}

const GADCircle *AsCircle(const GADBase *shape)
{
    return shape && shape->shapeKind == GADSHAPE_CIRCLE ? static_cast<const GADCircle *>(shape)
                                                        : nullptr;
}

KZVector Unit(KZVector v, double length)
{
    v.SetLength(length);
    return v;
}

int MarkerRadius(const KZDC &dc)
{
    KZModelSettings &settings = ModelSettings();
    // The radius is computed while the shared setting is -1 and then reused, whatever context
    // comes later. A device x of 600 with cpSize 150 gives 4; the inner max avoids a division by
    // zero and the outer one keeps at least 1.
    if (settings.markerRadius == -1) {
        const int x = dc.LPtoDP(QPoint(kMarkerReference, kMarkerReference)).x();
        settings.markerRadius = std::max(x / std::max(settings.cpSize, 1), 1);
    }
    return settings.markerRadius;
}

// Draws the hints of one candidate in logical units: document coordinates times the zoom.
class HintPainter
{
public:
    // Selecting the new pen and brush returns the ones in place before, which the destructor puts
    // back. Members are initialised in the order of declaration, so m_dc and m_hintPen must stay
    // declared ahead of m_previousPen.
    HintPainter(KZDC &dc, double zoom)
        : m_dc(dc),
          m_zoom(zoom), m_hintPen{PS_GEOMETRIC | PS_SOLID, 0, ModelSettings().workingLineColour},
          m_darkPen{PS_GEOMETRIC | PS_SOLID, 0, ModelSettings().darkWorkingLineColour},
          m_previousPen(dc.SelectObject(m_hintPen)),
          m_previousBrush(dc.SelectObject(KZGdiBrush{BS_HOLLOW, 0, 0}))
    {
    }
    ~HintPainter()
    {
        m_dc.SelectObject(m_previousPen);
        m_dc.SelectObject(m_previousBrush);
    }
    HintPainter(const HintPainter &) = delete;
    HintPainter &operator=(const HintPainter &) = delete;

    KZPoint Scaled(const KZPoint &p) const { return {p.x * m_zoom, p.y * m_zoom}; }

    // Between two points already in logical units.
    void Line(const KZPoint &a, const KZPoint &b)
    {
        m_dc.MoveTo(SaturateToInt(a.x), SaturateToInt(a.y));
        m_dc.LineTo(SaturateToInt(b.x), SaturateToInt(b.y));
    }
    void DocumentLine(const KZPoint &a, const KZPoint &b) { Line(Scaled(a), Scaled(b)); }
    void Guide(const GADLine &line) { DocumentLine(line.p1, line.p2); }
    // The line through the given line's points, 60000 units from its first point both ways.
    void Extended(const GADLine &line)
    {
        // u is added before scaling, so the zoom stretches the reach too: at zoom 0.5 the line
        // runs 30000 logical units either way.
        const KZVector u = Unit(line.GetDirection(), kExtendedReach);
        DocumentLine(line.p1 - u, line.p1 + u);
    }
    // At x (document units) along the directions a and b.
    void RightAngle(const KZPoint &x, const KZVector &a, const KZVector &b)
    {
        // The point is scaled first and the sides added after, so the mark keeps its size at any
        // zoom. The two edges that lie on the lines themselves are left undrawn.
        const KZPoint at = Scaled(x);
        const KZVector sideA = Unit(a, kRightAngleSide);
        const KZVector sideB = Unit(b, kRightAngleSide);
        const QPolygon path{
            QPoint(SaturateToInt((at + sideA).x), SaturateToInt((at + sideA).y)),
            QPoint(SaturateToInt((at + sideA + sideB).x), SaturateToInt((at + sideA + sideB).y)),
            QPoint(SaturateToInt((at + sideB).x), SaturateToInt((at + sideB).y))};
        m_dc.Polyline(path);
    }
    void Dot(const KZPoint &logical, int radius)
    {
        // The hollow brush has to come back afterwards, or a later circle would be filled.
        const KZGdiBrush previous =
            m_dc.SelectObject(KZGdiBrush{BS_SOLID, ModelSettings().workingLineColour, 0});
        const int x = SaturateToInt(logical.x);
        const int y = SaturateToInt(logical.y);
        m_dc.Ellipse(x - radius, y - radius, x + radius, y + radius);
        m_dc.SelectObject(previous);
    }
    void Circle(const GADCircle &circle)
    {
        const KZPoint c = Scaled(circle.centre);
        const double r = circle.radius * m_zoom;
        m_dc.Ellipse(SaturateToInt(c.x - r), SaturateToInt(c.y - r), SaturateToInt(c.x + r),
                     SaturateToInt(c.y + r));
    }
    // Through the three logical points, round the vertex, with the dark pen and solid brush.
    void AngleArc(const KZPoint &vertex, const KZVector &from, const KZVector &middle,
                  const KZVector &to)
    {
        const double radius = from.Length();
        const double start = from.GetAngle();
        double sweepToMiddle = middle.GetAngle() - start;
        // Both sweeps are brought to zero or above, measured in the growing direction. With from
        // at 0, to at 90 and middle at 225 degrees, middle lies beyond to, so the sweep becomes 90
        // - 360 = -270 and passes 225 as -135.
        while (sweepToMiddle < 0.0)
            sweepToMiddle += 2.0 * std::numbers::pi;
        double sweep = to.GetAngle() - start;
        while (sweep < 0.0)
            sweep += 2.0 * std::numbers::pi;
        // The arc runs the way that passes the middle direction.
        if (sweepToMiddle > sweep)
            sweep -= 2.0 * std::numbers::pi;
        QPolygon path;
        for (int i = 0; i <= kAngleArcSegments; ++i) {
            const double a = start + sweep * i / kAngleArcSegments;
            path << QPoint(SaturateToInt(vertex.x + radius * std::cos(a)),
                           SaturateToInt(vertex.y + radius * std::sin(a)));
        }
        const KZGdiPen previousPen = m_dc.SelectObject(m_darkPen);
        const KZGdiBrush previousBrush =
            m_dc.SelectObject(KZGdiBrush{BS_SOLID, ModelSettings().workingLineColour, 0});
        m_dc.Polyline(path);
        m_dc.SelectObject(previousPen);
        m_dc.SelectObject(previousBrush);
    }
    // In the single attracted colour.
    void Highlight(KZFigure *figure)
    {
        if (!figure)
            return;
        figure->SetDrawMode(kzDrawSingleColour);
        figure->Draw(m_dc, false, kzOutputScreen);
        // The pen and brush are selected again so that later hints do not depend on what the
        // figure's Draw leaves behind.
        m_dc.SelectObject(m_hintPen);
        m_dc.SelectObject(KZGdiBrush{BS_HOLLOW, 0, 0});
    }

private:
    KZDC &m_dc;
    double m_zoom;
    KZGdiPen m_hintPen;
    KZGdiPen m_darkPen;
    KZGdiPen m_previousPen;
    KZGdiBrush m_previousBrush;
};

// The edge of a figure's shape for a part index, when it is a line.
const GADLine *EdgeOf(KZFigure *figure, int part)
{
    // A null figure, a missing edge and an edge that is no line give null alike, so callers test
    // one pointer.
    return figure ? AsLine(figure->GetShape().GetEdge(part)) : nullptr;
}

const GADLine *LineOf(KZFigure *figure)
{
    return figure ? AsLine(&figure->GetShape()) : nullptr;
}

const GADCircle *CircleOf(KZFigure *figure)
{
    return figure ? AsCircle(&figure->GetShape()) : nullptr;
}

// Of the two tangent points from p, the one nearer the line.
KZPoint TangentPointOn(const GADCircle &circle, const KZPoint &p, const GADLine &line)
{
    const KZPoint a = circle.TangentPointAnticlockwise(p);
    const KZPoint b = circle.TangentPointClockwise(p);
    return line.DistanceExtended(b) < line.DistanceExtended(a) ? b : a;
}

} // namespace

void GADAttractedPoint::DrawAttractMarker(KZDC &dc, double zoom, const KZPoint &p) const
{
    const int r = MarkerRadius(dc);
    // The centre goes to device units, the corners are set r device units away and turned back to
    // logical for drawing, so the marker looks the same size whatever the zoom.
    const QPoint centre = dc.LPtoDP(QPoint(SaturateToInt(p.x * zoom), SaturateToInt(p.y * zoom)));
    const QPoint from = dc.DPtoLP(centre - QPoint(r, r));
    const QPoint to = dc.DPtoLP(centre + QPoint(r, r));
    const KZGdiPen previousPen = dc.SelectObject(KZGdiPen{PS_SOLID, kMarkerPenWidth, 0});
    const KZGdiBrush previousBrush =
        dc.SelectObject(KZGdiBrush{BS_SOLID, ModelSettings().attractedColour, 0});
    dc.Ellipse(from.x(), from.y(), to.x() + 1, to.y() + 1);
    dc.SelectObject(previousPen);
    dc.SelectObject(previousBrush);
}

void GADAttractedPoint::DrawOwnMarker(KZDC &dc, double zoom) const
{
    DrawAttractMarker(dc, zoom, position);
}

bool GADAttractedPoint::DrawRelationHint(KZDC &dc, double zoom) const
{
    // Called for its side effect: the shared radius is set even when this candidate draws nothing.
    MarkerRadius(dc);
    // These kinds draw nothing, not even the marker. A kind within the range but without a case
    // below still gets its marker.
    if (attractionKind <= 0 || attractionKind > kLastAttractionKind ||
        attractionKind == KZAK_FIGURE_AND_GUIDE)
        return true;
    {
        // The inner block ends the painter's life before the marker is drawn, so the previous pen
        // and brush are back by then.
        HintPainter hint(dc, zoom);
        const GADLine *guide = AsLine(firstShape);
        switch (attractionKind) {
        case KZAK_PARALLEL:
            if (const GADLine *edge = EdgeOf(firstFigure, link.firstPart))
                hint.Extended(*edge);
            hint.Highlight(firstFigure);
            if (const GADLine *third = LineOf(thirdFigure))
                hint.Extended(*third);
            break;
        case KZAK_PERPENDICULAR:
            if (const GADLine *edge = EdgeOf(firstFigure, link.firstPart)) {
                hint.Extended(*edge);
                if (guide) {
                    hint.Guide(*guide);
                    const KZPoint foot = guide->IntersectLines(*edge);
                    if (!IsNoPoint(foot))
                        hint.RightAngle(foot, edge->GetDirection(), guide->GetDirection());
                }
            }
            hint.Highlight(firstFigure);
            break;
        case KZAK_INTERSECTION:
            hint.Highlight(firstFigure);
            hint.Highlight(secondFigure);
            break;
        case KZAK_ANGLE_BISECTOR: {
            hint.Highlight(firstFigure);
            hint.Highlight(secondFigure);
            const GADLine *first = EdgeOf(firstFigure, link.firstPart);
            const GADLine *second = EdgeOf(secondFigure, link.secondPart);
            if (!first || !second)
                break;
            const KZPoint vertex = first->IntersectLines(*second);
            if (IsNoPoint(vertex) || position == vertex)
                break;
            const KZPoint v = hint.Scaled(vertex);
            const KZPoint b = v + Unit(hint.Scaled(position) - v, kBisectorArm);
            // For each arm, b is projected onto it and a is set 1000 units from v on that side;
            // the dot sits midway between a and b. Arms at right angles thus get dots 22.5 degrees
            // either side of the bisector, about 924 units from v.
            for (const GADLine *arm : {first, second}) {
                KZParameter parameter;
                const GADLine scaledArm(hint.Scaled(arm->p1), hint.Scaled(arm->p2));
                const KZPoint foot = scaledArm.NearestPoint(b, parameter, true);
                // A bisector square to the arm projects onto the vertex and shows no side to mark.
                if (foot == v)
                    continue;
                const KZPoint a = v + Unit(foot - v, kBisectorArm);
                hint.Dot(KZPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0), kBisectorDot);
            }
            break;
        }
        case KZAK_CENTRE:
        case KZAK_ELLIPSE_CENTRE:
        case KZAK_FOCUS:
        case KZAK_CENTRE_OF_CURVATURE:
            hint.Highlight(firstFigure);
            break;
        case KZAK_TANGENT: {
            const GADCircle *circle = CircleOf(firstFigure);
            // Without a guide, position is taken as the touching point and thirdFigure as the
            // tangent line. With one, the touching point is found from the guide's first end,
            // picking the tangent that runs along the guide.
            if (circle && !guide) {
                hint.DocumentLine(circle->centre, position);
                if (const GADLine *drawn = LineOf(thirdFigure))
                    hint.RightAngle(position, circle->centre - position, drawn->GetDirection());
            } else if (circle) {
                hint.Guide(*guide);
                const KZPoint touch = TangentPointOn(*circle, guide->p1, *guide);
                hint.DocumentLine(circle->centre, touch);
                hint.RightAngle(touch, circle->centre - touch, guide->GetDirection());
            }
            hint.Highlight(firstFigure);
            break;
        }
        case KZAK_LINE_THROUGH_CENTRE:
            hint.Highlight(firstFigure);
            if (guide)
                hint.Guide(*guide);
            break;
        case KZAK_COMMON_TANGENT: {
            const GADCircle *first = CircleOf(firstFigure);
            const GADCircle *second = CircleOf(secondFigure);
            if (first && second) {
                // The common tangent is square to the first radius at position. From position two
                // tangents reach the second circle; the touching point nearer this line is the one
                // that belongs to it.
                const KZVector radius = position - first->centre;
                const GADLine tangent(position, position + radius.Perpendicular());
                const KZPoint other = TangentPointOn(*second, position, tangent);
                hint.DocumentLine(first->centre, position);
                hint.DocumentLine(position, other);
                hint.DocumentLine(second->centre, other);
                hint.RightAngle(position, first->centre - position, other - position);
                hint.RightAngle(other, second->centre - other, position - other);
            }
            hint.Highlight(firstFigure);
            hint.Highlight(secondFigure);
            break;
        }
        case KZAK_ANGLE: {
            const double distance = link.parameter.t;
            const GADLine *first = AsLine(firstShape);
            const GADLine *second = AsLine(secondShape);
            // The break comes before the highlights, so at 2000 or farther, or without a code or
            // both lines, just the marker appears.
            if (distance >= kAngleHintReach || link.extra == 0 || !first || !second)
                break;
            hint.Highlight(firstFigure);
            hint.Highlight(secondFigure);
            // Rounds to the nearest multiple of 200, at least 200: 50 and 290 give 200, 300 gives
            // 400.
            const double radius =
                std::floor(std::max(distance, kAngleRadiusStep) / kAngleRadiusStep + 0.5) *
                kAngleRadiusStep;
            const int code = std::abs(link.extra);
            // Codes 1-4 pair the ends of the two lines: (1, 1), (1, 2), (2, 2), (2, 1).
            const KZPoint &endA = code <= 2 ? first->p1 : first->p2;
            const KZPoint &endB = code == 1 || code == 4 ? second->p1 : second->p2;
            // The zoom scales x and y alike, so unscaled directions serve; the length is in
            // logical units from the start.
            const KZVector a = Unit(endA - position, radius);
            const KZVector b = Unit(endB - position, radius);
            // With a and b equally long, their sum halves the angle between them. A negative code
            // turns it round, so AngleArc takes the larger way: 0 and 90 degrees give 45, or 225
            // when negated.
            KZVector middle = Unit(a + b, radius);
            if (link.extra < 0)
                middle = -middle;
            hint.AngleArc(hint.Scaled(position), a, middle, b);
            break;
        }
        case KZAK_EQUAL_LENGTH:
            hint.Highlight(firstFigure);
            if (const GADCircle *circle = AsCircle(firstShape))
                hint.Circle(*circle);
            break;
        default:
            break;
        }
    }
    // Drawn last, the marker lies on top of the hints.
    DrawOwnMarker(dc, zoom);
    return true;
}
