#pragma once

#include "document/KZFigGroup.h"

// A group saved as one item of a gallery file and placed in a drawing as one figure (tool
// 32831). Its members' vertical frame coordinate counts from the frame's upper edge; the
// aspect ratio is that of the frame the item was saved with.
class KZFigGallery : public KZFigGroup
{
    KZ_DECLARE_SERIAL(KZFigGallery)

public:
    static constexpr int kTypeId = 32831;
    // "Gallery Image - %d figures".
    static constexpr int kStatusStringId = 23;

    KZFigGallery();

    // The group's record, then the aspect ratio as an 8-byte double; a stored ratio that is
    // not finite or is negative reads as 1.
    void Serialize(KZArchive &ar) override;
    // Step 0 puts every corner at the point; step 2 drags the opposite corner, with Shift
    // keeping the aspect ratio.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // 0 becomes 2, 2 becomes 3 and completes.
    bool NextCreationStep() override;
    QString GetStatusText() const override;

    // A copy of another item with new copies of its members; the caller sets the
    // substitutions.
    virtual void CopyGalleryItem(const KZFigGallery &other);

    // Height over width.
    double GetAspectRatio() const { return m_aspectRatio; }
    void SetAspectRatio(double ratio) { m_aspectRatio = ratio; }

private:
    static constexpr int kDragStep = 2;

    double m_aspectRatio = 1.0;
};
