/*
 * Enters the graph layer in the program's shared registries: run-time classes, figure kinds, the
 * string table, the document's dialog hooks and a preference store. Each function fills one of
 * them and none calls another, so a caller can pick just the ones it needs. KZFigGraph::kTypeId
 * links two of them, as the id of the figure kind and of its text in the string table. The
 * preference store is passed in by the caller, while the other registries are reached globally.
 */
#include "graph/GraphRegistration.h"

#include "graph/GraphStrings.h"
#include "graph/KZConstantRange.h"
#include "graph/KZEditDataFunction.h"
#include "graph/KZFigGraph.h"
#include "graph/KZGPreferenceDlg.h"
#include "graph/KZGraph3.h"
#include "graph/KZGraphData3.h"
#include "graph/KZOptionConstants.h"
#include "document/KZDocumentDialogs.h"
#include "model/GADFigureKind.h"
#include "platform/KZMessageBox.h"
#include "platform/KZString.h"

namespace {

// The point-of-interest ids are offsets from kzIDS_POI_FIRST, 56, in the order of the option
// kinds: 56 + 5 = 61 is "Point of Intersection". The last offset written is 10, id 66, and
// kzIDS_POI_LAST, 67, closes the run of twelve without a gap.
const KZStringEntry kGraphStrings[] = {
    {kzIDS_GRAPH_STATUS, "Graph"},
    {KZFigGraph::kTypeId, "Draw a function graph\nFunction Graph"},
    {kzIDS_MSG_Y_AXIS, " (y Axis)"},
    {kzIDS_MSG_AREA, "Area = "},
    {kzIDS_MSG_DERIV1, "1st Derivative of"},
    {kzIDS_MSG_DERIV2, "2nd Derivative of"},
    {kzIDS_MSG_RIGHT_CLICK, "Right Click to Edit"},
    {kzIDS_MSG_NEGATIVE_ARM, " (Negative Arm)"},
    {kzIDS_MSG_POSITIVE_ARM, " (Positive Arm)"},
    {kzIDS_X_AXIS, "x Axis"},
    {kzIDS_Y_AXIS, "y Axis"},
    {kzIDS_POI_FIRST + 0, "y Intercept"},
    {kzIDS_POI_FIRST + 1, "x Intercept"},
    {kzIDS_POI_FIRST + 2, "Point of Horizontal Inflection"},
    {kzIDS_POI_FIRST + 3, "Local Maximum"},
    {kzIDS_POI_FIRST + 4, "Local Minimum"},
    {kzIDS_POI_FIRST + 5, "Point of Intersection"},
    {kzIDS_POI_FIRST + 6, "Point of Vertical Inflection"},
    {kzIDS_POI_FIRST + 7, "Point of Inflection"},
    {kzIDS_POI_FIRST + 8, "Polar Turning Point"},
    {kzIDS_POI_FIRST + 9, "Point Discontinuity"},
    {kzIDS_POI_FIRST + 10, "Horizontal Asymptote"},
    {kzIDS_POI_LAST, "Vertical Asymptote"},
};

} // namespace

void RegisterGraphClasses()
{
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZOptionGraph3));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZOptionIntegral));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZOptionDerivative));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZIntegralFunction));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZIntegralList));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZDerivativeFunction));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZDerivativeList));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZGraphData3));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZGraph3));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZEditDataFunction));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZFigGraph));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZConstantRange));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZConstantRanges));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZOptionConstants));
}

void RegisterGraphKinds()
{
    GADFigureKind kind;
    kind.typeId = KZFigGraph::kTypeId;
    kind.storedTypeId = KZFigGraph::kTypeId;
    kind.figureClass = KZ_RUNTIME_CLASS(KZFigGraph);
    kind.creationKind = kzCreateDragTwoPoints;
    GADFigureKindTable::Global().Register(kind);
}

void RegisterGraphStrings()
{
    KZStringTable::Add(kGraphStrings);
}

void RegisterGraphDialogs()
{
    // Only the function is stored here; a new dialog is built each time it is called, and the
    // result is true only on OK.
    KZDocumentDialogs::Instance().graphPreferences = [] {
        KZGPreferenceDlg dialog;
        return dialog.DoModal() == kzIDOK;
    };
}

void RegisterGraphPreferences(KZPreferenceStore &store)
{
    // The defaults come from a freshly constructed record. The section must stay the one
    // SaveGraphDefaults writes to, and the call belongs before the store's CloseRegistration.
    const KZOptionGraph3 options;
    options.DefinePreferences(store, QString::fromLatin1(kzGraphSection));
}
