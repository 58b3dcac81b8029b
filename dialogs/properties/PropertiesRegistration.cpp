#include "dialogs/properties/PropertiesRegistration.h"

#include "dialogs/properties/KZAnnotationEditors.h"
#include "dialogs/properties/KZFigureEditors.h"
#include "figures/annotation/KZFigAngleMark.h"
#include "figures/geometry/KZFigCircleBase.h"
#include "figures/geometry/KZFigLine.h"
#include "figures/geometry/KZFigRectangle.h"
#include "figures/geometry/KZFigRoundRect.h"
#include "model/KZPropertyEditors.h"

void RegisterPropertyEditors()
{
    KZPropertyEditors &editors = KZPropertyEditors::Instance();
    editors.Register(KZ_RUNTIME_CLASS(KZFigLine), &EditLineProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigCircleBase), &EditCircleProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigRectangle), &EditRectangleProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigRoundRect), &EditRoundRectProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigAngleMark), &EditAngleProperties);
}
