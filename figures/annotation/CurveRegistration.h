#pragma once

class KZPreferenceStore;

// The Bezier curve and the smooth line, entered through the annotation layer's entry points.
void RegisterCurveClasses();
void RegisterCurveKinds();
void RegisterCurveStrings();

// "Smoothline" and "Bezier", each registered where the default list places it.
void RegisterSmoothLinePreferences(KZPreferenceStore &store);
void RegisterBezierPreferences(KZPreferenceStore &store);
// Their "Figure" tip templates, in the international store.
void RegisterCurveFigureTemplates(KZPreferenceStore &internationalStore);
