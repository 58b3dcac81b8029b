#pragma once

class KZPreferenceStore;

// The rows of the default preference list that the shell registers itself, each where the
// list places it. The annotation figures have no layer of their own yet; their sections are
// registered here so that the values a preference file holds for them survive a save.

// "Text", "AnnotatedPoint" (both the annotation layer's), "Smoothline", "Freehand" and "Bezier",
// after "Ellipse".
void RegisterAnnotationPreferences(KZPreferenceStore &store);
// "IWB": the whiteboard layout of the main frame, after "Bitmap".
void RegisterWhiteboardPreferences(KZPreferenceStore &store);

// The annotation figures' tip templates of section "Figure" of the international
// store.
void RegisterAnnotationFigureTemplates(KZPreferenceStore &internationalStore);
