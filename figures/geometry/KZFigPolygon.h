#pragma once

#include "core/KZArrowMark1.h"
#include "figures/geometry/KZHalfPen.h"
#include "model/GADPolygon.h"
#include "model/KZEditDataPolygon.h"
#include "model/KZFigure.h"

#include <QPolygon>
#include <QRect>

#include <array>
#include <cstdint>
#include <vector>

// The closed polygon drawn vertex by vertex: every click adds a vertex, a double click ends
// the drawing. The control points hold the vertices and one spare point past them; each edge
// of the first forty can carry a mark at its middle.
class KZFigPolygon : public KZFigure
{
    KZ_DECLARE_SERIAL(KZFigPolygon)

public:
    static constexpr int kTypeId = 32796;
    // The vertex count and the creation step are bytes of the figure.
    static constexpr int kMaxVertices = 255;
    // Polygons with more vertices take no part in intersections.
    static constexpr int kMaxIntersectingEdges = 19;

    KZFigPolygon();

    // The common figure record; the device points follow the vertex count read.
    void Serialize(KZArchive &ar) override;
    // The outline (a segment for two vertices, an open path while the floating vertex sits on
    // the second of three), filled with the selected brush, then the edge marks.
    void DrawFigure(KZDC &dc, int outputKind) override;
    // from is an edge index plus the position along it (0 at its start vertex): that one point.
    void AppendOutlinePoints(std::vector<QPoint> &points, double from, double to,
                             int part) override;
    // "$area", "$centroid", "$perimeter", "$anglesum", then "$s1" up to "$s9".
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    // A snapshot made here also holds the vertices, so undoing a vertex edit restores them.
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    std::unique_ptr<GADBase> CreateGeometry() const override;
    // One line per edge, numbered by the edge; none from kMaxIntersectingEdges + 1 vertices.
    void AddGeometryTo(GADRelationshipArray &shapes, int partIndex) override;
    // The vertices grown by 3 and half the pen; the marks are not included.
    KZRect GetBoundingRect(bool documentUnits) override;
    // Near an edge; the inside is no hit.
    bool HitTest(const KZPoint &p, double tolerance) override;
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    // The floating vertex of the current step follows the mouse.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // A new floating vertex; never complete, the double click ends the drawing.
    bool NextCreationStep() override;
    void Recalculate() override;
    // No end a line could attach to.
    KZPoint GetEndPoint(int end) override;
    int CountParts() const override;
    // "Polygon".
    QString GetStatusText() const override;

    // Vertex editing of the property command. The vertex within the selection tolerance of the
    // point, -1 for none or while the polygon has fewer than 4 vertices.
    int VertexForDeletion(const KZPoint &p) const;
    // The later vertices move down a place; the edge marks stay where they are.
    void DeleteVertex(int index);
    // The edge nearest to the point, -1 for none.
    int NearestEdge(const KZPoint &p) const;
    // The point becomes the vertex after the edge; the marks of the later edges move with
    // them. False, and nothing changed, at kMaxVertices.
    bool AddVertex(int edge, const KZPoint &p);

    // The 1 x 1 rectangles at the points (truncated), joined and grown by grow on every side.
    static KZRect GrownPointBounds(const std::vector<KZPoint> &points, int grow);
    // The margin of the polygon kinds' bounds: 3 units and half the pen.
    static constexpr int kBoundsMargin = 3;

    int GetVertexCount() const { return GetPointCount(); }
    const GADPolygon &GetPolygon() const { return m_polygon; }
    KZEditDataPolygon &GetPolygonData() { return *m_polygonData; }
    const KZEditDataPolygon &GetPolygonData() const { return *m_polygonData; }

protected:
    // For kinds with their own record in place of the polygon's.
    explicit KZFigPolygon(std::unique_ptr<KZEditData> editData);

    // n vertices in use with the spare behind them, the creation step one below.
    void ResizeVertices(int count);
    // The marks of the entries on the closed chain of points: edge i from point i to i + 1,
    // the last back to point 0; at most marks.size() edges.
    void DrawEdgeMarks(KZDC &dc, const std::vector<KZPoint> &points,
                       const KZEditDataSideMark *marks, int markCount);
    // One line per edge of the attraction polygon; nothing from 20 edges on.
    void AddEdgeLines(GADRelationshipArray &shapes, int partIndex);
    // The 1 x 1 rectangles at the points, grown by 3 and half the pen.
    KZRect BoundsOf(const std::vector<KZPoint> &points);
    // The scaled points' device positions, truncated.
    static QPolygon DevicePoints(const std::vector<KZPoint> &scaledPoints);

    GADPolygon m_polygon;

private:
    // What the bounds and the drawing derive from the vertices, kept while the control points
    // keep their stamp (which a new scale changes too) and the vertex count is the same: a
    // region of hundreds of boundary points is asked for its bounds twice at every repaint.
    struct Kept
    {
        uint64_t stamp = 0; // never a stamp handed out
        int count = -1;
    };
    struct KeptBox : Kept
    {
        QRect united; // the truncated points' 1 x 1 rectangles joined
    };
    struct KeptOutline : Kept
    {
        std::vector<KZPoint> scaled;
        QPolygon device;
    };

    static bool Holds(const Kept &kept, uint64_t stamp, int count)
    {
        return kept.stamp == stamp && kept.count == count;
    }
    // The display positions of the vertices and their device points.
    const KeptOutline &Outline();
    // The truncated points' 1 x 1 rectangles joined (null for no points), and that grown.
    static QRect PointBox(const std::vector<KZPoint> &points);
    static KZRect Grown(const QRect &united, int grow);
    // Of the polygon kinds' bounds, with this figure's pen.
    int BoundsMargin() const;

    KZEditDataPolygon *m_polygonData; // the figure's record, typed; null for other records
    KZHalfPen m_halfPen;
    KZArrowMark1 m_marks;
    std::array<KeptBox, 2> m_boxes; // in view and in document units
    KeptOutline m_outline;
};

// The filled region of many boundary points that program code builds (the Venn diagrams):
// never hit, and nothing snaps to it or crosses it.
class KZFigRegion : public KZFigPolygon
{
    KZ_DECLARE_SERIAL(KZFigRegion)

public:
    static constexpr int kTypeId = 32901;
    static constexpr int kBoundaryPoints = 1000;

    KZFigRegion();

    // The common attributes only.
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) override;
    void AddRelationshipsWith(KZFigure *other, GADRelationshipArray &guides,
                              int figureCount) override;
    void AddPointsFromExternalPoint(const KZPoint &source, GADAttractedPointArray &points,
                                    KZFigure *other, int figureCount) override;
    void AddPairPointsWith(KZFigure *other, GADAttractedPointArray &points, int count) override;
    std::unique_ptr<GADBase> CreateGeometry() const override;
    void AddGeometryTo(GADRelationshipArray &shapes, int partIndex) override;
    bool HitTest(const KZPoint &p, double tolerance) override;
    void Recalculate() override;

private:
    GADBase m_plain;
};
