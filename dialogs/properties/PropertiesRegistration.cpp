/*
 * Fills the process-wide KZPropertyEditors table, which ties figures to the functions that open
 * their property dialogs. Entries are keyed by runtime class, except the tree diagram's two
 * dialogs, which are keyed by type id and kind of dialog. No dialog opens here: function addresses
 * are handed over, and an editor runs later, when it is called with a figure. The registration
 * therefore has to come before the first request for one of these dialogs.
 */
#include "dialogs/properties/PropertiesRegistration.h"

#include "dialogs/properties/KZAnnotationEditors.h"
#include "dialogs/properties/KZBitmapEditor.h"
#include "dialogs/properties/KZCurveEditors.h"
#include "dialogs/properties/KZDiagramEditors.h"
#include "dialogs/properties/KZEllipseEditor.h"
#include "dialogs/properties/KZFigureEditors.h"
#include "dialogs/properties/KZInstrumentEditors.h"
#include "dialogs/properties/KZPlotDiagramEditors.h"
#include "dialogs/properties/KZTextEditor.h"
#include "dialogs/properties/KZVennEditors.h"
#include "figures/annotation/KZFigAngleMark.h"
#include "figures/annotation/KZFigAnnotatedPoint.h"
#include "figures/annotation/KZFigAnnotation.h"
#include "figures/annotation/KZFigBitmap.h"
#include "figures/annotation/KZFigCurve.h"
#include "figures/annotation/KZFigGridDot.h"
#include "figures/annotation/KZFigNorm.h"
#include "figures/annotation/KZFigNumberLine.h"
#include "figures/annotation/KZFigTreeDiagram.h"
#include "figures/annotation/KZFigUnitCircle.h"
#include "figures/annotation/KZFigText.h"
#include "figures/annotation/KZFigVenn.h"
#include "figures/geometry/KZFigArcBase.h"
#include "figures/geometry/KZFigCircleBase.h"
#include "figures/geometry/KZFigEllipseBase.h"
#include "figures/geometry/KZFigLine.h"
#include "figures/geometry/KZFigRectangle.h"
#include "figures/geometry/KZFigRoundRect.h"
#include "figures/geometry/KZFigPoint.h"
#include "figures/geometry/KZFigPolygon.h"
#include "figures/geometry/KZFigProtractor.h"
#include "figures/geometry/KZFigProtractor360.h"
#include "figures/geometry/KZFigRegPolyCR.h"
#include "figures/geometry/KZFigRuler.h"
#include "figures/geometry/KZFigTriangle.h"
#include "model/KZPropertyEditors.h"

// A new dialog takes the figure's header, the editor's header and a line here. The text and Venn
// editors share one signature, so the compiler does not notice a class paired with the wrong one
// of them.
void RegisterPropertyEditors()
{
    KZPropertyEditors &editors = KZPropertyEditors::Instance();
    editors.Register(KZ_RUNTIME_CLASS(KZFigLine), &EditLineProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigCircleBase), &EditCircleProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigRectangle), &EditRectangleProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigRoundRect), &EditRoundRectProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigAngleMark), &EditAngleProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigEllipseBase), &EditEllipseProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigAnnotatedPoint), &EditAnnotatedPointProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigAnnotation), &EditAnnotationProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigBitmap), &EditBitmapProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigCurve), &EditCurveProperties);
    // EditTextProperties casts its figure to KZFigText by reference; entered for an unrelated
    // class it would still compile, then throw std::bad_cast when the dialog is asked for.
    editors.Register(KZ_RUNTIME_CLASS(KZFigText), &EditTextProperties);

    // Points and polygons.
    editors.Register(KZ_RUNTIME_CLASS(KZFigPoint), &EditPointProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigPolygon), &EditPolygonProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigRegPolyCR), &EditRegPolyProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigTriangle), &EditTriangleProperties);

    // Arcs and the measuring instruments.
    editors.Register(KZ_RUNTIME_CLASS(KZFigArcBase), &EditArcProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigRuler), &EditRulerProperties);
    // This protractor has an editor, while KZFigProtractor below is entered with a null one, so
    // the two lines cannot be merged.
    editors.Register(KZ_RUNTIME_CLASS(KZFigProtractor360), &EditProtractor360Properties);
    // A segment underneath, but without a dialog of its own: it beeps.
    editors.Register(KZ_RUNTIME_CLASS(KZFigProtractor), nullptr);
    // Teaching diagrams.
    editors.Register(KZ_RUNTIME_CLASS(KZFigGridDot), &EditGridDotProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigUnitCircle), &EditUnitCircleProperties);
    using Kind = KZPropertyEditors::KindDialog;
    // Both dialogs belong to one type id, so the Kind argument is what keeps them apart:
    // RunTreeCreationDialog answers for Creation, RunTreeUngroupDialog for Properties.
    editors.RegisterKindDialog(KZFigTreeDiagram::kTypeId, Kind::Creation, &RunTreeCreationDialog);
    editors.RegisterKindDialog(KZFigTreeDiagram::kTypeId, Kind::Properties, &RunTreeUngroupDialog);
    // Diagrams on axes of their own.
    editors.Register(KZ_RUNTIME_CLASS(KZFigNorm), &EditNormalCurveProperties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigNumberLine), &EditNumberLineProperties);
    // Each Venn editor casts to its own figure class and reads that class's record, so the two
    // classes need separate lines although the signatures are the same.
    editors.Register(KZ_RUNTIME_CLASS(KZFigVenn2), &EditVenn2Properties);
    editors.Register(KZ_RUNTIME_CLASS(KZFigVenn3), &EditVenn3Properties);
}
