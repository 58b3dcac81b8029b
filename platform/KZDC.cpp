/*
 * Emulates a GDI-style drawing context on a QPainter. The window and viewport settings map logical
 * coordinates to device coordinates, and the transform the painter had when attached is applied on
 * top. Drawing calls build a device path or polygon, set clip, transform, hints and composition
 * through ApplyState, and paint with the selected pen, brush or font; between BeginPath and
 * EndPath lines, shapes and text gather in m_path instead. Raster images take shorter roads than
 * recording engines. While m_recording is set, calls are reported to it, or make it refuse the
 * drawing where it cannot keep them.
 */
#include "platform/KZDC.h"

#include "platform/KZDCFontTable.h"
#include "platform/KZKeptStrokes.h"
#include "platform/KZRecordedDrawing.h"
#include "platform/KZText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace {

// HIMETRIC units are hundredths of a millimetre, and 25.4 mm to the inch gives 2540.
constexpr int kHimetricPerInch = 2540;
// Used when a device reports no positive resolution, so that divisions by the dpi stay defined.
constexpr int kFallbackDpi = 96;
// The size the system gives a font of height 0.
constexpr double kDefaultFontPoints = 12.0;
// Hatch lines are this many device pixels apart at the screen's 96 dpi, wider on denser
// devices so that they stay visible on paper.
constexpr double kHatchReferenceDpi = 96.0;

// Rounds halves away from zero (2.5 to 3, -2.5 to -3) and pins values an int cannot hold to its
// limits, because converting an out-of-range double to int is undefined in C++. NaN is unequal to
// itself, which the first test uses to give 0.
int SaturatingRound(double value)
{
    if (!(value == value))
        return 0;
    const double rounded = std::round(value);
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

// A drawing being kept cannot keep this call.
void Unkept(KZRecordedDrawing *recording)
{
    // A null pointer means that no recording is running, so callers pass m_recording untested.
    if (recording)
        recording->Refuse();
}

// Drops alpha, so a pixel compares with a KZColorRef by red, green and blue alone; ExtFloodFill
// depends on that.
KZColorRef FromQRgb(QRgb rgb)
{
    return KZRGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Maps the binary raster operations to Qt's, with the pen as source and the existing image as
// destination. R2_COPYPEN has no case and falls to plain source-over. R2_NOP would fall there too
// and paint, so PenDraws and BrushFills turn it away before a draw gets this far.
QPainter::CompositionMode RasterOp(int rop)
{
    switch (rop) {
    case R2_BLACK:
        return QPainter::RasterOp_ClearDestination;
    case R2_NOTMERGEPEN:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN:
        return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN:
        return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT:
        return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    case R2_XORPEN:
        return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN:
        return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN:
        return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGENOTPEN:
        return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT:
        return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN:
        return QPainter::RasterOp_SourceOrDestination;
    case R2_WHITE:
        return QPainter::RasterOp_SetDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

Qt::BrushStyle HatchStyle(int hatch)
{
    switch (hatch) {
    case HS_HORIZONTAL:
        return Qt::HorPattern;
    case HS_VERTICAL:
        return Qt::VerPattern;
    case HS_FDIAGONAL:
        return Qt::FDiagPattern;
    case HS_BDIAGONAL:
        return Qt::BDiagPattern;
    case HS_CROSS:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

// Dash patterns: geometric pens in multiples of their width, with gaps wide enough to stay
// open under round caps; the others in device pixels.
QList<qreal> DashPattern(int dash, bool geometric)
{
    // Qt reads the list as dash, gap, dash, gap in units of the pen width. The lists in device
    // pixels therefore rely on DevicePen having set the width to 1.0. A geometric {4, 2} on a pen
    // 3 pixels wide gives dashes of 12 and gaps of 6. The last case is the dash with two dots,
    // since IsDashStyle is asked before the call.
    switch (dash) {
    case PS_DASH:
        return geometric ? QList<qreal>{4, 2} : QList<qreal>{18, 6};
    case PS_DOT:
        return geometric ? QList<qreal>{1, 2} : QList<qreal>{3, 3};
    case PS_DASHDOT:
        return geometric ? QList<qreal>{4, 2, 1, 2} : QList<qreal>{9, 6, 3, 6};
    default:
        return geometric ? QList<qreal>{4, 2, 1, 2, 1, 2} : QList<qreal>{9, 3, 3, 3, 3, 3};
    }
}

bool IsDashStyle(int dash)
{
    return dash == PS_DASH || dash == PS_DOT || dash == PS_DASHDOT || dash == PS_DASHDOTDOT;
}

// Qt's angle (degrees anticlockwise on the device) of the point where the radial towards p
// meets the ellipse of the box.
double EllipseAngle(const QRectF &box, QPointF p)
{
    // Dividing by the radii turns the ellipse into a unit circle, which gives the parametric angle
    // that QPainterPath::arcTo expects. For a box 200 by 100 centred on (100, 50), the point (200,
    // 0) gives dx = 1 and dy = -1, so 45 degrees and not the 26.6 of the plain slope. dy is
    // negated because device y grows downwards.
    const double rx = box.width() / 2.0;
    const double ry = box.height() / 2.0;
    double dx = p.x() - box.center().x();
    double dy = p.y() - box.center().y();
    // A flat box has no radius to divide by; the raw offsets then give the direction.
    if (rx > 0.0 && ry > 0.0) {
        dx /= rx;
        dy /= ry;
    }
    // A point on the centre has no direction, and 0 stands for it.
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    return std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
}

} // namespace

// Red is the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue. The top byte is ignored and
// the result is opaque.
QColor ToQColor(KZColorRef colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

KZColorRef FromQColor(const QColor &colour)
{
    return KZRGB(colour.red(), colour.green(), colour.blue());
}

// Reversed edges count as empty too, so a rectangle from a y-up mapping, where top is the greater
// value, needs NormalizedRect first.
bool IsRectEmpty(const KZRect &r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// An empty operand adds nothing, wherever it lies: without these tests an empty rectangle at (0,
// 0) would stretch the union to the origin. Two empty ones give a default KZRect.
KZRect UnionRect(const KZRect &a, const KZRect &b)
{
    if (IsRectEmpty(a))
        return IsRectEmpty(b) ? KZRect() : b;
    if (IsRectEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

KZRect NormalizedRect(const KZRect &r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// A negative value shrinks: -6 on a width of 10 leaves right 2 below left, which IsRectEmpty reads
// as empty.
KZRect InflatedRect(const KZRect &r, int by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// The product of two ints fits in 64 bits, so nothing is cut off before the division. Adding half
// the divisor rounds: 5 * 1 / 2 becomes (5 + 1) / 2 = 3, and -5 gives -3 because the sign is put
// back afterwards. -1 signals a zero denominator or a quotient outside int, and cannot be told
// from a true result of -1.
int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    long long product = static_cast<long long>(number) * numerator;
    long long divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    // Half away from zero.
    long long quotient = (std::llabs(product) + divisor / 2) / divisor;
    if (product < 0)
        quotient = -quotient;
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(quotient);
}

// Width 0 becomes one device pixel in DevicePen whatever the mapping. Ids without a case give the
// black pen.
KZGdiPen StockPen(int id)
{
    switch (id) {
    case WHITE_PEN:
        return {PS_SOLID, 0, 0xFFFFFF};
    case NULL_PEN:
        return {PS_NULL, 0, 0};
    default:
        return {PS_SOLID, 0, 0};
    }
}

// Ids without a case give the white brush. BS_NULL makes BrushFills false, so a shape keeps its
// outline alone.
KZGdiBrush StockBrush(int id)
{
    switch (id) {
    case LTGRAY_BRUSH:
        return {BS_SOLID, 0xC0C0C0, 0};
    case GRAY_BRUSH:
        return {BS_SOLID, 0x808080, 0};
    case DKGRAY_BRUSH:
        return {BS_SOLID, 0x404040, 0};
    case BLACK_BRUSH:
        return {BS_SOLID, 0, 0};
    case NULL_BRUSH:
        return {BS_NULL, 0, 0};
    default:
        return {BS_SOLID, 0xFFFFFF, 0};
    }
}

KZDC::KZDC() = default;

KZDC::KZDC(QPaintDevice *device)
{
    auto painter = std::make_unique<QPainter>(device);
    AttachPainter(painter.release(), true);
}

KZDC::KZDC(QPainter *painter)
{
    AttachPainter(painter, false);
}

// A borrowed painter is not in m_ownPainter and stays active for its owner.
KZDC::~KZDC()
{
    if (m_ownPainter && m_ownPainter->isActive())
        m_ownPainter->end();
}

// Takes the painter's current transform as the base for later drawing, so a caller sets its own
// offset or scaling before attaching; SetTransform overwrites later changes. The image pointer is
// kept because GetPixel and ExtFloodFill read pixels. The size of an image is in the painter's
// units: 400 pixels at a ratio of 2 count as 200.
void KZDC::AttachPainter(QPainter *painter, bool own)
{
    if (own)
        m_ownPainter.reset(painter);
    m_painter = painter;
    m_baseTransform = painter->transform();
    // An inactive painter has no device; resolution and size then keep the values they had.
    QPaintDevice *device = painter->device();
    if (!device)
        return;
    if (device->devType() == QInternal::Image)
        m_image = static_cast<QImage *>(device);
    m_printing = device->devType() == QInternal::Printer;
    m_dpiX = device->logicalDpiX() > 0 ? device->logicalDpiX() : kFallbackDpi;
    m_dpiY = device->logicalDpiY() > 0 ? device->logicalDpiY() : kFallbackDpi;
    m_deviceSize = m_image ? (QSizeF(m_image->size()) / m_image->devicePixelRatio()).toSize()
                           : QSize(device->width(), device->height());
}

void KZDC::CopyMappingFrom(const KZDC &other)
{
    m_dpiX = other.m_dpiX;
    m_dpiY = other.m_dpiY;
    m_mapMode = other.m_mapMode;
    m_windowOrg = other.m_windowOrg;
    m_viewportOrg = other.m_viewportOrg;
    m_windowExt = other.m_windowExt;
    m_viewportExt = other.m_viewportExt;
    // A font of height 0 is sized by the resolution and scale copied here, so the cached one may
    // no longer fit.
    m_fontCache.reset();
}

// Painter, image, open path and recording stay this context's own. The base transform is copied,
// so drawing here lands where it would through the other context. CopyMappingFrom drops the font
// cache, which also covers the font copied further down, since nothing asks for Font() in between.
void KZDC::CopyStateFrom(const KZDC &other)
{
    CopyMappingFrom(other);
    m_baseTransform = other.m_baseTransform;
    m_printing = other.m_printing;
    m_deviceSize = other.m_deviceSize;
    m_pen = other.m_pen;
    m_brush = other.m_brush;
    m_font = other.m_font;
    m_bkMode = other.m_bkMode;
    m_bkColour = other.m_bkColour;
    m_textColour = other.m_textColour;
    m_textAlign = other.m_textAlign;
    m_rop2 = other.m_rop2;
    m_polyFillMode = other.m_polyFillMode;
    m_antialiasing = other.m_antialiasing;
    m_clipped = other.m_clipped;
    m_clip = other.m_clip;
    m_currentPosition = other.m_currentPosition;
}

bool KZDC::IsPrinting() const
{
    return m_printing;
}

// Sizes in millimetres come from pixels and resolution: 960 pixels at 96 dpi are 960 * 25.4 / 96 =
// 254. An index without a case gives 0.
int KZDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case HORZSIZE:
        return SaturatingRound(m_deviceSize.width() * 25.4 / m_dpiX);
    case VERTSIZE:
        return SaturatingRound(m_deviceSize.height() * 25.4 / m_dpiY);
    case HORZRES:
        return m_deviceSize.width();
    case VERTRES:
        return m_deviceSize.height();
    case LOGPIXELSX:
        return m_dpiX;
    case LOGPIXELSY:
        return m_dpiY;
    default:
        return 0;
    }
}

// --- Mapping -------------------------------------------------------------------------------

int KZDC::SetMapMode(int mode)
{
    Unkept(m_recording);
    const int previous = m_mapMode;
    if (mode != MM_TEXT && mode != MM_HIMETRIC && mode != MM_ANISOTROPIC)
        return previous;
    // The getters answer by m_mapMode, so both are read before it changes. On leaving MM_HIMETRIC
    // at 96 dpi this stores 2540 by 2540 and 96 by -96.
    if (mode == MM_ANISOTROPIC && previous != MM_ANISOTROPIC) {
        // The extents of the mode left behind stay in force until they are set.
        m_windowExt = GetWindowExt();
        m_viewportExt = GetViewportExt();
    }
    m_mapMode = mode;
    m_fontCache.reset();
    return previous;
}

// Origins shift the picture without changing the scale, so the font cache survives here, unlike in
// the extent setters.
QPoint KZDC::SetWindowOrg(int x, int y)
{
    Unkept(m_recording);
    const QPoint previous = m_windowOrg;
    m_windowOrg = QPoint(x, y);
    return previous;
}

QPoint KZDC::SetViewportOrg(int x, int y)
{
    Unkept(m_recording);
    const QPoint previous = m_viewportOrg;
    m_viewportOrg = QPoint(x, y);
    return previous;
}

// Takes effect in MM_ANISOTROPIC alone, as the other modes have fixed extents. Zero is refused in
// both extent setters because the scales divide by the window extent, and DeviceToLogical divides
// by the scales.
QSize KZDC::SetWindowExt(int cx, int cy)
{
    Unkept(m_recording);
    const QSize previous = GetWindowExt();
    if (m_mapMode == MM_ANISOTROPIC && cx != 0 && cy != 0) {
        m_windowExt = QSize(cx, cy);
        m_fontCache.reset();
    }
    return previous;
}

QSize KZDC::GetWindowExt() const
{
    switch (m_mapMode) {
    case MM_HIMETRIC:
        return QSize(kHimetricPerInch, kHimetricPerInch);
    case MM_ANISOTROPIC:
        return m_windowExt;
    default:
        return QSize(1, 1);
    }
}

QSize KZDC::SetViewportExt(int cx, int cy)
{
    Unkept(m_recording);
    const QSize previous = GetViewportExt();
    if (m_mapMode == MM_ANISOTROPIC && cx != 0 && cy != 0) {
        m_viewportExt = QSize(cx, cy);
        m_fontCache.reset();
    }
    return previous;
}

// Viewport over window is pixels per unit: at 96 dpi 2540 units cover 96 pixels. The negative
// height makes logical y grow upwards in MM_HIMETRIC.
QSize KZDC::GetViewportExt() const
{
    switch (m_mapMode) {
    case MM_HIMETRIC:
        return QSize(m_dpiX, -m_dpiY);
    case MM_ANISOTROPIC:
        return m_viewportExt;
    default:
        return QSize(1, 1);
    }
}

double KZDC::ScaleX() const
{
    const QSize window = GetWindowExt();
    return double(GetViewportExt().width()) / window.width();
}

// Negative in a y-up mapping (-96 / 2540, about -0.038, in MM_HIMETRIC at 96 dpi); code that needs
// a size and not a direction takes the absolute value.
double KZDC::ScaleY() const
{
    const QSize window = GetWindowExt();
    return double(GetViewportExt().height()) / window.height();
}

// Keeps fractions, so shapes can lie between pixels; LPtoDP rounds for callers that need whole
// ones. With a window origin of 100, a viewport origin of 10 and a scale of 2, x = 130 maps to
// (130 - 100) * 2 + 10 = 70, and DeviceToLogical takes 70 back to 130.
QPointF KZDC::LogicalToDevice(QPointF logical) const
{
    return QPointF((logical.x() - m_windowOrg.x()) * ScaleX() + m_viewportOrg.x(),
                   (logical.y() - m_windowOrg.y()) * ScaleY() + m_viewportOrg.y());
}

QPointF KZDC::DeviceToLogical(QPointF device) const
{
    return QPointF((device.x() - m_viewportOrg.x()) / ScaleX() + m_windowOrg.x(),
                   (device.y() - m_viewportOrg.y()) / ScaleY() + m_windowOrg.y());
}

QPoint KZDC::LPtoDP(QPoint logical) const
{
    const QPointF device = LogicalToDevice(logical);
    return QPoint(SaturatingRound(device.x()), SaturatingRound(device.y()));
}

// Rounding here and in LPtoDP means that a point need not survive the round trip: in MM_HIMETRIC
// at 96 dpi a pixel is about 26 units, so 10 units become pixel 0 and come back as 0.
QPoint KZDC::DPtoLP(QPoint device) const
{
    const QPointF logical = DeviceToLogical(device);
    return QPoint(SaturatingRound(logical.x()), SaturatingRound(logical.y()));
}

// A size has no origin and no direction: absolute extents keep a positive height positive in
// MM_HIMETRIC, where mapping a point would flip it. 1270 units at 96 dpi give 1270 * 96 / 2540 =
// 48 pixels.
QSize KZDC::LPtoDP(QSize logical) const
{
    const QSize window = GetWindowExt();
    const QSize viewport = GetViewportExt();
    return QSize(MulDiv(logical.width(), std::abs(viewport.width()), std::abs(window.width())),
                 MulDiv(logical.height(), std::abs(viewport.height()), std::abs(window.height())));
}

QSize KZDC::DPtoLP(QSize device) const
{
    const QSize window = GetWindowExt();
    const QSize viewport = GetViewportExt();
    return QSize(MulDiv(device.width(), std::abs(window.width()), std::abs(viewport.width())),
                 MulDiv(device.height(), std::abs(window.height()), std::abs(viewport.height())));
}

// Depends on the resolution alone, whatever mapping mode and extents are set.
QSize KZDC::HIMETRICtoDP(QSize himetric) const
{
    return QSize(MulDiv(himetric.width(), m_dpiX, kHimetricPerInch),
                 MulDiv(himetric.height(), m_dpiY, kHimetricPerInch));
}

QSize KZDC::DPtoHIMETRIC(QSize device) const
{
    return QSize(MulDiv(device.width(), kHimetricPerInch, m_dpiX),
                 MulDiv(device.height(), kHimetricPerInch, m_dpiY));
}

// --- Attributes ----------------------------------------------------------------------------

KZGdiPen KZDC::SelectObject(const KZGdiPen &pen)
{
    return std::exchange(m_pen, pen);
}

KZGdiBrush KZDC::SelectObject(const KZGdiBrush &brush)
{
    return std::exchange(m_brush, brush);
}

// Metrics and glyphs come from the cached font, so it goes when the selection changes. The former
// font is returned, and a caller restores the state by selecting it again.
KZGdiFont KZDC::SelectObject(const KZGdiFont &font)
{
    m_fontCache.reset();
    return std::exchange(m_font, font);
}

// An unknown mode is ignored, which lets the drawing code test for OPAQUE alone.
int KZDC::SetBkMode(int mode)
{
    const int previous = m_bkMode;
    if (mode == TRANSPARENT || mode == OPAQUE)
        m_bkMode = mode;
    return previous;
}

KZColorRef KZDC::SetBkColor(KZColorRef colour)
{
    return std::exchange(m_bkColour, colour);
}

KZColorRef KZDC::SetTextColor(KZColorRef colour)
{
    return std::exchange(m_textColour, colour);
}

unsigned KZDC::SetTextAlign(unsigned flags)
{
    return std::exchange(m_textAlign, flags);
}

int KZDC::SetROP2(int rop)
{
    const int previous = m_rop2;
    if (rop >= R2_BLACK && rop <= R2_WHITE)
        m_rop2 = rop;
    return previous;
}

int KZDC::SetPolyFillMode(int mode)
{
    const int previous = m_polyFillMode;
    if (mode == ALTERNATE || mode == WINDING)
        m_polyFillMode = mode;
    return previous;
}

// --- Clip ----------------------------------------------------------------------------------

void KZDC::SelectClipRgn(const QRegion &deviceRegion)
{
    Unkept(m_recording);
    // The flag is kept apart from the region: an empty region with the flag set lets nothing
    // through, while without the flag the whole device is open.
    m_clip = deviceRegion;
    m_clipped = true;
}

void KZDC::RemoveClipRgn()
{
    Unkept(m_recording);
    m_clip = QRegion();
    m_clipped = false;
}

// The corners may come in either order and either y direction. The device right and bottom edges
// are excluded: corners at 0 and 10 give pixels 0 to 9. Corners on one row or column give an empty
// region, which hides everything drawn later.
void KZDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    Unkept(m_recording);
    const QPoint a = LPtoDP(QPoint(left, top));
    const QPoint b = LPtoDP(QPoint(right, bottom));
    const QRegion rect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                             QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()))));
    m_clip = m_clipped ? m_clip.intersected(rect) : rect;
    m_clipped = true;
}

// QRect::bottomRight lies one pixel short of the edge, so width and height are added instead. In a
// y-up mapping top comes out greater than bottom: 96 rows at 96 dpi in MM_HIMETRIC, with both
// origins 0, give 0 and -2540.
KZRect KZDC::GetClipBox() const
{
    const QRect box = m_clipped ? m_clip.boundingRect() : QRect(QPoint(0, 0), m_deviceSize);
    const QPoint topLeft = DPtoLP(box.topLeft());
    const QPoint bottomRight = DPtoLP(box.topLeft() + QPoint(box.width(), box.height()));
    return {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
}

// --- Painter state -------------------------------------------------------------------------

bool KZDC::RasterOpActive() const
{
    // An engine without raster operations gets plain drawing instead of a mode it cannot do. The
    // painter must be active here, since paintEngine() is null otherwise.
    return m_rop2 != R2_COPYPEN &&
           m_painter->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
}

namespace {

// The clip a painter was last given through a context, and the transform it was mapped by:
// setting a clip costs far more than any other state, and every drawing call of every context
// on the painter would set the same one again.
struct AppliedClip
{
    // Compared as an address and not dereferenced, since that painter may be gone.
    const QPainter *painter = nullptr;
    QRegion region;
    QTransform transform;
    bool clipped = false;
    bool wholeDevice = false; // unclipped, and clipped to the whole device
};

// Shared between contexts, so that several of them on one painter skip each other's repeats; a
// clip set on another painter replaces the entry.
AppliedClip &LastAppliedClip()
{
    static AppliedClip last;
    return last;
}

// The whole device in the painter's coordinates under the base transform, where that is a
// rectangle.
std::optional<QRect> WholeDeviceClip(const QPainter &painter, const QTransform &base)
{
    // A turned or sheared base would make the device a slanted shape in the painter's coordinates,
    // and a singular one has no inverse: both give no rectangle. Aligning outwards and adding one
    // pixel keeps rounding from cutting an edge off: 800 by 600 under the identity becomes 802 by
    // 602, starting at (-1, -1).
    bool invertible = false;
    const QTransform toPainter = base.inverted(&invertible);
    const QPaintDevice *device = painter.device();
    if (!invertible || !device || base.type() > QTransform::TxScale)
        return std::nullopt;
    // Pixel sizes reach at least the device's extent whatever its pixel ratio; the engine
    // meets the clip with the device.
    return toPainter.mapRect(QRectF(0, 0, device->width(), device->height()))
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

} // namespace

void KZDC::ApplyClip() const
{
    AppliedClip &last = LastAppliedClip();
    // Recording engines keep every clip as it is set: only raster images skip the repeats. A
    // painter begun again has lost its clip, which hasClipping tells.
    const bool raster = m_painter->paintEngine()->type() == QPaintEngine::Raster;
    // What was set last must match in painter, flag, region and base transform, and the painter's
    // own report of a clip must agree. This return leaves the painter's transform as it is, so
    // callers set theirs after ApplyClip.
    if (raster && last.painter == m_painter && last.clipped == m_clipped &&
        m_painter->hasClipping() == (m_clipped || last.wholeDevice) &&
        (!m_clipped || last.region == m_clip) && last.transform == m_baseTransform)
        return;
    // The painter maps a clip region by its transform when it is set.
    SetTransform(m_baseTransform);
    // Unclipped drawing on an image clips to the whole image: the raster engine's strokes write
    // straight into the pixels under a rectangular clip and go through its span clipper without
    // one, for the same pixels.
    const std::optional<QRect> wholeDevice =
        raster && !m_clipped ? WholeDeviceClip(*m_painter, m_baseTransform) : std::nullopt;
    if (m_clipped)
        m_painter->setClipRegion(m_clip);
    else if (wholeDevice)
        m_painter->setClipRect(*wholeDevice);
    else
        m_painter->setClipping(false);
    // A recording engine clears the entry, so the next raster draw sets its clip anew.
    last = raster ? AppliedClip{m_painter, m_clipped ? m_clip : QRegion(), m_baseTransform,
                                m_clipped, wholeDevice.has_value()}
                  : AppliedClip{};
}

// Runs before a draw because the painter may still hold the transform, hints or composition of an
// earlier one. The transform follows ApplyClip, which may put the base back. Raster operations
// combine whole pixel values, so they switch antialiasing off. Under the identity base, an
// antialiased one-pixel line at x = 10 would cover 9.5 to 10.5 and blur over two columns; the
// shift makes it 10 to 11.
void KZDC::ApplyState(bool stroke, bool rasterOp, bool smooth) const
{
    const bool raster = rasterOp && RasterOpActive();
    const bool antialias = smooth && m_antialiasing && !raster;
    // Device coordinate k names the pixel whose centre is k + 0.5; aliased drawing already hits
    // it, antialiased strokes are moved onto it.
    ApplyClip();
    SetTransform(stroke && antialias ? QTransform::fromTranslate(0.5, 0.5) * m_baseTransform
                                     : m_baseTransform);
    SetRenderHint(QPainter::Antialiasing, antialias);
    SetRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter->setCompositionMode(raster ? RasterOp(m_rop2) : QPainter::CompositionMode_SourceOver);
}

// The painter's setters do their work whether or not the state changes; a hint, above all,
// makes the raster engine set its clip again.
void KZDC::SetRenderHint(QPainter::RenderHint hint, bool on) const
{
    if (m_painter->testRenderHint(hint) != on)
        m_painter->setRenderHint(hint, on);
}

void KZDC::SetTransform(const QTransform &transform) const
{
    if (m_painter->transform() != transform)
        m_painter->setTransform(transform);
}

// A Qt pen has one width, so the two scales are averaged: a width of 4 with scales 1 and 2 gives 4
// * 3 / 2 = 6 pixels.
double KZDC::DevicePenWidth() const
{
    return m_pen.width * (std::abs(ScaleX()) + std::abs(ScaleY())) / 2.0;
}

// R2_NOP leaves the image alone, so it counts as no pen here and as no brush in BrushFills.
bool KZDC::PenDraws() const
{
    return (m_pen.style & PS_STYLE_MASK) != PS_NULL && m_rop2 != R2_NOP;
}

bool KZDC::BrushFills() const
{
    return (m_brush.style == BS_SOLID || m_brush.style == BS_HATCHED) && m_rop2 != R2_NOP;
}

// Gives the selected pen in device pixels. A width of 0, or one the mapping shrinks below a pixel,
// becomes exactly 1. A plain dashed pen of width 1 stays at one pixel when zoomed in: at a scale
// of 3 its 3 pixels go back to 1, where a geometric pen keeps them. The cap and join flags count
// on geometric pens wider than a pixel; other wide pens are round.
QPen KZDC::DevicePen() const
{
    const int dash = m_pen.style & PS_STYLE_MASK;
    const bool geometric = (m_pen.style & PS_TYPE_MASK) == PS_GEOMETRIC;
    double width = DevicePenWidth();
    // Thin pens and the system's one-pixel styled pens are single device pixels.
    const bool hairline = width <= 1.0 || (!geometric && IsDashStyle(dash) && m_pen.width <= 1);
    if (hairline)
        width = 1.0;
    QPen pen(ToQColor(m_pen.colour));
    pen.setWidthF(width);
    if (hairline) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else if (geometric) {
        const int cap = m_pen.style & PS_ENDCAP_MASK;
        const int join = m_pen.style & PS_JOIN_MASK;
        pen.setCapStyle(cap == PS_ENDCAP_FLAT     ? Qt::FlatCap
                        : cap == PS_ENDCAP_SQUARE ? Qt::SquareCap
                                                  : Qt::RoundCap);
        pen.setJoinStyle(join == PS_JOIN_BEVEL   ? Qt::BevelJoin
                         : join == PS_JOIN_MITER ? Qt::MiterJoin
                                                 : Qt::RoundJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    // Styled pens made without PS_GEOMETRIC are one-pixel patterns; wider ones draw solid, as
    // the system's do.
    if (IsDashStyle(dash) && (geometric || m_pen.width <= 1))
        pen.setDashPattern(DashPattern(dash, geometric));
    return pen;
}

// At 600 dpi the pattern is scaled by 600 / 96 = 6.25; at 96 dpi or less it keeps Qt's size. A
// style that is not hatched gives a solid brush, BS_NULL included, so callers test the style
// first.
QBrush KZDC::DeviceBrush(const KZGdiBrush &brush) const
{
    if (brush.style != BS_HATCHED)
        return QBrush(ToQColor(brush.colour));
    QBrush hatch(ToQColor(brush.colour), HatchStyle(brush.hatch));
    const double density = std::max(1.0, m_dpiX / kHatchReferenceDpi);
    if (density > 1.0)
        hatch.setTransform(QTransform::fromScale(density, density));
    return hatch;
}

// A hatch paints its lines alone, so in OPAQUE mode the background colour goes down first.
// FillRect passes false for rasterOp, which keeps its fill free of the drawing mode.
void KZDC::FillDevicePath(const QPainterPath &path, const KZGdiBrush &brush, bool rasterOp) const
{
    ApplyState(false, rasterOp);
    if (brush.style == BS_HATCHED && m_bkMode == OPAQUE)
        m_painter->fillPath(path, ToQColor(m_bkColour));
    m_painter->fillPath(path, DeviceBrush(brush));
}

// The lambda reads the painter's pen when it runs, because StrokeDevice may run it twice with
// different pens.
void KZDC::StrokeDevicePath(const QPainterPath &path) const
{
    StrokeDevice([&] { m_painter->strokePath(path, m_painter->pen()); });
}

// Runs draw once, or twice for a plain dashed pen in OPAQUE mode: first a solid line in the
// background colour, then the dashes; the other order would bury the dashes. A dash pattern shows
// as Qt::CustomDashLine, which tells a dashed pen from a styled one that is drawn solid. The brush
// is cleared so that polygons and ellipses are stroked without being filled.
template <class Draw> void KZDC::StrokeDevice(Draw draw) const
{
    ApplyState(true, true);
    const QPen pen = DevicePen();
    m_painter->setBrush(Qt::NoBrush);
    const bool geometric = (m_pen.style & PS_TYPE_MASK) == PS_GEOMETRIC;
    if (!geometric && m_bkMode == OPAQUE && pen.style() == Qt::CustomDashLine) {
        QPen gaps = pen;
        gaps.setStyle(Qt::SolidLine);
        gaps.setColor(ToQColor(m_bkColour));
        m_painter->setPen(gaps);
        draw();
    }
    m_painter->setPen(pen);
    draw();
}

QPolygonF KZDC::DevicePolygon(const QPoint *points, int count) const
{
    // LogicalToDevice with the scales worked out once.
    const double sx = ScaleX();
    const double sy = ScaleY();
    QPolygonF device(count);
    // Going to double before the subtraction keeps far-off points from overflowing int.
    for (int i = 0; i < count; ++i)
        device[i] = QPointF((double(points[i].x()) - m_windowOrg.x()) * sx + m_viewportOrg.x(),
                            (double(points[i].y()) - m_windowOrg.y()) * sy + m_viewportOrg.y());
    return device;
}

// An open path still has to gather the shape, so nothing is skipped then. For an unfilled shape
// the pen alone counts.
bool KZDC::PaintsNothing(bool filled) const
{
    return !m_pathOpen && (!m_painter->isActive() || (!PenDraws() && !(filled && BrushFills())));
}

bool KZDC::DrawsDirectly() const
{
    // Metafiles and printers record the calls as they come: they keep the path road.
    return !m_pathOpen && m_painter->isActive() &&
           m_painter->paintEngine()->type() == QPaintEngine::Raster;
}

// Returned by reference so that a caller can switch the skipping off; OutsideView then answers
// false.
bool &KZDC::SkipsOutsideView()
{
    static bool skips = true;
    return skips;
}

// The same kind of switch for DrawLines, which draws its lines one by one when it is off.
bool &KZDC::Batches()
{
    static bool batches = true;
    return batches;
}

// True lets the caller leave a drawing out; in doubt the answer is false. The view is the device
// taken back through the base transform and narrowed to the clip's bounds. The reach is at least
// 4, which also gives the box of a level or upright line an area to intersect with. With a
// one-pixel pen on an unclipped image under the identity base, an upright line at x = -3 is drawn
// and one at x = -10 is skipped.
bool KZDC::OutsideView(const QRectF &deviceBox) const
{
    if (!SkipsOutsideView() || m_painter->paintEngine()->type() != QPaintEngine::Raster ||
        m_deviceSize.isEmpty())
        return false;
    bool invertible = false;
    const QTransform toDevice = m_baseTransform.inverted(&invertible);
    if (!invertible)
        return false;
    QRectF view = toDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(m_deviceSize)));
    if (m_clipped)
        view = view.intersected(QRectF(m_clip.boundingRect()));
    // Miter joins reach a pen width beyond the points, antialiasing a pixel beyond that.
    const double reach = 2.0 * std::max(1.0, DevicePenWidth()) + 2.0;
    return !deviceBox.adjusted(-reach, -reach, reach, reach).intersects(view);
}

// The points are already in device coordinates. The fill goes before the stroke so that the
// outline stays on top. On an image in R2_COPYPEN, KZKeptStrokes gets the first try at the stroke
// while it is active; when its Draw answers false, the painter strokes as usual.
void KZDC::DrawDevicePolygon(const QPolygonF &points, bool closed)
{
    if (OutsideView(points.boundingRect()))
        return;
    // Straight to the painter: a path of many elements costs far more to build and stroke.
    if (closed && BrushFills()) {
        ApplyState(false, true);
        const Qt::FillRule rule = m_polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
        m_painter->setPen(Qt::NoPen);
        if (m_brush.style == BS_HATCHED && m_bkMode == OPAQUE) {
            m_painter->setBrush(ToQColor(m_bkColour));
            m_painter->drawPolygon(points, rule);
        }
        m_painter->setBrush(DeviceBrush(m_brush));
        m_painter->drawPolygon(points, rule);
    }
    if (!PenDraws())
        return;
    if (m_image && m_rop2 == R2_COPYPEN && KZKeptStrokes::Active()) {
        // Sets the clip and the base transform, without the half-pixel shift that painter strokes
        // get.
        ApplyState(false, false);
        if (KZKeptStrokes::Draw(*m_painter, *m_image, DevicePen(), points, closed))
            return;
    }
    StrokeDevice([&] {
        if (closed)
            m_painter->drawPolygon(points);
        else
            m_painter->drawPolyline(points);
    });
}

// Shared end of the path roads. An open path takes the shape and nothing is painted. Otherwise the
// box of the control points, which encloses the curves and costs less than their exact bounds,
// decides whether the shape can be skipped. The path is taken by value because its fill rule is
// set here.
void KZDC::DrawShape(QPainterPath devicePath, bool fill)
{
    if (m_pathOpen) {
        m_path.addPath(devicePath);
        return;
    }
    if (!m_painter->isActive() || OutsideView(devicePath.controlPointRect()))
        return;
    devicePath.setFillRule(m_polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    if (fill && BrushFills())
        FillDevicePath(devicePath, m_brush, true);
    if (PenDraws())
        StrokeDevicePath(devicePath);
}

// --- Lines ---------------------------------------------------------------------------------

QPoint KZDC::MoveTo(int x, int y)
{
    if (m_recording)
        m_recording->PositionSet();
    const QPoint previous = m_currentPosition;
    m_currentPosition = QPoint(x, y);
    // Starts a new subpath, so the lines that follow do not join what came before.
    if (m_pathOpen)
        m_path.moveTo(LogicalToDevice(m_currentPosition));
    return previous;
}

void KZDC::LineTo(int x, int y)
{
    // The recording hears of the line while m_currentPosition is still its start; after the
    // assignment below it would find start and end alike.
    if (m_recording)
        m_recording->LineTo(*this, QPoint(x, y));
    const QPointF from = LogicalToDevice(m_currentPosition);
    const QPointF to = LogicalToDevice(QPoint(x, y));
    m_currentPosition = QPoint(x, y);
    if (m_pathOpen) {
        // The path's own position differs from the start when, for example, a shape or text was
        // added in between; a new subpath then avoids a stray joining line.
        if (m_path.elementCount() == 0 || m_path.currentPosition() != from)
            m_path.moveTo(from);
        m_path.lineTo(to);
        return;
    }
    // Straight to the painter where that strokes alike: flat and square ends of wide pens come
    // out a little apart from a stroked path's.
    if (DrawsDirectly() && (DevicePenWidth() <= 1.0 || DevicePen().capStyle() == Qt::RoundCap)) {
        DrawDevicePolygon(QPolygonF({from, to}), false);
        return;
    }
    QPainterPath path(from);
    path.lineTo(to);
    DrawShape(path, false);
}

void KZDC::Polyline(const QPoint *points, int count)
{
    // The current position is neither used nor moved, unlike in LineTo.
    if (!points || count < 2)
        return;
    if (m_recording)
        m_recording->Shape(*this, KZRecordedDrawing::kPolyline, points, count);
    if (DrawsDirectly()) {
        DrawDevicePolygon(DevicePolygon(points, count), false);
        return;
    }
    QPainterPath path(LogicalToDevice(points[0]));
    for (int i = 1; i < count; ++i)
        path.lineTo(LogicalToDevice(points[i]));
    DrawShape(path, false);
}

// Stands for MoveTo and LineTo on each line in turn, but gives one-pixel lines to a raster painter
// in one call. With valid input the current position ends at the end of the last line on both
// roads, even when the pen draws nothing.
void KZDC::DrawLines(const QLine *lines, int count)
{
    Unkept(m_recording);
    if (!lines || count < 1)
        return;
    // One-pixel lines are drawn one by one inside the painter's call too; wider ones would
    // be filled as one shape, where lines that overlap blend once instead of once each. An
    // opaque styled pen paints its gaps first: one line's gaps cover the dashes of the lines
    // it crosses, line by line.
    const bool opaqueGaps = (m_pen.style & PS_TYPE_MASK) != PS_GEOMETRIC && m_bkMode == OPAQUE &&
                            IsDashStyle(m_pen.style & PS_STYLE_MASK) && m_pen.width <= 1;
    if (!Batches() || !DrawsDirectly() || opaqueGaps || DevicePenWidth() > 1.0) {
        for (int i = 0; i < count; ++i) {
            MoveTo(lines[i].x1(), lines[i].y1());
            LineTo(lines[i].x2(), lines[i].y2());
        }
        return;
    }
    m_currentPosition = lines[count - 1].p2();
    if (!PenDraws())
        return;
    // LogicalToDevice with the scales worked out once.
    const double sx = ScaleX();
    const double sy = ScaleY();
    const auto toDevice = [&](const QPoint &p) {
        return QPointF((double(p.x()) - m_windowOrg.x()) * sx + m_viewportOrg.x(),
                       (double(p.y()) - m_windowOrg.y()) * sy + m_viewportOrg.y());
    };
    QList<QLineF> device(count);
    // The bounds start from a real point; starting at (0, 0) would stretch them to the origin and
    // could keep far-off lines from being rejected together.
    QPointF low = toDevice(lines[0].p1());
    QPointF high = low;
    for (int i = 0; i < count; ++i) {
        device[i] = QLineF(toDevice(lines[i].p1()), toDevice(lines[i].p2()));
        for (const QPointF &q : {device[i].p1(), device[i].p2()}) {
            low = QPointF(std::min(low.x(), q.x()), std::min(low.y(), q.y()));
            high = QPointF(std::max(high.x(), q.x()), std::max(high.y(), q.y()));
        }
    }
    // Lines that all lie on the device need no test each.
    const QRectF bounds(low, high);
    // The device rectangle is not taken back through the base transform here, so the short test
    // holds for the identity alone; other bases go through OutsideView.
    const bool onDevice = m_baseTransform.type() == QTransform::TxNone &&
                          QRectF(QPointF(0, 0), QSizeF(m_deviceSize)).contains(bounds);
    if (!onDevice) {
        if (OutsideView(bounds))
            return;
        // Two points can span a negative width or height, which normalized() turns round before
        // the test.
        device.removeIf([&](const QLineF &line) {
            return OutsideView(QRectF(line.p1(), line.p2()).normalized());
        });
        if (device.isEmpty())
            return;
    }
    StrokeDevice([&] { m_painter->drawLines(device); });
}

// Takes one start point and three more for each curve: 4, 7 and 10 are valid counts, while 5 draws
// nothing. A curve begins where the one before it ended.
void KZDC::PolyBezier(const QPoint *points, int count)
{
    Unkept(m_recording);
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return;
    QPainterPath path(LogicalToDevice(points[0]));
    for (int i = 1; i + 2 < count; i += 3)
        path.cubicTo(LogicalToDevice(points[i]), LogicalToDevice(points[i + 1]),
                     LogicalToDevice(points[i + 2]));
    DrawShape(path, false);
}

// --- Shapes --------------------------------------------------------------------------------

void KZDC::Polygon(const QPoint *points, int count)
{
    // Two points are enough: the closed shape is then a line there and back.
    if (!points || count < 2)
        return;
    if (m_recording)
        m_recording->Shape(*this, KZRecordedDrawing::kPolygon, points, count);
    if (DrawsDirectly()) {
        DrawDevicePolygon(DevicePolygon(points, count), true);
        return;
    }
    QPainterPath path(LogicalToDevice(points[0]));
    for (int i = 1; i < count; ++i)
        path.lineTo(LogicalToDevice(points[i]));
    path.closeSubpath();
    DrawShape(path, true);
}

namespace {

bool IsInsideFrame(const KZGdiPen &pen)
{
    return (pen.style & PS_TYPE_MASK) == PS_GEOMETRIC &&
           (pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME;
}

// The device box from corner a to b; the right and bottom device edges lie outside it.
QRectF OuterBox(const QPointF &a, const QPointF &b)
{
    // Corners at 0 and 10 give a box from 0 to 9: a one-pixel outline along it colours pixels 0 to
    // 9 and leaves 10 free. A box less than a pixel wide or high collapses to 0 instead of turning
    // inside out.
    QRectF box(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPointF(std::max(a.x(), b.x()) - 1.0, std::max(a.y(), b.y()) - 1.0));
    if (box.width() < 0.0)
        box.setWidth(0.0);
    if (box.height() < 0.0)
        box.setHeight(0.0);
    return box;
}

// An inside-frame pen at least as wide as the box leaves no room for an outline inside it:
// the shape is then drawn solid in the pen's colour, up to the box's right and bottom edges.
std::optional<QRectF> SolidBox(const KZGdiPen &pen, double deviceWidth, const QRectF &outer)
{
    // On a box from 0 to 9 both ways, a pen 10 pixels wide gives 10 - 1 >= 9 and so a solid shape
    // from 0 to 10, filling pixels 0 to 9. At a width of 9 the test fails and the outline is drawn
    // inset.
    if (!IsInsideFrame(pen) || deviceWidth - 1.0 < std::min(outer.width(), outer.height()))
        return std::nullopt;
    return outer.adjusted(0.0, 0.0, 1.0, 1.0);
}

// No pen and a solid brush of the pen's colour while it lives.
class PenAsBrush
{
public:
    // m_brush takes its colour from m_pen, so m_pen must stay declared before it: members are
    // initialised in the order of declaration.
    explicit PenAsBrush(KZDC &dc)
        : m_dc(dc), m_pen(dc.SelectObject(KZGdiPen{PS_NULL, 0, 0})),
          m_brush(dc.SelectObject(KZGdiBrush{BS_SOLID, m_pen.colour, 0}))
    {
    }
    ~PenAsBrush()
    {
        m_dc.SelectObject(m_pen);
        m_dc.SelectObject(m_brush);
    }
    // A copy would put the old pen and brush back a second time.
    PenAsBrush(const PenAsBrush &) = delete;
    PenAsBrush &operator=(const PenAsBrush &) = delete;

private:
    KZDC &m_dc;
    const KZGdiPen m_pen;
    const KZGdiBrush m_brush;
};

} // namespace

// Gives the box along which the middle of the pen runs. An inside-frame pen moves in by (width -
// 1) / 2: a width of 5 on a box from 0 to 9 gives 2 to 7, and the stroke reaches pixels 0 and 9
// but no further. The inset stops at half the box, so the box cannot turn inside out.
QRectF KZDC::DeviceBox(int left, int top, int right, int bottom) const
{
    QRectF box = OuterBox(LogicalToDevice(QPoint(left, top)), LogicalToDevice(QPoint(right, bottom)));
    const double width = DevicePenWidth();
    if (IsInsideFrame(m_pen) && width > 1.0) {
        const double inset = std::min({(width - 1.0) / 2.0, box.width() / 2.0, box.height() / 2.0});
        box.adjust(inset, inset, -inset, -inset);
    }
    return box;
}

void KZDC::Rectangle(int left, int top, int right, int bottom)
{
    if (m_recording) {
        const QPoint corners[] = {QPoint(left, top), QPoint(right, bottom)};
        m_recording->Shape(*this, KZRecordedDrawing::kRectangle, corners, 2);
    }
    QPainterPath path;
    // Tested on the outer box, since DeviceBox would already have moved the edges in. PenDraws is
    // asked before PenAsBrush selects the null pen, and the old pen and brush come back when that
    // object goes out of scope.
    const std::optional<QRectF> solid =
        SolidBox(m_pen, DevicePenWidth(),
                 OuterBox(LogicalToDevice(QPoint(left, top)), LogicalToDevice(QPoint(right, bottom))));
    if (solid && PenDraws()) {
        path.addRect(*solid);
        const PenAsBrush solidInPenColour(*this);
        DrawShape(path, true);
        return;
    }
    path.addRect(DeviceBox(left, top, right, bottom));
    DrawShape(path, true);
}

void KZDC::Ellipse(int left, int top, int right, int bottom)
{
    if (m_recording) {
        const QPoint corners[] = {QPoint(left, top), QPoint(right, bottom)};
        m_recording->Shape(*this, KZRecordedDrawing::kEllipse, corners, 2);
    }
    const std::optional<QRectF> solid =
        SolidBox(m_pen, DevicePenWidth(),
                 OuterBox(LogicalToDevice(QPoint(left, top)), LogicalToDevice(QPoint(right, bottom))));
    if (solid && PenDraws()) {
        QPainterPath path;
        path.addEllipse(*solid);
        const PenAsBrush solidInPenColour(*this);
        DrawShape(path, true);
        return;
    }
    // An antialiased ellipse on an image goes straight to the painter, fill first and outline on
    // top. DrawsDirectly is asked before RasterOpActive because it makes sure that the painter is
    // active.
    const QRectF box = DeviceBox(left, top, right, bottom);
    // Aliased ellipses of thin pens take another road in the painter, which draws them apart.
    if (DrawsDirectly() && m_antialiasing && !RasterOpActive()) {
        if (OutsideView(box))
            return;
        if (BrushFills()) {
            ApplyState(false, true);
            m_painter->setPen(Qt::NoPen);
            if (m_brush.style == BS_HATCHED && m_bkMode == OPAQUE) {
                m_painter->setBrush(ToQColor(m_bkColour));
                m_painter->drawEllipse(box);
            }
            m_painter->setBrush(DeviceBrush(m_brush));
            m_painter->drawEllipse(box);
        }
        if (PenDraws())
            StrokeDevice([&] { m_painter->drawEllipse(box); });
        return;
    }
    QPainterPath path;
    path.addEllipse(box);
    DrawShape(path, true);
}

void KZDC::AddArc(QPainterPath &path, const QRectF &box, int xStart, int yStart, int xEnd,
                  int yEnd) const
{
    // The two points need not lie on the ellipse, as their direction from its centre is what
    // counts. From 350 to 10 degrees the difference is -340, and adding 360 gives a sweep of 20;
    // equal angles give 0 and so the full 360.
    const double start = EllipseAngle(box, LogicalToDevice(QPoint(xStart, yStart)));
    const double end = EllipseAngle(box, LogicalToDevice(QPoint(xEnd, yEnd)));
    double sweep = std::fmod(end - start, 360.0);
    // Anticlockwise on the device; equal radials give the whole ellipse.
    if (sweep <= 0.0)
        sweep += 360.0;
    // An empty path is first moved to the start of the arc, or arcTo would draw a line to it from
    // the origin.
    if (path.elementCount() == 0)
        path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep); // joined to what the path holds by a line
}

void KZDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    Unkept(m_recording);
    QPainterPath path;
    AddArc(path, DeviceBox(left, top, right, bottom), xStart, yStart, xEnd, yEnd);
    DrawShape(path, false);
}

void KZDC::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    Unkept(m_recording);
    const QRectF box = DeviceBox(left, top, right, bottom);
    // Starting at the centre makes AddArc draw the first radius, and closeSubpath draws the second
    // one back. Chord starts on the arc instead, so its closing line joins the two ends.
    QPainterPath path(box.center());
    AddArc(path, box, xStart, yStart, xEnd, yEnd);
    path.closeSubpath();
    DrawShape(path, true);
}

void KZDC::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                 int yEnd)
{
    Unkept(m_recording);
    QPainterPath path;
    AddArc(path, DeviceBox(left, top, right, bottom), xStart, yStart, xEnd, yEnd);
    path.closeSubpath();
    DrawShape(path, true);
}

// Uses the brush passed in, not the selected one, draws no outline, and paints at once even while
// a path is open. No pixel is taken off right and bottom as for Rectangle: an area from 0 to 10
// already covers just the pixels 0 to 9.
void KZDC::FillRect(const KZRect &rect, const KZGdiBrush &brush)
{
    Unkept(m_recording);
    if (!m_painter->isActive() || (brush.style != BS_SOLID && brush.style != BS_HATCHED))
        return;
    const QPointF a = LogicalToDevice(QPoint(rect.left, rect.top));
    const QPointF b = LogicalToDevice(QPoint(rect.right, rect.bottom));
    QPainterPath path;
    path.addRect(QRectF(a, b).normalized());
    FillDevicePath(path, brush, false);
}

void KZDC::FillSolidRect(const KZRect &rect, KZColorRef colour)
{
    Unkept(m_recording);
    FillRect(rect, {BS_SOLID, colour, 0});
}

// Returns the colour asked for, whether or not a pixel was painted. Raster operation and
// antialiasing are off, so the pixel takes the plain colour.
KZColorRef KZDC::SetPixel(int x, int y, KZColorRef colour)
{
    Unkept(m_recording);
    if (!m_painter->isActive())
        return colour;
    const QPoint device = LPtoDP(QPoint(x, y));
    if (OutsideView(QRectF(device, QSizeF(1, 1))))
        return colour;
    ApplyState(false, false, false);
    m_painter->fillRect(QRect(device, QSize(1, 1)), ToQColor(colour));
    return colour;
}

// Reads the image itself, so a device that is not an image gives CLR_INVALID, as do points outside
// the clip or the image. The ratio turns device coordinates into stored pixels: at a ratio of 2,
// device x = 10 reads column 20.
KZColorRef KZDC::GetPixel(int x, int y) const
{
    Unkept(m_recording);
    if (!m_image)
        return CLR_INVALID;
    const QPoint device = LPtoDP(QPoint(x, y));
    if (m_clipped && !m_clip.contains(device))
        return CLR_INVALID;
    const double ratio = m_image->devicePixelRatio();
    const QPoint pixel(int(std::floor(device.x() * ratio)), int(std::floor(device.y() * ratio)));
    if (!m_image->rect().contains(pixel))
        return CLR_INVALID;
    return FromQRgb(m_image->pixel(pixel));
}

// Searches the stored pixels and gathers the spans in one path; painting waits until the search is
// over, so fills() keeps seeing the old colours. With FLOODFILLSURFACE the given colour is the one
// to fill over, otherwise it is the border that stops the fill. The clip bounds the search as
// well. False means that nothing was painted.
bool KZDC::ExtFloodFill(int x, int y, KZColorRef colour, int fillType)
{
    Unkept(m_recording);
    if (!m_image || !m_painter->isActive() || !BrushFills())
        return false;
    const double ratio = m_image->devicePixelRatio();
    const int width = m_image->width();
    const int height = m_image->height();
    auto fills = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= width || py >= height)
            return false;
        if (m_clipped && !m_clip.contains(QPoint(int(px / ratio), int(py / ratio))))
            return false;
        const bool same = FromQRgb(m_image->pixel(px, py)) == colour;
        return fillType == FLOODFILLSURFACE ? same : !same;
    };
    const QPointF device = LogicalToDevice(QPoint(x, y));
    const QPoint start(int(std::floor(device.x() * ratio)), int(std::floor(device.y() * ratio)));
    if (!fills(start.x(), start.y()))
        return false;

    // Scan lines: each seed grows into a horizontal span; the rows above and below seed more.
    std::vector<bool> done(size_t(width) * size_t(height), false);
    std::vector<QPoint> seeds{start};
    QPainterPath area;
    while (!seeds.empty()) {
        const QPoint seed = seeds.back();
        seeds.pop_back();
        // A span grown from another seed may have covered this one since it was pushed, so it is
        // tested again.
        if (done[size_t(seed.y()) * width + seed.x()] || !fills(seed.x(), seed.y()))
            continue;
        int left = seed.x();
        int right = seed.x();
        while (left > 0 && !done[size_t(seed.y()) * width + left - 1] && fills(left - 1, seed.y()))
            --left;
        while (right + 1 < width && !done[size_t(seed.y()) * width + right + 1] &&
               fills(right + 1, seed.y()))
            ++right;
        for (int px = left; px <= right; ++px)
            done[size_t(seed.y()) * width + px] = true;
        // One seed for each run of fillable pixels next to the span.
        for (const int py : {seed.y() - 1, seed.y() + 1}) {
            if (py < 0 || py >= height)
                continue;
            // For a span from 2 to 6 with pixels 2, 3, 5 and 6 open in the next row, seeds go in
            // at 2 and 5. A seed grows to its full run when it is taken out, also beyond this
            // span.
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool open = !done[size_t(py) * width + px] && fills(px, py);
                if (open && !inRun)
                    seeds.emplace_back(px, py);
                inRun = open;
            }
        }
        // The path is in device coordinates, so pixels are divided by the ratio: at a ratio of 2 a
        // span of 10 pixels is 5 wide and 0.5 high.
        area.addRect(QRectF(left / ratio, seed.y() / ratio, (right - left + 1) / ratio, 1 / ratio));
    }
    ApplyState(false, false, false);
    if (m_brush.style == BS_HATCHED && m_bkMode == OPAQUE)
        m_painter->fillPath(area, ToQColor(m_bkColour));
    m_painter->fillPath(area, DeviceBrush(m_brush));
    return true;
}

// Maps image pixels onto the box between the two mapped corners: an image 100 pixels wide on 50
// device pixels gets a scale of 0.5. A negative scale mirrors the picture. In MM_HIMETRIC a
// positive height puts b above a, so the image comes out upside down there unless the height is
// negative.
void KZDC::StretchBlt(int x, int y, int width, int height, const QImage &image)
{
    Unkept(m_recording);
    if (!m_painter->isActive() || image.isNull())
        return;
    const QPointF a = LogicalToDevice(QPoint(x, y));
    const QPointF b = LogicalToDevice(QPoint(x + width, y + height));
    ApplyState(false, false);
    const QTransform placement((b.x() - a.x()) / image.width(), 0.0, 0.0,
                               (b.y() - a.y()) / image.height(), a.x(), a.y());
    m_painter->setTransform(placement * m_baseTransform);
    m_painter->drawImage(QRectF(0, 0, image.width(), image.height()), image,
                         QRectF(0, 0, image.width(), image.height()));
}

// --- Paths ---------------------------------------------------------------------------------

void KZDC::BeginPath()
{
    Unkept(m_recording);
    m_path = QPainterPath();
    m_pathOpen = true;
}

// The gathered path stays in m_path for FlattenPath and GetPath until the next BeginPath clears
// it.
void KZDC::EndPath()
{
    m_pathOpen = false;
}

void KZDC::FlattenPath()
{
    QPainterPath flat;
    // Curves become runs of straight pieces, and the moveTo keeps the subpaths apart. GetPath then
    // gives points on the outline, where a curve would have added its two control points too.
    for (const QPolygonF &polygon : m_path.toSubpathPolygons()) {
        if (polygon.isEmpty())
            continue;
        flat.moveTo(polygon.first());
        for (qsizetype i = 1; i < polygon.size(); ++i)
            flat.lineTo(polygon.at(i));
    }
    m_path = flat;
}

// Converts back by the mapping in force now, which need not be the one the path was drawn with,
// and rounds to whole logical units.
QPolygon KZDC::GetPath() const
{
    QPolygon points;
    points.reserve(m_path.elementCount());
    for (int i = 0; i < m_path.elementCount(); ++i) {
        const QPointF logical = DeviceToLogical(m_path.elementAt(i));
        points.append(QPoint(SaturatingRound(logical.x()), SaturatingRound(logical.y())));
    }
    return points;
}

// --- Text ----------------------------------------------------------------------------------

bool KZDC::IsSymbolFont() const
{
    return m_font.charSet == SYMBOL_CHARSET ||
           m_font.faceName.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

QString KZDC::DisplayText(const QString &text) const
{
    // The Symbol face carries its own codes at 0x20-0xFE; text faces read 0x80-0x9F as
    // Windows-1252.
    return IsSymbolFont() ? text : KZText::ToDisplay(text);
}

// Font space: one unit is one logical y unit, so measures come out in logical units whatever
// the device; glyphs are scaled onto the device when drawn.
const KZDCFont &KZDC::Font() const
{
    // The table is keyed by the selected font and, where that leaves them open, the default family
    // and cell height. Height 0 means 12 points: at 96 dpi that is 12 * 96 / 72 = 16 pixels, so 16
    // units at a scale of 1 and about 423 in MM_HIMETRIC. The setters that reset m_fontCache end
    // the use of a reference taken here.
    if (m_fontCache)
        return *m_fontCache;
    KZDCFontTable::Key key{m_font, QString(), 0.0};
    if (m_font.faceName.isEmpty())
        key.defaultFamily = QFont().family();
    const double scaleY = std::abs(ScaleY());
    if (m_font.height == 0)
        key.defaultCell = kDefaultFontPoints * m_dpiY / 72.0 / (scaleY > 0 ? scaleY : 1);
    m_fontCache = KZDCFontTable::Find(key);
    if (!m_fontCache)
        m_fontCache = KZDCFontTable::Add(key, MakeFont(key.defaultFamily, key.defaultCell));
    return *m_fontCache;
}

// A negative height is the em itself. A positive one is a cell, ascent plus descent, so the em is
// found by measuring the face at 1000 pixels: if that cell measures 1250, a cell of 20 needs an em
// of 20 * 1000 / 1250 = 16.
QFont KZDC::MakeFont(const QString &defaultFamily, double defaultCell) const
{
    QFont font(m_font.faceName.isEmpty() ? defaultFamily : m_font.faceName);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setWeight(QFont::Weight(
        std::clamp(m_font.weight == FW_DONTCARE ? FW_NORMAL : m_font.weight, 1, 1000)));
    font.setItalic(m_font.italic != 0);
    font.setUnderline(m_font.underline != 0);
    font.setStrikeOut(m_font.strikeOut != 0);

    double em = 0.0;
    if (m_font.height < 0) {
        em = -double(m_font.height);
    } else {
        // A cell height includes the internal leading: find the em that gives that cell.
        constexpr int kProbe = 1000;
        font.setPixelSize(kProbe);
        const QFontMetricsF probe(font);
        const double cell = m_font.height > 0 ? double(m_font.height) : defaultCell;
        const double probeCell = probe.ascent() + probe.descent();
        em = probeCell > 0 ? cell * kProbe / probeCell : cell;
    }
    // Qt rejects pixel sizes of 0 or less, so a tiny em still gives 1.
    font.setPixelSize(std::max(1, SaturatingRound(em)));
    // The average is measured at the final size and before the stretch: a width of 6 against an
    // average of 8 gives 75 per cent. Width 0 keeps the face's own proportions.
    if (m_font.width != 0) {
        const double average = KZDCFont::WeightedAverageWidth(QFontMetricsF(font));
        if (average > 0)
            font.setStretch(
                std::clamp(SaturatingRound(100.0 * std::abs(m_font.width) / average), 1, 4000));
    }
    return font;
}

// Glyphs are scaled by the y scale on both axes, so widths in font units have to be turned into
// logical x units. With an x scale of 2 and a y scale of 1, a glyph 10 units wide covers 10
// pixels, which are 10 * 1 / 2 = 5 logical units.
double KZDC::FontToLogicalX() const
{
    const double scaleX = std::abs(ScaleX());
    return scaleX > 0 ? std::abs(ScaleY()) / scaleX : 1.0;
}

KZTextMetrics KZDC::GetTextMetrics() const
{
    const KZDCFont &font = Font();
    KZTextMetrics result;
    result.ascent = SaturatingRound(font.Ascent());
    result.descent = SaturatingRound(font.Descent());
    // Summed from the rounded parts, so that it equals ascent plus descent and agrees with the
    // height from GetTextExtent.
    result.height = result.ascent + result.descent;
    result.internalLeading = std::max(0, result.height - font.Font().pixelSize());
    result.externalLeading = std::max(0, SaturatingRound(font.Leading()));
    result.aveCharWidth = SaturatingRound(font.AverageWidth() * FontToLogicalX());
    result.maxCharWidth = SaturatingRound(font.MaxWidth() * FontToLogicalX());
    return result;
}

QSize KZDC::GetTextExtent(const QString &text) const
{
    const KZDCFont &font = Font();
    const double width = font.Advance(DisplayText(text));
    return QSize(SaturatingRound(width * FontToLogicalX()),
                 SaturatingRound(font.Ascent()) + SaturatingRound(font.Descent()));
}

namespace {

// The device frame of a text at the device point: glyphs scaled from font units onto the
// device and the baseline turned by the escapement (tenths of a degree), which turns it from
// logical +x towards logical -y: anticlockwise on a y-down device, and the same way round the
// logical axes on a y-up one. Glyphs stay upright.
QTransform TextFrame(QPointF origin, int escapementTenths, double scaleX, double scaleY)
{
    // The calls apply in reverse: glyphs are scaled, then turned, then moved to the point. An
    // escapement of 900 on a y-down device gives dx = 0 and dy = -1, an angle of -90 degrees, so
    // the text runs up the device. One scale on both axes keeps the letters' shape when the x
    // scale differs.
    QTransform frame;
    frame.translate(origin.x(), origin.y());
    // Most text runs along logical +x on a device whose x runs the same way: no turn.
    if (escapementTenths != 0 || scaleX < 0) {
        const double escapement = escapementTenths / 10.0 * std::numbers::pi / 180.0;
        const double dx = std::cos(escapement) * (scaleX < 0 ? -1.0 : 1.0);
        const double dy = -std::sin(escapement) * (scaleY < 0 ? -1.0 : 1.0);
        frame.rotateRadians(std::atan2(dy, dx));
    }
    frame.scale(std::abs(scaleY), std::abs(scaleY));
    return frame;
}

// The pen of a text colour, as QPainter::setPen(QColor) makes it: the same pen again is one
// the painter already holds, where a new one of equal value is built and compared each time.
const QPen &TextPen(KZColorRef colour)
{
    // The pen is built from last, so the two agree from the first call on, also when that call
    // asks for colour 0.
    thread_local KZColorRef last = 0;
    thread_local QPen pen(ToQColor(last));
    if (colour != last) {
        pen = QPen(ToQColor(colour));
        last = colour;
    }
    return pen;
}

// Whether the raster engine puts down glyphs (and their decorations, which take the pen's
// brush and style) in the colour with the pen as they are with TextPen: a solid, non-cosmetic
// pen of that colour. Its width, caps and joins do not reach glyphs. Keeping such a pen spares
// the engine setting up a pen for the text and again for the stroke after it.
bool GlyphsPaintWith(const QPen &pen, KZColorRef colour)
{
    const QBrush &brush = pen.brush();
    return pen.style() == Qt::SolidLine && !pen.isCosmetic() && brush.style() == Qt::SolidPattern &&
           brush.transform().isIdentity() && brush.color() == ToQColor(colour);
}

} // namespace

KZDC::PreparedText KZDC::PrepareText(const QString &text) const
{
    // left and baseline are offsets from the text's point in font units: centred text 40 wide
    // starts at -20, and with top alignment the baseline lies one ascent below the point.
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so masked values
    // are compared instead of single bits. The font pointer refers to the context's cached font
    // and must not outlive a change of font or scale.
    PreparedText prepared;
    const KZDCFont &font = Font();
    prepared.font = &font;
    prepared.shown = DisplayText(text);
    prepared.width = font.Advance(prepared.shown);
    prepared.ascent = SaturatingRound(font.Ascent());
    prepared.descent = SaturatingRound(font.Descent());
    if ((m_textAlign & TA_CENTER) == TA_CENTER)
        prepared.left = -prepared.width / 2.0;
    else if ((m_textAlign & TA_CENTER) == TA_RIGHT)
        prepared.left = -prepared.width;
    prepared.baseline = prepared.ascent;
    if ((m_textAlign & TA_BASELINE) == TA_BASELINE)
        prepared.baseline = 0.0;
    else if ((m_textAlign & TA_BASELINE) == TA_BOTTOM)
        prepared.baseline = -prepared.descent;
    prepared.escapement = m_font.escapement;
    prepared.colour = m_textColour;
    prepared.opaque = m_bkMode == OPAQUE;
    prepared.background = m_bkColour;
    // Images get the kept glyphs, which carry their own font; metafiles and printers record
    // the text itself.
    if (!m_pathOpen && m_painter->paintEngine()->type() == QPaintEngine::Raster &&
        m_painter->layoutDirection() == Qt::LayoutDirectionAuto)
        prepared.glyphs = &font.GlyphRuns(prepared.shown);
    return prepared;
}

// Draws in font units under the text's frame, so the alignment offsets and the background turn
// with the baseline. Composition is plain, as the raster operation does not reach text. Where the
// font or glyphs pointer is null, the text's own heldFont or heldGlyphs is used.
void KZDC::PaintText(QPoint at, const PreparedText &text) const
{
    const QTransform frame = TextFrame(LogicalToDevice(at), text.escapement, ScaleX(), ScaleY());
    const bool raster = m_painter->paintEngine()->type() == QPaintEngine::Raster;
    if (raster) {
        // An image takes the text's frame straight from whatever transform the painter holds:
        // only recording engines keep the base transform set on the way.
        ApplyClip();
        SetRenderHint(QPainter::Antialiasing, m_antialiasing);
        SetRenderHint(QPainter::SmoothPixmapTransform, true);
        m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        SetTransform(frame * m_baseTransform);
    } else {
        ApplyState(false, false);
        m_painter->setTransform(frame * m_baseTransform);
    }
    // The background goes down before the glyphs, or it would cover them.
    if (text.opaque)
        m_painter->fillRect(
            QRectF(text.left, text.baseline - text.ascent, text.width, text.ascent + text.descent),
            ToQColor(text.background));
    if (!raster || !GlyphsPaintWith(m_painter->pen(), text.colour))
        m_painter->setPen(TextPen(text.colour));
    const QList<QGlyphRun> &glyphs = text.glyphs ? *text.glyphs : text.heldGlyphs;
    // Without glyph runs, on a recording engine or with a layout direction set on the painter, the
    // text itself is drawn.
    if (glyphs.isEmpty() || !raster || m_painter->layoutDirection() != Qt::LayoutDirectionAuto) {
        m_painter->setFont((text.font ? *text.font : *text.heldFont).Font());
        m_painter->drawText(QPointF(text.left, text.baseline), text.shown);
        return;
    }
    // drawText starts its text on a 1/64 step of the x axis.
    const QPointF start(std::round(text.left * 64.0) / 64.0, text.baseline);
    for (const QGlyphRun &run : glyphs)
        m_painter->drawGlyphRun(start, run);
}

void KZDC::TextOut(int x, int y, const QString &text)
{
    // With an open path the painter is not used, so it need not be active; PrepareText skips its
    // question to the engine then too.
    if (text.isEmpty() || (!m_pathOpen && !m_painter->isActive()))
        return;
    PreparedText prepared = PrepareText(text);
    // Text joins an open path as glyph outlines, placed by the same frame that PaintText uses; no
    // background is added.
    if (m_pathOpen) {
        QPainterPath glyphs;
        glyphs.addText(QPointF(prepared.left, prepared.baseline), prepared.font->Font(),
                       prepared.shown);
        m_path.addPath(
            TextFrame(LogicalToDevice(QPoint(x, y)), m_font.escapement, ScaleX(), ScaleY())
                .map(glyphs));
        return;
    }
    // Painting comes before the recording because the move below gives the prepared text away.
    PaintText(QPoint(x, y), prepared);
    if (m_recording)
        m_recording->Text(*this, QPoint(x, y), std::move(prepared));
}
