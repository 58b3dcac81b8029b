/*
 * Keeps the calls a drawing makes on a device context and makes them again when the same drawing
 * is wanted under the same conditions. A Recording attaches a record to the context for its
 * lifetime, LineTo, Shape and Text append to it, and its destructor either completes the record or
 * throws it away. Replays first compares the context with the state noted at the start, then
 * repeats the calls, each under its own paint state, and leaves the context as the drawing left
 * it. When it returns false, the caller has to draw.
 */
#include "platform/KZRecordedDrawing.h"

#include "platform/KZDCFontTable.h"
#include "platform/KZKeptStrokes.h"

#include <optional>

namespace {

// One switch for the whole process, while the replay count below is kept for each thread.
bool &Enabled()
{
    static bool enabled = true;
    return enabled;
}

qint64 &ReplayCounter()
{
    thread_local qint64 count = 0;
    return count;
}

} // namespace

KZRecordedDrawing::KZRecordedDrawing() = default;
KZRecordedDrawing::~KZRecordedDrawing() = default;
KZRecordedDrawing::KZRecordedDrawing(KZRecordedDrawing &&) noexcept = default;
KZRecordedDrawing &KZRecordedDrawing::operator=(KZRecordedDrawing &&) noexcept = default;

void KZRecordedDrawing::SetEnabled(bool on)
{
    // Existing records are not cleared. They are passed over while this is off and can be replayed
    // once it is on again.
    Enabled() = on;
}

qint64 KZRecordedDrawing::ReplayCount()
{
    return ReplayCounter();
}

void KZRecordedDrawing::Clear()
{
    // Only what m_valid guards is left behind, such as the start state; Replays does not look at
    // it until a new recording has completed.
    m_valid = false;
    m_calls.clear();
    m_points.clear();
    m_texts.clear();
    m_endFont = KZGdiFont();
    m_endFontCache.reset();
}

// --- What a drawing reads --------------------------------------------------------------------

KZRecordedDrawing::PaintState KZRecordedDrawing::PaintState::Of(const KZDC &dc)
{
    PaintState state;
    state.pen = dc.m_pen;
    state.brush = dc.m_brush;
    state.bkMode = dc.m_bkMode;
    state.bkColour = dc.m_bkColour;
    state.textColour = dc.m_textColour;
    state.rop2 = dc.m_rop2;
    state.polyFillMode = dc.m_polyFillMode;
    state.antialiasing = dc.m_antialiasing;
    state.keptStrokes = KZKeptStrokes::InScope();
    state.position = dc.m_currentPosition;
    return state;
}

// Everything in the state is put back except keptStrokes, which depends on an object living on the
// thread and is dealt with in Replays.
void KZRecordedDrawing::PaintState::ApplyTo(KZDC &dc) const
{
    dc.m_pen = pen;
    dc.m_brush = brush;
    dc.m_bkMode = bkMode;
    dc.m_bkColour = bkColour;
    dc.m_textColour = textColour;
    dc.m_rop2 = rop2;
    dc.m_polyFillMode = polyFillMode;
    dc.m_antialiasing = antialiasing;
    dc.m_currentPosition = position;
}

KZRecordedDrawing::Start KZRecordedDrawing::Start::Of(const KZDC &dc, QPoint at)
{
    Start start;
    start.at = at;
    start.state = PaintState::Of(dc);
    // A drawing that reads the position it starts from is not kept.
    start.state.position = QPoint();
    start.font = dc.m_font;
    start.textAlign = dc.m_textAlign;
    start.mapMode = dc.m_mapMode;
    start.windowExt = dc.GetWindowExt();
    start.viewportExt = dc.GetViewportExt();
    start.dpiX = dc.m_dpiX;
    start.dpiY = dc.m_dpiY;
    // A changed generation of the font table makes Matches fail, so the drawing is made afresh.
    start.fontGeneration = KZDCFontTable::Generation();
    return start;
}

// The current position is left out of the comparison, as the record does not depend on it. The
// place must be equal, since points are replayed as they were recorded and are not moved.
bool KZRecordedDrawing::Start::Matches(const KZDC &dc, QPoint here) const
{
    const PaintState &s = state;
    return here == at && dc.m_pen == s.pen && dc.m_brush == s.brush && dc.m_bkMode == s.bkMode &&
           dc.m_bkColour == s.bkColour && dc.m_textColour == s.textColour && dc.m_rop2 == s.rop2 &&
           dc.m_polyFillMode == s.polyFillMode && dc.m_antialiasing == s.antialiasing &&
           KZKeptStrokes::InScope() == s.keptStrokes && dc.m_textAlign == textAlign &&
           dc.m_mapMode == mapMode && dc.GetWindowExt() == windowExt &&
           dc.GetViewportExt() == viewportExt && dc.m_dpiX == dpiX && dc.m_dpiY == dpiY &&
           KZDCFontTable::Generation() == fontGeneration && dc.m_font == font;
}

bool KZRecordedDrawing::Records(const KZDC &dc)
{
    return Enabled() && dc.m_image && !dc.m_printing && dc.DrawsDirectly();
}

// --- Keeping ---------------------------------------------------------------------------------

KZRecordedDrawing::Recording::Recording(KZRecordedDrawing &record, KZDC &dc, QPoint at)
    : m_record(record)
{
    // Clearing comes before the test, so a record that cannot be filled now does not keep an old
    // drawing.
    record.Clear();
    // With a recording already running on the context, the outer one goes on and this object does
    // nothing.
    if (!Records(dc) || dc.m_recording)
        return;
    record.m_start = Start::Of(dc, at);
    record.m_refused = false;
    record.m_positionSet = false;
    // The context now holds a plain pointer to the record, which must be neither moved nor
    // destroyed until this Recording ends.
    dc.m_recording = &record;
    m_dc = &dc;
}

KZRecordedDrawing::Recording::~Recording()
{
    if (!m_dc)
        return;
    KZDC &dc = *m_dc;
    dc.m_recording = nullptr;
    KZRecordedDrawing &record = m_record;
    if (record.m_refused) {
        record.Clear();
        return;
    }
    // The end state is read here because the drawing may have changed pens, font or position, and
    // code after a replay must find the same changes.
    record.m_end = PaintState::Of(dc);
    record.m_endFont = dc.m_font;
    record.m_endFontCache = dc.m_fontCache;
    record.m_endTextAlign = dc.m_textAlign;
    record.m_valid = true;
}

void KZRecordedDrawing::Add(const KZDC &dc, int kind, const QPoint *points, int count)
{
    Call call;
    call.kind = kind;
    call.state = PaintState::Of(dc);
    // All calls share one vector of points and refer to it by index, since pointers would break
    // when it grows. After a line of one point, a polygon of four gets first 1 and count 4, and
    // the next call starts at 5.
    call.first = int(m_points.size());
    call.count = count;
    m_points.insert(m_points.end(), points, points + count);
    m_calls.push_back(call);
}

void KZRecordedDrawing::LineTo(const KZDC &dc, QPoint to)
{
    // Until the drawing has set a position, a line would start wherever the caller happened to be,
    // so the whole record is refused.
    if (!m_positionSet) {
        Refuse();
        return;
    }
    Add(dc, kLineTo, &to, 1);
}

void KZRecordedDrawing::Shape(const KZDC &dc, int kind, const QPoint *points, int count)
{
    // Rectangles and ellipses are replayed from p[0] and p[1], so they must be passed as two
    // corner points.
    Add(dc, kind, points, count);
}

void KZRecordedDrawing::Text(const KZDC &dc, QPoint at, KZDC::PreparedText &&text)
{
    // The table may forget its fonts and their glyphs before the text is drawn again.
    text.heldFont = dc.m_fontCache;
    if (text.glyphs)
        text.heldGlyphs = *text.glyphs;
    // The borrowed pointers are cleared once the text holds its own share of the font and copy of
    // the glyphs, so a replay cannot follow them into the table.
    text.font = nullptr;
    text.glyphs = nullptr;
    Add(dc, kText, &at, 1);
    // Add has just appended the call, so back() is this one; the index is taken before the text is
    // pushed.
    m_calls.back().text = int(m_texts.size());
    m_texts.push_back(std::move(text));
}

// --- Drawing again ---------------------------------------------------------------------------

bool KZRecordedDrawing::Replays(KZDC &dc, QPoint at) const
{
    // A drawing being kept takes the calls of this one as they are made.
    if (!m_valid || dc.m_recording || !Records(dc) || !m_start.Matches(dc, at))
        return false;
    // The context is changed only from here on, so a false return leaves it untouched.
    const QPoint position = dc.m_currentPosition;
    for (const Call &call : m_calls) {
        call.state.ApplyTo(dc);
        // The drawing kept strokes around the call: so does its replay.
        std::optional<KZKeptStrokes> keptStrokes;
        // The scope lasts for this one call and ends with the loop's pass.
        if (call.state.keptStrokes && !KZKeptStrokes::InScope())
            keptStrokes.emplace();
        const QPoint *p = m_points.data() + call.first;
        switch (call.kind) {
        case kLineTo:
            dc.LineTo(p->x(), p->y());
            break;
        case kPolyline:
            dc.Polyline(p, call.count);
            break;
        case kPolygon:
            dc.Polygon(p, call.count);
            break;
        case kRectangle:
            dc.Rectangle(p[0].x(), p[0].y(), p[1].x(), p[1].y());
            break;
        case kEllipse:
            dc.Ellipse(p[0].x(), p[0].y(), p[1].x(), p[1].y());
            break;
        case kText:
            dc.PaintText(*p, m_texts[size_t(call.text)]);
            break;
        default:
            break;
        }
    }
    m_end.ApplyTo(dc);
    // The end state carries the position from the time of recording. If the drawing never set one,
    // the caller's own is put back: a caller at (5,5) stays there even if the recording began at
    // (0,0).
    if (!m_positionSet)
        dc.m_currentPosition = position;
    dc.m_font = m_endFont;
    dc.m_fontCache = m_endFontCache;
    dc.m_textAlign = m_endTextAlign;
    ++ReplayCounter();
    return true;
}
