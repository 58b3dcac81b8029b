/*
 * Enters the document layer's classes, figure kinds, texts and preference defaults in the shared
 * tables, and copies loaded preferences into the model's settings. The preference functions form a
 * sequence: the rows are defined with their defaults, the preference file is read by the caller,
 * and ReadGlobalPreferences then takes the values over. It copies by value, so a later change in
 * the store does not reach the settings until it is called again.
 */
#include "document/DocumentRegistration.h"

#include "core/KZPreferenceStore.h"
#include "document/KZCurrentFormat.h"
#include "document/KZFigGallery.h"
#include "document/KZFigGroup.h"
#include "document/KZImageExport.h"
#include "document/KZP3DocCommands.h"
#include "document/KZPropGallery.h"
#include "model/GADFigureKind.h"
#include "model/KZModelSettings.h"
#include "platform/KZString.h"

namespace {

// The group and gallery rows take their ids from the classes concerned. The %d is the place of the
// figure count, so a reworded status text has to keep it.
const KZStringEntry kDocumentStrings[] = {
    {kzIDS_MUST_RESTART, "Plenmark will now close down and must be restarted"},
    {kzIDS_FIX_OLD_TEXT, "Press OK to increase text size to correct for Plenmark 2 fault"},
    {kzIDS_FIX_OLD_TEXT_CAPTION, "Fix Plenmark 2 Text"},
    {KZFigGroup::kStatusStringId, "Group - %d figures"},
    {KZFigGallery::kStatusStringId, "Gallery Image - %d figures"},
    {KZPropGallery::kNoImageStringId, "No image selected in this gallery"},
};

} // namespace

// Enters the runtime classes only; the rows of the figure kinds come from RegisterDocumentKinds,
// and both are needed for the two figures.
void RegisterDocumentClasses()
{
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZFigGroup));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZFigGallery));
}

void RegisterDocumentKinds()
{
    GADFigureKind group;
    group.typeId = KZFigGroup::kTypeId;
    group.storedTypeId = KZFigGroup::kTypeId;
    group.figureClass = KZ_RUNTIME_CLASS(KZFigGroup);
    GADFigureKindTable::Global().Register(group);

    // Placed by dragging its frame.
    GADFigureKind gallery;
    gallery.typeId = KZFigGallery::kTypeId;
    // The gallery has its own id as typeId but the group's as storedTypeId; in the group's row
    // both are the same.
    gallery.storedTypeId = KZFigGroup::kTypeId;
    gallery.figureClass = KZ_RUNTIME_CLASS(KZFigGallery);
    // The group's row leaves this field at its default; only the gallery names a way of creation.
    gallery.creationKind = kzCreateDragTwoPoints;
    GADFigureKindTable::Global().Register(gallery);
}

void RegisterDocumentStrings()
{
    KZStringTable::Add(kDocumentStrings);
}

void RegisterCurrentPreferences(KZPreferenceStore &store)
{
    // These defaults equal the start values of KZCurrentFormat, so a format never loaded and one
    // loaded from untouched preferences agree: a black solid line of 0.5pt and fill style 1 in
    // grey 120. A change here belongs there too. LoadFromPreferences does not read "Zoom".
    const QString s = QStringLiteral("Current");
    store.DefineColour(s, QStringLiteral("LineColor"), KZRGB(0, 0, 0));
    store.DefineColour(s, QStringLiteral("FillColor"), KZRGB(120, 120, 120));
    store.DefineInt(s, QStringLiteral("LineStyle"), KZCurrentFormat::kSolidLine, 0, 0);
    store.DefineInt(s, QStringLiteral("FillStyle"), 1, 0, 0);
    store.DefineString(s, QStringLiteral("LineThickness"), QStringLiteral("0.5pt"));
    store.DefineString(s, QStringLiteral("Zoom"), QStringLiteral("100%"));
}

void RegisterDocumentPreferences(KZPreferenceStore &store)
{
    // The nine rows of this section are the nine that ReadGlobalPreferences reads, under the same
    // names. A new setting needs a line in both functions.
    QString s = QStringLiteral("Global");
    store.DefineBool(s, QStringLiteral("UseDependencies"), true);
    store.DefineInt(s, QStringLiteral("SelectTolerance"), 500, 0, 0);
    store.DefineColour(s, QStringLiteral("WorkingLineColor"), KZRGB(200, 200, 200));
    store.DefineColour(s, QStringLiteral("DarkWorkingLineColor"), KZRGB(150, 150, 150));
    store.DefineColour(s, QStringLiteral("AttractedColor"), KZRGB(255, 0, 0));
    store.DefineInt(s, QStringLiteral("GADLevel"), 2, 0, 3);
    store.DefineInt(s, QStringLiteral("CPSize"), 100, 20, 300);
    store.DefineBool(s, QStringLiteral("DrawBoundingRect"), true);
    store.DefineDouble(s, QStringLiteral("ZoomAdjust"), 1.0, 0.1, 3.0);

    s = QStringLiteral("BackgroundGrid");
    store.DefineBool(s, QStringLiteral("Isometric"), false);
    store.DefineBool(s, QStringLiteral("ShowGrid"), true);
    store.DefineBool(s, QStringLiteral("BigDots"), false);
    store.DefineString(s, QStringLiteral("Size"), QStringLiteral("5mm"));

    store.DefineString(QStringLiteral("Galleries"), QStringLiteral("Location"), QString());
    store.DefineString(QStringLiteral("Default"), QStringLiteral("Location"), QString());

    // Stays last, since the preference list places section "Bitmap" after "Default".
    RegisterBitmapPreferences(store);
}

void ReadGlobalPreferences(const KZPreferenceStore &store)
{
    const QString s = QStringLiteral("Global");
    // A reference to the shared object, so each assignment below takes effect at once for whoever
    // reads the settings.
    KZModelSettings &settings = ModelSettings();
    settings.workingLineColour = store.GetColour(s, QStringLiteral("WorkingLineColor"));
    settings.darkWorkingLineColour = store.GetColour(s, QStringLiteral("DarkWorkingLineColor"));
    settings.attractedColour = store.GetColour(s, QStringLiteral("AttractedColor"));
    // The sizes worked out from it are computed again on first use.
    settings.handleHalfSize = -1;
    settings.markerRadius = -1;
    // Goes together with the two -1 marks above: if the old sizes were kept, a changed "CPSize"
    // would not show in them.
    settings.cpSize = store.GetInt(s, QStringLiteral("CPSize"));
    // The zoom-scaled tolerance starts as set; the view rescales it at every zoom change.
    settings.selectTolerance = store.GetInt(s, QStringLiteral("SelectTolerance"));
    settings.gadLevel = store.GetInt(s, QStringLiteral("GADLevel"));
    settings.useDependencies = store.GetBool(s, QStringLiteral("UseDependencies"));
    settings.zoomAdjust = store.GetDouble(s, QStringLiteral("ZoomAdjust"));
    settings.drawBoundingRect = store.GetBool(s, QStringLiteral("DrawBoundingRect"));
}
