#pragma once

#include "figures/geometry/KZFigLine.h"

// A ray from a start (point 0) through a point that gives its direction (point 1), drawn as
// far as an end (point 2) that always lies on the line through the other two, on either side
// of the start. Made with three counted steps.
class KZFigLineRay : public KZFigLine
{
    KZ_DECLARE_SERIAL(KZFigLineRay)

public:
    // Stored type id of a ray read from a drawing; the factory makes rays as segments.
    static constexpr int kTypeId = 33011;
    // The end's handle colour, whatever its link.
    static constexpr KZColorRef kEndHandleColour = KZRGB(255, 200, 0);

    KZFigLineRay();

    KZColorRef GetControlPointColour(int index) const override;
    // Moving the start or the through point keeps the drawn length and the side of the start
    // on which the end lies; the end itself moves along the line.
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    // Step 0 places all three points, step 1 the through point and the end, step 2 the end
    // on the line.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // Complete on the third counted step; the drawn direction stays as it was made.
    bool NextCreationStep() override;
    // Ends 1 and 2 are the start, every other the through point.
    KZPoint GetEndPoint(int end) override;
    // Mirrors every point: the drawn ray becomes its mirror image.
    void Reflect(const GADLine &mirror) override;

protected:
    Ends DrawnEnds(const LinePoints &points) const override;
    bool HasSegmentLabel() const override { return false; }

private:
    // The foot of p on the line through the start and the through point; the start while the
    // two coincide and there is no direction.
    KZPoint FootOnRay(const KZPoint &p) const;
};
