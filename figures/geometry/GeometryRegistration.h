#pragma once

class KZPreferenceStore;
class QString;

// The geometric figures' entry points, called by app/, the test mains and the fuzz targets.

// Enters the figure kinds and their records in the archive's class registry.
void RegisterGeometryClasses();
// Enters the rows of the factory's tool table for the segment, circle and select tools.
void RegisterGeometryKinds();
// Enters the status texts and the tools' prompts in the string table.
void RegisterGeometryStrings();

// The defaults of the geometric figures' sections, each registered where the default list
// places it: "Line", "Ruler", "Circle"; "Point", "RegPoly", "RoundRect" and "Ellipse" together;
// "Arc"; "Protractor360" last of all.
void RegisterLinePreferences(KZPreferenceStore &store);
void RegisterRulerPreferences(KZPreferenceStore &store);
void RegisterCirclePreferences(KZPreferenceStore &store);
void RegisterPointToEllipsePreferences(KZPreferenceStore &store);
void RegisterArcPreferences(KZPreferenceStore &store);
void RegisterProtractorPreferences(KZPreferenceStore &store);
// The end-mark rows of a section of line-like figures: the marks' kinds and sizes at start,
// stop and middle; the stop mark is stopMark, the others none.
void DefineEndMarkPreferences(KZPreferenceStore &store, const QString &section, int stopMark = 0);
// The geometric figures' tip templates of section "Figure" of the international store.
void RegisterGeometryFigureTemplates(KZPreferenceStore &internationalStore);
