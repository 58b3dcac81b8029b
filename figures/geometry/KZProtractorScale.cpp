/*
 * Steps a radius vector round a centre one degree at a time, drawing lines and turned numbers at
 * fractions of it. The constructor selects the pen and swaps the text alignment and background
 * mode, keeping the old ones; the destructor undoes all three, so the context must outlive the
 * object. Drawing goes by the current direction, so a degree's marks come before the call to
 * NextDegree.
 */
#include "figures/geometry/KZProtractorScale.h"

#include "core/KZNumeric.h"
#include "platform/KZDC.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kCosineOfDegree = 0.999847695;
constexpr double kSineOfDegree = 0.017452406;
constexpr double kTenthDegreesPerRadian = 572.96;
constexpr int kUpright = 900;
constexpr int kScalePenStyle = PS_GEOMETRIC | PS_INSIDEFRAME;
constexpr double kScalePenWidth = 8.819443875;

KZLogPen ScalePen()
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.style = kScalePenStyle;
    pen.width = kScalePenWidth;
    return pen;
}

QPoint Truncated(const KZPoint &p)
{
    return {SaturateToInt(p.x), SaturateToInt(p.y)};
}

} // namespace

KZVector KZProtractorScale::Turned(const KZVector &v, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return {v.dx * std::cos(a) - v.dy * std::sin(a), v.dx * std::sin(a) + v.dy * std::cos(a)};
}

KZProtractorScale::KZProtractorScale(KZDC &dc, const KZPoint &centre, const KZVector &v,
                                     bool clockwise)
    : m_dc(dc), m_centre(centre), m_direction(v), m_radius(v.Length()),
      m_sine(clockwise ? -kSineOfDegree : kSineOfDegree), m_pen(ScalePen()),
      m_previousAlign(dc.SetTextAlign(TA_BOTTOM | TA_CENTER)),
      m_previousMode(dc.SetBkMode(TRANSPARENT))
{
    m_pen.Select(dc);
}

KZProtractorScale::~KZProtractorScale()
{
    m_pen.Release(m_dc);
    m_dc.SetTextAlign(m_previousAlign);
    m_dc.SetBkMode(m_previousMode);
}

KZPoint KZProtractorScale::At(double f) const
{
    return m_centre + m_direction * f;
}

void KZProtractorScale::Line(double from, double to)
{
    const QPoint a = Truncated(At(from));
    const QPoint b = Truncated(At(to));
    m_dc.MoveTo(a.x(), a.y());
    m_dc.LineTo(b.x(), b.y());
}

void KZProtractorScale::Number(double f, const QString &text, double height)
{
    KZLogFont logFont;
    logFont.logFont.faceName = QStringLiteral("Arial");
    logFont.logFont.weight = FW_NORMAL;
    logFont.colour = 0;
    logFont.size = SaturateToInt(height * m_radius);
    // Adding 0.5 before floor rounds to the nearest tenth of a degree. An angle of pi/2 gives 900
    // - 900 = 0, level text; an angle of 0 gives 900, a quarter turn.
    const int tenths =
        SaturateToInt(std::floor(kUpright - kTenthDegreesPerRadian * m_direction.GetAngle() + 0.5));
    logFont.logFont.escapement = tenths;
    logFont.logFont.orientation = tenths;
    KZFont font(logFont);
    font.Select(m_dc, true);
    const QPoint at = Truncated(At(f));
    m_dc.TextOut(at.x(), at.y(), text);
    font.Release(m_dc);
}

// Rotates by fixed sine and cosine; the sign of m_sine alone sets the sense. From (100, 0) one
// step gives about (99.98, 1.75), or (99.98, -1.75) when clockwise.
void KZProtractorScale::NextDegree()
{
    const KZVector u = m_direction;
    m_direction =
        KZVector(u.dx * kCosineOfDegree - m_sine * u.dy, m_sine * u.dx + u.dy * kCosineOfDegree);
}
