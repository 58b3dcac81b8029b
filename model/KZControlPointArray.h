#pragma once

#include "model/GADRectangle.h"
#include "model/KZControlPoint.h"

#include <QPoint>
#include <QPolygon>

#include <cstdint>
#include <memory>
#include <vector>

// A figure's control points with their shared scale (the view's zoom) and an optional frame:
// while the frame is not null, stored positions are frame coordinates 0-1000 in it (group
// members). The storage may hold points past the count in use (the spare point of reading).
class KZControlPointArray : public KZObject
{
    KZ_DECLARE_SERIAL(KZControlPointArray)

public:
    // Scales below this are taken for unset and reset to 1.
    static constexpr double kMinScale = 0.05;
    // The view's largest zoom; a larger stored scale is read as this.
    static constexpr double kMaxScale = 80.0;
    // Most points UpdatePointCache writes.
    static constexpr int kMaxCachedPoints = 1000;

    KZControlPointArray() = default;
    // A copy with the other's scale.
    KZControlPointArray(const KZControlPointArray &other);
    // Resizes to the other's count, copies the frame and every point (KZControlPoint's copy
    // assignment); the scale stays this array's own.
    KZControlPointArray &operator=(const KZControlPointArray &other);

    int GetCount() const { return m_count; }
    // n points in use and in storage; new points are visible, free and not dirty.
    void SetCount(int n);
    // Any point in storage, the spare included; out_of_range past it. Writable access counts
    // as a possible new link and a possible move.
    KZControlPoint &At(int i);
    const KZControlPoint &At(int i) const;
    // False only while no point in storage can hold a link record: after a read that found
    // none, or before any point was written. Readers of links skip the points then, which
    // saves touching them at all in drawings of mostly free figures.
    bool MayHoldLinks() const { return m_mayHoldLinks; }

    // Stored position through the frame, unscaled (document units).
    KZPoint GetPoint(int i) const;
    // Writable stored coordinates; marks the point dirty and the array changed.
    KZPoint &GetPointRef(int i);
    // Display position, recomputed when dirty.
    KZPoint GetScaledPoint(int i);
    // The display positions of count points from first, truncated to whole device units.
    QPolygon GetScaledPolygon(int first, int count);
    // A document point in the frame's coordinates; unchanged while the frame is null.
    KZPoint ToFrameCoordinates(const KZPoint &p) const;

    // Both move the stored positions of the points in use and mark them dirty.
    void Offset(const KZVector &v);
    // Anticlockwise by degrees about centre.
    void Rotate(double degrees, const KZPoint &centre);

    // Sets the link's owner point to i, then stores it: into the point's record when it has
    // one (so a free link frees it in place), into a new record when the kind is not free.
    void SetLink(int i, KZPointLink link);

    void RecomputeAll();
    void RecomputeDirty();
    // The shared scale; one below kMinScale (or not a number) becomes 1 and every point is
    // recomputed first.
    double GetScale();
    // Stores the scale as it is and recomputes every point.
    void SetScale(double scale);
    // The null rectangle while there is no frame.
    const GADRectangle &GetFrame() const;
    // Recomputes every point in the new frame; a null rectangle removes the frame.
    void SetFrame(const GADRectangle &frame);

    // When a point moved since the last call: the display positions of the first
    // min(count, kMaxCachedPoints) points, truncated, into cache (grown when too short);
    // true when it wrote them.
    bool UpdatePointCache(std::vector<QPoint> &cache);
    bool HasChanged() const { return m_changed; }
    // A number that stays the same as long as nothing could have changed what GetPoint and
    // GetScaledPoint answer: every write, writable access, new count, frame, scale, read or
    // copy and every recomputation of all points leads to a new one, never handed out before
    // in the process. Figures keep what they derive from their points with it.
    uint64_t Stamp();

    // INT count, the points, DOUBLE scale (the frame is never stored). Reading refuses a count
    // that the bytes left cannot hold, and keeps one spare point past the count.
    void Serialize(KZArchive &ar) override;

private:
    void Resize(int storage);
    void PointAtScale();
    // The point without counting as a writable access.
    KZControlPoint &Checked(int i);
    void Touch() { m_stamped = false; }

    std::vector<KZControlPoint> m_points;
    int m_count = 0;
    // None: positions are document units. Held apart, since most figures have none.
    std::unique_ptr<GADRectangle> m_frame;
    double m_scale = 1.0;
    uint64_t m_stamp = 0;
    bool m_changed = true;
    bool m_mayHoldLinks = false;
    bool m_stamped = false; // m_stamp was handed out and nothing changed since
};

// Enters KZParameter, KZControlPoint and KZControlPointArray into the archive's registry.
void RegisterControlPointClasses();
