#pragma once

#include "platform/KZDC.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <memory>
#include <vector>

namespace statgraphtest {

// What one paint produced, in device units: outlines and fills as polygons, and texts.
struct Recording
{
    std::vector<QPolygonF> shapes;
    std::vector<QString> texts;
    int rects = 0;
    bool Empty() const { return shapes.empty() && texts.empty() && rects == 0; }
};

class RecordingEngine : public QPaintEngine
{
public:
    explicit RecordingEngine(Recording &recording) : QPaintEngine(AllFeatures), m_rec(recording)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &path) override
    {
        for (const QPolygonF &polygon : path.toSubpathPolygons(m_transform))
            m_rec.shapes.push_back(polygon);
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        m_rec.shapes.push_back(m_transform.map(polygon));
    }
    void drawRects(const QRectF *, int count) override { m_rec.rects += count; }
    void drawTextItem(const QPointF &, const QTextItem &item) override
    {
        m_rec.texts.push_back(item.text());
    }
    Type type() const override { return User; }

private:
    Recording &m_rec;
    QTransform m_transform;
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

    RecordingDevice device;
    KZDC dc;
};

} // namespace statgraphtest
