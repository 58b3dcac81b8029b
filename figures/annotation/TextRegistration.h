#pragma once

class KZPreferenceStore;

// The text box, entered through the annotation layer's entry points.
void RegisterTextClasses();
// The four text tools: plain and equation boxes, bare or in the preferred style.
void RegisterTextKinds();
void RegisterTextStrings();

// "Text", where the default list places it: before "AnnotatedPoint".
void RegisterTextPreferences(KZPreferenceStore &store);
// Its "Figure" tip template, in the international store.
void RegisterTextFigureTemplate(KZPreferenceStore &internationalStore);
