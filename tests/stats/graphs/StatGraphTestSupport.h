#pragma once

#include "platform/KZDC.h"

#include <QBrush>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace statgraphtest {

// What one paint produced, in device units: outlines and fills as polygons, and texts.
struct Recording
{
    std::vector<QPolygonF> shapes;
    std::vector<QBrush> brushes; // the brush each shape was drawn with
    std::vector<QString> texts;
    std::vector<QPointF> textPositions; // each text's baseline start, in device units
    int rects = 0;
    bool Empty() const { return shapes.empty() && texts.empty() && rects == 0; }
};

class RecordingEngine : public QPaintEngine
{
public:
    explicit RecordingEngine(Recording &recording) : QPaintEngine(AllFeatures), m_rec(recording) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &path) override
    {
        for (const QPolygonF &polygon : path.toSubpathPolygons(m_transform)) {
            m_rec.shapes.push_back(polygon);
            m_rec.brushes.push_back(m_brush);
        }
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        m_rec.shapes.push_back(m_transform.map(polygon));
        m_rec.brushes.push_back(m_brush);
    }
    void drawRects(const QRectF *, int count) override { m_rec.rects += count; }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        m_rec.texts.push_back(item.text());
        m_rec.textPositions.push_back(m_transform.map(p));
    }
    Type type() const override { return User; }

private:
    Recording &m_rec;
    QTransform m_transform;
    QBrush m_brush;
};

class RecordingDevice : public QPaintDevice
{
public:
    static constexpr int kSize = 40000;

    RecordingDevice() : m_engine(std::make_unique<RecordingEngine>(recording)) {}
    ~RecordingDevice() override = default;
    QPaintEngine *paintEngine() const override { return m_engine.get(); }
    Recording recording;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return kSize;
        case PdmWidthMM:
        case PdmHeightMM:
            return kSize / 4;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    std::unique_ptr<RecordingEngine> m_engine;
};

// A device context on the recorder mapped one logical unit to one device unit with y up:
// logical (x, y) is device (x, kSize - y).
struct RecordingCanvas
{
    RecordingCanvas() : dc(&device)
    {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(0, RecordingDevice::kSize);
        dc.SetWindowExt(RecordingDevice::kSize, -RecordingDevice::kSize);
        dc.SetViewportExt(RecordingDevice::kSize, RecordingDevice::kSize);
    }
    static QPointF Logical(const QPointF &device)
    {
        return QPointF(device.x(), RecordingDevice::kSize - device.y());
    }
    Recording &Result() { return device.recording; }
    // The logical baseline start of the first text that reads so, or (-1, -1).
    QPointF TextPosition(const QString &text) const
    {
        const Recording &r = device.recording;
        for (size_t i = 0; i < r.texts.size(); ++i)
            if (r.texts[i] == text)
                return Logical(r.textPositions[i]);
        return QPointF(-1, -1);
    }
    // Every segment between consecutive logical points was drawn, as one line or within a
    // polyline of the same points.
    bool HasRun(const std::vector<QPointF> &logical, double tolerance = 1.5) const
    {
        if (FindShape(logical, tolerance) >= 0)
            return true;
        for (size_t i = 0; i + 1 < logical.size(); ++i)
            if (FindShape({logical[i], logical[i + 1]}, tolerance) < 0)
                return false;
        return logical.size() >= 2;
    }
    // The index of the shape whose points are the logical points given, in order, each within
    // the tolerance; -1 for none.
    int FindShape(const std::vector<QPointF> &logical, double tolerance = 1.5) const
    {
        const Recording &r = device.recording;
        for (size_t i = 0; i < r.shapes.size(); ++i) {
            const QPolygonF &shape = r.shapes[i];
            if (shape.size() != qsizetype(logical.size()))
                continue;
            bool same = true;
            for (size_t j = 0; j < logical.size() && same; ++j) {
                const QPointF p = Logical(shape[qsizetype(j)]);
                same = std::abs(p.x() - logical[j].x()) <= tolerance &&
                       std::abs(p.y() - logical[j].y()) <= tolerance;
            }
            if (same)
                return int(i);
        }
        return -1;
    }
    // The index of the shape drawn as the logical rectangle (edges in any order, the right
    // and lower device edges outside it, as the device context draws boxes), or -1.
    int FindBox(int left, int top, int right, int bottom) const
    {
        const int h = RecordingDevice::kSize;
        const QRectF expected(
            QPointF(std::min(left, right), std::min(h - top, h - bottom)),
            QPointF(std::max(left, right) - 1, std::max(h - top, h - bottom) - 1));
        const Recording &r = device.recording;
        for (size_t i = 0; i < r.shapes.size(); ++i) {
            const QRectF box = r.shapes[i].boundingRect();
            if (std::abs(box.left() - expected.left()) < 0.01 &&
                std::abs(box.right() - expected.right()) < 0.01 &&
                std::abs(box.top() - expected.top()) < 0.01 &&
                std::abs(box.bottom() - expected.bottom()) < 0.01 && r.shapes[i].size() >= 4)
                return int(i);
        }
        return -1;
    }
    // Every shape lies within the logical rectangle grown by the margin.
    bool AllShapesWithin(const KZRect &rect, int margin) const
    {
        const int h = RecordingDevice::kSize;
        const QRectF area(QPointF(rect.left - margin, h - rect.top - margin),
                          QPointF(rect.right + margin, h - rect.bottom + margin));
        for (const QPolygonF &shape : device.recording.shapes) {
            const QRectF box = shape.boundingRect();
            if (box.left() < area.left() || box.right() > area.right() || box.top() < area.top() ||
                box.bottom() > area.bottom())
                return false;
        }
        return true;
    }

    RecordingDevice device;
    KZDC dc;
};

} // namespace statgraphtest
