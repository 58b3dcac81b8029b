#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QPolygon>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>

class KZDCFont;
class KZRecordedDrawing;
class QImage;
class QPaintDevice;
class QPainter;
class QBrush;
class QColor;
class QPen;

// A colour as the system holds it: 0x00BBGGRR.
using KZColorRef = uint32_t;

constexpr KZColorRef KZRGB(int r, int g, int b)
{
    return static_cast<KZColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Colours become QColor only where Qt paints or picks them.
QColor ToQColor(KZColorRef colour);
KZColorRef FromQColor(const QColor &colour);

// GetPixel's answer where there is no pixel to read.
inline constexpr KZColorRef CLR_INVALID = 0xFFFFFFFF;

// Mapping modes. The numbers are the system's; stored nowhere, but callers compare them.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_HIMETRIC = 3;
inline constexpr int MM_ANISOTROPIC = 8;

// Pen styles. These numbers reach drawing files through the pen records: never renumber.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;
inline constexpr int PS_STYLE_MASK = 0x0000000F;
inline constexpr int PS_ENDCAP_ROUND = 0x00000000;
inline constexpr int PS_ENDCAP_SQUARE = 0x00000100;
inline constexpr int PS_ENDCAP_FLAT = 0x00000200;
inline constexpr int PS_ENDCAP_MASK = 0x00000F00;
inline constexpr int PS_JOIN_ROUND = 0x00000000;
inline constexpr int PS_JOIN_BEVEL = 0x00001000;
inline constexpr int PS_JOIN_MITER = 0x00002000;
inline constexpr int PS_JOIN_MASK = 0x0000F000;
inline constexpr int PS_COSMETIC = 0x00000000;
inline constexpr int PS_GEOMETRIC = 0x00010000;
inline constexpr int PS_TYPE_MASK = 0x000F0000;

// Brush styles and hatches, stored in raw brush records: never renumber.
inline constexpr int BS_SOLID = 0;
inline constexpr int BS_NULL = 1;
inline constexpr int BS_HOLLOW = BS_NULL;
inline constexpr int BS_HATCHED = 2;
inline constexpr int HS_HORIZONTAL = 0; // -----
inline constexpr int HS_VERTICAL = 1;   // |||||
inline constexpr int HS_FDIAGONAL = 2;  // \\\\\ (top left to bottom right on the device)
inline constexpr int HS_BDIAGONAL = 3;  // ///// (bottom left to top right on the device)
inline constexpr int HS_CROSS = 4;      // +++++
inline constexpr int HS_DIAGCROSS = 5;  // xxxxx

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Polygon fill modes.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// Flood fill types.
inline constexpr int FLOODFILLBORDER = 0;  // fill up to pixels of the colour
inline constexpr int FLOODFILLSURFACE = 1; // fill the pixels of the colour

// Text alignment flags; a value combines one horizontal and one vertical flag.
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;

// Binary raster operations of SetROP2.
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// Font fields of the system's logical font.
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr int ANSI_CHARSET = 0;
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int SYMBOL_CHARSET = 2;
inline constexpr int OUT_DEFAULT_PRECIS = 0;
inline constexpr int OUT_TT_ONLY_PRECIS = 7;
inline constexpr int CLIP_DEFAULT_PRECIS = 0;
inline constexpr int CLIP_LH_ANGLES = 0x10;
inline constexpr int CLIP_TT_ALWAYS = 0x20;
inline constexpr int DEFAULT_QUALITY = 0;
inline constexpr int PROOF_QUALITY = 2;
inline constexpr int DEFAULT_PITCH = 0;
inline constexpr int VARIABLE_PITCH = 2;
inline constexpr int kFaceNameSize = 32; // bytes of a face name, terminator included

// GetDeviceCaps indices.
inline constexpr int HORZSIZE = 4; // millimetres
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8; // device units
inline constexpr int VERTRES = 10;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

// number x numerator / denominator in 64 bits, rounded half away from zero; -1 when the
// denominator is 0 or the result does not fit an int, as the system's MulDiv answers.
int MulDiv(int number, int numerator, int denominator);

// A rectangle as the system gives it: in y-up mappings top is the larger y.
struct KZRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const KZRect &) const = default;
};

// Rectangles as the system treats them: empty when right <= left or bottom <= top, and an
// empty one adds nothing to a union.
bool IsRectEmpty(const KZRect &r);
KZRect UnionRect(const KZRect &a, const KZRect &b);
// The same rectangle with left <= right and top <= bottom.
KZRect NormalizedRect(const KZRect &r);
// Each edge moved out by the amount (in by a negative one).
KZRect InflatedRect(const KZRect &r, int by);

// A pen. Geometric pens (PS_GEOMETRIC) are width logical units wide with the end caps and joins
// of the style; other pens are width logical units wide too, but dashes are one device pixel
// wide patterns and a width of 0 is one device pixel. No pen is drawn thinner than one pixel.
struct KZGdiPen
{
    int style = PS_SOLID;
    int width = 0;
    KZColorRef colour = 0;
    bool operator==(const KZGdiPen &) const = default;
};

// A brush (the system's LOGBRUSH). Hatches are laid out on the device, as the system does.
struct KZGdiBrush
{
    int style = BS_SOLID;
    KZColorRef colour = 0;
    int hatch = 0;
    bool operator==(const KZGdiBrush &) const = default;
};

// A font (the system's LOGFONT). height < 0: character height; > 0: cell height (with the
// internal leading); 0: the default size. escapement: tenths of a degree by which the baseline
// turns from logical +x towards logical -y (anticlockwise on a y-down device, clockwise on a
// y-up one). Face names resolve through fontconfig (Arial to Liberation Sans and so on).
struct KZGdiFont
{
    int height = 0;
    int width = 0; // average character width; 0 keeps the face's own proportions
    int escapement = 0;
    int orientation = 0;
    int weight = FW_NORMAL;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = ANSI_CHARSET;
    uint8_t outPrecision = OUT_DEFAULT_PRECIS;
    uint8_t clipPrecision = CLIP_DEFAULT_PRECIS;
    uint8_t quality = DEFAULT_QUALITY;
    uint8_t pitchAndFamily = DEFAULT_PITCH;
    QString faceName;
    bool operator==(const KZGdiFont &) const = default;
};

// The measures of the selected font, in logical units, as the system's TEXTMETRIC gives them.
struct KZTextMetrics
{
    int height = 0; // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0; // weighted over a-z and the blank, as TrueType fonts state it
    int maxCharWidth = 0;
};

KZGdiPen StockPen(int id);     // WHITE_PEN, BLACK_PEN, NULL_PEN
KZGdiBrush StockBrush(int id); // WHITE_BRUSH ... NULL_BRUSH

// A device context over QPainter: logical coordinates mapped by the mapping mode, the selected
// pen, brush and font, background and text colours, clip, raster operation and text alignment.
// Device units are the painter's own units. Everything is antialiased except raster-op drawing
// and drawing asked to be pixel-exact.
class KZDC
{
public:
    explicit KZDC(QPaintDevice *device); // paints through a painter of its own
    explicit KZDC(QPainter *painter);    // paints through the caller's active painter
    virtual ~KZDC();
    KZDC(const KZDC &) = delete;
    KZDC &operator=(const KZDC &) = delete;

    bool IsPrinting() const;
    int GetDeviceCaps(int index) const;

    // Mapping. MM_TEXT: one unit a device unit, y down. MM_HIMETRIC: 0.01 mm of the device,
    // y up. MM_ANISOTROPIC: window extents map to viewport extents. Origins apply in all modes.
    int SetMapMode(int mode);
    int GetMapMode() const { return m_mapMode; }
    QPoint SetWindowOrg(int x, int y);
    QPoint GetWindowOrg() const { return m_windowOrg; }
    QPoint SetViewportOrg(int x, int y);
    QPoint GetViewportOrg() const { return m_viewportOrg; }
    QSize SetWindowExt(int cx, int cy); // MM_ANISOTROPIC only, as the system does
    QSize GetWindowExt() const;
    QSize SetViewportExt(int cx, int cy);
    QSize GetViewportExt() const;

    QPoint LPtoDP(QPoint logical) const;
    QPoint DPtoLP(QPoint device) const;
    // Sizes convert by the extents' magnitudes, so they keep their signs in y-up mappings.
    QSize LPtoDP(QSize logical) const;
    QSize DPtoLP(QSize device) const;
    // Between hundredths of a millimetre and device units, by the device's logical inch.
    QSize HIMETRICtoDP(QSize himetric) const;
    QSize DPtoHIMETRIC(QSize device) const;

    // Selected objects; each select returns the one it replaces.
    KZGdiPen SelectObject(const KZGdiPen &pen);
    KZGdiBrush SelectObject(const KZGdiBrush &brush);
    KZGdiFont SelectObject(const KZGdiFont &font);
    const KZGdiPen &GetCurrentPen() const { return m_pen; }
    const KZGdiBrush &GetCurrentBrush() const { return m_brush; }
    const KZGdiFont &GetCurrentFont() const { return m_font; }

    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    KZColorRef SetBkColor(KZColorRef colour);
    KZColorRef GetBkColor() const { return m_bkColour; }
    KZColorRef SetTextColor(KZColorRef colour);
    KZColorRef GetTextColor() const { return m_textColour; }
    unsigned SetTextAlign(unsigned flags);
    unsigned GetTextAlign() const { return m_textAlign; }
    int SetROP2(int rop);
    int GetROP2() const { return m_rop2; }
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const { return m_polyFillMode; }
    // Off for drawing that must hit whole pixels (tests, traced regions).
    void SetAntialiasing(bool on) { m_antialiasing = on; }
    bool GetAntialiasing() const { return m_antialiasing; }
    // The selected pen's width in device pixels.
    double DevicePenWidth() const;
    // Drawing that cannot reach an image's pixels through its clip is skipped; tests turn
    // that off to compare with drawing everything.
    static void SetSkippingOutsideView(bool on) { SkipsOutsideView() = on; }
    // Batched primitives go to an image in few painter calls; tests turn that off to draw
    // each primitive with a call of its own, as printers and metafiles always get them.
    static void SetBatching(bool on) { Batches() = on; }

    // Clip. Regions are in device units, as the system's are; rectangles in logical units.
    void SelectClipRgn(const QRegion &deviceRegion);
    void RemoveClipRgn();
    void IntersectClipRect(int left, int top, int right, int bottom);
    KZRect GetClipBox() const; // logical; the whole device when nothing clips

    // Current position and lines.
    QPoint MoveTo(int x, int y); // returns the previous position
    QPoint GetCurrentPosition() const { return m_currentPosition; }
    void LineTo(int x, int y);
    void Polyline(const QPoint *points, int count);
    void Polyline(const QPolygon &points) { Polyline(points.constData(), int(points.size())); }
    void PolyBezier(const QPoint *points, int count); // start point, then three per segment
    // Each line as MoveTo and LineTo would draw it, in one painter call where the device
    // allows; the current position ends at the last line's end.
    void DrawLines(const QLine *lines, int count);
    void DrawLines(const QList<QLine> &lines) { DrawLines(lines.constData(), int(lines.size())); }

    // Shapes: outline with the pen, interior with the brush. Bounding boxes exclude their
    // right and bottom device edge; inside-frame pens draw within them. Arcs run anticlockwise
    // on the device from the start radial to the end radial.
    void Polygon(const QPoint *points, int count);
    void Polygon(const QPolygon &points) { Polygon(points.constData(), int(points.size())); }
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    void Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    void Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
               int yEnd);
    void FillRect(const KZRect &rect, const KZGdiBrush &brush); // no outline
    void FillSolidRect(const KZRect &rect, KZColorRef colour);
    KZColorRef SetPixel(int x, int y, KZColorRef colour); // returns the colour set
    KZColorRef GetPixel(int x, int y) const; // CLR_INVALID unless the device is an image
    // Fills the pixels reached from the point with the brush (image devices only); false when
    // the point's pixel does not qualify or there is nothing to fill with.
    bool ExtFloodFill(int x, int y, KZColorRef colour, int fillType);
    // The image stretched onto the logical rectangle; a destination that runs against the
    // image's own direction on the device mirrors it, as the system's StretchBlt does.
    void StretchBlt(int x, int y, int width, int height, const QImage &image);

    // Whether a line (or, with filled, a shape) drawn now would leave no mark: no pen and no
    // fill, or a painter that has ended. A path being recorded takes everything.
    bool PaintsNothing(bool filled) const;

    // Paths: between BeginPath and EndPath, lines, curves and shapes are recorded instead of
    // drawn; GetPath gives the recorded points in logical units.
    void BeginPath();
    void EndPath();
    void FlattenPath(); // curves become straight segments
    QPolygon GetPath() const;

    // Text in the selected font and the text colour, placed by the text alignment, glyphs
    // upright on the device and turned by the font's escapement. An opaque background fills
    // the text's cell box with the background colour.
    void TextOut(int x, int y, const QString &text);
    QSize GetTextExtent(const QString &text) const; // logical; cy is the font's height
    KZTextMetrics GetTextMetrics() const;

protected:
    KZDC();
    // The painter the context draws through; owned when own is set.
    void AttachPainter(QPainter *painter, bool own);
    void CopyMappingFrom(const KZDC &other);
    // Everything, for a context that draws through the other's painter.
    void CopyStateFrom(const KZDC &other);
    QPointF LogicalToDevice(QPointF logical) const;
    QPointF DeviceToLogical(QPointF device) const;

private:
    friend class KZMemDC; // copies itself onto its target's painter
    friend class KZRecordedDrawing; // keeps the calls of a drawing and makes them again

    double ScaleX() const;
    double ScaleY() const;
    bool RasterOpActive() const;
    // Sets the painter up for one drawing call: every call does, so painters may be shared.
    // Without smooth nothing is antialiased (single pixels, flood fills).
    void ApplyState(bool stroke, bool rasterOp, bool smooth = true) const;
    void ApplyClip() const;
    void SetRenderHint(QPainter::RenderHint hint, bool on) const;
    void SetTransform(const QTransform &transform) const;
    QPen DevicePen() const;
    QBrush DeviceBrush(const KZGdiBrush &brush) const;
    bool PenDraws() const;
    bool BrushFills() const;
    void FillDevicePath(const QPainterPath &path, const KZGdiBrush &brush, bool rasterOp) const;
    void StrokeDevicePath(const QPainterPath &path) const;
    // The pen set up for one stroke, then draw() run once, or twice for an opaque dashed pen
    // whose gaps are drawn first in the background colour.
    template <class Draw> void StrokeDevice(Draw draw) const;
    QPolygonF DevicePolygon(const QPoint *points, int count) const;
    // Neither recording a path nor painting on an ended painter.
    bool DrawsDirectly() const;
    // Whether a drawing within the device box, stroked with the pen, would leave every pixel
    // of a raster image as it is: it lies wholly outside the image or the clip. Recording
    // devices keep every call.
    bool OutsideView(const QRectF &deviceBox) const;
    static bool &SkipsOutsideView();
    static bool &Batches();
    // Filled (when closed) and stroked as DrawShape does, without a path.
    void DrawDevicePolygon(const QPolygonF &points, bool closed);
    void DrawShape(QPainterPath devicePath, bool fill);
    QRectF DeviceBox(int left, int top, int right, int bottom) const;
    void AddArc(QPainterPath &path, const QRectF &box, int xStart, int yStart, int xEnd,
                int yEnd) const;
    // The selected font as the thread's font table holds it.
    const KZDCFont &Font() const;
    // The font of the selected logical font; a font without a face name takes defaultFamily,
    // one of height 0 the cell height defaultCell.
    QFont MakeFont(const QString &defaultFamily, double defaultCell) const;
    double FontToLogicalX() const;
    bool IsSymbolFont() const;
    QString DisplayText(const QString &text) const;
    // A text as TextOut puts it down in the selected font, colours and alignment, worked out
    // before it is painted at a logical point by the mapping of the moment.
    struct PreparedText;
    PreparedText PrepareText(const QString &text) const;
    void PaintText(QPoint at, const PreparedText &text) const;

    QPainter *m_painter = nullptr;
    std::unique_ptr<QPainter> m_ownPainter;
    QTransform m_baseTransform; // the painter's own when it was attached
    QImage *m_image = nullptr;  // the device when it is an image, for GetPixel
    bool m_printing = false;
    int m_dpiX = 96;
    int m_dpiY = 96;
    QSize m_deviceSize;

    int m_mapMode = MM_TEXT;
    QPoint m_windowOrg;
    QPoint m_viewportOrg;
    QSize m_windowExt{1, 1};
    QSize m_viewportExt{1, 1};

    KZGdiPen m_pen = {PS_SOLID, 0, 0};
    KZGdiBrush m_brush = {BS_SOLID, 0xFFFFFF, 0};
    KZGdiFont m_font;
    mutable std::shared_ptr<const KZDCFont> m_fontCache; // null until a text needs it
    int m_bkMode = OPAQUE;
    KZColorRef m_bkColour = 0xFFFFFF;
    KZColorRef m_textColour = 0;
    unsigned m_textAlign = TA_LEFT | TA_TOP;
    int m_rop2 = R2_COPYPEN;
    int m_polyFillMode = ALTERNATE;
    bool m_antialiasing = true;

    bool m_clipped = false;
    QRegion m_clip; // device units

    QPoint m_currentPosition;
    bool m_pathOpen = false;
    QPainterPath m_path; // device units

    KZRecordedDrawing *m_recording = nullptr; // takes the drawing calls while they are kept
};
