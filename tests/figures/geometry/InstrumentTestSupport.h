/*
 * Draws a figure through Qt into a paint engine that keeps the geometry as numbers, so tests can
 * check coordinates instead of pixels. RecordDrawing opens a KZDC on a PaintRecordDevice; the
 * device's engine follows transform, pen and brush through updateState and turns lines, paths,
 * polygons and texts into entries of the device's PaintRecord. The engine stores points measured
 * from the canvas's lower left corner, and RecordDrawing shifts them back to the figure's own
 * coordinates. The fixture at the end registers the preferences of lines, arcs and instruments
 * before each test.
 */
#pragma once

#include "tests/figures/geometry/GeometryTestSupport.h"

#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextItem>

#include <cmath>
#include <memory>
#include <vector>

namespace kztest {

// What one paint produced, in logical units of a recording canvas (y up): the lines, paths
// and polygons with whether they were outlined and filled, and the texts with the point each
// is anchored at.
struct PaintRecord
{
    struct Shape
    {
        QPolygonF points;
        bool stroked = false;
        bool filled = false;
    };
    struct Text
    {
        QString text;
        QPointF anchor;   // where TextOut placed it
        double shift = 0; // along the baseline from the anchor to the text's start
        double angle = 0; // of the baseline, degrees anticlockwise on the page
        double size = 0;  // the font's em
        double width = 0; // along the baseline
    };
    std::vector<QLineF> lines;
    std::vector<Shape> shapes;
    std::vector<Text> texts;

    // Outlined segments from a to b (either way round), within a unit.
    int CountSegments(const QPointF &a, const QPointF &b) const
    {
        // The limit of 1.5 lets through an end that is off by one unit in both x and y, which is
        // 1.41 away.
        const auto near = [](const QPointF &p, const QPointF &q) {
            return QLineF(p, q).length() < 1.5;
        };
        const auto matches = [&](const QPointF &p, const QPointF &q) {
            return (near(p, a) && near(q, b)) || (near(p, b) && near(q, a));
        };
        int count = 0;
        for (const QLineF &line : lines)
            count += matches(line.p1(), line.p2());
        // Plain lines count whatever the pen was, shapes only when stroked. The walk pairs each
        // point with the next one stored, so a polygon's closing edge is found only if its first
        // point is repeated at the end.
        for (const Shape &shape : shapes)
            for (qsizetype i = 0; shape.stroked && i + 1 < shape.points.size(); ++i)
                count += matches(shape.points[i], shape.points[i + 1]);
        return count;
    }
    // The outlined shapes that are two-point lines.
    std::vector<QLineF> StrokedLines() const
    {
        std::vector<QLineF> result = lines;
        for (const Shape &shape : shapes)
            if (shape.stroked && shape.points.size() == 2)
                result.emplace_back(shape.points[0], shape.points[1]);
        return result;
    }

    // Gives the first exact match or null. The pointer leads into texts, so it holds while the
    // record lives and that vector is unchanged.
    const Text *FindText(const QString &text) const
    {
        for (const Text &t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
};

class PaintRecordEngine : public QPaintEngine
{
public:
    static constexpr int kSize = 60000;

    explicit PaintRecordEngine(PaintRecord &record) : QPaintEngine(AllFeatures), m_record(record) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        // Qt reports just what changed, so each value stays in its member until the next report.
        // The drawing calls below carry neither pen nor transform and rely on these.
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & DirtyPen)
            m_stroked = state.pen().style() != Qt::NoPen;
        if (state.state() & DirtyBrush)
            m_filled = state.brush().style() != Qt::NoBrush;
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_record.lines.push_back(QLineF(Logical(m_transform.map(lines[i].p1())),
                                            Logical(m_transform.map(lines[i].p2()))));
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            // Passed on unmapped: the floating-point overload applies the transform, and mapping
            // here too would apply it twice.
            drawLines(&line, 1);
        }
    }
    void drawPath(const QPainterPath &path) override
    {
        // Curves are flattened after the transform, so the number of points depends on the device
        // scale. A path with several subpaths becomes several shapes.
        for (const QPolygonF &polygon : path.toSubpathPolygons(m_transform))
            AddShape(polygon, m_filled);
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << m_transform.map(points[i]);
        // A polyline is never recorded as filled, even when a brush is set.
        AddShape(polygon, mode != PolylineMode && m_filled);
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        std::vector<QPointF> converted(points, points + count);
        drawPolygon(converted.data(), count, mode);
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // The anchor is the painter's origin and not p, which works when the caller has moved the
        // origin to the anchor before drawing. The mapped unit step along x gives both direction
        // and scale.
        const QPointF origin = m_transform.map(QPointF(0, 0));
        const QPointF along = m_transform.map(QPointF(1, 0)) - origin;
        PaintRecord::Text text;
        text.text = item.text();
        text.anchor = Logical(origin);
        text.shift = p.x() * std::hypot(along.x(), along.y());
        // Device y grows downwards, so it is negated: text running straight up has a step of (0,
        // -1) and gets 90 degrees.
        text.angle = std::atan2(-along.y(), along.x()) * 180.0 / M_PI;
        text.size = item.font().pixelSize() * std::hypot(along.x(), along.y());
        text.width = item.width() * std::hypot(along.x(), along.y());
        m_record.texts.push_back(text);
    }
    Type type() const override { return User; }

    // Turns y over: device row 0 becomes 60000 and row 60000 becomes 0. The transform must already
    // have been applied.
    static QPointF Logical(const QPointF &device) { return {device.x(), kSize - device.y()}; }

private:
    void AddShape(const QPolygonF &device, bool filled)
    {
        PaintRecord::Shape shape;
        for (const QPointF &p : device)
            shape.points << Logical(p);
        shape.stroked = m_stroked;
        shape.filled = filled;
        m_record.shapes.push_back(shape);
    }

    // Not owned; the record has to outlive the engine.
    PaintRecord &m_record;
    QTransform m_transform;
    // These two start as a new QPainter does, with a solid pen and no brush.
    bool m_stroked = true;
    bool m_filled = false;
};

class PaintRecordDevice : public QPaintDevice
{
public:
    PaintRecordDevice() : m_engine(std::make_unique<PaintRecordEngine>(record)) {}
    QPaintEngine *paintEngine() const override { return m_engine.get(); }
    // Declared before m_engine so that it is built first and destroyed last, since the engine
    // holds a reference to it.
    PaintRecord record;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return PaintRecordEngine::kSize;
        case PdmWidthMM:
        case PdmHeightMM:
            return PaintRecordEngine::kSize / 4;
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
    std::unique_ptr<PaintRecordEngine> m_engine;
};

// Draws the figure in the mode on a canvas of one device unit per logical unit, y up, with
// the origin at the device's centre so that negative positions are recorded too.
inline PaintRecord RecordDrawing(KZFigure &figure, int mode)
{
    PaintRecordDevice device;
    {
        // This inner scope ends the DC before the record is copied and before the device it paints
        // on is destroyed.
        KZDC dc(&device);
        dc.SetMapMode(MM_ANISOTROPIC);
        const int half = PaintRecordEngine::kSize / 2;
        // Logical (-30000, 30000) goes to the device's top left, and the negative height turns y
        // over. Logical (-100, 200) falls on device (29900, 29800), is stored as (29900, 30200),
        // and returns to (-100, 200) once half the size is taken off below.
        dc.SetWindowOrg(-half, half);
        dc.SetWindowExt(PaintRecordEngine::kSize, -PaintRecordEngine::kSize);
        dc.SetViewportExt(PaintRecordEngine::kSize, PaintRecordEngine::kSize);
        // The mode is set on the figure itself and is not put back here.
        figure.SetDrawMode(mode);
        figure.Draw(dc, false, kzOutputScreen);
    }
    PaintRecord record = device.record;
    const double half = PaintRecordEngine::kSize / 2.0;
    for (QLineF &line : record.lines)
        line.translate(-half, -half);
    for (PaintRecord::Shape &shape : record.shapes)
        shape.points.translate(-half, -half);
    // Shift, size and width are lengths and angle is a direction, so moving the anchor is enough.
    for (PaintRecord::Text &text : record.texts)
        text.anchor -= QPointF(half, half);
    return record;
}

// The geometric figures' test set-up with the rows of the arcs and the instruments too.
class InstrumentTest : public GeometryTest
{
protected:
    void SetUp() override
    {
        GeometryTest::SetUp();
        // The order is reset, register each group of rows, close, and load once the full set is
        // known.
        KZPreferenceStore &store = ResetMainStore();
        RegisterLinePreferences(store);
        RegisterRulerPreferences(store);
        RegisterCirclePreferences(store);
        RegisterPointToEllipsePreferences(store);
        RegisterArcPreferences(store);
        RegisterProtractorPreferences(store);
        store.CloseRegistration();
        store.LoadPreferences();
    }

    static QString Value(const KZFigure &figure, const char *name)
    {
        return figure.GetVariableValue(QString::fromLatin1(name), KZParameter());
    }
};

} // namespace kztest
