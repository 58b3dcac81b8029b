#pragma once

#include "tests/stats/graphs/StatGraphTestSupport.h"

#include "axes/KZPlane2.h"
#include "stats/data/KZStatData.h"

#include <gtest/gtest.h>

#include <QColor>

#include <memory>
#include <vector>

namespace statgraphtest {

inline const KZRect kKindBox{1000, 19000, 19000, 1000};

// The colour a device brush paints with, from a stored colour reference (0x00BBGGRR).
inline QColor FromColourRef(KZColorRef c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A data set with no series, no title and the solid brush set, and the steps every kind's test
// takes: values into cells, a draw, and a plane of its own for the geometry it expects.
class KindTest : public ::testing::Test
{
protected:
    KindTest() : m_data(std::make_unique<KZStatData>())
    {
        Options().SeriesColumns.fill(-1);
        Options().Title.clear();
        Options().GraphStyle = 3;
    }
    KZOptionStat2 &Options() { return m_data->Options(); }
    KZStatData &Data() { return *m_data; }
    KZStatColumn &Column(int i) { return m_data->Column(i); }
    // Frequency 1 each, from row 0 on.
    void Values(int column, const std::vector<double> &values)
    {
        int row = 0;
        for (double v : values)
            Column(column).SetCell(row++, v, 1);
    }
    template <class Kind> void DrawKind(RecordingCanvas &canvas, const KZRect &rect = kKindBox)
    {
        Kind kind;
        kind.SetData(m_data.get());
        kind.Draw(canvas.dc, rect);
    }
    // The plane a kind lays out in the whole box for these ranges.
    void LayOut(KZPlane2 &plane, RecordingCanvas &canvas, double xMin, double xMax, double yMin,
                double yMax, const KZRect &rect = kKindBox)
    {
        plane.Layout(rect.left, rect.top, rect.right, rect.bottom, xMin, xMax, yMin, yMax,
                     Options().AxesOptions, &canvas.dc);
    }
    static std::vector<QPointF> Through(const KZPlane2 &plane, const std::vector<QPointF> &world)
    {
        std::vector<QPointF> points;
        for (const QPointF &w : world)
            points.push_back(plane.WorldToPixel(w.x(), w.y()));
        return points;
    }
    // Centres of the filled marks of about the mark size (snapped to whole pixels) that were
    // painted in the colour.
    static std::vector<QPointF> MarkCentres(RecordingCanvas &canvas, const QColor &colour)
    {
        std::vector<QPointF> centres;
        const Recording &r = canvas.Result();
        for (size_t i = 0; i < r.shapes.size(); ++i) {
            const QRectF box = r.shapes[i].boundingRect();
            if (r.brushes[i].style() == Qt::NoBrush || r.brushes[i].color() != colour ||
                box.width() > 400 || box.height() > 400 || box.width() < 5)
                continue;
            centres.push_back(RecordingCanvas::Logical(box.center()));
        }
        return centres;
    }

    std::unique_ptr<KZStatData> m_data;
};

} // namespace statgraphtest
