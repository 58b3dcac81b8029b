#pragma once

class KZPreferenceStore;

// The annotation figures' entry points, called by app/, the test mains and the fuzz targets.

// Enters the figure kinds and their records in the archive's class registry.
void RegisterAnnotationClasses();
// Enters the rows of the factory's tool table for the angle marks, labelled points,
// annotations and shaded regions.
void RegisterAnnotationKinds();
// Enters the tools' prompts in the string table.
void RegisterAnnotationStrings();

// "Angle", registered where the default list places it: after "Arc".
void RegisterAngleMarkPreferences(KZPreferenceStore &store);
// "AnnotatedPoint", registered where the default list places it: after "Text".
void RegisterAnnotatedPointPreferences(KZPreferenceStore &store);
// "Annotation", registered where the default list places it: between "Venn" and
// "NumberLine".
void RegisterAnnotationBoxPreferences(KZPreferenceStore &store);
// The picture's "Figure" tip template, in the international store.
void RegisterBitmapFigureTemplate(KZPreferenceStore &internationalStore);
