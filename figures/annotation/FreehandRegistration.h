#pragma once

class KZPreferenceStore;

// The freehand stroke and its eraser, entered through the annotation layer's entry points.
void RegisterFreehandClasses();
void RegisterFreehandKinds();
void RegisterFreehandStrings();

// "Freehand", registered where the default list places it: between "Smoothline" and "Bezier".
void RegisterFreehandPreferences(KZPreferenceStore &store);
