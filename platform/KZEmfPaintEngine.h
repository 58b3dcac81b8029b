#pragma once

#include <QByteArray>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QRegion>
#include <QTransform>

#include <cstdint>
#include <vector>

// Enhanced-metafile record types and constants this writer uses; their values are the file
// format's.
namespace KZEmf {
enum RecordType : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_EOF = 14,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_MOVETOEX = 27,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_SELECTCLIPPATH = 67,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_EXTCREATEPEN = 95,
};

inline constexpr uint32_t kSignature = 0x464D4520; // " EMF"
inline constexpr uint32_t kVersion = 0x00010000;
inline constexpr uint32_t kStockObject = 0x80000000; // ored with a stock object's number
inline constexpr int kDeviceDpi = 2540;              // one device unit is 0.01 mm
} // namespace KZEmf

// The paint engine of KZEmfPaintDevice: everything painted becomes metafile records in device
// units of the reference device (0.01 mm), with the painter's transform already applied, so the
// metafile keeps its default mapping. Pens, brushes and fonts are created when they change and
// the replaced one deleted, so at most a few handles are alive at once.
class KZEmfPaintEngine : public QPaintEngine
{
public:
    KZEmfPaintEngine(int frameWidth, int frameHeight);

    bool begin(QPaintDevice *device) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;

    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override;
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override;
    void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr) override;
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                   Qt::ImageConversionFlags flags) override;
    Type type() const override;

    // The finished file; empty until end().
    const QByteArray &Data() const { return m_data; }

private:
    // The pen, brush or font selected, and the one object of that kind kept alive (with the
    // record body that made it), so that switching to a stock object and back costs no new one.
    struct Selection
    {
        uint32_t selected = 0;
        uint32_t created = 0;
        QByteArray body;
    };

    // The clip as it stands in device units: a region where that is exact, a path otherwise.
    struct Clip
    {
        bool on = false;
        bool isPath = false;
        QRegion region;
        QPainterPath path;
        bool operator==(const Clip &other) const;
        QRectF Bounds() const;
    };

    void Reset();
    void Append(const QByteArray &record);
    uint32_t AllocateHandle();
    void Select(Selection &slot, uint32_t createType, const QByteArray &body);
    void SelectStock(Selection &slot, uint32_t stockObject);
    void SelectPen();
    void SelectBrush();
    void SelectFont(const QByteArray &body);
    void SetPolyFillMode(Qt::FillRule rule);
    void SetTextColour(uint32_t colour);
    void UpdateClip(const QPainterPath &devicePath, Qt::ClipOperation operation);
    void UpdateClip(const QRegion &deviceRegion, Qt::ClipOperation operation);
    void WriteClip();
    void WritePathFigures(const QPainterPath &devicePath);
    void WriteStretchDib(const QRectF &destination, const QImage &dib);
    // Grows the picture's bounds by a drawn area (device units), within the clip; returns the
    // area as the records state it.
    QRect AddBounds(const QRectF &area);
    bool PenDraws() const;
    bool BrushFills() const;
    double DevicePenWidth() const;

    int m_frameWidth;
    int m_frameHeight;
    QByteArray m_body; // the records after the header
    uint32_t m_records = 0;
    std::vector<bool> m_handles; // index 0 is reserved by the format
    QByteArray m_data;

    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    Clip m_clip;
    bool m_clipEnabled = false;
    Clip m_writtenClip;

    Selection m_selectedPen;
    Selection m_selectedBrush;
    Selection m_selectedFont;
    int m_polyFillMode = 0;
    uint32_t m_textColour = 0;

    QRectF m_bounds;
};
