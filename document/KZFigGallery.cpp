/*
 * Lets the user place a saved group by dragging its frame open. NextCreationStep moves from step 0
 * to the drag step, and PlaceCreationPoint lays out the corners for the current step and re-frames
 * the members through GeometryChanged. The stored aspect ratio steers a drag made with Shift held.
 */
#include "document/KZFigGallery.h"

#include "platform/KZArchive.h"
#include "platform/KZString.h"

#include <QGuiApplication>

#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigGallery, KZFigGroup, 1)

KZFigGallery::KZFigGallery()
{
    SetTypeId(kTypeId);
}

void KZFigGallery::Serialize(KZArchive &ar)
{
    KZFigGroup::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_aspectRatio;
        return;
    }
    double ratio = 1.0;
    ar >> ratio;
    m_aspectRatio = std::isfinite(ratio) && ratio >= 0.0 ? ratio : 1.0;
}

void KZFigGallery::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kCorners)
        return;
    KZFigure::PlaceCreationPoint(attracted);
    const KZPoint &p = attracted.position;
    if (GetCreationStep() == 0) {
        for (int i = 0; i < kCorners; ++i)
            points.GetPointRef(i) = p;
    } else if (GetCreationStep() == kDragStep) {
        const KZPoint origin = points.GetPoint(0);
        double dx = p.x - origin.x;
        double dy = p.y - origin.y;
        if (QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)) {
            const double r = m_aspectRatio;
            // The frame is cut down to fit inside the dragged box. With a ratio of 0.5, a drag of
            // 100 by 20 shrinks the width to 40, and one of 100 by 80 shrinks the height to 50.
            // copysign keeps the drag direction. A ratio of 0 takes the else branch, so it is not
            // divided by.
            if (std::fabs(dy) < std::fabs(dx * r))
                dx = std::copysign(std::fabs(dy / r), dx);
            else
                dy = std::copysign(std::fabs(dx * r), dy);
        }
        points.GetPointRef(1) = KZPoint(origin.x + dx, origin.y);
        points.GetPointRef(2) = KZPoint(origin.x + dx, origin.y + dy);
        points.GetPointRef(3) = KZPoint(origin.x, origin.y + dy);
    }
    // The members follow the frame.
    GeometryChanged();
}

bool KZFigGallery::NextCreationStep()
{
    if (GetCreationStep() == 0) {
        SetCreationStep(kDragStep);
        return false;
    }
    if (GetCreationStep() == kDragStep)
        SetCreationStep(kDragStep + 1);
    return true;
}

QString KZFigGallery::GetStatusText() const
{
    return KZString(kStatusStringId).replace(QLatin1String("%d"), QString::number(CountParts()));
}

void KZFigGallery::CopyGalleryItem(const KZFigGallery &other)
{
    KZFigGroup::CopyFrom(other);
    m_aspectRatio = other.m_aspectRatio;
}
