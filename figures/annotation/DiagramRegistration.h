#pragma once

class KZPreferenceStore;

// The teaching diagrams' entry points (graph paper ...), called from the annotation layer's
// registration and by app/ for the preference rows.

void RegisterDiagramClasses();
void RegisterDiagramKinds();
void RegisterDiagramStrings();

// "NormDist" and "Venn", registered where the default list places them: before "Annotation".
void RegisterNormalCurvePreferences(KZPreferenceStore &store);
// "NumberLine", "GridDot", "UnitCircle" and "Tree": after "Annotation".
void RegisterDiagramPreferences(KZPreferenceStore &store);
// The diagrams' tip templates of section "Figure" of the international store: "NormDist",
// "NormDistInverse" and "NumberLine" first, "UnitCircle" after the annotations' own.
void RegisterNormalCurveTemplates(KZPreferenceStore &internationalStore);
void RegisterUnitCircleTemplate(KZPreferenceStore &internationalStore);
