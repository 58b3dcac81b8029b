/*
 * Fills the class registry and, through the attraction code's own functions, the string table.
 * KZArchive looks a stored class up by name and throws BadClass when it finds none, so
 * RegisterModelClasses must have run before a drawing with these classes is loaded.
 */
#include "model/ModelRegistration.h"

#include "model/GADAttractionEngine.h"
#include "model/KZAOptionArray.h"
#include "model/KZControlPointArray.h"
#include "model/KZEditData.h"
#include "model/KZEditDataBitmap.h"
#include "model/KZEditDataCircle.h"
#include "model/KZEditDataPolygon.h"
#include "model/KZEditDataRect.h"
#include "model/KZEditDataRoundRect.h"
#include "model/KZEditDataRuler.h"
#include "model/KZEditDataSmoothLine.h"
#include "model/KZFigure.h"
#include "model/KZTipInfo.h"

// A class missing here could still be stored, since storing looks nothing up by name, but not
// loaded again.
void RegisterModelClasses()
{
    RegisterControlPointClasses();
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZFigure));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZEditData));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZEditDataCircle));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZEditDataRoundRect));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZEditDataRect));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZEditDataPolygon));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZEditDataSmoothLine));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZEditDataRuler));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZEditDataBitmap));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZTipInfo));
}

void RegisterModelStrings()
{
    RegisterAttractionStrings();
    RegisterAttractionEngineStrings();
}
