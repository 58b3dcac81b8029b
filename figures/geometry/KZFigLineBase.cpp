/*
 * Answers outline, hit-test and hit-box questions from one line shape, while the bounding box is
 * worked out from control points 0 and 1 themselves. Moves and creation clicks write the control
 * points first and then call Recalculate; derived kinds feed the shape through SetLineEnds. A
 * change to a point therefore shows in the shape only after that second step.
 */
#include "figures/geometry/KZFigLineBase.h"

#include "core/KZNumeric.h"
#include "model/KZParameter.h"

#include <algorithm>
#include <array>

KZ_IMPLEMENT_SERIAL(KZFigLineBase, KZFigure, 1)

namespace {

constexpr std::array<const char *, 5> kVariableNames = {"$start", "$stop", "$length", "$angle",
                                                        "$mid"};

} // namespace

KZFigLineBase::KZFigLineBase() : KZFigLineBase(std::make_unique<KZEditData>()) {}

KZFigLineBase::KZFigLineBase(std::unique_ptr<KZEditData> editData) : KZFigure(std::move(editData))
{
    SetShape(&m_line);
    SetTypeText(QStringLiteral("Line"));
}

void KZFigLineBase::SetLineEnds(const KZPoint &start, const KZPoint &stop)
{
    m_line.Set(start, stop);
}

void KZFigLineBase::AppendOutlinePoints(std::vector<QPoint> &points, double from, double, int)
{
    const KZPoint p = m_line.PointAt(from);
    AppendOutlinePoint(points, p);
}

int KZFigLineBase::GetVariableCount(const KZParameter &) const
{
    return int(kVariableNames.size());
}

QString KZFigLineBase::GetVariableName(int index, const KZParameter &) const
{
    // The parameter plays no part here; an index outside 0 to 4 gives a null string.
    if (index < 0 || index >= int(kVariableNames.size()))
        return QString();
    return QString::fromLatin1(kVariableNames[size_t(index)]);
}

std::unique_ptr<GADBase> KZFigLineBase::CreateGeometry() const
{
    auto line = std::make_unique<GADLine>();
    line->CopyFrom(m_line);
    return line;
}

KZRect KZFigLineBase::GetBoundingRect(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < 2)
        return KZRect();
    // Reading the scale also puts an unset one right.
    const double scale = points.GetScale();
    return BoxOf(points.GetPoint(0), points.GetPoint(1), documentUnits ? 1.0 : scale);
}

KZRect KZFigLineBase::BoxOf(const KZPoint &a, const KZPoint &b, double factor)
{
    // The 1 is added after scaling and before the conversion. Points (10.6, 4) and (2.5, 9) at
    // factor 2 give left 5, top 8, right 22 and bottom 19.
    return {SaturateToInt(std::min(a.x, b.x) * factor), SaturateToInt(std::min(a.y, b.y) * factor),
            SaturateToInt(std::max(a.x, b.x) * factor + 1),
            SaturateToInt(std::max(a.y, b.y) * factor + 1)};
}

bool KZFigLineBase::HitTest(const KZPoint &p, double tolerance)
{
    return m_line.IsNear(p, tolerance);
}

GADBounds KZFigLineBase::GetHitBox() const
{
    return m_line.GetBounds();
}

void KZFigLineBase::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                    const KZPoint &previous, bool link, bool force)
{
    // The index is checked first, so CanMoveControlPoint is asked only about points that exist.
    if (index < 0 || index >= GetControlPoints().GetCount() ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    GetControlPoints().GetPointRef(index) = attracted.position;
    // Recalculating comes before linking, so the link is made with the figure already at its new
    // position.
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

void KZFigLineBase::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    const int step = GetCreationStep();
    KZControlPointArray &points = GetControlPoints();
    if (step >= points.GetCount())
        return;
    KZFigure::PlaceCreationPoint(attracted);
    points.GetPointRef(step) = attracted.position;
    if (step == 0 && points.GetCount() > 1)
        points.GetPointRef(1) = attracted.position;
    Recalculate();
}

bool KZFigLineBase::NextCreationStep()
{
    const int step = GetCreationStep();
    SetCreationStep(step + 1);
    // The raised step is stored even when the line is not finished: going from 0 to 1 returns
    // false, from 1 to 2 returns true.
    if (step != 1)
        return false;
    Recalculate();
    return true;
}
