#pragma once

#include "platform/KZDC.h"

#include <QGlyphRun>
#include <QList>
#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

struct KZDC::PreparedText
{
    // The font and its shaped glyphs (at the origin) as the font table holds them until the
    // text is painted, or none; a kept text holds its own.
    const KZDCFont *font = nullptr;
    const QList<QGlyphRun> *glyphs = nullptr;
    std::shared_ptr<const KZDCFont> heldFont;
    QList<QGlyphRun> heldGlyphs;
    QString shown;     // as displayed in the font
    double left = 0.0; // where the text starts and its baseline lies, in font units
    double baseline = 0.0;
    double width = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    int escapement = 0;
    KZColorRef colour = 0;
    bool opaque = false; // the cell box is filled with the background colour first
    KZColorRef background = 0;
};

// The calls one drawing made on a device context over an image, kept in order with the state
// each call read, so that the same drawing can be made again without working it out: each call
// goes once more through the same entry point of the context, which maps, clips and paints it
// by the context's mapping and clip of the moment, so the pixels are those the drawing would
// put down. Only text and the lines and shapes of a pen and brush are kept; a drawing that
// makes any other call, reads a current position it did not set, or changes the mapping or
// the clip is not kept. Printers, metafiles and every device but an image always draw.
class KZRecordedDrawing
{
public:
    KZRecordedDrawing();
    ~KZRecordedDrawing();
    KZRecordedDrawing(KZRecordedDrawing &&) noexcept;
    KZRecordedDrawing &operator=(KZRecordedDrawing &&) noexcept;

    // Makes the calls kept when the drawing was last made at the logical point, if the
    // context's device, mapping scale and selected objects, colours and modes are those it
    // started from then; otherwise runs draw and keeps the calls it makes. The caller answers
    // for everything else the drawing reads.
    template <class Drawing> void Draw(KZDC &dc, QPoint at, Drawing draw)
    {
        if (Replays(dc, at))
            return;
        const Recording recording(*this, dc, at);
        draw();
    }
    // Forgets the calls, for a drawing that will not come out the same.
    void Clear();
    bool Holds() const { return m_valid; }

    // Tests turn replaying off to compare with drawing at every call.
    static void SetEnabled(bool on);
    // How many drawings this thread has made again from their calls.
    static qint64 ReplayCount();

    // For the device context, while it records.
    void Refuse() { m_refused = true; }
    void PositionSet() { m_positionSet = true; }
    void LineTo(const KZDC &dc, QPoint to);
    void Shape(const KZDC &dc, int kind, const QPoint *points, int count);
    void Text(const KZDC &dc, QPoint at, KZDC::PreparedText &&text);

    // The shapes a drawing may keep, by the context's entry point.
    enum ShapeKind { kPolyline, kPolygon, kRectangle, kEllipse };

private:
    // Keeps the calls of the context while it lives, when the context can be recorded.
    class Recording
    {
    public:
        Recording(KZRecordedDrawing &record, KZDC &dc, QPoint at);
        ~Recording();
        Recording(const Recording &) = delete;
        Recording &operator=(const Recording &) = delete;

    private:
        KZRecordedDrawing &m_record;
        KZDC *m_dc = nullptr;
    };

    // What a call reads from the context besides its arguments.
    struct PaintState
    {
        KZGdiPen pen;
        KZGdiBrush brush;
        int bkMode = 0;
        KZColorRef bkColour = 0;
        KZColorRef textColour = 0;
        int rop2 = 0;
        int polyFillMode = 0;
        bool antialiasing = true;
        bool keptStrokes = false;
        QPoint position;

        bool operator==(const PaintState &) const = default;
        static PaintState Of(const KZDC &dc);
        void ApplyTo(KZDC &dc) const;
    };
    // Everything a drawing starts from that the calls it makes may depend on.
    struct Start
    {
        QPoint at;
        PaintState state;
        KZGdiFont font;
        unsigned textAlign = 0;
        int mapMode = 0;
        QSize windowExt;
        QSize viewportExt;
        int dpiX = 0;
        int dpiY = 0;
        quint64 fontGeneration = 0;

        static Start Of(const KZDC &dc, QPoint at);
        // Compared in place: no copy of the font's face name on every drawing.
        bool Matches(const KZDC &dc, QPoint at) const;
    };
    enum CallKind { kLineTo = kEllipse + 1, kText };
    struct Call
    {
        int kind = 0;
        PaintState state;
        int first = 0; // of its points (a text's place)
        int count = 0;
        int text = -1;
    };

    // Image devices drawn on directly, neither printing nor recording a path.
    static bool Records(const KZDC &dc);
    bool Replays(KZDC &dc, QPoint at) const;
    void Add(const KZDC &dc, int kind, const QPoint *points, int count);

    bool m_valid = false;
    bool m_refused = false;
    bool m_positionSet = false;
    Start m_start;
    std::vector<Call> m_calls;
    std::vector<QPoint> m_points;
    std::vector<KZDC::PreparedText> m_texts;
    // What the drawing left selected.
    PaintState m_end;
    KZGdiFont m_endFont;
    std::shared_ptr<const KZDCFont> m_endFontCache;
    unsigned m_endTextAlign = 0;
};
