/*
 * Turns QPainter calls into enhanced metafile records whose coordinates are already mapped to
 * device units. State updates are only stored; a drawing call then writes the clip and the objects
 * it needs before its own record, so state that no drawing uses costs nothing. Members that mirror
 * what the metafile has selected or set suppress repeats, and they must change together with the
 * records. Records gather in m_body between begin and end, and end puts the header in front,
 * because its sizes, counts and bounds are known only then.
 */
#include "platform/KZEmfPaintEngine.h"

#include "platform/KZDC.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>

using namespace KZEmf;

namespace {

constexpr int kHeaderSize = 108; // the header record with both format extensions
constexpr int kEofSize = 20;
constexpr uint32_t kPsUserStyle = 7;
constexpr uint32_t kGmCompatible = 1;
constexpr uint32_t kRgnAnd = 1;
constexpr uint32_t kRgnCopy = 5;
constexpr uint32_t kRdhRectangles = 1;
constexpr uint32_t kDibRgbColours = 0;
constexpr uint32_t kSrcCopy = 0x00CC0020;
// The fixed part of the bitmap record, so also the offset at which its bitmap header starts.
constexpr int kStretchDibSize = 80;
constexpr int kBitmapInfoSize = 40;
// The fixed part of the text record, so also the offset of its string.
constexpr int kTextOutSize = 76;
constexpr int kFaceNameChars = 32;
constexpr int kFullNameChars = 64;
constexpr int kStyleNameChars = 32;
constexpr int kPixelsPerMetre = 100000; // 2540 per inch
// Pens thinner than this on the reference device become the format's one-pixel pens, which
// every player draws one pixel wide on its own device.
constexpr double kHairlineWidth = 1.5;

int32_t Round(double value)
{
    // Clamping lets NaN through, and converting NaN or an out-of-range double to an integer is
    // undefined, so both are dealt with before the cast.
    if (std::isnan(value))
        return 0;
    return int32_t(std::clamp(std::round(value), double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

QPoint DevicePoint(QPointF point)
{
    return QPoint(Round(point.x()), Round(point.y()));
}

// Little-endian fields: a record's, after its type and a size that Finish fills in, or, made
// without a type, the body of an object that a record carries.
class Record
{
public:
    Record() = default;
    explicit Record(uint32_t type) : m_record(true)
    {
        U32(type);
        // Holds the place of the size at byte 4 until Finish knows it.
        U32(0);
    }
    Record &U32(uint32_t value)
    {
        char bytes[4];
        qToLittleEndian(value, bytes);
        m_bytes.append(bytes, 4);
        return *this;
    }
    Record &I32(int32_t value) { return U32(uint32_t(value)); }
    Record &U16(uint16_t value)
    {
        char bytes[2];
        qToLittleEndian(value, bytes);
        m_bytes.append(bytes, 2);
        return *this;
    }
    Record &U8(uint8_t value)
    {
        m_bytes.append(char(value));
        return *this;
    }
    Record &F32(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return U32(bits);
    }
    Record &Point(QPoint point) { return I32(point.x()).I32(point.y()); }
    // Inclusive edges, as bounds are given; an empty rectangle is (0, 0, -1, -1).
    Record &Bounds(const QRect &rect)
    {
        return I32(rect.left()).I32(rect.top()).I32(rect.right()).I32(rect.bottom());
    }
    // Exclusive right and bottom edges, as clip rectangles are given.
    Record &Edges(const QRect &rect)
    {
        return I32(rect.left())
            .I32(rect.top())
            .I32(rect.left() + rect.width())
            .I32(rect.top() + rect.height());
    }
    // A fixed-size UTF-16 field, cut to leave room for its terminator.
    Record &Utf16(const QString &text, int chars)
    {
        const QString shown = text.left(chars - 1);
        // The field has the same length for any text: with 32 units, at most 31 come from the text
        // and zeros fill the rest.
        for (int i = 0; i < chars; ++i)
            U16(i < shown.size() ? shown[i].unicode() : 0);
        return *this;
    }
    Record &Bytes(const QByteArray &bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    Record &Pad()
    {
        while (m_bytes.size() % 4)
            m_bytes.append('\0');
        return *this;
    }
    QByteArray Finish()
    {
        // Padding comes first so that the size written counts it: 78 bytes become a record of 80.
        // An object body has no size field and is only padded.
        Pad();
        if (m_record)
            qToLittleEndian(uint32_t(m_bytes.size()), m_bytes.data() + 4);
        return m_bytes;
    }

private:
    bool m_record = false;
    QByteArray m_bytes;
};

// The smallest pixel rectangle that covers an area.
QRect Cover(const QRectF &area)
{
    // An area from 1.2 to 3.5 covers pixels 1 to 3: the floor is 1, the ceiling 4 less one. An
    // area without width still gets one pixel.
    const int left = Round(std::floor(area.left()));
    const int top = Round(std::floor(area.top()));
    const int right = std::max(left, Round(std::ceil(area.right())) - 1);
    const int bottom = std::max(top, Round(std::ceil(area.bottom())) - 1);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect PointBounds(const std::vector<QPoint> &points)
{
    // Needs at least one point. A QRect with equal corners is one pixel, which fits the inclusive
    // edges that Bounds writes.
    QRect bounds(points.front(), points.front());
    for (const QPoint &p : points) {
        bounds.setLeft(std::min(bounds.left(), p.x()));
        bounds.setTop(std::min(bounds.top(), p.y()));
        bounds.setRight(std::max(bounds.right(), p.x()));
        bounds.setBottom(std::max(bounds.bottom(), p.y()));
    }
    return bounds;
}

QByteArray PointsRecord(uint32_t type, const std::vector<QPoint> &points)
{
    // The polyline, polygon and Bezier records share this layout. The bounds are those of the bare
    // points, without the pen's width.
    Record record(type);
    record.Bounds(PointBounds(points)).U32(uint32_t(points.size()));
    for (const QPoint &p : points)
        record.Point(p);
    return record.Finish();
}

QPainterPath RegionPath(const QRegion &region)
{
    QPainterPath path;
    path.addRegion(region);
    return path;
}

// A device path that is one axis-parallel rectangle on whole units, as a clip rectangle.
std::optional<QRect> WholeRect(const QPainterPath &path)
{
    // A closed rectangle is a move and four lines, five elements in all.
    if (path.elementCount() != 5)
        return std::nullopt;
    const QRectF box = path.boundingRect();
    const QRectF rounded(QPointF(std::round(box.left()), std::round(box.top())),
                         QPointF(std::round(box.right()), std::round(box.bottom())));
    if (rounded != box)
        return std::nullopt;
    // Each point must have a corner's coordinates and only the first may be a move, which rules
    // out slanted shapes and second figures.
    for (int i = 0; i < 5; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if ((i == 0) != e.isMoveTo() || (e.x != box.left() && e.x != box.right()) ||
            (e.y != box.top() && e.y != box.bottom())) {
            return std::nullopt;
        }
    }
    return rounded.toRect();
}

// The metafile's bitmaps carry no alpha: transparent parts show the paper.
QImage DibImage(const QImage &image)
{
    // BGR888 is the byte order of 24-bit bitmap rows, so WriteStretchDib can copy the scan lines
    // as they are.
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_BGR888);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat.convertToFormat(QImage::Format_BGR888);
}

} // namespace

bool KZEmfPaintEngine::Clip::operator==(const Clip &other) const
{
    if (on != other.on)
        return false;
    // Two clips that are off are equal whatever else they hold. A path and a region of the same
    // area count as different, which costs a repeated clip record and nothing else.
    if (!on)
        return true;
    return isPath == other.isPath && (isPath ? path == other.path : region == other.region);
}

QRectF KZEmfPaintEngine::Clip::Bounds() const
{
    return isPath ? path.boundingRect() : QRectF(region.boundingRect());
}

// By announcing transforms the engine receives coordinates as the caller gave them and has to
// apply m_transform itself.
KZEmfPaintEngine::KZEmfPaintEngine(int frameWidth, int frameHeight)
    : QPaintEngine(PrimitiveTransform | PatternTransform | PixmapTransform | PatternBrush |
                   AlphaBlend | PainterPaths | Antialiasing | BrushStroke | ConstantOpacity),
      m_frameWidth(frameWidth), m_frameHeight(frameHeight)
{
}

QPaintEngine::Type KZEmfPaintEngine::type() const
{
    return User;
}

bool KZEmfPaintEngine::begin(QPaintDevice *)
{
    // Each painting starts a new file, so a second painter on the device replaces the first one's
    // picture.
    Reset();
    // Playback starts with an opaque text background and top alignment, while text here is placed
    // by its baseline with nothing behind it.
    Append(Record(EMR_SETBKMODE).U32(TRANSPARENT).Finish());
    Append(Record(EMR_SETTEXTALIGN).U32(TA_BASELINE | TA_LEFT).Finish());
    return true;
}

void KZEmfPaintEngine::Reset()
{
    m_body.clear();
    m_records = 0;
    // Index 0 stands for the metafile itself, so objects start at 1, and a created handle of 0 can
    // mean that there is none.
    m_handles.assign(1, true);
    m_data.clear();
    m_transform = QTransform();
    m_pen = QPen();
    m_brush = QBrush();
    m_clip = Clip{};
    m_clipEnabled = false;
    m_writtenClip = Clip{};
    m_selectedPen = Selection{};
    m_selectedBrush = Selection{};
    m_selectedFont = Selection{};
    // Fill mode and text colour start at the values a player starts with, so a record is needed
    // only when a drawing wants another.
    m_polyFillMode = ALTERNATE;
    m_textColour = 0;
    m_bounds = QRectF();
}

bool KZEmfPaintEngine::end()
{
    // No palette entries; the record's own size is repeated in its last field.
    Append(Record(EMR_EOF).U32(0).U32(16).U32(kEofSize).Finish());

    // The reference device: 100 units a millimetre, as large as the frame.
    const auto millimetres = [](int hundredths) {
        // Rounds up, so 21001 units give 211 mm, and an empty frame gives 1. The sum is 64-bit so
        // that adding 99 cannot overflow, and the cap leaves room for the micrometre sizes below.
        return int32_t(std::clamp<int64_t>((int64_t(hundredths) + 99) / 100, 1,
                                           std::numeric_limits<int32_t>::max() / 1000));
    };
    const int32_t widthMm = millimetres(m_frameWidth);
    const int32_t heightMm = millimetres(m_frameHeight);
    Record header(EMR_HEADER);
    // Null bounds mean that nothing visible was drawn, which is written as the empty rectangle.
    header.Bounds(m_bounds.isNull() ? QRect() : Cover(m_bounds));
    header.I32(0).I32(0).I32(m_frameWidth).I32(m_frameHeight);
    header.U32(kSignature).U32(kVersion);
    // The header counts itself as one record; the end record is already in m_body and in
    // m_records.
    header.U32(uint32_t(kHeaderSize + m_body.size())).U32(m_records + 1);
    // Counts the reserved index 0 too. The list never shrinks during a painting, so this is the
    // most handles in use at once.
    header.U16(uint16_t(m_handles.size())).U16(0);
    header.U32(0).U32(0).U32(0); // no description, no palette
    // Pixels and millimetres together state the resolution: 210 mm are 21000 units. The micrometre
    // pair further down repeats the size more finely.
    header.I32(widthMm * 100).I32(heightMm * 100);
    header.I32(widthMm).I32(heightMm);
    header.U32(0).U32(0).U32(0); // no pixel format, no OpenGL
    header.I32(widthMm * 1000).I32(heightMm * 1000);
    m_data = header.Finish() + m_body;
    m_body.clear();
    return true;
}

void KZEmfPaintEngine::Append(const QByteArray &record)
{
    // Records enter the body only here, which keeps the count in the header right.
    m_body.append(record);
    ++m_records;
}

uint32_t KZEmfPaintEngine::AllocateHandle()
{
    // Freed indices are used again, lowest first, so a long drawing does not swell the handle
    // table.
    const auto free = std::find(m_handles.begin(), m_handles.end(), false);
    if (free != m_handles.end()) {
        *free = true;
        return uint32_t(free - m_handles.begin());
    }
    m_handles.push_back(true);
    return uint32_t(m_handles.size() - 1);
}

void KZEmfPaintEngine::Select(Selection &slot, uint32_t createType, const QByteArray &body)
{
    // The object already exists. At most it needs selecting again, after a stock object had taken
    // its place.
    if (slot.created != 0 && slot.body == body) {
        if (slot.selected != slot.created)
            Append(Record(EMR_SELECTOBJECT).U32(slot.created).Finish());
        slot.selected = slot.created;
        return;
    }
    // The old object still holds its index at this point, so the new one gets another: with no
    // other objects about, successive pens use 1, 2, 1, 2.
    const uint32_t handle = AllocateHandle();
    Append(Record(createType).U32(handle).Bytes(body).Finish());
    Append(Record(EMR_SELECTOBJECT).U32(handle).Finish());
    // The replaced object goes once it is no longer selected.
    if (slot.created != 0) {
        Append(Record(EMR_DELETEOBJECT).U32(slot.created).Finish());
        m_handles[slot.created] = false;
    }
    slot = Selection{handle, handle, body};
}

void KZEmfPaintEngine::SelectStock(Selection &slot, uint32_t stockObject)
{
    const uint32_t handle = kStockObject | stockObject;
    // The created object and its bytes stay in the slot, so going back to it after a stock object
    // takes one select record.
    if (slot.selected == handle)
        return;
    Append(Record(EMR_SELECTOBJECT).U32(handle).Finish());
    slot.selected = handle;
}

bool KZEmfPaintEngine::PenDraws() const
{
    return m_pen.style() != Qt::NoPen && m_pen.brush().style() != Qt::NoBrush &&
           m_pen.color().alpha() != 0;
}

bool KZEmfPaintEngine::BrushFills() const
{
    return m_brush.style() != Qt::NoBrush && m_brush.color().alpha() != 0;
}

double KZEmfPaintEngine::DevicePenWidth() const
{
    // Cosmetic widths ignore the transform, and a width of 0 counts as one unit.
    if (m_pen.isCosmetic())
        return m_pen.widthF() > 0 ? m_pen.widthF() : 1.0;
    // The root of the area scale serves as one factor for both directions: scales of 4 and 9 give
    // 6, so a pen of 2 becomes 12. The absolute value covers mirrored transforms.
    return m_pen.widthF() * std::sqrt(std::abs(m_transform.determinant()));
}

void KZEmfPaintEngine::SelectPen()
{
    if (!PenDraws()) {
        SelectStock(m_selectedPen, NULL_PEN);
        return;
    }
    const double width = DevicePenWidth();
    const bool hairline = width < kHairlineWidth;
    uint32_t style = hairline ? PS_COSMETIC : PS_GEOMETRIC;
    // Caps and joins belong to geometric pens; a cosmetic pen goes without.
    if (!hairline) {
        switch (m_pen.capStyle()) {
        case Qt::FlatCap:
            style |= PS_ENDCAP_FLAT;
            break;
        case Qt::SquareCap:
            style |= PS_ENDCAP_SQUARE;
            break;
        default:
            style |= PS_ENDCAP_ROUND;
            break;
        }
        switch (m_pen.joinStyle()) {
        case Qt::MiterJoin:
        case Qt::SvgMiterJoin:
            style |= PS_JOIN_MITER;
            break;
        case Qt::BevelJoin:
            style |= PS_JOIN_BEVEL;
            break;
        default:
            style |= PS_JOIN_ROUND;
            break;
        }
    }
    // Dashes are multiples of the pen's width; a one-pixel pen's dashes are pixels of the
    // player's device, as the system's own styled pens are.
    std::vector<uint32_t> dashes;
    if (m_pen.style() != Qt::SolidLine) {
        // A pattern of 4, 2 gives dashes of 40 and 20 units at width 10, and of 4 and 2 for a
        // hairline. The lower limit of 1 keeps a short dash from rounding to nothing.
        const double unit = std::max(1.0, width);
        for (const qreal dash : m_pen.dashPattern())
            dashes.push_back(uint32_t(std::max(1, Round(dash * unit))));
        if (!dashes.empty())
            style |= kPsUserStyle;
    }
    // These bytes are also what Select compares, so an unchanged pen, however it was set, makes no
    // new object.
    Record body;
    body.U32(0).U32(0).U32(0).U32(0); // no pattern bitmap
    // Cosmetic pens must be one unit wide.
    body.U32(style).U32(hairline ? 1 : uint32_t(Round(width)));
    body.U32(BS_SOLID).U32(FromQColor(m_pen.color())).U32(0);
    body.U32(uint32_t(dashes.size()));
    for (const uint32_t dash : dashes)
        body.U32(dash);
    Select(m_selectedPen, EMR_EXTCREATEPEN, body.Finish());
}

void KZEmfPaintEngine::SelectBrush()
{
    if (!BrushFills()) {
        SelectStock(m_selectedBrush, NULL_BRUSH);
        return;
    }
    // Hatched unless the switch falls to its default, where the hatch stays 0 and the brush is
    // solid.
    uint32_t style = BS_HATCHED;
    uint32_t hatch = 0;
    switch (m_brush.style()) {
    case Qt::HorPattern:
        hatch = HS_HORIZONTAL;
        break;
    case Qt::VerPattern:
        hatch = HS_VERTICAL;
        break;
    case Qt::CrossPattern:
        hatch = HS_CROSS;
        break;
    case Qt::BDiagPattern:
        hatch = HS_BDIAGONAL;
        break;
    case Qt::FDiagPattern:
        hatch = HS_FDIAGONAL;
        break;
    case Qt::DiagCrossPattern:
        hatch = HS_DIAGCROSS;
        break;
    default: // the format has no other patterns: their colour fills solid
        style = BS_SOLID;
        break;
    }
    Record body;
    body.U32(style).U32(FromQColor(m_brush.color())).U32(hatch);
    Select(m_selectedBrush, EMR_CREATEBRUSHINDIRECT, body.Finish());
}

void KZEmfPaintEngine::SelectFont(const QByteArray &body)
{
    Select(m_selectedFont, EMR_EXTCREATEFONTINDIRECTW, body);
}

void KZEmfPaintEngine::SetPolyFillMode(Qt::FillRule rule)
{
    const int mode = rule == Qt::WindingFill ? WINDING : ALTERNATE;
    // Callers may ask before every drawing; a record is written only on a change.
    if (mode == m_polyFillMode)
        return;
    Append(Record(EMR_SETPOLYFILLMODE).U32(uint32_t(mode)).Finish());
    m_polyFillMode = mode;
}

void KZEmfPaintEngine::SetTextColour(uint32_t colour)
{
    if (colour == m_textColour)
        return;
    Append(Record(EMR_SETTEXTCOLOR).U32(colour).Finish());
    m_textColour = colour;
}

// --- State and clip ------------------------------------------------------------------------

void KZEmfPaintEngine::updateState(const QPaintEngineState &state)
{
    const DirtyFlags flags = state.state();
    // Clips come in the coordinates of the transform that goes with them.
    if (flags & DirtyTransform)
        m_transform = state.transform();
    if (flags & DirtyPen)
        m_pen = state.pen();
    if (flags & DirtyBrush)
        m_brush = state.brush();
    // Mapped at once with the transform in force now, so that a later change of transform does not
    // move the clip.
    if (flags & DirtyClipPath)
        UpdateClip(m_transform.map(state.clipPath()), state.clipOperation());
    if (flags & DirtyClipRegion) {
        // Moved or scaled rectangles remain rectangles; under rotation or shear the region has to
        // become a path.
        if (m_transform.type() <= QTransform::TxScale)
            UpdateClip(m_transform.map(state.clipRegion()), state.clipOperation());
        else
            UpdateClip(m_transform.map(RegionPath(state.clipRegion())), state.clipOperation());
    }
    // Kept apart from the clip itself, so switching clipping off and on again brings back the same
    // clip.
    if (flags & DirtyClipEnabled)
        m_clipEnabled = state.isClipEnabled();
}

void KZEmfPaintEngine::UpdateClip(const QPainterPath &devicePath, Qt::ClipOperation operation)
{
    // A whole-unit rectangle is handled as a region, which WriteClip can write as a plain clip
    // rectangle instead of a path.
    if (const std::optional<QRect> rect = WholeRect(devicePath)) {
        UpdateClip(QRegion(*rect), operation);
        return;
    }
    if (operation == Qt::NoClip) {
        m_clip = Clip{};
        return;
    }
    QPainterPath path = devicePath;
    // Intersecting with no clip in force is the same as setting one, so the path is then taken as
    // it is.
    if (operation == Qt::IntersectClip && m_clip.on)
        path = (m_clip.isPath ? m_clip.path : RegionPath(m_clip.region)).intersected(devicePath);
    m_clip = Clip{true, true, {}, path};
}

void KZEmfPaintEngine::UpdateClip(const QRegion &deviceRegion, Qt::ClipOperation operation)
{
    if (operation == Qt::NoClip) {
        m_clip = Clip{};
        return;
    }
    if (operation == Qt::IntersectClip && m_clip.on) {
        // The existing clip keeps its kind: a path cut by a region stays a path, and two regions
        // stay a region.
        if (m_clip.isPath)
            m_clip.path = m_clip.path.intersected(RegionPath(deviceRegion));
        else
            m_clip.region &= deviceRegion;
        return;
    }
    m_clip = Clip{true, false, deviceRegion, {}};
}

// The metafile's clip is brought up to the painter's before each drawing, and only then, since
// painters reset their clip for every call.
void KZEmfPaintEngine::WriteClip()
{
    // A disabled clip and a missing one both become the default, so they compare equal and write
    // nothing twice.
    const Clip wanted = m_clipEnabled && m_clip.on ? m_clip : Clip{};
    if (wanted == m_writtenClip)
        return;
    const auto reset = [this] {
        // Copying with no region data removes the clip.
        Append(Record(EMR_EXTSELECTCLIPRGN).U32(0).U32(kRgnCopy).Finish());
    };
    if (!wanted.on) {
        reset();
    } else if (wanted.isPath && !wanted.path.isEmpty()) {
        // The fill mode decides which parts of the path are inside when it is made the clip, so it
        // has to be set before.
        SetPolyFillMode(wanted.path.fillRule());
        Append(Record(EMR_BEGINPATH).Finish());
        WritePathFigures(wanted.path);
        Append(Record(EMR_ENDPATH).Finish());
        // Copy mode replaces the former clip, so this branch needs no reset.
        Append(Record(EMR_SELECTCLIPPATH).U32(kRgnCopy).Finish());
    } else if (wanted.isPath || wanted.region.rectCount() <= 1) {
        // The record below can only narrow the clip, so the old one must go first. An empty path
        // or region becomes a rectangle of no size, which hides all drawing.
        reset();
        const QRect rect = wanted.isPath ? QRect() : wanted.region.boundingRect();
        Append(Record(EMR_INTERSECTCLIPRECT)
                   .Edges(rect.isEmpty() ? QRect(0, 0, 0, 0) : rect)
                   .Finish());
    } else {
        const uint32_t rects = uint32_t(wanted.region.rectCount());
        Record record(EMR_EXTSELECTCLIPRGN);
        // A header of 32 bytes and 16 a rectangle: three rectangles take 80.
        record.U32(32 + 16 * rects).U32(kRgnCopy);
        record.U32(32).U32(kRdhRectangles).U32(rects).U32(16 * rects);
        record.Edges(wanted.region.boundingRect());
        for (const QRect &rect : wanted.region)
            record.Edges(rect);
        Append(record.Finish());
    }
    m_writtenClip = wanted;
}

QRect KZEmfPaintEngine::AddBounds(const QRectF &area)
{
    // Cut to the clip as last written, so callers run WriteClip first. An area wholly clipped away
    // leaves the picture's bounds alone and returns an empty rectangle.
    const QRectF drawn = m_writtenClip.on ? area.intersected(m_writtenClip.Bounds()) : area;
    if (drawn.isEmpty())
        return QRect();
    m_bounds = m_bounds.isNull() ? drawn : m_bounds.united(drawn);
    return Cover(drawn);
}

// --- Drawing -------------------------------------------------------------------------------

void KZEmfPaintEngine::WritePathFigures(const QPainterPath &devicePath)
{
    // At most one of the two lists has points at a time, since adding to one first flushes the
    // other; that keeps segments in order.
    std::vector<QPoint> lines;
    std::vector<QPoint> curves;
    QPoint start;
    QPoint last;
    bool segments = false;
    const auto flush = [&] {
        if (!lines.empty())
            Append(PointsRecord(EMR_POLYLINETO, lines));
        if (!curves.empty())
            Append(PointsRecord(EMR_POLYBEZIERTO, curves));
        lines.clear();
        curves.clear();
    };
    // A figure that returns to its start is closed, as Qt's stroker treats it.
    const auto endFigure = [&] {
        flush();
        // Ends are compared after rounding, so a gap that vanishes on the unit grid closes too. A
        // move without segments is not closed.
        if (segments && last == start)
            Append(Record(EMR_CLOSEFIGURE).Finish());
        segments = false;
    };
    const int count = devicePath.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = devicePath.elementAt(i);
        const QPoint p = DevicePoint(e);
        if (e.isMoveTo()) {
            endFigure();
            Append(Record(EMR_MOVETOEX).Point(p).Finish());
            start = last = p;
        } else if (e.isLineTo()) {
            if (!curves.empty())
                flush();
            lines.push_back(p);
            last = p;
            segments = true;
        } else if (i + 2 < count) {
            if (!lines.empty())
                flush();
            curves.push_back(p);
            // A cubic takes three elements, two control points and its end, hence the extra step
            // of 2 below.
            curves.push_back(DevicePoint(devicePath.elementAt(i + 1)));
            last = DevicePoint(devicePath.elementAt(i + 2));
            curves.push_back(last);
            segments = true;
            i += 2;
        }
    }
    // No move follows the last figure, so it is finished here.
    endFigure();
}

void KZEmfPaintEngine::drawPath(const QPainterPath &path)
{
    const bool fill = BrushFills();
    const bool stroke = PenDraws();
    const QPainterPath device = m_transform.map(path);
    if ((!fill && !stroke) || device.isEmpty())
        return;
    // Clip, pen, brush and fill mode come before the path is opened: WriteClip may open a path of
    // its own, which would take this one's place.
    WriteClip();
    SelectPen();
    SelectBrush();
    if (fill)
        SetPolyFillMode(path.fillRule());
    Append(Record(EMR_BEGINPATH).Finish());
    WritePathFigures(device);
    Append(Record(EMR_ENDPATH).Finish());
    // Half the pen lies outside the outline, and one unit more allows for rounding: a pen 10 wide
    // grows the bounds by 6.
    const double grow = stroke ? DevicePenWidth() / 2.0 + 1.0 : 0.0;
    const QRect bounds = AddBounds(device.controlPointRect().adjusted(-grow, -grow, grow, grow));
    // One of the two is true here, as a path with neither returned above.
    const uint32_t type = fill && stroke ? EMR_STROKEANDFILLPATH
                          : fill         ? EMR_FILLPATH
                                         : EMR_STROKEPATH;
    Append(Record(type).Bounds(bounds).Finish());
}

void KZEmfPaintEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode)
{
    const bool polyline = mode == PolylineMode;
    const bool fill = !polyline && BrushFills();
    const bool stroke = PenDraws();
    if (pointCount < 2 || (!fill && !stroke))
        return;
    std::vector<QPoint> device;
    // Rounded points go into the record; the exact ones in area give the bounds.
    device.reserve(pointCount);
    QPolygonF area;
    for (int i = 0; i < pointCount; ++i) {
        const QPointF p = m_transform.map(points[i]);
        device.push_back(DevicePoint(p));
        area.append(p);
    }
    WriteClip();
    SelectPen();
    // A polyline is never filled, so the selected brush and the fill mode do not matter to it.
    if (!polyline) {
        SelectBrush();
        if (fill)
            SetPolyFillMode(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    const double grow = stroke ? DevicePenWidth() / 2.0 + 1.0 : 0.0;
    // Called for the picture's bounds alone; PointsRecord works out the record's own from its
    // points.
    AddBounds(area.boundingRect().adjusted(-grow, -grow, grow, grow));
    Append(PointsRecord(polyline ? EMR_POLYLINE : EMR_POLYGON, device));
}

// Text goes out as text in the item's face, so readers lay it out with their own copy of the
// font; the spacing array keeps each character where Qt put it.
void KZEmfPaintEngine::drawTextItem(const QPointF &p, const QTextItem &textItem)
{
    const QString text = textItem.text();
    // Text is painted in the pen's colour, so a pen that draws nothing means no text.
    if (text.isEmpty() || !PenDraws())
        return;
    const QFont font = textItem.font();
    const QPointF origin = m_transform.map(p);
    // Mapping unit steps and taking away the origin leaves the axes without translation. Their
    // lengths are the scales along and across the baseline; a zero would collapse the text and be
    // divided by below.
    const QPointF xAxis = m_transform.map(p + QPointF(1, 0)) - origin;
    const QPointF yAxis = m_transform.map(p + QPointF(0, 1)) - origin;
    const double scaleX = std::hypot(xAxis.x(), xAxis.y());
    const double scaleY = std::hypot(yAxis.x(), yAxis.y());
    if (scaleX <= 0 || scaleY <= 0)
        return;
    // Points become device units: 12 pt is 12 * 2540 / 72, about 423.
    const double em =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kDeviceDpi / 72.0;
    // Tenths of a degree anticlockwise on the device, glyphs turned with the baseline.
    int escapement = Round(std::atan2(-xAxis.y(), xAxis.x()) * 1800.0 / std::numbers::pi) % 3600;
    if (escapement < 0)
        escapement += 3600;
    int width = 0;
    const int stretch = font.stretch();
    const double widthFactor = (stretch > 0 ? stretch / 100.0 : 1.0) * scaleX / scaleY;
    // A width of 0 asks for the font's natural proportions, so only a real stretch is written.
    if (std::abs(widthFactor - 1.0) > 1e-3) {
        QFont plain = font;
        // The factor already includes the stretch, so the average has to come from the unstretched
        // font or it would count twice.
        plain.setStretch(QFont::Unstretched);
        width = Round(QFontMetricsF(plain).averageCharWidth() * scaleY * widthFactor);
    }
    const bool symbol = font.family().compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;

    Record logFont;
    // A negative height asks for the em height, not the cell height.
    logFont.I32(-std::max(1, Round(em * scaleY))).I32(width).I32(escapement).I32(escapement);
    logFont.I32(std::clamp(int(font.weight()), 1, 1000));
    // Underline and strike-out are drawn by the painter as lines of their own.
    logFont.U8(font.italic() ? 1 : 0).U8(0).U8(0);
    logFont.U8(symbol ? SYMBOL_CHARSET : DEFAULT_CHARSET);
    logFont.U8(OUT_DEFAULT_PRECIS).U8(CLIP_DEFAULT_PRECIS).U8(DEFAULT_QUALITY).U8(DEFAULT_PITCH);
    logFont.Utf16(font.family(), kFaceNameChars);
    logFont.Utf16(QString(), kFullNameChars).Utf16(QString(), kStyleNameChars);
    logFont.U32(0).U32(0).U32(0).U32(0).U32(0).U32(0); // version ... culture
    for (int i = 0; i < 12; ++i)                       // no panose numbers, padding
        logFont.U8(0);

    // Each UTF-16 unit gets the advance up to the next character; a pair's second unit none.
    const QFontMetricsF metrics(font);
    std::vector<int32_t> advances;
    advances.reserve(text.size());
    double position = 0.0;
    int placed = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        position += metrics.horizontalAdvance(text.mid(i, pair ? 2 : 1)) * scaleX;
        // The running position is rounded, not each advance, so errors do not add up: three
        // advances of 10.4 become 10, 11, 10 and end at 31.
        const int next = Round(position);
        advances.push_back(next - placed);
        placed = next;
        if (pair) {
            advances.push_back(0);
            ++i;
        }
    }

    WriteClip();
    SelectFont(logFont.Finish());
    SetTextColour(FromQColor(m_pen.color()));
    // The cell starts an ascent above the baseline; mapping it gives the upright box round turned
    // text.
    const QRectF cell(p.x(), p.y() - textItem.ascent(), textItem.width(),
                      textItem.ascent() + textItem.descent());
    const QRect bounds = AddBounds(m_transform.mapRect(cell));
    const int stringBytes = int(text.size()) * 2;
    Record record(EMR_EXTTEXTOUTW);
    record.Bounds(bounds).U32(kGmCompatible).F32(1.0f).F32(1.0f);
    record.Point(DevicePoint(origin)).U32(uint32_t(text.size())).U32(kTextOutSize);
    // The spacing array starts after the string padded to four bytes: 3 characters take 6 bytes,
    // padded to 8, so it lies at 76 + 8 = 84. The Pad call below has to agree with this.
    record.U32(0).Bounds(QRect()).U32(uint32_t(kTextOutSize + (stringBytes + 3) / 4 * 4));
    for (const QChar c : text)
        record.U16(c.unicode());
    record.Pad();
    for (const int32_t advance : advances)
        record.I32(advance);
    Append(record.Finish());
}

void KZEmfPaintEngine::drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr)
{
    drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
}

void KZEmfPaintEngine::drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                                 Qt::ImageConversionFlags)
{
    // Fractional source edges are widened to whole pixels and then cut to the image; a source
    // wholly outside draws nothing.
    const QRect source = sr.toAlignedRect().intersected(image.rect());
    if (image.isNull() || r.isEmpty() || source.isEmpty())
        return;
    const QImage part = source == image.rect() ? image : image.copy(source);
    WriteClip();
    if (m_transform.type() <= QTransform::TxScale) {
        // Mirrored placements turn the bitmap over instead, as not every reader mirrors.
        WriteStretchDib(m_transform.mapRect(r),
                        DibImage(part).mirrored(m_transform.m11() < 0, m_transform.m22() < 0));
        return;
    }
    // The record only scales: a turned bitmap is turned here and clipped to its outline.
    const QTransform placement =
        QTransform::fromScale(r.width() / part.width(), r.height() / part.height()) *
        QTransform::fromTranslate(r.x(), r.y()) * m_transform;
    // Dividing by the overall scale leaves the turn and any shear, so the bitmap keeps about its
    // own pixel count and the record does the enlarging.
    const double scale = std::sqrt(std::abs(placement.determinant()));
    if (scale <= 0)
        return;
    const QTransform turn(placement.m11() / scale, placement.m12() / scale, placement.m21() / scale,
                          placement.m22() / scale, 0, 0);
    // The alpha format leaves the corners round the turned picture transparent; the outline clip
    // hides them.
    const QImage turned =
        part.convertToFormat(QImage::Format_ARGB32_Premultiplied).transformed(turn);
    const QPolygonF outline = m_transform.map(QPolygonF(r));
    QPainterPath outlinePath;
    outlinePath.addPolygon(outline);
    // The outline clip lasts only until the restore, so m_writtenClip stays true. Nothing that a
    // member mirrors may be written in between, as the restore would undo it unnoticed.
    Append(Record(EMR_SAVEDC).Finish());
    Append(Record(EMR_BEGINPATH).Finish());
    WritePathFigures(outlinePath);
    Append(Record(EMR_ENDPATH).Finish());
    // Intersects with the clip in force, so the painter's own clip still applies.
    Append(Record(EMR_SELECTCLIPPATH).U32(kRgnAnd).Finish());
    // The turned bitmap fills the box round the outline, not the outline itself.
    WriteStretchDib(outline.boundingRect(), DibImage(turned));
    Append(Record(EMR_RESTOREDC).I32(-1).Finish());
}

void KZEmfPaintEngine::WriteStretchDib(const QRectF &destination, const QImage &dib)
{
    const int left = Round(destination.left());
    const int top = Round(destination.top());
    // Taken from rounded edges so that neighbours meet: 0 to 10.4 and 10.4 to 20.8 become widths
    // of 10 and 11. The minimum of 1 keeps thin pictures visible.
    const int width = std::max(1, Round(destination.right()) - left);
    const int height = std::max(1, Round(destination.bottom()) - top);
    // Three bytes a pixel, rounded up to four: a width of 5 takes 15 bytes, stored as 16.
    const qsizetype rowBytes = (qsizetype(dib.width()) * 3 + 3) / 4 * 4;
    const auto bitsSize = uint32_t(rowBytes * dib.height());
    Record record(EMR_STRETCHDIBITS);
    record.Bounds(AddBounds(destination)).I32(left).I32(top);
    record.I32(0).I32(0).I32(dib.width()).I32(dib.height());
    // Offset and size of the bitmap header, then of the pixels, which follow it at 120.
    record.U32(kStretchDibSize).U32(kBitmapInfoSize);
    record.U32(kStretchDibSize + kBitmapInfoSize).U32(bitsSize);
    record.U32(kDibRgbColours).U32(kSrcCopy).I32(width).I32(height);
    // The positive height says that rows run from the bottom up, as the loop below writes them.
    record.U32(kBitmapInfoSize).I32(dib.width()).I32(dib.height()).U16(1).U16(24);
    record.U32(0).U32(bitsSize).I32(kPixelsPerMetre).I32(kPixelsPerMetre).U32(0).U32(0);
    // Rows bottom up, each padded to four bytes.
    const QByteArray padding(rowBytes - qsizetype(dib.width()) * 3, '\0');
    for (int y = dib.height() - 1; y >= 0; --y) {
        // Wraps the scan line without copying, which holds because Bytes appends it to the record
        // at once.
        record.Bytes(QByteArray::fromRawData(reinterpret_cast<const char *>(dib.constScanLine(y)),
                                             qsizetype(dib.width()) * 3));
        record.Bytes(padding);
    }
    Append(record.Finish());
}
