#pragma once

#include "model/GADLine.h"
#include "platform/KZDC.h"

#include <QPoint>

#include <array>
#include <span>
#include <vector>

// Handle length, as a fraction of the radius, of the four-segment cubic approximation of a
// circle; its complement places the handles of a rounded corner.
inline constexpr double kGADCircleHandleFactor = 0.5522847498;
inline constexpr double kGADCornerHandleFraction = 0.4477152502;

// A path of cubic Bezier segments through up to 66 anchors: the shape of Bezier and smoothed
// curves, the corners of rounded rectangles and the drawing path of every curved figure.
// Anchor k is points[3k], its out-handle points[3k + 1], the next anchor's in-handle
// points[3k + 2]. Distances, nearest points and line crossings come from the roots of the
// segments' cubics rather than from sampling.
class GADBezierCurve : public GADBase
{
public:
    static constexpr int kMaxAnchors = 66;
    static constexpr int kPointSlots = 200;
    static constexpr int kMaxDevicePoints = 3000;

    GADBezierCurve();
    // Both copy as CopyFrom: the flattened device points are not copied.
    GADBezierCurve(const GADBezierCurve &other);
    GADBezierCurve &operator=(const GADBezierCurve &other);

    // Building: anchors, then smoothing; or one explicit segment.
    void Reset();
    // Ignored once the path is valid or holds kMaxAnchors anchors.
    void AddAnchor(const KZPoint &p);
    // Handles from the neighbours of each anchor, scaled by factor; mode 1 closes the path
    // through a copy of anchor 0, any other mode leaves it open. The path becomes valid.
    void SmoothThroughAnchors(int mode, double factor);
    // The single segment p0, c1, c2, p3 (note the argument order).
    void SetSegment(const KZPoint &p0, const KZPoint &p3, const KZPoint &c1, const KZPoint &c2);
    // lastIndex, anchor count, valid flag, directions and points; the device points are
    // flattened again on the next draw.
    void CopyFrom(const GADBezierCurve &other);

    // Anchor i, or (0, 0) past the last.
    KZPoint GetAnchor(int i) const;
    // lastIndex while valid, else 0.
    int GetEndIndex() const;
    int SegmentCount() const { return lastIndex / 3; }

    // The point at the global parameter t in [0, 1].
    KZPoint PointAt(const KZParameter &param) const override;
    KZPoint PointAt(double t) const;
    // Sum over the segments of a 300-step polyline; 0 unless valid with a segment.
    double GetLength() const;
    // The first sample of a 30-step walk whose running length reaches f * length; sets
    // travelDirection to the last step. (0, 0) when never reached or not valid.
    KZPoint PointAtDistanceFraction(double f);
    // Bounds of the anchors and handles (which contain the curve), right and bottom one
    // past the greatest truncated coordinate.
    KZRect GetBoundingRect() const;

    // Flattens every segment from u0 to u1 (backwards when u1 < u0) into points scaled and
    // clamped to the device range, appending while fewer than maximum - 1 are held, then one
    // closing point.
    void ToDevicePoints(double scale, double u0, double u1, std::vector<QPoint> &points,
                        int maximum) const;
    // Flatten once per build (the cache ignores later scales), then one polyline, one filled
    // polygon, or two polylines offset by halfWidth * scale either side.
    void DrawPolyline(KZDC &dc, double scale);
    void DrawPolygon(KZDC &dc, double scale);
    void DrawDoubleLine(KZDC &dc, int halfWidth, double scale);
    // Points at steps of 0.01 (finer for longer paths) from t0 to t1, then t1 itself, while
    // points holds fewer than maximum.
    void AppendOutlinePoints(std::vector<QPoint> &points, double t0, double t1, int maximum) const;

    // kGADInvalidPathDistance while not valid; else the least of the anchor distances, the
    // distances to the points straight above, below or beside p, and their chord estimate.
    double DistanceExtended(const KZPoint &p) const override;
    bool IsNear(const KZPoint &p, double tolerance) const override;
    // From the same candidates, refined on the winning segment; param gets the global t and
    // part 0. (0, 0) when not valid; no-point when nothing comes within 1000000.
    KZPoint NearestPoint(const KZPoint &p, KZParameter &param, bool search) const override;
    bool IsOn(const KZPoint &p) const override;
    bool IsNull() const override { return false; }
    std::unique_ptr<GADBase> Clone() const override;

    // Crossings with the line (its infinite extension unless onSegment), at most
    // buffer.size(); a segment that crosses nowhere still gives an end it shares with the line.
    int IntersectLine(const GADLine &line, std::span<KZPoint> buffer, bool onSegment) const;
    // Of the crossings with the line, the one nearest p; no-point when there is none.
    KZPoint LineCrossingNearestTo(const GADLine &line, const KZPoint &p, bool onSegment) const;
    // Crossings with the other path, at most buffer.size(): chords of this path (steps of
    // 0.005) that the other crosses, each crossing refined twice along this path's tangent and
    // put back onto this path. Neighbouring chords may give the same crossing twice.
    int IntersectBezier(const GADBezierCurve &other, std::span<KZPoint> buffer) const;

    // The first and the last anchor.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) const override;
    void AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                          int figureCount) const override;
    // The anchors and handles, which hold the curve; empty until the path is valid.
    GADBounds GetBounds() const override;

    int lastIndex = -3; // index of the last anchor in points; -3 with none
    int anchorCount = 0;
    bool valid = false; // handles set: the path may be evaluated and drawn
    bool deviceCached = false;
    KZVector startDirection;  // first anchor minus its out-handle
    KZVector endDirection;    // last anchor minus its in-handle
    KZVector travelDirection; // the last step of PointAtDistanceFraction
    std::array<KZPoint, kPointSlots> points;
    std::vector<QPoint> devicePoints; // the flattened path, at most kMaxDevicePoints
    bool closed = false;

private:
    void ComputeEndDirections();
    void FlattenOnce(double scale);
};
